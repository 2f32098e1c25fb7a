#pragma once

// The monitor panel window's texts and the rules of its show that need no widget: the caption,
// the status bar, and the node boxes' choice after a fill.

#include "monitor/panel/MonitorMeters.h"
#include "monitor/NodeList.h"

#include <array>

struct LinkState;

namespace q740 {

namespace MonitorWindowText {
inline constexpr const char *Activated = "Monitor Panel: ACTIVATED";
inline constexpr const char *CaptionOnline = "Q740 Monitor Panel : ONLINE";
inline constexpr const char *CaptionOffline = "Q740 Monitor Panel : OFFLINE";
// The loop's status while online and off; the other texts are LoopStatusText's.
inline constexpr const char *StatusOffOnline = " STATUS: OFF (Click start button to activate monitor real-time)";
inline constexpr const char *MeterHint = "Select monitor signals below then press Monitor On";
} // namespace MonitorWindowText

inline constexpr int kMonitorStatusIntervalMs = 500;
inline constexpr int kMonitorWindowHeight = 700;
inline constexpr int kMonitorWindowWidth = 1220;

QString MonitorCaption(bool online);
// The second status panel: the demonstration, else the loop while online, else off (with the
// hint to start while online).
QString MonitorStatusText(bool demoRunning, bool loopRunning, bool online);

// The node boxes after a fill: "Node 007" for every drive found. Each selects the item of
// CurrentDeviceAddress and remembers its position in remembered; when that address was not found,
// each selects the position remembered from the last fill that found it (the first item before
// any). Gives the selected index of each box.
struct MonitorNodeBoxes
{
    QStringList Items;
    std::array<int, kMeterCount> Selected{};
};
MonitorNodeBoxes FillMonitorNodeBoxes(const LinkState &link, std::array<int, kMeterCount> &remembered);

} // namespace q740
