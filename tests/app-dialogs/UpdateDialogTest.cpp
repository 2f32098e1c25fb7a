/*
 * Tests the update window offscreen against a scripted client that stands in for the network.
 * Tests deliver check results, progress, finished downloads and failures by calling the client's
 * report methods, and they read its counters and last config to see what the window asked for.
 * makeDialog rebuilds the dialog with hooks for opening folders, keeping secrets, testing whether
 * the program folder can be written, asking to close and restarting, and each hook records into a
 * fixture field. The page helpers follow the window's order: available, what's new, files,
 * download, then finish, and each one asserts the page it reaches. ProxyPasswordTest swaps the
 * in-memory store for an INI file on disk to check what actually reaches that file.
 */
#include "app/dialogs/TUpdateAvailableDialog.h"
#include "app-dialogs/ScriptedUpdateClient.h"
#include "app-dialogs/UpdateWindowFixture.h"
#include "platform/IniSettingsStore.h"
#include "platform/MemorySettingsStore.h"
#include "support/FakeSecretStore.h"
#include "support/ScriptedPrompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace q740::test {
namespace {

using Controller = UpdateAvailableController;

const QString kPath = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SETUP");
// Section that holds the start key already seen (FirstTimeStartID) and the start-up check choice
// (UpdateNotification, "1" or "0").
const QString kNotification = kPath + QStringLiteral("\\AutomaticUpdate\\UpdateNotification");
// Proxy section with the keys USE, ADDR, PORT and UN; the tests require PW to stay absent.
const QString kProxy = kPath + QStringLiteral("\\AutomaticUpdate\\ProxySettings");
const QString kStartKey = QStringLiteral("E884BGTG");

// Builds an offer whose files each have size 10 and a SHA-256 of the file's own name, not of any
// body. The what's-new text contains markup so that plain display can be checked.
UpdateInfo offer(const QStringList &names)
{
    UpdateInfo info;
    info.version = QStringLiteral("1.8.0.3");
    // The tag must come out as literal text on the what's-new page.
    info.whatsNew = QStringLiteral("Reads are faster.\n<b>not bold</b>");
    for (const QString &name : names) {
        UpdateFile file;
        file.name = name;
        file.url = QUrl(QStringLiteral("https://127.0.0.1/files/") + name);
        file.size = 10;
        file.sha256 = QCryptographicHash::hash(name.toLatin1(), QCryptographicHash::Sha256);
        info.files.append(file);
    }
    return info;
}

// The update window offscreen on a scripted client: nothing goes to a network. Shown windows do
// not wait (the test drives them), except where a test lets a modal show wait for its script.
class UpdateDialogTest : public UpdateWindowTest
{
protected:
    void SetUp() override { makeDialog(); }
    void TearDown() override
    {
        m_dialog.reset();
        EXPECT_EQ(m_prompt.pendingCount(), 0);
    }

    // The old dialog is destroyed before the new one binds to the same store, prompt and client.
    // The hooks capture this and read fields such as m_programFolderWritable and m_closeAllowed on
    // each call, so a test can change them after the dialog is built.
    void makeDialog()
    {
        m_dialog.reset();
        m_dialog = std::make_unique<TUpdateAvailableDialog>(nullptr, *m_store, m_prompt, &m_client);
        m_dialog->setModalWait(false);
        m_dialog->setFolderOpener([this](const QString &folder) { openedFolders << folder; });
        controller().setSecretStore(&m_secrets);
        controller().setProgramVersion(QStringLiteral("1.8.0.2"));
        UpdateInstaller installer(m_programDir.filePath(QStringLiteral("q740")), m_programDir.path());
        // Answers the installer's writability question from the fixture field at call time.
        installer.setFolderCheck([this](const QString &) { return m_programFolderWritable; });
        controller().setInstaller(installer);
        // Each close question is counted, and its answer comes from m_closeAllowed.
        controller().setCloseQuery([this] {
            ++closeQueries;
            return m_closeAllowed;
        });
        controller().setRestart([this] { ++restarts; });
    }

    // With an empty store this counts as a first start; a different startKey than the stored one
    // counts as a first start as well.
    void initialize(const QString &startKey = kStartKey)
    {
        m_dialog->initializeAU(kPath, QStringLiteral("ZEMO Q740 Link Software"), QStringLiteral("user"),
                               QStringLiteral("secret"), m_serverUrl, startKey);
    }
    // Initialised as after the first start, with the start-up check setting given.
    void initializeSeen(bool checkAtStartup = true)
    {
        // Storing kStartKey before initialize marks the notice as seen for this start key.
        m_store->writeText(kNotification, QStringLiteral("FirstTimeStartID"), kStartKey);
        m_store->writeText(kNotification, QStringLiteral("UpdateNotification"),
                           checkAtStartup ? QStringLiteral("1") : QStringLiteral("0"));
        initialize();
    }

    Controller &controller() { return m_dialog->controller(); }
    QString label(const char *name) { return child<QLabel>(name)->text(); }
    QString stored(const QString &section, const char *name) const
    {
        // "<missing>" tells an absent value apart from an empty one.
        return m_store->readText(section, QLatin1String(name)).value_or(QStringLiteral("<missing>"));
    }

    // The proxy page as a user fills it: 127.0.0.1, the port, user "tech" and the password.
    void fillProxyPage(const QString &port, bool use = true, const QString &password = QStringLiteral("pa55word"))
    {
        // The checkbox decides whether the port is validated; see
        // ProxyPortsOutsideTheRangeAreRefused.
        child<QCheckBox>("UseProxy")->setChecked(use);
        child<QLineEdit>("ProxyAddress")->setText(QStringLiteral("127.0.0.1"));
        child<QLineEdit>("ProxyPortNumber")->setText(port);
        child<QLineEdit>("ProxyUsername")->setText(QStringLiteral("tech"));
        child<QLineEdit>("ProxyPassword")->setText(password);
    }

    // Opened on page 2 with an update of the files known.
    void openWithUpdate(const QStringList &names)
    {
        // With the start-up setting on, CheckForUpdateAuto starts a check that reportCheck answers
        // at once, so the update is known before the window is shown and it opens on the available
        // page.
        initializeSeen();
        controller().CheckForUpdateAuto(true);
        m_client.reportCheck(UpdateClient::CheckOutcome::Available, offer(names));
        m_dialog->ShowUpdateDialog(QString());
        ASSERT_EQ(page(), Controller::AvailablePage);
    }
    void goToFiles(const QStringList &names)
    {
        openWithUpdate(names);
        click("UpdateNowBtn");
        ASSERT_EQ(page(), Controller::WhatsNewPage);
        click("NextBtn");
        ASSERT_EQ(page(), Controller::FilesPage);
    }
    void goToDownload(const QStringList &names)
    {
        goToFiles(names);
        click("NextFilesBtn");
        ASSERT_EQ(page(), Controller::DownloadPage);
    }
    // Page 7 with the files written to a download folder.
    QStringList goToFinish(const QStringList &names)
    {
        goToDownload(names);
        QStringList files;
        for (const QString &name : names) {
            // Files go straight into the download folder; goToFinish returns their paths so tests
            // can see whether they are kept or removed.
            const QString path = m_downloads.filePath(name);
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            // The body "new " plus the name lets the install test tell each installed file apart,
            // for example "new KVRQ.bsk".
            file.write("new " + name.toLatin1());
            files << path;
        }
        // Delivering the finished download moves the window from the download page to the finish
        // page.
        m_client.reportDownload(m_downloads.path(), files);
        EXPECT_EQ(page(), Controller::FinishPage);
        return files;
    }

    // By default m_store points at this in-memory store. A test that points it elsewhere before
    // makeDialog must destroy the dialog and restore this pointer before that other store goes
    // away.
    std::unique_ptr<MemorySettingsStore> m_ownStore = std::make_unique<MemorySettingsStore>();
    ISettingsStore *m_store = m_ownStore.get();
    ScriptedPrompt m_prompt;
    ScriptedUpdateClient m_client;
    FakeSecretStore m_secrets;
    QString m_serverUrl = QStringLiteral("https://127.0.0.1/update/Q740LINKP.INF");
    QTemporaryDir m_programDir;
    QTemporaryDir m_downloads;
    // Read by the folder-check hook on each call; false gives the saved-files form of the finish
    // page.
    bool m_programFolderWritable = true;
    // The answer the close query gives; false keeps the program running and installs nothing.
    bool m_closeAllowed = true;
    int closeQueries = 0;
    int restarts = 0;
    // Folders passed to the folder opener, in order.
    QStringList openedFolders;
};

TEST_F(UpdateDialogTest, PagesTextsAndLengths)
{
    EXPECT_EQ(m_dialog->objectName(), QStringLiteral("UpdateAvailableDialog"));
    EXPECT_EQ(m_dialog->windowTitle(), QStringLiteral("Automatic Update"));
    // Nine pages, indexed by the Controller page constants.
    EXPECT_EQ(m_dialog->pages()->count(), 9);
    const std::pair<const char *, const char *> buttons[] = {
        {"AutoUpdateNoteCloseBtn", "&Close"}, {"ProxyFirstStartBtn", "&Proxy Settings"},
        {"CheckforUpdateBtn", "&Check Now"}, {"DoNotCheckBtn", "&Cancel"}, {"ProxyBtn", "&Proxy Settings"},
        {"UpdateNowBtn", "&Update Now"},     {"CancelBtn", "&Cancel"},     {"NextBtn", "&Next"},
        {"CancelBtn2", "&Cancel"},           {"NextFilesBtn", "&Next"},    {"CancelTab5Btn", "&Cancel"},
        {"AbortUpdateBtn", "&Abort Update"}, {"RestartBtn", "&Restart Now"}, {"CancelTab7Btn", "&Cancel"},
        {"AcceptBtn", "&Accept"},            {"CancelTab8Btn", "&Cancel"},  {"OpenFolderBtn", "&Open Folder"},
    };
    for (const auto &[name, text] : buttons)
        EXPECT_EQ(child(name)->text(), QLatin1String(text)) << name;
    EXPECT_EQ(child<QRadioButton>("R1")->text(),
              QStringLiteral("Yes, I would like to enable the automatic update notification (recommended)."));
    // R1 starts selected, so automatic notification is on by default.
    EXPECT_TRUE(child<QRadioButton>("R1")->isChecked());
    EXPECT_EQ(child<QRadioButton>("R2")->text(),
              QStringLiteral("No, I would like to check for updates manually (See info below)."));
    for (const char *box : {"AutoUpdateNoteCheckBox", "AutoUpdateNoteCheckBox2"})
        EXPECT_EQ(child<QCheckBox>(box)->text(),
                  QStringLiteral("Check for updates on startup of this program (recommended)."));
    EXPECT_EQ(child<QCheckBox>("UseProxy")->text(), QStringLiteral("Use Proxy Server"));
    const std::pair<const char *, int> lengths[] = {
        {"ProxyAddress", 60}, {"ProxyPortNumber", 5}, {"ProxyUsername", 60}, {"ProxyPassword", 60}};
    for (const auto &[name, length] : lengths)
        EXPECT_EQ(child<QLineEdit>(name)->maxLength(), length) << name;
    EXPECT_EQ(child<QLineEdit>("ProxyPassword")->echoMode(), QLineEdit::Password);
    // The port box defaults to 8080.
    EXPECT_EQ(child<QLineEdit>("ProxyPortNumber")->text(), QStringLiteral("8080"));
    // Letters never reach the port box.
    QLineEdit *port = child<QLineEdit>("ProxyPortNumber");
    // Typing "8a0-8" keeps only the digits, which gives "808".
    port->clear();
    QTest::keyClicks(port, QStringLiteral("8a0-8"));
    EXPECT_EQ(port->text(), QStringLiteral("808"));
}

TEST_F(UpdateDialogTest, NotInitializedWhenAnyValueIsMissing)
{
    // Each pass clears one of the six initializeAU arguments: path, program name, user, password,
    // info URL or start key. Any empty one leaves AuInitialized false, and then both the start-up
    // check and Check Now show the error prompt instead of asking the client.
    for (int missing = 0; missing < 6; ++missing) {
        SCOPED_TRACE(missing);
        makeDialog();
        QStringList values{kPath, "ZEMO Q740 Link Software", "user", "secret", "https://127.0.0.1/x.INF", kStartKey};
        values[missing].clear();
        m_dialog->initializeAU(values[0], values[1], values[2], values[3], values[4], values[5]);
        EXPECT_FALSE(controller().AuInitialized);
        m_prompt.expect(QStringLiteral("Automatic Update Not Initialized!"));
        EXPECT_FALSE(m_dialog->CheckForUpdateAuto(true));
        EXPECT_EQ(m_prompt.shown().last().icon, PromptIcon::Error);
        m_prompt.expect(QStringLiteral("Automatic Update Not Initialized!"));
        controller().CheckforUpdateBtnClick();
    }
    // Across all six passes the client was never asked to check.
    EXPECT_EQ(m_client.checks, 0);
}

TEST_F(UpdateDialogTest, PageShownForAFirstStartAKnownUpdateAndNeither)
{
    struct Case
    {
        const char *name;
        bool firstStart;
        bool updateKnown;
        QString caption;
        int page;
        QString title;
    };
    const Case cases[] = {
        {"first start", true, false, QString(), Controller::NoticePage, QStringLiteral("Check for Update")},
        {"update known", false, true, QStringLiteral("Q740"), Controller::AvailablePage,
         QStringLiteral("Q740 - Check for Update")},
        {"neither", false, false, QString(), Controller::CheckPage, QStringLiteral("Check for Update")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store for each case, so a start key stored in one case cannot turn the next
        // case's first start into a known start.
        m_ownStore = std::make_unique<MemorySettingsStore>();
        m_store = m_ownStore.get();
        makeDialog();
        if (c.firstStart)
            initialize();
        else
            initializeSeen();
        EXPECT_EQ(controller().AuFirstTimeStart, c.firstStart);
        // Setting the flag directly selects the page without running a check.
        controller().boolUpdateAvailable = c.updateKnown;
        // A non-empty caption is put in front of " - Check for Update", and an empty one leaves
        // the plain title; the call returns 0 without waiting because modal wait is off.
        EXPECT_EQ(m_dialog->ShowUpdateDialog(c.caption), 0);
        EXPECT_TRUE(m_dialog->isVisible());
        EXPECT_EQ(page(), c.page);
        EXPECT_EQ(m_dialog->windowTitle(), c.title);
        EXPECT_EQ(label("lblUpdateLabelStatus"), QStringLiteral("Updates might be available for this software."));
        m_dialog->close(); // the close box
        EXPECT_FALSE(m_dialog->isVisible());
    }
}

TEST_F(UpdateDialogTest, TheNoticeIsShownOnceBeforeTheStartupCheck)
{
    initialize();
    ASSERT_TRUE(controller().AuFirstTimeStart);
    // With modal wait on, the show blocks in a modal loop. The zero-delay timer runs inside that
    // loop and drives the notice, so CheckForUpdateAuto returns only after Close.
    m_dialog->setModalWait(true);
    int checksWhileShown = -1;
    QTimer::singleShot(0, [this, &checksWhileShown] {
        ASSERT_EQ(QApplication::activeModalWidget(), m_dialog.get());
        // Counting checks while the notice is open shows that the start-up check waits for the
        // notice.
        checksWhileShown = m_client.checks;
        EXPECT_EQ(page(), Controller::NoticePage);
        // R2 changes only the boxes; the stored value stays "1" until Close.
        click("R2");
        // The choice is stored by Close only.
        EXPECT_EQ(stored(kNotification, "UpdateNotification"), QStringLiteral("1"));
        click("AutoUpdateNoteCloseBtn");
    });
    EXPECT_FALSE(m_dialog->CheckForUpdateAuto(true));

    EXPECT_EQ(checksWhileShown, 0);
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(stored(kNotification, "FirstTimeStartID"), kStartKey);
    // Close stored R2's choice as "0", and because of it no start-up check follows.
    EXPECT_EQ(stored(kNotification, "UpdateNotification"), QStringLiteral("0"));
    EXPECT_FALSE(m_dialog->boolAutoUpdateNotificationEnabled());
    // R2: no check at start-up, so no request.
    EXPECT_EQ(m_client.checks, 0);

    // The next start shows no notice.
    makeDialog();
    // The stored start key now matches, so this start is not a first start and CheckForUpdateAuto
    // shows nothing.
    initialize();
    EXPECT_FALSE(controller().AuFirstTimeStart);
    EXPECT_FALSE(m_dialog->CheckForUpdateAuto(true));
    EXPECT_FALSE(m_dialog->isVisible());
    // Another start key (a new program version) shows it again.
    makeDialog();
    // A start key other than the stored one counts as a first start again.
    initialize(QStringLiteral("OTHERKEY"));
    EXPECT_TRUE(controller().AuFirstTimeStart);
}

TEST_F(UpdateDialogTest, RadioButtonsAndCheckBoxes)
{
    initialize();
    m_dialog->ShowUpdateDialog(QString());
    auto *box1 = child<QCheckBox>("AutoUpdateNoteCheckBox");
    auto *box2 = child<QCheckBox>("AutoUpdateNoteCheckBox2");
    EXPECT_TRUE(box1->isChecked());
    EXPECT_TRUE(box2->isChecked());

    // The radio buttons set both boxes and store nothing.
    click("R2");
    // The radio buttons set both boxes and store nothing.
    EXPECT_FALSE(box1->isChecked());
    EXPECT_FALSE(box2->isChecked());
    EXPECT_EQ(stored(kNotification, "UpdateNotification"), QStringLiteral("1"));
    click("R1");
    EXPECT_TRUE(box1->isChecked());
    EXPECT_TRUE(box2->isChecked());

    // A box stores the setting at once and shows it in the other box and the radio buttons.
    m_dialog->pages()->setCurrentIndex(Controller::CheckPage);
    // Each box is clicked with its own page current, box1 on the check page and box2 on the proxy
    // page.
    box1->click();
    // Clicking a box stores at once, unlike the radio buttons; the other box and the radio buttons
    // follow it.
    EXPECT_EQ(stored(kNotification, "UpdateNotification"), QStringLiteral("0"));
    EXPECT_FALSE(box2->isChecked());
    EXPECT_TRUE(child<QRadioButton>("R2")->isChecked());
    EXPECT_FALSE(m_dialog->boolAutoUpdateNotificationEnabled());
    m_dialog->pages()->setCurrentIndex(Controller::ProxyPage);
    box2->click();
    EXPECT_EQ(stored(kNotification, "UpdateNotification"), QStringLiteral("1"));
    EXPECT_TRUE(box1->isChecked());
    EXPECT_TRUE(child<QRadioButton>("R1")->isChecked());

    // The setter the program properties use stores as well.
    m_dialog->setAUU_CheckForUpdateFlag(false);
    // setAUU_CheckForUpdateFlag(false) stores "0" just as the box does and selects R2.
    EXPECT_EQ(stored(kNotification, "UpdateNotification"), QStringLiteral("0"));
    EXPECT_TRUE(child<QRadioButton>("R2")->isChecked());
}

// The window is made at start-up and builds its pages when first shown; what the program sets
// in it before then (the stored choices, a check found at start-up) is what it shows.
TEST_F(UpdateDialogTest, WhatIsSetBeforeTheFirstShowIsShownThen)
{
    m_store->writeText(kProxy, QStringLiteral("USE"), QStringLiteral("1"));
    m_store->writeText(kProxy, QStringLiteral("ADDR"), QStringLiteral("127.0.0.1"));
    m_store->writeText(kProxy, QStringLiteral("PORT"), QStringLiteral("3128"));
    initializeSeen(false);
    controller().CheckForUpdateAuto(true);
    m_dialog->setAUU_CheckForUpdateFlag(false);
    // Before the first show the dialog has no child widgets. The stored proxy values, the start-up
    // check choice and the flag set above must therefore be kept until the pages are built, and
    // then shown.
    EXPECT_FALSE(m_dialog->isBuilt());
    EXPECT_TRUE(m_dialog->findChildren<QWidget *>().isEmpty());

    m_dialog->ShowProxySettingDialog();
    EXPECT_TRUE(m_dialog->isBuilt());
    // ShowProxySettingDialog both builds the pages and opens the proxy page.
    EXPECT_EQ(page(), Controller::ProxyPage);
    EXPECT_TRUE(child<QCheckBox>("UseProxy")->isChecked());
    EXPECT_EQ(child<QLineEdit>("ProxyAddress")->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(child<QLineEdit>("ProxyPortNumber")->text(), QStringLiteral("3128"));
    EXPECT_FALSE(child<QCheckBox>("AutoUpdateNoteCheckBox2")->isChecked());
    EXPECT_TRUE(child<QRadioButton>("R2")->isChecked());
    m_dialog->hide();
}

TEST_F(UpdateDialogTest, StartupCheckRunsOnlyWithTheSettingOnAndReportsNoErrors)
{
    initializeSeen(false);
    // With the setting off, no check is made and the call returns false.
    EXPECT_FALSE(m_dialog->CheckForUpdateAuto(true));
    EXPECT_EQ(m_client.checks, 0);

    makeDialog();
    initializeSeen(true);
    int found = 0;
    // The second argument is called once an update is found. The call returns false because no
    // update is known yet, and the check runs without showing the window.
    EXPECT_FALSE(m_dialog->CheckForUpdateAuto(true, [&found] { ++found; }));
    EXPECT_EQ(m_client.checks, 1);
    // Both suppress flags are on for the start-up check, so its failures raise no prompt.
    EXPECT_TRUE(controller().boolSuppressDialogs);
    EXPECT_TRUE(controller().boolSuppressError);
    EXPECT_FALSE(m_dialog->isVisible());
    // The server's errors are not reported during the start-up check (no prompt is expected).
    m_client.reportFailure(UpdateStatus::AccessError);
    // After a failure the callback has not run, the error suppression is cleared and no update is
    // known.
    EXPECT_EQ(found, 0);
    EXPECT_FALSE(controller().boolSuppressError);
    EXPECT_FALSE(controller().boolUpdateAvailable);

    EXPECT_FALSE(m_dialog->CheckForUpdateAuto(true, [&found] { ++found; }));
    m_client.reportCheck(UpdateClient::CheckOutcome::Available, offer({"q740"}));
    // An offer with files calls the callback once and marks the update as available, still without
    // showing the window.
    EXPECT_EQ(found, 1);
    EXPECT_TRUE(controller().boolUpdateAvailable);
    EXPECT_FALSE(m_dialog->isVisible());

    // A version offered without files is no update; until the check says so, the update known
    // from before counts.
    EXPECT_TRUE(m_dialog->CheckForUpdateAuto(true, [&found] { ++found; }));
    // This call returns true because the previous check left the update known. The empty offer
    // then clears boolUpdateAvailable without calling the callback, so found stays 1.
    m_client.reportCheck(UpdateClient::CheckOutcome::Available, offer({}));
    EXPECT_EQ(found, 1);
    EXPECT_FALSE(controller().boolUpdateAvailable);
    EXPECT_EQ(m_prompt.shown().size(), 0);
}

TEST_F(UpdateDialogTest, CheckNowShowsTheLabelThenPageTwoOrTheInformationBox)
{
    initializeSeen(false);
    m_dialog->ShowUpdateDialog(QString());
    ASSERT_EQ(page(), Controller::CheckPage);

    click("CheckforUpdateBtn");
    // The status label changes while the check runs and returns to its idle text when the result
    // comes.
    EXPECT_EQ(label("lblUpdateLabelStatus"), QStringLiteral("Checking for updates..."));
    EXPECT_EQ(m_client.checks, 1);
    EXPECT_FALSE(child("CheckforUpdateBtn")->isEnabled()); // one check at a time
    m_prompt.expect(QStringLiteral(
        "No update available, you are currently using the most recent version of this software."));
    // The None outcome shows the information box even though the offer lists files, and the window
    // stays on the check page.
    m_client.reportCheck(UpdateClient::CheckOutcome::None, offer({"q740"}));
    EXPECT_EQ(m_prompt.shown().last().icon, PromptIcon::Information);
    EXPECT_EQ(label("lblUpdateLabelStatus"), QStringLiteral("Updates might be available for this software."));
    EXPECT_EQ(page(), Controller::CheckPage);
    EXPECT_TRUE(m_dialog->isVisible());

    click("CheckforUpdateBtn");
    // The button is enabled again after the answer, so a second check can start.
    EXPECT_EQ(m_client.checks, 2);
    m_client.reportCheck(UpdateClient::CheckOutcome::Available, offer({"q740"}));
    EXPECT_EQ(label("lblUpdateLabelStatus"), QStringLiteral("Update Available"));
    EXPECT_EQ(page(), Controller::AvailablePage);
    EXPECT_TRUE(controller().boolUpdateAvailable);
}

TEST_F(UpdateDialogTest, WhatsNewThenTheFilesAllChecked)
{
    openWithUpdate({"q740", "KVRQ.bsk", "0126.Q73"});
    click("UpdateNowBtn");
    EXPECT_EQ(page(), Controller::WhatsNewPage);
    // The server's text is shown as it is, never as markup.
    EXPECT_EQ(child<QPlainTextEdit>("UpdateInfoMemo")->toPlainText(),
              QStringLiteral("Reads are faster.\n<b>not bold</b>"));
    click("NextBtn");
    EXPECT_EQ(page(), Controller::FilesPage);
    auto *list = child<QListWidget>("checklist");
    ASSERT_EQ(list->count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list->item(i)->checkState(), Qt::Checked);
    // lblFileCount counts the checked items; when it reaches zero, Next is disabled.
    EXPECT_EQ(label("lblFileCount"), QStringLiteral("3"));
    EXPECT_TRUE(child("NextFilesBtn")->isEnabled());

    for (int i = 0; i < 3; ++i)
        list->item(i)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(label("lblFileCount"), QStringLiteral("0"));
    EXPECT_FALSE(child("NextFilesBtn")->isEnabled());
    list->item(0)->setCheckState(Qt::Checked);
    list->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(label("lblFileCount"), QStringLiteral("2"));

    click("NextFilesBtn");
    EXPECT_EQ(page(), Controller::DownloadPage);
    // The unchecked file is not asked for.
    ASSERT_EQ(m_client.downloads.size(), 1);
    // The client recorded one download request; its file list holds only the checked names, in
    // list order.
    QStringList asked;
    for (const UpdateFile &file : m_client.downloads.first().files)
        asked << file.name;
    EXPECT_EQ(asked, (QStringList{"q740", "0126.Q73"}));

    // The arguments are total and received: 2000 sets the bar's maximum and 500 its value, and the
    // label names the file.
    m_client.reportProgress(QStringLiteral("0126.Q73"), 2000, 500);
    EXPECT_EQ(label("lblFileName"), QStringLiteral("Downloading 0126.Q73"));
    EXPECT_EQ(child<QProgressBar>("ProgressSingleFile")->maximum(), 2000);
    EXPECT_EQ(child<QProgressBar>("ProgressSingleFile")->value(), 500);
}

TEST_F(UpdateDialogTest, CancelOnTheFilesPageAbortsWithoutAMessage)
{
    goToFiles({"q740"});
    // Cancel on the files page sets the abort flag and closes without asking and without any
    // download request.
    click("CancelTab5Btn");
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_TRUE(controller().boolAbortAutoUpdate);
    EXPECT_TRUE(m_client.downloads.isEmpty());
    EXPECT_EQ(m_prompt.shown().size(), 0);
}

TEST_F(UpdateDialogTest, AbortAsksAndYesEndsWithoutAnError)
{
    goToDownload({"q740"});
    // Answering Cancel to the question keeps the download page and leaves the client's transfer
    // running.
    m_prompt.expect(QStringLiteral("Abort update process?"), PromptButton::Cancel);
    click("AbortUpdateBtn");
    // The question offers exactly Yes and Cancel.
    EXPECT_EQ(m_prompt.shown().last().buttons, PromptButton::Yes | PromptButton::Cancel);
    EXPECT_EQ(page(), Controller::DownloadPage);
    EXPECT_EQ(m_client.cancels, 0);

    m_prompt.expect(QStringLiteral("Abort update process?"), PromptButton::Yes);
    click("AbortUpdateBtn");
    EXPECT_FALSE(m_dialog->isVisible());
    // Yes closes the window and cancels the client's transfer once.
    EXPECT_EQ(m_client.cancels, 1);
    // A report that was on its way when the user aborted shows nothing.
    m_client.reportFailure(UpdateStatus::AccessError);
    // The count stays at 2, the two abort questions: a failure reported after Yes raises no
    // prompt.
    EXPECT_EQ(m_prompt.shown().size(), 2);
}

TEST_F(UpdateDialogTest, AStatusErrorIsShownOnceAndClosesTheDialog)
{
    // Each status has its own text and number; every other status shows the generic code 255.
    const std::pair<UpdateStatus, const char *> cases[] = {
        {UpdateStatus::AccessError, "Access Error #1"},
        {UpdateStatus::SignatureError, "Signature Error #11"},
        {UpdateStatus::OtherError, "Automatic Update Error Code: #255"},
    };
    for (const auto &[status, text] : cases) {
        SCOPED_TRACE(text);
        makeDialog();
        goToDownload({"q740"});
        m_prompt.expect(QStringLiteral("Update aborted : ") + QLatin1String(text)
                        + QStringLiteral("\r\rPlease check your connection or retry at a later time."));
        m_client.reportFailure(status);
        EXPECT_EQ(m_prompt.shown().last().icon, PromptIcon::Error);
        EXPECT_FALSE(m_dialog->isVisible());
        // A second failure for the same download adds no prompt, so three prompts remain after the
        // three cases.
        m_client.reportFailure(status); // once only
    }
    EXPECT_EQ(m_prompt.shown().size(), 3);

    // The manual check's errors as well.
    makeDialog();
    initializeSeen(false);
    m_dialog->ShowUpdateDialog(QString());
    click("CheckforUpdateBtn");
    // A failure of the manual check raises a prompt and closes the window too.
    m_prompt.expect(QStringLiteral("Update aborted : Update Not Found Error #2"));
    m_client.reportFailure(UpdateStatus::UpdateNotFound);
    EXPECT_FALSE(m_dialog->isVisible());
}

TEST_F(UpdateDialogTest, TheCloseBoxCountsAsCancelOnEveryWaitingPage)
{
    struct Case
    {
        const char *name;
        int page;
        int cancels;
    };
    // Only the download page has a client transfer to cancel, so only that case expects one client
    // cancel.
    const Case cases[] = {{"what's new", Controller::WhatsNewPage, 0},
                          {"files", Controller::FilesPage, 0},
                          {"download", Controller::DownloadPage, 1},
                          {"finish", Controller::FinishPage, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeDialog();
        const int cancelsBefore = m_client.cancels;
        QStringList files;
        if (c.page == Controller::WhatsNewPage) {
            openWithUpdate({"q740"});
            click("UpdateNowBtn");
        } else if (c.page == Controller::FilesPage) {
            goToFiles({"q740"});
        } else if (c.page == Controller::DownloadPage) {
            goToDownload({"q740"});
        } else {
            // Only the finish page has downloaded files, and the close box must remove them.
            files = goToFinish({"q740"});
        }
        ASSERT_EQ(page(), c.page);
        m_dialog->close();
        EXPECT_FALSE(m_dialog->isVisible());
        // The close box records the same status as a Cancel button.
        EXPECT_EQ(controller().boolUpdateStatus, Controller::CancelAnswer);
        EXPECT_EQ(m_client.cancels - cancelsBefore, c.cancels);
        for (const QString &file : files)
            EXPECT_FALSE(QFile::exists(file)) << "a download stayed";
        EXPECT_EQ(restarts, 0);
    }
    EXPECT_EQ(m_prompt.shown().size(), 0);
}

TEST_F(UpdateDialogTest, RestartInstallsAfterTheCloseQuestions)
{
    const QStringList files = goToFinish({"q740", "KVRQ.bsk"});
    EXPECT_TRUE(child("RestartBtn")->isVisible());
    EXPECT_FALSE(child("OpenFolderBtn")->isVisible());
    EXPECT_EQ(label("lblFinishText"),
              QStringLiteral("Click the 'Restart Now' button to install the update and restart your program."));

    // A cancelled close replaces nothing and stays.
    m_closeAllowed = false;
    // The close query answers false, so nothing is installed, no restart is asked for and the
    // window stays on the finish page.
    click("RestartBtn");
    EXPECT_EQ(closeQueries, 1);
    EXPECT_EQ(page(), Controller::FinishPage);
    EXPECT_TRUE(m_dialog->isVisible());
    EXPECT_FALSE(QFile::exists(m_programDir.filePath(QStringLiteral("q740"))));
    EXPECT_EQ(restarts, 0);

    m_closeAllowed = true;
    click("RestartBtn");
    // Each Restart Now click asks exactly one close question.
    EXPECT_EQ(closeQueries, 2);
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(m_dialog->isVisible());
    QFile installed(m_programDir.filePath(QStringLiteral("KVRQ.bsk")));
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
    // The downloaded body replaced the program file, so the install used the file from the
    // download folder.
    EXPECT_EQ(installed.readAll(), "new KVRQ.bsk");
}

TEST_F(UpdateDialogTest, CancelOnTheLastPageRemovesTheDownloads)
{
    const QStringList files = goToFinish({"q740", "KVRQ.bsk"});
    // Cancel on the finish page removes the downloads without a close question or a restart, and
    // the program folder stays empty.
    click("CancelTab7Btn");
    EXPECT_FALSE(m_dialog->isVisible());
    for (const QString &file : files)
        EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(closeQueries, 0);
    EXPECT_EQ(restarts, 0);
    EXPECT_TRUE(QDir(m_programDir.path()).isEmpty());
}

TEST_F(UpdateDialogTest, AReadOnlyProgramFolderKeepsTheFilesWhereTheyWereSaved)
{
    // The folder check now answers false, so the finish page shows Open Folder and the saved path
    // instead of Restart Now.
    m_programFolderWritable = false;
    const QStringList files = goToFinish({"q740"});
    EXPECT_FALSE(child("RestartBtn")->isVisible());
    EXPECT_TRUE(child("OpenFolderBtn")->isVisible());
    EXPECT_EQ(label("lblFinishText"), QStringLiteral("The update files were saved in ") + m_downloads.path() + ".");
    // Called directly, past the hidden button, it still asks no close question, so no install is
    // attempted.
    controller().RestartBtnClick(); // refused even when reached
    EXPECT_EQ(closeQueries, 0);

    click("OpenFolderBtn");
    // Open Folder passes the download folder to the opener and closes the window, keeping the
    // files.
    EXPECT_EQ(openedFolders, QStringList{m_downloads.path()});
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_TRUE(QFile::exists(files.first()));
    EXPECT_TRUE(QDir(m_programDir.path()).isEmpty());
    EXPECT_EQ(restarts, 0);

    // Cancel or the close box keep them as well: the window said where they are.
    for (const char *how : {"CancelTab7Btn", "close box"}) {
        // Each pass writes the same download path again and then checks that it survives Cancel or
        // the close box.
        SCOPED_TRACE(how);
        goToFinish({"q740"});
        if (QLatin1String(how) == QLatin1String("close box"))
            m_dialog->close();
        else
            click(how);
        EXPECT_FALSE(m_dialog->isVisible());
        EXPECT_TRUE(QFile::exists(files.first()));
    }
}

TEST_F(UpdateDialogTest, AFailedInstallSaysSoAndKeepsTheProgramRunning)
{
    for (const char *name : {"KVRQ.bsk", "0126.Q73", "q740"}) {
        QFile old(m_programDir.filePath(QLatin1String(name)));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    UpdateInstaller installer(m_programDir.filePath(QStringLiteral("q740")), m_programDir.path());
    int renames = 0;
    // The hook fails exactly on its second call and otherwise renames over the target. The install
    // of three files therefore fails partway, and the test requires every program file to read
    // "old" afterwards, with exactly three files left in the folder.
    installer.setRename([&renames](const QString &from, const QString &to) {
        return ++renames != 2 && UpdateInstaller::renameOver(from, to);
    });
    controller().setInstaller(installer);
    const QStringList files = goToFinish({"KVRQ.bsk", "0126.Q73", "q740"});

    // The failed rename is reported as File Replace Error #19; the window closes and no restart is
    // asked for.
    m_prompt.expect(QStringLiteral("Update aborted : File Replace Error #19\r\rPlease check your connection"));
    click("RestartBtn");
    EXPECT_FALSE(m_dialog->isVisible());
    EXPECT_EQ(restarts, 0);
    for (const char *name : {"KVRQ.bsk", "0126.Q73", "q740"}) {
        QFile old(m_programDir.filePath(QLatin1String(name)));
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "old") << name;
    }
    EXPECT_EQ(QDir(m_programDir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

TEST_F(UpdateDialogTest, ProxyPageReturnsToItsPageOrClosesTheDialog)
{
    initializeSeen(false);
    m_dialog->ShowUpdateDialog(QString());
    click("ProxyBtn");
    EXPECT_EQ(page(), Controller::ProxyPage);
    // The controller remembers the page the proxy page was opened from, and Accept or Cancel
    // returns to it.
    EXPECT_EQ(controller().intProxyReturnPage, Controller::CheckPage);
    fillProxyPage(QStringLiteral("3128"));

    // Cancel stores nothing and shows the stored values again.
    click("CancelTab8Btn");
    // Cancel stores nothing and resets the fields from the store, so the box is unchecked and the
    // port is back at 8080.
    EXPECT_EQ(page(), Controller::CheckPage);
    EXPECT_EQ(stored(kProxy, "USE"), QStringLiteral("<missing>"));
    EXPECT_FALSE(child<QCheckBox>("UseProxy")->isChecked());
    EXPECT_EQ(child<QLineEdit>("ProxyPortNumber")->text(), QStringLiteral("8080"));

    click("ProxyBtn");
    fillProxyPage(QStringLiteral("3128"));
    click("AcceptBtn");
    EXPECT_EQ(page(), Controller::CheckPage);
    EXPECT_EQ(stored(kProxy, "USE"), QStringLiteral("1"));
    EXPECT_EQ(stored(kProxy, "ADDR"), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(stored(kProxy, "PORT"), QStringLiteral("3128"));
    EXPECT_EQ(stored(kProxy, "UN"), QStringLiteral("tech"));
    // The user name is stored, but no password is written under PW.
    EXPECT_EQ(stored(kProxy, "PW"), QStringLiteral("<missing>"));
    // The next check goes through the proxy, with the password kept in memory.
    click("CheckforUpdateBtn");
    // The next check's client config carries the proxy with the password kept in memory.
    EXPECT_TRUE(m_client.config().proxy.use);
    EXPECT_EQ(m_client.config().proxy.port, 3128);
    EXPECT_EQ(m_client.config().proxy.password, QStringLiteral("pa55word"));
    m_client.reportCheck(UpdateClient::CheckOutcome::Available, offer({"q740"}));

    // Opened for the proxy alone, Accept and Cancel close the dialog.
    m_dialog->close();
    // ShowProxySettingDialog opens the proxy page on its own, with no page to return to, so Accept
    // and Cancel both close the window.
    for (const char *button : {"AcceptBtn", "CancelTab8Btn"}) {
        SCOPED_TRACE(button);
        m_dialog->ShowProxySettingDialog();
        EXPECT_TRUE(m_dialog->isVisible());
        EXPECT_EQ(page(), Controller::ProxyPage);
        // The password accepted earlier is still shown.
        EXPECT_EQ(child<QLineEdit>("ProxyPassword")->text(), QStringLiteral("pa55word"));
        click(button);
        EXPECT_FALSE(m_dialog->isVisible());
    }
    // The notice's proxy button returns to the notice.
    m_dialog->ShowUpdateDialog(QString());
    // The notice page is made current by hand, since this is no longer a first start.
    m_dialog->pages()->setCurrentIndex(Controller::NoticePage);
    click("ProxyFirstStartBtn");
    EXPECT_EQ(page(), Controller::ProxyPage);
    click("CancelTab8Btn");
    EXPECT_EQ(page(), Controller::NoticePage);
}

TEST_F(UpdateDialogTest, ProxyPortsOutsideTheRangeAreRefused)
{
    struct Case
    {
        const char *port;
        bool use;
        const char *stored; // nullptr: refused, nothing stored
    };
    // With the proxy on, an empty port, 0, 65536 and 99999 are refused, while 1 and 65535 are
    // stored as typed; with the proxy off, the port is not checked and 8080 is stored.
    const Case cases[] = {
        {"", true, nullptr},     {"0", true, nullptr},   {"65536", true, nullptr}, {"99999", true, nullptr},
        {"1", true, "1"},        {"65535", true, "65535"}, {"", false, "8080"},     {"0", false, "8080"},
    };
    initializeSeen(false);
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.port) + (c.use ? " used" : " not used"));
        // PORT is removed first so that a value stored by an earlier case cannot pass for this
        // case's value.
        m_store->removeValue(kProxy, QStringLiteral("PORT"));
        m_dialog->ShowProxySettingDialog();
        fillProxyPage(QLatin1String(c.port), c.use);
        if (!c.stored)
            m_prompt.expect(QStringLiteral("Please enter a proxy port from 1 to 65535."));
        click("AcceptBtn");
        if (!c.stored) {
            EXPECT_TRUE(m_dialog->isVisible());
            EXPECT_EQ(page(), Controller::ProxyPage);
            EXPECT_EQ(stored(kProxy, "PORT"), QStringLiteral("<missing>"));
            click("CancelTab8Btn");
        } else {
            EXPECT_EQ(stored(kProxy, "PORT"), QLatin1String(c.stored));
        }
        // Both paths end closed: Accept closes the proxy-only window, and a refusal is followed by
        // Cancel.
        EXPECT_FALSE(m_dialog->isVisible());
    }
}

TEST_F(UpdateDialogTest, TheProxyPasswordNeverReachesTheSettingsFile)
{
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("Q740.ini"));
    {
        // The INI store lives only in this block, so the dialog is destroyed and m_store restored
        // before it goes out of scope and TearDown never touches it.
        IniSettingsStore ini(fileName);
        m_store = &ini;
        makeDialog();
        initializeSeen(false);
        m_dialog->ShowProxySettingDialog();
        fillProxyPage(QStringLiteral("3128"), true, QStringLiteral("Zq9secretPW"));
        click("AcceptBtn");
        m_dialog.reset();
        m_store = m_ownStore.get();
    }
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // The user name shows the file was written; the password must not appear anywhere in it.
    EXPECT_TRUE(text.contains("tech")) << text.constData();
    EXPECT_FALSE(text.contains("Zq9secretPW")) << text.constData();
}

} // namespace
} // namespace q740::test

namespace q740::test {
namespace {

// ---- No server configured ----------------------------------------------------------------------

TEST_F(UpdateDialogTest, WithoutAConfiguredServerNothingIsSent)
{
    // The address of a build that names no server.
    m_serverUrl = UpdateSettings::defaultServer().url;
    // The default server's address counts as no server, so the start-up check neither runs nor
    // returns true.
    initializeSeen(true);
    EXPECT_FALSE(m_dialog->CheckForUpdateAuto(true));
    EXPECT_FALSE(controller().checkRunning());

    m_dialog->ShowUpdateDialog(QString());
    // Check Now explains this in an information box, makes no request, and leaves the button
    // enabled and the label idle.
    m_prompt.expect(QStringLiteral("No update server is configured for this program."));
    click("CheckforUpdateBtn");
    EXPECT_EQ(m_prompt.shown().last().icon, PromptIcon::Information);
    EXPECT_EQ(m_client.checks, 0);
    EXPECT_EQ(label("lblUpdateLabelStatus"), QStringLiteral("Updates might be available for this software."));
    EXPECT_TRUE(child("CheckforUpdateBtn")->isEnabled());
    EXPECT_EQ(page(), Controller::CheckPage);
}

// ---- The proxy's password ----------------------------------------------------------------------

class ProxyPasswordTest : public UpdateDialogTest
{
protected:
    // The program's settings file, written to disk as the program writes it.
    void SetUp() override
    {
        // The settings folder must exist before the INI store writes into it.
        ASSERT_TRUE(m_settingsDir.isValid());
        // The on-disk store replaces the memory store before makeDialog, so the dialog writes to
        // the file.
        m_ownIni = std::make_unique<IniSettingsStore>(m_settingsDir.filePath(QStringLiteral("Q740.ini")));
        m_store = m_ownIni.get();
        makeDialog();
    }
    QByteArray settingsFile() const
    {
        QFile file(m_settingsDir.filePath(QStringLiteral("Q740.ini")));
        // A file that cannot be read gives an empty array, for which every contains check is
        // false.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void acceptProxy(const QString &password)
    {
        m_dialog->ShowProxySettingDialog();
        fillProxyPage(QStringLiteral("3128"), true, password);
        click("AcceptBtn");
    }

    QTemporaryDir m_settingsDir;
    std::unique_ptr<IniSettingsStore> m_ownIni;
};

TEST_F(ProxyPasswordTest, KeptInTheSecretStoreAndReadAtTheNextStart)
{
    initializeSeen(true);
    acceptProxy(QStringLiteral("pa55word"));
    // The password is kept in the secret store under "proxy " followed by user@address.
    EXPECT_EQ(m_secrets.secrets.value(QStringLiteral("proxy tech@127.0.0.1")), QStringLiteral("pa55word"));
    EXPECT_EQ(stored(kProxy, "UN"), QStringLiteral("tech"));
    EXPECT_FALSE(settingsFile().contains("pa55word"));
    // A non-empty file shows the settings were written, so the missing password is not just a
    // missing file.
    EXPECT_FALSE(settingsFile().isEmpty());

    // The next start: the start-up check waits for the secret store and then goes through the
    // proxy with the password.
    m_secrets.holdReads = true;
    // With reads held, the start-up check waits: no request is made until releaseReads delivers
    // the password, and then exactly one request goes through the proxy with it.
    makeDialog();
    initializeSeen(true);
    m_dialog->CheckForUpdateAuto(true);
    EXPECT_EQ(m_client.checks, 0);
    m_secrets.releaseReads();
    EXPECT_EQ(m_client.checks, 1);
    EXPECT_EQ(m_client.config().proxy.userName, QStringLiteral("tech"));
    EXPECT_EQ(m_client.config().proxy.password, QStringLiteral("pa55word"));
    m_dialog->ShowProxySettingDialog();
    // The password read at start is shown on the proxy page.
    EXPECT_EQ(child<QLineEdit>("ProxyPassword")->text(), QStringLiteral("pa55word"));
    click("CancelTab8Btn");

    // An emptied password leaves the secret store too; nothing is ever written to the file.
    acceptProxy(QString());
    // Accepting an empty password removes the entry from the secret store, and no prompt is shown.
    EXPECT_FALSE(m_secrets.secrets.contains(QStringLiteral("proxy tech@127.0.0.1")));
    EXPECT_FALSE(settingsFile().contains("pa55word"));
    EXPECT_EQ(m_prompt.shown().size(), 0);
}

TEST_F(ProxyPasswordTest, AClearPasswordOfAnOlderVersionIsRemoved)
{
    // A password stored in the file as clear text is not used as the proxy password, and the next
    // Accept removes it from the file.
    m_store->writeText(kProxy, QStringLiteral("PW"), QStringLiteral("old-clear"));
    initializeSeen(false);
    EXPECT_TRUE(controller().settings()->proxy().password.isEmpty());
    acceptProxy(QStringLiteral("pa55word"));
    EXPECT_EQ(stored(kProxy, "PW"), QStringLiteral("<missing>"));
    EXPECT_FALSE(settingsFile().contains("old-clear"));
}

TEST_F(ProxyPasswordTest, WithoutASecretStoreItIsKeptForTheRunAndThatIsSaidOnce)
{
    // The secret store no longer answers, so the password can be kept only in memory for this run.
    m_secrets.answering = false;
    initializeSeen(false);
    m_prompt.expect(QStringLiteral("The proxy password will not be remembered when the program ends"));
    acceptProxy(QStringLiteral("pa55word"));
    EXPECT_EQ(m_prompt.shown().size(), 1);
    EXPECT_EQ(m_prompt.shown().last().icon, PromptIcon::Information);
    acceptProxy(QStringLiteral("other"));
    // The notice is shown once per run, not on every Accept.
    EXPECT_EQ(m_prompt.shown().size(), 1);

    m_dialog->ShowUpdateDialog(QString());
    click("CheckforUpdateBtn");
    EXPECT_EQ(m_client.checks, 1);
    // The check uses the last accepted password, which still never reaches the file.
    EXPECT_EQ(m_client.config().proxy.password, QStringLiteral("other"));
    EXPECT_FALSE(settingsFile().contains("other"));
}

} // namespace
} // namespace q740::test
