#pragma once

// The state the monitor panel and its meter selection and signal scaling dialogs keep from
// program start, before their windows are made (the window registry owns it as part of the
// monitoring units' record).

#include "model/Currency.h"
#include "monitor/panel/MonitorMeters.h"

#include <QtGlobal>

#include <array>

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

// The parts the monitor panel window works on: its own, and the two dialogs' it opens.
struct MonitorPanelUnits
{
    MeterSelectionUnitState &MoniSet;
    MonitorUnitState &Monitor;
    ScalingUnitState &Scl;
};
