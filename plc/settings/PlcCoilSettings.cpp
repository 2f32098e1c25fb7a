/*
 * Loads and stores one coil cell for either the relay page or the internal coil page, chosen once
 * at construction. It uses two kinds of control: the page's number combo and four output radios
 * whose order matches the option carried in the cell's type code shifted right by 6. resetForShow
 * checks Normal before FormShow loads a cell. store writes the number and the checked radio's code
 * into the cell copy that F3OKClick passes.
 */
#include "plc/settings/PlcCoilSettings.h"

#include "plc/ladder/PlcCodes.h"
#include "plc/ladder/VarPlc.h"

namespace q740 {

using C = PlcControl;

PlcCoilSettings::PlcCoilSettings(bool relay, PlcDialogControls &controls, PlcState &plc, IPrompt &prompt)
    : PlcPageSettings(controls, plc, prompt), m_relay(relay)
{
}

void PlcCoilSettings::init()
{
    const QString captions[4] = {QStringLiteral("Normal"), QStringLiteral("Set"), QStringLiteral("Reset"),
                                 QStringLiteral("Pulse")};
    for (int i = 0; i < 4; ++i)
        m_controls.initial(outputs()[i]).text = captions[i];
    m_controls.initial(outputs()[0]).checked = true;
}

void PlcCoilSettings::resetForShow()
{
    m_controls.putChecked(outputs()[0]);
}

void PlcCoilSettings::load(const PlcCell &cell)
{
    m_controls.putPage(m_relay ? PlcPage::Relay : PlcPage::Auxiliary);
    if (m_relay) {
        if (!PlcCode::IsRelayCoilCode(cell.CellType))
            return;
        const int number = cell.ElementNumber;
        // Numbers from FirstRelayCoil map to combo indexes from 0; a smaller number is taken as
        // counted from 1.
        m_controls.putIndex(C::CoilSelect,
                            number >= PlcCode::FirstRelayCoil ? number - PlcCode::FirstRelayCoil : number - 1);
    } else {
        if (!PlcCode::IsAuxiliaryCoilCode(cell.CellType))
            return;
        selectNumber(C::FlagSelect, C::FlagCount, SelectedElementPage::Auxiliary, cell.ElementNumber);
    }
    // The type code shifted right by 6 picks the radio, 0 to 3 in the Normal, Set, Reset, Pulse
    // order that init gave them.
    m_controls.putChecked(outputs()[cell.CellType >> 6]);
}

bool PlcCoilSettings::store(PlcCell &cell)
{
    constexpr quint8 relayCodes[4] = {PlcCode::RelayNormal, PlcCode::RelaySet, PlcCode::RelayReset,
                                      PlcCode::RelayPulse};
    constexpr quint8 flagCodes[4] = {PlcCode::AuxiliaryNormal, PlcCode::AuxiliarySet, PlcCode::AuxiliaryReset,
                                     PlcCode::AuxiliaryPulse};
    if (m_relay) {
        cell.DataBytes[0] = 0;
        const int item = m_controls.index(C::CoilSelect);
        if (item >= 0 && item <= 2)
            cell.ElementNumber = quint8(PlcCode::FirstRelayCoil + item);
        else
            message(QStringLiteral("ERROR #1 Coil transfer"));
    } else {
        const int item = m_controls.index(C::FlagSelect);
        // With no number chosen, the cell is not written and F3OKClick stops without storing.
        if (item < 0)
            return false;
        // Normal is the default for when no radio is checked; the loop below overrides it.
        cell.CellType = PlcCode::AuxiliaryNormal;
        cell.ElementNumber = quint8(item + 1);
        // DataBytes[0] holds the zero-based index while ElementNumber counts from 1: M5 stores
        // number 5 and byte 4.
        cell.DataBytes[0] = quint8(item);
    }
    const quint8 *codes = m_relay ? relayCodes : flagCodes;
    for (int i = 0; i < 4; ++i) {
        if (m_controls.isChecked(outputs()[i]))
            cell.CellType = codes[i];
    }
    return true;
}

} // namespace q740
