// The live view's pure parts: the live state words decoded into element states (M9-M15 from the
// low byte, I8 never), the status indicator for each run state, and the value texts of timers,
// counters, comparators and arithmetic blocks in the English and the German number format, with
// the placement of a single value line.

#include "foundation/KroShared.h"
#include "plc/PlcLiveTexts.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

using namespace PlcLive;

// The elements on, by name ("I1", "M9", "AS4").
QStringList onElements(const PlcElementStates &states)
{
    QStringList on;
    // A generic lambda, so one loop serves every state array whatever its length. Index 0 is
    // skipped because elements are numbered from 1. The order of the add calls fixes the list
    // order, I, Q, M, T, C, G, F, AS, MD, which kWordsCases follows: {"G2", "F3"}, not word order.
    const auto add = [&on](const char *prefix, const auto &entries) {
        for (std::size_t n = 1; n < entries.size(); ++n) {
            if (entries[n])
                on << QString::fromLatin1(prefix) + QString::number(n);
        }
    };
    add("I", states.Input);
    add("Q", states.Relay);
    add("M", states.Auxiliary);
    add("T", states.Timer);
    add("C", states.Counter);
    add("G", states.Comparator);
    add("F", states.Operation);
    add("AS", states.AddSubtract);
    add("MD", states.MultDiv);
    return on;
}

struct WordsCase
{
    const char *name;
    std::array<quint16, 10> words; // 0xA401 .. 0xA40A
    // Names as onElements builds them, in its order.
    QStringList on;
};

// Each group starts at bit 8 of its word: in 0x4100, bits 8 and 14 give I1 and I7; in the second
// word, 0x8100 gives T1 and T8; in the third, 0x2000 gives C6. Inputs end at I7, so bit 15 of
// 0xFFFF sets nothing. The fourth word's low byte adds M9 to M15 from bits 0 to 6, leaving bit 7
// (0x0080) unused. In the fifth word 0x0400 is F3, and in the sixth 0x0200 is G2. Relays take bits
// 8 to 10 and add/subtract bits 8 to 11, so 0x0F00 and 0xFF00 stop at Q3 and AS4. The tenth word
// is ignored.
const WordsCase kWordsCases[] = {
    {"AllOff", {}, {}},
    {"InputsFromTheHighByteWithoutI8", {0xFFFF}, {"I1", "I2", "I3", "I4", "I5", "I6", "I7"}},
    {"FirstAndLastInput", {0x4100}, {"I1", "I7"}},
    {"TimersCounters", {0, 0x8100, 0x2000}, {"T1", "T8", "C6"}},
    {"AuxiliaryBothBytes", {0, 0, 0, 0x817F}, {"M1", "M8", "M9", "M10", "M11", "M12", "M13", "M14", "M15"}},
    {"AuxiliaryLowBit7Unused", {0, 0, 0, 0x0080}, {}},
    {"OperationAndComparator", {0, 0, 0, 0, 0x0400, 0x0200}, {"G2", "F3"}},
    {"RelaysBits8To10", {0, 0, 0, 0, 0, 0, 0x0F00}, {"Q1", "Q2", "Q3"}},
    {"ArithmeticBits8To11", {0, 0, 0, 0, 0, 0, 0, 0xFF00, 0x0100}, {"AS1", "AS2", "AS3", "AS4", "MD1"}},
    {"TenthWordUnused", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFFFF}, {}},
};

class PlcLiveViewWords : public ::testing::TestWithParam<WordsCase>
{
};

TEST_P(PlcLiveViewWords, DecodeTheElementsOn)
{
    const PlcElementStates states = DecodeLiveWords(GetParam().words);
    EXPECT_EQ(onElements(states), GetParam().on);
    const PlcElementStates coils = CoilStatesOf(states);
    QStringList coilsOn = GetParam().on;
    coilsOn.removeIf([](const QString &name) { return name.startsWith(QLatin1Char('I')); });
    EXPECT_EQ(onElements(coils), coilsOn) << "the coil side takes all but the inputs";
}

INSTANTIATE_TEST_SUITE_P(Cases, PlcLiveViewWords, ::testing::ValuesIn(kWordsCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PlcLiveView, FewerThanNineWordsDecodeAsAllOff)
{
    // Eight words, every bit set: the decoder must still turn on no element.
    const std::array<quint16, 8> words{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    EXPECT_TRUE(onElements(DecodeLiveWords(words)).isEmpty());
}

// Run state 0 is stop and 1 is run. The other values tried, 2 and 9999, both give the yellow OFF
// indicator, whose hint offers no click.
TEST(PlcLiveView, IndicatorFollowsTheRunState)
{
    const struct
    {
        quint16 runState;
        RunLamp lamp;
        q740::ColorValue colour;
        const char *text;
        q740::ColorValue textColour;
        const char *hint;
    } cases[] = {
        {0, RunLamp::Red, q740::Colors::kRed, "STOP", q740::Colors::kWhite, "PLC Status, click here to Start PLC Logic"},
        {1, RunLamp::Green, q740::Colors::kLime, "RUN", q740::Colors::kBlack, "PLC Status, click here to Stop PLC Logic"},
        {2, RunLamp::Yellow, q740::Colors::kYellow, "OFF", q740::Colors::kBlack, "PLC Status"},
        {9999, RunLamp::Yellow, q740::Colors::kYellow, "OFF", q740::Colors::kBlack, "PLC Status"},
    };
    for (const auto &c : cases) {
        const RunIndicator indicator = IndicatorFor(c.runState);
        EXPECT_EQ(indicator.lamp, c.lamp) << c.runState;
        EXPECT_EQ(indicator.colour, c.colour) << c.runState;
        EXPECT_EQ(indicator.text, QString::fromLatin1(c.text)) << c.runState;
        EXPECT_EQ(indicator.textColour, c.textColour) << c.runState;
        EXPECT_EQ(indicator.hint, QString::fromLatin1(c.hint)) << c.runState;
    }
    // The offline indicator must equal that fallback, which needs RunIndicator to compare by
    // value.
    EXPECT_EQ(OfflineIndicator(), IndicatorFor(9999));
}

// ---- Texts --------------------------------------------------------------------------------------

enum class Format { English, German };

struct TextCase
{
    const char *name;
    // The text is built lazily in the test body, after SetUp has set the parameter's number
    // format. A string made during static initialisation would be formatted in whatever format was
    // current then.
    std::function<QString()> text;
    const char *english;
    const char *german;
};

// Passed where no maximum frequency is known. The signal 5 cases show that without one the value
// reads 0.00.
std::optional<quint16> kNoFrequency;

// Separators follow the number format, but fallback texts do not: time base 0 gives "0.0 sec", and
// signal 5 with a maximum of 0 or none gives "0.00", in both formats. Signal 5 internal values are
// scaled by the maximum, so 3000 of 6000 gives 0.50, while other signals show hundredths, so 3000
// gives 30.00. Both signal 4 cases fit 4 mA plus 1.6 mA per volt: 5.00 V gives 12.00 mA and 3.33 V
// gives 9.33 mA. For mode byte 0x97, TimeBaseOf gives base 1 for value 1 and base 2 for value 2.
const TextCase kTextCases[] = {
    {"TimeBase1Tenths", [] { return TimeValueText(123, 1); }, "12.3 sec", "12,3 sec"},
    {"TimeBase1Grouped", [] { return TimeValueText(12345, 1); }, "1,234.5 sec", "1.234,5 sec"},
    {"TimeBase2Seconds", [] { return TimeValueText(45, 2); }, "45 sec", "45 sec"},
    {"TimeBase2Grouped", [] { return TimeValueText(1234, 2); }, "1,234 sec", "1.234 sec"},
    {"TimeBase3Minutes", [] { return TimeValueText(5, 3); }, "5 min", "5 min"},
    {"TimeBase0", [] { return TimeValueText(77, 0); }, "0.0 sec", "0.0 sec"},
    {"TimeBaseOfValue1", [] { return QString::number(TimeBaseOf(0x97, 1)); }, "1", "1"},
    {"TimeBaseOfValue2", [] { return QString::number(TimeBaseOf(0x97, 2)); }, "2", "2"},
    {"WholeValue", [] { return WholeValueText(65535); }, "65,535", "65.535"},
    {"InternalHundredths", [] { return ComparatorInternalText(12345, CounterValue, 0, kNoFrequency); }, "123.45",
     "123,45"},
    {"InternalSignal5Scaled", [] { return ComparatorInternalText(3000, SignalValue, 5, quint16(6000)); }, "0.50",
     "0,50"},
    {"InternalSignal5MaximumZero", [] { return ComparatorInternalText(3000, SignalValue, 5, quint16(0)); }, "0.00",
     "0.00"},
    {"InternalSignal5MaximumUnread", [] { return ComparatorInternalText(3000, SignalValue, 5, kNoFrequency); },
     "0.00", "0.00"},
    {"InternalOtherSignalHundredths", [] { return ComparatorInternalText(3000, SignalValue, 4, kNoFrequency); },
     "30.00", "30,00"},
    {"ActualTimer", [] { return ComparatorActualText(123, TimerValue, 0, kNoFrequency); }, "12.3 sec", "12,3 sec"},
    {"ActualCounter", [] { return ComparatorActualText(1234, CounterValue, 0, kNoFrequency); }, "1,234", "1.234"},
    {"ActualAddSubtract", [] { return ComparatorActualText(7, AddSubtractValue, 0, kNoFrequency); }, "7", "7"},
    {"ActualMultDiv", [] { return ComparatorActualText(2500, MultDivValue, 0, kNoFrequency); }, "2,500", "2.500"},
    {"ActualSignal1", [] { return ComparatorActualText(5000, SignalValue, 1, kNoFrequency); }, "50.00 Hz",
     "50,00 Hz"},
    {"ActualSignal2", [] { return ComparatorActualText(6025, SignalValue, 2, kNoFrequency); }, "60.25 Hz",
     "60,25 Hz"},
    {"ActualSignal3", [] { return ComparatorActualText(1000, SignalValue, 3, kNoFrequency); }, "10.00 V", "10,00 V"},
    {"ActualSignal4", [] { return ComparatorActualText(500, SignalValue, 4, kNoFrequency); }, "5.00 V / 12.00 mA",
     "5,00 V / 12,00 mA"},
    {"ActualSignal4Odd", [] { return ComparatorActualText(333, SignalValue, 4, kNoFrequency); },
     "3.33 V / 9.33 mA", "3,33 V / 9,33 mA"},
    {"ActualSignal5", [] { return ComparatorActualText(4500, SignalValue, 5, quint16(6000)); }, "45.00 Hz",
     "45,00 Hz"},
    {"ActualSignal5MaximumZero", [] { return ComparatorActualText(4500, SignalValue, 5, quint16(0)); }, "0.00",
     "0.00"},
    {"ActualSignal6", [] { return ComparatorActualText(123, SignalValue, 6, kNoFrequency); }, "12.3 A", "12,3 A"},
    {"ActualSignal7", [] { return ComparatorActualText(1000, SignalValue, 7, kNoFrequency); }, "100.0 %",
     "100,0 %"},
};

// Runs every TextCase once in each format.
class PlcLiveViewTexts : public ::testing::TestWithParam<std::tuple<TextCase, Format>>
{
protected:
    void SetUp() override
    {
        // The format is global state that the text functions read, so SetUp saves it and TearDown
        // restores it, keeping German separators out of later tests. KroNumberFormat takes the
        // decimal point first, then the group separator, as English {'.', ','} giving "1,234.5"
        // shows.
        m_saved = NumberFormat();
        const bool german = std::get<1>(GetParam()) == Format::German;
        SetNumberFormat(german ? KroNumberFormat{QLatin1Char(','), QLatin1Char('.')}
                               : KroNumberFormat{QLatin1Char('.'), QLatin1Char(',')});
    }
    void TearDown() override { SetNumberFormat(m_saved); }

    KroNumberFormat m_saved;
};

TEST_P(PlcLiveViewTexts, InTheSystemsNumberFormat)
{
    const auto &[c, format] = GetParam();
    EXPECT_EQ(c.text(), QString::fromUtf8(format == Format::German ? c.german : c.english));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlcLiveViewTexts,
                         ::testing::Combine(::testing::ValuesIn(kTextCases),
                                            ::testing::Values(Format::English, Format::German)),
                         [](const auto &info) {
                             // The suffix keeps the two instances of a case apart, e.g.
                             // TimeBase1Tenths_en_US and TimeBase1Tenths_de_DE.
                             return std::string(std::get<0>(info.param).name)
                                    + (std::get<1>(info.param) == Format::German ? "_de_DE" : "_en_US");
                         });

// ---- Lines and their placement --------------------------------------------------------------------

// The English number format for one test, the one before restored after it.
class EnglishFormat
{
public:
    // The same save and restore for plain TEST bodies. Copying is deleted, so only one object
    // restores the saved format.
    EnglishFormat() : m_saved(NumberFormat()) { SetNumberFormat({QLatin1Char('.'), QLatin1Char(',')}); }
    ~EnglishFormat() { SetNumberFormat(m_saved); }
    EnglishFormat(const EnglishFormat &) = delete;
    EnglishFormat &operator=(const EnglishFormat &) = delete;

private:
    KroNumberFormat m_saved;
};

TEST(PlcLiveView, TimerMode7ShowsTwoLinesAndOtherModesOneLineLower)
{
    const EnglishFormat english;
    // Mode 7, value 1 in 0.1 s, value 2 in seconds.
    const LiveLines two = TimerLines(15, 3, 0x97);
    EXPECT_EQ(two, (LiveLines{QStringLiteral("Timer Value 1:"), QStringLiteral("1.5 sec"),
                              QStringLiteral("Timer Value 2:"), QStringLiteral("3 sec")}));
    EXPECT_EQ(LabelTop(two), 4);
    // Mode 1 in minutes; value 2 is not shown.
    const LiveLines one = TimerLines(9, 3, 0x31);
    EXPECT_EQ(one, (LiveLines{QStringLiteral("Timer Value:"), QStringLiteral("9 min"), {}, {}}));
    EXPECT_EQ(LabelTop(one), 12);
}

TEST(PlcLiveView, ValueLinesAndTheirPlacement)
{
    const EnglishFormat english;
    // Single-value cases leave the second pair empty and sit at 12. The comparator fills both
    // pairs and sits at 4: its internal value is in hundredths (1234 gives 12.34) and its actual
    // value for signal 1 in Hz. With signal 5 and a maximum of 0, both texts fall back to 0.00.
    const struct
    {
        const char *name;
        LiveLines lines;
        LiveLines expected;
        int top;
    } cases[] = {
        {"Closed", CoilStatusLines(true), {"Coil Status:", "Closed", {}, {}}, 12},
        {"Open", CoilStatusLines(false), {"Coil Status:", "Open", {}, {}}, 12},
        {"Counter", CounterLines(1500), {"Counter Value:", "1,500", {}, {}}, 12},
        {"Result", ResultLines(42), {"Result Value:", "42", {}, {}}, 12},
        {"Comparator", ComparatorLines(1234, SignalValue, 1, kNoFrequency),
         {"Internal Value:", "12.34", "Actual Value:", "12.34 Hz"}, 4},
        {"ComparatorNoMaximum", ComparatorLines(1234, SignalValue, 5, quint16(0)),
         {"Internal Value:", "0.00", "Actual Value:", "0.00"}, 4},
        {"Cleared", LiveLines{}, {}, 4},
    };
    // All cases share one loop; the name streamed with each expectation tells which case failed.
    for (const auto &c : cases) {
        EXPECT_EQ(c.lines, c.expected) << c.name;
        EXPECT_EQ(LabelTop(c.lines), c.top) << c.name;
    }
}

} // namespace
