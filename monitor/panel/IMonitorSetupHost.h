#pragma once

// What the monitor panel's Open and Save commands need of the panel. The choices travel as one value
// record (MonitorSetupSelection); the panel stays behind the other three calls because each acts on
// something only it owns: the polling loop it runs, the tagged items of its signal boxes, and the
// meter widgets a kind rebuilds. The panel implements it; tests give a recording stand-in.

#include "monitor/panel/MonitorSetupFile.h"

namespace q740 {

class IMonitorSetupHost
{
public:
    virtual ~IMonitorSetupHost() = default;

    // "Monitor Off".
    virtual void StopMonitoring() = 0;
    // The signals, node choices and meter kinds shown now.
    virtual MonitorSetupSelection CurrentSetup() const = 0;
    // Chooses the item of meter n's signal box tagged with Row; false (the box as it was) when no
    // item has that tag.
    virtual bool SelectSignal(int Meter, int Row) = 0;
    // Meter n becomes Kind and its settings are applied and stored (Monitor1Setup..).
    virtual void ApplyMeterKind(int Meter, int Kind) = 0;
};

} // namespace q740
