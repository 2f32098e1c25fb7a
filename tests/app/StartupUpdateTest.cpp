/*
 * Drives the real start-up sequence and its update window against a local HTTPS test server: the
 * first-start update notice, a check that stalls, the blinking "update available" panel, and the
 * update settings reached from the program properties. Each test builds a StartupSequence over
 * in-memory settings, a scripted prompt and a manual waiter, seeds settings, calls start(), and
 * then shows the main window, because the notice comes once that window is on the screen. start()
 * must run after the seeding, and it makes the test certificate trusted so the check accepts the
 * test server. TearDown frees the sequence before clearing the data folder and requires every
 * scripted answer to have been used.
 */
#include "app/MainForm.h"
#include "app/MainFormLifecycle.h"
#include "app/StartupSequence.h"
#include "app/TLoading.h"
#include "app/WindowRegistry.h"
#include "app/dialogs/TUpdateAvailableDialog.h"
#include "foundation/uLink.h"
#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "platform/AppFolders.h"
#include "platform/MemorySettingsStore.h"
#include "platform/ribbon/StatusPanel.h"
#include "session/DriveSession.h"
#include "support/FreshSharedState.h"
#include "support/HttpsTestServer.h"
#include "support/ManualWaiter.h"
#include "support/ScriptedPrompt.h"
#include "support/ServedUpdate.h"
#include "support/TestCertificate.h"
#include "support/UpdateSettingsSeed.h"
#include "support/ScriptedPrintDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

namespace q740::test {
namespace {

// Upper bound for each qWaitFor, in milliseconds.
constexpr int kWaitLimitMs = 15000;
// The path where the test server serves the update information; useTestServer stores its full URL
// as the check's server.
const QByteArray kInfoPath = "/update/KVRQ/Q740LINKP/Q740LINKP.INF";
const QString kSetup = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SETUP");
// Settings sections built under kSetup: the notice state and notification switch in one, the proxy
// address and port in the other.
const QString kNotification = kSetup + QStringLiteral("\\AutomaticUpdate\\UpdateNotification");
const QString kProxy = kSetup + QStringLiteral("\\AutomaticUpdate\\ProxySettings");

// Runs action on the next modal window once it is up (for code that shows one with exec()).
void whenModalShown(std::function<void(QWidget *)> action)
{
    // A zero-time timer fires only once the code under test has entered its modal exec() loop, so
    // activeModalWidget is the window it showed; if there is none, a failure is recorded instead
    // of waiting.
    QTimer::singleShot(0, [action] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            action(modal);
            return;
        }
        ADD_FAILURE() << "no modal window was shown";
    });
}

template <typename T = QPushButton>
T *childOf(QWidget *window, const char *name)
{
    // Looks the control up by object name; a missing one fails the calling test with the name.
    T *found = window->findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The program's start with the real update window, its check against the HTTPS test server on
// 127.0.0.1 (or the default server, which is never reached).
class StartupUpdateTest : public ::testing::Test, protected FreshSharedState
{
protected:
    void SetUp() override
    {
        // Keeps the files written at the end out of the user's own folder.
        AppFolders::setUserDataFolder(m_dataFolder.path());
        // Stops the test with the server's error text if it cannot listen.
        ASSERT_TRUE(m_server.listen()) << m_server.errorText().toStdString();
        m_printDialog.cancelAnyOther();
        m_startup = std::make_unique<StartupSequence>(
            m_session, WindowServices{m_prompt, m_waiter, m_store, m_printDialog});
    }
    void TearDown() override
    {
        // The sequence and its windows go first, while the data folder still points at the
        // temporary one.
        m_startup.reset();
        AppFolders::setUserDataFolder(QString());
        EXPECT_EQ(m_prompt.pendingCount(), 0);
    }

    // The update check asks the test server.
    void useTestServer()
    {
        m_store.writeText(kSetup + QStringLiteral("\\AutomaticUpdate\\Server"), QStringLiteral("URL"),
                          m_server.url(kInfoPath).toString());
    }
    void start()
    {
        ASSERT_TRUE(m_startup->run({}, m_programFolder.path()));
        update().controller().setConfigAdjustment([](UpdateClientConfig &config) {
            config.trustedCertificates = {TestCertificate::instance().certificate};
        });
    }
    void showMainWindow()
    {
        form().show();
        // Waits for the window to be exposed, since what follows the first show depends on it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
    }

    WindowRegistry &windows() { return m_startup->windows(); }
    MainForm &form() { return *windows().mainForm(); }
    TUpdateAvailableDialog &update()
    {
        return *qobject_cast<TUpdateAvailableDialog *>(windows().window(QStringLiteral("UpdateAvailableDialog")));
    }
    StatusPanel *notice() { return form().statusPanel(QStringLiteral("STATUSPANEL4")); }
    QString stored(const QString &section, const char *name) const
    {
        // readText gives an optional; "<missing>" tells an absent value from an empty one.
        return m_store.readText(section, QLatin1String(name)).value_or(QStringLiteral("<missing>"));
    }

    MemorySettingsStore m_store;
    ScriptedPrompt m_prompt;
    ManualWaiter m_waiter;
    DriveSession m_session{m_waiter, m_prompt};
    ScriptedPrintDialog m_printDialog;
    QTemporaryDir m_programFolder;
    QTemporaryDir m_dataFolder;
    HttpsTestServer m_server;
    std::unique_ptr<StartupSequence> m_startup;
};

TEST_F(StartupUpdateTest, TheFirstStartNoticeIsClosedBeforeAnyStartupQuestion)
{
    // Program options stored before start; the check after start() confirms that start-up
    // questions are enabled with them.
    m_store.writeText(kSetup + QStringLiteral("\\PRG"), QStringLiteral("L4"), QStringLiteral("0"));
    m_store.writeText(kSetup + QStringLiteral("\\PRG"), QStringLiteral("L5"), QStringLiteral("1"));
    start();
    ASSERT_TRUE(programOptions().AskStartupQuestions);
    // The notice comes once the main window is on the screen, over it.
    bool noticeSeen = false;
    // Polls every 5 ms because the notice is modal and appears from inside the show; the handler
    // checks the state at that moment and closes the notice.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [this, &noticeSeen, &poll] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        poll.stop();
        noticeSeen = true;
        EXPECT_EQ(modal, &update());
        EXPECT_EQ(update().pages()->currentIndex(), UpdateAvailableController::NoticePage);
        EXPECT_TRUE(form().isVisible() && form().windowHandle()->isExposed()) << "the notice stands alone";
        EXPECT_EQ(modal->parentWidget(), &form());
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("ZEMO Q740 Link Software - Check for Update"));
        EXPECT_FALSE(windows().Loading()->isVisible()) << "the splash covers the notice";
        // The start-up questions' timer is armed only after the notice closes; the checks after
        // the wait confirm it is running by then.
        EXPECT_FALSE(windows().lifecycle()->Timer1().isActive()) << "the start-up questions are armed";
        EXPECT_EQ(m_prompt.shown().size(), 0);
        childOf(modal, "AutoUpdateNoteCloseBtn")->click();
    });
    poll.start();
    showMainWindow();
    ASSERT_TRUE(QTest::qWaitFor([&noticeSeen] { return noticeSeen; }, kWaitLimitMs));

    EXPECT_FALSE(update().isVisible());
    // Closing the notice stores the first-start ID, so the notice is not shown again.
    EXPECT_EQ(stored(kNotification, "FirstTimeStartID"), QStringLiteral("E884BGTG"));
    EXPECT_TRUE(windows().lifecycle()->Timer1().isActive());
    // Stopped so the start-up questions do not run into the rest of this test.
    windows().lifecycle()->Timer1().stop(); // the questions themselves are not this test's
    // No server is configured: nothing is asked, and nothing is reported at start-up.
    EXPECT_FALSE(update().controller().checkRunning());
    EXPECT_FALSE(notice()->isVisible());
    EXPECT_EQ(m_prompt.shown().size(), 0);
}

TEST_F(StartupUpdateTest, TheWindowIsReadyAndAnswersWhileTheServerStalls)
{
    HttpsTestServer::Response stall;
    // Silent: the server accepts the request and never answers, so the check keeps running.
    stall.stall = HttpsTestServer::Stall::Silent;
    m_server.setResponse(kInfoPath, stall);
    // Seeds the notice as already closed; true turns on the start-up check option that the
    // properties' L60 box shows.
    seedUpdateNoticeClosed(m_store, true);
    useTestServer();
    start();
    showMainWindow();

    // The first show ended with the check still waiting for the server.
    EXPECT_TRUE(mainFormState().MainFormReady);
    EXPECT_TRUE(windows().lifecycle()->heartbeatEnabled());
    EXPECT_FALSE(windows().Loading()->isVisible());
    EXPECT_TRUE(windows().Loading()->lblUpdateSplash()->isVisibleTo(windows().Loading()));
    // Waits until the server has seen exactly one request for the information file.
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_server.requestCount(kInfoPath) == 1; }, kWaitLimitMs));
    bool handled = false;
    // A zero-time timer on the form runs only if the event loop is free, showing that the window
    // answers while the check waits.
    QTimer::singleShot(0, &form(), [&handled] { handled = true; });
    ASSERT_TRUE(QTest::qWaitFor([&handled] { return handled; }, kWaitLimitMs));
    EXPECT_TRUE(update().controller().checkRunning());
    EXPECT_FALSE(notice()->isVisible());
    EXPECT_EQ(m_prompt.shown().size(), 0);
}

TEST_F(StartupUpdateTest, AReportedUpdateBlinksAndAClickOpensTheDialog)
{
    m_server.setFile(kInfoPath, infoJson(QStringLiteral("1.8.0.3"), {{QStringLiteral("q740"), "new program"}}));
    seedUpdateNoticeClosed(m_store, true);
    useTestServer();
    start();
    showMainWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return notice()->isVisible(); }, kWaitLimitMs));

    MainFormLifecycle &lifecycle = *windows().lifecycle();
    EXPECT_EQ(notice()->text(), QStringLiteral("UPDATE AVAILABLE"));
    ASSERT_TRUE(lifecycle.UpdateTimer().isActive());
    // 750 ms blink interval; the loop calls the tick by hand instead of waiting for it.
    EXPECT_EQ(lifecycle.UpdateTimer().interval(), 750);
    // The clock's ticks, by hand.
    for (const char *text : {"CLICK HERE TO UPDATE", "UPDATE AVAILABLE", "CLICK HERE TO UPDATE"}) {
        lifecycle.UpdateTimerTimer();
        EXPECT_EQ(notice()->text(), QLatin1String(text));
    }

    bool opened = false;
    whenModalShown([this, &opened](QWidget *modal) {
        opened = true;
        EXPECT_EQ(modal, &update());
        EXPECT_EQ(update().pages()->currentIndex(), UpdateAvailableController::AvailablePage);
        EXPECT_EQ(modal->windowTitle(), QStringLiteral("Check for Update"));
        modal->close();
    });
    // The click opens the dialog modally; the queued action closes it so the click returns, and
    // the blinking then stops on "UPDATE AVAILABLE".
    QTest::mouseClick(notice(), Qt::LeftButton);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(lifecycle.UpdateTimer().isActive());
    EXPECT_EQ(notice()->text(), QStringLiteral("UPDATE AVAILABLE"));
}

TEST_F(StartupUpdateTest, TheStartupCheckBoxOfTheProgramPropertiesIsStoredOnAcceptOnly)
{
    seedUpdateNoticeClosed(m_store, false);
    start();
    showMainWindow();
    struct Case
    {
        const char *button;
        const char *stored;
    };
    // Cancel leaves the seeded "0"; CtrlOK stores "1"; the dialog's flag follows the stored value.
    for (const Case &c : {Case{"Cancel", "0"}, Case{"CtrlOK", "1"}}) {
        SCOPED_TRACE(c.button);
        whenModalShown([&c](QWidget *modal) {
            auto *box = childOf<QCheckBox>(modal, "L60");
            EXPECT_FALSE(box->isChecked());
            box->setChecked(true);
            childOf(modal, c.button)->click();
        });
        // Shows the properties modally and returns after the queued action has pressed a button.
        windows().lifecycle()->Programsetup1Click();
        EXPECT_EQ(stored(kNotification, "UpdateNotification"), QLatin1String(c.stored));
        EXPECT_EQ(update().boolAutoUpdateNotificationEnabled(), QLatin1String(c.stored) == QLatin1String("1"));
    }
    EXPECT_EQ(update().controller().checkRunning(), false) << "a setting change starts no check";
}

TEST_F(StartupUpdateTest, TheProxyLinkOpensTheProxyPageAndReloadsTheCheckBox)
{
    seedUpdateNoticeClosed(m_store, true);
    start();
    showMainWindow();
    bool proxyShown = false;
    // The inner whenModalShown is queued while the properties are modal, so it fires when the URL
    // link opens the update dialog over them.
    whenModalShown([this, &proxyShown](QWidget *properties) {
        EXPECT_TRUE(childOf<QCheckBox>(properties, "L60")->isChecked());
        whenModalShown([this, &proxyShown](QWidget *modal) {
            proxyShown = true;
            EXPECT_EQ(modal, &update());
            EXPECT_EQ(update().pages()->currentIndex(), UpdateAvailableController::ProxyPage);
            childOf<QCheckBox>(modal, "UseProxy")->setChecked(true);
            childOf<QLineEdit>(modal, "ProxyAddress")->setText(QStringLiteral("127.0.0.1"));
            childOf<QLineEdit>(modal, "ProxyPortNumber")->setText(QStringLiteral("3128"));
            // This box is stored as soon as it is clicked and turns the option off, so L60 reads
            // unchecked when the proxy page closes.
            childOf<QCheckBox>(modal, "AutoUpdateNoteCheckBox2")->click(); // stored at once
            childOf(modal, "AcceptBtn")->click();
        });
        childOf<TLink>(properties, "URL")->Click();
        EXPECT_FALSE(update().isVisible());
        EXPECT_FALSE(childOf<QCheckBox>(properties, "L60")->isChecked()) << "L60 is read again";
        childOf(properties, "Cancel")->click();
    });
    windows().lifecycle()->Programsetup1Click();

    EXPECT_TRUE(proxyShown);
    // What the proxy page stored stays although the properties were cancelled.
    EXPECT_EQ(stored(kNotification, "UpdateNotification"), QStringLiteral("0"));
    EXPECT_EQ(stored(kProxy, "ADDR"), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(stored(kProxy, "PORT"), QStringLiteral("3128"));
}

} // namespace
} // namespace q740::test
