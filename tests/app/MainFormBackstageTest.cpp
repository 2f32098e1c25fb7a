// The backstage view behind "FILE": its tabs, the locations panel shared by Open and Save As,
// the Save tab that saves, the recent-projects menu and the pane's commands.

#include "MainFormFixture.h"

#include "app/MainBackstage.h"
#include "app/RibbonIds.h"
#include "platform/ribbon/BackstageGallery.h"
#include "platform/ribbon/BackstageView.h"
#include "platform/ribbon/RibbonBar.h"

#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QToolButton>

namespace q740::test {
namespace {

class MainFormBackstage : public MainFormTest
{
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        showAt({1366, 768});
        form().ribbon()->applicationButton()->click();
        ASSERT_TRUE(view()->isVisible());
    }

    BackstageView *view() { return form().backstage(); }
    MainBackstage *pages() { return form().backstagePages(); }
    int tab(const char *caption) { return pages()->tabIndex(QString::fromLatin1(caption)); }

    void clickEntry(BackstageGallery *gallery, int row)
    {
        const QRect r = gallery->visualRect(gallery->model()->index(row, 0));
        QTest::mouseClick(gallery->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }
};

// The view must equal the window's rect both when first shown and after a resize, so a resize has
// to carry the view along; processEvents lets the resize reach it before the second check. Back
// must hide it and emit hidden exactly once, and Escape must hide it again after FILE reopens it.
TEST_F(MainFormBackstage, CoversTheWindowAndClosesByBackOrEscape)
{
    EXPECT_EQ(view()->geometry(), form().rect());
    form().resize(1500, 900);
    QApplication::processEvents();
    EXPECT_EQ(view()->geometry(), form().rect());
    // The spy counts emissions from here on, so a count other than 1 fails whether hiding emits
    // twice or not at all.
    QSignalSpy hidden(view(), &BackstageView::hidden);
    view()->backButton()->click();
    EXPECT_FALSE(view()->isVisible());
    EXPECT_EQ(hidden.count(), 1);

    form().ribbon()->applicationButton()->click();
    ASSERT_TRUE(view()->isVisible());
    // The key goes to the view itself, so the view, not the main window, has to act on Escape.
    QTest::keyClick(view(), Qt::Key_Escape);
    EXPECT_FALSE(view()->isVisible());
}

// Choosing a tab through setCurrentTab must set the caption label to that tab's own caption. Save
// is left out here: clicking its tab button saves and leaves Save As current, as checked further
// down.
TEST_F(MainFormBackstage, CaptionFollowsTheActiveTab)
{
    for (const char *caption : {"Open", "Save As", "Help", "About"}) {
        view()->setCurrentTab(tab(caption));
        EXPECT_EQ(view()->captionLabel()->text(), QString::fromLatin1(caption));
    }
}

// One gallery of three entries at fixed row constants serves both tabs. For each step it checks
// which entries are hidden, which row is selected, that the single panel sits inside the current
// tab's page, and which pane shows.
TEST_F(MainFormBackstage, OpenAndSaveAsShareTheLocations)
{
    BackstageGallery *locations = pages()->locations();
    ASSERT_EQ(locations->count(), 3);
    EXPECT_EQ(locations->entry(MainBackstage::RecentProjectsLocation).caption, QStringLiteral("Recent Projects"));
    EXPECT_EQ(locations->entry(MainBackstage::ComputerLocation).caption, QStringLiteral("Computer"));
    EXPECT_EQ(locations->entry(MainBackstage::BackupLocation).caption, QStringLiteral("Backup"));

    // One row per tab switch: the tab chosen, whether Recent Projects and Backup show on it, and
    // the row expected to be selected afterwards.
    struct Step
    {
        const char *tab;
        bool recentAndBackupShown;
        int selected;
    };
    // Open starts on Recent Projects; Save As offers only Computer; back on Open, Computer stays chosen.
    const Step steps[] = {{"Open", true, MainBackstage::RecentProjectsLocation},
                          {"Save As", false, MainBackstage::ComputerLocation},
                          {"Open", true, MainBackstage::ComputerLocation}};
    // The order matters: the third step depends on Save As having moved the selection to Computer,
    // which Open then keeps instead of going back to Recent Projects.
    for (const Step &s : steps) {
        SCOPED_TRACE(s.tab);
        view()->setCurrentTab(tab(s.tab));
        // Gives any updates queued by the tab switch a chance to run before visibility is read.
        QApplication::processEvents();
        EXPECT_EQ(locations->isEntryHidden(MainBackstage::RecentProjectsLocation), !s.recentAndBackupShown);
        EXPECT_EQ(locations->isEntryHidden(MainBackstage::BackupLocation), !s.recentAndBackupShown);
        EXPECT_FALSE(locations->isEntryHidden(MainBackstage::ComputerLocation));
        EXPECT_EQ(locations->selectedRow(), s.selected);
        // isAncestorOf proves it is one panel widget moved into whichever of Open or Save As is
        // current, rather than a copy per tab.
        EXPECT_TRUE(view()->tabPage(tab(s.tab))->isAncestorOf(pages()->locationsPanel()));
        EXPECT_TRUE(pages()->locationsPanel()->isVisible());
        // Exactly one of the two panes shows: recent documents when Recent Projects is selected,
        // recent paths when Computer is. On Save As the selection is Computer, so recent paths
        // shows there.
        EXPECT_EQ(pages()->recentDocuments()->isVisible(), s.selected == MainBackstage::RecentProjectsLocation);
        EXPECT_EQ(pages()->recentPaths()->isVisible(), s.selected == MainBackstage::ComputerLocation);
    }
    // The current-folder pane shows only when its gallery holds something.
    EXPECT_FALSE(pages()->currentFolder()->isVisible());
}

// Clicking Computer or Recent Projects only swaps the panes and runs no command. Clicking Backup
// runs LoadBackupfile1 once and nothing else.
TEST_F(MainFormBackstage, LocationClicksSwitchPanesAndBackupOpensABackup)
{
    BackstageGallery *locations = pages()->locations();
    view()->setCurrentTab(tab("Open"));
    // The log starts after the tab switch, so the switch itself is never counted.
    TriggerLog log(form());
    clickEntry(locations, MainBackstage::ComputerLocation);
    EXPECT_TRUE(pages()->recentPaths()->isVisible());
    EXPECT_FALSE(pages()->recentDocuments()->isVisible());
    clickEntry(locations, MainBackstage::RecentProjectsLocation);
    EXPECT_TRUE(pages()->recentDocuments()->isVisible());
    EXPECT_FALSE(pages()->recentPaths()->isVisible());
    EXPECT_EQ(log.total(), 0);
    clickEntry(locations, MainBackstage::BackupLocation);
    EXPECT_EQ(log.count(QStringLiteral("LoadBackupfile1")), 1);
    EXPECT_EQ(log.total(), 1);
}

// Clicking the Save tab's button must run the save command once and nothing else, hide the view,
// and leave Save As as both the current tab and the caption.
TEST_F(MainFormBackstage, SaveTabSavesClosesAndLeavesSaveAsActive)
{
    TriggerLog log(form());
    view()->tabButton(tab("Save"))->click();
    EXPECT_EQ(log.count(QString::fromLatin1(RibbonId::kSave)), 1);
    EXPECT_EQ(log.total(), 1);
    EXPECT_FALSE(view()->isVisible());
    EXPECT_EQ(view()->currentTab(), tab("Save As"));
    EXPECT_EQ(view()->captionLabel()->text(), QStringLiteral("Save As"));
}

// Each pane command is found among commandButtons by its text, clicked, and must run its action
// exactly once. The view is reopened at the top of each pass because the previous click closed it.
TEST_F(MainFormBackstage, PaneCommandsCloseTheViewAndRun)
{
    struct Case
    {
        const char *caption;
        const char *command;
    };
    for (const Case &c : {Case{"New", "New"}, Case{"Print", "PrintButton"}, Case{"Properties", "Programsetup1"}}) {
        SCOPED_TRACE(c.caption);
        form().ribbon()->applicationButton()->click();
        ASSERT_TRUE(view()->isVisible());
        BackstageView::PaneButton *button = nullptr;
        for (auto *b : view()->commandButtons()) {
            if (b->text() == QString::fromLatin1(c.caption))
                button = b;
        }
        ASSERT_NE(button, nullptr);
        TriggerLog log(form());
        bool visibleWhenRun = true;
        // The probe runs when the action triggers and records whether the view was still shown at
        // that moment. It is disconnected right after the click so a later pass cannot overwrite
        // the flag.
        QMetaObject::Connection probe = QObject::connect(act(c.command), &QAction::triggered, view(),
                                                [&] { visibleWhenRun = view()->isVisible(); });
        button->click();
        QObject::disconnect(probe);
        EXPECT_EQ(log.count(QString::fromLatin1(c.command)), 1);
        EXPECT_EQ(log.total(), 1);
        EXPECT_FALSE(visibleWhenRun) << "the view closes before the command runs";
    }
}

// Each Help link must run exactly its command. The two documentation links also close the view and
// switch the main window to the help page; the other two leave the view open and the window on the
// welcome page.
TEST_F(MainFormBackstage, HelpTabLinks)
{
    view()->setCurrentTab(tab("Help"));
    struct Link
    {
        const char *objectName;
        const char *command;
        bool closesView;
        int page;   // the main window's page afterwards, -1 when unchanged
    };
    const Link links[] = {{"bvProgramHelp", "Help", false, -1},
                          {"bvDriveDocumentation", "btnHelpPanel", true, MainForm::HelpPageIndex},
                          {"bvDocumentation", "btnHelpPanel", true, MainForm::HelpPageIndex},
                          {"bvCheckForUpdate", "CheckforUpdates", false, -1}};
    for (const Link &l : links) {
        SCOPED_TRACE(l.objectName);
        // Each pass is reset to the welcome page with the view reopened on Help, so a previous
        // link's page change or closing of the view does not carry over.
        form().ShowWelcomeScreen();
        form().ribbon()->applicationButton()->click();
        view()->setCurrentTab(tab("Help"));
        auto *entry = view()->findChild<QAbstractButton *>(QString::fromLatin1(l.objectName));
        ASSERT_NE(entry, nullptr);
        TriggerLog log(form());
        entry->click();
        EXPECT_EQ(log.count(QString::fromLatin1(l.command)), 1);
        EXPECT_EQ(log.total(), 1);
        EXPECT_EQ(view()->isVisible(), !l.closesView);
        EXPECT_EQ(form().mainPageControl()->currentIndex(), l.page < 0 ? MainForm::WelcomePageIndex : l.page);
        // Closes the view that the open-leaving links left shown, so the next pass starts from a
        // fresh click on FILE.
        view()->hideView();
    }
}

TEST_F(MainFormBackstage, AboutTab)
{
    QWidget *about = view()->tabPage(tab("About"));
    // A missing label gives "<missing>" instead of a null dereference, so the failure message
    // shows the lookup that failed.
    auto text = [about](const char *name) {
        auto *label = about->findChild<QLabel *>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<missing>");
    };
    EXPECT_EQ(text("lblProgramName"), QStringLiteral("Q740 Link Software"));
    EXPECT_EQ(text("lblVersion01"), QStringLiteral("1.8.0.2"));
    EXPECT_TRUE(text("VPLink03").contains(QStringLiteral("Visit us on the web")));
    // Only containment is checked here, so surrounding text or markup in these labels does not
    // matter.
    EXPECT_TRUE(text("UrlLink").contains(QString::fromLatin1(MainForm::kMakerWebAddress)));
}

// With entries a, b and c, a context-menu request on row 1 records that row. The remove command
// then deletes b, keeps a and c in order, and clears the record back to -1.
TEST_F(MainFormBackstage, RemoveProjectFromListRemovesTheEntryUnderTheMenu)
{
    BackstageGallery *recent = pages()->recentDocuments();
    for (const char *name : {"a.Q740Proj", "b.Q740Proj", "c.Q740Proj"})
        recent->appendEntry({QString::fromLatin1(name), QStringLiteral("/p/") + QString::fromLatin1(name), {}, 0, false});
    // -1 means no entry is recorded, which is the state before any right-click.
    EXPECT_EQ(pages()->recentFileIndexSelected(), -1);

    QStringList menu;
    for (QAction *a : pages()->recentFilesMenu()->actions())
        menu << a->text();
    EXPECT_EQ(menu, (QStringList{QStringLiteral("Remove project from list"), QStringLiteral("Cancel")}));

    emit recent->contextMenuRequested(1, QPoint(10, 10));
    EXPECT_EQ(pages()->recentFileIndexSelected(), 1);
    // The request opened the menu, and the test triggers the action directly, so the menu is
    // closed by hand.
    pages()->recentFilesMenu()->hide();
    act("btnDocumentDeleteFromList")->trigger();
    ASSERT_EQ(recent->count(), 2);
    EXPECT_EQ(recent->entry(0).caption, QStringLiteral("a.Q740Proj"));
    EXPECT_EQ(recent->entry(1).caption, QStringLiteral("c.Q740Proj"));
    EXPECT_EQ(pages()->recentFileIndexSelected(), -1);

    // With no entry recorded nothing goes.
    act("btnDocumentDeleteFromList")->trigger();
    EXPECT_EQ(recent->count(), 2);
    // A right click beside the entries records none and opens no menu.
    emit recent->contextMenuRequested(-1, QPoint(10, 10));
    EXPECT_EQ(pages()->recentFileIndexSelected(), -1);
    EXPECT_FALSE(pages()->recentFilesMenu()->isVisible());
}

// Browse sits on the Save As tab. Its tool button must be visible there and use the window's
// btnBrowsePath action as its default action, so its text comes from that action.
TEST_F(MainFormBackstage, BrowseShowsItsCommand)
{
    view()->setCurrentTab(tab("Save As"));
    auto *browse = view()->findChild<QToolButton *>(QStringLiteral("btnBrowsePath"));
    ASSERT_NE(browse, nullptr);
    EXPECT_TRUE(browse->isVisible());
    EXPECT_EQ(browse->defaultAction(), act("btnBrowsePath"));
    EXPECT_EQ(browse->text(), QStringLiteral("Browse"));
}

} // namespace
} // namespace q740::test
