/*
 * Loads and stores an operation block's page: the block number, the frequency references, the two
 * contacts and the acceleration and deceleration times. The frequency part is an embedded
 * PlcFrequencySettings that shares this page's controls, PLC state and prompt. Init, resetForShow,
 * load and store each hand it its share alongside their own bytes.
 */
#include "plc/settings/PlcOperationSettings.h"

#include "plc/ladder/PlcCodes.h"
#include "plc/ladder/VarPlc.h"

namespace q740 {

using C = PlcControl;

PlcOperationSettings::PlcOperationSettings(PlcDialogControls &controls, PlcState &plc, IPrompt &prompt)
    : PlcPageSettings(controls, plc, prompt), m_frequency(controls, plc, prompt)
{
}

void PlcOperationSettings::init()
{
    initContact(PlcOperands::OperationDirection);
    initContact(PlcOperands::OperationControl);
    m_frequency.init();
    // Builds each contact's number list for the kind it starts on.
    contactKindChanged(PlcOperands::OperationDirection);
    contactKindChanged(PlcOperands::OperationControl);
}

void PlcOperationSettings::resetForShow()
{
    m_frequency.resetForShow();
    m_controls.putText(C::Operation_Accel_Time, PlcZeroText(1));
    m_controls.putText(C::Operation_Decel_Time, PlcZeroText(1));
}

void PlcOperationSettings::Operation_Direction_SelectionChange()
{
    contactKindChanged(PlcOperands::OperationDirection);
}

void PlcOperationSettings::Operation_Control_SelectionChange()
{
    contactKindChanged(PlcOperands::OperationControl);
}

void PlcOperationSettings::ACCDEC_CHECK(PlcControl box)
{
    checkBox(box, PlcValueRanges::AccelDecel);
}

void PlcOperationSettings::load(const PlcCell &cell)
{
    // A cell of another kind leaves every other control of the page as it was.
    if (!loadBlock(cell, PlcBlocks::Operation))
        return;
    const auto &bytes = cell.DataBytes;
    m_frequency.load(cell);
    // Byte 2 is the contact that selects reference 2, read with the comparator offset of 8 in its
    // low nibble.
    loadContact(PlcOperands::OperationControl, bytes[2], true);
    loadContact(PlcOperands::OperationDirection, bytes[3]);
    // Times are words in tenths, so 25 shows as 2.5.
    m_controls.putText(C::Operation_Accel_Time, PlcWordText(ReadPlcWord(bytes, 4), 1, 1));
    m_controls.putText(C::Operation_Decel_Time, PlcWordText(ReadPlcWord(bytes, 6), 1, 1));
}

bool PlcOperationSettings::store(PlcCell &cell)
{
    const int number = m_controls.index(C::OperationSelect);
    if (number < 0)
        return false;
    cell.CellType = PlcCode::OperationBlock;
    cell.ElementNumber = quint8(number + 1);
    auto &bytes = cell.DataBytes;

    m_frequency.store(cell);
    // A contact whose kind or number gives no byte keeps the cell's old byte.
    if (const int selectContact = contactByte(PlcOperands::OperationControl, true); selectContact >= 0)
        bytes[2] = quint8(selectContact);
    if (const int direction = contactByte(PlcOperands::OperationDirection); direction >= 0)
        bytes[3] = quint8(direction);
    // Stored in tenths, rounded half to even: 2.35 gives 23.5, stored as 24.
    WritePlcWord(bytes, 4, PlcScaledHalfEven(m_controls.text(C::Operation_Accel_Time), 10));
    WritePlcWord(bytes, 6, PlcScaledHalfEven(m_controls.text(C::Operation_Decel_Time), 10));
    return true;
}

} // namespace q740
