/*
 * Checks the PLC value boxes in two number formats. CheckedBoxText clamps a typed value into its
 * PlcValueRange and writes it back with that range's decimals, and AS_MD_Value_Exit turns an
 * operand into a whole number from 0 to 65,535. PlcBoxText cuts its text to ten characters, and
 * the key filters KEYLOCK, KEYLOCK2 and AS_ValueKeyPress decide which keys a box lets through.
 * Each parameterised case holds one typed text written with English separators plus the expected
 * English and German results. typedIn swaps the separators for the German run, and a
 * NumberFormatScope selects the separators for the test body.
 */
#include "plc/settings/PlcValueChecks.h"

#include "foundation/FoundationTestUtil.h"

#include <gtest/gtest.h>

using namespace q740;
using q740::test::NumberFormatScope;
using q740::test::Separators;

namespace {

// Case tables print as their names in test listings.
template <typename Case>
    requires requires(const Case &c) { c.name; }
// The requires clause lets this overload match only types that have a name member, so it applies
// to the case structs and nothing else.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

// ---- Value checks ------------------------------------------------------------------------------

struct CheckCase
{
    const char *name;
    PlcValueRange range;
    // Written with "." as the decimal separator and "," as the thousands separator; typedIn
    // converts it for the German run.
    const char *typed;  // as typed in the locale under test
    const char *english;
    const char *german;
};

// Out-of-range values clamp to the range's limit, and unreadable or empty text reads as a value
// that differs by range: 1 for timers, 0.1 for acceleration, 0 for frequency and preset.
// TimerWhole rounds 999.9 up to 1,000. UpperLimit 650.005 stays at its 650.00 maximum and 0 rises
// to its 0.01 minimum, while LowerLimit's maximum is 649.99.
const CheckCase kCheckCases[] = {
    {"TimerTenthsAboveMaximum", PlcValueRanges::TimerTenths, "1234", "999.9", "999,9"},
    {"TimerTenthsKeepsTenths", PlcValueRanges::TimerTenths, "12.3", "12.3", "12,3"},
    {"TimerTenthsNotANumberReadsAsOne", PlcValueRanges::TimerTenths, "abc", "1.0", "1,0"},
    {"TimerTenthsEmptyReadsAsOne", PlcValueRanges::TimerTenths, "", "1.0", "1,0"},
    {"TimerWholeRoundsTenthsAway", PlcValueRanges::TimerWhole, "999.9", "1,000", "1.000"},
    {"TimerWholeAboveMaximum", PlcValueRanges::TimerWhole, "12345", "9,999", "9.999"},
    {"TimerWholeNotANumberReadsAsOne", PlcValueRanges::TimerWhole, "x", "1", "1"},
    {"AccelerationZeroGivesMinimum", PlcValueRanges::AccelDecel, "0", "0.1", "0,1"},
    {"AccelerationAboveMaximum", PlcValueRanges::AccelDecel, "7000", "6,000.0", "6.000,0"},
    {"AccelerationNotANumberGivesMinimum", PlcValueRanges::AccelDecel, "?", "0.1", "0,1"},
    {"FrequencyAboveMaximum", PlcValueRanges::Frequency, "450", "400.00", "400,00"},
    {"FrequencyNotANumberReadsAsZero", PlcValueRanges::Frequency, "Hz", "0.00", "0,00"},
    {"FrequencyNegativeGivesMinimum", PlcValueRanges::Frequency, "-5", "0.00", "0,00"},
    {"UpperLimitZeroGivesMinimum", PlcValueRanges::UpperLimit, "0", "0.01", "0,01"},
    {"UpperLimitRoundsToTwoDecimals", PlcValueRanges::UpperLimit, "650.004", "650.00", "650,00"},
    {"UpperLimitJustAboveMaximum", PlcValueRanges::UpperLimit, "650.005", "650.00", "650,00"},
    {"LowerLimitAboveMaximum", PlcValueRanges::LowerLimit, "700", "649.99", "649,99"},
    {"LowerLimitInRange", PlcValueRanges::LowerLimit, "0.5", "0.50", "0,50"},
    {"CounterPresetAboveMaximum", PlcValueRanges::CounterPreset, "12345", "9,999", "9.999"},
    {"CounterPresetNotANumberReadsAsZero", PlcValueRanges::CounterPreset, "a1", "0", "0"},
    {"ThousandsSeparatorsAreIgnored", PlcValueRanges::CounterPreset, "1,234", "1,234", "1.234"},
};

class PlcValueCheck : public ::testing::TestWithParam<std::tuple<Separators, CheckCase>>
{
};

// The case's typed text in the locale under test: "." is its decimal separator, "," its
// thousands separator.
QString typedIn(Separators separators, const char *text)
{
    // The German run swaps the two separators through a '#' that no case contains: "1,234.5"
    // becomes "1,234#5", then "1.234#5", then "1.234,5". Replacing directly would turn both
    // separators into the same character.
    QString typed = QString::fromLatin1(text);
    if (separators == Separators::German) {
        typed.replace(QLatin1Char('.'), QLatin1Char('#'));
        typed.replace(QLatin1Char(','), QLatin1Char('.'));
        typed.replace(QLatin1Char('#'), QLatin1Char(','));
    }
    return typed;
}

TEST_P(PlcValueCheck, ClampsAndFormatsInTheLocale)
{
    // separators decides both how the typed text is converted and which expected column is
    // compared.
    const auto &[separators, c] = GetParam();
    NumberFormatScope scope(separators);
    const QString expected = QString::fromLatin1(separators == Separators::German ? c.german : c.english);
    EXPECT_EQ(CheckedBoxText(c.range, typedIn(separators, c.typed)), expected);
}

// Every case runs once per format, and each test name is the format's name followed by the case
// name.
INSTANTIATE_TEST_SUITE_P(Cases, PlcValueCheck,
                         ::testing::Combine(::testing::Values(Separators::English, Separators::German),
                                            ::testing::ValuesIn(kCheckCases)),
                         [](const auto &info) {
                             return std::string(separatorsName(std::get<0>(info.param))) +
                                    std::get<1>(info.param).name;
                         });

struct OperandCase
{
    const char *name;
    const char *typed;
    const char *english;
    const char *german;
};

// Operands clamp to 0–65,535, with empty text, letters and negatives all reading as 0. Halves
// round away from zero, so 2.5 gives 3 and 2.49 gives 2, and results carry the format's thousands
// separator.
const OperandCase kOperandCases[] = {
    {"AboveMaximum", "70000", "65,535", "65.535"},
    {"Maximum", "65535", "65,535", "65.535"},
    {"Empty", "", "0", "0"},
    {"Letters", "abc", "0", "0"},
    {"Negative", "-3", "0", "0"},
    {"HalfRoundsAwayFromZero", "2.5", "3", "3"},
    {"BelowHalfRoundsDown", "2.49", "2", "2"},
};

class PlcOperandCheck : public ::testing::TestWithParam<std::tuple<Separators, OperandCase>>
{
};

TEST_P(PlcOperandCheck, ClampsToAWordWithoutDecimals)
{
    const auto &[separators, c] = GetParam();
    NumberFormatScope scope(separators);
    const QString expected = QString::fromLatin1(separators == Separators::German ? c.german : c.english);
    EXPECT_EQ(AS_MD_Value_Exit(typedIn(separators, c.typed)), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlcOperandCheck,
                         ::testing::Combine(::testing::Values(Separators::English, Separators::German),
                                            ::testing::ValuesIn(kOperandCases)),
                         [](const auto &info) {
                             return std::string(separatorsName(std::get<0>(info.param))) +
                                    std::get<1>(info.param).name;
                         });

TEST(PlcBoxText, IsCutToTenCharacters)
{
    NumberFormatScope scope(Separators::English);
    // "12,345,678" is exactly ten characters long. For 1234567 the cut falls just after the
    // decimal point, and the point is kept.
    EXPECT_EQ(PlcBoxText(2, 12345678_cy), QStringLiteral("12,345,678"));
    EXPECT_EQ(PlcBoxText(2, 1234567_cy), QStringLiteral("1,234,567."));
}

// ---- Key filters -------------------------------------------------------------------------------

struct KeyCase
{
    const char *name;
    char16_t key;
    // The expected result of each filter: KEYLOCK in each format, then KEYLOCK2 and the operand
    // filter, which must give the same result in both formats.
    bool keylockEnglish, keylockGerman, keylock2, operand;
};

// Digits and backspace (8) pass every filter. KEYLOCK also passes the current format's decimal
// separator, "." in English and "," in German, while KEYLOCK2 and AS_ValueKeyPress pass no
// separator. Minus, letters, blanks and non-ASCII digits such as U+0663 pass none.
const KeyCase kKeyCases[] = {
    {"Digit0", u'0', true, true, true, true},
    {"Digit9", u'9', true, true, true, true},
    {"Backspace", 8, true, true, true, true},
    {"Point", u'.', true, false, false, false},
    {"Comma", u',', false, true, false, false},
    {"Minus", u'-', false, false, false, false},
    {"Letter", u'a', false, false, false, false},
    {"Blank", u' ', false, false, false, false},
    {"ArabicDigit", u'\u0663', false, false, false, false},
};

class PlcKeyFilter : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(PlcKeyFilter, LetsOnlyTheBoxsCharactersThrough)
{
    // Each format gets its own block, so one NumberFormatScope ends before the next one starts.
    const KeyCase &c = GetParam();
    {
        NumberFormatScope scope(Separators::English);
        EXPECT_EQ(KEYLOCK(QChar(c.key)), c.keylockEnglish);
        EXPECT_EQ(KEYLOCK2(QChar(c.key)), c.keylock2);
        EXPECT_EQ(AS_ValueKeyPress(QChar(c.key)), c.operand);
    }
    {
        NumberFormatScope scope(Separators::German);
        EXPECT_EQ(KEYLOCK(QChar(c.key)), c.keylockGerman);
        EXPECT_EQ(KEYLOCK2(QChar(c.key)), c.keylock2);
        EXPECT_EQ(AS_ValueKeyPress(QChar(c.key)), c.operand);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, PlcKeyFilter, ::testing::ValuesIn(kKeyCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
