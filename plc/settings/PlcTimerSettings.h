#pragma once

// The settings of a timer block (T1..T8, page 2): the mode, the ON and OFF time bases with their
// unit labels, the reset contact of modes 2, 4 and 6, the ON and OFF presets (typed, or taken from
// another element) and the current values.

#include "plc/settings/PlcSettingsParts.h"

namespace q740 {

class PlcTimerSettings : public PlcPageSettings
{
public:
    using PlcPageSettings::PlcPageSettings;

    void init() override;
    void resetForShow() override;
    void load(const PlcCell &cell) override;
    bool store(PlcCell &cell) override;

    // Shows the controls the mode uses: the OFF side only in mode 7, the reset contact in modes 2,
    // 4 and 6.
    void TimerModeChange();
    void TIMER_ON_TIMEBASEChange();
    void TIMER_OFF_TIMEBASEChange();
    void TIMER_RESET_SELECTIONChange();
    void TM_ON_PresetChange();
    void TM_OFF_PresetChange();
    // The presets clamped to 0.0 .. 999.9 with the 0.1 s base, else 0 .. 9999.
    void TIMER_ON_EXIT();
    void TIMER_OFF_Exit();

private:
    void timeBaseChanged(PlcControl base, PlcControl unit);
    void timerPresetExit(PlcControl base, PlcControl box);
    void loadPreset(const PlcCell &cell, bool on);
};

} // namespace q740
