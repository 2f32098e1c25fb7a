#pragma once

// The two frequency references of an operation block, "Freq. Ref #1" (set) and "Freq. Ref #2"
// (step): each a typed frequency, 0.00 .. 400.00 Hz, or one of the signals "V3: AI1 Input",
// "V4: AI2 Input", "V5: Keypad". Their bytes are 1 (which reference is a signal) and 8 to 11; the
// operation block's page loads and stores them with its own.

#include "plc/settings/PlcSettingsParts.h"

namespace q740 {

class PlcFrequencySettings : public PlcPageSettings
{
public:
    using PlcPageSettings::PlcPageSettings;

    void init() override;
    void resetForShow() override;
    // Both references from the cell's bytes; a signal reference whose source byte names no signal
    // shows "Invalid selection" and leaves that reference's selection as it was. The load neither
    // enables nor disables the value boxes.
    void load(const PlcCell &cell) override;
    // Byte 1 is written whole (only the two reference bits); always true.
    bool store(PlcCell &cell) override;

    // A typed value enables its box, a signal disables it.
    void Operation_Set_Frequency_SelectionChange();
    void Operation_Step_Frequency_SelectionChange();
    // A frequency box clamped to 0.00 .. 400.00.
    void CHECK_FREQUENCY(PlcControl box);

private:
    // reference: 0 the set frequency, 1 the step frequency.
    void selectionChanged(int reference);
    void loadReference(const PlcCell &cell, int reference);
};

} // namespace q740
