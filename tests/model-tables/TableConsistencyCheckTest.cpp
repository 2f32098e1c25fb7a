/*
 * Tests the consistency check that runs over table data already read and finished. build reads
 * fixed model-value and list fixtures plus the case's own rows, variants and monitor rows,
 * finishes the reader and requires it to report nothing, so every error compared afterwards comes
 * from TableConsistencyCheck. The parameterized cases compare the complete ordered list of error
 * texts, so a missing, extra or reordered error fails the case. Separate tests cover the register
 * rule, monitor ranges across models and the counting of chosen cells.
 */
#include "TableFixtures.h"

#include "model/tables/TableConsistencyCheck.h"

#include <gtest/gtest.h>

namespace q740 {
namespace {

using fixtures::FileKind;

struct CheckCase
{
    const char *name;
    QStringList rows;     // group 00
    QStringList variants; // group 00
    QStringList errors;   // expected, in order
};

// Per-model table 1 gives models 1 to 18 the value 10 and models 19 to 41 the value 700, so a
// default or minimum of @1 against a maximum of 600 first fails at model 19. Items of
// pliAppAdjustment exist only for software indices 5 to 13, which lets a row limited to versions
// 5+ pass while the same row marked all fails at index 0.
TableData build(const QStringList &rows, const QStringList &variants, const QStringList &monitor = {})
{
    TableDataReader reader;
    fixtures::read(reader, FileKind::ModelValues,
                   fixtures::baseModelValues() << QStringLiteral("1|b|1 to 18: 10; 19 to 41: 700"));
    fixtures::read(reader, FileKind::Lists,
                   fixtures::baseLists() << QStringLiteral("pliAppAdjustment|0|General|5|13")
                                         << QStringLiteral("pliAppAdjustment|1|Water Supply Pump|5|13"));
    fixtures::read(reader, FileKind::Rows, rows);
    fixtures::read(reader, FileKind::Variants, variants);
    if (!monitor.isEmpty())
        fixtures::read(reader, FileKind::MonitorSignals, monitor);
    reader.finish();
    // A reader error here means the fixture lines themselves are malformed, not that the check
    // under test failed; the cases rely on clean input.
    EXPECT_TRUE(reader.errors().isEmpty()) << reader.errors().first().text().toStdString();
    return reader.takeData();
}

// Reduces errors to their texts in report order, so a case can compare the whole list at once.
QStringList texts(const TableErrors &errors)
{
    QStringList result;
    for (const TableError &error : errors)
        result.append(error.text());
    return result;
}

QString row(const char *text) { return QString::fromUtf8(text); }

const QString kRows = QStringLiteral("parameters/group00.tsv:2: ");

// Lets gtest print a failing case by its name.
void PrintTo(const CheckCase &c, std::ostream *os) { *os << c.name; }

class ConsistencyTest : public ::testing::TestWithParam<CheckCase>
{};

// Each fault is reported once, at the first software index and model index where it appears: a
// minimum variant for indices 7 to 13 is reported at software index 7, model index 1, and a table
// default failing for models 19 to 41 only at model 19.
TEST_P(ConsistencyTest, FindsEachFaultOnceWithItsFirstSelection)
{
    const CheckCase &c = GetParam();
    EXPECT_EQ(texts(TableConsistencyCheck::run(build(c.rows, c.variants))), c.errors);
}

// Word ranges are checked on value × divisor: 6553.6 × 10 = 65536 is one past the unsigned 65535,
// while in Sound -3276.8 × 10 = -32768 just fits. A negative minimum (-1 in SignedWordOverflow)
// moves the row to the signed range. Register faults carry no software or model index, and within
// one row the register error comes first, then the default, then the divisor.
const CheckCase kCases[] = {
    {"Sound", fixtures::baseRows() << row("00-15|0x000F|0|-|Torque|%|0|-100|100|10|-|all|-|-")
                                   << row("00-16|0x0010|1|pliAppAdjustment|Preset||0|0|1|1|-|5+|-|-"),
     {row("00-04|max|5|13|3"), row("00-15|min|5|13|-3276.8")},
     {}},
    {"DefaultAboveMaximumForOneModel", {row("00-14|0x000E|0|-|Acc|sec.|@1|0.1|600|10|R|all|-|-")}, {},
     {kRows + QStringLiteral("00-14 at software index 0, model index 19: default 700 outside 0.1 to 600")}},
    {"MinimumAboveMaximumInOneBranch", {row("00-08|0x0008|0|-|Freq|Hz|0|0|400|100|-|all|-|-")}, {row("00-08|min|7|13|500")},
     {kRows + QStringLiteral("00-08 at software index 7, model index 1: minimum 500 above maximum 400")}},
    {"UnsignedWordOverflow", {row("00-08|0x0008|0|-|Freq|Hz|0|0|6553.6|10|-|all|-|-")}, {},
     {kRows + QStringLiteral("00-08 at software index 0, model index 1: maximum 6553.6 × divisor 10 outside the "
                             "unsigned word range 0 to 65535")}},
    {"SignedWordOverflow", {row("00-08|0x0008|0|-|Freq|Hz|0|-1|32768|1|-|all|-|-")}, {},
     {kRows + QStringLiteral("00-08 at software index 0, model index 1: maximum 32768 × divisor 1 outside the "
                             "signed word range -32768 to 32767")}},
    {"SignedBelowRange", {row("00-08|0x0008|0|-|Freq|Hz|0|-32769|0|1|-|all|-|-")}, {},
     {kRows + QStringLiteral("00-08 at software index 0, model index 1: minimum -32769 × divisor 1 outside the "
                             "signed word range -32768 to 32767")}},
    {"NotAWholeRegisterValue", {row("00-08|0x0008|0|-|Freq|Hz|0.05|0|400|10|-|all|-|-")}, {},
     {kRows + QStringLiteral("00-08 at software index 0, model index 1: default 0.05 × divisor 10 is not a whole "
                             "register value")}},
    {"DivisorOutsideTheConvention", {row("00-08|0x0008|0|-|Freq|Hz|0|0|400|1|-|all|-|-")}, {row("00-08|divisor|11|13|3")},
     {kRows + QStringLiteral("00-08 at software index 11, model index 1: divisor 3 is not 1, 10, 100 or 1000")}},
    {"ListRowWithDivisor", {row("00-04|0x0004|1|pliLangSelection|Language||0|0|2|10|-|all|-|-")}, {},
     {kRows + QStringLiteral("00-04 at software index 0, model index 1: list row with divisor 10 (1 expected)")}},
    {"ListWithoutItemsWhereTheRowExists", {row("00-16|0x0010|1|pliAppAdjustment|Preset||0|0|1|1|-|all|-|-")}, {},
     {kRows + QStringLiteral("00-16 at software index 0, model index 1: list pliAppAdjustment has no items in 0 to 1")}},
    {"UnknownListKind", {row("00-16|0x0010|1|pliNope|Preset||0|0|1|1|-|all|-|-")}, {},
     {kRows + QStringLiteral("00-16 at software index 0, model index 1: list pliNope has no items in 0 to 1")}},
    {"DefaultThatIsNoItem", {row("00-04|0x0004|1|pliLangSelection|Language||5|0|7|1|-|all|-|-")}, {},
     {kRows + QStringLiteral("00-04 at software index 0, model index 1: default 5 is no item of pliLangSelection")}},
    {"BranchMakesAListRowWithoutKind", {row("00-08|0x0008|0|-|Freq|Hz|0|0|400|1|-|all|-|-")}, {row("00-08|edit|5|13|1")},
     {kRows + QStringLiteral("00-08 at software index 5, model index 1: list row (edit type 1) without a list kind")}},
    {"RegisterOffTheRule", {row("00-05|0x0006|0|-|Freq|Hz|0|0|400|100|-|all|-|-")}, {},
     {kRows + QStringLiteral("00-05: register 0x0006 breaks the register rule (0x0005 expected)")}},
    {"SeveralFaultsOfOneRow", {row("00-05|0x0006|0|-|Freq|Hz|500|0|400|3|-|all|-|-")}, {},
     {kRows + QStringLiteral("00-05: register 0x0006 breaks the register rule (0x0005 expected)"),
      kRows + QStringLiteral("00-05 at software index 0, model index 1: default 500 outside 0 to 400"),
      kRows + QStringLiteral("00-05 at software index 0, model index 1: divisor 3 is not 1, 10, 100 or 1000")}},
};

INSTANTIATE_TEST_SUITE_P(Tables, ConsistencyTest, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TableConsistencyCheck, RegisterRuleAndItsExceptions)
{
    const struct
    {
        const char *id;
        quint16 expected;
    } cases[] = {{"01-12", 0x010C}, {"00-00", 0x0000}, {"11-28", 0x0B1E}, {"11-30", 0x0B1E}, {"20-32", 0x1420},
                 {"20-33", 0x1420}, {"20-34", 0x1421}, {"20-35", 0x1422}, {"20-36", 0x1424}, {"24-17", 0x1811}};
    // The rule is group × 256 + index, e.g. 01-12 gives 0x010C and 24-17 gives 0x1811; the
    // remaining ids depart from it, such as 11-28 sharing 0x0B1E with 11-30, 20-33 sharing 0x1420
    // with 20-32, and 20-34 and 20-35 sitting one below their index while 20-36 is back on the
    // rule.
    for (const auto &c : cases) {
        ParameterRow row;
        row.id = QString::fromLatin1(c.id);
        // Group and index are parsed from the NN-II id text, the only fields set on this row.
        row.group = row.id.left(2).toInt();
        row.index = row.id.mid(3).toInt();
        EXPECT_EQ(TableConsistencyCheck::expectedRegister(row), c.expected) << c.id;
    }
}

TEST(TableConsistencyCheck, MonitorRangeMustNotInvertForAnyModel)
{
    const TableData data = build({}, {},
                                 {QStringLiteral("1|0x003E|NOT USED||-|-|-|-|-|-|0|1|1|0x0000|0|0|no|no|NotUsd|0"),
                                  QStringLiteral("2|0x0C12|Output Current|A|-|-|aooDivideThenMultiply|10|1|1|@1|600|1|0xFFFF|0|0|yes|no|-|-"),
                                  QStringLiteral("3|0x0C13|Output Frequency|Hz|-|-|aooDivideThenMultiply|10|1|1|@1|Max_Freq|1|0xFFFF|0|0|yes|no|-|-")});
    EXPECT_EQ(texts(TableConsistencyCheck::run(data)),
              QStringList{QStringLiteral("monitor_signals.tsv:3: monitor row 2 at model index 19: minimum 700 above maximum 600")});
}

TEST(TableConsistencyCheck, CountsChosenCellsPerColumn)
{
    // The chosen column names cells per row: default appears twice, min once, max twice and
    // divisor twice, while '-' adds nothing, giving 7 in all.
    const TableData data = build({row("00-04|0x0004|1|pliLangSelection|Language||0|0|2|1|-|all|-|default"),
                                  row("00-05|0x0005|0|-|A||0|0|400|1|-|all|-|default,min,max,divisor"),
                                  row("00-06|0x0006|0|-|B||0|0|400|1|-|all|-|max,divisor"),
                                  row("00-07|0x0007|0|-|C||0|0|400|1|-|all|-|-")},
                                 {});
    const ChosenCellCounts counts = TableConsistencyCheck::countChosenCells(data);
    EXPECT_EQ(counts, (ChosenCellCounts{2, 1, 2, 2}));
    EXPECT_EQ(counts.total(), 7);
}

} // namespace
} // namespace q740
