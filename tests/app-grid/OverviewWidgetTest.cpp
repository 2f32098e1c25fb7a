// The parameter page in the main window: the models in the window's tree and grid, the panel's
// controls, mouse and keyboard on them, and the window's commands.

#include "GridFixture.h"

#include "app/MainForm.h"
#include "app/ParameterOverviewAttach.h"
#include "model/ModelEvents.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace q740::test {
namespace {

// Builds a real MainForm and page and attaches the page to the window, so the tests drive the
// window's own tree, grid and commands. overview() is overridden to return the page's controller.
class OverviewWidgetTest : public GridTest
{
protected:
    OverviewWidgetTest()
    {
        m_form = std::make_unique<MainForm>();
        m_page = std::make_unique<ParameterOverview>(m_prompt);
        attachParameterOverview(*m_page, *m_form);
    }
    // The page is released before the window whose views it was attached to.
    ~OverviewWidgetTest() override
    {
        m_page.reset();
        m_form.reset();
    }

    ParameterOverviewController &overview() override { return m_page->controller(); }

    // Shows the window on the parameter screen and waits until it is exposed, then processes
    // events so pending layout and painting are done before anything is clicked.
    void show()
    {
        m_form->resize(1200, 800);
        m_form->show();
        m_form->ShowParameterScreen();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
        QApplication::processEvents();
    }

    QTreeView *treeView() { return m_form->parameterGroupTree(); }
    QTableView *gridView() { return m_form->parameterGrid(); }

    QModelIndex treeNode(const QString &caption)
    {
        // Maps a caption to its state index and then to the tree model's index; the index is
        // invalid if there is no node with that caption.
        return tree().indexOfState(stateOfCaption(caption));
    }

    void clickNode(const QString &caption)
    {
        const QModelIndex node = treeNode(caption);
        ASSERT_TRUE(node.isValid()) << caption.toStdString();
        // Scrolls the node into view first so its visual rectangle is inside the viewport before
        // the click at its centre.
        treeView()->scrollTo(node);
        QTest::mouseClick(treeView()->viewport(), Qt::LeftButton, {}, treeView()->visualRect(node).center());
    }

    // Reads the model the grid view holds, so the texts are the filtered rows in the order they
    // are shown.
    QStringList gridColumn(Grid::Column column)
    {
        QStringList texts;
        const QAbstractItemModel *model = gridView()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }

    // Only columns the view has not hidden are included, in column order, using the model's
    // horizontal header captions.
    QStringList shownCaptions()
    {
        QStringList captions;
        for (int column = 0; column < Grid::ColumnCount; ++column) {
            if (!gridView()->isColumnHidden(column))
                captions << gridView()->model()->headerData(column, Qt::Horizontal).toString();
        }
        return captions;
    }

    // The sample table shown with the "02:IM Motor" group chosen; the rows the editor is opened
    // for go to edited.
    void showMotorGroupRecordingEdits(QList<int> &edited)
    {
        buildSampleTable();
        afterTableBuild();
        show();
        // Starts from the controller's current hooks and replaces only editParameter, so the hooks
        // installed by attachParameterOverview stay in place.
        ParameterOverviewController::Hooks hooks = overview().hooks();
        hooks.editParameter = [&edited](int row) { edited << row; };
        overview().setHooks(hooks);
        clickNode(QStringLiteral("02:IM Motor"));
    }

    std::unique_ptr<MainForm> m_form;
    std::unique_ptr<ParameterOverview> m_page;
};

TEST_F(OverviewWidgetTest, ClickingAGroupNodeShowsItsRows)
{
    buildSampleTable();
    afterTableBuild();
    show();
    // After the first fill the root is expanded and current, and all six visible rows are shown.
    EXPECT_TRUE(treeView()->isExpanded(tree().rootIndex()));
    EXPECT_EQ(treeView()->currentIndex(), tree().rootIndex());
    EXPECT_EQ(gridView()->model()->rowCount(), 6);

    clickNode(QStringLiteral("02:IM Motor"));
    EXPECT_EQ(gridColumn(Grid::ParameterNumber), (QStringList{"02-00", "02-01"}));
    clickNode(QStringLiteral("Modified"));
    EXPECT_EQ(gridColumn(Grid::ParameterNumber), (QStringList{"00-01", "05-00"}));
    EXPECT_EQ(projectState().ReportType, kReportModified);
    clickNode(QStringLiteral("Q740 Parameters"));
    EXPECT_EQ(gridView()->model()->rowCount(), 6);
}

// The grid is the detail of its master view "Parameter Groups", whose one row "Q740 Parameters"
// is expanded after every fill; collapsed, the grid is hidden; the grid keeps its own keys.
TEST_F(OverviewWidgetTest, MasterRowHoldsTheParametersAfterAFill)
{
    buildSampleTable();
    afterTableBuild();
    show();
    // The master view is a separate one-row tree widget placed above the grid; it is not the group
    // tree.
    QTreeWidget *master = m_page->masterView();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->objectName(), QStringLiteral("ParameterGroup"));
    EXPECT_EQ(master->headerItem()->text(0), QStringLiteral("Parameter Groups"));
    ASSERT_EQ(master->topLevelItemCount(), 1);
    QTreeWidgetItem *row = master->topLevelItem(0);
    EXPECT_EQ(row->text(0), QStringLiteral("Q740 Parameters"));
    EXPECT_TRUE(m_page->masterRowExpanded());
    EXPECT_TRUE(gridView()->isVisible());
    EXPECT_GT(gridView()->mapTo(m_form.get(), QPoint(0, 0)).y(), master->mapTo(m_form.get(), QPoint(0, 0)).y())
        << "the parameters are under their master row";
    EXPECT_EQ(gridColumn(Grid::ParameterNumber), (QStringList{"00-00", "00-01", "00-02", "02-00", "02-01", "05-00"}));

    // Collapsed with the keyboard, the parameters go; the next fill brings them back expanded.
    master->setFocus(Qt::OtherFocusReason);
    master->setCurrentItem(row);
    // Left on an expanded item collapses it, which hides the grid.
    QTest::keyClick(master, Qt::Key_Left);
    EXPECT_FALSE(m_page->masterRowExpanded());
    EXPECT_FALSE(gridView()->isVisible());
    // A fill expands the master row again, whatever state the user left it in.
    overview().Update_Parameter_Table(0, 1, kReportProgram, true);
    EXPECT_TRUE(m_page->masterRowExpanded());
    EXPECT_TRUE(gridView()->isVisible());
    EXPECT_EQ(gridView()->model()->rowCount(), 6);
    QTest::keyClick(master, Qt::Key_Left);
    QTest::keyClick(master, Qt::Key_Right);
    EXPECT_TRUE(gridView()->isVisible());
    // A click on the row's expander closes and opens it, as on any tree.
    const QPoint expander(master->visualItemRect(row).left() - master->indentation() / 2,
                          master->visualItemRect(row).center().y());
    QTest::mouseClick(master->viewport(), Qt::LeftButton, {}, expander);
    EXPECT_FALSE(gridView()->isVisible());
    QTest::mouseClick(master->viewport(), Qt::LeftButton, {}, expander);
    EXPECT_TRUE(gridView()->isVisible());

    // The grid's own keys and selection are as they were.
    QTableView *grid = gridView();
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentIndex(grid->model()->index(0, Grid::Title));
    // From row 0, Down moves to row 1, and Shift+Down extends the selection to row 2, so two rows
    // are selected with row 2 current.
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 2);
}

TEST_F(OverviewWidgetTest, DriveColumnsAppearOnlyAfterAComparison)
{
    buildSampleTable();
    afterTableBuild();
    // Captions of the visible columns in program mode; the two drive columns are hidden until
    // Show_drive_setting_overview.
    const QStringList program{"No.", "Parameter", "Program Setting", "Info (Program)", "Default"};
    EXPECT_EQ(shownCaptions(), program);
    overview().Show_drive_setting_overview();
    EXPECT_EQ(shownCaptions(), (QStringList{"No.", "Parameter", "Program Setting", "Drive Setting",
                                            "Info (Program)", "Info (Drive)", "Default"}));
    // The report selection is shown by hand so the test can check that
    // Clear_drive_setting_overview hides it again.
    m_form->reportSelection()->show();
    overview().Clear_drive_setting_overview();
    EXPECT_EQ(shownCaptions(), program);
    EXPECT_TRUE(m_form->reportSelection()->isHidden());
}

TEST_F(OverviewWidgetTest, SearchBoxDropsWildcardKeysAndFilters)
{
    buildSampleTable();
    afterTableBuild();
    show();
    QLineEdit *box = m_page->searchEdit();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->objectName(), QStringLiteral("SearchEdit"));
    box->setFocus();
    // '#' and '_' are dropped as they are typed, so "mo#to_r" arrives as "motor" and filters to
    // the motor group's two rows.
    QTest::keyClicks(box, QStringLiteral("mo#to_r"));
    EXPECT_EQ(box->text(), QStringLiteral("motor"));
    EXPECT_EQ(gridColumn(Grid::ParameterNumber), (QStringList{"02-00", "02-01"}));
    EXPECT_EQ(projectState().ReportType, kReportSearch);

    // Pasted text loses them too.
    box->clear();
    // Text inserted in one step loses the same characters as typed text.
    box->insert(QStringLiteral("#four_"));
    EXPECT_EQ(box->text(), QStringLiteral("four"));
    EXPECT_EQ(gridColumn(Grid::ParameterNumber), QStringList{"02-01"});

    QTest::mouseClick(m_page->searchDeleteButton(), Qt::LeftButton);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(gridView()->model()->rowCount(), 6);
}

TEST_F(OverviewWidgetTest, SearchCommandRunsTheDialogAndFillsTheBox)
{
    buildSampleTable();
    afterTableBuild();
    ParameterOverviewController::Hooks hooks = overview().hooks();
    hooks.runSearchDialog = [] { return std::optional<QString>(QStringLiteral("deceleration")); };
    overview().setHooks(hooks);
    // Starting from the welcome screen shows that the Search action also brings the parameters
    // page to the front.
    m_form->ShowWelcomeScreen();
    m_form->action(QStringLiteral("Search"))->trigger();
    EXPECT_EQ(m_page->searchEdit()->text(), QStringLiteral("deceleration"));
    EXPECT_EQ(gridColumn(Grid::ParameterNumber), QStringList{"00-01"});
    EXPECT_EQ(m_form->mainPageControl()->currentIndex(), MainForm::ParametersPageIndex);
}

TEST_F(OverviewWidgetTest, WindowCommandsSelectTheirNodes)
{
    buildSampleTable();
    afterTableBuild();
    m_form->ShowWelcomeScreen();
    // Window actions are looked up by object name and triggered as a menu or toolbar would trigger
    // them.
    m_form->action(QStringLiteral("ModifiedParameters"))->trigger();
    EXPECT_EQ(treeView()->currentIndex(), tree().indexOfState(Tree::kModifiedStateIndex));
    EXPECT_EQ(gridView()->model()->rowCount(), 2);
    EXPECT_EQ(m_form->mainPageControl()->currentIndex(), MainForm::ParametersPageIndex);

    m_form->ShowWelcomeScreen();
    m_form->action(QStringLiteral("btnParameterOverview"))->trigger();
    EXPECT_EQ(treeView()->currentIndex(), tree().rootIndex());
    EXPECT_EQ(gridView()->model()->rowCount(), 6);
    EXPECT_EQ(projectState().ReportType, kReportProgram);
    EXPECT_EQ(m_form->mainPageControl()->currentIndex(), MainForm::ParametersPageIndex);
}

TEST_F(OverviewWidgetTest, DoubleClickOpensTheEditorForTheRow)
{
    QList<int> edited;
    showMotorGroupRecordingEdits(edited);

    // The second visible row of the motor group is table row 6.
    const QModelIndex second = gridView()->model()->index(1, Grid::Title);
    const QPoint at = gridView()->visualRect(second).center();
    QTest::mouseClick(gridView()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(projectState().FocusedParameterRow, 6);
    QTest::mouseDClick(gridView()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(edited, QList<int>{6});

    // The Edit button opens the focused row.
    ASSERT_TRUE(m_page->editButton()->isEnabled());
    // The Edit button opens the row focused by the earlier click, so row 6 is recorded a second
    // time.
    QTest::mouseClick(m_page->editButton(), Qt::LeftButton);
    EXPECT_EQ(edited, (QList<int>{6, 6}));
}

// Enter opens the focused row's editor; Tab leaves the grid for the panel, and the row stays
// marked in the same colours.
TEST_F(OverviewWidgetTest, KeyboardOpensTheRowAndTabLeavesTheGrid)
{
    QList<int> edited;
    showMotorGroupRecordingEdits(edited);

    QTableView *grid = gridView();
    grid->setFocus(Qt::OtherFocusReason);
    grid->setCurrentIndex(grid->model()->index(1, Grid::Title));
    // Return and Enter both open the editor, once each, so the focused row 6 is recorded twice.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(grid, key);
    EXPECT_EQ(edited, (QList<int>{6, 6}));

    // After Tab the grid loses focus but keeps its current row.
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_FALSE(grid->hasFocus());
    EXPECT_EQ(grid->currentIndex().row(), 1);
    // The inactive highlight colours equal the active ones, so the marked row looks the same after
    // the focus leaves the grid.
    const QPalette palette = grid->palette();
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Highlight),
              palette.color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::HighlightedText),
              palette.color(QPalette::Active, QPalette::HighlightedText));
}

TEST_F(OverviewWidgetTest, PanelControls)
{
    EXPECT_EQ(m_page->editButton()->text(), QStringLiteral("&Edit"));
    EXPECT_EQ(m_page->editButton()->toolTip(), QStringLiteral("Edit selected parameter"));
    EXPECT_EQ(m_page->editButton()->objectName(), QStringLiteral("Edit_Parameter"));
    EXPECT_EQ(m_page->searchDeleteButton()->objectName(), QStringLiteral("btnSearchDelete"));
    EXPECT_EQ(m_page->printButton()->text(), QStringLiteral("&Print"));
    EXPECT_EQ(m_page->previewButton()->text(), QStringLiteral("&Preview"));
    EXPECT_EQ(m_page->searchEdit()->parentWidget(), m_form->modifiedPanel());

    // Print and Preview belong to the report and wait for its commands.
    EXPECT_FALSE(m_page->printButton()->isEnabled());
    EXPECT_FALSE(m_page->previewButton()->isEnabled());
    int previews = 0;
    // An empty print command leaves Print disabled, while Preview is enabled by its own callback.
    m_page->setReportCommands({}, [&] { ++previews; });
    EXPECT_FALSE(m_page->printButton()->isEnabled());
    ASSERT_TRUE(m_page->previewButton()->isEnabled());
    m_page->previewButton()->click();
    EXPECT_EQ(previews, 1);
}

TEST_F(OverviewWidgetTest, ClearButtonGetsTheStyleIconWhenThePageIsShown)
{
    // Not needed while the welcome page is in front: the icon comes with the page.
    m_form->resize(1200, 800);
    m_form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
    // Before the parameters page is shown, the clear button has no icon.
    EXPECT_TRUE(m_page->searchDeleteButton()->icon().isNull());
    m_form->ShowParameterScreen();
    QApplication::processEvents();
    QToolButton *clear = m_page->searchDeleteButton();
    ASSERT_TRUE(clear->isVisible());
    ASSERT_FALSE(clear->icon().isNull());
    const QSize size = clear->iconSize();
    // The icon is compared with the style's standard line-edit clear icon by rendering both at the
    // button's icon size.
    EXPECT_EQ(clear->icon().pixmap(size).toImage(),
              clear->style()->standardIcon(QStyle::SP_LineEditClearButton).pixmap(size).toImage());
}

// ---- A rebuild while the page is off screen -------------------------------------------------

// The page's rows before and after the "rebuild" of rebuildTables: control mode 2 shows row 4,
// row 1 now differs from its default and row 2 has another title.
const QStringList kRowsBefore{"00-00", "00-01", "00-02", "02-00", "02-01", "05-00"};
// Seven rows: the rebuild adds 01-00 to the six rows shown before it.
const QStringList kRowsAfter{"00-00", "00-01", "00-02", "01-00", "02-00", "02-01", "05-00"};

// Feeds the page its rebuild event from its own ModelEvents object, so a test decides exactly when
// tablesRebuilt arrives.
class HiddenPageRebuildTest : public OverviewWidgetTest
{
protected:
    // The window on screen with the welcome page in front, the page filled from the sample
    // table and following m_events.
    void showWelcomePage()
    {
        buildSampleTable();
        afterTableBuild();
        // Following m_events, instead of the application-wide events, lets rebuildTables trigger
        // the page directly.
        overview().followModel(m_events);
        m_form->resize(1200, 800);
        m_form->ShowWelcomeScreen();
        m_form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
        QApplication::processEvents();
        // With the welcome page in front, the grid is not visible, which is the case the tests
        // below are about.
        ASSERT_FALSE(gridView()->isVisible());
        ASSERT_EQ(gridColumn(Grid::ParameterNumber), kRowsBefore);
    }

    // What a rebuild for another selection changes, then its event.
    void rebuildTables()
    {
        // Switches to column 1, sets row 1's value in that column to 20.0 and renames row 2. The
        // event is sent last, so its handlers see every change.
        driveState().ControlModeColumn = 1;
        params()[1]->Value_Index[1] = 20_cy;
        params()[2]->Title = QStringLiteral("Deceleration Time 2");
        emit m_events.tablesRebuilt();
    }

    ModelEvents m_events;
};

TEST_F(HiddenPageRebuildTest, GridWaitsForThePageThenShowsTheRebuiltRows)
{
    showWelcomePage();
    // Held from before, as the grid view holds it: asking the page for it would catch up.
    QSignalSpy resets(gridView()->model(), &QAbstractItemModel::modelReset);
    rebuildTables();
    // No reset while the page is hidden: the grid model keeps its old rows until the page is
    // shown.
    EXPECT_EQ(resets.count(), 0) << "the hidden grid was refilled";
    EXPECT_EQ(gridColumn(Grid::ParameterNumber), kRowsBefore) << "the hidden grid changed without a reset";
    // What the rest of the window reads follows at once.
    EXPECT_TRUE(treeCaptions().contains(QStringLiteral("01:V/F Control")));
    EXPECT_EQ(projectState().ReportType, kReportProgram);

    m_form->ShowParameterScreen();
    QApplication::processEvents();
    // Showing the page does the deferred refill with one model reset, and the root becomes current
    // again.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(gridColumn(Grid::ParameterNumber), kRowsAfter);
    EXPECT_EQ(gridColumn(Grid::Title).at(1), QStringLiteral("Deceleration Time 2"));
    EXPECT_EQ(treeView()->currentIndex(), tree().rootIndex());

    // Shown again later, it is not refilled for nothing.
    m_form->ShowWelcomeScreen();
    m_form->ShowParameterScreen();
    // Showing the page again without a new rebuild causes no further reset.
    EXPECT_EQ(resets.count(), 1);
}

TEST_F(HiddenPageRebuildTest, RebuildWhileThePageIsShownRefillsAtOnce)
{
    showWelcomePage();
    m_form->ShowParameterScreen();
    QApplication::processEvents();
    QSignalSpy resets(gridView()->model(), &QAbstractItemModel::modelReset);
    rebuildTables();
    // When the page is already on screen, the rebuild resets the grid model immediately.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(gridColumn(Grid::ParameterNumber), kRowsAfter);
}

// Whoever reads or changes the grid before the page is shown gets the rebuilt rows. Each reader
// answers with what it read; the grid view's rows are read after it, from the view's own model.
class HiddenPageReaderTest;

struct HiddenReaderCase
{
    const char *name;
    // Runs after the rebuild and before the page is shown; it returns what it read, to be compared
    // with answer.
    std::function<QStringList(HiddenPageReaderTest &)> read;
    QStringList answer;
    QStringList viewRows; // the grid view's rows afterwards
    bool showsPage = false; // the reader is a command that shows the page itself
};

// The using declarations make the fixture's protected helpers public, so the lambdas in
// kHiddenReaders, which are outside the class, can call them.
class HiddenPageReaderTest : public HiddenPageRebuildTest, public ::testing::WithParamInterface<HiddenReaderCase>
{
public:
    using HiddenPageRebuildTest::cell;
    using HiddenPageRebuildTest::gridColumn;
    using HiddenPageRebuildTest::overview;
    using HiddenPageRebuildTest::shown;
};

TEST_P(HiddenPageReaderTest, ReaderSeesTheRebuiltRows)
{
    showWelcomePage();
    rebuildTables();
    // Each reader must see the rebuilt rows, so asking the page for data brings the deferred
    // refill forward.
    EXPECT_EQ(GetParam().read(*this), GetParam().answer);
    EXPECT_EQ(gridColumn(Grid::ParameterNumber), GetParam().viewRows);
    // Only a reader that is a command to show the page leaves the grid visible; every other reader
    // leaves it hidden.
    EXPECT_EQ(gridView()->isVisible(), GetParam().showsPage);
}

// Turns table row numbers into strings so they can be compared as one QStringList answer.
QStringList numbers(const QList<int> &rows)
{
    QStringList texts;
    for (const int row : rows)
        texts << QString::number(row);
    return texts;
}

const HiddenReaderCase kHiddenReaders[] = {
    {"ShownRows", [](HiddenPageReaderTest &t) { return numbers(t.shown()); }, {"1", "2", "3", "4", "5", "6", "9"},
     kRowsAfter},
    {"GridCell",
     [](HiddenPageReaderTest &t) { return QStringList{t.cell(2, Grid::Title), t.cell(1, Grid::MODIFIED_FLAG_PRM_DEF)}; },
     {"Deceleration Time 2", "1"}, kRowsAfter},
    {"FilterRowCount",
     [](HiddenPageReaderTest &t) { return QStringList{QString::number(t.overview().filterModel()->rowCount())}; },
     {"7"}, kRowsAfter},
    {"FocusedRow",
     [](HiddenPageReaderTest &t) {
         // Grid row 3 of the rebuilt seven rows is 01-00, which is table row 4.
         t.overview().ParameterFocusedRecordChanged(3);
         return QStringList{QString::number(projectState().FocusedParameterRow)};
     },
     {"4"}, kRowsAfter},
    {"ModifiedCommand",
     [](HiddenPageReaderTest &t) {
         // Shows the page and lists the modified rows: after the rebuild row 1 (00-00) differs
         // from its default too.
         t.overview().ModifiedParametersClick();
         return QStringList{};
     },
     {}, {"00-00", "00-01", "05-00"}, true},
    {"SearchBox",
     [](HiddenPageReaderTest &t) {
         // Only row 2's new title "Deceleration Time 2" contains "time 2", so only 00-01 is left.
         t.overview().SearchEditPropertiesChange(QStringLiteral("time 2"));
         return QStringList{};
     },
     {}, {"00-01"}},
    {"RowsChangedByATransfer",
     [](HiddenPageReaderTest &t) {
         // Marks table row 5 as changed, as a transfer would; the view still ends up with every
         // rebuilt row.
         t.overview().parameterRowsChanged({5});
         return QStringList{};
     },
     {}, kRowsAfter},
    {"RefreshOfFlaggedRows",
     [](HiddenPageReaderTest &t) {
         t.overview().Update_Parameter_Table(0, 1, kReportProgram, false);
         return QStringList{};
     },
     {}, kRowsAfter},
};

INSTANTIATE_TEST_SUITE_P(Readers, HiddenPageReaderTest, ::testing::ValuesIn(kHiddenReaders),
                         [](const auto &info) { return std::string(info.param.name); });

// Destroying the page takes its models out of the window's tree and grid views, which are left
// with a null model.
TEST_F(OverviewWidgetTest, ViewsDropTheModelsWithThePage)
{
    buildSampleTable();
    afterTableBuild();
    m_page.reset();
    EXPECT_EQ(treeView()->model(), nullptr);
    EXPECT_EQ(gridView()->model(), nullptr);
}

} // namespace
} // namespace q740::test
