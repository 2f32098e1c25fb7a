#pragma once

// The window state the monitoring units keep from program start, before any of their windows is
// made: start values that stand for "no list filled yet" and the counters the windows go on from.
// The window registry owns one record, set by InitializeMonitoringUnits before the windows are
// created, and hands each window and controller the part it uses. Each part is declared beside
// the windows that use it; this record only gathers them.

#include "monitor/diagnosis/StatusUnitState.h"
#include "monitor/keypad/KeypadDemoState.h"
#include "monitor/keypad/KeypadUnits.h"
#include "monitor/panel/MonitorUnits.h"
#include "monitor/trend/TrendUnits.h"

struct MonitoringUnitsState
{
    MeterSelectionUnitState MoniSet;
    StatusUnitState Status;
    PanelUnitState Panel;
    MonitorUnitState Monitor;
    ScalingUnitState Scl;
    OscilUnitState Oscil;
    // The keypad demonstration: a motor of 4 poles, everything else 0 or off.
    KeypadDemoState Sim;
    AutoTuneUnitState AutoTune;
    TriggerUnitState Trigger;
    SamplerUnitState Sampler;
};

// The monitor panel's parts of the record.
inline MonitorPanelUnits monitorPanelUnits(MonitoringUnitsState &units)
{
    return {units.MoniSet, units.Monitor, units.Scl};
}

// Puts every monitoring unit's state to its start values; called once at start-up.
void InitializeMonitoringUnits(MonitoringUnitsState &units);
