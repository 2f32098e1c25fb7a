/*
 * Tests the TableCells parsers, each of which returns false and sets a reason text when the input
 * is bad. Decimals are parsed straight to fixed point with four decimals and must format back to
 * the same text. Version sets, value cells, flag letters, chosen-cell lists and per-model runs are
 * each checked with accepted inputs and with rejected ones whose exact reason texts are pinned.
 */
#include "model/tables/TableCells.h"

#include <gtest/gtest.h>

namespace q740 {
namespace {

// One parameterized case: input text, whether it parses, and either the fixed-point value or the
// reason text.
struct DecimalCase
{
    const char *name;
    const char *text;
    bool ok;
    qint64 fixed;       // when ok
    const char *reason; // when not ok
};

// Four decimals make '2416' into 24160000 and '0.0001' into 1. Accepted texts are written as
// formatFixed gives them back, with no sign other than '-' and no trailing zeros. Fourteen integer
// digits pass, but fifteen are refused as out of range, even though 123456789012345 at four
// decimals would still fit qint64.
const DecimalCase kDecimalCases[] = {
    {"Whole", "2416", true, 24160000, ""},
    {"Zero", "0", true, 0, ""},
    {"TwoDecimals", "0.01", true, 100, ""},
    {"NegativeTwoDecimals", "-99.99", true, -999900, ""},
    {"FourDecimals", "0.0001", true, 1, ""},
    {"ThreeDecimals", "4.848", true, 48480, ""},
    // Values that binary floating point cannot hold stay exact.
    {"NotExactInBinary", "0.3", true, 3000, ""},
    {"LargeExact", "99999999999999.9999", true, Q_INT64_C(999999999999999999), ""},
    {"FiveDecimals", "0.00001", false, 0, "too many decimals '0.00001'"},
    {"FiveDecimalsNegative", "-1.23456", false, 0, "too many decimals '-1.23456'"},
    {"Comma", "1,5", false, 0, "bad number '1,5'"},
    {"PlusSign", "+1", false, 0, "bad number '+1'"},
    {"Exponent", "1e3", false, 0, "bad number '1e3'"},
    {"LeadingDot", ".5", false, 0, "bad number '.5'"},
    {"TrailingDot", "5.", false, 0, "bad number '5.'"},
    {"Blank", " 5", false, 0, "bad number ' 5'"},
    {"Empty", "", false, 0, "bad number ''"},
    {"MinusOnly", "-", false, 0, "bad number '-'"},
    {"TooLarge", "123456789012345", false, 0, "number out of range '123456789012345'"},
};

// Found by gtest through argument lookup, so failure output names the case instead of dumping its
// bytes.
void PrintTo(const DecimalCase &c, std::ostream *os) { *os << c.name; }

class DecimalTest : public ::testing::TestWithParam<DecimalCase>
{};

TEST_P(DecimalTest, ParsesStraightToFixedPoint)
{
    const DecimalCase &c = GetParam();
    // Starts at a value no accepted case expects, so a success that leaves fixed untouched fails
    // the comparison below.
    qint64 fixed = -7;
    QString reason;
    EXPECT_EQ(TableCells::parseDecimal(QString::fromUtf8(c.text), fixed, reason), c.ok);
    if (c.ok) {
        EXPECT_EQ(fixed, c.fixed);
        // Round trip: formatting the parsed value must give back the exact input text.
        EXPECT_EQ(TableCells::formatFixed(fixed), QString::fromUtf8(c.text));
    } else {
        EXPECT_EQ(reason, QString::fromUtf8(c.reason));
    }
}

// The name generator makes each instance read like
// Cells/DecimalTest.ParsesStraightToFixedPoint/Comma.
INSTANTIATE_TEST_SUITE_P(Cells, DecimalTest, ::testing::ValuesIn(kDecimalCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TableCells, FormatsNegativeAndTrimmedDecimals)
{
    // formatFixed trims trailing zeros (12500 gives 1.25) but keeps the zeros right after the
    // point (-5 gives -0.0005). It also formats the qint64 minimum, whose magnitude has no
    // positive qint64.
    EXPECT_EQ(TableCells::formatFixed(-5), QStringLiteral("-0.0005"));
    EXPECT_EQ(TableCells::formatFixed(12500), QStringLiteral("1.25"));
    EXPECT_EQ(TableCells::formatFixed(std::numeric_limits<qint64>::min()), QStringLiteral("-922337203685477.5808"));
}

TEST(TableCells, VersionSets)
{
    // Version indexes run 0 to 13. 'a+' is open-ended and 'a-b' is closed. Refused inputs are a
    // start or end of 14, an end below the start, a bare number, wrong case, a missing start and
    // empty text, all with the same reason.
    const struct
    {
        const char *text;
        bool ok;
        VersionSet set;
    } cases[] = {
        {"all", true, VersionSet::all()},
        {"none", true, VersionSet::none()},
        {"5+", true, {5, VersionSet::kOpenEnd}},
        {"0-4", true, {0, 4}},
        {"13-13", true, {13, 13}},
        {"14+", false, {}},
        {"5-3", false, {}},
        {"0-14", false, {}},
        {"5", false, {}},
        {"All", false, {}},
        {"-4", false, {}},
        {"", false, {}},
    };
    for (const auto &c : cases) {
        VersionSet set;
        QString reason;
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(TableCells::parseVersionSet(text, set, reason), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(set, c.set) << c.text;
            // Accepted texts must format back unchanged, so 'all' and 'none' are the only
            // spellings of those two sets.
            EXPECT_EQ(TableCells::versionSetText(set), text);
        } else {
            EXPECT_EQ(reason, QStringLiteral("bad version set '%1'").arg(text));
        }
    }
    // Open sets take in versions beyond the built-in ones; closed ones do not.
    EXPECT_TRUE(VersionSet({5, VersionSet::kOpenEnd}).contains(20));
    EXPECT_FALSE(VersionSet({0, 4}).contains(5));
    EXPECT_FALSE(VersionSet::none().contains(0));
}

TEST(TableCells, ValueCells)
{
    // A value cell is a number, '@n' for model table n, 'm*@n' for m times it, or a symbol name
    // when allowSymbol is true; '-0.5' becomes -5000.
    ValueCell cell;
    QString reason;
    ASSERT_TRUE(TableCells::parseValueCell(QStringLiteral("@24"), false, cell, reason));
    EXPECT_EQ(cell, ValueCell::fromTable(24));
    ASSERT_TRUE(TableCells::parseValueCell(QStringLiteral("2*@24"), false, cell, reason));
    EXPECT_EQ(cell, ValueCell::fromTable(24, 2));
    ASSERT_TRUE(TableCells::parseValueCell(QStringLiteral("-0.5"), false, cell, reason));
    EXPECT_EQ(cell, ValueCell::fromNumber(-5000));
    ASSERT_TRUE(TableCells::parseValueCell(QStringLiteral("Max_Freq"), true, cell, reason));
    EXPECT_EQ(cell, ValueCell::fromSymbol(QStringLiteral("Max_Freq")));

    // The multiplier must be a non-zero whole number followed by '*', and nothing may trail the
    // table number. A symbol where none is allowed is reported as a bad number.
    const struct
    {
        const char *text;
        bool allowSymbol;
        const char *reason;
    } bad[] = {
        {"Max_Freq", false, "bad number 'Max_Freq'"},
        {"Max-Freq", true, "bad symbolic value 'Max-Freq'"},
        {"2@24", false, "bad per-model reference '2@24'"},
        {"*@24", false, "bad per-model reference '*@24'"},
        {"0*@24", false, "bad per-model reference '0*@24'"},
        {"1.5*@24", false, "bad per-model reference '1.5*@24'"},
        {"@", false, "bad per-model reference '@'"},
        {"@x", false, "bad per-model reference '@x'"},
        {"@24 ", false, "bad per-model reference '@24 '"},
    };
    for (const auto &c : bad) {
        EXPECT_FALSE(TableCells::parseValueCell(QString::fromUtf8(c.text), c.allowSymbol, cell, reason)) << c.text;
        EXPECT_EQ(reason, QString::fromUtf8(c.reason));
    }
}

TEST(TableCells, FlagsAndChosenCells)
{
    ParameterFlags flags;
    QString reason;
    // R, M, K, V and A each set one flag, '-' means none, and empty text fails; unknown and
    // repeated letters each get their own reason.
    ASSERT_TRUE(TableCells::parseFlags(QStringLiteral("RMKVA"), flags, reason));
    EXPECT_EQ(flags, ParameterFlag::RunTimeChangeable | ParameterFlag::MonitorOnly | ParameterFlag::ModelDependent
                         | ParameterFlag::VoltageDependent | ParameterFlag::Advanced);
    ASSERT_TRUE(TableCells::parseFlags(QStringLiteral("-"), flags, reason));
    EXPECT_FALSE(flags);
    EXPECT_FALSE(TableCells::parseFlags(QStringLiteral("Rx"), flags, reason));
    EXPECT_EQ(reason, QStringLiteral("unknown flag letter 'x'"));
    EXPECT_FALSE(TableCells::parseFlags(QStringLiteral("RR"), flags, reason));
    EXPECT_EQ(reason, QStringLiteral("flag letter 'R' given twice"));
    EXPECT_FALSE(TableCells::parseFlags(QString(), flags, reason));

    ChosenCells chosen;
    // Names are split on commas alone, so ' min' keeps its space and is reported as unknown.
    ASSERT_TRUE(TableCells::parseChosen(QStringLiteral("default,max,divisor"), chosen, reason));
    EXPECT_EQ(chosen, ChosenCell::Default | ChosenCell::Maximum | ChosenCell::Divisor);
    EXPECT_FALSE(TableCells::parseChosen(QStringLiteral("default, min"), chosen, reason));
    EXPECT_EQ(reason, QStringLiteral("unknown chosen cell ' min'"));
    EXPECT_FALSE(TableCells::parseChosen(QStringLiteral("min,min"), chosen, reason));
    EXPECT_EQ(reason, QStringLiteral("chosen cell 'min' given twice"));
}

TEST(TableCells, ModelRunsCoverEveryModelOnce)
{
    // Runs are 'i to j: v' or 'i: v', joined by semicolons, over 1-based models 1 to 41 stored at
    // values[i-1]. Every model must be set exactly once, so '1: 1.05' lands in values[0] as 10500.
    std::array<qint64, kDriveModelCount> values{};
    QString reason;
    ASSERT_TRUE(TableCells::parseModelRuns(QStringLiteral("1: 1.05; 2 to 40: 3; 41: 0.009"), values, reason)) << reason.toStdString();
    EXPECT_EQ(values[0], 10500);
    EXPECT_EQ(values[1], 30000);
    EXPECT_EQ(values[39], 30000);
    EXPECT_EQ(values[40], 90);
    // Runs need not be in order, only complete.
    ASSERT_TRUE(TableCells::parseModelRuns(QStringLiteral("19 to 41: 460; 1 to 18: 230"), values, reason));
    EXPECT_EQ(values[17], 2300000);
    EXPECT_EQ(values[18], 4600000);

    // Each input fails at its first fault. A trailing ';' stays on the number, giving bad number
    // '10;'. An end beyond 41 or before its start is a bad range, while a single index 0 is a bad
    // run.
    const struct
    {
        const char *text;
        const char *reason;
    } bad[] = {
        {"1 to 40: 10", "model index 41 missing"},
        {"1 to 18: 10; 18 to 41: 20", "model index 18 given twice"},
        {"1 to 42: 10", "bad model index range '1 to 42' (models are 1 to 41)"},
        {"5 to 1: 10; 1 to 41: 2", "bad model index range '5 to 1' (models are 1 to 41)"},
        {"0: 1; 1 to 41: 2", "bad run '0: 1' (expected 'i to j: v' or 'i: v')"},
        {"1-41: 10", "bad run '1-41: 10' (expected 'i to j: v' or 'i: v')"},
        {"1 to 41 10", "bad run '1 to 41 10' (expected 'i to j: v' or 'i: v')"},
        {"1 to 41: 10;", "bad number '10;'"},
        {"1 to 41: 0.00001", "too many decimals '0.00001'"},
        {"1 to 41: x", "bad number 'x'"},
        {"", "bad run '' (expected 'i to j: v' or 'i: v')"},
    };
    for (const auto &c : bad) {
        EXPECT_FALSE(TableCells::parseModelRuns(QString::fromUtf8(c.text), values, reason)) << c.text;
        EXPECT_EQ(reason, QString::fromUtf8(c.reason)) << c.text;
    }
}

} // namespace
} // namespace q740
