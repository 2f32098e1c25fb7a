#pragma once

// The window state the monitoring units keep from program start, before any of their windows is
// made: start values that stand for "no list filled yet" and the counters the windows go on from.
// The window registry owns one record, set by InitializeMonitoringUnits before the windows are
// created, and hands each window and controller the part it uses.

#include "model/Currency.h"
#include "monitor/keypad/KeypadDemoState.h"
#include "monitor/panel/MonitorMeters.h"

#include <QtGlobal>

#include <array>

// The status and fault diagnosis unit.
struct StatusUnitState
{
    // Index of the selected network node in the node list.
    int NodeIndex = 0;
    // The diagnosis loop's hand-over of the line to the keypad (0: none pending).
    int KeypadHandOver = 0;
    // No event-history read pending; also the cancel flag of its waits.
    bool HistoryIdle = true;
};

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

// The meter selection dialog's unit: the meter it edits and the four meters' settings.
struct MeterSelectionUnitState
{
    q740::MeterSettings Meters;
};

// The monitor panel's unit.
struct MonitorUnitState
{
    // FLASH NO. for which the signal lists were last filled; 1000 matches none.
    quint16 LastFilledFlashNo = 1000;
    // The current meter scale.
    double ScaleMinimum = 0.0;
    double ScaleMaximum = 0.0;
    // Index of each meter's node in its node list.
    std::array<int, q740::kMeterCount> NodeIndex{};
    // Applying a meter's settings first shows the meter selection dialog.
    bool ShowMeterDialog = true;
};

// The signal scaling dialog's unit: each meter's custom full-scale maximum and whether it is on
// (never stored: off at every start), and the meter the dialog edits.
struct ScalingUnitState
{
    std::array<Currency, q740::kMeterCount> CustomScaleMaximum{};
    std::array<bool, q740::kMeterCount> CustomScaleActive{};
    int ScaleMeter = 1;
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

// The "Sample Rate" dialog's unit: the custom rate n (1 sample in n recorded) for the whole run
// of the program, never stored, and the rate as the dialog found it when shown ("&Cancel" puts it
// back). 10 at start, as the polling state's CustomSampleRate.
struct SamplerUnitState
{
    quint16 DialogSampleRate = 10;
    quint16 SavedDialogSampleRate = 10;
};

// The trigger dialog's unit.
struct TriggerUnitState
{
    int Channel = 0;
    Currency Level;
    bool OnFall = false;
};

// The auto-tuning panel's unit.
struct AutoTuneUnitState
{
    // The panel's timer polls the drive only once its show handler has finished.
    bool PollingEnabled = false;
};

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

// Puts every monitoring unit's state to its start values; called once at start-up.
void InitializeMonitoringUnits(MonitoringUnitsState &units);
