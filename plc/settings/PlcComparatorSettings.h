#pragma once

// The settings of an analog comparator (G1..G8, page 4): the mode and its text, the compared value
// (always taken from another element) and the upper and lower limits (typed, or taken from another
// element), each limit usable only in the modes that compare with it.

#include "plc/settings/PlcSettingsParts.h"

namespace q740 {

class PlcComparatorSettings : public PlcPageSettings
{
public:
    using PlcPageSettings::PlcPageSettings;

    void init() override;
    void resetForShow() override;
    void load(const PlcCell &cell) override;
    bool store(PlcCell &cell) override;

    // The mode text, and the limits the mode uses enabled (mode 1 compares with the lower limit
    // only, mode 2 with the upper one only).
    void Compare_A_modeChange();
    void Compare_PresetChange();
    void Compare_Upper_PresetChange();
    void Compare_Lower_PresetChange();
    // The limits clamped to 0.01 .. 650.00 and 0.00 .. 649.99; the current value reads "0" again.
    void COMPARE_A_UPPER_LIMITExit();
    void COMPARE_A_LOWER_LIMITExit();
    void COMPARE_A_CURRENT_VALUEExit();
};

} // namespace q740
