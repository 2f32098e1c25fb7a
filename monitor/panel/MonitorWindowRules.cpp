/*
 * Holds the monitor window's widget-free rules. The caption and status text are derived from the
 * demo, loop and link flags, and the node boxes' selections are derived from a node list fill and
 * the positions remembered across fills.
 */
#include "monitor/panel/MonitorWindowRules.h"

#include "monitor/LoopStatusText.h"

#include "model/VarDriveState.h"

namespace q740 {

QString MonitorCaption(bool online)
{
    return QString::fromLatin1(online ? MonitorWindowText::CaptionOnline : MonitorWindowText::CaptionOffline);
}

QString MonitorStatusText(bool demoRunning, bool loopRunning, bool online)
{
    // The demonstration outranks everything else: demo while offline still gives the demo text.
    if (demoRunning)
        return QString::fromLatin1(LoopStatusText::Demo);
    if (loopRunning && online)
        return QString::fromLatin1(LoopStatusText::Active);
    // A loop still running while offline shows the plain off text.
    return QString::fromLatin1(online ? MonitorWindowText::StatusOffOnline : LoopStatusText::Off);
}

MonitorNodeBoxes FillMonitorNodeBoxes(const LinkState &link, std::array<int, kMeterCount> &remembered)
{
    const NodeList list = FillNodeList(link, NodeSelection::CurrentAddress);
    MonitorNodeBoxes boxes;
    boxes.Items = list.Items;
    for (int i = 0; i < kMeterCount; ++i) {
        int &position = remembered[std::size_t(i)];
        // A position is remembered only when the selected item yields a node address.
        if (list.Selected >= 0 && NodeAddressOf(list.Items.at(list.Selected)))
            position = list.Selected;
        const bool inside = position >= 0 && position < list.Items.size();
        // A selection from the fill wins for every box. Otherwise the remembered position is used
        // if it lies within the list, else 0: with position 5 and three items, the box selects 0.
        boxes.Selected[std::size_t(i)] = list.Selected >= 0 ? list.Selected : (inside ? position : 0);
    }
    return boxes;
}

} // namespace q740
