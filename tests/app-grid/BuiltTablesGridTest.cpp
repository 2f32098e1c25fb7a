// The group tree and the overview grid on the built-in tables of the first and the last software
// version, refreshed by the model's events as in the main window: exactly the rows that
// exist and are visible, each group node with its own rows, search, "Modified" and colours.

#include "GridFixture.h"
#include "model/BuilderFixture.h"

#include <QBrush>
#include <QSet>

namespace q740::test {
namespace {

// One parameterised run: whether to build the first or the last built-in software version, the
// model code passed to select() with it, and the control-mode column; name becomes the test's
// suffix through the instantiation's name generator.
struct BuildCase
{
    const char *name;
    bool lastVersion; // the first (index 0) or the last built-in software version
    int modelCode;
    quint8 column;    // active control-mode column
};

class BuiltTablesGridTest : public BuiltTablesTest, public ::testing::WithParamInterface<BuildCase>
{
protected:
    // The controller subscribes to the model's events here, before SetUp() calls select(), so the
    // grid is filled by the refresh the build raises rather than by a direct call.
    BuiltTablesGridTest() { m_overview.followModel(StateEvents()); }
    // MainFormReady lives in shared state, so it is cleared here to keep it from carrying into the
    // next test.
    ~BuiltTablesGridTest() override { mainFormState().MainFormReady = false; }

    void SetUp() override
    {
        BuiltTablesTest::SetUp();
        // Marked ready before select(), as the fixture does, so the build's refresh reaches the
        // page as in the running main window.
        mainFormState().MainFormReady = true;
        const BuildCase &c = GetParam();
        // m_version is later the bit tested in each record's FLASHNO_INDEX: 0 for the first
        // version, LastFlashVersionIndex for the last.
        m_version = c.lastVersion ? int(Tables().LastFlashVersionIndex) : 0;
        // Set before the build because both the controller and expectedRows() read visibility from
        // this column of Visible_M1.
        driveState().ControlModeColumn = c.column;
        // A failed ASSERT in SetUp() ends the test before its body; the message carries the
        // builder's error text.
        ASSERT_TRUE(select(m_version, c.modelCode)) << LastTableBuildError().toStdString();
    }

    // The rows a user of this version and mode sees, read from the records' own fields.
    QList<int> expectedRows() const
    {
        const PrmTable &table = Tables().ParameterTable;
        QList<int> rows;
        // Table rows are 1-based and count() is the last valid row, hence the inclusive bound;
        // rows come out in ascending table order, which is also the order the grid is compared in.
        for (int row = 1; row <= table.count(); ++row) {
            const PRM_REC &record = *table.row(row);
            // A row counts only if all four hold: its bit for this version is set, it is visible
            // in the active mode column, it is not advanced (ADVANCED 0, no factory access), and
            // it is not a continuation row.
            if (record.FLASHNO_INDEX.test(size_t(m_version)) && record.Visible_M1[GetParam().column]
                && record.ADVANCED < 1 && !record.IsContinuation)
                rows << row;
        }
        return rows;
    }

    static QString keyOf(int row)
    {
        const PRM_REC &record = *Tables().ParameterTable.row(row);
        // The group key is the Menu text followed by the Menu_Sub text, the same key the tree
        // keeps per group node.
        return QString(record.Menu) + record.Menu_Sub;
    }

    QList<int> shown() { return m_overview.shownRows(); }

    // Built from the fixture's m_prompt as a member initialiser, so it exists before the
    // constructor body calls followModel().
    ParameterOverviewController m_overview{m_prompt};
    int m_version = 0;
};

TEST_P(BuiltTablesGridTest, GridShowsExactlyTheRowsThatExistAndAreVisible)
{
    const QList<int> expected = expectedRows();
    // Requiring more than 100 rows keeps an empty build from passing the equality checks below
    // trivially.
    ASSERT_GT(expected.size(), 100);
    EXPECT_EQ(shown(), expected);
    EXPECT_EQ(m_overview.gridModel()->rowCount(), expected.size());
    // After a build the root node is selected and no parameter row has focus (row 0).
    EXPECT_EQ(m_overview.selectedStateIndex(), Tree::kRootStateIndex);
    EXPECT_EQ(projectState().FocusedParameterRow, 0);
}

TEST_P(BuiltTablesGridTest, TreeHasOneNodePerGroupWithRowsAndEachShowsOnlyItsRows)
{
    QStringList keys;
    QHash<QString, QList<int>> rowsOfKey;
    for (const int row : expectedRows()) {
        // keys keeps first-seen order, which is table order, because the tree's group nodes are
        // expected in that same order.
        if (!keys.contains(keyOf(row)))
            keys << keyOf(row);
        rowsOfKey[keyOf(row)] << row;
    }
    const ParameterGroupTreeModel &tree = *m_overview.treeModel();
    const QModelIndex root = tree.rootIndex();
    // One node per group key with at least one visible row, plus the trailing "Modified" node.
    ASSERT_EQ(tree.rowCount(root), keys.size() + 1);
    EXPECT_EQ(tree.index(keys.size(), 0, root).data().toString(), QStringLiteral("Modified"));
    // A group whose rows are all hidden gets no node, so its caption must not appear.
    EXPECT_FALSE(tree.groupCaptions().contains(QStringLiteral("19:Wobble Frequency"))) << "group 19 holds none";
    EXPECT_FALSE(tree.groupCaptions().contains(QStringLiteral("<->")));

    for (int i = 0; i < keys.size(); ++i) {
        const QModelIndex node = tree.index(i, 0, root);
        EXPECT_EQ(node.data().toString(), GroupName(keys[i]));
        // Group nodes are numbered from 1 in order; the root holds kRootStateIndex.
        EXPECT_EQ(Tree::stateIndexOf(node), i + 1);
        // Selecting a node takes two calls: treeNodeSelected() records the state index and
        // ParameterGroupTreeClick() applies it to the grid.
        m_overview.treeNodeSelected(i + 1);
        m_overview.ParameterGroupTreeClick();
        EXPECT_EQ(shown(), rowsOfKey[keys[i]]) << keys[i].toStdString();
    }
}

TEST_P(BuiltTablesGridTest, SearchByIdentifierAndByTitle)
{
    const int rated = rowOf(QStringLiteral("02-01"));
    ASSERT_GT(rated, 0);
    // The search checks below only mean something if 02-01 is among the shown rows in all four
    // cases.
    ASSERT_TRUE(expectedRows().contains(rated)) << "02-01 is shown in every version and mode";
    const QString title = Tables().ParameterTable.row(rated)->Title;

    m_overview.SearchEditPropertiesChange(QStringLiteral("02-01"));
    EXPECT_TRUE(shown().contains(rated));
    // Every row left by the search must carry the searched identifier in its PRMSEARCH helper
    // text, not just row 02-01.
    for (const int row : shown())
        EXPECT_TRUE(m_overview.gridModel()->text(m_overview.gridModel()->gridRowOf(row), Grid::PRMSEARCH)
                        .contains(QStringLiteral("02-01")))
            << row;

    // The title is searched in upper case, so the match must ignore case.
    m_overview.SearchEditPropertiesChange(title.toUpper());
    const QList<int> byTitle = shown();
    EXPECT_TRUE(byTitle.contains(rated));
    for (const int row : byTitle)
        EXPECT_TRUE(m_overview.gridModel()->text(m_overview.gridModel()->gridRowOf(row), Grid::PRMSEARCH)
                        .contains(title, Qt::CaseInsensitive))
            << row;
    // The title search must narrow the grid, otherwise the containment checks above would pass on
    // an unfiltered list.
    EXPECT_LT(byTitle.size(), expectedRows().size());
}

TEST_P(BuiltTablesGridTest, ModifiedNodeListsTheChangedRows)
{
    // Straight after a build the program holds the defaults.
    m_overview.ModifiedParametersClick();
    const QList<int> atBuild = shown();

    const int rated = rowOf(QStringLiteral("02-01"));
    const Currency value = GetParameterValue(Tables().ParameterTable, rated, GetParam().column);
    SetParameterValue(Tables().ParameterTable, rated, GetParam().column, value + 1_cy, true);
    // A refresh with enable 1 and no refill; the Modified node must still take in the newly
    // changed row.
    m_overview.Update_Parameter_Table(m_overview.selectedStateIndex(), 1, projectState().ReportType, false);
    QList<int> expected = atBuild;
    expected << rated;
    // Sorted because the grid lists rows in ascending table order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown(), expected);
    // Checked last so the equality above still reports the full list if rows were already modified
    // after the build.
    EXPECT_TRUE(atBuild.isEmpty()) << "modified straight after the build: " << atBuild.size();
}

TEST_P(BuiltTablesGridTest, ColoursAfterASimulatedComparison)
{
    // The drive reports the program's values, except for one.
    PrmTable &table = Tables().ParameterTable;
    const int column = GetParam().column;
    // Every row's drive column gets its program value, so exactly one difference exists after the
    // next step.
    for (int row = 1; row <= table.count(); ++row)
        table.row(row)->Value_Index[kDriveValueColumn] = table.row(row)->Value_Index[size_t(column)];
    const int rated = rowOf(QStringLiteral("02-01"));
    table.row(rated)->Value_Index[kDriveValueColumn] += 1_cy;
    // Refilled for the root node as a comparison report, then the drive columns are shown.
    m_overview.Update_Parameter_Table(0, 1, kReportComparison, true);
    m_overview.Show_drive_setting_overview();

    const ParameterGridModel &grid = *m_overview.gridModel();
    QList<int> yellow;
    for (int gridRow = 0; gridRow < grid.rowCount(); ++gridRow) {
        const QVariant brush = grid.index(gridRow, Grid::DriveSetting).data(Qt::BackgroundRole);
        // A cell without background data gives an invalid QVariant, which counts as uncoloured.
        if (brush.isValid() && brush.value<QBrush>().color() == Grid::kDriveDifferentBackground)
            yellow << grid.tableRowOf(gridRow);
    }
    EXPECT_EQ(yellow, QList<int>{rated});
}

// Two cases per version: the first version with model code 1 in modes 0 and 1, the last with model
// code 55 in modes 0 and 3.
INSTANTIATE_TEST_SUITE_P(Versions, BuiltTablesGridTest,
                         ::testing::Values(BuildCase{"FirstVersionMode0", false, 1, 0},
                                           BuildCase{"FirstVersionMode1", false, 1, 1},
                                           BuildCase{"LastVersionMode0", true, 55, 0},
                                           BuildCase{"LastVersionMode3", true, 55, 3}),
                         [](const auto &info) { return std::string(info.param.name); });

// Rows that only later software versions have appear in the last version's grid alone.
TEST_F(BuiltTablesTest, LastVersionShowsRowsTheFirstHasNot)
{
    // Not the parameterised fixture, so the controller is wired up here the same way its
    // constructor does it.
    ParameterOverviewController overview{m_prompt};
    overview.followModel(StateEvents());
    mainFormState().MainFormReady = true;

    ASSERT_TRUE(select(0, 1));
    const QList<int> firstRows = overview.shownRows();
    const QSet<int> first(firstRows.begin(), firstRows.end());
    // The same controller follows the second build; its shown rows are replaced by the events of
    // that build.
    ASSERT_TRUE(select(int(Tables().LastFlashVersionIndex), 1));
    const QList<int> lastRows = overview.shownRows();
    const QSet<int> last(lastRows.begin(), lastRows.end());
    // 00-10 is a row the first version lacks and the last version has.
    const int row = rowOf(QStringLiteral("00-10"));
    EXPECT_FALSE(first.contains(row));
    EXPECT_TRUE(last.contains(row));
    EXPECT_GT(last.size(), first.size());

    mainFormState().MainFormReady = false;
}

} // namespace
} // namespace q740::test

namespace q740::test {
namespace {

// The tooltip of a value cell gives the range, and says when the range is an estimate.
TEST_F(BuiltTablesTest, ValueTooltipsGiveTheRangeAndSayWhenItIsEstimated)
{
    ParameterOverviewController overview{m_prompt};
    overview.followModel(StateEvents());
    mainFormState().MainFormReady = true;
    ASSERT_TRUE(select(int(Tables().LastFlashVersionIndex), 1));
    ParameterGridModel &grid = *overview.gridModel();
    // Finds the grid row by the table row stored under TableRowRole in column 0; a hidden row
    // yields a marker string so the failure message stays readable.
    const auto tooltipOf = [&grid](int tableRow, int column) {
        for (int r = 0; r < grid.rowCount(); ++r) {
            if (grid.index(r, 0).data(ParameterGridModel::TableRowRole).toInt() == tableRow)
                return grid.index(r, column).data(Qt::ToolTipRole).toString();
        }
        return QStringLiteral("<no such grid row>");
    };
    const int estimated = rowOf(QStringLiteral("17-02"));
    const int given = rowOf(QStringLiteral("00-14"));
    // An estimated range is marked with "(estimated)" after the unit.
    EXPECT_EQ(tooltipOf(estimated, ParameterGridModel::WORKVALUE), QStringLiteral("3.4 A\nRange: 0.0 to 1,000.0 A (estimated)"));
    // Only the range line of this tooltip is checked.
    EXPECT_TRUE(tooltipOf(given, ParameterGridModel::DriveSetting).endsWith(QStringLiteral("\nRange: 0.1 to 6,000.0 sec.")));
    EXPECT_EQ(tooltipOf(given, ParameterGridModel::Title), QStringLiteral("Acceleration Time 1"));

    mainFormState().MainFormReady = false;
}

} // namespace
} // namespace q740::test
