/*
 * Tests the number-text helpers: reading int, word, 64-bit, fixed-point and floating values either
 * in plain notation (point decimal, no grouping, $ hex) or in the current separators, formatting
 * fixed-point and floating values, and cleaning hex notations, affixes and separators.
 * `NumberFormatScope` swaps the global `NumberFormat` separators for a block and restores them on
 * leaving, so no case leaks its separators into the next. Table-driven cases run as parameterized
 * suites named after each case's name field. Each call gets a fallback default that differs from
 * the expected result of a successful read in that case.
 */
#include "foundation/KroShared.h"
#include "FoundationTestUtil.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using q740::test::NumberFormatScope;
using q740::test::Separators;

// Fallback for TextToIntDef, outside every value a successful case expects, so a failed read is
// recognisable.
constexpr int kDef = -999;

// When decimal and thousands separators would be the same character, NumberFormat falls back to
// point decimal and comma thousands, as with English.
TEST(NumberFormat, SameSeparatorsFallBackToPointAndComma)
{
    struct Case { Separators in; QChar decimal; QChar thousands; };
    const Case cases[] = {
        {Separators::English, u'.', u','},
        {Separators::German, u',', u'.'},
        {Separators::SameComma, u'.', u','},
        {Separators::SameDot, u'.', u','},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(q740::test::separatorsName(c.in));
        NumberFormatScope scope(c.in);
        EXPECT_EQ(NumberFormat().DecimalSeparator, c.decimal);
        EXPECT_EQ(NumberFormat().ThousandSeparator, c.thousands);
    }
}

TEST(NumberFormat, ScopeRestoresThePreviousFormat)
{
    // Copied before the scope so the restored separators can be compared afterwards.
    const KroNumberFormat before = NumberFormat();
    {
        NumberFormatScope scope(Separators::German);
        EXPECT_EQ(NumberFormat().DecimalSeparator, u',');
    }
    EXPECT_EQ(NumberFormat().DecimalSeparator, before.DecimalSeparator);
    EXPECT_EQ(NumberFormat().ThousandSeparator, before.ThousandSeparator);
}

// ---- Whole numbers -----------------------------------------------------------------------------

struct IntCase
{
    const char *name;
    Separators separators;
    const char *text;
    // True reads plain notation, which refuses locale separators; false reads the current
    // separators, grouping included.
    bool useVal;
    int expected;
};

// Makes gtest print only the case name instead of the struct's bytes.
void PrintTo(const IntCase &c, std::ostream *os)
{
    *os << c.name;
}

class TextToInt : public ::testing::TestWithParam<IntCase>
{
};

TEST_P(TextToInt, ReadsOrFallsBack)
{
    const IntCase &c = GetParam();
    NumberFormatScope scope(c.separators);
    EXPECT_EQ(TextToIntDef(QString::fromUtf8(c.text), kDef, c.useVal), c.expected);
}

// Plain notation takes blanks, a sign and $ hex ("$1A" is 26) but refuses grouping and a decimal
// part; locale notation drops thousands separators but still refuses a decimal part. "2147483648"
// is one above INT_MAX and falls back, while INT_MIN itself reads.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextToInt,
    ::testing::Values(
        IntCase{"PlainDigits", Separators::English, "42", true, 42},
        IntCase{"PlainBlanksAround", Separators::English, "  42 ", true, 42},
        IntCase{"PlainNegative", Separators::English, "-17", true, -17},
        IntCase{"PlainHexDollar", Separators::English, "$1A", true, 26},
        IntCase{"PlainRejectsThousands", Separators::English, "1,234", true, kDef},
        IntCase{"PlainRejectsDecimal", Separators::German, "1.5", true, kDef},
        IntCase{"EnglishThousands", Separators::English, "1,234,567", false, 1234567},
        IntCase{"GermanThousands", Separators::German, "1.234", false, 1234},
        IntCase{"GermanDecimalIsNotWhole", Separators::German, "1,5", false, kDef},
        IntCase{"SameSeparatorsUseComma", Separators::SameDot, "1,234", false, 1234},
        IntCase{"Empty", Separators::English, "", false, kDef},
        IntCase{"Letters", Separators::English, "abc", false, kDef},
        IntCase{"TrailingGarbage", Separators::English, "12a", true, kDef},
        IntCase{"SignOnly", Separators::English, "-", true, kDef},
        IntCase{"AboveInt", Separators::English, "2147483648", true, kDef},
        IntCase{"IntMax", Separators::English, "2147483647", true, 2147483647},
        IntCase{"IntMin", Separators::English, "-2147483648", true, std::numeric_limits<int>::min()},
        IntCase{"Huge", Separators::English, "99999999999999999999999", true, kDef}),
    [](const ::testing::TestParamInfo<IntCase> &info) { return std::string(info.param.name); });

TEST(TextToIntClamp, LimitsOnlyWhenBoundsAreOrdered)
{
    NumberFormatScope scope(Separators::English);
    // Arguments are text, default, min, max, notation; result and default are limited to [min,
    // max] only when min ≤ max, so "300" gives 255 here but stays 300 with the bounds swapped.
    EXPECT_EQ(TextToIntClamp(QStringLiteral("300"), 0, 0, 255, true), 255);
    EXPECT_EQ(TextToIntClamp(QStringLiteral("-4"), 0, 0, 255, true), 0);
    EXPECT_EQ(TextToIntClamp(QStringLiteral("abc"), 7, 0, 255, true), 7);
    EXPECT_EQ(TextToIntClamp(QStringLiteral("abc"), 900, 0, 255, true), 255); // the default is limited too
    EXPECT_EQ(TextToIntClamp(QStringLiteral("300"), 0, 255, 0, true), 300);  // max below min: no limiting
    // Locale notation reads "1,000" as 1000, which the limit then cuts to 500.
    EXPECT_EQ(TextToIntClamp(QStringLiteral("1,000"), 0, 0, 500, false), 500);
}

TEST(TextToWordDef, OnlyWordValues)
{
    EXPECT_EQ(TextToWordDef(QStringLiteral("65535"), 7, true), 65535);
    EXPECT_EQ(TextToWordDef(QStringLiteral("0"), 7, true), 0);
    // A word holds 0..65535, so 65536 and -1 fall back to the default 7.
    EXPECT_EQ(TextToWordDef(QStringLiteral("65536"), 7, true), 7);
    EXPECT_EQ(TextToWordDef(QStringLiteral("-1"), 7, true), 7);
    EXPECT_EQ(TextToWordDef(QStringLiteral("x"), 7, true), 7);
}

// ---- Decimals --------------------------------------------------------------------------------

struct DecimalCase
{
    const char *name;
    Separators separators;
    const char *text;
    bool useVal;
    // Four decimals kept as an integer × 10000, the fifth rounded: "12.34567" becomes 123457.
    FixedPoint fixed;  // TextToFixedPoint, default -1
    // Truncated toward zero, not rounded: "-12.9" gives -12 and "25e-1" gives 2.
    qint64 whole;       // TextToInt64, default -1
};

void PrintTo(const DecimalCase &c, std::ostream *os)
{
    *os << c.name;
}

class DecimalText : public ::testing::TestWithParam<DecimalCase>
{
};

TEST_P(DecimalText, ReadsExactlyAsFixedPointAndWhole)
{
    const DecimalCase &c = GetParam();
    NumberFormatScope scope(c.separators);
    const QString text = QString::fromUtf8(c.text);
    // Argument order differs: TextToFixedPoint takes notation before default, TextToInt64 the
    // reverse.
    EXPECT_EQ(TextToFixedPoint(text, c.useVal, -1), c.fixed);
    EXPECT_EQ(TextToInt64(text, -1, c.useVal), c.whole);
}

constexpr qint64 kMax = std::numeric_limits<qint64>::max();

// The fifth decimal rounds half away from zero: 0.00005 gives 1 and -0.00005 gives -1. With German
// separators in locale notation, "1.5" is 15, the point being grouping. kMax / 10000 is
// 922337203685477.5807, so one ten-thousandth more overflows the fixed point while its whole part
// still reads. A tiny exponent yields 0, a huge one fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecimalText,
    ::testing::Values(
        DecimalCase{"PlainDecimal", Separators::German, "12.34567", true, 123457, 12},
        DecimalCase{"PlainNegative", Separators::English, "-12.9", true, -129000, -12},
        DecimalCase{"HalfAwayFromZeroUp", Separators::English, "0.00005", true, 1, 0},
        DecimalCase{"HalfAwayFromZeroDown", Separators::English, "-0.00005", true, -1, 0},
        DecimalCase{"BelowHalf", Separators::English, "0.00004", true, 0, 0},
        DecimalCase{"Exponent", Separators::English, "1.5e3", true, 15000000, 1500},
        DecimalCase{"NegativeExponent", Separators::English, "25e-1", true, 25000, 2},
        DecimalCase{"LeadingPoint", Separators::English, ".5", true, 5000, 0},
        DecimalCase{"PlusSign", Separators::English, "+3", true, 30000, 3},
        DecimalCase{"EnglishLocale", Separators::English, "1,234.5", false, 12345000, 1234},
        DecimalCase{"GermanLocale", Separators::German, "1.234,5", false, 12345000, 1234},
        DecimalCase{"GermanPointIsThousands", Separators::German, "1.5", false, 150000, 15},
        DecimalCase{"SameSeparatorsLocale", Separators::SameComma, "1,234.5", false, 12345000, 1234},
        DecimalCase{"PlainRejectsComma", Separators::German, "1,5", true, -1, -1},
        DecimalCase{"TwoPoints", Separators::English, "1.2.3", true, -1, -1},
        DecimalCase{"Empty", Separators::English, "", true, -1, -1},
        DecimalCase{"PointOnly", Separators::English, ".", true, -1, -1},
        DecimalCase{"NotANumber", Separators::English, "nan", true, -1, -1},
        DecimalCase{"Infinity", Separators::English, "inf", true, -1, -1},
        DecimalCase{"ExponentWithoutDigits", Separators::English, "1e", true, -1, -1},
        DecimalCase{"LargestFixedPoint", Separators::English, "922337203685477.5807", true, kMax, 922337203685477},
        DecimalCase{"FixedPointOverflow", Separators::English, "922337203685477.5808", true, -1, 922337203685477},
        DecimalCase{"LargestWhole", Separators::English, "9223372036854775807", true, -1, kMax},
        DecimalCase{"WholeOverflow", Separators::English, "9223372036854775808", true, -1, -1},
        DecimalCase{"HugeExponent", Separators::English, "1e99999", true, -1, -1},
        DecimalCase{"TinyExponent", Separators::English, "1e-99999", true, 0, 0}),
    [](const ::testing::TestParamInfo<DecimalCase> &info) { return std::string(info.param.name); });

// Arguments are text, notation, default; the default is returned for unreadable or out-of-range
// text.
TEST(TextToFloatDef, PlainAndLocaleNotation)
{
    {
        NumberFormatScope scope(Separators::German);
        EXPECT_DOUBLE_EQ(double(TextToFloatDef(QStringLiteral("1.500,25"), false, -1)), 1500.25);
        EXPECT_DOUBLE_EQ(double(TextToFloatDef(QStringLiteral("1.5"), true, -1)), 1.5);
        EXPECT_DOUBLE_EQ(double(TextToFloatDef(QStringLiteral("1,5"), true, -1)), -1);
    }
    NumberFormatScope scope(Separators::English);
    EXPECT_DOUBLE_EQ(double(TextToFloatDef(QStringLiteral(" -1,500.25 "), false, -1)), -1500.25);
    EXPECT_DOUBLE_EQ(double(TextToFloatDef(QStringLiteral("2e-3"), true, -1)), 0.002);
    // Beyond the range of the result type, so the default comes back instead of infinity.
    EXPECT_DOUBLE_EQ(double(TextToFloatDef(QStringLiteral("1e99999"), true, -1)), -1); // out of range
    EXPECT_DOUBLE_EQ(double(TextToFloatDef(QStringLiteral("inf"), true, -1)), -1);
}

// ---- Formatting ------------------------------------------------------------------------------

struct FormatCase
{
    const char *name;
    Separators separators;
    // Pads with leading blanks up to width, never cuts: "12345.679" stays nine characters for
    // width 2.
    int width;
    int decimals;
    bool plain;
    FixedPoint value; // × 10000; FormatNumber gets value / 10000
    const char *expected;
};

void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << c.name;
}

class Format : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(Format, FixedPointAndFloatAgree)
{
    const FormatCase &c = GetParam();
    NumberFormatScope scope(c.separators);
    const QString expected = QString::fromUtf8(c.expected);
    EXPECT_EQ(FormatFixedPoint(c.width, c.decimals, c.plain, c.value), expected);
    // Both formatters must produce the same text. 12345678912 is 1234567.8912 and rounds to
    // "1,234,567.89"; -40 is -0.004, which rounds to "0.00" without a sign; 99996 is 9.9996 and
    // carries to "10.00".
    EXPECT_EQ(FormatNumber(c.width, c.decimals, c.plain, (long double)c.value / 10000), expected);
}

// Values chosen away from exact halves, where binary floating point and decimal rounding may differ.
INSTANTIATE_TEST_SUITE_P(
    Cases, Format,
    ::testing::Values(
        FormatCase{"PlainTwoDecimals", Separators::German, 0, 2, true, 12345000, "1234.50"},
        FormatCase{"PlainRightAligned", Separators::English, 8, 1, true, -32600, "    -3.3"},
        FormatCase{"PlainWiderThanWidth", Separators::English, 2, 3, true, 123456789, "12345.679"},
        FormatCase{"PlainNoDecimals", Separators::English, 0, 0, true, 26000, "3"},
        FormatCase{"EnglishGrouping", Separators::English, 0, 2, false, 12345678912, "1,234,567.89"},
        FormatCase{"GermanGrouping", Separators::German, 0, 2, false, 12345678912, "1.234.567,89"},
        FormatCase{"SameSeparatorsGrouping", Separators::SameComma, 0, 1, false, 12345678912, "1,234,567.9"},
        FormatCase{"GroupingNegative", Separators::English, 0, 0, false, -10000000, "-1,000"},
        FormatCase{"NoGroupingBelowThousand", Separators::German, 0, 0, false, 9990000, "999"},
        FormatCase{"LocaleRightAligned", Separators::German, 10, 2, false, 12345000, "  1.234,50"},
        FormatCase{"RoundsToZeroWithoutSign", Separators::English, 0, 2, true, -40, "0.00"},
        FormatCase{"CarryIntoWholePart", Separators::English, 0, 2, true, 99996, "10.00"},
        FormatCase{"MoreDecimalsThanStored", Separators::English, 0, 6, true, 12345, "1.234500"}),
    [](const ::testing::TestParamInfo<FormatCase> &info) { return std::string(info.param.name); });

TEST(FormatFixedPoint, HalvesRoundAwayFromZeroAndExtremesFit)
{
    // 5000 is 0.5 and rounds away from zero to 1; 12345 is 1.2345 and gives 1.235 at three
    // decimals.
    EXPECT_EQ(FormatFixedPoint(0, 0, true, 5000), QStringLiteral("1"));
    EXPECT_EQ(FormatFixedPoint(0, 0, true, -5000), QStringLiteral("-1"));
    EXPECT_EQ(FormatFixedPoint(0, 3, true, 12345), QStringLiteral("1.235"));
    // The most negative value, one beyond -kMax, is formatted exactly.
    EXPECT_EQ(FormatFixedPoint(0, 4, true, std::numeric_limits<qint64>::min()),
              QStringLiteral("-922337203685477.5808"));
}

TEST(ClampIntegerText, ReadsLimitsAndWritesInTheChosenNotation)
{
    // Calls with min 0, max 5000, default 7: flags 0 reads and writes locale notation with
    // grouping, 1 plain notation. "1,234" is unreadable in plain notation and gives 7, "99999" is
    // limited to "5,000" and "-3" to "0".
    struct Case { Separators separators; const char *text; int flags; const char *expected; };
    const Case cases[] = {
        {Separators::English, "  1234 ", 0, "1,234"},
        {Separators::German, "  1234 ", 0, "1.234"},
        {Separators::German, "1.234", 0, "1.234"},
        {Separators::English, "1234", 1, "1234"},
        {Separators::English, "1,234", 1, "7"},
        {Separators::English, "99999", 0, "5,000"},
        {Separators::English, "-3", 1, "0"},
        {Separators::English, "x", 1, "7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        NumberFormatScope scope(c.separators);
        EXPECT_EQ(ClampIntegerText(QString::fromUtf8(c.text), 0, 5000, 7, c.flags), QString::fromUtf8(c.expected));
    }
}

// ---- Notations and affixes -------------------------------------------------------------------

TEST(NormalizeNumberText, FlagsHexadecimalNotations)
{
    // Blanks are dropped anywhere; an h suffix, 0x prefix or hex letters become a $ prefix,
    // keeping the sign in front and the digits' case. Empty text gives "0" and a bare "h" gives
    // "$0".
    const std::pair<const char *, const char *> cases[] = {
        {"1Ah", "$1A"}, {"0x1A", "$1A"}, {"1A", "$1A"}, {"$1a", "$1a"}, {"26", "26"}, {"1AH", "$1A"},
        {"0X1a", "$1a"}, {"", "0"}, {"h", "$0"}, {"-0x10", "-$10"}, {" 12 ", "12"}, {"1 2", "12"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(NormalizeNumberText(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(HexTextToInt64, DetectOrAlwaysHexadecimal)
{
    // With detect, text without hex marks or letters reads as decimal; without it, "10" is 16.
    // Seventeen hex digits overflow 64 bits and give the default -5.
    struct Case { const char *text; bool detect; qint64 expected; };
    const Case cases[] = {
        {"10", true, 10},
        {"10", false, 16},
        {"0x1F", true, 31},
        {"0x1F", false, 31},
        {"1Fh", true, 31},
        {" $ff ", true, 255},
        {"-1A", true, -26},
        {"7FFFFFFFFFFFFFFF", false, std::numeric_limits<qint64>::max()},
        {"10000000000000000", false, -5},
        {"", true, -5},
        {"   ", false, -5},
        {"xyz", true, -5},
        {"xyz", false, -5},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HexTextToInt64(QString::fromUtf8(c.text), c.detect, -5), c.expected) << c.text << " " << c.detect;
}

TEST(Affixes, RemovedWithoutRegardToCase)
{
    // Prefix and suffix match without regard to case and report whether they were removed; an
    // empty prefix counts as a match and leaves the text unchanged.
    QString text = QStringLiteral("0X1A");
    EXPECT_TRUE(RemovePrefix(text, QStringLiteral("0x")));
    EXPECT_EQ(text, QStringLiteral("1A"));
    EXPECT_TRUE(RemoveSuffix(text, QStringLiteral("a")));
    EXPECT_EQ(text, QStringLiteral("1"));
    EXPECT_FALSE(RemoveSuffix(text, QStringLiteral("x")));
    EXPECT_EQ(text, QStringLiteral("1"));
    EXPECT_TRUE(RemovePrefix(text, QString()));
    EXPECT_EQ(text, QStringLiteral("1"));
}

TEST(RemoveChars, SetsAndSeparators)
{
    EXPECT_EQ(RemoveCharsInSet(QStringLiteral("a-b_c"), CharSetOf("-_")), QStringLiteral("abc"));
    KroCharSet latin;
    // Only é (0xE9) is in the set, so € stays.
    latin.set(0xE9);
    EXPECT_EQ(RemoveCharsInSet(QStringLiteral("\u00E9\u20AC"), latin), QStringLiteral("\u20AC"));
    {
        NumberFormatScope scope(Separators::German);
        // Only grouping goes; the decimal comma stays until NormalizeDecimalText turns it into a
        // point.
        EXPECT_EQ(RemoveThousandSeparator(QStringLiteral("1.234.567,5")), QStringLiteral("1234567,5"));
        EXPECT_EQ(NormalizeDecimalText(QStringLiteral("1.234.567,5")), QStringLiteral("1234567.5"));
    }
    NumberFormatScope scope(Separators::English);
    EXPECT_EQ(NormalizeDecimalText(QStringLiteral("1,234,567.5")), QStringLiteral("1234567.5"));
}

} // namespace
