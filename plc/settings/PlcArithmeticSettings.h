#pragma once

// The settings of an add/subtract block (AS1..AS4, page 6: value 1 + value 2 − value 3) or a
// multiply/divide block (MD1..MD4, page 7: value 1 × value 2 ÷ value 3). Both keep the same
// bytes: the error coil (none, or an internal coil M1..M15) and three operands, each typed or
// taken from another element.

#include "plc/settings/PlcSettingsParts.h"

namespace q740 {

struct PlcArithmeticPage;

class PlcArithmeticSettings : public PlcPageSettings
{
public:
    // multDiv: the multiply/divide page, else the add/subtract page.
    PlcArithmeticSettings(bool multDiv, PlcDialogControls &controls, PlcState &plc, IPrompt &prompt);

    void init() override;
    void resetForShow() override;
    // The number is selected before the type code is tested.
    void load(const PlcCell &cell) override;
    bool store(PlcCell &cell) override;

    // The source combo of operand k (0 .. 2) changed.
    void PresetChange(int k);
    // "M - Coil" enables the error coil's number.
    void ErrorCoilSelectChange();
    // An operand box clamped to 0 .. 65535 and rounded as the store rounds it.
    void AS_MD_Value_Exit(PlcControl box);

private:
    const PlcArithmeticPage &m_page;
};

} // namespace q740
