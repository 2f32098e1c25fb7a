// The group tree and the overview grid on a hand-built table: which groups and rows appear for a
// control mode, software version and access level, what each cell says, the colours after a
// comparison, and which rows a refresh reports.

#include "GridFixture.h"

#include <QBrush>
#include <QSignalSpy>

namespace q740::test {
namespace {

using TreeCaptions = QStringList;

// ---- Which groups and rows appear ----------------------------------------------------------------

struct VisibilityCase
{
    // Each field is set before the build, since the build's refresh reads all of them.
    const char *name;
    quint8 column;      // ControlModeColumn
    int version;        // SoftwareVersionIndex
    bool factory;       // FactoryMode
    // Table rows of the sample table in ascending order, as shown under the root node.
    QList<int> rows;    // expected grid rows (ParameterTable rows)
    // Captions of the group nodes only; the test adds the root caption first and "Modified" last.
    TreeCaptions groups;
};

class GridVisibilityTest : public GridTest, public ::testing::WithParamInterface<VisibilityCase>
{
};

TEST_P(GridVisibilityTest, TreeAndGridHoldExactlyTheVisibleRows)
{
    const VisibilityCase &c = GetParam();
    buildSampleTable();
    // These three settings decide visibility and must be in place before afterTableBuild().
    driveState().ControlModeColumn = c.column;
    driveState().SoftwareVersionIndex = c.version;
    programOptions().FactoryMode = c.factory;
    afterTableBuild();

    QStringList expectedTree{QStringLiteral("Q740 Parameters")};
    expectedTree << c.groups << QStringLiteral("Modified");
    EXPECT_EQ(treeCaptions(), expectedTree);
    EXPECT_EQ(shown(), c.rows) << "root node shows every visible row";
    EXPECT_EQ(grid().rowCount(), c.rows.size());
    EXPECT_EQ(overview().selectedStateIndex(), Tree::kRootStateIndex);
}

// Traced on the sample table: in mode 0 row 4 (mode 1 only), row 7 (advanced) and row 8 (version 3
// only) are hidden, so groups 01, 03 and 04 lose their nodes; each further case brings back
// exactly one of those rows and its group.
INSTANTIATE_TEST_SUITE_P(
    Modes, GridVisibilityTest,
    ::testing::Values(
        VisibilityCase{"Mode0", 0, 0, false, {1, 2, 3, 5, 6, 9},
                       {"00:Basic", "02:IM Motor", "05:Multi-Speed"}},
        VisibilityCase{"Mode1", 1, 0, false, {1, 2, 3, 4, 5, 6, 9},
                       {"00:Basic", "01:V/F Control", "02:IM Motor", "05:Multi-Speed"}},
        VisibilityCase{"FactoryAccess", 0, 0, true, {1, 2, 3, 5, 6, 7, 9},
                       {"00:Basic", "02:IM Motor", "03:External Digital Input and Output", "05:Multi-Speed"}},
        VisibilityCase{"Version3", 0, 3, false, {1, 2, 3, 5, 6, 8, 9},
                       {"00:Basic", "02:IM Motor", "04:External Analog Input and Output", "05:Multi-Speed"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(GridTest, TreeNumbersItsGroupNodesAndEndsWithModified)
{
    buildSampleTable();
    afterTableBuild();
    const QModelIndex root = tree().rootIndex();
    // Three group nodes (A, C, F) in mode 0 plus the Modified node.
    ASSERT_EQ(tree().rowCount(root), 4);
    QList<int> states;
    QStringList keys;
    for (int i = 0; i < 4; ++i) {
        states << Tree::stateIndexOf(tree().index(i, 0, root));
        keys << tree().index(i, 0, root).data(Tree::GroupKeyRole).toString();
    }
    // Group nodes are numbered 1 to 3 in order; Modified takes 29999 whatever the count of groups.
    EXPECT_EQ(states, (QList<int>{1, 2, 3, 29999}));
    // Keys are Menu plus Menu_Sub, "A1" for group 00; the Modified node has no key.
    EXPECT_EQ(keys, (QStringList{"A1", "C1", "F1", ""}));
    EXPECT_EQ(Tree::stateIndexOf(root), 0);
}

// A group without a visible row takes no node; the nodes after it are numbered one less than the
// rows' group numbers, and each node still shows its own group.
TEST_F(GridTest, EachGroupNodeShowsOnlyItsOwnRows)
{
    buildSampleTable();
    afterTableBuild();
    const struct
    {
        const char *caption;
        QList<int> rows;
    } cases[] = {
        {"00:Basic", {1, 2, 3}},
        {"02:IM Motor", {5, 6}},
        {"05:Multi-Speed", {9}},
    };
    for (const auto &c : cases) {
        selectNode(QString::fromLatin1(c.caption));
        EXPECT_EQ(shown(), c.rows) << c.caption;
        // Selecting a group node leaves the report type at the program report.
        EXPECT_EQ(projectState().ReportType, kReportProgram);
    }
    // Row 5 counts as group 3 of the table, the "02:IM Motor" node is number 2.
    EXPECT_EQ(cell(5, Grid::TreeGroupIndex), QStringLiteral("3"));
    EXPECT_EQ(stateOfCaption(QStringLiteral("02:IM Motor")), 2);
}

TEST_F(GridTest, ControlModeChangeAndRebuildChangeTreeAndGrid)
{
    buildSampleTable();
    afterTableBuild();
    // Row 4 is visible only in mode 1, so the first build in mode 0 leaves it out.
    EXPECT_FALSE(shown().contains(4));

    // Changing the column alone is not enough; the rebuild's refresh has to run for the tree and
    // grid to follow.
    driveState().ControlModeColumn = 1;
    afterTableBuild();
    EXPECT_TRUE(shown().contains(4));
    EXPECT_TRUE(treeCaptions().contains(QStringLiteral("01:V/F Control")));
    selectNode(QStringLiteral("01:V/F Control"));
    EXPECT_EQ(shown(), QList<int>{4});
}

TEST_F(GridTest, ContinuationRowsAreNotRowsOfTheGrid)
{
    // Row 1 is a normal parameter; row 2 is a continuation row in the same group, which the grid
    // must not list.
    addParam({'A', "Run Hours", 0_cy, 0_cy, 1_cy, "h"});
    RowSpec upper;
    upper.continuation = true;
    PRM_REC &high = addRow(params(), upper);
    high.Menu = QLatin1Char('A');
    afterTableBuild();
    EXPECT_EQ(shown(), QList<int>{1});
}

// ---- Cells ---------------------------------------------------------------------------------------

// Under a German number format the grid's values read like the edit dialog's and the status bar's.
TEST_F(GridTest, ValuesFollowTheSystemNumberFormat)
{
    const ScopedNumberFormat german{germanFormat()};
    // 1234.5 with divisor 10 is shown with one decimal; under the German format the thousands
    // separator is a dot and the decimal mark a comma, hence "1.234,5 s".
    addParam({'A', "Accel Time", 1234.5_cy, 0_cy, 10_cy, "s"});
    afterTableBuild();
    EXPECT_EQ(cell(1, Grid::WORKVALUE), QStringLiteral("1.234,5 s"));
    EXPECT_EQ(cell(1, Grid::DEFAULTSETTING), QStringLiteral("0,0 s"));
}


struct CellCase
{
    const char *name;
    int row;
    Grid::Column column;
    const char *text;
};

class GridCellTest : public GridTest, public ::testing::WithParamInterface<CellCase>
{
};

TEST_P(GridCellTest, CellText)
{
    buildSampleTable();
    afterTableBuild();
    const CellCase &c = GetParam();
    EXPECT_EQ(cell(c.row, c.column), QString::fromUtf8(c.text));
}

// Worked values: row 6 is group 02 index 1, so its address is 2 × 256 + 1 = 513, 0201h; PRMNUM
// shows the table row 6, not the record's own PRMNUM 1; the read-only row's default reads "--" and
// it never counts as modified even though 4.2 differs from 0.0; TreeSubGroupIndex of row 9 is 6, F
// being the sixth group letter.
INSTANTIATE_TEST_SUITE_P(
    Cells, GridCellTest,
    ::testing::Values(
        CellCase{"Number", 2, Grid::ParameterNumber, "00-01"},
        CellCase{"Address", 6, Grid::PrmAddressInfo, "513 (0201h)"},
        CellCase{"Title", 5, Grid::Title, "Motor Rated Current"},
        CellCase{"ProgramValueWithUnit", 2, Grid::WORKVALUE, "12.5 s"},
        CellCase{"ProgramValueWithoutUnit", 6, Grid::WORKVALUE, "4"},
        CellCase{"ProgramItemText", 6, Grid::Description, "04:Four"},
        CellCase{"NoItemText", 2, Grid::Description, ""},
        CellCase{"Default", 9, Grid::DEFAULTSETTING, "120 %"},
        CellCase{"ReadOnlyDefault", 3, Grid::DEFAULTSETTING, "--"},
        CellCase{"TableRowNumber", 6, Grid::PRMNUM, "6"},
        CellCase{"SearchText", 6, Grid::PRMSEARCH, "02-01 Motor Poles 4 04:Four"},
        CellCase{"ModifiedFromDefault", 2, Grid::MODIFIED_FLAG_PRM_DEF, "1"},
        CellCase{"AtDefault", 1, Grid::MODIFIED_FLAG_PRM_DEF, "0"},
        CellCase{"ReadOnlyNeverModified", 3, Grid::MODIFIED_FLAG_PRM_DEF, "0"},
        CellCase{"ReadOnlyDisplayFlag", 3, Grid::PRMDISPLAYFLAG, "2"},
        CellCase{"DisplayFlag", 1, Grid::PRMDISPLAYFLAG, "1"},
        CellCase{"TreeSubGroupIndex", 9, Grid::TreeSubGroupIndex, "6"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(GridTest, ColumnsCaptionsAndHelperColumns)
{
    QStringList captions;
    QStringList helpers;
    for (int column = 0; column < Grid::ColumnCount; ++column) {
        // Helper columns have no header caption, so they are collected by name; both lists are in
        // column order.
        if (Grid::isHelperColumn(column))
            helpers << Grid::columnName(column);
        else
            captions << grid().headerData(column, Qt::Horizontal).toString();
    }
    EXPECT_EQ(captions, (QStringList{"No.", "Parameter", "Program Setting", "Drive Setting", "Info (Program)",
                                     "Info (Drive)", "Default"}));
    EXPECT_EQ(helpers, (QStringList{"PrmAddressInfo", "PRMNUM", "PRMSEARCH", "MODIFIED_FLAG_PRM_DEF",
                                    "MODIFIED_FLAG_DRV_DEF", "MODIFIED_FLAG_PRM_DRV", "PRMDISPLAYFLAG",
                                    "TreeGroupIndex", "TreeSubGroupIndex"}));
}

// ---- Colours after a comparison ------------------------------------------------------------------

class GridColourTest : public GridTest
{
protected:
    // A comparison: the drive's values in column 7, the grid refilled and the drive columns shown.
    void compare()
    {
        buildSampleTable();
        afterTableBuild();
        params().row(1)->Value_Index[kDriveValueColumn] = 10_cy;  // as programmed
        params().row(2)->Value_Index[kDriveValueColumn] = 11_cy;  // differs from 12.5
        params().row(3)->Value_Index[kDriveValueColumn] = 4.2_cy; // read-only, as shown
        params().row(5)->Value_Index[kDriveValueColumn] = 3_cy;
        // The list row's drive value 2 is shown by its item text "02:Two", while the program value
        // is 4.
        params().row(6)->Value_Index[kDriveValueColumn] = 2_cy;   // list: "02:Two"
        params().row(9)->Value_Index[kDriveValueColumn] = 150_cy;
        // As in a comparison: refilled with the comparison report, then the drive columns switched
        // on.
        overview().Update_Parameter_Table(overview().selectedStateIndex(), 1, kReportComparison, true);
        overview().Show_drive_setting_overview();
    }

    QColor background(int row, Grid::Column column)
    {
        // No role data gives an invalid QColor, which the tests use to mean "not coloured".
        const QVariant value = role(row, column, Qt::BackgroundRole);
        return value.isValid() ? value.value<QBrush>().color() : QColor();
    }
    QColor foreground(int row, Grid::Column column)
    {
        const QVariant value = role(row, column, Qt::ForegroundRole);
        return value.isValid() ? value.value<QBrush>().color() : QColor();
    }
};

TEST_F(GridColourTest, DriveValuesDifferingFromTheProgramAreYellow)
{
    compare();
    EXPECT_TRUE(overview().driveColumnsShown());
    EXPECT_EQ(cell(2, Grid::DriveSetting), QStringLiteral("11.0 s"));
    EXPECT_EQ(cell(6, Grid::Description2), QStringLiteral("02:Two"));
    // Rows 2 (11 against 12.5) and 6 (2 against 4) differ from the program, so only their drive
    // cells are yellow.
    for (const int row : {2, 6}) {
        EXPECT_EQ(background(row, Grid::DriveSetting), Grid::kDriveDifferentBackground) << row;
        EXPECT_EQ(foreground(row, Grid::DriveSetting), Grid::kDriveDifferentText) << row;
    }
    for (const int row : {1, 3, 5, 9})
        EXPECT_FALSE(background(row, Grid::DriveSetting).isValid()) << row;
    EXPECT_EQ(cell(2, Grid::MODIFIED_FLAG_PRM_DRV), QStringLiteral("1"));
    EXPECT_EQ(cell(1, Grid::MODIFIED_FLAG_PRM_DRV), QStringLiteral("0"));
    // MODIFIED_FLAG_DRV_DEF compares the drive value with the default: row 2 is 11 against 10 and
    // row 9 is 150 against 120, both 1; row 5 is 3 against 3, so 0.
    EXPECT_EQ(cell(2, Grid::MODIFIED_FLAG_DRV_DEF), QStringLiteral("1"));
    EXPECT_EQ(cell(9, Grid::MODIFIED_FLAG_DRV_DEF), QStringLiteral("1"));
    EXPECT_EQ(cell(5, Grid::MODIFIED_FLAG_DRV_DEF), QStringLiteral("0"));
}

TEST_F(GridColourTest, ModifiedProgramValuesAreRedWithWhiteText)
{
    compare();
    // Rows 2 and 9 differ from their defaults; row 6 sits at its default 4, and read-only row 3 is
    // never marked though 4.2 differs from 0.0.
    for (const int row : {2, 9}) {
        EXPECT_EQ(background(row, Grid::WORKVALUE), Grid::kModifiedBackground) << row;
        EXPECT_EQ(foreground(row, Grid::WORKVALUE), Grid::kModifiedText) << row;
    }
    for (const int row : {1, 3, 5, 6})
        EXPECT_FALSE(background(row, Grid::WORKVALUE).isValid()) << row;
    // Only the value cell is coloured.
    EXPECT_FALSE(background(2, Grid::Title).isValid());
    EXPECT_FALSE(background(2, Grid::DEFAULTSETTING).isValid());
}

TEST_F(GridColourTest, ReadOnlyRowsAreGrey)
{
    compare();
    // The read-only row is grey in its number, title and value cells, but not in the default cell,
    // which shows "--".
    for (const Grid::Column column : {Grid::ParameterNumber, Grid::Title, Grid::WORKVALUE})
        EXPECT_EQ(foreground(3, column), Grid::kReadOnlyText) << Grid::columnName(column).toStdString();
    EXPECT_FALSE(foreground(3, Grid::DEFAULTSETTING).isValid());
    EXPECT_FALSE(foreground(1, Grid::ParameterNumber).isValid());
    EXPECT_FALSE(foreground(1, Grid::Title).isValid());
}

TEST_F(GridColourTest, ClearingTheDriveSettingsHidesTheDriveColumns)
{
    compare();
    // The spy starts after compare() so it counts only the hiding, which must be announced once
    // with false.
    QSignalSpy hidden(&overview(), &ParameterOverviewController::driveColumnsShownChanged);
    // Set to comparison first so the reset to the program report can be seen.
    projectState().ReportType = kReportComparison;
    overview().Clear_drive_setting_overview();
    EXPECT_FALSE(overview().driveColumnsShown());
    EXPECT_EQ(projectState().ReportType, kReportProgram);
    ASSERT_EQ(hidden.count(), 1);
    EXPECT_FALSE(hidden.at(0).at(0).toBool());
}

// ---- Refresh -------------------------------------------------------------------------------------

TEST_F(GridTest, RefreshRedrawsOnlyTheRowsThatChanged)
{
    buildSampleTable();
    afterTableBuild();
    QSignalSpy changed(&grid(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&grid(), &QAbstractItemModel::modelReset);

    // The final true sets Refresh_Prm on the row, as the ASSERT checks; that flag is what the
    // refresh looks for.
    SetRowValue(params(), 5, 0, 4_cy, true);
    ASSERT_TRUE(params().row(5)->Refresh_Prm);
    // A refresh without refill redraws only flagged rows: one dataChanged over the single grid
    // row, no model reset, and the flag cleared afterwards.
    overview().Update_Parameter_Table(overview().selectedStateIndex(), 1, projectState().ReportType, false);

    EXPECT_EQ(reset.count(), 0);
    ASSERT_EQ(changed.count(), 1);
    const int gridRow = grid().gridRowOf(5);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), gridRow);
    EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), gridRow);
    EXPECT_EQ(cell(5, Grid::WORKVALUE), QStringLiteral("4.0 A"));
    EXPECT_EQ(cell(5, Grid::MODIFIED_FLAG_PRM_DEF), QStringLiteral("1"));
    EXPECT_FALSE(params().row(5)->Refresh_Prm);

    // Nothing flagged: nothing redrawn.
    changed.clear();
    // With no row flagged even a root refresh with enable 1 emits nothing.
    overview().Update_Parameter_Table(0, 1, 0, false);
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(GridTest, AChangeOnAContinuationRowRedrawsItsValue)
{
    // Rows are 1 "Total Energy", 2 its continuation, 3 "Next"; only rows 1 and 3 are grid rows.
    addParam({'A', "Total Energy", 0_cy, 0_cy, 1_cy, "kWh"});
    RowSpec upper;
    upper.continuation = true;
    addRow(params(), upper).Menu = QLatin1Char('A');
    addParam({'A', "Next", 0_cy, 0_cy, 1_cy, ""});
    afterTableBuild();
    QSignalSpy changed(&grid(), &QAbstractItemModel::dataChanged);
    params().row(2)->Refresh_Prm = true;
    // A flag on the continuation row counts as one refreshed row and redraws the grid row of row
    // 1, the row it continues.
    EXPECT_EQ(grid().refreshFlagged(), 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), grid().gridRowOf(1));
}

TEST_F(GridTest, TouchedRowsAreReportedInRuns)
{
    buildSampleTable();
    afterTableBuild();
    params().row(1)->Value_Index[0] = 11_cy;
    params().row(2)->Value_Index[0] = 11_cy;
    params().row(9)->Value_Index[0] = 100_cy;
    QSignalSpy changed(&grid(), &QAbstractItemModel::dataChanged);
    // Given out of order, with a duplicate and a hidden row: the rows are sorted, duplicates
    // dropped, row 4 skipped, and neighbouring grid rows merged, so rows 1 and 2 form one run and
    // row 9 another.
    overview().parameterRowsChanged({9, 2, 1, 4 /* not shown */, 2});

    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), grid().gridRowOf(1));
    EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), grid().gridRowOf(2));
    EXPECT_EQ(changed.at(1).at(0).toModelIndex().row(), grid().gridRowOf(9));
    EXPECT_EQ(changed.at(1).at(1).toModelIndex().row(), grid().gridRowOf(9));
    EXPECT_EQ(cell(1, Grid::WORKVALUE), QStringLiteral("11.0 s"));
    EXPECT_EQ(cell(9, Grid::WORKVALUE), QStringLiteral("100 %"));
}

// A refresh that finds other rows to show (factory access switched on) refills the grid instead of
// drawing new values on the wrong rows.
TEST_F(GridTest, RefreshRefillsWhenTheVisibleRowsChanged)
{
    buildSampleTable();
    afterTableBuild();
    QSignalSpy reset(&grid(), &QAbstractItemModel::modelReset);
    // Factory access is switched on without a refill flag; the refresh sees row 7 become visible
    // and resets the model.
    programOptions().FactoryMode = true;
    overview().Update_Parameter_Table(0, 1, 0, false);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(shown(), (QList<int>{1, 2, 3, 5, 6, 7, 9}));
}

TEST_F(GridTest, UpdateWithoutEnableDoesNothing)
{
    buildSampleTable();
    afterTableBuild();
    selectNode(QStringLiteral("02:IM Motor"));
    QSignalSpy reset(&grid(), &QAbstractItemModel::modelReset);
    // Enable 0 makes the call a no-op even with the refill flag set, so the selected group's rows
    // stay.
    overview().Update_Parameter_Table(0, 0, 0, true);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(shown(), (QList<int>{5, 6}));
}

TEST_F(GridTest, AnEmptyTableGivesTheRootAndModifiedOnly)
{
    // Without any row the tree still holds the root and the Modified node, and both show an empty
    // grid.
    afterTableBuild();
    EXPECT_EQ(treeCaptions(), (QStringList{"Q740 Parameters", "Modified"}));
    EXPECT_TRUE(shown().isEmpty());
    overview().ModifiedParametersClick();
    EXPECT_TRUE(shown().isEmpty());
}

} // namespace
} // namespace q740::test
