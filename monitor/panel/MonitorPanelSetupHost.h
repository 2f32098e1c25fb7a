#pragma once

// The monitor panel as its Open and Save commands see it: the boxes and meters of a TMoni.

#include "monitor/panel/IMonitorSetupHost.h"

namespace q740 {

class TMoni;

class MonitorPanelSetupHost : public IMonitorSetupHost
{
public:
    explicit MonitorPanelSetupHost(TMoni &Panel);

    void StopMonitoring() override;
    MonitorSetupSelection CurrentSetup() const override;
    bool SelectSignal(int Meter, int Row) override;
    void ApplyMeterKind(int Meter, int Kind) override;

private:
    TMoni &m_panel;
};

} // namespace q740
