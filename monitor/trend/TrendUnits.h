#pragma once

// The state the trend recorder and its sample rate and trigger dialogs keep from program start,
// before their windows are made (the window registry owns it as part of the monitoring units'
// record).

#include "model/Currency.h"

#include <QtGlobal>

#include <array>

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
