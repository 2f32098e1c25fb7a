#pragma once

// The settings of an operation block (F1..F8, page 5): the two frequency references, the contact
// that selects reference 2, the contact that selects reverse, and the acceleration and
// deceleration times.

#include "plc/settings/PlcFrequencySettings.h"

namespace q740 {

class PlcOperationSettings : public PlcPageSettings
{
public:
    PlcOperationSettings(PlcDialogControls &controls, PlcState &plc, IPrompt &prompt);

    void init() override;
    void resetForShow() override;
    void load(const PlcCell &cell) override;
    bool store(PlcCell &cell) override;

    PlcFrequencySettings &frequency() { return m_frequency; }

    void Operation_Direction_SelectionChange();
    void Operation_Control_SelectionChange();
    // An acceleration or deceleration box clamped to 0.1 .. 6000.0.
    void ACCDEC_CHECK(PlcControl box);

private:
    PlcFrequencySettings m_frequency;
};

} // namespace q740
