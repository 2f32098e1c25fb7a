// The parameter report's rows per report kind on a hand-built table, the texts and visibility
// filled in before output, and the values the data band asks for.

#include "app-grid/GridFixture.h"

#include "app/report/ParameterReport.h"
#include "model/VarDriveState.h"
#include "model/VarDrivePredicates.h"
#include "platform/report/ReportLayouter.h"

namespace q740::test {
namespace {

// Checks the rows ParameterReport prepares for each report kind from the fixture's sample
// parameter table, the texts and visibility it sets before output, and its layout. A test sets the
// kind in the shared project state and calls Initialize_Print_Overview. It then reads each of
// ReportRowCount rows by field name through PrmReportGetValue and compares them with the grid's
// cells. prepare builds a ReportDocument whose items are checked by name, and ReportLayouter then
// lays it out into pages. red builds the bold red wrapper the report uses for the modified star
// and the [M] marker.
QString red(const QString &text)
{
    return QStringLiteral("<FONT COLOR=\"#FF0000\"><b>") + text + QStringLiteral("</b></FONT>");
}

// The group letter plus '1' is the key for GroupName, and the name is wrapped bold and underlined;
// program and search headings start with a blank, modified-report headings do not.
QString heading(char group, bool blank)
{
    return (blank ? QStringLiteral(" ") : QString()) + QStringLiteral("<b><u>")
        + GroupName(QString(QLatin1Char(group)) + QLatin1Char('1')) + QStringLiteral("</u></b>");
}

class ParameterReportTest : public GridTest
{
protected:
    void SetUp() override
    {
        // The sample table gives six visible rows in groups A, C and F, plus rows that no report
        // shows.
        buildSampleTable();
        // Row 10: a modified parameter whose title is longer than 32 characters.
        addParam({'F', "Frequency Reference Upper Limit Value", 80_cy, 100_cy, 1_cy, "%"});
        // Called after the added row, as ColumnsGrowPastNineHundredRows does too after its own
        // additions.
        afterTableBuild();
    }

    // Column 0 and 1 of every prepared row.
    static QList<QStringList> rows()
    {
        QList<QStringList> result;
        // ReportRowCount from the last preparation bounds the loop, so rows() reflects whichever
        // kind was prepared last.
        for (int r = 0; r < projectState().ReportRowCount; ++r) {
            QString number;
            QString title;
            ParameterReport::PrmReportGetValue(QStringLiteral("prm"), number, r);
            ParameterReport::PrmReportGetValue(QStringLiteral("title"), title, r);
            result << QStringList{number, title};
        }
        return result;
    }

    static QStringList numbers()
    {
        QStringList result;
        for (const QStringList &row : rows())
            result << row[0];
        return result;
    }

    QStringList prepared(quint8 kind, const QString &search = {})
    {
        // The kind is read from project state, so it is set before Initialize_Print_Overview
        // builds the rows.
        projectState().ReportType = kind;
        ParameterReport::Initialize_Print_Overview(1, search);
        return numbers();
    }

    static QString value(const char *name, int record)
    {
        // Starting from "unchanged" lets a test tell a name or record that PrmReportGetValue
        // ignores from one it sets to empty.
        QString result = QStringLiteral("unchanged");
        ParameterReport::PrmReportGetValue(QString::fromLatin1(name), result, record);
        return result;
    }
};

// A title longer than 32 characters is cut to this prefix before the "..." marker.
const QString kCut = QStringLiteral("Frequency Reference Upper Limit ");

TEST_F(ParameterReportTest, ProgramValuesListEveryVisibleRowUnderBlankHeadingsWithMarkers)
{
    prepared(kReportProgram);
    // In the program kind headings start with a blank, unmodified numbers start with a blank where
    // modified ones carry a red star, and modified titles end in "..." and a red [M].
    const QList<QStringList> expected{
        {heading('A', true), QString()},
        {QStringLiteral(" 00-00"), QStringLiteral("Acceleration Time 1")},
        {red(QStringLiteral("*")) + QStringLiteral("00-01"),
         QStringLiteral("Deceleration Time 1...") + red(QStringLiteral(" [M]"))},
        {heading('C', true), QString()},
        {QStringLiteral(" 02-00"), QStringLiteral("Motor Rated Current")},
        {QStringLiteral(" 02-01"), QStringLiteral("Motor Poles")},
        {heading('F', true), QString()},
        {red(QStringLiteral("*")) + QStringLiteral("05-00"),
         QStringLiteral("Speed Search Level...") + red(QStringLiteral(" [M]"))},
        {red(QStringLiteral("*")) + QStringLiteral("05-01"), kCut + QStringLiteral("...") + red(QStringLiteral(" [M]"))},
    };
    EXPECT_EQ(rows(), expected);
    // Guards the expectation itself: the prefix is exactly 32 characters.
    EXPECT_EQ(kCut.size(), 32);
}

TEST_F(ParameterReportTest, ValueColumnsHoldProgramDefaultAndItemTextAsTheGridShowsThem)
{
    prepared(kReportProgram);
    // Row 5 of the report is "Motor Poles" (table row 6), row 7 "Speed Search Level" (row 9).
    EXPECT_EQ(value("value", 5), cell(6, Grid::WORKVALUE));
    EXPECT_EQ(value("value2", 5), cell(6, Grid::DEFAULTSETTING));
    // info is the program value's item text: four poles gives "04:Four".
    EXPECT_EQ(value("info", 5), QStringLiteral("04:Four"));
    EXPECT_EQ(value("value", 7), cell(9, Grid::WORKVALUE));
    EXPECT_EQ(value("value2", 7), cell(9, Grid::DEFAULTSETTING));
    // Speed Search Level is modified, so program value and default differ.
    EXPECT_NE(value("value", 7), value("value2", 7));
    EXPECT_EQ(value("info2", 7), QString());
    // A heading row has only its first column.
    for (const char *name : {"title", "value", "value2", "info", "info2"})
        EXPECT_EQ(value(name, 0), QString()) << name;
    // Record 0 is the first group heading and record 1 a parameter.
    EXPECT_TRUE(ParameterReport::isHeadingRow(0));
    EXPECT_FALSE(ParameterReport::isHeadingRow(1));
}

TEST_F(ParameterReportTest, ModifiedReportHasOnlyModifiedRowsWithFullTitlesAndHeadingsWithoutBlank)
{
    // Only modified rows, with whole titles and no "...", [M], leading blank or star.
    prepared(kReportModified);
    const QList<QStringList> expected{
        {heading('A', false), QString()},
        {QStringLiteral("00-01"), QStringLiteral("Deceleration Time 1")},
        {heading('F', false), QString()},
        {QStringLiteral("05-00"), QStringLiteral("Speed Search Level")},
        {QStringLiteral("05-01"), QStringLiteral("Frequency Reference Upper Limit Value")},
    };
    EXPECT_EQ(rows(), expected);
}

TEST_F(ParameterReportTest, ComparisonRowsHoldTheDriveValuesBesideTheProgramValues)
{
    const QStringList program = prepared(kReportProgram);
    // The drive: every row as the program has it, except "Speed Search Level" (150 in the program)
    // at 135 and "Motor Poles" (4) at 2.
    for (int row = 1; row <= Tables().ParameterCount; ++row) {
        PRM_REC &record = *params().row(row);
        // Copying the current control-mode column into the drive column makes every drive value
        // equal the program's before the two exceptions below.
        record.Value_Index[kDriveValueColumn] = record.Value_Index[driveState().ControlModeColumn];
    }
    params().row(9)->Value_Index[kDriveValueColumn] = 135_cy;
    params().row(6)->Value_Index[kDriveValueColumn] = 2_cy;
    // Refreshes the grid for a comparison and shows the drive overview, so the DriveSetting cells
    // read below hold these drive values.
    overview().Update_Parameter_Table(0, 1, kReportComparison, true);
    overview().Show_drive_setting_overview();

    EXPECT_EQ(prepared(kReportComparison), program) << "the same rows as the program values";
    // Report row 1 is "Acceleration Time 1" (table row 1), 5 "Motor Poles" (6), 7 "Speed Search
    // Level" (9): the program value, then the drive's, marked where they differ, as in the grid.
    EXPECT_EQ(value("value", 1), cell(1, Grid::WORKVALUE));
    EXPECT_EQ(value("value2", 1), cell(1, Grid::DriveSetting));
    EXPECT_EQ(value("value", 7), cell(9, Grid::WORKVALUE));
    // A differing drive value is wrapped in kDriveDifferentColor, bold, rather than the red of the
    // modified marker.
    const QString marked = QStringLiteral("<FONT COLOR=\"") + ParameterReport::kDriveDifferentColor
        + QStringLiteral("\"><b>") + cell(9, Grid::DriveSetting) + QStringLiteral("</b></FONT>");
    EXPECT_EQ(value("value2", 7), marked);
    EXPECT_TRUE(cell(9, Grid::DriveSetting).startsWith(QStringLiteral("135")));
    EXPECT_EQ(value("info", 5), QStringLiteral("04:Four"));
    EXPECT_EQ(value("info2", 5), cell(6, Grid::Description2));
    // In a comparison info2 is the drive value's item text: two poles gives "02:Two".
    EXPECT_EQ(value("info2", 5), QStringLiteral("02:Two"));
    EXPECT_NE(value("value2", 5), value("value", 5));

    // The other kinds keep the default in that column and leave the drive's item text out.
    prepared(kReportProgram);
    EXPECT_EQ(value("value2", 7), cell(9, Grid::DEFAULTSETTING));
    EXPECT_EQ(value("info2", 5), QString());
}

// One search case: the gtest name, the text typed, and the expected number column.
struct SearchCase
{
    const char *name;
    const char *text;
    QStringList numbers;
};

class ParameterReportSearchTest : public ParameterReportTest, public ::testing::WithParamInterface<SearchCase>
{
};

TEST_P(ParameterReportSearchTest, ListsTheMatchingRowsUnderTheirHeadings)
{
    // Each search passes its text to Initialize_Print_Overview and compares only the number
    // column, headings included.
    EXPECT_EQ(prepared(kReportSearch, QString::fromLatin1(GetParam().text)), GetParam().numbers);
}

const QString kStar = red(QStringLiteral("*"));

// A match may be by number, title in any case, value text or default text, and each match brings
// its group heading. "12.5" is found only in 00-01's value, and "120" only in 05-00's default. A
// read-only row is never listed, even when its own title is typed.
INSTANTIATE_TEST_SUITE_P(
    Search, ParameterReportSearchTest,
    ::testing::Values(
        SearchCase{"EmptyBoxListsEveryRow", "",
                   {heading('A', true), QStringLiteral(" 00-00"), kStar + QStringLiteral("00-01"), heading('C', true),
                    QStringLiteral(" 02-00"), QStringLiteral(" 02-01"), heading('F', true),
                    kStar + QStringLiteral("05-00"), kStar + QStringLiteral("05-01")}},
        SearchCase{"ByNumber", "02-01", {heading('C', true), QStringLiteral(" 02-01")}},
        SearchCase{"ByTitleInAnyCase", "deceleration", {heading('A', true), kStar + QStringLiteral("00-01")}},
        SearchCase{"ByValueText", "12.5", {heading('A', true), kStar + QStringLiteral("00-01")}},
        SearchCase{"OnlyInTheDefaultsText", "120", {heading('F', true), kStar + QStringLiteral("05-00")}},
        SearchCase{"ReadOnlyRowNeverMatches", "Output Current", {}},
        SearchCase{"NothingMatches", "no such text", {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ParameterReportTest, ReadOnlyAndHiddenRowsAreInNoReport)
{
    for (const quint8 kind : {kReportProgram, kReportComparison, kReportModified, kReportSearch}) {
        // endsWith is used because a number may start with a blank or a red star.
        for (const QString &number : prepared(kind)) {
            EXPECT_FALSE(number.endsWith(QStringLiteral("00-02"))) << int(kind); // read-only
            EXPECT_FALSE(number.endsWith(QStringLiteral("01-00"))) << int(kind); // another control mode
            EXPECT_FALSE(number.endsWith(QStringLiteral("03-00"))) << int(kind); // factory access
            EXPECT_FALSE(number.endsWith(QStringLiteral("04-00"))) << int(kind); // another version
        }
    }
}

// G to Z are 20 groups: 19 of 44 rows plus 49 in Z make 885, and with the sample's 9 report rows
// and 20 new headings the report holds 914 rows.
TEST_F(ParameterReportTest, ColumnsGrowPastNineHundredRows)
{
    // 885 more table rows in 20 groups: 914 report rows with their headings.
    for (char group = 'G'; group <= 'Z'; ++group)
        for (int i = 0; i < (group == 'Z' ? 49 : 44); ++i)
            addParam({group, "Spare", 1_cy, 1_cy, 1_cy, ""});
    afterTableBuild();
    prepared(kReportProgram);
    EXPECT_EQ(projectState().ReportRowCount, 9 + 20 + 885);
    // Z is group 25, and its last rows 47 and 48 fill records 912 and 913; record 914 is past the
    // end, so the value stays untouched.
    EXPECT_EQ(value("prm", 912), QStringLiteral(" 25-47"));
    EXPECT_EQ(value("prm", 913), QStringLiteral(" 25-48"));
    EXPECT_EQ(value("prm", 914), QStringLiteral("unchanged"));
}

TEST_F(ParameterReportTest, GetValueComparesNamesWithoutCaseAndLeavesOtherNamesAlone)
{
    prepared(kReportProgram);
    // Field names match without case, while an unknown name or a negative record leaves the value
    // as it was.
    EXPECT_EQ(value("PRM", 1), QStringLiteral(" 00-00"));
    EXPECT_EQ(value("Title", 1), QStringLiteral("Acceleration Time 1"));
    EXPECT_EQ(value("prmx", 1), QStringLiteral("unchanged"));
    EXPECT_EQ(value("prm", -1), QStringLiteral("unchanged"));
}

// ---- Before print ----

struct KindCase
{
    // One row of the kind table, read by TitleAndVisibleItems.
    const char *name;
    quint8 kind;
    const char *title;
    bool compare;    // "Compare to:" with the compared drive, and the drive information column
    bool secondValue; // the second value column (default, or the drive's in a comparison)
    const char *secondCaption;
};

class ParameterReportKindTest : public ParameterReportTest, public ::testing::WithParamInterface<KindCase>
{
};

// Keeps the text and visibility of the last item with that exact name; a hidden item, or none of
// that name, gives "<hidden>".
QString textOf(ReportDocument &doc, const char *name)
{
    QString text;
    bool visible = false;
    doc.forEachItem(QString::fromLatin1(name), Qt::CaseSensitive, [&](ReportItem &item) {
        text = item.text;
        visible = item.visible;
    });
    return visible ? text : QStringLiteral("<hidden>");
}

TEST_P(ParameterReportKindTest, TitleAndVisibleItems)
{
    const KindCase &c = GetParam();
    // The selection: model code 7 at position 1 of the model list, software version 1.25.
    auto model = std::make_unique<INVERTER_REC>();
    model->InvNum = {7, 7};
    model->InvStr = QStringLiteral("Q740-4007: 400 V 0.75 kW");
    // Model code 7 and version index 0 set below select these two records.
    Tables().DriveModelTable[1] = std::move(model);
    Tables().DriveModelCount = 1;
    auto version = std::make_unique<FLASH_REC>();
    version->FlashVersionDisplay = QStringLiteral("1.25");
    Tables().FlashVersionTable[0] = std::move(version);
    driveState().DriveModelCode = 7;
    driveState().SoftwareVersionIndex = 0;
    projectState().ReportType = c.kind;
    projectState().CurrentProjectName = QStringLiteral("Pump station");
    projectState().ProjectUserName = QStringLiteral("Technician");
    const ComparedDrive drive{QStringLiteral("Q740-4015: 400 V 1.5 kW"), QStringLiteral("1.30")};
    // The compared drive's texts are passed straight to prepare; only a comparison shows them.
    ReportDocument doc = ParameterReport::prepare({}, {}, drive);

    EXPECT_EQ(textOf(doc, "ReportTitle"), QString::fromLatin1(c.title));
    EXPECT_EQ(textOf(doc, "ProjectName"), QStringLiteral("Pump station"));
    EXPECT_EQ(textOf(doc, "UserName"), QStringLiteral("Technician"));
    EXPECT_EQ(textOf(doc, "PrintFooter"), QStringLiteral("ZEMO Q740 Link Software"));
    EXPECT_EQ(textOf(doc, "Memo14"), QStringLiteral("Program (Q740 Selected / Connected):"));
    EXPECT_EQ(textOf(doc, "PageNumber"), QStringLiteral("[Page#]/[TotalPages#]"));
    // The program's selection in every kind; a comparison names the drive it was compared to.
    EXPECT_EQ(textOf(doc, "ModelNumber"), QStringLiteral("Q740-4007: 400 V 0.75 kW"));
    EXPECT_EQ(textOf(doc, "SoftwareVersion"), QStringLiteral("1.25"));
    const QString hidden = QStringLiteral("<hidden>");
    EXPECT_EQ(textOf(doc, "DRIVECOMPARELABEL"), c.compare ? QStringLiteral("Compare to:") : hidden);
    EXPECT_EQ(textOf(doc, "ModelNumber2"), c.compare ? drive.model : hidden);
    EXPECT_EQ(textOf(doc, "SoftwareVersion2"), c.compare ? drive.version : hidden);
    EXPECT_EQ(textOf(doc, "Info2Label"), c.compare ? QStringLiteral("Q740\rSetting Info") : hidden);
    EXPECT_EQ(textOf(doc, "Value2Label"), c.secondValue ? QString::fromLatin1(c.secondCaption) : hidden);
    // Field columns follow the same flags as their captions, while the first value column shows in
    // every kind.
    EXPECT_EQ(doc.column(QStringLiteral("Info2Field"))->visible, c.compare);
    EXPECT_EQ(doc.column(QStringLiteral("Value2Field"))->visible, c.secondValue);
    EXPECT_TRUE(doc.column(QStringLiteral("ValueField"))->visible);
}

// Program and comparison show a second value column with different captions; modified and search
// show neither second column.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ParameterReportKindTest,
    ::testing::Values(
        KindCase{"Program", kReportProgram, "Parameter Settings Report (Program)", false, true, "Default\rSetting"},
        KindCase{"Comparison", kReportComparison, "Parameters Comparison", true, true, "Q740\rSetting"},
        KindCase{"Modified", kReportModified, "Modified Parameters", false, false, ""},
        KindCase{"Search", kReportSearch, "Parameter Settings - Search (Program)", false, false, ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ParameterReportTest, ThreeInformationLinesGiveExactlyThoseLines)
{
    projectState().ProjectInfoLines[0].LINE = QStringLiteral("Line one");
    projectState().ProjectInfoLines[1].LINE = QStringLiteral("Line two");
    projectState().ProjectInfoLines[2].LINE = QStringLiteral("Line three");
    ReportDocument doc = ParameterReport::prepare({}, projectInfoLines());
    // Each information line is followed by a CR, the last one too.
    EXPECT_EQ(textOf(doc, "UserInfo"), QStringLiteral("Line one\rLine two\rLine three\r"));
    const ReportLayoutResult laid = ReportLayouter::layout(doc);
    ASSERT_TRUE(laid.outcome.ok()) << laid.outcome.text.toStdString();
    QString shown;
    for (const DrawOp &op : laid.report.pages[0].ops)
        if (op.name == QStringLiteral("UserInfo"))
            shown = op.plainText();
    // Empty parts are dropped, so the trailing CR adds no fourth line.
    EXPECT_EQ(shown.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("Line one"), QStringLiteral("Line two"), QStringLiteral("Line three")}));
}

TEST_F(ParameterReportTest, LaidOutReportHasHeadingsInTheOutlineAndEveryItemOfTheTitleBand)
{
    projectState().ReportType = kReportProgram;
    const ReportLayoutResult laid = ReportLayouter::layout(ParameterReport::prepare({}, {}));
    ASSERT_TRUE(laid.outcome.ok()) << laid.outcome.text.toStdString();
    // With only the sample rows the report fits on one page, and its three group headings become
    // the page outline.
    ASSERT_EQ(laid.report.pageCount(), 1);
    const LaidOutPage &page = laid.report.pages[0];
    ASSERT_EQ(page.headings.size(), 3);
    EXPECT_EQ(page.headings[0].text.trimmed(), GroupName(QStringLiteral("A1")));
    const QStringList texts = page.texts();
    // Captions, page number and footer of the title and header bands are all looked for in one
    // joined string of the page's texts.
    for (const char *text : {"Information", "Series:", "Firmware Version:", "Project:", "User:", "Parameter", "Value",
                             "Information", "1/1", "ZEMO Q740 Link Software"})
        EXPECT_TRUE(texts.join(QLatin1Char('|')).contains(QString::fromLatin1(text))) << text;
}

} // namespace
} // namespace q740::test
