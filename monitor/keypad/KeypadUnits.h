#pragma once

// The state the keypad and the auto-tuning panel keep from program start, before their windows
// are made (the window registry owns it as part of the monitoring units' record).

#include <QtGlobal>

// The keypad's unit.
struct PanelUnitState
{
    // Control mode for which the five monitor lists were last filled; 9 matches none, so the
    // first showing fills them.
    quint8 LastFilledControlMode = 9;
    // Index of the selected network node in the node list.
    int NodeIndex = 0;
    // The monitor line read last, 1 to 5; 0 before the first cycle.
    int MonitorSlot = 0;
};

// The auto-tuning panel's unit.
struct AutoTuneUnitState
{
    // The panel's timer polls the drive only once its show handler has finished.
    bool PollingEnabled = false;
};
