/*
 * Presents a TMoni as the monitor setup host: it reads the panel's boxes and meter kinds into a
 * selection and forwards stopping, signal choice and meter setup to the panel and its loop.
 */
#include "monitor/panel/MonitorPanelSetupHost.h"

#include "monitor/panel/TMoni.h"

#include <QComboBox>

namespace q740 {

MonitorPanelSetupHost::MonitorPanelSetupHost(TMoni &Panel)
    : m_panel(Panel)
{
}

void MonitorPanelSetupHost::StopMonitoring()
{
    m_panel.loop().STOPBClick();
}

MonitorSetupSelection MonitorPanelSetupHost::CurrentSetup() const
{
    MonitorSetupSelection setup;
    for (int n = 1; n <= kMeterCount; ++n) {
        const std::size_t i = std::size_t(n - 1);
        const QComboBox *signal = m_panel.signalBox(n);
        const QComboBox *node = m_panel.nodeBox(n);
        // A missing box gives an empty text and a node index of -1.
        setup.SignalTexts[i] = signal ? signal->currentText() : QString();
        setup.SignalRows[i] = m_panel.GetNum(n);
        setup.NodeTexts[i] = node ? node->currentText() : QString();
        setup.NodeIndexes[i] = node ? node->currentIndex() : -1;
        setup.MeterKinds[i] = m_panel.settings().MeterKind[i];
    }
    return setup;
}

bool MonitorPanelSetupHost::SelectSignal(int Meter, int Row)
{
    return m_panel.SelectSignal(Meter, Row);
}

void MonitorPanelSetupHost::ApplyMeterKind(int Meter, int Kind)
{
    // Meters outside 1..kMeterCount are ignored. Kind is stored without a range check, and
    // MonitorSetup then rebuilds that meter.
    if (Meter < 1 || Meter > kMeterCount)
        return;
    m_panel.settings().MeterKind[std::size_t(Meter - 1)] = Kind;
    m_panel.MonitorSetup(Meter);
}

} // namespace q740
