#pragma once

// The settings of a counter block (C1..C8, page 3): the mode and its text, the preset (typed, or
// taken from another element), the direction and reset contacts and the current value.

#include "plc/settings/PlcSettingsParts.h"

namespace q740 {

class PlcCounterSettings : public PlcPageSettings
{
public:
    using PlcPageSettings::PlcPageSettings;

    void init() override;
    // The preset keeps its text.
    void resetForShow() override;
    void load(const PlcCell &cell) override;
    bool store(PlcCell &cell) override;

    void CountermodeChange();
    void Counter_Direction_SelectionChange();
    void Counter_Reset_SelectionChange();
    void Counter_PresetChange();
    // A preset box clamped to 0 .. 9999.
    void COUNTER_PRESET_VALUEExit(PlcControl box);
};

} // namespace q740
