// The parameter page's filters and commands without widgets: search, the "Modified" node, the
// view commands, the tree events' conditions, the focused row and the refusals of Edit.

#include "GridFixture.h"

#include <QSignalSpy>

namespace q740::test {
namespace {

// ---- Search --------------------------------------------------------------------------------------

struct SearchCase
{
    // Used as the suffix of the test's name by the name generator of the instantiation.
    const char *name;
    const char *text;
    // The table row numbers expected in the grid, in display order.
    QList<int> rows;
};

class SearchTest : public GridTest, public ::testing::WithParamInterface<SearchCase>
{
};

TEST_P(SearchTest, SearchBoxShowsMatchingRowsOfEveryGroup)
{
    const SearchCase &c = GetParam();
    buildSampleTable();
    afterTableBuild();
    // The search runs over every group, whichever node is selected.
    selectNode(QStringLiteral("05:Multi-Speed"));
    overview().SearchEditPropertiesChange(QString::fromLatin1(c.text));
    EXPECT_EQ(shown(), c.rows);
    // Typing in the box switches the report to the search report.
    EXPECT_EQ(projectState().ReportType, kReportSearch);
    // Leaving the box keeps the search.
    overview().SearchEditExit();
    EXPECT_EQ(shown(), c.rows);
}

// Matching ignores case ("tIME 1"). '#' matches anything between two pieces but keeps their order,
// so "acc#10.0" finds row 1 while "10.0#acc" finds nothing. Read-only rows are searched too, and
// empty text gives the same six rows as the unfiltered page.
INSTANTIATE_TEST_SUITE_P(
    Texts, SearchTest,
    ::testing::Values(SearchCase{"Identifier", "00-01", {2}},
                      SearchCase{"IdentifierOfGroup", "02-", {5, 6}},
                      SearchCase{"TitleWord", "motor", {5, 6}},
                      SearchCase{"TitleMixedCase", "tIME 1", {1, 2}},
                      SearchCase{"ValueWithUnit", "12.5 s", {2}},
                      SearchCase{"Unit", "%", {9}},
                      SearchCase{"ItemText", "FOUR", {6}},
                      SearchCase{"WildcardBetweenWords", "acc#10.0", {1}},
                      SearchCase{"WildcardKeepsOrder", "10.0#acc", {}},
                      SearchCase{"ReadOnlyRowsToo", "current", {3, 5}},
                      SearchCase{"Empty", "", {1, 2, 3, 5, 6, 9}},
                      SearchCase{"NoMatch", "xyz", {}}),
    [](const auto &info) { return std::string(info.param.name); });

// The clear button empties the filter and the stored text, and asks the box to show an empty
// string through one searchTextRequested signal.
TEST_F(GridTest, ClearingTheSearchShowsEveryRow)
{
    buildSampleTable();
    afterTableBuild();
    QSignalSpy requested(&overview(), &ParameterOverviewController::searchTextRequested);
    overview().SearchEditPropertiesChange(QStringLiteral("motor"));
    ASSERT_EQ(shown(), (QList<int>{5, 6}));
    overview().btnSearchDeleteClick();
    EXPECT_EQ(shown(), (QList<int>{1, 2, 3, 5, 6, 9}));
    EXPECT_TRUE(overview().searchText().isEmpty());
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.at(0).at(0).toString(), QString());
}

// searchClick runs the dialog hook; the text it returns is applied as the search, sent to the box
// and followed by one request to show the parameter screen.
TEST_F(GridTest, SearchDialogPutsItsTextIntoTheBox)
{
    buildSampleTable();
    afterTableBuild();
    int dialogs = 0;
    int screens = 0;
    ParameterOverviewController::Hooks hooks;
    hooks.runSearchDialog = [&] {
        ++dialogs;
        return std::optional<QString>(QStringLiteral("rated#current"));
    };
    hooks.showParameterScreen = [&] { ++screens; };
    overview().setHooks(hooks);
    QSignalSpy requested(&overview(), &ParameterOverviewController::searchTextRequested);

    overview().searchClick();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(screens, 1);
    EXPECT_EQ(shown(), QList<int>{5});
    EXPECT_EQ(projectState().ReportType, kReportSearch);
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(requested.at(0).at(0).toString(), QStringLiteral("rated#current"));
}

// A dialog that returns no value leaves the group filter, the report type and the current screen
// as they were.
TEST_F(GridTest, SearchDialogClosedWithoutSearchChangesNothing)
{
    buildSampleTable();
    afterTableBuild();
    selectNode(QStringLiteral("02:IM Motor"));
    int screens = 0;
    ParameterOverviewController::Hooks hooks;
    hooks.runSearchDialog = [] { return std::optional<QString>(); }; // closed without a search
    hooks.showParameterScreen = [&] { ++screens; };
    overview().setHooks(hooks);
    overview().searchClick();
    EXPECT_EQ(screens, 0);
    EXPECT_EQ(shown(), (QList<int>{5, 6}));
    EXPECT_EQ(projectState().ReportType, kReportProgram);
}

// ---- Modified ------------------------------------------------------------------------------------

TEST_F(GridTest, ModifiedNodeListsChangedRowsOfEveryGroup)
{
    buildSampleTable();
    afterTableBuild();
    selectNode(QStringLiteral("Modified"));
    // Selecting the Modified node switches the report type on its own.
    EXPECT_EQ(projectState().ReportType, kReportModified);
    // Row 3 differs from its default too, but it is read-only.
    EXPECT_EQ(shown(), (QList<int>{2, 9}));

    // An edited value joins the list at the next refresh; one put back at its default leaves it.
    SetRowValue(params(), 5, 0, 3.5_cy, true);
    SetRowValue(params(), 9, 0, 120_cy, true);
    // The list is not updated as values change; it is recomputed only by this refresh with the
    // current node and report type.
    overview().Update_Parameter_Table(overview().selectedStateIndex(), 1, projectState().ReportType, false);
    EXPECT_EQ(shown(), (QList<int>{2, 5}));
}

TEST_F(GridTest, ModifiedParametersCommandSelectsTheModifiedNode)
{
    buildSampleTable();
    afterTableBuild();
    int screens = 0;
    // The Hooks aggregate is filled by position: the first member runs when the parameter screen
    // should be shown, and the second receives the row to edit.
    overview().setHooks({[&] { ++screens; }, {}, {}, {}});
    QSignalSpy selection(&overview(), &ParameterOverviewController::treeNodeSelectionRequested);
    overview().ModifiedParametersClick();
    // The command selects the Modified node in the controller and asks the tree to select it too
    // through treeNodeSelectionRequested.
    EXPECT_EQ(overview().selectedStateIndex(), Tree::kModifiedStateIndex);
    ASSERT_GE(selection.count(), 1);
    EXPECT_EQ(selection.last().at(0).toInt(), Tree::kModifiedStateIndex);
    EXPECT_EQ(shown(), (QList<int>{2, 9}));
    EXPECT_EQ(projectState().ReportType, kReportModified);
    EXPECT_EQ(screens, 1);
    EXPECT_TRUE(overview().editEnabled());
}

// ---- View commands and tree events ---------------------------------------------------------------

TEST_F(GridTest, ParametersCommandShowsEveryGroupsProgramValues)
{
    buildSampleTable();
    afterTableBuild();
    int screens = 0;
    overview().setHooks({[&] { ++screens; }, {}, {}, {}});
    selectNode(QStringLiteral("02:IM Motor"));
    // The group, the drive columns and the comparison report are set up first, so the test can
    // show that MemorySettings1Click resets all three.
    overview().Show_drive_setting_overview();
    projectState().ReportType = kReportComparison;

    overview().MemorySettings1Click();
    EXPECT_EQ(overview().selectedStateIndex(), Tree::kRootStateIndex);
    EXPECT_EQ(shown(), (QList<int>{1, 2, 3, 5, 6, 9}));
    EXPECT_FALSE(overview().driveColumnsShown());
    EXPECT_EQ(projectState().ReportType, kReportProgram);
    EXPECT_EQ(screens, 1);
}

TEST_F(GridTest, TreeChangeWaitsForTheMainWindow)
{
    buildSampleTable();
    // Cleared before afterTableBuild so the page is filled while the main window is not yet ready.
    mainFormState().MainFormReady = false;
    afterTableBuild();
    EXPECT_FALSE(overview().editEnabled());
    projectState().ReportType = kReportSearch;
    overview().treeNodeSelected(stateOfCaption(QStringLiteral("02:IM Motor")));
    // While MainFormReady is false, a tree selection changes neither the report type nor the grid.
    EXPECT_EQ(projectState().ReportType, kReportSearch) << "the change event does nothing";
    EXPECT_EQ(shown(), (QList<int>{1, 2, 3, 5, 6, 9}));
    EXPECT_FALSE(overview().editEnabled());

    mainFormState().MainFormReady = true;
    overview().treeNodeSelected(stateOfCaption(QStringLiteral("05:Multi-Speed")));
    EXPECT_EQ(shown(), QList<int>{9});
    EXPECT_TRUE(overview().editEnabled());
}

TEST_F(GridTest, NoSelectedNodeLeavesTheGridAlone)
{
    buildSampleTable();
    afterTableBuild();
    selectNode(QStringLiteral("00:Basic"));
    // Neither a selection of kNoStateIndex nor a click with no node selected changes the grid; it
    // keeps the last group's rows.
    overview().treeNodeSelected(Tree::kNoStateIndex);
    overview().ParameterGroupTreeClick();
    EXPECT_EQ(shown(), (QList<int>{1, 2, 3}));
}

// ---- Focused row and Edit ------------------------------------------------------------------------

TEST_F(GridTest, FocusedRowFollowsTheGrid)
{
    buildSampleTable();
    afterTableBuild();
    selectNode(QStringLiteral("02:IM Motor"));
    // The argument is a row of the filtered grid. In the motor group, grid row 1 is table row 6
    // and grid row 0 is table row 5. -1, or a row beyond the two shown (7), stores -1.
    overview().ParameterFocusedRecordChanged(1);
    EXPECT_EQ(projectState().FocusedParameterRow, 6);
    overview().ParameterCellClick(0);
    EXPECT_EQ(projectState().FocusedParameterRow, 5);
    overview().ParameterFocusedRecordChanged(-1);
    EXPECT_EQ(projectState().FocusedParameterRow, -1);
    overview().ParameterFocusedRecordChanged(7);
    EXPECT_EQ(projectState().FocusedParameterRow, -1);
}

struct EditCase
{
    const char *name;
    int focusedRow;
    bool factory;
    // When message is set, the expected prompt text; icon is then the expected prompt icon.
    const char *message;   // nullptr: the dialog opens
    PromptIcon icon;
};

class EditCommandTest : public GridTest, public ::testing::WithParamInterface<EditCase>
{
};

TEST_P(EditCommandTest, EditOpensTheDialogOrSaysWhyNot)
{
    const EditCase &c = GetParam();
    buildSampleTable();
    // Factory mode is on while the tables are built, so row 7 takes part in the page; it is
    // switched to the case's value only afterwards.
    programOptions().FactoryMode = true;
    afterTableBuild();
    // Factory access may end while a row stays focused.
    programOptions().FactoryMode = c.factory;
    projectState().FocusedParameterRow = c.focusedRow;
    QList<int> edited;
    overview().setHooks({{}, [&](int row) { edited << row; }, {}, {}});
    // The prompt is told to expect the message before the command runs.
    if (c.message)
        m_prompt.expect(QString::fromLatin1(c.message));

    overview().Edit_ParameterClick();

    if (c.message) {
        EXPECT_TRUE(edited.isEmpty());
        ASSERT_EQ(m_prompt.shown().size(), 1);
        EXPECT_EQ(m_prompt.shown().at(0).text, QString::fromLatin1(c.message));
        EXPECT_EQ(m_prompt.shown().at(0).icon, c.icon);
    } else {
        EXPECT_EQ(edited, QList<int>{c.focusedRow});
        EXPECT_TRUE(m_prompt.shown().isEmpty());
    }
}

// A focused row of 0 or -1, or one past the table (40), gives the same request to select a row.
// Row 7 needs factory access, and row 3 is read-only, which is shown with the Information icon.
INSTANTIATE_TEST_SUITE_P(
    Rows, EditCommandTest,
    ::testing::Values(
        EditCase{"NothingFocused", 0, false, "Please select parameter from overview.", PromptIcon::None},
        EditCase{"FocusLost", -1, false, "Please select parameter from overview.", PromptIcon::None},
        EditCase{"RowGoneAfterRebuild", 40, false, "Please select parameter from overview.", PromptIcon::None},
        EditCase{"AdvancedWithoutFactoryAccess", 7, false, "The selected parameter requires factory access.",
                 PromptIcon::None},
        EditCase{"ReadOnly", 3, false, "The selected parameter is read-only and cannot be modified.",
                 PromptIcon::Information},
        EditCase{"Editable", 2, false, nullptr, PromptIcon::None},
        EditCase{"AdvancedWithFactoryAccess", 7, true, nullptr, PromptIcon::None}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(GridTest, EditedValuesAreRedrawnWhenTheDialogCloses)
{
    buildSampleTable();
    afterTableBuild();
    selectNode(QStringLiteral("00:Basic"));
    // The edit hook stands in for the dialog and writes 20.0 into the row it is given, so the test
    // can check the redraw after it returns.
    overview().setHooks({{}, [&](int row) { SetRowValue(params(), row, 0, 20_cy, true); }, {}, {}});
    QSignalSpy changed(&grid(), &QAbstractItemModel::dataChanged);

    // filterRowOf turns table row 1 into its row in the filtered grid, which is what a double
    // click passes.
    overview().ParameterCellDblClick(filterRowOf(1));
    EXPECT_EQ(projectState().FocusedParameterRow, 1);
    EXPECT_EQ(cell(1, Grid::WORKVALUE), QStringLiteral("20.0 s"));
    ASSERT_EQ(changed.count(), 1);
    // Exactly one dataChanged is sent, starting at the grid row of the edited table row, instead
    // of a reset of the model.
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), grid().gridRowOf(1));
    EXPECT_EQ(shown(), (QList<int>{1, 2, 3})) << "the group stays selected";
}

TEST_F(GridTest, DoubleClickOnAReadOnlyRowOnlySaysSo)
{
    buildSampleTable();
    afterTableBuild();
    int edits = 0;
    overview().setHooks({{}, [&](int) { ++edits; }, {}, {}});
    // Read-only row 3 only shows kReadOnlyText; the edit hook is never called.
    m_prompt.expect(ParameterOverviewController::kReadOnlyText);
    overview().ParameterCellDblClick(filterRowOf(3));
    EXPECT_EQ(edits, 0);
    // A double click beside the rows does nothing at all.
    overview().ParameterCellDblClick(-1);
    EXPECT_EQ(edits, 0);
}

} // namespace
} // namespace q740::test
