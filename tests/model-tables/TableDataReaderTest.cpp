#include "TableFixtures.h"

#include "model/tables/TableDataReader.h"

#include <gtest/gtest.h>

#include <vector>

namespace q740 {
namespace {

using fixtures::FileKind;

// Turns the case's UTF-8 literals into the line list the fixtures write after the header.
QStringList toLines(const std::vector<const char *> &lines)
{
    QStringList result;
    for (const char *line : lines)
        result.append(QString::fromUtf8(line));
    return result;
}

// Keeps errors in report order, so comparing the whole list also proves that no extra error was
// raised.
QStringList errorTexts(const TableDataReader &reader)
{
    QStringList texts;
    for (const TableError &error : reader.errors())
        texts.append(error.text());
    return texts;
}

// ---- One malformed line per case, read through the same reader from memory -----------------------

struct BadLineCase
{
    const char *name;
    // Chooses the file the lines are read as, and with it the file name at the start of the
    // expected error.
    FileKind kind;
    std::vector<const char *> lines; // after the header; variants are read after the base rows
    const char *error;               // the one error expected
};

// A well-formed list row (edit type 1, a pli kind, divisor 1) and number row (edit type 0, no
// list, divisor 100) of group 00; RowsOutOfOrderId puts the number row first so that 00-04 follows
// 00-08.
const char *const kGoodListRow = "00-04|0x0004|1|pliLangSelection|Language Selection||0|0|2|1|-|all|-|-";
const char *const kGoodNumberRow = "00-08|0x0008|0|-|Communication Freq. Command|Hz|0|0|400|100|-|all|-|-";
const char *const kPlaceholder = "1|0x003E|NOT USED||-|-|-|-|-|-|0|1|1|0x0000|0|0|no|no|NotUsd|0";

const BadLineCase kBadLines[] = {
    // Parameter rows
    {"RowsWrongColumnCount", FileKind::Rows,
     {"00-04|0x0004|1|pliLangSelection|Language Selection||0|0|2|1|-|all|-"},
     "parameters/group00.tsv:2: wrong column count: 13 instead of 14"},
    {"RowsTrailingTab", FileKind::Rows, {"00-04|0x0004|1|pliLangSelection|Language Selection||0|0|2|1|-|all|-|-|"},
     "parameters/group00.tsv:2: wrong column count: 15 instead of 14"},
    {"RowsUnknownEditType", FileKind::Rows, {"00-08|0x0008|7|-|Communication Freq. Command|Hz|0|0|400|100|-|all|-|-"},
     "parameters/group00.tsv:2: unknown edit type '7'"},
    {"RowsBadNumber", FileKind::Rows, {kGoodListRow, "00-08|0x0008|0|-|Communication Freq. Command|Hz|1,5|0|400|100|-|all|-|-"},
     "parameters/group00.tsv:3: bad number '1,5' in default"},
    {"RowsTooManyDecimals", FileKind::Rows, {"00-08|0x0008|0|-|Communication Freq. Command|Hz|0|0.00001|400|100|-|all|-|-"},
     "parameters/group00.tsv:2: too many decimals '0.00001' in min"},
    {"RowsSymbolNotAllowed", FileKind::Rows, {"00-08|0x0008|0|-|Communication Freq. Command|Hz|0|0|Max_Freq|100|-|all|-|-"},
     "parameters/group00.tsv:2: bad number 'Max_Freq' in max"},
    {"RowsBadReference", FileKind::Rows, {"00-08|0x0008|0|-|Communication Freq. Command|Hz|2@0|0|400|100|-|all|-|-"},
     "parameters/group00.tsv:2: bad per-model reference '2@0' in default"},
    {"RowsDivisorZero", FileKind::Rows, {"00-08|0x0008|0|-|Communication Freq. Command|Hz|0|0|400|0|-|all|-|-"},
     "parameters/group00.tsv:2: 0 outside 1 to 10000 in divisor"},
    {"RowsDuplicateId", FileKind::Rows, {kGoodListRow, kGoodListRow},
     "parameters/group00.tsv:3: duplicate id 00-04 (first at line 2)"},
    {"RowsOutOfOrderId", FileKind::Rows, {kGoodNumberRow, kGoodListRow},
     "parameters/group00.tsv:3: out-of-order id 00-04 after 00-08"},
    {"RowsIdOfAnotherGroup", FileKind::Rows, {"01-00|0x0100|0|-|V/F curve|Hz|0|0|400|100|-|all|-|-"},
     "parameters/group00.tsv:2: id 01-00 does not belong to group 00"},
    {"RowsBadId", FileKind::Rows, {"0-04|0x0004|1|pliLangSelection|Language Selection||0|0|2|1|-|all|-|-"},
     "parameters/group00.tsv:2: bad id '0-04' (NN-II expected)"},
    {"RowsBadRegister", FileKind::Rows, {"00-04|0x04|1|pliLangSelection|Language Selection||0|0|2|1|-|all|-|-"},
     "parameters/group00.tsv:2: bad hex word '0x04' in register"},
    {"RowsUnknownFlagLetter", FileKind::Rows, {"00-08|0x0008|0|-|Communication Freq. Command|Hz|0|0|400|100|RX|all|-|-"},
     "parameters/group00.tsv:2: unknown flag letter 'X' in flags"},
    {"RowsBadVersionSet", FileKind::Rows, {"00-08|0x0008|0|-|Communication Freq. Command|Hz|0|0|400|100|-|5-3|-|-"},
     "parameters/group00.tsv:2: bad version set '5-3' in versions"},
    {"RowsListOnNumberRow", FileKind::Rows, {"00-08|0x0008|0|pliX|Communication Freq. Command|Hz|0|0|400|100|-|all|-|-"},
     "parameters/group00.tsv:2: list kind pliX on a row of edit type 0"},
    {"RowsListRowWithoutList", FileKind::Rows, {"00-04|0x0004|1|-|Language Selection||0|0|2|1|-|all|-|-"},
     "parameters/group00.tsv:2: list row (edit type 1) without a list kind"},
    {"RowsBadListName", FileKind::Rows, {"00-04|0x0004|1|LangSelection|Language Selection||0|0|2|1|-|all|-|-"},
     "parameters/group00.tsv:2: bad pli... name 'LangSelection' in list"},
    {"RowsEmptyTitle", FileKind::Rows, {"00-04|0x0004|1|pliLangSelection|||0|0|2|1|-|all|-|-"},
     "parameters/group00.tsv:2: empty title"},
    {"RowsBadBinding", FileKind::Rows, {"00-04|0x0004|1|pliLangSelection|Language Selection||0|0|2|1|-|all|motorFla|-"},
     "parameters/group00.tsv:2: bad dei... name 'motorFla' in binding"},
    {"RowsUnknownChosenCell", FileKind::Rows, {"00-08|0x0008|0|-|Communication Freq. Command|Hz|0|0|400|100|-|all|-|default,foo"},
     "parameters/group00.tsv:2: unknown chosen cell 'foo' in chosen"},
    {"RowsCommentsCountAsLines", FileKind::Rows, {"# the basic group", "00-04|0x0004|9|pliLangSelection|Language Selection||0|0|2|1|-|all|-|-"},
     "parameters/group00.tsv:3: unknown edit type '9'"},

    // Version branches (read after the three base rows of group 00)
    {"VariantUnknownId", FileKind::Variants, {"00-99|max|5|13|3"},
     "parameters/group00-variants.tsv:2: variant for an unknown id 00-99"},
    {"VariantIdOfAnotherGroup", FileKind::Variants, {"01-00|max|5|13|3"},
     "parameters/group00-variants.tsv:2: id 01-00 does not belong to group 00"},
    {"VariantUnknownField", FileKind::Variants, {"00-04|maximum|5|13|3"},
     "parameters/group00-variants.tsv:2: unknown field 'maximum'"},
    {"VariantReversedRange", FileKind::Variants, {"00-04|max|6|5|3"},
     "parameters/group00-variants.tsv:2: bad index range '6' to '5'"},
    {"VariantRangeBeyondLastIndex", FileKind::Variants, {"00-04|max|5|14|3"},
     "parameters/group00-variants.tsv:2: bad index range '5' to '14'"},
    {"VariantCoversIndexZero", FileKind::Variants, {"00-04|max|0|4|2"},
     "parameters/group00-variants.tsv:2: variant covers index 0, whose value the row itself holds"},
    {"VariantOverlapsOne", FileKind::Variants, {"00-04|max|5|13|3", "00-08|max|7|13|599", "00-04|max|7|9|2"},
     "parameters/group00-variants.tsv:4: variant range 7 to 9 of 00-04 max overlaps line 2 (5 to 13)"},
    {"VariantTooManyDecimals", FileKind::Variants, {"00-08|default|5|13|0.12345"},
     "parameters/group00-variants.tsv:2: too many decimals '0.12345' in value"},
    {"VariantUnknownEditType", FileKind::Variants, {"00-08|edit|5|13|2"},
     "parameters/group00-variants.tsv:2: unknown edit type '2' in value"},
    {"VariantUnknownFlagLetter", FileKind::Variants, {"00-08|flags|5|13|RZ"},
     "parameters/group00-variants.tsv:2: unknown flag letter 'Z' in value"},
    {"VariantBadVersionSet", FileKind::Variants, {"00-08|versions|5|13|8-"},
     "parameters/group00-variants.tsv:2: bad version set '8-' in value"},
    {"VariantWrongColumnCount", FileKind::Variants, {"00-08|max|5|13"},
     "parameters/group00-variants.tsv:2: wrong column count: 4 instead of 5"},

    // Parameter list items
    {"ListValueFFFF", FileKind::Lists, {"pliA|65535|Next|0|13"},
     "parameter_lists.tsv:2: 65535 outside 0 to 65534 in value"},
    {"ListBadIndexRange", FileKind::Lists, {"pliA|0|Disabled|3|2"},
     "parameter_lists.tsv:2: bad index range '3' to '2'"},
    {"ListValueTwiceInOneIndex", FileKind::Lists, {"pliA|0|Disabled|0|4", "pliA|0|Off|4|13"},
     "parameter_lists.tsv:3: item value 0 of pliA given twice for index 4 (first at line 2)"},
    {"ListKindSplit", FileKind::Lists, {"pliA|0|Disabled|0|13", "pliB|0|Off|0|13", "pliA|1|Enabled|0|13"},
     "parameter_lists.tsv:4: list kind pliA continues after another kind (its items start at line 2)"},
    {"ListEmptyText", FileKind::Lists, {"pliA|0||0|13"}, "parameter_lists.tsv:2: empty item text"},
    {"ListBadName", FileKind::Lists, {"oliA|0|Disabled|0|13"}, "parameter_lists.tsv:2: bad pli... name 'oliA' in list"},

    // Monitor signals
    {"SignalPlaceholderWithOperation", FileKind::MonitorSignals,
     {"1|0x003E|NOT USED||-|-|aooDivideThenMultiply|1|1|0|0|1|1|0x0000|0|0|no|no|NotUsd|0"},
     "monitor_signals.tsv:2: the placeholder row 1 has '-' in operation, value1, value2 and precision"},
    {"SignalScaledRowWithoutPrecision", FileKind::MonitorSignals,
     {kPlaceholder, "2|0x0D00|Drive Model||deiDriveModel|-|aooDivideThenMultiply|1|1|-|0|65535|1|0xFFFF|1|0|yes|yes|-|-"},
     "monitor_signals.tsv:3: only the placeholder row 1 may have '-' in operation, value1, value2 or precision"},
    {"SignalRowOutOfOrder", FileKind::MonitorSignals,
     {kPlaceholder, "3|0x0D01|Software Version||deiSoftwareVersion|-|aooDivideThenMultiply|1|1|0|0|65535|1|0xFFFF|0|0|yes|yes|-|-"},
     "monitor_signals.tsv:3: row 3 out of order (2 expected)"},
    {"SignalScaledRowDivisor", FileKind::MonitorSignals,
     {kPlaceholder, "2|0x0D00|Drive Model||deiDriveModel|-|aooDivideThenMultiply|1|1|0|0|65535|10|0xFFFF|1|0|yes|yes|-|-"},
     "monitor_signals.tsv:3: a scaled row has divisor 1 and mask 0xFFFF"},
    {"SignalYesNo", FileKind::MonitorSignals,
     {kPlaceholder, "2|0x0D00|Drive Model||deiDriveModel|-|aooDivideThenMultiply|1|1|0|0|65535|1|0xFFFF|1|0|Yes|yes|-|-"},
     "monitor_signals.tsv:3: 'Yes' is neither yes nor no in advances"},
    {"SignalHalfSaveId", FileKind::MonitorSignals,
     {kPlaceholder, "2|0x0D00|Drive Model||deiDriveModel|-|aooDivideThenMultiply|1|1|0|0|65535|1|0xFFFF|1|0|yes|yes|DrvMdl|-"},
     "monitor_signals.tsv:3: save_id and legacy_index are both '-' or both given"},
    {"SignalBadSymbol", FileKind::MonitorSignals,
     {kPlaceholder, "2|0x0C10|Frequency Reference|Hz|deiFrequencyReference|-|aooDivideThenMultiply|100|1|2|0|Max-Freq|1|0xFFFF|65535|0|yes|no|FrqRef|1"},
     "monitor_signals.tsv:3: bad symbolic value 'Max-Freq' in max"},
    {"SignalBadOperation", FileKind::MonitorSignals,
     {kPlaceholder, "2|0x0D00|Drive Model||deiDriveModel|-|DivideThenMultiply|1|1|0|0|65535|1|0xFFFF|1|0|yes|yes|-|-"},
     "monitor_signals.tsv:3: bad aoo... name 'DivideThenMultiply' in operation"},
    {"SignalPrecision", FileKind::MonitorSignals,
     {kPlaceholder, "2|0x0D00|Drive Model||deiDriveModel|-|aooDivideThenMultiply|1|1|5|0|65535|1|0xFFFF|1|0|yes|yes|-|-"},
     "monitor_signals.tsv:3: 5 outside 0 to 4 in precision"},
    {"SignalDemoDecimals", FileKind::MonitorSignals,
     {kPlaceholder, "2|0x0D00|Drive Model||deiDriveModel|-|aooDivideThenMultiply|1|1|0|0|65535|1|0xFFFF|1.00001|0|yes|yes|-|-"},
     "monitor_signals.tsv:3: too many decimals '1.00001' in demo_base"},

    // Monitor groups
    {"GroupOutOfOrder", FileKind::MonitorGroups, {"2|0x0D08|4|4"}, "monitor_groups.tsv:2: group 2 out of order (1 expected)"},
    {"GroupBadRowRange", FileKind::MonitorGroups, {"1|0x0D00|3|2"}, "monitor_groups.tsv:2: bad row range 3 to 2"},
    {"GroupGap", FileKind::MonitorGroups, {"1|0x0D00|2|3", "2|0x0D08|5|5"},
     "monitor_groups.tsv:3: group starts at row 5, not right after the previous group (row 4)"},
    {"GroupNumberTen", FileKind::MonitorGroups, {"10|0x0D00|2|3"}, "monitor_groups.tsv:2: 10 outside 1 to 9 in group"},

    // Monitor list items
    {"MonitorListValueTwice", FileKind::MonitorLists, {"oliA|0|Open|", "oliA|0|Closed|"},
     "monitor_lists.tsv:3: item value 0 of oliA given twice (first at line 2)"},
    {"MonitorListBadName", FileKind::MonitorLists, {"pliA|0|Open|"}, "monitor_lists.tsv:2: bad oli... name 'pliA' in list"},
    {"MonitorListMissingExt", FileKind::MonitorLists, {"oliA|0|Open"}, "monitor_lists.tsv:2: wrong column count: 3 instead of 4"},

    // Software versions
    {"VersionOutOfOrder", FileKind::Versions, {"1|100|%p1% Software|%p1%|1.00"},
     "software_versions.tsv:2: index 1 out of order (0 expected)"},
    {"VersionFlashNoTwice", FileKind::Versions, {"0|0|Standard Software|STD|-", "1|0|%p1% Software|%p1%|1.00"},
     "software_versions.tsv:3: flash number 0 given twice (first at line 2)"},
    {"VersionNumberDecimals", FileKind::Versions, {"0|0|Standard Software|STD|-", "1|100|%p1% Software|%p1%|1.001"},
     "software_versions.tsv:3: version number '1.001' is not positive with at most two decimals"},
    {"VersionPatternWithoutNumber", FileKind::Versions, {"0|0|%p1% Software|STD|-"},
     "software_versions.tsv:2: %p1% in a text without a number"},
    {"VersionIndexBeyondLast", FileKind::Versions, {"14|0|Standard Software|STD|-"},
     "software_versions.tsv:2: 14 outside 0 to 13 in index"},

    // Drive models
    {"ModelOutOfOrder", FileKind::Models, {"2|2|Q740-2002: 2HP / 1.5kW 230V|200/230 V|0"},
     "drive_models.tsv:2: index 2 out of order (1 expected)"},
    {"ModelCodeTwice", FileKind::Models, {"1|1|Q740-2001: 1HP / 0.75kW 230V|200/230 V|0", "2|1|Q740-2002: 2HP / 1.5kW 230V|200/230 V|0"},
     "drive_models.tsv:3: model code 1 given twice (first at line 2)"},
    {"ModelVoltageClass", FileKind::Models, {"1|1|Q740-2001: 1HP / 0.75kW 230V|230 V|0"},
     "drive_models.tsv:2: unknown voltage class '230 V'"},
    {"ModelSizeClass", FileKind::Models, {"1|1|Q740-2001: 1HP / 0.75kW 230V|200/230 V|3"},
     "drive_models.tsv:2: 3 outside 0 to 2 in size_class"},
    {"ModelTextWithoutRating", FileKind::Models, {"1|1|Q740-2001 1HP|200/230 V|0"},
     "drive_models.tsv:2: model text 'Q740-2001 1HP' has no ': ' between name and rating"},

    // Per-model tables
    {"TableModelMissing", FileKind::ModelValues, {"0|00-14 default|1 to 7: 10; 9 to 41: 20"},
     "model_values.tsv:2: model index 8 missing in values"},
    {"TableModelTwice", FileKind::ModelValues, {"0|00-14 default|1 to 18: 10; 18 to 41: 20"},
     "model_values.tsv:2: model index 18 given twice in values"},
    {"TableModelBeyondLast", FileKind::ModelValues, {"0|00-14 default|1 to 18: 10; 19 to 42: 20"},
     "model_values.tsv:2: bad model index range '19 to 42' (models are 1 to 41) in values"},
    {"TableTooManyDecimals", FileKind::ModelValues, {"0|00-14 default|1 to 41: 0.00001"},
     "model_values.tsv:2: too many decimals '0.00001' in values"},
    {"TableDuplicate", FileKind::ModelValues, {"0|a|1 to 41: 1", "0|b|1 to 41: 2"},
     "model_values.tsv:3: duplicate table 0 (first at line 2)"},
    {"TableOutOfOrder", FileKind::ModelValues, {"5|a|1 to 41: 1", "3|b|1 to 41: 2"},
     "model_values.tsv:3: out-of-order table 3 after 5"},
    {"TableNumberBeyondLast", FileKind::ModelValues, {"80|a|1 to 41: 1"}, "model_values.tsv:2: 80 outside 0 to 79 in table"},
};

// Lets gtest print a failing case by its name.
void PrintTo(const BadLineCase &c, std::ostream *os) { *os << c.name; }

class BadLineTest : public ::testing::TestWithParam<BadLineCase>
{};

// Each bad line must make read return false and leave exactly the one expected error text.
TEST_P(BadLineTest, IsRejectedWithFileLineAndReason)
{
    const BadLineCase &c = GetParam();
    TableDataReader reader;
    // Variant lines name ids of parameter rows, so the base rows of group 00 are read first; the
    // ASSERT stops a case whose base rows would already fail.
    if (c.kind == FileKind::Variants) {
        ASSERT_TRUE(fixtures::read(reader, FileKind::Rows, fixtures::baseRows()));
    }
    EXPECT_FALSE(fixtures::read(reader, c.kind, toLines(c.lines)));
    EXPECT_EQ(errorTexts(reader), QStringList{QString::fromUtf8(c.error)});
}

INSTANTIATE_TEST_SUITE_P(Reader, BadLineTest, ::testing::ValuesIn(kBadLines),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Faults of the file as text ------------------------------------------------------------------

TEST(TableDataReader, RejectsFaultsOfTheTextItself)
{
    // The header bytes come without their line end, as file() text minus the header and one more
    // byte leaves just the row line.
    const QByteArray header = fixtures::header(FileKind::Rows);
    // Raw bytes are assembled from these pieces because faults such as a byte order mark, CR LF or
    // invalid UTF-8 cannot be written through a line list.
    const QByteArray good = fixtures::file(FileKind::Rows, {QString::fromUtf8(kGoodListRow)}).mid(header.size() + 1);
    const QString headerFault =
        QStringLiteral("parameters/group00.tsv:1: header must be the tab-separated columns: id, register, edit, list, "
                       "title, unit, default, min, max, divisor, flags, versions, binding, chosen");
    const struct
    {
        const char *name;
        QByteArray text;
        QString error;
        int rowsKept;
    } cases[] = {
        {"Empty file", QByteArray(), headerFault, 0},
        {"Misspelt header", QByteArray(header).replace("register", "reg") + '\n' + good, headerFault, 0},
        {"Byte order mark", "\xEF\xBB\xBF" + header + '\n' + good, headerFault, 0},
        {"CR LF", header + '\n' + good.chopped(1) + "\r\n",
         QStringLiteral("parameters/group00.tsv:2: carriage return in line (lines end with LF only)"), 0},
        {"Empty line", header + "\n\n" + good, QStringLiteral("parameters/group00.tsv:2: empty line"), 1},
        {"Not UTF-8", header + '\n' + QByteArray(good).replace("Language", "L\xE4nguage"),
         QStringLiteral("parameters/group00.tsv:2: not valid UTF-8"), 0},
    };
    // A UTF-8 byte order mark is not skipped, so the first line no longer matches the header; in
    // the CR LF case chopped(1) removes the row's LF before "\r\n" is appended.
    for (const auto &c : cases) {
        TableDataReader reader;
        // readParameterRows takes the raw bytes, so decoding and line splitting are tested here
        // rather than in the fixtures.
        EXPECT_FALSE(reader.readParameterRows(fixtures::fileName(FileKind::Rows), c.text, 0)) << c.name;
        EXPECT_EQ(errorTexts(reader), QStringList{c.error}) << c.name;
        EXPECT_EQ(reader.data().parameters.size(), c.rowsKept) << c.name;
    }
}

TEST(TableDataReader, AcceptsHeaderOnlyAndMissingFinalLineEnd)
{
    // A header alone, without a row or final line end, is a complete empty file.
    TableDataReader reader;
    EXPECT_TRUE(reader.readParameterRows(QStringLiteral("a.tsv"), fixtures::header(FileKind::Rows), 0));
    // chopped(1) drops the row's final LF, which is accepted; both reads go into one reader, so
    // the count of 1 is the total over both files.
    EXPECT_TRUE(reader.readParameterRows(QStringLiteral("b.tsv"), fixtures::file(FileKind::Rows, {QString::fromUtf8(kGoodListRow)}).chopped(1), 0));
    EXPECT_EQ(reader.data().parameters.size(), 1);
}

TEST(TableDataReader, ReportsEveryBadLineAndKeepsTheGoodOnes)
{
    TableDataReader reader;
    EXPECT_FALSE(fixtures::read(reader, FileKind::Rows,
                                QStringList{QString::fromUtf8(kGoodListRow),
                                            QStringLiteral("00-05|0x0005|7|-|A||0|0|1|1|-|all|-|-"),
                                            QString::fromUtf8(kGoodNumberRow),
                                            QStringLiteral("00-09|0x0009|0|-|B||0|0|1|1|Q|all|-|-")}));
    EXPECT_EQ(errorTexts(reader),
              (QStringList{QStringLiteral("parameters/group00.tsv:3: unknown edit type '7'"),
                           QStringLiteral("parameters/group00.tsv:5: unknown flag letter 'Q' in flags")}));
    ASSERT_EQ(reader.data().parameters.size(), 2);
    EXPECT_EQ(reader.data().parameters[1].id, QStringLiteral("00-08"));
}

TEST(TableDataReader, ABadLineDoesNotPutTheNextOutOfOrder)
{
    TableDataReader reader;
    QStringList lines = fixtures::baseMonitorSignals();
    lines[1].replace(QStringLiteral("|yes|yes|"), QStringLiteral("|yes|maybe|"));
    EXPECT_FALSE(fixtures::read(reader, FileKind::MonitorSignals, lines));
    // Row 3 then follows row 1 but is not reported out of order (2 expected) as
    // SignalRowOutOfOrder would be, because the gap comes from a row already rejected.
    EXPECT_EQ(errorTexts(reader), QStringList{QStringLiteral("monitor_signals.tsv:3: 'maybe' is neither yes nor no in monitor_only")});
    EXPECT_EQ(reader.data().monitorSignals.size(), 5);
    // Checks that rely on row positions are left out while the rows are incomplete.
    ASSERT_TRUE(fixtures::read(reader, FileKind::MonitorGroups, fixtures::baseMonitorGroups()));
    // finish fails on the earlier error and adds nothing of its own, so the count stays at 1.
    EXPECT_FALSE(reader.finish());
    EXPECT_EQ(reader.errors().size(), 1);
}

TEST(TableDataReader, ListsRejectAnIndexWithMoreThanEightyItems)
{
    // Values 0 to 79 each cover indices 0 to 13, so index 5 already holds 80 items.
    QStringList lines;
    for (int value = 0; value < 80; ++value)
        lines.append(QStringLiteral("pliA|%1|Item %1|0|13").arg(value));
    lines.append(QStringLiteral("pliA|80|Item 80|5|5"));
    TableDataReader reader;
    EXPECT_FALSE(fixtures::read(reader, FileKind::Lists, lines));
    EXPECT_EQ(errorTexts(reader), QStringList{QStringLiteral("parameter_lists.tsv:82: more than 80 items of pliA for index 5")});
    EXPECT_EQ(reader.data().parameterList(QStringLiteral("pliA"))->items.size(), 80);
}

// ---- What the reader keeps ------------------------------------------------------------------------

TEST(TableDataReader, ParameterRowsKeepEveryField)
{
    TableDataReader reader;
    ASSERT_TRUE(fixtures::read(reader, FileKind::Rows,
                               QStringList{QString::fromUtf8(kGoodListRow),
                                           QStringLiteral("00-09|0x0009|0|-|Speed Direction Search  Operating Current ||"
                                                          "@0|-99.99|2*@24|100|RMK|5+|deiMotorFla,deiJogFrequency|default,divisor")}));
    // Variants attach to their row in file order; '-' as a list value gives an empty text and 0-4
    // a closed version range.
    ASSERT_TRUE(fixtures::read(reader, FileKind::Variants,
                               QStringList{QStringLiteral("00-09|title|5|6|Reserved"), QStringLiteral("00-09|unit|7|13|°C"),
                                           QStringLiteral("00-09|list|5|13|-"), QStringLiteral("00-09|versions|7|13|0-4")}));
    const ParameterRow *row = reader.data().parameter(QStringLiteral("00-09"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->source.where(), QStringLiteral("parameters/group00.tsv:3"));
    EXPECT_EQ(row->group, 0);
    EXPECT_EQ(row->index, 9);
    EXPECT_EQ(row->registerAddress, 0x0009);
    EXPECT_EQ(row->edit, 0);
    EXPECT_TRUE(row->list.isEmpty());
    // Double and trailing blanks of titles are kept; an empty unit stays empty.
    EXPECT_EQ(row->title, QStringLiteral("Speed Direction Search  Operating Current "));
    EXPECT_TRUE(row->unit.isEmpty());
    // Plain numbers are kept as integers with four decimal places, so -99.99 becomes -999900,
    // while 2*@24 keeps table 24 with the factor 2.
    EXPECT_EQ(row->defaultValue, ValueCell::fromTable(0));
    EXPECT_EQ(row->minimum, ValueCell::fromNumber(-999900));
    EXPECT_EQ(row->maximum, ValueCell::fromTable(24, 2));
    EXPECT_EQ(row->divisor, 100);
    // The letters R, M and K together give these three flags.
    EXPECT_EQ(row->flags, ParameterFlag::RunTimeChangeable | ParameterFlag::MonitorOnly | ParameterFlag::ModelDependent);
    // 5+ has no upper bound, stored as kOpenEnd.
    EXPECT_EQ(row->versions, (VersionSet{5, VersionSet::kOpenEnd}));
    EXPECT_EQ(row->bindings, (QStringList{QStringLiteral("deiMotorFla"), QStringLiteral("deiJogFrequency")}));
    EXPECT_EQ(row->chosen, ChosenCell::Default | ChosenCell::Divisor);
    ASSERT_EQ(row->variants.size(), 4);
    EXPECT_EQ(row->variants[0].field, ParameterField::Title);
    EXPECT_EQ(row->variants[0].text, QStringLiteral("Reserved"));
    EXPECT_EQ(row->variants[1].text, QStringLiteral("°C"));
    EXPECT_EQ(row->variants[1].source.where(), QStringLiteral("parameters/group00-variants.tsv:3"));
    EXPECT_TRUE(row->variants[2].text.isEmpty());
    EXPECT_EQ(row->variants[3].versions, (VersionSet{0, 4}));
}

TEST(TableDataReader, ListItemsKeepOrderRangesAndTexts)
{
    TableDataReader reader;
    // The texts test that a trailing blank and non-ASCII text survive reading.
    ASSERT_TRUE(fixtures::read(reader, FileKind::Lists,
                               QStringList{QStringLiteral("pliPIDUnit|0|°F|0|13"), QStringLiteral("pliPumpInterval|0|Disabled |0|13"),
                                           QStringLiteral("pliPumpInterval|1|Enabled |3|7")}));
    const TableData &data = reader.data();
    // Lists are kept in file order with their items; each item keeps its own index range, 3 to 7
    // for Enabled.
    ASSERT_EQ(data.parameterLists.size(), 2);
    EXPECT_EQ(data.parameterLists[0].name, QStringLiteral("pliPIDUnit"));
    EXPECT_EQ(data.parameterLists[0].items[0].text, QStringLiteral("°F"));
    const ListItem &enabled = data.parameterList(QStringLiteral("pliPumpInterval"))->items[1];
    EXPECT_EQ(enabled.value, 1);
    EXPECT_EQ(enabled.text, QStringLiteral("Enabled "));
    EXPECT_EQ(enabled.from, 3);
    EXPECT_EQ(enabled.to, 7);
}

TEST(TableDataReader, MonitorSignalsKeepEveryField)
{
    TableDataReader reader;
    // The base monitor file holds six rows after the header, the placeholder row 1 first.
    ASSERT_TRUE(fixtures::read(reader, FileKind::MonitorSignals, fixtures::baseMonitorSignals()));
    const QList<MonitorSignal> &rows = reader.data().monitorSignals;
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0].list, QStringLiteral("oliNone"));
    // The placeholder's '-' operation is kept as an empty string and its mask as 0.
    EXPECT_TRUE(rows[0].operation.isEmpty());
    EXPECT_EQ(rows[0].mask, 0x0000);
    EXPECT_EQ(rows[0].saveId, QStringLiteral("NotUsd"));
    EXPECT_EQ(rows[0].legacyIndex, 0);
    // '-' in save_id and legacy_index gives a null string and -1; SignalHalfSaveId requires both
    // to be '-' or both given.
    EXPECT_EQ(rows[1].saveId, QString());
    EXPECT_EQ(rows[1].legacyIndex, -1);
    EXPECT_EQ(rows[3].list, QStringLiteral("oliResetParameter"));
    const MonitorSignal &current = rows[4];
    EXPECT_EQ(current.registerAddress, 0x0C12);
    EXPECT_EQ(current.identities, (QStringList{QStringLiteral("deiDemoMode3"), QStringLiteral("deiOutputCurrent")}));
    EXPECT_EQ(current.operation, QStringLiteral("aooDivideThenMultiply"));
    EXPECT_EQ(current.value1, 10);
    EXPECT_EQ(current.precision, 1);
    EXPECT_EQ(current.maximum, ValueCell::fromTable(0));
    // Demo values use the same fixed scale as other numbers; 11000 on the last row is already
    // scaled.
    EXPECT_EQ(current.demoBase, 65535 * kTableFixedScale);
    EXPECT_EQ(current.demoSpread, 5 * kTableFixedScale);
    EXPECT_TRUE(current.advances);
    EXPECT_FALSE(current.monitorOnly);
    EXPECT_EQ(rows[5].identities, (QStringList{QStringLiteral("deiDemoMode1"), QStringLiteral("PidOut_Addr")}));
    // A symbolic maximum is kept as the symbol itself, though the max column of parameter rows
    // rejects the same text (RowsSymbolNotAllowed).
    EXPECT_EQ(rows[5].maximum, ValueCell::fromSymbol(QStringLiteral("Max_Freq")));
    EXPECT_EQ(rows[5].demoBase, 11000);
}

// ---- Checks across files --------------------------------------------------------------------------

TEST(TableDataReader, FinishChecksReferencesBetweenFiles)
{
    // Every file in a case reads without error on its own; finish then reports what needs all
    // files: per-model tables no line defines (@44, and @45 inside 2*@45), list kinds without
    // items, group registers and reach, and the counts of 14 versions and 41 models. A group's
    // register belongs to its first row and each later row in it takes the next one, so group 2 at
    // 0x0D08 from row 4 makes row 5 expect 0x0D09; the last group must end at the last monitor
    // row, 6.
    const struct
    {
        const char *name;
        std::vector<std::pair<FileKind, QStringList>> files;
        QStringList errors;
    } cases[] = {
        {"Per-model table that no line defines",
         {{FileKind::ModelValues, fixtures::baseModelValues()},
          {FileKind::Rows, {QStringLiteral("00-14|0x000E|0|-|Acceleration Time 1|sec.|@44|0.1|6000|10|R|all|-|-")}},
          {FileKind::Variants, {QStringLiteral("00-14|max|5|13|2*@45")}}},
         {QStringLiteral("parameters/group00.tsv:2: unknown per-model table @44 in default"),
          QStringLiteral("parameters/group00-variants.tsv:2: unknown per-model table @45 in value")}},
        {"Monitor list without items",
         {{FileKind::MonitorSignals, fixtures::baseMonitorSignals()},
          {FileKind::MonitorLists, {QStringLiteral("oliTerminal|0|Open|")}},
          {FileKind::ModelValues, fixtures::baseModelValues()}},
         {QStringLiteral("monitor_signals.tsv:5: monitor list oliResetParameter has no items")}},
        {"Group register that is not its first row's",
         {{FileKind::MonitorSignals, fixtures::baseMonitorSignals()},
          {FileKind::MonitorGroups, {QStringLiteral("1|0x0D00|2|3"), QStringLiteral("2|0x0D08|4|4"), QStringLiteral("3|0x0C13|5|6")}}},
         {QStringLiteral("monitor_signals.tsv:6: register 0x0C12 of row 5 does not follow its group 3 (0x0C13 expected)")}},
        {"Group that does not reach the last row",
         {{FileKind::MonitorSignals, fixtures::baseMonitorSignals()},
          {FileKind::MonitorGroups, {QStringLiteral("1|0x0D00|2|3"), QStringLiteral("2|0x0D08|4|5")}}},
         {QStringLiteral("monitor_signals.tsv:6: register 0x0C12 of row 5 does not follow its group 2 (0x0D09 expected)"),
          QStringLiteral("monitor_groups.tsv:3: the last group ends at row 5 (the last monitor row 6 expected)")}},
        {"Too few versions and models",
         {{FileKind::Versions, {QStringLiteral("0|0|Standard Software|STD|-")}},
          {FileKind::Models, {QStringLiteral("1|1|Q740-2001: 1HP / 0.75kW 230V|200/230 V|0")}}},
         {QStringLiteral("software_versions.tsv: 14 software versions expected, 1 found"),
          QStringLiteral("drive_models.tsv: 41 drive models expected, 1 found")}},
    };
    for (const auto &c : cases) {
        TableDataReader reader;
        for (const auto &[kind, lines] : c.files)
            fixtures::read(reader, kind, lines);
        // Confirms the reads were clean, so every error compared afterwards comes from finish.
        EXPECT_TRUE(reader.errors().isEmpty()) << c.name;
        EXPECT_FALSE(reader.finish()) << c.name;
        EXPECT_EQ(errorTexts(reader), c.errors) << c.name;
    }
}

TEST(TableDataReader, FinishAcceptsConsistentFiles)
{
    // Software versions and drive models are not read here and finish still passes, so their
    // counts are not checked against files never read.
    TableDataReader reader;
    ASSERT_TRUE(fixtures::read(reader, FileKind::ModelValues, fixtures::baseModelValues()));
    ASSERT_TRUE(fixtures::read(reader, FileKind::Rows, fixtures::baseRows()));
    ASSERT_TRUE(fixtures::read(reader, FileKind::MonitorSignals, fixtures::baseMonitorSignals()));
    ASSERT_TRUE(fixtures::read(reader, FileKind::MonitorGroups, fixtures::baseMonitorGroups()));
    // Monitor row 4 names oliResetParameter, so one item of that list is enough to satisfy the
    // list check.
    ASSERT_TRUE(fixtures::read(reader, FileKind::MonitorLists, QStringList{QStringLiteral("oliResetParameter|0|No Reset|")}));
    EXPECT_TRUE(reader.finish()) << errorTexts(reader).join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace q740
