/*
 * Holds the shared pieces of the coil dialog's settings pages: conversions between value-box text
 * and the scaled words of a cell, the four numbered function-block identities, and the
 * PlcPageSettings base. The base works only through the shared PlcDialogControls, PlcState's
 * SelectedElement and the prompt. Its helpers come in pairs, loadContact with contactByte and
 * loadOperandSource with operandByte. Each load rebuilds a number list through contactKindChanged
 * or operandSourceChanged before selecting a number in it.
 */
#include "plc/settings/PlcSettingsParts.h"

#include "model/VarDriveNumbers.h"
#include "plc/ladder/PlcCodes.h"
#include "plc/ladder/VarPlc.h"
#include "platform/IPrompt.h"

namespace q740 {

using C = PlcControl;

// ---- Numbers of the value boxes -------------------------------------------------------------------

Currency PlcBoxNumber(const QString &text)
{
    // Text that does not parse becomes zero.
    return TextToCurrencyDef(text, false, Currency());
}

qint64 PlcScaledHalfEven(const QString &text, qint64 scale)
{
    // Scales before rounding, so 0.125 at scale 100 gives 12.5, which rounds half to even to 12.
    return (PlcBoxNumber(text) * Currency::fromWhole(scale)).roundedHalfEven();
}

QString PlcWordText(quint16 word, int divisorDecimals, int decimals)
{
    // Each divisor decimal divides by ten with integer division, so the word is read as a number
    // with that many decimals: 1234 with one gives 123.4, shown to the given decimals.
    qint64 raw = qint64(word) * 10000;
    for (int i = 0; i < divisorDecimals; ++i)
        raw /= 10;
    return PlcBoxText(decimals, Currency::fromRaw(raw));
}

QString PlcZeroText(int decimals)
{
    return PlcBoxText(decimals, Currency());
}

// ---- The base of a page's settings ----------------------------------------------------------------

namespace PlcBlocks {
// Each identity ties a page to its cell code, its wrong-kind message, its number combo and
// display, and its SelectedElement entry.
const PlcBlockIdentity Timer{PlcPage::Timer, PlcCode::TimerBlock,
                             "Incorrect function block defined: ERROR 001 #T",
                             C::TimerSelect, C::TimerCount, SelectedElementPage::Timer};
const PlcBlockIdentity Counter{PlcPage::Counter, PlcCode::CounterBlock,
                               "Incorrect function block defined: ERROR 001 #C",
                               C::CounterSelect, C::CounterCount, SelectedElementPage::Counter};
const PlcBlockIdentity Comparator{PlcPage::Comparator, PlcCode::ComparatorBlock,
                                  "Incorrect function block defined: ERROR 001 #G",
                                  C::CompareASelect, C::CMPACount, SelectedElementPage::Comparator};
const PlcBlockIdentity Operation{PlcPage::Operation, PlcCode::OperationBlock,
                                 "Incorrect function block defined: ERROR 001 #F",
                                 C::OperationSelect, C::OPRCount, SelectedElementPage::Operation};
} // namespace PlcBlocks

PlcPageSettings::PlcPageSettings(PlcDialogControls &controls, PlcState &plc, IPrompt &prompt)
    : m_controls(controls), m_plc(plc), m_prompt(prompt)
{
}

void PlcPageSettings::message(const QString &text)
{
    if (m_controls.quiet())
        return;
    m_prompt.show(text, PromptIcon::None, PromptButton::Ok);
}

void PlcPageSettings::selectNumber(PlcControl combo, PlcControl display, int selectedEntry, int number)
{
    // Numbers start at 1 and combo indexes at 0. The number is also recorded in SelectedElement,
    // and the display is skipped when it is C::Count.
    m_controls.putIndex(combo, number - 1);
    m_plc.SelectedElement[selectedEntry] = number;
    if (display != C::Count)
        m_controls.putText(display, QString::number(number));
}

bool PlcPageSettings::loadBlock(const PlcCell &cell, const PlcBlockIdentity &block)
{
    // The page comes to the front before the type check, so a cell of the wrong kind still leaves
    // its page showing.
    m_controls.putPage(block.page);
    if (cell.CellType != block.code) {
        message(QString::fromLatin1(block.typeError));
        return false;
    }
    selectNumber(block.select, block.display, block.selectedEntry, cell.ElementNumber);
    return true;
}

void PlcPageSettings::loadMode(PlcControl combo, int mode, const char *modeError)
{
    // Mode 0 is refused and shown as the first item; mode 3 selects index 2.
    if (mode == 0) {
        message(QString::fromLatin1(modeError));
        m_controls.putIndex(combo, 0);
    } else {
        m_controls.putIndex(combo, mode - 1);
    }
}

void PlcPageSettings::checkBox(PlcControl box, const PlcValueRange &range)
{
    m_controls.putText(box, CheckedBoxText(range, m_controls.text(box)));
}

void PlcPageSettings::initContact(const PlcContactControls &contact)
{
    m_controls.initial(contact.kind).items = ContactKindItems();
    m_controls.initial(contact.kind).index = 0;
    m_controls.initial(contact.number).index = 0;
}

void PlcPageSettings::initOperand(const PlcOperandControls &operand)
{
    m_controls.initial(operand.source).items = operand.compared ? ComparedValueItems() : OperandSourceItems();
    m_controls.initial(operand.source).index = 0;
    m_controls.initial(operand.number).index = 0;
    m_controls.initial(operand.on).checked = true;
    m_controls.initial(operand.on).text = QStringLiteral("1-6, 7 (On)");
    m_controls.initial(operand.off).text = QStringLiteral("7 (Off)");
}

void PlcPageSettings::contactKindChanged(const PlcContactControls &contact)
{
    // The number index is read before the list is replaced, so it can be kept when it still fits.
    const int remembered = m_controls.index(contact.number);
    const int item = m_controls.index(contact.kind);
    const int size = ContactNumberCount(item);
    // Kind item 0 disables the number and a kind with numbers enables it; any other kind leaves
    // the enabling as it was.
    if (item == 0)
        m_controls.putEnabled(contact.number, false);
    if (size > 0)
        m_controls.putEnabled(contact.number, true);
    m_controls.putItems(contact.number, NumberItems(size));
    const int count = int(m_controls.control(contact.number).items.size());
    // A remembered index past the new list moves to its last item, so 5 with a four-item list
    // becomes 3; an empty list selects nothing (-1).
    m_controls.putIndex(contact.number, remembered < count ? remembered : count - 1);
}

void PlcPageSettings::loadContact(const PlcContactControls &contact, quint8 byte, bool comparatorOffset)
{
    m_controls.putIndex(contact.kind, 0);
    m_controls.putIndex(contact.kind, ContactKindItem(byte >> 4));
    contactKindChanged(contact);
    // The low nibble is the number and the high nibble the kind; with comparatorOffset, a
    // comparator number of 10 loads as index 2.
    int number = byte & 0x0F;
    if (comparatorOffset && IsComparatorContactItem(m_controls.index(contact.kind)))
        number -= 8;
    m_controls.putIndex(contact.number, number);
}

int PlcPageSettings::contactByte(const PlcContactControls &contact, bool comparatorOffset) const
{
    const int item = m_controls.index(contact.kind);
    const int code = ContactKindCode(item);
    // A kind item without a code gives no byte, and code 0 encodes as 0 without looking at the
    // number.
    if (code < 0)
        return -1;
    if (code == 0)
        return 0;
    const int number = m_controls.index(contact.number);
    if (number < 0 || number >= ContactNumberCount(item))
        return -1;
    const int offset = comparatorOffset && IsComparatorContactItem(item) ? 8 : 0;
    // Inverse of loadContact: code 3 with number 2 on a comparator kind with the offset gives 48 +
    // 2 + 8 = 58.
    return code * 16 + number + offset;
}

int PlcPageSettings::sourceItem(const PlcOperandControls &operand) const
{
    const int index = m_controls.index(operand.source);
    // A compared operand's source combo starts one item later in the source list, so its index is
    // shifted up by one; -1 stays -1.
    if (!operand.compared || index < 0)
        return index;
    return index + 1;
}

void PlcPageSettings::operandSourceChanged(const PlcOperandControls &operand)
{
    const int source = sourceItem(operand);
    const bool timer = source == PlcSource::TimerValue;
    m_controls.putEnabled(operand.on, timer);
    m_controls.putEnabled(operand.off, timer);

    const int remembered = m_controls.index(operand.number);
    const int size = OperandNumberCount(source);
    m_controls.putItems(operand.number, NumberItems(size));
    const int count = int(m_controls.control(operand.number).items.size());
    m_controls.putIndex(operand.number, remembered < count ? remembered : count - 1);

    // A source with numbers enables the number combo; a source without numbers takes a typed value
    // instead, where the operand has a value box.
    m_controls.putEnabled(operand.number, size > 0);
    if (operand.value != C::Count)
        m_controls.putEnabled(operand.value, size == 0);
}

void PlcPageSettings::loadOperandSource(const PlcOperandControls &operand, quint8 byte)
{
    const int source = OperandSourceItemOf(byte);
    // An unknown source clears a compared combo's selection but leaves an uncompared one as it
    // was.
    if (operand.compared)
        m_controls.putIndex(operand.source, source < 0 ? -1 : source - 1);
    else if (source >= 0)
        m_controls.putIndex(operand.source, source);
    // A timer value checks Off when the kind nibble is the timer-off kind, and On otherwise.
    if (source == PlcSource::TimerValue)
        m_controls.putChecked((byte >> 4) == PlcSource::KindTimerOff ? operand.off : operand.on);
    // The number list is rebuilt before the number index is set, since the rebuild replaces the
    // items.
    operandSourceChanged(operand);
    m_controls.putIndex(operand.number, OperandNumberIndexOf(byte));
}

void PlcPageSettings::loadOperand(const PlcOperandControls &operand, bool fromSource, quint8 sourceByte,
                                  const QString &valueText, int zeroDecimals)
{
    if (fromSource) {
        // A source operand's value box is zeroed and disabled, and On is checked before
        // loadOperandSource may check Off.
        m_controls.putText(operand.value, PlcZeroText(zeroDecimals));
        m_controls.putEnabled(operand.value, false);
        m_controls.putChecked(operand.on);
        loadOperandSource(operand, sourceByte);
    } else {
        m_controls.putText(operand.value, valueText);
        m_controls.putEnabled(operand.value, true);
        m_controls.putIndex(operand.source, PlcSource::PresetValue);
        operandSourceChanged(operand);
        m_controls.putChecked(operand.on);
    }
}

int PlcPageSettings::operandByte(const PlcOperandControls &operand, bool offSense) const
{
    // Combines the source item (with the compared shift applied by sourceItem), the off sense and
    // the number index into one byte.
    return EncodeOperandSource(sourceItem(operand), offSense, m_controls.index(operand.number));
}

} // namespace q740
