/*
 * Edits the twelve setting bytes of an add/subtract or multiply/divide cell through the dialog's
 * controls. A constructor flag picks one of two constant page tables, and every method takes its
 * control ids, type code and operand controls from that table, so both pages share one body. load
 * decodes the bytes into the controls, store writes them back, and resetForShow returns the
 * controls to their defaults. The operands' own combos and boxes are handled by the shared operand
 * helpers of the base class.
 */
#include "plc/settings/PlcArithmeticSettings.h"

#include "model/VarDriveNumbers.h"
#include "plc/ladder/PlcCodes.h"
#include "plc/ladder/VarPlc.h"

namespace q740 {

using C = PlcControl;

// The controls of an add/subtract or multiply/divide page.
struct PlcArithmeticPage
{
    int page;
    quint8 code;
    // Message that load shows when the cell's type code differs from code; the other controls are
    // then left as they were.
    const char *typeError;
    C select, display;
    int selectedEntry;
    C errorSelect, errorSignal, current;
    // Points at three operand control sets; every loop indexes it 0 to 2.
    const PlcOperandControls *operands;
};

namespace {

const PlcArithmeticPage kAddSubtractPage{PlcPage::AddSubtract,
                                         PlcCode::AddSubtractBlock,
                                         "Incorrect function block defined: ERROR 001 #AS",
                                         C::ASSelect,
                                         C::ASCount,
                                         SelectedElementPage::AddSubtract,
                                         C::AS_ErrorCoilSelect,
                                         C::AS_ErrorCoilSignal,
                                         C::ADD_SUBTRACT_CURRENT_VALUE,
                                         PlcOperands::AddSubtract};
const PlcArithmeticPage kMultDivPage{PlcPage::MultDiv,
                                     PlcCode::MultDivBlock,
                                     "Incorrect function block defined: ERROR 001 #MD",
                                     C::MDSelect,
                                     C::MDCount,
                                     SelectedElementPage::MultDiv,
                                     C::MD_ErrorCoilSelect,
                                     C::MD_ErrorCoilSignal,
                                     C::MULT_DIVIDE_CURRENT_VALUE,
                                     PlcOperands::MultDiv};

} // namespace

// m_page refers to one of the two file-scope constants, so it stays valid for the object's whole
// life.
PlcArithmeticSettings::PlcArithmeticSettings(bool multDiv, PlcDialogControls &controls, PlcState &plc,
                                             IPrompt &prompt)
    : PlcPageSettings(controls, plc, prompt), m_page(multDiv ? kMultDivPage : kAddSubtractPage)
{
}

void PlcArithmeticSettings::init()
{
    for (int k = 0; k < 3; ++k)
        initOperand(m_page.operands[k]);
    // The error coil starts at "Not Used (NOP)", and its number list holds "1" to "15".
    m_controls.initial(m_page.errorSelect).items = ErrorCoilItems();
    m_controls.initial(m_page.errorSelect).index = 0;
    m_controls.initial(m_page.errorSignal).items = NumberItems(kErrorCoilNumberCount);
    m_controls.initial(m_page.errorSignal).index = 0;
}

void PlcArithmeticSettings::resetForShow()
{
    for (int k = 0; k < 3; ++k)
        PresetChange(k);
    // Runs after the operand sources are reset, so the error number box's enabled state matches
    // the combo index just restored.
    ErrorCoilSelectChange();
    for (int k = 0; k < 3; ++k)
        m_controls.putText(m_page.operands[k].value, PlcZeroText(0));
    m_controls.putText(m_page.current, PlcZeroText(0));
}

void PlcArithmeticSettings::PresetChange(int k)
{
    if (k >= 0 && k < 3)
        operandSourceChanged(m_page.operands[k]);
}

void PlcArithmeticSettings::ErrorCoilSelectChange()
{
    // Index 1 is "M - Coil"; "Not Used (NOP)" or no selection disables the number box.
    m_controls.putEnabled(m_page.errorSignal, m_controls.index(m_page.errorSelect) == 1);
}

void PlcArithmeticSettings::AS_MD_Value_Exit(PlcControl box)
{
    m_controls.putText(box, q740::AS_MD_Value_Exit(m_controls.text(box)));
}

void PlcArithmeticSettings::load(const PlcCell &cell)
{
    m_controls.putPage(m_page.page);
    // Selecting first means a cell of the wrong type still shows its element number when the error
    // message returns early.
    selectNumber(m_page.select, m_page.display, m_page.selectedEntry, cell.ElementNumber);
    if (cell.CellType != m_page.code) {
        message(QString::fromLatin1(m_page.typeError));
        return;
    }
    const auto &bytes = cell.DataBytes;
    // Byte 0 has the error-coil flag in its high nibble and the number index in its low nibble;
    // for example, 0x13 selects "M - Coil" with item index 3, shown as "4".
    const bool coil = (bytes[0] >> 4) == 1;
    m_controls.putIndex(m_page.errorSelect, coil ? 1 : 0);
    m_controls.putEnabled(m_page.errorSignal, coil);
    const int low = bytes[0] & 0x0F;
    // A low nibble of 15 lies past the 15 items (indices 0 to 14), so the first item is selected
    // instead.
    m_controls.putIndex(m_page.errorSignal, low == 15 ? 0 : low);

    for (int k = 0; k < 3; ++k) {
        // Operand k's word sits in bytes 2+2k and 3+2k (2-3, 4-5, 6-7), and bit k of byte 1 marks
        // it as taken from a source. For a source operand, byte 3+2k is the source byte.
        const int valueIndex = 2 + 2 * k;
        loadOperand(m_page.operands[k], (bytes[1] & (1 << k)) != 0, bytes[valueIndex + 1],
                    PlcWordText(ReadPlcWord(bytes, valueIndex), 0, 0), 0);
    }
}

bool PlcArithmeticSettings::store(PlcCell &cell)
{
    // With no element number selected, nothing is written and the cell is left untouched.
    const int number = m_controls.index(m_page.select);
    if (number < 0)
        return false;
    cell.CellType = m_page.code;
    // Element numbers are 1-based: combo index 0 stores 1.
    cell.ElementNumber = quint8(number + 1);
    auto &bytes = cell.DataBytes;
    // Byte 1's old flags are kept so that an operand whose source combo has no selection keeps its
    // previous flag.
    const quint8 before1 = bytes[1];

    const int errorItem = m_controls.index(m_page.errorSelect);
    const int errorNumber = m_controls.index(m_page.errorSignal);
    // No error selection, or "M - Coil" without a number, leaves byte 0 as it was.
    if (errorItem == 0)
        bytes[0] = 0;
    else if (errorItem == 1 && errorNumber >= 0)
        bytes[0] = quint8(0x10 + errorNumber);

    bytes[1] = 0;
    for (int k = 0; k < 3; ++k) {
        const PlcOperandControls &operand = m_page.operands[k];
        const quint8 flag = quint8(1 << k);
        const int valueIndex = 2 + 2 * k;
        const int source = m_controls.index(operand.source);
        if (source < 0) {
            bytes[1] |= before1 & flag;
        } else if (source != PlcSource::PresetValue) {
            // A source operand sets its flag and writes only the source byte at 3+2k; the byte at
            // 2+2k keeps its old value, and a negative operandByte result writes nothing.
            bytes[1] |= flag;
            if (const int byte = operandByte(operand, m_controls.isChecked(operand.off)); byte >= 0)
                bytes[valueIndex + 1] = quint8(byte);
        } else {
            // A preset leaves its flag clear and stores the box's rounded value as a word. For
            // example, 1234.5 rounds to 1235 and is stored as 0x04, 0xD3; values past 65535 keep
            // only their low 16 bits.
            WritePlcWord(bytes, valueIndex, RoundHalfAway(PlcBoxNumber(m_controls.text(operand.value))));
        }
    }
    return true;
}

} // namespace q740
