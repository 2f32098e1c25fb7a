/*
 * Turns the words read from the drive during live view into element states and display texts.
 * DecodeLiveWords unpacks the bit fields of the first nine words into per-kind state arrays, and
 * CoilStatesOf copies them with every input cleared. IndicatorFor maps the run-state word to the
 * lamp colour, caption and hint. The text helpers format timer, counter, comparator and result
 * values, using scaled for fixed decimals, and the Lines functions pack labels and values into up
 * to two rows.
 */
#include "plc/PlcLiveTexts.h"

#include "model/Currency.h"
#include "model/VarDriveNumbers.h"

namespace PlcLive {

namespace {

// Bits first..first+count-1 of word into states[1..count].
template <std::size_t N>
void takeBits(std::array<bool, N> &states, quint16 word, int firstBit, int count, int firstNumber = 1)
{
    // Bit firstBit+i goes to entry firstNumber+i, so firstBit 8 with count 7 fills entries 1..7
    // from bits 8..14; states needs more than firstNumber+count-1 entries.
    for (int i = 0; i < count; ++i)
        states[std::size_t(firstNumber + i)] = (word >> (firstBit + i)) & 1;
}

// value / 10^decimals with that many decimals, in the system's number format.
QString scaled(quint16 value, int decimals)
{
    // Multiplying by 10000 and then dividing by ten once per decimal moves the point: 1234 with 1
    // decimal gives the raw amount of 123.4.
    qint64 raw = qint64(value) * 10000;
    for (int i = 0; i < decimals; ++i)
        raw /= 10;
    return FormatCurrency(0, decimals, false, Currency::fromRaw(raw));
}

const QString kZeroFrequency = QStringLiteral("0.00");

bool frequencySignal(int kind, int signal)
{
    return kind == SignalValue && signal == kFrequencySignal;
}

} // namespace

PlcElementStates DecodeLiveWords(std::span<const quint16> words)
{
    PlcElementStates states;
    // Too few words leave every state as default-constructed.
    if (words.size() < std::size_t(kLiveWordsUsed))
        return states;
    takeBits(states.Input, words[0], 8, 7); // I8 has no bit
    takeBits(states.Timer, words[1], 8, 8);
    takeBits(states.Counter, words[2], 8, 8);
    takeBits(states.Auxiliary, words[3], 8, 8);
    takeBits(states.Auxiliary, words[3], 0, 7, 9); // M9-M15 from the low byte
    takeBits(states.Operation, words[4], 8, 8);
    takeBits(states.Comparator, words[5], 8, 8);
    // Relays take only three bits, and the add/subtract and multiply/divide blocks four.
    takeBits(states.Relay, words[6], 8, 3);
    takeBits(states.AddSubtract, words[7], 8, 4);
    takeBits(states.MultDiv, words[8], 8, 4);
    return states;
}

PlcElementStates CoilStatesOf(const PlcElementStates &contacts)
{
    PlcElementStates coils = contacts;
    // Inputs have no coil, so only their states are dropped.
    coils.Input.fill(false);
    return coils;
}

RunIndicator IndicatorFor(quint16 runState)
{
    // 0 is stop and 1 is run; any other value shows the offline indicator.
    switch (runState) {
    case 0:
        return {RunLamp::Red, q740::Colors::kRed, QStringLiteral("STOP"), q740::Colors::kWhite,
                QStringLiteral("PLC Status, click here to Start PLC Logic")};
    case 1:
        return {RunLamp::Green, q740::Colors::kLime, QStringLiteral("RUN"), q740::Colors::kBlack,
                QStringLiteral("PLC Status, click here to Stop PLC Logic")};
    default: return OfflineIndicator();
    }
}

RunIndicator OfflineIndicator()
{
    return {RunLamp::Yellow, q740::Colors::kYellow, QStringLiteral("OFF"), q740::Colors::kBlack,
            QStringLiteral("PLC Status")};
}

int TimeBaseOf(quint16 mode, int valueNumber)
{
    // Value 2 takes bits 6-7 of mode and any other value bits 4-5; mode 0x60 gives base 2 for
    // value 1 and base 1 for value 2.
    return (mode >> (valueNumber == 2 ? 6 : 4)) & 0x03;
}

QString TimeValueText(quint16 value, int base)
{
    switch (base) {
    // Base 1 shows tenths of a second, bases 2 and 3 whole seconds and minutes, and any other base
    // "0.0 sec" whatever the value.
    case 1: return scaled(value, 1) + QStringLiteral(" sec");
    case 2: return WholeValueText(value) + QStringLiteral(" sec");
    case 3: return WholeValueText(value) + QStringLiteral(" min");
    default: return QStringLiteral("0.0 sec");
    }
}

QString WholeValueText(quint16 value)
{
    return FormatCurrencyInt(false, Currency::fromWhole(value));
}

QString ComparatorInternalText(quint16 value, int kind, int signal, std::optional<quint16> maxFrequency)
{
    // A frequency signal shows value as a fraction of the maximum, e.g. 3000 of 6000 gives 0.50; a
    // missing or zero maximum gives "0.00" and avoids dividing by zero.
    if (!frequencySignal(kind, signal))
        return scaled(value, 2);
    if (!maxFrequency || *maxFrequency == 0)
        return kZeroFrequency;
    return FormatCurrency(0, 2, false, Currency::fromWhole(value) / Currency::fromWhole(*maxFrequency));
}

QString ComparatorActualText(quint16 value, int kind, int signal, std::optional<quint16> maxFrequency)
{
    switch (kind) {
    case TimerValue: return scaled(value, 1) + QStringLiteral(" sec");
    case CounterValue:
    case AddSubtractValue:
    case MultDivValue: return WholeValueText(value);
    case SignalValue: break;
    default: return {};
    }
    switch (signal) {
    case 1:
    case 2: return scaled(value, 2) + QStringLiteral(" Hz");
    case 3: return scaled(value, 2) + QStringLiteral(" V");
    case 4: {
        // The analog input as a voltage and as the current of a 4-20 mA loop: (v / 10) * 16 / 100 + 4.
        const Currency milliamps = Currency::fromRaw(qint64(value) * 160) + Currency::fromWhole(4);
        // Value 500 shows "5.00 V / 12.00 mA", since 500 * 160 is the raw amount of 8 and adding 4
        // gives 12.
        return scaled(value, 2) + QStringLiteral(" V / ") + FormatCurrency(0, 2, false, milliamps)
               + QStringLiteral(" mA");
    }
    case kFrequencySignal:
        // Without a known, non-zero maximum, the text is "0.00" with no unit.
        if (!maxFrequency || *maxFrequency == 0)
            return kZeroFrequency;
        return scaled(value, 2) + QStringLiteral(" Hz");
    case 6: return scaled(value, 1) + QStringLiteral(" A");
    case 7: return scaled(value, 1) + QStringLiteral(" %");
    default: return {};
    }
}

int LabelTop(const LiveLines &lines)
{
    // The label starts at 12 only when the first row is filled and the second is empty; otherwise
    // it starts at 4.
    return !lines.r1.isEmpty() && lines.r2.isEmpty() ? 12 : 4;
}

LiveLines CoilStatusLines(bool closed)
{
    return {QStringLiteral("Coil Status:"), closed ? QStringLiteral("Closed") : QStringLiteral("Open"), {}, {}};
}

LiveLines TimerLines(quint16 value1, quint16 value2, quint16 mode)
{
    const QString first = TimeValueText(value1, TimeBaseOf(mode, 1));
    // Only when the low three bits of mode are all set are both values shown, each with its own
    // time base.
    if ((mode & 0x07) == 7) {
        return {QStringLiteral("Timer Value 1:"), first, QStringLiteral("Timer Value 2:"),
                TimeValueText(value2, TimeBaseOf(mode, 2))};
    }
    return {QStringLiteral("Timer Value:"), first, {}, {}};
}

LiveLines CounterLines(quint16 value)
{
    return {QStringLiteral("Counter Value:"), WholeValueText(value), {}, {}};
}

LiveLines ComparatorLines(quint16 value, int kind, int signal, std::optional<quint16> maxFrequency)
{
    return {QStringLiteral("Internal Value:"), ComparatorInternalText(value, kind, signal, maxFrequency),
            QStringLiteral("Actual Value:"), ComparatorActualText(value, kind, signal, maxFrequency)};
}

LiveLines ResultLines(quint16 value)
{
    return {QStringLiteral("Result Value:"), WholeValueText(value), {}, {}};
}

} // namespace PlcLive
