/*
 * Checks conversions between Currency values and text: grouped display in the system format, plain
 * fixed-point output, parsing with strict group rules, 16-bit words, a lenient character-filtering
 * reader, divisor decimals, padding and hex bytes. Each case installs its format through
 * ScopedNumberFormat, which restores the previous format when the scope ends, so no format carries
 * over into later tests. Display cases are read back as well, to check that the shown text parses
 * to a value that displays the same.
 */
#include "ModelFixture.h"

namespace q740::test {
namespace {

// The three number formats every text case runs in: English, German, and a system whose decimal
// and thousands separators are the same character (the program then uses "." and ",").
enum class Locale { English, German, SameSeparators };

// SameSeparators uses a comma for both separators. The program then uses point and comma, so the
// English expected texts apply to it.
KroNumberFormat formatOf(Locale locale)
{
    switch (locale) {
    case Locale::English:
        return englishFormat();
    case Locale::German:
        return germanFormat();
    case Locale::SameSeparators:
        return {QLatin1Char(','), QLatin1Char(',')};
    }
    // Reached only for a value outside the enumerators; English serves as the default.
    return englishFormat();
}

struct FormatCase
{
    const char *name;
    Currency value;
    int decimals;
    const char *english;
    const char *german;
};

// Builds names such as Thousands_German. The array's order must match the order of the Locale
// enumerators.
std::string formatCaseName(const ::testing::TestParamInfo<std::tuple<FormatCase, Locale>> &info)
{
    static const char *const locales[] = {"English", "German", "SameSeparators"};
    return std::string(std::get<0>(info.param).name) + "_" + locales[int(std::get<1>(info.param))];
}

class FormatCurrencyTest : public ::testing::TestWithParam<std::tuple<FormatCase, Locale>>
{
};

TEST_P(FormatCurrencyTest, ShowsTheValueInTheSystemFormat)
{
    const auto &[c, locale] = GetParam();
    const ScopedNumberFormat format(formatOf(locale));
    // Only German has its own expected texts; SameSeparators shares the English ones.
    const QString expected = QString::fromUtf8(locale == Locale::German ? c.german : c.english);
    EXPECT_EQ(FormatCurrency(0, c.decimals, false, c.value), expected);
    // What is shown reads back as the value rounded to the shown decimals.
    Currency parsed;
    // Rounding to fewer decimals loses digits, so the round trip compares the shown text again
    // rather than the value.
    ASSERT_TRUE(TryTextToCurrency(expected, false, parsed)) << expected.toStdString();
    EXPECT_EQ(FormatCurrency(0, c.decimals, false, parsed), expected);
}

// CarryIntoThousands: 999.9999 at two decimals rounds to 1000.00 and gains a group separator.
// RoundsToZeroWithoutSign: -0.04 at one decimal shows 0.0 with no minus. Halves here round away
// from zero.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatCurrencyTest,
    ::testing::Combine(
        ::testing::Values(FormatCase{"Thousands", 6000_cy, 1, "6,000.0", "6.000,0"},
                          FormatCase{"NegativeThousands", -1234.5_cy, 1, "-1,234.5", "-1.234,5"},
                          FormatCase{"Millions", 1234567.891_cy, 2, "1,234,567.89", "1.234.567,89"},
                          FormatCase{"HalfAwayUp", 0.05_cy, 1, "0.1", "0,1"},
                          FormatCase{"HalfAwayNegative", -0.05_cy, 1, "-0.1", "-0,1"},
                          FormatCase{"RoundsToZeroWithoutSign", -0.04_cy, 1, "0.0", "0,0"},
                          FormatCase{"CarryIntoThousands", 999.9999_cy, 2, "1,000.00", "1.000,00"},
                          FormatCase{"Whole", 12_cy, 0, "12", "12"},
                          FormatCase{"MoreDecimalsThanHeld", 0.5_cy, 6, "0.500000", "0,500000"}),
        ::testing::Values(Locale::English, Locale::German, Locale::SameSeparators)),
    formatCaseName);

TEST(NumberTextTest, PlainTextsIgnoreTheSystemFormat)
{
    const ScopedNumberFormat format(germanFormat());
    // With true, the output ignores the format: a point decimal, no grouping, and right-aligned to
    // width 8. FormatCurrencyInt with true rounds 2.5 to 3, and with false it groups 12345 using
    // the German point.
    EXPECT_EQ(FormatCurrency(8, 2, true, -3.1416_cy), QStringLiteral("   -3.14"));
    EXPECT_EQ(FormatCurrency(0, 1, true, 6000_cy), QStringLiteral("6000.0"));
    EXPECT_EQ(FormatCurrencyInt(true, 2.5_cy), QStringLiteral("3"));
    EXPECT_EQ(FormatCurrencyInt(false, 12345_cy), QStringLiteral("12.345"));
    // The field gets a semicolon and is padded to width 23: "12.5;" is 5 characters, plus 18
    // blanks. A text longer than the width is not cut.
    EXPECT_EQ(FormatValueField(1, 23, 12.5_cy), QStringLiteral("12.5;") + QString(18, QLatin1Char(' ')));
    EXPECT_EQ(FormatValueField(2, 3, 12.5_cy), QStringLiteral("12.50;"));
}

TEST(NumberTextTest, FloatToLocaleTextUsesTheDecimalSeparatorWithoutGrouping)
{
    {
        const ScopedNumberFormat format(germanFormat());
        // The format's decimal sign is used but digits are never grouped. Unlike FormatCurrency,
        // -0.001 at two decimals keeps its minus, and 12345.25 rounds its half away to 12345,3.
        EXPECT_EQ(FloatToLocaleText(2, -3.1416_cy), QStringLiteral("-3,14"));
        EXPECT_EQ(FloatToLocaleText(1, 12345.25_cy), QStringLiteral("12345,3"));
        EXPECT_EQ(FloatToLocaleText(2, -0.001_cy), QStringLiteral("-0,00"));
    }
    const ScopedNumberFormat format(englishFormat());
    EXPECT_EQ(FloatToLocaleText(0, 2.5_cy), QStringLiteral("3"));
    EXPECT_EQ(FloatToLocaleText(2, 1234.5_cy), QStringLiteral("1234.50"));
}

TEST(NumberTextTest, BlankThousandsSeparatorAlsoAcceptsATypedBlank)
{
    // With a narrow no-break space as the thousands separator, an ordinary blank typed in its
    // place is read the same way.
    const ScopedNumberFormat format({QLatin1Char(','), QChar(0x202F)});
    EXPECT_EQ(FormatCurrency(0, 2, false, 1234.5_cy), QStringLiteral("1") + QChar(0x202F) + QStringLiteral("234,50"));
    EXPECT_EQ(TextToCurrency(QStringLiteral("1 234,5"), false), 1234.5_cy);
    EXPECT_EQ(TextToCurrency(QStringLiteral("1") + QChar(0x202F) + QStringLiteral("234,5"), false), 1234.5_cy);
}

struct ParseCase
{
    const char *name;
    const char *english;   // the text as typed in the English format
    const char *german;    // the same number typed in the German format
    bool readable;
    Currency value;
};

class ParseTextTest : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(ParseTextTest, ReadsTypedNumbersWithTheirSeparators)
{
    const ParseCase &c = GetParam();
    for (const Locale locale : {Locale::English, Locale::German}) {
        const ScopedNumberFormat format(formatOf(locale));
        const QString text = QString::fromUtf8(locale == Locale::German ? c.german : c.english);
        // value starts at 99 so that a failed parse can be seen to leave it untouched.
        // TextToCurrencyDef gives its default, 7, on failure.
        Currency value = 99_cy;
        EXPECT_EQ(TryTextToCurrency(text, false, value), c.readable) << text.toStdString();
        EXPECT_EQ(value, c.readable ? c.value : 99_cy) << text.toStdString();
        EXPECT_EQ(TextToCurrencyDef(text, false, 7_cy), c.readable ? c.value : 7_cy);
    }
}

// After the first group, every group must have exactly three digits, and no group sign may follow
// the decimal sign. A fifth decimal rounds half to even: 0.00005 gives 0 and 0.00015 gives 0.0002.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseTextTest,
    ::testing::Values(ParseCase{"Grouped", "1,234.5", "1.234,5", true, 1234.5_cy},
                      ParseCase{"Ungrouped", "1234.5", "1234,5", true, 1234.5_cy},
                      ParseCase{"ManyGroups", "12,345,678.9", "12.345.678,9", true, 12345678.9_cy},
                      ParseCase{"Negative", "-12.25", "-12,25", true, -12.25_cy},
                      ParseCase{"Plus", "+3", "+3", true, 3_cy},
                      ParseCase{"Blanks", "  7 ", "  7 ", true, 7_cy},
                      ParseCase{"TrailingPoint", "12.", "12,", true, 12_cy},
                      ParseCase{"LeadingPoint", ".5", ",5", true, 0.5_cy},
                      ParseCase{"FifthDecimalHalfDown", "0.00005", "0,00005", true, 0_cy},
                      ParseCase{"FifthDecimalHalfUp", "0.00015", "0,00015", true, 0.0002_cy},
                      // Someone used to the other format typed a decimal: refused, not read as 15.
                      ParseCase{"IrregularGroup", "1,5", "1.5", false, {}},
                      ParseCase{"ShortGroup", "1,23.4", "1.23,4", false, {}},
                      ParseCase{"GroupInFraction", "1.234,5", "1,234.5", false, {}},
                      ParseCase{"Letters", "12a", "12a", false, {}},
                      ParseCase{"Exponent", "1e3", "1e3", false, {}},
                      ParseCase{"Empty", "", "", false, {}},
                      ParseCase{"SignOnly", "-", "-", false, {}},
                      ParseCase{"TooLarge", "99999999999999999", "99999999999999999", false, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(NumberTextTest, PlainNotationTakesAPointAndNoGrouping)
{
    const ScopedNumberFormat format(germanFormat());
    // Plain notation takes only a point as the decimal sign, with no grouping, whatever the system
    // format is. Any other text reads as 0.
    EXPECT_EQ(TextToCurrency(QStringLiteral("1234.5"), true), 1234.5_cy);
    EXPECT_EQ(TextToCurrency(QStringLiteral("1,234.5"), true), 0_cy);
    EXPECT_EQ(TextToCurrency(QStringLiteral("1234,5"), true), 0_cy);
}

TEST(NumberTextTest, WordsAreWholeNumbersOfSixteenBits)
{
    const ScopedNumberFormat format(englishFormat());
    // Words take whole numbers from 0 to 65535, and leading zeros are allowed. Negatives,
    // fractions and 65536 give 0, and false admits grouping in the system format.
    EXPECT_EQ(TextToWord(QStringLiteral("65535"), true), 65535);
    EXPECT_EQ(TextToWord(QStringLiteral("0800"), true), 800);
    EXPECT_EQ(TextToWord(QStringLiteral("1,000"), false), 1000);
    EXPECT_EQ(TextToWord(QStringLiteral("65536"), true), 0);
    EXPECT_EQ(TextToWord(QStringLiteral("-1"), true), 0);
    EXPECT_EQ(TextToWord(QStringLiteral("12.5"), true), 0);
}

TEST(NumberTextTest, LocaleTextToFloatKeepsOnlyTheNumberCharacters)
{
    const ScopedNumberFormat format(germanFormat());
    // Characters outside a number are dropped, and a minus counts only at the start. code is 0 on
    // success; otherwise it holds the 1-based position where reading stopped, which is 1 for an
    // empty text.
    int code = -1;
    EXPECT_EQ(LocaleTextToFloat(QStringLiteral("1.234,5"), code), 1234.5_cy);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(LocaleTextToFloat(QStringLiteral("-12a"), code), -12_cy);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(LocaleTextToFloat(QStringLiteral("1-2"), code), 12_cy);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(LocaleTextToFloat(QStringLiteral("1,2,3"), code), 0_cy);
    EXPECT_EQ(code, 4); // "1.2.3": the second point
    EXPECT_EQ(LocaleTextToFloat(QString(), code), 0_cy);
    EXPECT_EQ(code, 1);
}

TEST(NumberTextTest, SameSeparatorsMeanPointAndComma)
{
    const ScopedNumberFormat format({QLatin1Char(','), QLatin1Char(',')});
    // Identical separators are replaced by point and comma, and parsing follows the replacement.
    EXPECT_EQ(LocaleDecimalSeparator(), QLatin1Char('.'));
    EXPECT_EQ(LocaleThousandSeparator(), QLatin1Char(','));
    EXPECT_EQ(TextToCurrency(QStringLiteral("1,234.5"), false), 1234.5_cy);
}

TEST(NumberTextTest, DecimalsOfDivisor)
{
    // 50 gives 1, like 10, and divisors below 1, including 0, give 0 decimals.
    const std::pair<Currency, int> cases[] = {{1_cy, 0}, {10_cy, 1}, {100_cy, 2}, {1000_cy, 3},
                                              {10000_cy, 4}, {50_cy, 1}, {0.1_cy, 0}, {0_cy, 0}};
    for (const auto &[divisor, decimals] : cases)
        EXPECT_EQ(DecimalsOfDivisor(divisor), decimals) << divisor.raw();
}

TEST(NumberTextTest, PaddingAndHex)
{
    // PadToWidth fills with blanks on the right, and PadTextToWidth leaves a longer text uncut.
    // ByteToHex gives two upper-case digits, with a leading zero for 0x0A.
    EXPECT_EQ(PadToWidth(5, QStringLiteral("ab")), QStringLiteral("ab   "));
    EXPECT_EQ(PadTextToWidth(QStringLiteral("abcdef"), 3), QStringLiteral("abcdef"));
    EXPECT_EQ(ByteToHex(0x0A), QStringLiteral("0A"));
    EXPECT_EQ(ByteToHex(0xFF), QStringLiteral("FF"));
}

} // namespace
} // namespace q740::test
