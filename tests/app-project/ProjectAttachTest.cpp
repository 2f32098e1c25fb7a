// The project commands in the main window: its actions, the backstage's tabs, locations,
// galleries and About texts, and the recent-documents file written when the commands go.

#include "ProjectFixture.h"

#include "app/MainBackstage.h"
#include "app/MainForm.h"
#include "app/ParameterOverviewAttach.h"
#include "app/ProjectCommandsAttach.h"
#include "app/RibbonIds.h"
#include "foundation/uLink.h"
#include "platform/IWaiter.h"
#include "support/StubDesktopOpener.h"
#include "platform/ribbon/BackstageGallery.h"
#include "platform/ribbon/BackstageView.h"
#include "platform/ribbon/RibbonBar.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

namespace q740::test {
namespace {

class AttachTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up returns here, so no window is made over a fixture
        // that is only half ready.
        ProjectTest::SetUp();
        if (HasFatalFailure())
            return;
        m_form = std::make_unique<MainForm>();
        // The commands are attached before ensureBuilt, so the pages built next already carry the
        // commands' recent lists and texts. Built here, pages()->recentDocuments() is usable in
        // tests that never show the view; a window left unbuilt returns nullptr there, as
        // BackstageIsBuiltAtFirstShowWithWhatWasSetBefore checks.
        attachProjectCommands(commands(), *m_form, m_waiter);
        m_form->backstagePages()->ensureBuilt();
        // The window's own hooks stay; those that leave the window are recorded.
        ProjectCommands::Hooks hooks = commands().hooks();
        const ProjectCommands::Hooks recording = recordingHooks();
        hooks.updateStatusPanels = recording.updateStatusPanels;
        hooks.showProjectInformation = recording.showProjectInformation;
        hooks.selectModelAndVersion = recording.selectModelAndVersion;
        hooks.pdfViewerInstalled = recording.pdfViewerInstalled;
        hooks.openDocument = recording.openDocument;
        // setHooks takes the whole set. The copy therefore starts from the hooks that attaching
        // installed, and only the five recorded ones are swapped in.
        commands().setHooks(hooks);
        // Each action gets a connection with the action itself as context, so it goes when the
        // action goes. The name is captured by value, and m_triggered lists every action fired in
        // order, including actions fired by another command, such as the PLC editor.
        for (const QString &name : m_form->actionNames()) {
            QAction *a = m_form->action(name);
            QObject::connect(a, &QAction::triggered, a, [this, name] { m_triggered << name; });
        }
    }

    void TearDown() override
    {
        // The commands are dropped first, while the window they were attached to still exists,
        // then the window, then the base fixture's state.
        m_commands.reset();
        m_form.reset();
        ProjectTest::TearDown();
    }

    MainForm &form() { return *m_form; }
    BackstageView *view() { return m_form->backstage(); }
    MainBackstage *pages() { return m_form->backstagePages(); }
    // Tabs are found by their visible caption through the pages, so tests name tabs as the user
    // sees them.
    int tab(const char *caption) { return pages()->tabIndex(QString::fromLatin1(caption)); }
    // QAction::trigger emits triggered at once, so the command's effects are in place when this
    // returns.
    void trigger(const char *name) { m_form->action(QString::fromLatin1(name))->trigger(); }

    // A new window, and the commands gone, over a recent-documents file of two projects (b
    // pinned, then a) and one folder; the caller makes and attaches the next commands.
    void remakeOverRecentFile()
    {
        // Dropping the commands writes their list to the file. Writing the file after that means
        // the next commands read only the two projects and the one folder below.
        m_commands.reset();
        const QString ini = QDir(m_data.path()).filePath(QStringLiteral("Q740LINK_RecentDocuments.ini"));
        // One section per list. Count comes first, then for each position an entry and its Pinned
        // flag. Position 0 is shown first, so the gallery order is b (pinned), then a.
        ASSERT_TRUE(writeBytes(ini, "[RecentDocuments]\nCount=2\n0=/p/b.Q740Proj\n0Pinned=1\n1=/p/a.Q740Proj\n"
                                    "1Pinned=0\n[RecentPaths]\nCount=1\n0=/p\n0Pinned=0\n"));
        // The unique_ptr assignment destroys the previous window only after the new one is built,
        // and the new one has no commands yet.
        m_form = std::make_unique<MainForm>();
    }

    void showBackstage(const char *caption)
    {
        // A fixed size gives the galleries a laid-out area, so clickEntry can get a valid rect for
        // a row.
        m_form->resize(1366, 768);
        m_form->show();
        // Clicks and visibility checks need a window on screen. The assert stops the test if it
        // never appears.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
        // The view pops up before a tab is chosen. Choosing a tab can run a command, as the Save
        // tab does, so callers pass "Open" or "Save As" here.
        view()->popup();
        view()->setCurrentTab(tab(caption));
        ASSERT_TRUE(view()->isVisible());
        // Pending layout and paint events are handled before any row is measured or clicked.
        QApplication::processEvents();
    }

    static void clickEntry(BackstageGallery *gallery, int row)
    {
        // The rect is in viewport coordinates. It is invalid for a row that does not exist or is
        // not laid out, and the assert catches that.
        const QRect r = gallery->visualRect(gallery->model()->index(row, 0));
        ASSERT_TRUE(r.isValid());
        // The click lands 40 pixels in from the row's left edge at its vertical centre, which
        // selects the entry. Tests that want the pin click BackstageGallery::pinRect instead.
        QTest::mouseClick(gallery->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.left() + 40, r.center().y()));
    }

    QString iniText() const
    {
        // The file is read afresh on each call, so after the commands are dropped it shows what
        // they wrote.
        return QString::fromUtf8(readBytes(QDir(m_data.path()).filePath(QStringLiteral("Q740LINK_RecentDocuments.ini"))));
    }

    // The hidden document link waits for the desktop's answer with it (a stand-in xdg-open).
    EventLoopWaiter m_waiter;
    std::unique_ptr<MainForm> m_form;
    // Names of triggered actions, in the order they fired.
    QStringList m_triggered;
};

// ---- Actions ----

struct DialogCase
{
    // Name of the action to trigger.
    const char *action;
    // Title the file dialog must have.
    const char *title;
};

TEST_F(AttachTest, EachFileCommandOpensItsDialog)
{
    // Several actions share a dialog. "Save", RibbonId::kSave and "SaveButton" all ask with the
    // save title, and btnBrowsePath, with no backstage tab active, asks with the open title.
    const DialogCase cases[] = {
        {RibbonId::kOpen, "Open Q740 File"},  {"Save", "Save Q740 File"},
        {RibbonId::kSave, "Save Q740 File"},   {"SaveButton", "Save Q740 File"},
        {RibbonId::kOpenPlcProject, "Open Q740 PLC File"}, {"LoadBackupfile1", "Open Q740 Backup File"},
        {"btnBrowsePath", "Open Q740 File"},
    };
    for (const DialogCase &c : cases) {
        SCOPED_TRACE(c.action);
        // One empty file answer per case cancels the dialog, so each command stops there and
        // nothing is opened or written.
        m_prompt.expectFile(QString());
        trigger(c.action);
        // fileDialogs accumulates over the cases, so the last entry is the dialog this action
        // asked for.
        ASSERT_FALSE(m_prompt.fileDialogs().isEmpty());
        EXPECT_EQ(m_prompt.fileDialogs().last().title, QString::fromLatin1(c.title));
    }
    // Every queued answer was used, so no case's dialog was left unasked.
    EXPECT_EQ(m_prompt.pendingCount(), 0);
}

TEST_F(AttachTest, NewProjectInfoAndDocumentsRunFromTheirActions)
{
    // Starting on the parameter page makes New's return to the welcome page observable.
    form().ShowParameterScreen();
    trigger("New");
    EXPECT_EQ(form().mainPageControl()->currentIndex(), int(MainForm::WelcomePageIndex));
    // "welcome" is not recorded because SetUp kept the window's own hook for it, and the page
    // index shows it instead. No "select" follows the information window here, while
    // NewProjectAcceptedEndsOnTheParameterPage, with m_acceptInfo set, gets one.
    EXPECT_EQ(m_calls, (QStringList{"info:edit", "status"}));

    m_calls.clear();
    trigger(RibbonId::kProjectInfo);
    EXPECT_EQ(m_calls, QStringList{"info:edit"});

    // The manual lives in the program folder, and the Docu2 action opens it through the recorded
    // openDocument hook.
    const QString manual = QDir(m_program.path()).filePath(QStringLiteral("Q740IM.PDF"));
    ASSERT_TRUE(writeBytes(manual, "%PDF-1.4\n"));
    trigger("dbbHelp_Docu2");
    EXPECT_EQ(m_opened, QStringList{manual});
}

TEST_F(AttachTest, NewProjectAcceptedEndsOnTheParameterPage)
{
    // An accepted information window lets New go on to model selection, after which the parameter
    // page is shown.
    m_acceptInfo = true;
    trigger("New");
    EXPECT_EQ(m_calls, (QStringList{"info:edit", "select", "status"}));
    EXPECT_EQ(form().mainPageControl()->currentIndex(), int(MainForm::ParametersPageIndex));
}

TEST_F(AttachTest, WithTheParameterPageTheOverviewCommandRunsOnIt)
{
    // A fresh window is built with the parameter overview attached before the commands. The
    // overview is handed to attachProjectCommands so New can act on it.
    m_commands.reset();
    m_form = std::make_unique<MainForm>();
    ParameterOverview overview{m_prompt};
    attachParameterOverview(overview, *m_form);
    m_commands = std::make_unique<ProjectCommands>(m_prompt, m_plc);
    attachProjectCommands(*m_commands, *m_form, m_waiter, &overview);
    ProjectCommands::Hooks hooks = m_commands->hooks();
    // The information window always reports acceptance here, so New runs all the way to its end.
    hooks.showProjectInformation = [](bool) { return true; };
    m_commands->setHooks(hooks);
    mainFormState().MainFormReady = true;
    // This switches the overview's report to modified parameters, the precondition that lets the
    // check after New show a reset to the program report.
    overview.controller().ModifiedParametersClick();
    ASSERT_EQ(projectState().ReportType, kReportModified);
    // Leaving the window on the welcome page means a move to the parameter page can only come from
    // New.
    m_form->ShowWelcomeScreen();

    trigger("New");

    EXPECT_EQ(projectState().ReportType, kReportProgram);
    EXPECT_EQ(form().mainPageControl()->currentIndex(), int(MainForm::ParametersPageIndex));
}

TEST_F(AttachTest, PlcProjectGoesToThePlcEditorCommand)
{
    const QString ladder = file(QStringLiteral("ladder.Q740PLC"));
    // A file beginning with the PLC file's info header; the bytes use CRLF line ends.
    ASSERT_TRUE(writeBytes(ladder, "[FILE INFO]\r\n"));
    m_prompt.expectFile(ladder);
    trigger(RibbonId::kOpenPlcProject);
    // Opening a PLC project fires the PLC editor action, recorded through m_triggered, and leaves
    // the file pending in m_plc for that editor.
    EXPECT_TRUE(m_triggered.contains(QString::fromLatin1(RibbonId::kPlcEditor)));
    EXPECT_EQ(m_plc.PendingPlcFile, ladder);
    EXPECT_TRUE(m_plc.PendingPlcFileOpen);
}

TEST_F(AttachTest, LoadedProjectNamesTheWindow)
{
    const QString path = writeProject(QStringLiteral("caption.Q740Proj"));
    m_prompt.expectFile(path);
    trigger(RibbonId::kOpen);
    // After a load, the caption is the program name, a colon and the file name without its folder.
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Q740 Link Software: caption.Q740Proj"));
}

// ---- Galleries ----

TEST_F(AttachTest, SavedProjectAppearsInBothGalleries)
{
    const QString path = file(QStringLiteral("shown.Q740Proj"));
    // The save dialog answers with this path, and the question about project information is
    // declined.
    m_prompt.expectFile(path);
    m_prompt.expect(QString::fromLatin1(DriveFileText::AskProjectInfo), PromptButton::No);
    trigger("Save");
    BackstageGallery *documents = pages()->recentDocuments();
    // The saved project is the only entry, and its folder is the only recent path.
    ASSERT_EQ(documents->count(), 1);
    const BackstageGallery::Entry entry = documents->entry(0);
    EXPECT_EQ(entry.caption, QStringLiteral("shown.Q740Proj"));
    EXPECT_EQ(entry.hint, path);
    // The description is built by RecentDocumentList and ends with a » separator followed by the
    // file name.
    EXPECT_EQ(entry.description, RecentDocumentList::description(path));
    EXPECT_TRUE(entry.description.endsWith(QStringLiteral(" \u00bb shown.Q740Proj")));
    // Image 0 marks documents and image 1 marks folders in these galleries.
    EXPECT_EQ(entry.imageIndex, 0);
    ASSERT_EQ(pages()->recentPaths()->count(), 1);
    EXPECT_EQ(pages()->recentPaths()->entry(0).hint, m_files.path());
    EXPECT_EQ(pages()->recentPaths()->entry(0).imageIndex, 1);
}

TEST_F(AttachTest, RecentDocumentsFileIsReadAtAttachAndWrittenWhenTheCommandsGo)
{
    remakeOverRecentFile();
    // An assert inside the helper returns only from the helper, so the test checks for a fatal
    // failure itself before going on.
    if (HasFatalFailure())
        return;
    m_commands = std::make_unique<ProjectCommands>(m_prompt, m_plc);
    attachProjectCommands(*m_commands, *m_form, m_waiter);
    // The new window's pages start unbuilt and are built here so the galleries can be read.
    pages()->ensureBuilt();
    BackstageGallery *documents = pages()->recentDocuments();
    ASSERT_EQ(documents->count(), 2);
    EXPECT_EQ(documents->entry(0).hint, QStringLiteral("/p/b.Q740Proj"));
    EXPECT_TRUE(documents->entry(0).pinned);
    EXPECT_EQ(documents->entry(1).hint, QStringLiteral("/p/a.Q740Proj"));
    EXPECT_EQ(pages()->recentPaths()->entry(0).hint, QStringLiteral("/p"));

    // A document added to the list shows at the top of the built gallery at once.
    m_commands->recentDocuments().Add(QStringLiteral("/q/c.Q740Proj"));
    EXPECT_EQ(documents->entry(0).hint, QStringLiteral("/q/c.Q740Proj"));
    // Dropping the commands writes the file. The new entry, unpinned, leads with a count of three,
    // and b keeps its pin at position 1.
    m_commands.reset();
    EXPECT_TRUE(iniText().contains(QStringLiteral("[RecentDocuments]\nCount=3\n0=/q/c.Q740Proj\n0Pinned=0\n"
                                                  "1=/p/b.Q740Proj\n1Pinned=1\n")));
}

// The backstage costs nothing until it is first shown; what the program gave it before (the
// recent lists read at attach and changed after, the About texts, a command's enabled state)
// is what the user then sees, and its galleries answer clicks.
TEST_F(AttachTest, BackstageIsBuiltAtFirstShowWithWhatWasSetBefore)
{
    remakeOverRecentFile();
    if (HasFatalFailure())
        return;
    // Before the first build the view has no child widgets at all.
    EXPECT_TRUE(view()->findChildren<QWidget *>().isEmpty());
    // The pages hand out no gallery until they are built.
    EXPECT_EQ(pages()->recentDocuments(), nullptr);
    m_commands = std::make_unique<ProjectCommands>(m_prompt, m_plc);
    attachProjectCommands(*m_commands, *m_form, m_waiter);
    m_commands->recentDocuments().Add(QStringLiteral("/q/c.Q740Proj"));
    // New is disabled and enabled again, so only the last state set before the first show should
    // be seen.
    form().action(QStringLiteral("PrintButton"))->setEnabled(false);
    form().action(QStringLiteral("New"))->setEnabled(false);
    form().action(QStringLiteral("New"))->setEnabled(true);
    EXPECT_TRUE(view()->findChildren<QWidget *>().isEmpty()) << "attaching the commands builds nothing";
    EXPECT_FALSE(pages()->isBuilt());

    // Showing the view for the first time builds the pages.
    showBackstage("Open");
    ASSERT_TRUE(pages()->isBuilt());
    EXPECT_EQ(view()->captionLabel()->text(), QStringLiteral("Open"));
    BackstageGallery *documents = pages()->recentDocuments();
    ASSERT_TRUE(documents->isVisible());
    struct Shown
    {
        QString hint;
        bool pinned;
    };
    const Shown expected[] = {{QStringLiteral("/q/c.Q740Proj"), false},
                              {QStringLiteral("/p/b.Q740Proj"), true},
                              {QStringLiteral("/p/a.Q740Proj"), false}};
    ASSERT_EQ(documents->count(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(documents->entry(row).hint, expected[row].hint) << row;
        EXPECT_EQ(documents->entry(row).pinned, expected[row].pinned) << row;
    }
    ASSERT_EQ(pages()->recentPaths()->count(), 2);
    // Adding /q/c put its folder /q ahead of /p in the recent paths.
    EXPECT_EQ(pages()->recentPaths()->entry(0).hint, QStringLiteral("/q"));
    EXPECT_EQ(pages()->recentPaths()->entry(1).hint, QStringLiteral("/p"));

    QStringList enabled;
    // The command buttons come in the order New, PrintButton, Programsetup1, ExitProgram. Each
    // reports on or off from its enabled state.
    for (auto *button : view()->commandButtons())
        enabled << button->objectName() + (button->isEnabled() ? QStringLiteral("=on") : QStringLiteral("=off"));
    EXPECT_EQ(enabled, (QStringList{QStringLiteral("New=on"), QStringLiteral("PrintButton=off"),
                                    QStringLiteral("Programsetup1=on"), QStringLiteral("ExitProgram=on")}));
    form().action(QStringLiteral("PrintButton"))->setEnabled(true);
    // Index 1 is PrintButton in the order checked above.
    EXPECT_TRUE(view()->commandButtons().at(1)->isEnabled()) << "the button follows its command once shown";

    QWidget *about = view()->tabPage(tab("About"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->findChild<QLabel *>(QStringLiteral("lblProgramName"))->text(),
              QString::fromLatin1(TRecentDocumentsController::kProgramName));
    EXPECT_EQ(about->findChild<QLabel *>(QStringLiteral("lblLegalNotice"))->text(), TRecentDocumentsController::kLegalNotice);
    EXPECT_TRUE(about->findChild<QLabel *>(QStringLiteral("UrlLink"))->text().contains(
        QStringLiteral("href=\"https://www.zemo.example\"")));

    // The gallery's pin reaches the list, and a click on a missing project says so and closes the view.
    const QRect a = documents->visualRect(documents->model()->index(2, 0));
    // Row 2 is /p/a. Clicking its pin sets the flag on the list that the commands hold, not only
    // on the gallery row.
    QTest::mouseClick(documents->viewport(), Qt::LeftButton, Qt::NoModifier, BackstageGallery::pinRect(a).center());
    EXPECT_TRUE(m_commands->recentDocuments().recentDocuments().entry(2).pinned);
    // /q/c was never written to disk, so clicking row 0 must bring up the missing-file message.
    m_prompt.expect(QString::fromLatin1(ProjectCommands::kFileMissing));
    clickEntry(documents, 0);
    EXPECT_FALSE(view()->isVisible());
}

TEST_F(AttachTest, ClickOnARecentProjectOpensItWithoutMovingItAndClosesTheView)
{
    const QString older = writeProject(QStringLiteral("older.Q740Proj"));
    const QString newer = writeProject(QStringLiteral("newer.Q740Proj"));
    // Each Add puts its path first, so newer is row 0 and older is row 1.
    commands().recentDocuments().Add(older);
    commands().recentDocuments().Add(newer);
    showBackstage("Open");
    ASSERT_TRUE(pages()->recentDocuments()->isVisible());

    clickEntry(pages()->recentDocuments(), 1);

    EXPECT_FALSE(view()->isVisible());
    EXPECT_EQ(projectState().ProjectFileName, older);
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Q740 Link Software: older.Q740Proj"));
    // Opening from the gallery leaves the list order as it was, with newer still first.
    EXPECT_EQ(commands().recentDocuments().recentDocuments().paths(), (QStringList{newer, older}));
}

TEST_F(AttachTest, ClickOnAMissingRecentProjectSaysSo)
{
    // The path is never written to disk, so the project is missing when clicked.
    commands().recentDocuments().Add(file(QStringLiteral("gone.Q740Proj")));
    showBackstage("Open");
    m_prompt.expect(QString::fromLatin1(ProjectCommands::kFileMissing));
    clickEntry(pages()->recentDocuments(), 0);
    EXPECT_FALSE(view()->isVisible());
}

TEST_F(AttachTest, RemovedAndPinnedEntriesReachTheFile)
{
    // Added in the order a, b, c, the list holds them newest first: c, b, a.
    for (const char *name : {"a.Q740Proj", "b.Q740Proj", "c.Q740Proj"})
        commands().recentDocuments().Add(QStringLiteral("/p/") + QString::fromLatin1(name));
    showBackstage("Open");
    BackstageGallery *documents = pages()->recentDocuments();
    ASSERT_EQ(documents->count(), 3); // c, b, a

    // The context menu over "b", then "Remove project from list".
    const QRect r = documents->visualRect(documents->model()->index(1, 0));
    // A mouse context-menu event at the centre of row 1, with its global position mapped from the
    // viewport, selects "b" and pops the menu.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, r.center(), documents->viewport()->mapToGlobal(r.center()));
    QApplication::sendEvent(documents->viewport(), &menuEvent);
    EXPECT_EQ(pages()->recentFileIndexSelected(), 1);
    // The menu is hidden rather than used. Triggering the delete action then removes the entry the
    // menu selected.
    pages()->recentFilesMenu()->hide();
    trigger("btnDocumentDeleteFromList");
    EXPECT_EQ(commands().recentDocuments().recentDocuments().paths(), (QStringList{"/p/c.Q740Proj", "/p/a.Q740Proj"}));

    // The pin of "a".
    const QRect a = documents->visualRect(documents->model()->index(1, 0));
    QTest::mouseClick(documents->viewport(), Qt::LeftButton, Qt::NoModifier, BackstageGallery::pinRect(a).center());
    EXPECT_TRUE(commands().recentDocuments().recentDocuments().entry(1).pinned);
    EXPECT_TRUE(view()->isVisible()) << "a pin click opens nothing";

    m_commands.reset();
    // The file holds the two remaining entries in their order, with a's pin set.
    EXPECT_TRUE(iniText().contains(QStringLiteral("Count=2\n0=/p/c.Q740Proj\n0Pinned=0\n1=/p/a.Q740Proj\n1Pinned=1\n")));
}

// ---- Backstage tabs and locations ----

TEST_F(AttachTest, SaveTabSavesTheOpenProjectClosesAndLeavesSaveAsActive)
{
    const QString open = writeProject(QStringLiteral("open.Q740Proj"));
    const QByteArray before = readBytes(open);
    projectState().ProjectFileName = open;
    // A modified project with a file on disk, so the Save tab has something to write without
    // asking for a name.
    modifyProject();
    showBackstage("Open");
    m_prompt.expect(QString::fromLatin1(DriveFileText::AskProjectInfo), PromptButton::Yes);

    // Selecting the Save tab is itself the save. It writes the file, closes the view and moves the
    // current tab to Save As.
    view()->setCurrentTab(tab("Save"));

    EXPECT_FALSE(projectState().ProjectModified);
    EXPECT_NE(readBytes(open), before);
    EXPECT_FALSE(view()->isVisible());
    EXPECT_EQ(view()->currentTab(), tab("Save As"));
    // An existing file means no dialog is shown.
    EXPECT_TRUE(m_prompt.fileDialogs().isEmpty());
    EXPECT_EQ(m_calls, QStringList{"info:edit"}) << "the project information offered before saving";
}

TEST_F(AttachTest, BackupLocationClosesTheViewOnlyWhenABackupWasLoaded)
{
    showBackstage("Open");
    // A cancelled file dialog for the backup location leaves the view open.
    m_prompt.expectFile(QString());
    clickEntry(pages()->locations(), MainBackstage::BackupLocation);
    EXPECT_TRUE(view()->isVisible());

    const QString backup = file(QStringLiteral("b.Q7B"));
    // The backup file is written by the fixture and then chosen in the dialog. The download
    // question that follows is declined.
    ASSERT_TRUE(WriteRecoveryBackup(backup));
    m_prompt.expectFile(backup);
    m_prompt.expect(QString::fromLatin1(ProjectCommands::kDownloadBackup), PromptButton::No);
    clickEntry(pages()->locations(), MainBackstage::BackupLocation);
    EXPECT_FALSE(view()->isVisible());
    // A loaded backup titles the window with a different program prefix from a loaded project.
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Q740 Software: b.Q7B"));
}

TEST_F(AttachTest, RecentFolderAndBrowseFollowTheActiveTab)
{
    // Adding the project puts m_files into the recent paths, as row 0.
    commands().recentDocuments().Add(writeProject(QStringLiteral("here.Q740Proj")));
    showBackstage("Save As");
    ASSERT_TRUE(pages()->recentPaths()->isVisible());

    const QString target = file(QStringLiteral("saved.Q740Proj"));
    m_prompt.expectFile(target);
    m_prompt.expect(QString::fromLatin1(DriveFileText::AskProjectInfo), PromptButton::No);
    // Under Save As, a recent folder opens the save dialog with the default project name inside
    // that folder.
    clickEntry(pages()->recentPaths(), 0);
    EXPECT_EQ(m_prompt.fileDialogs().last().title, QStringLiteral("Save Q740 File"));
    EXPECT_EQ(m_prompt.fileDialogs().last().fileName, m_files.path() + QStringLiteral("/Q740PROJECT.Q740Proj"));
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_FALSE(view()->isVisible()) << "saved: the view closes";

    showBackstage("Open");
    // The Computer location is chosen, then the tab is switched away and back, so the next click
    // runs on the Open tab's state.
    pages()->locations()->selectRow(MainBackstage::ComputerLocation);
    view()->setCurrentTab(tab("Save As"));
    view()->setCurrentTab(tab("Open"));
    m_prompt.expectFile(QString());
    // Under Open, the same folder opens the open dialog on the folder alone. The cancelled answer
    // still closes the view.
    clickEntry(pages()->recentPaths(), 0);
    EXPECT_EQ(m_prompt.fileDialogs().last().title, QStringLiteral("Open Q740 File"));
    EXPECT_EQ(m_prompt.fileDialogs().last().fileName, m_files.path());
    EXPECT_FALSE(view()->isVisible()) << "an open command that did not refuse a file closes the view";

    showBackstage("Save As");
    m_prompt.expectFile(QString());
    // The same action gave the open dialog when no backstage tab was active. Under Save As it asks
    // to save, and the cancel keeps the view open.
    trigger("btnBrowsePath");
    EXPECT_EQ(m_prompt.fileDialogs().last().title, QStringLiteral("Save Q740 File"));
    EXPECT_TRUE(view()->isVisible()) << "nothing saved: the view stays";
}

TEST_F(AttachTest, AboutTabTexts)
{
    // The About page exists without showing the view because SetUp built the pages.
    QWidget *about = view()->tabPage(tab("About"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->findChild<QLabel *>(QStringLiteral("lblProgramName"))->text(), QStringLiteral("Q740 Link Software"));
    EXPECT_EQ(about->findChild<QLabel *>(QStringLiteral("lblVersion01"))->text(), QStringLiteral("1.8.0.2"));
    EXPECT_EQ(about->findChild<QLabel *>(QStringLiteral("lblLegalNotice"))->text(), TRecentDocumentsController::kLegalNotice);
}

TEST_F(AttachTest, DocumentsOpenThroughTheHiddenLinkInsideTheProgramFolderOnly)
{
    // The window's own opener: the hidden link, which hands only program-folder documents on.
    TLink *link = form().findChild<TLink *>(QStringLiteral("PDFLINK"));
    ASSERT_NE(link, nullptr);
    // The link sits hidden in the window; it is only used to open documents.
    EXPECT_FALSE(link->isVisible());
    QList<QUrl> opened;
    // The opener is replaced by one that records each URL and reports success, so nothing is
    // opened for real.
    link->setUrlOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    const QString brochure = QDir(m_program.path()).filePath(QStringLiteral("Q740BR.PDF"));
    ASSERT_TRUE(writeBytes(brochure, "%PDF-1.4\n"));
    EXPECT_TRUE(ProjectDesktop::openWithLink(link, brochure));
    // The URL handed on is the file's canonical path, not the path as given.
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(brochure).canonicalFilePath())});
    const QString outside = file(QStringLiteral("elsewhere.pdf"));
    ASSERT_TRUE(writeBytes(outside, "%PDF-1.4\n"));
    // A document outside the program folder is refused, and the opener is never reached.
    EXPECT_FALSE(ProjectDesktop::openWithLink(link, outside));
    EXPECT_EQ(opened.size(), 1);
}

// With the desktop's own opener (a stand-in xdg-open here), a manual the desktop has no
// application for is not opened: the link says so instead of passing for opened.
TEST_F(AttachTest, ADocumentNothingCouldOpenIsNotOpened)
{
    // The opener lives only for this test. It records each path it is asked to open.
    StubDesktopOpener desktop;
    TLink *link = form().findChild<TLink *>(QStringLiteral("PDFLINK"));
    ASSERT_NE(link, nullptr);
    const QString manual = QDir(m_program.path()).filePath(QStringLiteral("Q740IM.PDF"));
    ASSERT_TRUE(writeBytes(manual, "%PDF-1.4\n"));
    // The link asks with the canonical path, so the recorded list is compared against it.
    const QString opened = QFileInfo(manual).canonicalFilePath();

    EXPECT_TRUE(ProjectDesktop::openWithLink(link, manual));
    EXPECT_EQ(desktop.recorded(), QStringList{opened});

    // The record is cleared, and the opener is set to find no application for the next request.
    desktop.forget();
    desktop.findNothing();
    EXPECT_FALSE(ProjectDesktop::openWithLink(link, manual));
    EXPECT_EQ(desktop.recorded(), QStringList{opened}) << "xdg-open was asked, and found nothing";
    EXPECT_TRUE(m_prompt.shown().isEmpty()) << "the command says why, not the link";
}

} // namespace
} // namespace q740::test
