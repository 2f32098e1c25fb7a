#pragma once

// The window state the monitoring units keep from program start, before any of their windows is
// made: start values that stand for "no list filled yet" and the counters the windows go on from.
// Set once by InitializeMonitoringUnits, in the units' order, before the windows are created.

#include "model/Currency.h"

#include <QtGlobal>

#include <array>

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

// The trend recorder's unit.
struct OscilUnitState
{
    quint16 PercentFactor = 100;
    // Software version for which the six signal lists were last filled; 9999 matches none, so
    // the first showing fills them.
    quint16 LastSignalVersionIndex = 9999;
    qint16 SampleDivisor = 1;
    int SampleRateIndex = 0;
    // The custom rate (the sample rate dialog's, 10 at start) is the polling state's
    // CustomSampleRate.
    double TrendTimeSpan = 0.000034722; // days
    int TrendSampleCount = 0;
    std::array<int, 6> NodeIndex{};
    int TriggerChannel = 0; // 0 "Auto", 1..6 a signal
    Currency TriggerLevel;
    bool TriggerOnFall = false;
    // The show handler has loaded the settings; the display options change the chart only then.
    bool TrendWindowReady = false;
};

// The trigger dialog's unit.
struct TriggerUnitState
{
    int Channel = 0;
    Currency Level;
    bool OnFall = false;
};

struct MonitoringUnitsState
{
    PanelUnitState Panel;
    OscilUnitState Oscil;
    TriggerUnitState Trigger;
};

MonitoringUnitsState &monitoringUnits();

// Puts every monitoring unit's state to its start values; called once at start-up.
void InitializeMonitoringUnits();
