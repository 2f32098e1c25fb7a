#pragma once

// The settings of a relay coil (Q, page 0) or an internal coil (M, page 1): the number and the
// output option "Normal", "Set", "Reset" or "Pulse", which the cell's type code carries.

#include "plc/settings/PlcSettingsParts.h"

namespace q740 {

class PlcCoilSettings : public PlcPageSettings
{
public:
    // relay: the relay coils' page, else the internal coils'.
    PlcCoilSettings(bool relay, PlcDialogControls &controls, PlcState &plc, IPrompt &prompt);

    void init() override;
    void resetForShow() override;
    // A cell of another type code leaves the page as it was.
    void load(const PlcCell &cell) override;
    // Relay coils are always written (a relay number outside 1..3 with a message, the number kept).
    bool store(PlcCell &cell) override;

private:
    const PlcControl *outputs() const { return m_relay ? PlcCoilOutputs : PlcFlagOutputs; }

    bool m_relay;
};

} // namespace q740
