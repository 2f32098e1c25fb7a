// The ribbon widgets on their own: caption text, group columns, collapsing, the tree combo,
// galleries, the backstage view, status panels and drawn icons.

#include "platform/ribbon/BackstageGallery.h"
#include "platform/ribbon/BackstageView.h"
#include "platform/ribbon/PaintedIcon.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonSkin.h"
#include "platform/ribbon/RibbonText.h"
#include "platform/ribbon/SkinStyle.h"
#include "platform/ribbon/StatusPanel.h"
#include "platform/ribbon/TreeComboBox.h"

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <gtest/gtest.h>

#include <memory>

namespace q740::test {
namespace {

// The cases pin down the rule: a lone "&" is dropped, "&&" becomes one literal "&", and "&&&X"
// gives "&X" (one pair, then a marker before X). A trailing "&" with nothing after it is removed,
// and an empty text stays empty.
TEST(RibbonText, StripMnemonic)
{
    const std::pair<const char *, const char *> cases[] = {
        {"&New", "New"},           {"E-&mail", "E-mail"},      {"Save As...", "Save As..."}, {"A && B", "A & B"},
        {"&&&X", "&X"},            {"trailing &", "trailing "}, {"", ""},                     {"Project &Info", "Project Info"},
    };
    // Each pair is unpacked by value, and the input is streamed into the failure message so a
    // failing case names itself.
    for (auto [in, out] : cases)
        EXPECT_EQ(RibbonText::stripMnemonic(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

// Widths come from the application font, so exact line widths depend on the platform. The test
// therefore checks the chosen split against every other possible split instead of against fixed
// numbers.
TEST(RibbonText, LargeCaptionSplitsAtTheBestBlank)
{
    const QFontMetrics fm(QApplication::font());
    const char *texts[] = {"Welcome", "Read from Drive", "Basic Startup Wizard", "Q740 Model", "Check for updates",
                           "Open PLC Project", "A"};
    for (const char *t : texts) {
        const QString text = QString::fromLatin1(t);
        // A limit of 40 pixels is expected to force every text here that has a blank onto two
        // lines. Single words such as "Welcome" or "A" stay whole however wide they are.
        const QStringList lines = RibbonText::largeButtonLines(text, fm, 40);
        SCOPED_TRACE(t);
        ASSERT_GE(lines.size(), 1);
        ASSERT_LE(lines.size(), 2);
        // Joining with one blank gives back the text only when the break replaced exactly one
        // blank, so no character is lost or added.
        EXPECT_EQ(lines.join(u' '), text);
        if (!text.contains(u' ')) {
            EXPECT_EQ(lines.size(), 1);
            continue;
        }
        ASSERT_EQ(lines.size(), 2);
        // No other split gives a narrower button.
        const int width = std::max(fm.horizontalAdvance(lines[0]), fm.horizontalAdvance(lines[1]));
        // Walks every blank, with indexOf starting at i + 1 to find the next one. For "Basic
        // Startup Wizard" the candidates are "Basic" | "Startup Wizard" and "Basic Startup" |
        // "Wizard". The chosen split's wider line must be no wider than the wider line of either
        // candidate.
        for (qsizetype i = text.indexOf(u' '); i >= 0; i = text.indexOf(u' ', i + 1)) {
            const int other = std::max(fm.horizontalAdvance(text.left(i)), fm.horizontalAdvance(text.mid(i + 1)));
            EXPECT_LE(width, other);
        }
    }
    // Narrow enough for one line: no split.
    EXPECT_EQ(RibbonText::largeButtonLines(QStringLiteral("Go on"), fm, 1000).size(), 1);
}

// Small buttons stack three to a column, next to a large button. A separator closes the open
// column.
TEST(RibbonGroup, SmallButtonsShareColumnsOfThree)
{
    RibbonBar bar;
    RibbonPage *page = bar.addPage(QStringLiteral("p"), QStringLiteral("P"));
    RibbonGroup *group = page->addGroup(QStringLiteral("g"), QStringLiteral("Group"));
    // The vector owns the actions for the whole test. make names each action after its text.
    std::vector<std::unique_ptr<QAction>> actions;
    auto make = [&](const char *text) {
        actions.push_back(std::make_unique<QAction>(QString::fromLatin1(text)));
        actions.back()->setObjectName(QString::fromLatin1(text));
        return actions.back().get();
    };
    RibbonButton *large = group->addLargeButton(make("Large"));
    std::vector<RibbonButton *> small;
    for (const char *t : {"s1", "s2", "s3", "s4"})
        small.push_back(group->addSmallButton(make(t)));
    group->addSeparator();
    RibbonButton *after = group->addSmallButton(make("s5"));
    // The height comes from the bar's own size hint so the group gets the column height the bar
    // asks for. A width of 800 leaves room for every column.
    bar.resize(800, bar.sizeHint().height());
    bar.show();
    // Positions are read only after the window is exposed, so the group's layout has already run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));

    // Six buttons: one large, four small before the separator and one after it. The separator is
    // not counted as a button.
    EXPECT_EQ(group->buttons().size(), 6);
    EXPECT_EQ(large->buttonSize(), RibbonButton::Size::Large);
    EXPECT_LT(large->x(), small[0]->x());
    // s1..s3 stacked in one column from the top, s4 starts the next column.
    EXPECT_EQ(small[0]->x(), small[1]->x());
    EXPECT_EQ(small[1]->x(), small[2]->x());
    EXPECT_LT(small[0]->y(), small[1]->y());
    EXPECT_LT(small[1]->y(), small[2]->y());
    // s4 starts a second column, level with the top of the first one.
    EXPECT_GT(small[3]->x(), small[0]->x());
    EXPECT_EQ(small[3]->y(), small[0]->y());
    // A separator starts a new column even with room left in the open one.
    EXPECT_GT(after->x(), small[3]->x());
    EXPECT_EQ(after->y(), small[0]->y());
    // separatorBefore is true only for the button that directly follows the separator.
    EXPECT_TRUE(group->separatorBefore(after));
    EXPECT_FALSE(group->separatorBefore(small[3]));
    EXPECT_EQ(group->caption(), QStringLiteral("Group"));
}

// Fixture: a bar with two pages. Page "one" has one group holding a large button for m_action, and
// page "two" is empty. The bar is shown 600 pixels wide.
class RibbonBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests find the button by the name "cmd", so the button takes its object name from
        // the action.
        m_action.setObjectName(QStringLiteral("cmd"));
        m_action.setText(QStringLiteral("&Command"));
        m_bar = std::make_unique<RibbonBar>();
        m_bar->addPage(QStringLiteral("one"), QStringLiteral("ONE"))
            ->addGroup(QStringLiteral("g1"), QStringLiteral("G1"))
            ->addLargeButton(&m_action);
        m_bar->addPage(QStringLiteral("two"), QStringLiteral("TWO"));
        m_bar->resize(600, m_bar->sizeHint().height());
        m_bar->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_bar.get()));
    }

    // m_action is declared before m_bar, so members are destroyed in reverse order: the bar goes
    // first, while the action it was handed still exists.
    QAction m_action;
    std::unique_ptr<RibbonBar> m_bar;
};

TEST_F(RibbonBarTest, CollapseHidesThePanelAndTabsDropItDown)
{
    // The panel is looked up among the bar's children by its object name.
    QWidget *panel = m_bar->findChild<QWidget *>(QStringLiteral("RibbonPanel"));
    ASSERT_NE(panel, nullptr);
    // The expanded height is taken before collapsing, so the collapsed hint can be checked as
    // exactly this height minus kPanelHeight.
    const int expandedHeight = m_bar->sizeHint().height();
    QSignalSpy collapsed(m_bar.get(), &RibbonBar::collapsedChanged);

    m_bar->collapseButton()->click();
    EXPECT_TRUE(m_bar->isCollapsed());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(m_bar->sizeHint().height(), expandedHeight - RibbonBar::kPanelHeight);
    // Exactly one collapsedChanged is emitted, and it carries true.
    ASSERT_EQ(collapsed.count(), 1);
    EXPECT_TRUE(collapsed.at(0).at(0).toBool());

    // A tab click drops the panel down over the window; using a button closes it again.
    QTabBar *tabs = m_bar->tabBar();
    // While collapsed, a single click on a tab pops the panel up instead of expanding the ribbon.
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
    EXPECT_TRUE(m_bar->isPanelPoppedUp());
    EXPECT_TRUE(panel->isVisible());
    QSignalSpy triggered(&m_action, &QAction::triggered);
    auto *button = panel->findChild<RibbonButton *>(QStringLiteral("cmd"));
    ASSERT_NE(button, nullptr);
    // One click both triggers the action once and closes the popped-up panel. Afterwards the
    // panel's parent is the bar.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_FALSE(m_bar->isPanelPoppedUp());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->parentWidget(), m_bar.get());

    // Double-clicking a tab expands the ribbon again.
    QTest::mouseDClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
    // Both the collapsed state and the size hint return to their expanded values.
    EXPECT_FALSE(m_bar->isCollapsed());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(m_bar->sizeHint().height(), expandedHeight);
}

TEST_F(RibbonBarTest, ButtonShowsCaptionWithoutMnemonicAndRichTip)
{
    auto *button = m_bar->findChild<RibbonButton *>(QStringLiteral("cmd"));
    ASSERT_NE(button, nullptr);
    // The shortcut and tip are set after the button exists, so the button must follow later
    // changes to its action.
    m_action.setShortcut(QKeySequence(QStringLiteral("F5")));
    m_action.setToolTip(QStringLiteral("Does <it>"));
    EXPECT_EQ(button->captionLines(), QStringList{QStringLiteral("Command")});
    // The button itself carries no shortcut; F5 appears only in the tip.
    EXPECT_TRUE(button->shortcut().isEmpty());
    // Tip format: the caption without its mnemonic, plus the shortcut in parentheses, in bold.
    // Then a line break and the action's tip, with "<" and ">" escaped as entities.
    EXPECT_EQ(button->toolTipText(), QStringLiteral("<b>Command (F5)</b><br>Does &lt;it&gt;"));
    m_action.setText(QStringLiteral("Another &long caption"));
    // A longer caption may break over two lines. Joined by a blank, the lines must equal the text
    // without the "&".
    EXPECT_EQ(button->captionLines().join(u' '), QStringLiteral("Another long caption"));
    m_action.setEnabled(false);
    // The button's enabled state follows the action's.
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(RibbonBarTest, QuickAccessButtonsAreIconOnly)
{
    QAction save(QStringLiteral("&Save"));
    RibbonButton *quick = m_bar->addQuickAccessAction(&save);
    // Quick-access buttons use their own size and have no caption lines at all.
    EXPECT_EQ(quick->buttonSize(), RibbonButton::Size::QuickAccess);
    EXPECT_TRUE(quick->captionLines().isEmpty());
    EXPECT_EQ(m_bar->quickAccessButtons(), QList<RibbonButton *>{quick});
    QSignalSpy triggered(&save, &QAction::triggered);
    // Pending events are handled before the click, because the button was added after the bar was
    // shown.
    QApplication::processEvents();
    QTest::mouseClick(quick, Qt::LeftButton);
    EXPECT_EQ(triggered.count(), 1);
}

// Fixture: one root "Q740 Network" with two nodes. Each node has two children named from the
// node's first three characters, for example "012: Parameters" and "012: Monitor Panel".
class TreeComboTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_combo = std::make_unique<TreeComboBox>(QStringLiteral("Network"));
        QStandardItemModel *model = m_combo->treeModel();
        auto *root = new QStandardItem(QStringLiteral("Q740 Network"));
        model->appendRow(root);
        for (const char *node : {"005 Q740: 1HP / 0.75kW 230V", "012 Q740: 5HP / 3.7kW 460V"}) {
            auto *item = new QStandardItem(QString::fromLatin1(node));
            item->appendRow(new QStandardItem(QString::fromLatin1(node).left(3) + QStringLiteral(": Parameters")));
            item->appendRow(new QStandardItem(QString::fromLatin1(node).left(3) + QStringLiteral(": Monitor Panel")));
            root->appendRow(item);
        }
        // The text is set by hand, and no item is current yet.
        m_combo->setText(QStringLiteral("Q740 Network"));
        m_combo->resize(400, m_combo->sizeHint().height());
        m_combo->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_combo.get()));
    }

    // item(node, -1) returns the node row under the root, and any other child value returns that
    // child row. For example, item(1, 0) is "012: Parameters" and item(0, 1) is "005: Monitor
    // Panel".
    QModelIndex item(int node, int child)
    {
        const QModelIndex root = m_combo->treeModel()->index(0, 0);
        const QModelIndex n = m_combo->treeModel()->index(node, 0, root);
        return child < 0 ? n : m_combo->treeModel()->index(child, 0, n);
    }

    std::unique_ptr<TreeComboBox> m_combo;
};

TEST_F(TreeComboTest, PickingAChildSetsTextAndCurrentItem)
{
    EXPECT_FALSE(m_combo->currentItem().isValid());
    EXPECT_EQ(m_combo->text(), QStringLiteral("Q740 Network"));
    QSignalSpy changed(m_combo.get(), &TreeComboBox::currentItemChanged);
    // Picking an item copies its display text into the box and emits currentItemChanged once.
    m_combo->setCurrentItem(item(1, 0));
    EXPECT_EQ(m_combo->text(), QStringLiteral("012: Parameters"));
    EXPECT_EQ(m_combo->currentItem(), item(1, 0));
    EXPECT_EQ(changed.count(), 1);

    // An index of another model picks nothing and keeps the text.
    QStandardItemModel other;
    other.appendRow(new QStandardItem(QStringLiteral("x")));
    // An index from a foreign model clears the current item but leaves the text as it was.
    m_combo->setCurrentItem(other.index(0, 0));
    EXPECT_FALSE(m_combo->currentItem().isValid());
    EXPECT_EQ(m_combo->text(), QStringLiteral("012: Parameters"));

    m_combo->setCurrentItem(item(0, 1));
    // clearTree empties the model and drops the current item. The text from item(0, 1) stays.
    m_combo->clearTree();
    EXPECT_FALSE(m_combo->currentItem().isValid());
    EXPECT_EQ(m_combo->treeModel()->rowCount(), 0);
    EXPECT_EQ(m_combo->text(), QStringLiteral("005: Monitor Panel"));
}

TEST_F(TreeComboTest, DropDownShowsTheWholeTreeAndAClickPicks)
{
    m_combo->showPopup();
    ASSERT_TRUE(m_combo->isPopupVisible());
    QTreeView *view = m_combo->treeView();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    // Both nodes are expanded on opening, though nothing expanded them by hand.
    EXPECT_TRUE(view->isExpanded(item(0, -1)));
    EXPECT_TRUE(view->isExpanded(item(1, -1)));
    QSignalSpy activated(m_combo.get(), &TreeComboBox::itemActivated);
    // visualRect is valid only for a row that is laid out in the view, so this assert also shows
    // the child row is reachable.
    const QRect r = view->visualRect(item(0, 1));
    ASSERT_TRUE(r.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    EXPECT_FALSE(m_combo->isPopupVisible());
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(m_combo->text(), QStringLiteral("005: Monitor Panel"));

    // Keyboard: Enter picks the current row, Escape closes without picking.
    m_combo->showPopup();
    view->setCurrentIndex(item(1, -1));
    // Escape closes the list and keeps the earlier text, even though the view's current row had
    // moved to node 1.
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_FALSE(m_combo->isPopupVisible());
    EXPECT_EQ(m_combo->text(), QStringLiteral("005: Monitor Panel"));
    m_combo->showPopup();
    view->setCurrentIndex(item(1, -1));
    // Return picks the node row itself, so nodes can be chosen as well as leaves. activated
    // reaches 2 because Escape emitted nothing.
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(m_combo->text(), QStringLiteral("012 Q740: 5HP / 3.7kW 460V"));
    EXPECT_EQ(activated.count(), 2);
}

// The drop-down is made when first needed; what was set before (the icon size, the picked
// item) is what it shows.
TEST_F(TreeComboTest, DropDownIsMadeWhenFirstShownWithWhatWasSetBefore)
{
    TreeComboBox fresh(QStringLiteral("Fresh"));
    // A newly made box has no child widgets: the drop-down does not exist until it is first shown.
    EXPECT_TRUE(fresh.findChildren<QWidget *>().isEmpty());
    EXPECT_TRUE(m_combo->findChildren<QWidget *>().isEmpty()) << "showing the box leaves the drop-down alone";
    // The icon size and the current item are set while no drop-down exists, so the box must keep
    // them and hand them on later.
    m_combo->setTreeIconSize(QSize(16, 16));
    m_combo->setCurrentItem(item(1, 0));
    EXPECT_FALSE(m_combo->isPopupVisible());
    // Hiding a drop-down that was never made neither makes one nor fails.
    m_combo->hidePopup();
    EXPECT_TRUE(m_combo->findChildren<QWidget *>().isEmpty());

    m_combo->showPopup();
    ASSERT_TRUE(m_combo->isPopupVisible());
    QTreeView *view = m_combo->treeView();
    // The view and its window are named after the box's name "Network" with "Tree" and "Popup"
    // appended.
    EXPECT_EQ(view->objectName(), QStringLiteral("NetworkTree"));
    EXPECT_EQ(view->window()->objectName(), QStringLiteral("NetworkPopup"));
    EXPECT_EQ(view->iconSize(), QSize(16, 16));
    EXPECT_EQ(view->currentIndex(), item(1, 0));
    EXPECT_EQ(m_combo->text(), QStringLiteral("012: Parameters"));
}

// Fixture: a pinnable gallery with three entries. Fields go caption, hint, description, image
// index, pinned. Caption is the last path part, hint is the full path, and description is the path
// with each "/" replaced by " » ".
class GalleryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_gallery = std::make_unique<BackstageGallery>(QStringLiteral("g"));
        m_gallery->setPinnable(true);
        for (const char *path : {"/a/One.Q740Proj", "/a/Two.Q740Proj", "/b/Three.Q740Proj"})
            m_gallery->appendEntry({QString::fromLatin1(path).section(u'/', -1), QString::fromLatin1(path),
                                    QString::fromLatin1(path).replace(u'/', QStringLiteral(" \u00bb ")), 0, false});
        m_gallery->resize(500, 300);
        m_gallery->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_gallery.get()));
    }

    // Gives the row's rectangle in viewport coordinates, which is where the test's clicks land.
    QRect rowRect(int row) { return m_gallery->visualRect(m_gallery->model()->index(row, 0)); }

    std::unique_ptr<BackstageGallery> m_gallery;
};

TEST_F(GalleryTest, PinClickTogglesPinOtherClicksReportTheEntry)
{
    QSignalSpy clicked(m_gallery.get(), &BackstageGallery::entryClicked);
    QSignalSpy pinned(m_gallery.get(), &BackstageGallery::pinToggled);
    // pinRect works out the pin area from a row rectangle alone. A click there on row 1 emits
    // pinToggled(1, true), emits no entryClicked, and leaves the entry pinned.
    QTest::mouseClick(m_gallery->viewport(), Qt::LeftButton, Qt::NoModifier,
                      BackstageGallery::pinRect(rowRect(1)).center());
    EXPECT_EQ(clicked.count(), 0);
    ASSERT_EQ(pinned.count(), 1);
    EXPECT_EQ(pinned.at(0).at(0).toInt(), 1);
    EXPECT_TRUE(pinned.at(0).at(1).toBool());
    EXPECT_TRUE(m_gallery->entry(1).pinned);

    // A point 40 pixels in and 10 down from row 2's corner is away from the pin, so it reports row
    // 2 as clicked.
    QTest::mouseClick(m_gallery->viewport(), Qt::LeftButton, Qt::NoModifier, rowRect(2).topLeft() + QPoint(40, 10));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 2);

    // Not pinnable: the pin's place is an ordinary part of the entry.
    m_gallery->setPinnable(false);
    QTest::mouseClick(m_gallery->viewport(), Qt::LeftButton, Qt::NoModifier,
                      BackstageGallery::pinRect(rowRect(0)).center());
    // With pinning off, the click on the pin's place adds no pin signal and counts as a second
    // entry click.
    EXPECT_EQ(pinned.count(), 1);
    EXPECT_EQ(clicked.count(), 2);
}

TEST_F(GalleryTest, EntriesKeepTheirDataAndOrder)
{
    EXPECT_EQ(m_gallery->count(), 3);
    const BackstageGallery::Entry e = m_gallery->entry(1);
    EXPECT_EQ(e.caption, QStringLiteral("Two.Q740Proj"));
    EXPECT_EQ(e.hint, QStringLiteral("/a/Two.Q740Proj"));
    // The hint starts with "/", so the description starts with the separator: " » a »
    // Two.Q740Proj".
    EXPECT_EQ(e.description, QStringLiteral(" \u00bb a \u00bb Two.Q740Proj"));
    // indexOfHint ignores case unless told otherwise. A case-sensitive search or an absent hint
    // gives -1.
    EXPECT_EQ(m_gallery->indexOfHint(QStringLiteral("/A/TWO.q740proj")), 1);
    EXPECT_EQ(m_gallery->indexOfHint(QStringLiteral("/A/TWO.q740proj"), Qt::CaseSensitive), -1);
    EXPECT_EQ(m_gallery->indexOfHint(QStringLiteral("/none")), -1);
    // Moving row 2 to row 0 shifts the others down, so the order becomes Three, One, Two.
    m_gallery->moveEntry(2, 0);
    EXPECT_EQ(m_gallery->entry(0).caption, QStringLiteral("Three.Q740Proj"));
    EXPECT_EQ(m_gallery->entry(1).caption, QStringLiteral("One.Q740Proj"));
    // Inserting at 99, past the end, appends; the entry becomes row 3 and keeps its image index 1.
    m_gallery->insertEntry(99, {QStringLiteral("Last"), {}, {}, 1, true});
    EXPECT_EQ(m_gallery->entry(3).caption, QStringLiteral("Last"));
    EXPECT_EQ(m_gallery->entry(3).imageIndex, 1);
    // Removing a row that does not exist is ignored, so the count stays 4.
    m_gallery->removeEntry(7);
    EXPECT_EQ(m_gallery->count(), 4);
    // Removing row 0 ("Three") brings "One" back to the front.
    m_gallery->removeEntry(0);
    EXPECT_EQ(m_gallery->entry(0).caption, QStringLiteral("One.Q740Proj"));
    m_gallery->setEntryHidden(0, true);
    EXPECT_TRUE(m_gallery->isEntryHidden(0));
    m_gallery->selectRow(1);
    EXPECT_EQ(m_gallery->selectedRow(), 1);
    // selectRow(-1) clears the selection, and selectedRow then reports -1.
    m_gallery->selectRow(-1);
    EXPECT_EQ(m_gallery->selectedRow(), -1);
    m_gallery->clear();
    EXPECT_EQ(m_gallery->count(), 0);
}

TEST(BackstageViewTest, TabsSignalChangingThenChanged)
{
    QWidget host;
    host.resize(800, 600);
    BackstageView view(&host);
    view.addTab(QStringLiteral("a"), QStringLiteral("A"));
    // Only the second tab is given a page factory.
    view.addTab(QStringLiteral("b"), QStringLiteral("B"), [] { return new QLabel(QStringLiteral("page b")); });
    EXPECT_EQ(view.currentTab(), 0);
    // The view is built before the handlers are connected, so only the tab changes below are
    // recorded.
    view.ensureBuilt();
    QStringList order;
    QObject::connect(&view, &BackstageView::currentTabChanging, &view,
                     [&](int from, int to) { order << QStringLiteral("changing %1>%2").arg(from).arg(to); });
    QObject::connect(&view, &BackstageView::currentTabChanged, &view,
                     [&](int index) { order << QStringLiteral("changed %1 %2").arg(index).arg(view.captionLabel()->text()); });
    // The click moves to tab 1. Setting tab 1 again and setting the nonexistent tab 7 both emit
    // nothing, so exactly one changing/changed pair is recorded.
    view.tabButton(1)->click();
    view.setCurrentTab(1);
    view.setCurrentTab(7);
    EXPECT_EQ(order, (QStringList{QStringLiteral("changing 0>1"), QStringLiteral("changed 1 B")}));
    EXPECT_TRUE(view.tabButton(1)->isChecked());
    EXPECT_FALSE(view.tabButton(0)->isChecked());
    EXPECT_EQ(view.tabIndex(QStringLiteral("b")), 1);
    EXPECT_EQ(view.tabIndex(QStringLiteral("c")), -1);
}

TEST(BackstageViewTest, CommandClosesTheViewThenRuns)
{
    QWidget host;
    host.resize(800, 600);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    BackstageView view(&host);
    QAction action(QStringLiteral("&Print"));
    action.setObjectName(QStringLiteral("PrintButton"));
    view.addCommand(&action);
    QSignalSpy shown(&view, &BackstageView::aboutToShow);
    // popup shows the view covering the host's whole rectangle and emits aboutToShow once.
    view.popup();
    EXPECT_TRUE(view.isVisible());
    ASSERT_EQ(view.commandButtons().size(), 1);
    BackstageView::PaneButton *button = view.commandButtons().first();
    // The command button takes the action's text without its mnemonic, and its object name.
    EXPECT_EQ(button->text(), QStringLiteral("Print"));
    EXPECT_EQ(button->objectName(), QStringLiteral("PrintButton"));
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(view.geometry(), host.rect());
    bool visibleWhenRun = true;
    // The handler records the view's visibility at the moment the action runs. The expected false
    // means the view was hidden before the action ran.
    QObject::connect(&action, &QAction::triggered, &view, [&] { visibleWhenRun = view.isVisible(); });
    button->click();
    EXPECT_FALSE(visibleWhenRun);
    action.setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
}

TEST(StatusPanelTest, ClicksOnlyWhenClickable)
{
    StatusPanel panel(QStringLiteral("StatusPanel1"));
    panel.setText(QStringLiteral(" OFFLINE, SINGLE"));
    panel.resize(150, 22);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy clicked(&panel, &StatusPanel::clicked);
    // A panel that is not clickable ignores the left click.
    QTest::mouseClick(&panel, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 0);
    panel.setClickable(true);
    QTest::mouseClick(&panel, Qt::LeftButton);
    // Once clickable, only the left click counts; the right click adds nothing. The cursor becomes
    // a pointing hand.
    QTest::mouseClick(&panel, Qt::RightButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(panel.cursor().shape(), Qt::PointingHandCursor);
}

// Counts pixels with any opacity, so two renderings can be compared by shape regardless of colour.
int opaquePixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

// True when, for every pixel that is not fully transparent, red and green differ by at most 2 and
// green and blue by at most 2. Fully transparent pixels are skipped.
bool allGrey(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            if (c.alpha() > 0 && (std::abs(c.red() - c.green()) > 2 || std::abs(c.green() - c.blue()) > 2))
                return false;
        }
    }
    return true;
}

TEST(PaintedIconTest, DrawsAtTheAskedSizeAndScale)
{
    int calls = 0;
    qreal lastPixels = 0;
    // The callback is handed the pixel size to paint. The drawing itself uses a 32-unit space, so
    // the square from 4 to 28 covers the centre but not the corner pixel.
    const QIcon icon = PaintedIcon::make([&](QPainter &p, qreal pixels, QIcon::State) {
        ++calls;
        lastPixels = pixels;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xd6, 0x3b, 0x30));
        p.drawRect(QRectF(4, 4, 24, 24));
    });
    // At a ratio of 1.5, a 16-point icon gives a 24 by 24 pixmap with device pixel ratio 1.5, and
    // the callback receives 24 pixels.
    for (qreal dpr : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(dpr);
        const QPixmap pm = icon.pixmap(QSize(16, 16), dpr);
        EXPECT_EQ(pm.size(), QSize(int(16 * dpr), int(16 * dpr)));
        EXPECT_DOUBLE_EQ(pm.devicePixelRatio(), dpr);
        EXPECT_DOUBLE_EQ(lastPixels, 16 * dpr);
        const QImage img = pm.toImage();
        // 24 of 32 units filled: three quarters of the side.
        const QColor centre = QColor::fromRgba(img.pixel(img.width() / 2, img.height() / 2));
        EXPECT_EQ(centre, QColor(0xd6, 0x3b, 0x30));
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
    }
    const QImage normal = icon.pixmap(QSize(32, 32), 1.0, QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(QSize(32, 32), 1.0, QIcon::Disabled).toImage();
    // The disabled state keeps the same shape (the same opaque count) but has every opaque pixel
    // grey, while the normal red is not grey.
    EXPECT_EQ(opaquePixels(normal), opaquePixels(disabled));
    EXPECT_FALSE(allGrey(normal));
    EXPECT_TRUE(allGrey(disabled));
    // Only that the painter ran is checked, not how often.
    EXPECT_GT(calls, 0);
}

TEST(RibbonSkinTest, NamedSkinsAndFallback)
{
    EXPECT_EQ(RibbonSkin::named(RibbonSkin::kColorful).name, RibbonSkin::kColorful);
    // An unknown name falls back to the White skin, and isKnown reports false for it.
    EXPECT_EQ(RibbonSkin::named(QStringLiteral("UserSkin")).name, RibbonSkin::kWhite);
    EXPECT_FALSE(RibbonSkin::isKnown(QStringLiteral("UserSkin")));
    // The two looks differ where it shows: the tab row and the status bar.
    const RibbonSkin white = RibbonSkin::named(RibbonSkin::kWhite);
    const RibbonSkin colorful = RibbonSkin::named(RibbonSkin::kColorful);
    EXPECT_NE(white.tabRow, colorful.tabRow);
    EXPECT_NE(white.statusBar, colorful.statusBar);
    // Texts stay readable on their backgrounds in both.
    for (const RibbonSkin &s : {white, colorful}) {
        // Lightness is on QColor's 0 to 255 scale, so a gap above 100 keeps each text well apart
        // from its background.
        EXPECT_GT(std::abs(s.tabText.lightness() - s.tabRow.lightness()), 100) << s.name.toStdString();
        EXPECT_GT(std::abs(s.statusText.lightness() - s.statusBar.lightness()), 100) << s.name.toStdString();
        EXPECT_GT(std::abs(s.buttonText.lightness() - s.panel.lightness()), 100) << s.name.toStdString();
        EXPECT_GT(std::abs(s.backstageText.lightness() - s.accent.lightness()), 100) << s.name.toStdString();
    }
    // Applying a skin makes it current and puts its accent into the application palette as
    // Highlight. White is applied last so later tests start from it.
    colorful.apply(*qApp);
    EXPECT_EQ(RibbonSkin::current().name, RibbonSkin::kColorful);
    EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), colorful.accent);
    white.apply(*qApp);
    EXPECT_EQ(RibbonSkin::current().name, RibbonSkin::kWhite);
}

} // namespace
} // namespace q740::test

namespace q740 {
namespace {

// Long lists (41 drive models) open as a list of the rows the window asks for, with a scroll bar,
// under the program's own look.
TEST(RibbonSkinTest, ComboListsShowTheirVisibleItemCount)
{
    // White is applied first so the combo uses the skin's style.
    RibbonSkin::named(RibbonSkin::kWhite).apply(*qApp);
    for (const int visible : {8, 12}) {
        QComboBox combo;
        // 41 items is more than either visible count, so the list must scroll.
        for (int i = 0; i < 41; ++i)
            combo.addItem(QStringLiteral("Model %1").arg(i));
        combo.setMaxVisibleItems(visible);
        combo.show();
        combo.showPopup();
        QAbstractItemView *view = combo.view();
        const int row = view->sizeHintForRow(0);
        ASSERT_GT(row, 0);
        // Rounds the viewport height to the nearest whole row. For example, a row of 20 and a
        // height of 245 gives (245 + 10) / 20 = 12.
        const int rowsShown = (view->viewport()->height() + row / 2) / row;
        EXPECT_EQ(rowsShown, visible);
        combo.hidePopup();
    }
}

// The skin's style decodes the tool-bar extension pictures itself; the icons must be Fusion's,
// pixel for pixel, in every size and direction.
TEST(SkinStyleTest, ExtensionIconsMatchFusion)
{
    // A separate Fusion style, owned here, is the reference.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ASSERT_TRUE(fusion);
    SkinStyle skin;
    struct Case
    {
        QStyle::StandardPixmap which;
        Qt::LayoutDirection direction;
    };
    // The horizontal extension icon is checked in both directions, the vertical one left to right
    // only.
    const Case cases[] = {{QStyle::SP_ToolBarHorizontalExtensionButton, Qt::LeftToRight},
                          {QStyle::SP_ToolBarHorizontalExtensionButton, Qt::RightToLeft},
                          {QStyle::SP_ToolBarVerticalExtensionButton, Qt::LeftToRight}};
    for (const Case &c : cases) {
        QStyleOption option;
        option.direction = c.direction;
        const QIcon expected = fusion->standardIcon(c.which, &option);
        const QIcon actual = skin.standardIcon(c.which, &option);
        ASSERT_FALSE(expected.availableSizes().isEmpty());
        EXPECT_EQ(actual.availableSizes(), expected.availableSizes()) << c.which << " " << c.direction;
        // Two extra sizes outside the available list are also compared, so scaled pictures must
        // match as well.
        for (const QSize size : expected.availableSizes() + QList<QSize>{QSize(12, 12), QSize(24, 24)})
            EXPECT_EQ(actual.pixmap(size).toImage(), expected.pixmap(size).toImage())
                << c.which << " " << c.direction << " " << size.width() << "x" << size.height();
    }
    // Every other icon is Fusion's own.
    EXPECT_EQ(skin.standardIcon(QStyle::SP_DialogOkButton).pixmap(16).toImage(),
              fusion->standardIcon(QStyle::SP_DialogOkButton).pixmap(16).toImage());
}

// A tool bar made under the skin gets the extension icon the skin's style hands out.
TEST(SkinStyleTest, SkinAppliesTheStyle)
{
    // After the Colorful skin is applied, a tool bar made afterwards uses the application's style.
    RibbonSkin::named(RibbonSkin::kColorful).apply(*qApp);
    QToolBar bar;
    const QIcon expected = SkinStyle::extensionIcon(QStyle::SP_ToolBarHorizontalExtensionButton, false);
    EXPECT_EQ(bar.style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).toImage(),
              expected.pixmap(16).toImage());
    // The application style must itself be a SkinStyle.
    EXPECT_TRUE(qobject_cast<SkinStyle *>(QApplication::style()));
}

// A sheet on the application would route every widget through the style-sheet machinery, which
// makes each slower to create and to paint; the skin draws through its style instead.
TEST(SkinStyleTest, PlainWidgetsAreStyledWithoutStyleSheets)
{
    // For every skin, the application sheet stays empty, and polished widgets do not go through
    // QStyleSheetStyle.
    for (const QString &name : RibbonSkin::names()) {
        RibbonSkin::named(name).apply(*qApp);
        EXPECT_TRUE(qApp->styleSheet().isEmpty()) << name.toStdString();
        QStatusBar bar;
        QComboBox combo;
        for (QWidget *w : {static_cast<QWidget *>(&bar), static_cast<QWidget *>(&combo)}) {
            w->ensurePolished();
            EXPECT_FALSE(w->style()->inherits("QStyleSheetStyle")) << name.toStdString();
        }
    }
    RibbonSkin::named(RibbonSkin::kWhite).apply(*qApp);
}

// The status bar and the tool tips are drawn in the colours of the skin in force.
TEST(SkinStyleTest, StatusBarAndTipsFollowTheSkin)
{
    // Each skin in turn is applied and checked.
    for (const QString &name : RibbonSkin::names()) {
        const RibbonSkin skin = RibbonSkin::named(name);
        skin.apply(*qApp);
        SCOPED_TRACE(name.toStdString());

        QStatusBar bar;
        bar.resize(200, 24);
        const QImage statusImage = bar.grab().toImage();
        // Row 0 of the 24-pixel bar must be the border colour, and row 12 the fill.
        EXPECT_EQ(statusImage.pixelColor(100, 0), skin.statusBorder);
        EXPECT_EQ(statusImage.pixelColor(100, 12), skin.statusBar);
        EXPECT_EQ(bar.palette().color(QPalette::WindowText), skin.statusText);

        QImage tip(40, 20, QImage::Format_ARGB32);
        // Black is filled first, so any pixel the primitive leaves unpainted would show black and
        // fail the checks.
        tip.fill(Qt::black);
        {
            QPainter painter(&tip);
            QStyleOption option;
            option.rect = tip.rect();
            option.palette = QApplication::palette();
            QApplication::style()->drawPrimitive(QStyle::PE_PanelTipLabel, &option, &painter);
        }
        // The left edge and the bottom-right corner carry the panel border, and the middle has the
        // palette's ToolTipBase.
        EXPECT_EQ(tip.pixelColor(0, 10), skin.panelBorder);
        EXPECT_EQ(tip.pixelColor(39, 19), skin.panelBorder);
        EXPECT_EQ(tip.pixelColor(20, 10), QApplication::palette().color(QPalette::ToolTipBase));
    }
    RibbonSkin::named(RibbonSkin::kWhite).apply(*qApp);
}

// A widget with a skin sheet of its own gets the sheet of each skin applied after it.
TEST(SkinStyleTest, KeptStyleSheetsFollowTheSkin)
{
    RibbonSkin::named(RibbonSkin::kWhite).apply(*qApp);
    QToolBar bar;
    // keepStyleSheet is given a member function that makes the sheet. The bar gets the current
    // skin's sheet at once, then each later skin's sheet when that skin is applied.
    RibbonSkin::keepStyleSheet(&bar, &RibbonSkin::toolBarStyleSheet);
    const RibbonSkin white = RibbonSkin::named(RibbonSkin::kWhite);
    const RibbonSkin colorful = RibbonSkin::named(RibbonSkin::kColorful);
    // The two sheets must differ, or the test could not tell which skin set the bar's sheet.
    ASSERT_NE(white.toolBarStyleSheet(), colorful.toolBarStyleSheet());
    EXPECT_EQ(bar.styleSheet(), white.toolBarStyleSheet());
    colorful.apply(*qApp);
    EXPECT_EQ(bar.styleSheet(), colorful.toolBarStyleSheet());
    white.apply(*qApp);
    EXPECT_EQ(bar.styleSheet(), white.toolBarStyleSheet());
}

} // namespace
} // namespace q740
