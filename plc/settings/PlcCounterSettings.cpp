/*
 * Edits one counter block's settings through the shared dialog controls, and converts them to and
 * from a ladder cell's data bytes. Byte 1 carries the 1-based mode in its low three bits, plus
 * 0x08 when the preset comes from another element. Bytes 2 and 3 hold the direction and reset
 * contacts. Bytes 4..5 hold the preset, or a zero byte and a source byte, and bytes 6..7 hold the
 * current value, all as whole numbers.
 */
#include "plc/settings/PlcCounterSettings.h"

#include "plc/ladder/PlcCodes.h"
#include "plc/ladder/VarPlc.h"

namespace q740 {

using C = PlcControl;

void PlcCounterSettings::init()
{
    m_controls.initial(C::Countermode).items = NumberItems(4);
    // Four modes with the first selected; store writes item + 1.
    m_controls.initial(C::Countermode).index = 0;
    initContact(PlcOperands::CounterDirection);
    initContact(PlcOperands::CounterReset);
    initOperand(PlcOperands::CounterPreset);
    m_controls.initial(C::COUNTER_PRESET_VALUE).text = PlcZeroText(0);
    // Run once here so the controls that depend on each contact's kind match its initial
    // selection.
    contactKindChanged(PlcOperands::CounterDirection);
    contactKindChanged(PlcOperands::CounterReset);
}

void PlcCounterSettings::resetForShow()
{
    CountermodeChange();
    Counter_PresetChange();
    m_controls.putText(C::COUNTER_CURRENT_VALUE, PlcZeroText(0));
}

void PlcCounterSettings::CountermodeChange()
{
    const int item = m_controls.index(C::Countermode);
    if (item >= 0 && item < CounterModeTexts().size())
        m_controls.putText(C::CounterModeLabel, CounterModeTexts().at(item));
}

void PlcCounterSettings::Counter_Direction_SelectionChange()
{
    contactKindChanged(PlcOperands::CounterDirection);
}

void PlcCounterSettings::Counter_Reset_SelectionChange()
{
    contactKindChanged(PlcOperands::CounterReset);
}

void PlcCounterSettings::Counter_PresetChange()
{
    operandSourceChanged(PlcOperands::CounterPreset);
}

void PlcCounterSettings::COUNTER_PRESET_VALUEExit(PlcControl box)
{
    checkBox(box, PlcValueRanges::CounterPreset);
}

void PlcCounterSettings::load(const PlcCell &cell)
{
    if (!loadBlock(cell, PlcBlocks::Counter))
        return;
    const auto &bytes = cell.DataBytes;
    // Only the low three bits form the mode; loadMode receives the message to use for a mode it
    // cannot show.
    loadMode(C::Countermode, bytes[1] & 0x07, "Incorrect function block defined: ERROR 002 #C1");
    // With no decimals, the preset word is shown as a whole number.
    loadOperand(PlcOperands::CounterPreset, (bytes[1] & 0x08) != 0, bytes[5],
                PlcWordText(ReadPlcWord(bytes, 4), 0, 0), 0);
    loadContact(PlcOperands::CounterDirection, bytes[2]);
    loadContact(PlcOperands::CounterReset, bytes[3]);
    m_controls.putText(C::COUNTER_CURRENT_VALUE, PlcWordText(ReadPlcWord(bytes, 6), 0, 0));
    // The mode text follows the mode loaded, so the information panel and the report that read it
    // after a load describe this counter and not the one shown before.
    CountermodeChange();
}

bool PlcCounterSettings::store(PlcCell &cell)
{
    const int number = m_controls.index(C::CounterSelect);
    if (number < 0)
        return false;
    cell.CellType = PlcCode::CounterBlock;
    cell.ElementNumber = quint8(number + 1);
    auto &bytes = cell.DataBytes;
    const quint8 before1 = bytes[1];

    // Byte 0 is always written as zero.
    bytes[0] = 0;
    const int modeItem = m_controls.index(C::Countermode);
    // A mode the four items do not show (5 to 7 from a drive) stays as it was.
    bytes[1] = quint8(modeItem < 0 ? (before1 & 0x07) : modeItem + 1);

    const int presetSource = m_controls.index(C::Counter_Preset);
    if (presetSource < 0) {
        // Without a selected source, the old flag is kept and the preset bytes stay as they were.
        bytes[1] |= before1 & 0x08;
    } else if (presetSource != PlcSource::PresetValue) {
        bytes[1] |= 0x08;
        // An element source writes a zero byte and then the source byte, with the radio's sense
        // passed inverted. A negative result leaves byte 5 unchanged.
        bytes[4] = 0;
        if (const int source = operandByte(PlcOperands::CounterPreset, !m_controls.isChecked(C::CTR_ON_TMode1A));
            source >= 0)
            bytes[5] = quint8(source);
    } else {
        // A typed preset is stored unscaled, so "25" becomes 25. The flag stays clear because byte
        // 1 was rebuilt above.
        WritePlcWord(bytes, 4, PlcScaledHalfEven(m_controls.text(C::COUNTER_PRESET_VALUE), 1));
    }
    // A negative contactByte result leaves the old contact byte.
    if (const int direction = contactByte(PlcOperands::CounterDirection); direction >= 0)
        bytes[2] = quint8(direction);
    if (const int reset = contactByte(PlcOperands::CounterReset); reset >= 0)
        bytes[3] = quint8(reset);
    // The current value edit is written into bytes 6..7 on every store.
    WritePlcWord(bytes, 6, PlcScaledHalfEven(m_controls.text(C::COUNTER_CURRENT_VALUE), 1));
    return true;
}

} // namespace q740
