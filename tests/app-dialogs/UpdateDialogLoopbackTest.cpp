#include "app-dialogs/UpdateWindowFixture.h"
#include "app/dialogs/TUpdateAvailableDialog.h"
#include "platform/MemorySettingsStore.h"
#include "support/HttpsTestServer.h"
#include "support/ScriptedPrompt.h"
#include "support/ServedUpdate.h"
#include "support/TestCertificate.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace q740::test {
namespace {

using Controller = UpdateAvailableController;

// Network replies arrive asynchronously, so the tests poll with this upper bound instead of
// asserting at once.
constexpr int kWaitLimitMs = 15000;
// The info file's server path; the offered files are served from the files folder beside it.
const QByteArray kInfoPath = "/update/KVRQ/Q740LINKP/Q740LINKP.INF";
const QString kPath = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SETUP");
const QString kStartKey = QStringLiteral("E884BGTG");

// Maps a file name to its server path, for example "q740" to "/update/KVRQ/Q740LINKP/files/q740".
QByteArray filePath(const QString &name)
{
    return "/update/KVRQ/Q740LINKP/files/" + name.toLatin1();
}

// A file that cannot be opened reads as "<missing>", so EXPECT_EQ prints that instead of an empty
// body that could be mistaken for an empty file.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The update window with its own network client against the HTTPS test server on 127.0.0.1,
// installing into a temporary program folder.
class UpdateDialogLoopbackTest : public UpdateWindowTest
{
protected:
    void SetUp() override
    {
        // Without a listening port nothing else in the test can work, so a failure stops it here
        // with the server's own error text.
        ASSERT_TRUE(m_server.listen()) << m_server.errorText().toStdString();
        // Each program file starts as "old", so later checks can tell installed files from
        // untouched ones.
        for (const char *name : {"q740", "KVRQ.bsk", "0126.Q73"})
            writeProgramFile(QLatin1String(name), "old");
        makeDialog(m_server.url(kInfoPath));
    }
    void TearDown() override
    {
        // The dialog is destroyed before the pending-prompt check, so anything it shows while
        // closing is counted against the script.
        m_dialog.reset();
        EXPECT_EQ(m_prompt.pendingCount(), 0);
    }

    void makeDialog(const QUrl &infoUrl)
    {
        // No client is passed, so the dialog makes real requests to the URL given to initializeAU.
        m_dialog = std::make_unique<TUpdateAvailableDialog>(nullptr, m_store, m_prompt);
        m_dialog->setModalWait(false);
        Controller &c = m_dialog->controller();
        c.setProgramVersion(QStringLiteral("1.8.0.2"));
        c.setInstaller(UpdateInstaller(m_program.filePath(QStringLiteral("q740")), m_program.path()));
        // Restart only counts calls, so a test can see that a restart was asked for without the
        // process restarting.
        c.setRestart([this] { ++m_restarts; });
        // The adjustment makes the client trust only the test certificate, save under m_downloads
        // and give up after 5 s of silence, which stays below kWaitLimitMs so a stalled transfer
        // fails inside the wait.
        c.setConfigAdjustment([this](UpdateClientConfig &config) {
            config.trustedCertificates = {TestCertificate::instance().certificate};
            config.downloadRoot = m_downloads.path();
            config.inactivityTimeoutMs = 5000;
        });
        // Storing the start key as already seen skips the first-start notice, so ShowUpdateDialog
        // opens the check page.
        m_store.writeText(kPath + QStringLiteral("\\AutomaticUpdate\\UpdateNotification"),
                          QStringLiteral("FirstTimeStartID"), kStartKey);
        m_dialog->initializeAU(kPath, QStringLiteral("ZEMO Q740 Link Software"), QStringLiteral("user"),
                               QStringLiteral("secret"), infoUrl.toString(), kStartKey);
    }

    void writeProgramFile(const QString &name, const QByteArray &body)
    {
        QFile file(m_program.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(body);
    }
    void serve(const QList<ServedFile> &files)
    {
        m_server.setFile(kInfoPath, infoJson(QStringLiteral("1.8.0.3"), files));
        for (const ServedFile &file : files)
            m_server.setFile(filePath(file.name), file.body);
    }

    bool waitForPage(int wanted)
    {
        // qWaitFor keeps processing events while it polls, which is what lets the network replies
        // and page changes happen during the wait.
        return QTest::qWaitFor([this, wanted] { return page() == wanted; }, kWaitLimitMs);
    }
    bool waitForClosed()
    {
        return QTest::qWaitFor([this] { return !m_dialog->isVisible(); }, kWaitLimitMs);
    }
    QStringList downloadedFiles() const
    {
        QStringList names;
        QDir root(m_downloads.path());
        // Files sit in one subfolder per version under the download root, so every subfolder is
        // listed; sorting makes the result independent of directory order.
        for (const QString &version : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            names += QDir(root.filePath(version)).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    }
    // Check Now, then through what's new to the files page.
    void checkAndChooseFiles()
    {
        // A fatal assertion here only leaves the helper, so each test calls it before relying on
        // the files page.
        m_dialog->ShowUpdateDialog(QString());
        ASSERT_EQ(page(), Controller::CheckPage);
        child("CheckforUpdateBtn")->click();
        ASSERT_TRUE(waitForPage(Controller::AvailablePage));
        child("UpdateNowBtn")->click();
        ASSERT_EQ(page(), Controller::WhatsNewPage);
        // The served info file is expected to carry "Reads are faster." as its what's-new text.
        EXPECT_EQ(child<QPlainTextEdit>("UpdateInfoMemo")->toPlainText(), QStringLiteral("Reads are faster."));
        child("NextBtn")->click();
        ASSERT_EQ(page(), Controller::FilesPage);
    }

    HttpsTestServer m_server;
    MemorySettingsStore m_store;
    ScriptedPrompt m_prompt;
    QTemporaryDir m_program;
    QTemporaryDir m_downloads;
    int m_restarts = 0;
};

TEST_F(UpdateDialogLoopbackTest, CheckChooseTwoFilesDownloadVerifyAndInstall)
{
    serve({{QStringLiteral("q740"), "new program"}, {QStringLiteral("KVRQ.bsk"), "new skin"},
           {QStringLiteral("0126.Q73"), "new table"}});
    checkAndChooseFiles();
    auto *list = child<QListWidget>("checklist");
    // Three files are offered; unchecking item 1, KVRQ.bsk, leaves q740 and 0126.Q73 to download.
    ASSERT_EQ(list->count(), 3);
    list->item(1)->setCheckState(Qt::Unchecked);
    child("NextFilesBtn")->click();
    ASSERT_TRUE(waitForPage(Controller::FinishPage));

    EXPECT_EQ(downloadedFiles(), (QStringList{"0126.Q73", "q740"}));
    // No request for the unchecked file shows that the choice reaches the network, not only the
    // install step; q740 is fetched exactly once.
    EXPECT_EQ(m_server.requestCount(filePath(QStringLiteral("KVRQ.bsk"))), 0);
    EXPECT_EQ(m_server.requestCount(filePath(QStringLiteral("q740"))), 1);
    // Restart Now is visible because the program folder is writable.
    EXPECT_TRUE(child("RestartBtn")->isVisible());

    child("RestartBtn")->click();
    EXPECT_EQ(m_restarts, 1);
    EXPECT_EQ(contents(m_program.filePath(QStringLiteral("q740"))), "new program");
    EXPECT_EQ(contents(m_program.filePath(QStringLiteral("0126.Q73"))), "new table");
    // The file left out of the download keeps its "old" body after the install.
    EXPECT_EQ(contents(m_program.filePath(QStringLiteral("KVRQ.bsk"))), "old");
    // A successful run shows no prompt at all.
    EXPECT_EQ(m_prompt.shown().size(), 0);
}

TEST_F(UpdateDialogLoopbackTest, AFileWhoseHashDiffersIsNeitherKeptNorInstalled)
{
    // KVRQ.bsk is served with a 32-byte hash made of 'x' bytes, which does not match the body "new
    // skin".
    serve({{QStringLiteral("q740"), "new program"},
           {QStringLiteral("KVRQ.bsk"), "new skin", {}, -1, QByteArray(32, 'x')}});
    checkAndChooseFiles();
    // The hash mismatch is reported as Signature Error #11, and the test expects the window to
    // close after the prompt.
    m_prompt.expect(QStringLiteral("Update aborted : Signature Error #11\r\rPlease check your connection"));
    child("NextFilesBtn")->click();
    ASSERT_TRUE(waitForClosed());
    // Neither the good file nor the bad one stays in the download folder, and every program file
    // keeps "old".
    EXPECT_TRUE(downloadedFiles().isEmpty());
    for (const char *name : {"q740", "KVRQ.bsk", "0126.Q73"})
        EXPECT_EQ(contents(m_program.filePath(QLatin1String(name))), "old") << name;
    EXPECT_EQ(m_restarts, 0);
}

TEST_F(UpdateDialogLoopbackTest, AnUnreachableServerIsAnAccessError)
{
    quint16 closedPort = 0;
    {
        // The probe takes a free local port and releases it at the end of this block, leaving a
        // port with nothing listening on it.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    // The info URL is set when the dialog is initialised, so a new dialog is built for the closed
    // port.
    m_dialog.reset();
    makeDialog(QUrl(QStringLiteral("https://127.0.0.1:%1/update/Q740LINKP.INF").arg(closedPort)));
    m_dialog->ShowUpdateDialog(QString());
    // A refused connection is reported as Access Error #1.
    m_prompt.expect(QStringLiteral("Update aborted : Access Error #1\r\rPlease check your connection"));
    child("CheckforUpdateBtn")->click();
    ASSERT_TRUE(waitForClosed());
    EXPECT_EQ(m_prompt.shown().size(), 1);
    EXPECT_TRUE(downloadedFiles().isEmpty());
}

TEST_F(UpdateDialogLoopbackTest, ABadProxyPortIsRefusedBeforeAnyRequest)
{
    serve({{QStringLiteral("q740"), "new program"}});
    m_dialog->ShowUpdateDialog(QString());
    child("ProxyBtn")->click();
    child<QCheckBox>("UseProxy")->setChecked(true);
    child<QLineEdit>("ProxyAddress")->setText(QStringLiteral("127.0.0.1"));
    // 70000 is above the largest port, 65535.
    child<QLineEdit>("ProxyPortNumber")->setText(QStringLiteral("70000"));
    m_prompt.expect(QStringLiteral("Please enter a proxy port from 1 to 65535."));
    child("AcceptBtn")->click();
    // Accept is refused and the window stays on the proxy page, so nothing of the entry is
    // applied.
    EXPECT_EQ(page(), Controller::ProxyPage);
    child("CancelTab8Btn")->click();
    EXPECT_EQ(page(), Controller::CheckPage);
    // Nothing of the refused proxy is used: the check goes straight to the server.
    child("CheckforUpdateBtn")->click();
    ASSERT_TRUE(waitForPage(Controller::AvailablePage));
    EXPECT_EQ(m_server.requestCount(kInfoPath), 1);
}

} // namespace
} // namespace q740::test
