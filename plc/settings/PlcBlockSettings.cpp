/*
 * Implements the byte codecs and fixed item lists used by the coil dialog. It reads and writes
 * 16-bit words in the twelve setting bytes, maps kind combo items to the contact byte's
 * high-nibble codes and back, and packs an operand source's kind and number into one byte and
 * unpacks it again. Most item lists are built once in function-local statics and returned by
 * reference. TimeBaseItems instead builds a new list on each call, formatting 0.1 through
 * FormatCurrency every time.
 */
#include "plc/settings/PlcBlockSettings.h"

#include "model/Currency.h"
#include "model/VarDriveNumbers.h"

namespace q740 {

quint16 ReadPlcWord(const PlcDataBytes &bytes, int index)
{
    Q_ASSERT(index >= 0 && index + 1 < int(bytes.size()));
    // For example, bytes 0x12 and 0x34 at index give 0x1234, which is 4660.
    return quint16((bytes[index] << 8) | bytes[index + 1]);
}

void WritePlcWord(PlcDataBytes &bytes, int index, qint64 value)
{
    Q_ASSERT(index >= 0 && index + 1 < int(bytes.size()));
    // Out-of-range values wrap: -1 stores 0xFF 0xFF, and 70000 stores 0x11 0x70 (70000 − 65536 =
    // 0x1170).
    const auto word = quint16(quint64(value) & 0xFFFF);
    bytes[index] = quint8(word >> 8);
    bytes[index + 1] = quint8(word & 0xFF);
}

// ---- Contact reference byte ------------------------------------------------------------------

namespace {

// Indexed by kind item, for example item 3 ("M, Internal Coil NO") has code 4. Each NC item is its
// NO code plus 8, so item 10 ("M, Internal Coil NC") has 12; the table after this one is indexed
// by code & 7, so NO and NC share a count.
constexpr std::array<int, kContactKindItemCount> kContactKindCodes = {0, 1,  7,  4,  2,  3,  6, 5,
                                                                     9, 15, 12, 10, 11, 14, 13};

// Numbers per contact kind code's open form (code & 7): none, I, T, C, M, F, G, Q.
constexpr std::array<int, 8> kContactNumbersByCode = {0, 6, 8, 8, 15, 8, 8, 3};

} // namespace

const QStringList &ContactKindItems()
{
    static const QStringList items = {
        QStringLiteral("Not Used"),
        QStringLiteral("I, Input NO"),
        QStringLiteral("Q, Output NO"),
        QStringLiteral("M, Internal Coil NO"),
        QStringLiteral("T, Timer NO"),
        QStringLiteral("C, Counter NO"),
        QStringLiteral("G, CMP Analog NO"),
        QStringLiteral("F, Operation NO"),
        QStringLiteral("I, Input NC"),
        QStringLiteral("Q, Output NC"),
        QStringLiteral("M, Internal Coil NC"),
        QStringLiteral("T, Timer NC"),
        QStringLiteral("C, Counter NC"),
        QStringLiteral("G, CMP Analog NC"),
        QStringLiteral("F, Operation NC"),
    };
    return items;
}

int ContactKindCode(int item)
{
    if (item < 0 || item >= kContactKindItemCount)
        return -1;
    return kContactKindCodes[item];
}

int ContactKindItem(int code)
{
    // Starting at item 1 means code 0, code 8 and any unlisted code all fall through to item 0,
    // "Not Used".
    for (int item = 1; item < kContactKindItemCount; ++item) {
        if (kContactKindCodes[item] == code)
            return item;
    }
    return 0;
}

int ContactNumberCount(int item)
{
    const int code = ContactKindCode(item);
    if (code < 0)
        return 0;
    // For example, item 12 ("C, Counter NC") has code 11, and 11 & 7 = 3 selects 8 numbers.
    return kContactNumbersByCode[code & 7];
}

bool IsComparatorContactItem(int item)
{
    const int code = ContactKindCode(item);
    // True only for codes 6 and 14, which are items 6 and 13.
    return code >= 0 && (code & 7) == 6;
}

// ---- Operand source byte ---------------------------------------------------------------------

const QStringList &OperandSourceItems()
{
    static const QStringList items = {
        QStringLiteral("Preset Value"),       QStringLiteral("Timer Value"),
        QStringLiteral("Counter Value"),      QStringLiteral("Signal Value"),
        QStringLiteral("Add/Subtract Value"), QStringLiteral("Multiply/Divide Value"),
    };
    return items;
}

const QStringList &ComparedValueItems()
{
    // Built from the source list without "Preset Value", so compared-value item i is source item i
    // + 1.
    static const QStringList items = OperandSourceItems().mid(1);
    return items;
}

int OperandNumberCount(int sourceItem)
{
    switch (sourceItem) {
    case PlcSource::TimerValue:
    case PlcSource::CounterValue: return 8;
    case PlcSource::SignalValue: return 7;
    case PlcSource::AddSubtractValue:
    case PlcSource::MultDivValue: return 4;
    default: return 0;
    }
}

int EncodeOperandSource(int sourceItem, bool offSense, int numberIndex)
{
    const int count = OperandNumberCount(sourceItem);
    // Rejects "Preset Value", unknown items, and a number index outside the item's count.
    if (count == 0 || numberIndex < 0 || numberIndex >= count)
        return -1;
    // Timer number index 2 gives 0x12 with the off sense and 0x02 with the on sense.
    if (sourceItem == PlcSource::TimerValue)
        return (offSense ? PlcSource::KindTimerOff : PlcSource::KindTimerOn) * 16 + numberIndex;
    // Signal index 0 (signal #1) gives 3 × 16 + 1 = 0x31; OperandNumberIndexOf removes the +1
    // again.
    if (sourceItem == PlcSource::SignalValue)
        return PlcSource::KindSignal * 16 + numberIndex + 1;
    // Counter, add/subtract and multiply/divide items equal their kind nibbles (2, 4, 5), so, for
    // example, counter index 3 gives 0x23.
    return sourceItem * 16 + numberIndex;
}

int OperandSourceItemOf(quint8 sourceByte)
{
    const int kind = sourceByte >> 4;
    // Kinds 0 and 1 both map to the single timer item; the on/off sense is not returned here.
    if (kind <= PlcSource::KindTimerOff)
        return PlcSource::TimerValue;
    // Kinds 2 to 5 equal their source items; a high nibble of 6 to 15 yields -1.
    if (kind <= PlcSource::KindMultDiv)
        return kind;
    return -1;
}

int OperandNumberIndexOf(quint8 sourceByte)
{
    const int low = sourceByte & 0x0F;
    // For example, 0x35 gives index 4 (signal #5), while 0x25 gives 5.
    return (sourceByte >> 4) == PlcSource::KindSignal ? low - 1 : low;
}

const QStringList &PlcSignalTexts()
{
    static const QStringList texts = {
        QStringLiteral("#1: Set frequency: (12-16)"),
        QStringLiteral("#2: Output frequency"),
        QStringLiteral("#3: Analog Input AI1"),
        QStringLiteral("#4: Analog Input AI2"),
        QStringLiteral("#5: Frequency Reference from Keypad"),
        QStringLiteral("#6: Output Current"),
        QStringLiteral("#7: Output Torque (12-27)"),
    };
    return texts;
}

// ---- Timers -------------------------------------------------------------------------------------

const QStringList &TimerModeTexts()
{
    static const QStringList texts = {
        QStringLiteral("On-delay timer mode 1"),  QStringLiteral("On-delay timer mode 2"),
        QStringLiteral("Off-delay timer mode 3"), QStringLiteral("Off-delay timer mode 4"),
        QStringLiteral("Flash timer mode 1"),     QStringLiteral("Flash timer mode 2"),
        QStringLiteral("Flash timer mode 3"),
    };
    return texts;
}

int TimeBaseItem(int code)
{
    // Only the low two bits count, so code 6 gives item 1 and codes 0 and 1 both give the 0.1 s
    // item.
    switch (code & 3) {
    case 2: return 1;
    case 3: return 2;
    default: return 0;
    }
}

QStringList TimeBaseItems()
{
    // Unlike the other lists this one is not static; each call formats 0.1 afresh.
    return {FormatCurrency(0, 1, false, 0.1_cy) + QStringLiteral(" sec."), QStringLiteral("1 sec."),
            QStringLiteral("1 min.")};
}

// ---- Counters and comparators -----------------------------------------------------------------

const QStringList &CounterModeTexts()
{
    static const QStringList texts = {
        QStringLiteral("Counter automatically clears when max. count is reached and is not stored on power down."),
        QStringLiteral("Counter stops when max. count is reached and is not stored on power down."),
        QStringLiteral("Counter automatically clears when max. count is reached and is stored on power down."),
        QStringLiteral("Counter stops when max. count is reached and is stored on power down."),
    };
    return texts;
}

const QStringList &CompareModeTexts()
{
    static const QStringList texts = {
        QStringLiteral("Current value <= Lower limit."),
        QStringLiteral("Current value >= Upper limit."),
        QStringLiteral("Lower limit <= Current value <= Upper limit."),
    };
    return texts;
}

// ---- Operation block ----------------------------------------------------------------------------

const QStringList &FrequencySelectionItems()
{
    static const QStringList items = {QStringLiteral("Preset Value"), QStringLiteral("V3: AI1 Input"),
                                      QStringLiteral("V4: AI2 Input"), QStringLiteral("V5: Keypad")};
    return items;
}

int FrequencySignalByte(int item)
{
    if (item < 1 || item > 3)
        return -1;
    // Items 1 to 3 give 0x33 to 0x35: signal kind 3 with signals #3 to #5, which are AI1, AI2 and
    // the keypad reference in PlcSignalTexts.
    return 0x30 + 2 + item;
}

// ---- Add/subtract and multiply/divide blocks ---------------------------------------------------

const QStringList &ErrorCoilItems()
{
    static const QStringList items = {QStringLiteral("Not Used (NOP)"), QStringLiteral("M - Coil")};
    return items;
}

QStringList NumberItems(int count)
{
    // The single "-" keeps a combo that offers no numbers from being empty.
    if (count <= 0)
        return {QStringLiteral("-")};
    QStringList items;
    items.reserve(count);
    for (int n = 1; n <= count; ++n)
        items.append(QString::number(n));
    return items;
}

} // namespace q740
