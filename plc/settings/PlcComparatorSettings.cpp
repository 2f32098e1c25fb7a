/*
 * Edits one comparator block's settings through the shared dialog controls, and converts them to
 * and from a ladder cell's data bytes. Byte 0 holds the 1-based mode in its low three bits, plus
 * one flag per limit (0x10 upper, 0x08 lower) that is set when that limit comes from another
 * element. Byte 1 holds the compared operand's source. Bytes 2..3 and 4..5 hold the upper and
 * lower limits, either as hundredths or, when flagged, as a zero byte followed by a source byte.
 * load fills the controls from these bytes and store rebuilds them, while the mode handler decides
 * which limit controls stay enabled.
 */
#include "plc/settings/PlcComparatorSettings.h"

#include "plc/ladder/PlcCodes.h"
#include "plc/ladder/VarPlc.h"

namespace q740 {

using C = PlcControl;

void PlcComparatorSettings::init()
{
    // Three modes with the first selected; store writes item + 1, so item 0 is mode 1.
    m_controls.initial(C::Compare_A_mode).items = NumberItems(3);
    m_controls.initial(C::Compare_A_mode).index = 0;
    initOperand(PlcOperands::Compared);
    initOperand(PlcOperands::UpperLimit);
    initOperand(PlcOperands::LowerLimit);
}

void PlcComparatorSettings::resetForShow()
{
    // The source handlers run before the mode handler, so the mode's disabling of an unused limit
    // is applied last and wins.
    Compare_PresetChange();
    Compare_Upper_PresetChange();
    Compare_Lower_PresetChange();
    Compare_A_modeChange();
    m_controls.putText(C::COMPARE_A_CURRENT_VALUE, PlcZeroText(2));
    m_controls.putText(C::COMPARE_A_LOWER_LIMIT, PlcZeroText(2));
    m_controls.putText(C::COMPARE_A_UPPER_LIMIT, PlcBoxText(2, 0.01_cy));
}

void PlcComparatorSettings::Compare_A_modeChange()
{
    const int item = m_controls.index(C::Compare_A_mode);
    // When nothing is selected (-1) or the item lies beyond the texts, the label and all enabling
    // stay as they were.
    if (item < 0 || item >= CompareModeTexts().size())
        return;
    m_controls.putText(C::Compare_A_ModeLabel, CompareModeTexts().at(item));
    const struct
    {
        const PlcOperandControls &limit;
        bool used;
    } limits[] = {
        {PlcOperands::UpperLimit, item != 0},  // mode 1 compares with the lower limit only
        {PlcOperands::LowerLimit, item != 1},  // mode 2 with the upper one only
    };
    for (const auto &limit : limits) {
        const int source = m_controls.index(limit.limit.source);
        m_controls.putEnabled(limit.limit.source, limit.used);
        // The typed value is editable only for a limit in use whose source is a typed preset. With
        // item 0, for example, the upper limit's source and value are both disabled.
        m_controls.putEnabled(limit.limit.value, limit.used && source == PlcSource::PresetValue);
        if (!limit.used) {
            m_controls.putEnabled(limit.limit.on, false);
            m_controls.putEnabled(limit.limit.off, false);
        } else if (source == PlcSource::TimerValue) {
            m_controls.putEnabled(limit.limit.on, true);
            m_controls.putEnabled(limit.limit.off, true);
        }
    }
}

void PlcComparatorSettings::Compare_PresetChange()
{
    operandSourceChanged(PlcOperands::Compared);
}

void PlcComparatorSettings::Compare_Upper_PresetChange()
{
    operandSourceChanged(PlcOperands::UpperLimit);
}

void PlcComparatorSettings::Compare_Lower_PresetChange()
{
    operandSourceChanged(PlcOperands::LowerLimit);
}

void PlcComparatorSettings::COMPARE_A_UPPER_LIMITExit()
{
    checkBox(C::COMPARE_A_UPPER_LIMIT, PlcValueRanges::UpperLimit);
}

void PlcComparatorSettings::COMPARE_A_LOWER_LIMITExit()
{
    checkBox(C::COMPARE_A_LOWER_LIMIT, PlcValueRanges::LowerLimit);
}

void PlcComparatorSettings::COMPARE_A_CURRENT_VALUEExit()
{
    m_controls.putText(C::COMPARE_A_CURRENT_VALUE, QStringLiteral("0"));
}

void PlcComparatorSettings::load(const PlcCell &cell)
{
    if (!loadBlock(cell, PlcBlocks::Comparator))
        return;
    const auto &bytes = cell.DataBytes;
    // Mode bits 0 or above 3 give an index outside the three items, which putIndex turns into
    // nothing selected (-1); bits 3 give item 2.
    m_controls.putIndex(C::Compare_A_mode, (bytes[0] & 0x07) - 1);

    loadOperandSource(PlcOperands::Compared, bytes[1]);
    // This runs once before the limits load and again after, so the final enabling reflects the
    // mode over whatever loading the limit operands changed.
    Compare_A_modeChange();

    // Byte 3 is both part of the word at offset 2 and the upper limit's source byte; the flag
    // decides which reading applies.
    loadOperand(PlcOperands::UpperLimit, (bytes[0] & 0x10) != 0, bytes[3],
                PlcWordText(ReadPlcWord(bytes, 2), 2, 2), 2);
    loadOperand(PlcOperands::LowerLimit, (bytes[0] & 0x08) != 0, bytes[5],
                PlcWordText(ReadPlcWord(bytes, 4), 2, 2), 2);
    Compare_A_modeChange();
}

bool PlcComparatorSettings::store(PlcCell &cell)
{
    const int number = m_controls.index(C::CompareASelect);
    // With no block number chosen, the cell is left entirely untouched and false is returned.
    if (number < 0)
        return false;
    cell.CellType = PlcCode::ComparatorBlock;
    cell.ElementNumber = quint8(number + 1);
    auto &bytes = cell.DataBytes;
    const quint8 before0 = bytes[0];

    const int modeItem = m_controls.index(C::Compare_A_mode);
    // Rewriting byte 0 clears both limit flags and every other bit, and the loop below sets each
    // flag again. When nothing is selected, the old mode bits are kept.
    bytes[0] = quint8(modeItem < 0 ? (before0 & 0x07) : modeItem + 1);
    if (const int compared = operandByte(PlcOperands::Compared, !m_controls.isChecked(C::CMP_01_TMode1A));
        compared >= 0)
        bytes[1] = quint8(compared);

    const struct
    {
        const PlcOperandControls &operand;
        quint8 flag;
        int valueIndex;
    } limits[] = {{PlcOperands::UpperLimit, 0x10, 2}, {PlcOperands::LowerLimit, 0x08, 4}};
    for (const auto &limit : limits) {
        const int source = m_controls.index(limit.operand.source);
        if (source < 0) {
            // When the limit has no selected source, its old flag survives and its value bytes
            // stay as they were.
            bytes[0] |= before0 & limit.flag;
        } else if (source != PlcSource::PresetValue) {
            bytes[0] |= limit.flag;
            // An element source stores a zero byte and then the source byte, with the radio's
            // sense passed inverted. A negative operandByte result leaves the old source byte.
            bytes[limit.valueIndex] = 0;
            if (const int byte = operandByte(limit.operand, !m_controls.isChecked(limit.operand.on)); byte >= 0)
                bytes[limit.valueIndex + 1] = quint8(byte);
        } else {
            // A typed limit keeps its flag cleared and stores the text times 100, so "12.34"
            // becomes 1234.
            WritePlcWord(bytes, limit.valueIndex, PlcScaledHalfEven(m_controls.text(limit.operand.value), 100));
        }
    }
    return true;
}

} // namespace q740
