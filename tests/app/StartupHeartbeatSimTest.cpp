// The main window's heartbeat on the real link against the drive simulator, over RTU on a
// pseudo-terminal and over Modbus TCP: one read of the software version per present drive, none
// while another drive activity runs, a silent drive keeps the program online, and a simulator
// that is gone takes the program offline.

#include "app/DriveCommands.h"
#include "app/MainForm.h"
#include "app/MainFormLifecycle.h"
#include "app/StartupSequence.h"
#include "monitor/panel/MonitorPanelLoop.h"
#include "monitor/panel/TMoni.h"
#include "monitor/keypad/TOperatorPanel.h"
#include "foundation/instruments/Led.h"
#include "session/DriveSession.h"
#include "session/LineScheduler.h"
#include "app/WindowRegistry.h"
#include "app/RibbonIds.h"
#include "foundation/instruments/Led.h"
#include "session/SerialSetup.h"
#include "model/VarDriveState.h"
#include "platform/AppFolders.h"
#include "platform/IWaiter.h"
#include "platform/MemorySettingsStore.h"
#include "platform/ribbon/StatusPanel.h"
#include "support/FreshSharedState.h"
#include "support/IdleLoop.h"
#include "support/ScriptedPrompt.h"
#include "support/SimFixture.h"
#include "support/UpdateSettingsSeed.h"
#include "support/ScriptedPrintDialog.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace q740::test {
namespace {

enum class Medium { Rtu, Tcp };

class HeartbeatSim : public SimFixture, public ::testing::WithParamInterface<Medium>, protected FreshSharedState
{
protected:
    void SetUp() override
    {
        AppFolders::setUserDataFolder(m_dataFolder.path());
        ASSERT_TRUE(startSim({QStringLiteral("--units"), QStringLiteral("1,2")}));
        put("TRANSMISSION_DELAY", "0");
        put("RESPONSE_DELAY", "30");
        put("ModbusTcp_RequestDelay", "0");
        put("ModbusTcp_ResponseTimeout", "30");
        put("ModbusTcp_Host", "127.0.0.1");
        // The scan results window would wait for a click after every scan; one test opens it itself.
        m_store.writeText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SETUP\\PRG"), QStringLiteral("L12"), QStringLiteral("0"));
        if (GetParam() == Medium::Rtu) {
            put("MEDIUM", "0");
            put("PORTDEVICE", ptyPath());
        } else {
            put("MEDIUM", "1");
            put("ModbusTcp_Port", QString::number(tcpPort()));
        }
    }

    void TearDown() override
    {
        if (m_startup) {
            m_session.close();
            m_startup.reset();
        }
        SimFixture::TearDown();
        EXPECT_EQ(pollingState().BusyCount.load(), 0);
        AppFolders::setUserDataFolder(QString());
    }

    void put(const char *name, const QString &text)
    {
        m_store.writeText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS\\SETUP"), QString::fromLatin1(name), text);
    }
    void useNetwork() { GetParam() == Medium::Rtu ? put("TYPE", "13") : put("ModbusTcp_Interface", "14"); }

    // Starts the program and goes online from the saved link settings.
    void startOnline()
    {
        seedUpdateNoticeClosed(m_store);
        m_printDialog.cancelAnyOther();
        m_startup = std::make_unique<StartupSequence>(
            m_session, WindowServices{m_prompt, m_waiter, m_store, m_printDialog});
        ASSERT_TRUE(m_startup->run({}, m_programFolder.path()));
        form().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form()));
        ASSERT_TRUE(m_session.GoOnlineWithoutWindow()) << m_prompt.shownTexts().join(" / ").toStdString();
        EXPECT_TRUE(form().action(QString::fromLatin1(RibbonId::kOnline))->isChecked());
        newRequests();
    }

    MainForm &form() { return *m_startup->windows().mainForm(); }
    MainFormLifecycle &lifecycle() { return *m_startup->windows().lifecycle(); }
    QString linkPanel() { return form().statusPanel(QStringLiteral("StatusPanel1"))->text(); }

    static void expectVersionReads(const QList<SimRequest> &requests, const QList<int> &units)
    {
        ASSERT_EQ(requests.size(), units.size());
        for (qsizetype i = 0; i < requests.size(); ++i) {
            EXPECT_EQ(requests[i].unit, units[i]);
            EXPECT_EQ(requests[i].function, 3);
            EXPECT_EQ(requests[i].address, 0x0D01);
            EXPECT_EQ(requests[i].count, 1);
        }
    }

    MemorySettingsStore m_store;
    ScriptedPrompt m_prompt;
    EventLoopWaiter m_waiter;
    DriveSession m_session{m_waiter, m_prompt};
    LinkState &linkState() { return m_session.linkState(); }
    const PollingState &pollingState() const { return m_session.polling(); }
    ScriptedPrintDialog m_printDialog;
    QTemporaryDir m_programFolder;
    QTemporaryDir m_dataFolder;
    std::unique_ptr<StartupSequence> m_startup;
};

// The program's own "Scan Results" window shows what a drive scan found while the option asks
// for it, and its "Hide Dialog" is kept for the next scan.
TEST_P(HeartbeatSim, DriveScanShowsTheScanResultsWindowUntilHidden)
{
    startOnline();
    QWidget *results = m_startup->windows().window(QStringLiteral("WinV"));
    ASSERT_NE(results, nullptr);
    programOptions().ShowScanResultDialog = true;

    QString shownVersion;
    int shown = 0;
    // The scan waits for the drive with the event loop running, so the window is looked for until
    // the scan is over.
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, results, [&] {
        if (!results->isVisible())
            return;
        ++shown;
        shownVersion = results->findChild<QLabel *>(QStringLiteral("SoftwareVersion"))->text();
        results->findChild<QCheckBox *>(QStringLiteral("HideDialog"))->setChecked(true);
        results->findChild<QPushButton *>(QStringLiteral("CloseBtn"))->click();
    });
    const auto closeWhenShown = [&watch] { watch.start(); };
    closeWhenShown();
    EXPECT_TRUE(m_session.Scan().scandriveprocedure(0));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(shownVersion.isEmpty());
    EXPECT_FALSE(programOptions().ShowScanResultDialog);

    // Hidden now: the next scan does not open it.
    closeWhenShown();
    EXPECT_TRUE(m_session.Scan().scandriveprocedure(0));
    EXPECT_EQ(shown, 1);
}

TEST_P(HeartbeatSim, OneReadOfTheConnectedDrive)
{
    startOnline();
    EXPECT_EQ(linkPanel(), QStringLiteral(" ONLINE, SINGLE"));
    EXPECT_TRUE(form().heartbeat()->isHidden());

    lifecycle().Timer2Timer();
    expectVersionReads(newRequests(), {1});
    EXPECT_FALSE(form().heartbeat()->isHidden());
    const bool lit = form().heartbeat()->isLit();
    lifecycle().Timer2Timer();
    expectVersionReads(newRequests(), {1});
    EXPECT_NE(form().heartbeat()->isLit(), lit) << "the indicator blinks with every poll";
    EXPECT_TRUE(linkState().DriveOnline);
}

TEST_P(HeartbeatSim, OneReadPerFoundNodeOfTheNetwork)
{
    useNetwork();
    startOnline();
    EXPECT_EQ(linkPanel(), QStringLiteral(" ONLINE, NETWORK"));
    linkState().NodeTable[1].NODE_ID = true;
    linkState().NodeTable[2].NODE_ID = true;
    lifecycle().Timer2Timer();
    expectVersionReads(newRequests(), {1, 2});
}

TEST_P(HeartbeatSim, NoRequestWhileTheLineIsBusy)
{
    startOnline();
    {
        const LineScheduler::Hold command(m_session.Scheduler());
        lifecycle().Timer2Timer();
        EXPECT_TRUE(newRequests().isEmpty());
    }
    {
        const IdleLoop monitor(m_session.Scheduler(), LineScheduler::LoopKind::Monitor);
        lifecycle().Timer2Timer();
        EXPECT_TRUE(newRequests().isEmpty());
    }
    lifecycle().Timer2Timer();
    expectVersionReads(newRequests(), {1});
}

TEST_P(HeartbeatSim, NothingIsSentOrBlinkedWhileARequestIsOnTheWire)
{
    startOnline();
    ASSERT_TRUE(form().heartbeat()->isHidden());
    // The heartbeat's timer fires while another window's request waits for its reply.
    int polls = 0;
    QObject context;
    QObject::connect(&m_session, &DriveSession::busyChanged, &context, [&](bool busy) {
        if (!busy)
            return;
        EXPECT_TRUE(m_session.LineBusy());
        ++polls;
        lifecycle().Timer2Timer();
    });
    quint16 version = 0;
    EXPECT_TRUE(m_session.DriveItems().ReadNodeSoftwareVersion(1, version));
    EXPECT_EQ(polls, 1);
    expectVersionReads(newRequests(), {1}); // the window's read alone
    EXPECT_TRUE(form().heartbeat()->isHidden()) << "the heartbeat stood back";
    EXPECT_TRUE(m_prompt.shown().isEmpty());
    EXPECT_TRUE(linkState().DriveOnline);
}

TEST_P(HeartbeatSim, SilentDriveKeepsTheProgramOnline)
{
    startOnline();
    // Lit by an answer first, so that going dark is seen.
    lifecycle().Timer2Timer();
    if (!form().heartbeat()->isLit())
        lifecycle().Timer2Timer();
    ASSERT_TRUE(form().heartbeat()->isLit());
    newRequests();

    ASSERT_TRUE(simCommand(QStringLiteral("silent unit 1")).startsWith(QLatin1String("OK")));
    for (int poll = 0; poll < 2; ++poll) {
        lifecycle().Timer2Timer();
        // The lamp does not blink for a drive that does not answer.
        EXPECT_FALSE(form().heartbeat()->isLit()) << poll;
    }
    const QList<SimRequest> requests = newRequests();
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_EQ(requests.first().action, QStringLiteral("silent"));
    EXPECT_TRUE(linkState().DriveOnline);
    EXPECT_EQ(linkPanel(), QStringLiteral(" ONLINE, SINGLE"));
    EXPECT_TRUE(m_prompt.shown().isEmpty()) << "a heartbeat read shows no error dialog";
}

// A command the user starts while the heartbeat's read waits on a silent drive is not lost to a
// beep: the line scheduler cuts the read short and runs the command as soon as the poll has ended.
TEST_P(HeartbeatSim, CommandStartedDuringTheHeartbeatRunsWhenThePollEnds)
{
    // 1 s time-outs: a read left to run out would take two of them.
    put("RESPONSE_DELAY", "100");
    put("ModbusTcp_ResponseTimeout", "100");
    startOnline();
    ASSERT_TRUE(simCommand(QStringLiteral("silent unit 1")).startsWith(QLatin1String("OK")));
    DriveCommands &commands = *m_startup->windows().driveCommands();
    LineScheduler &scheduler = m_session.Scheduler();
    bool accepted = false;
    bool clicked = false;
    QObject context;
    // The user's click, handled while the heartbeat's read waits for the silent drive.
    QTimer::singleShot(50, &context, [&] {
        clicked = true;
        EXPECT_TRUE(lifecycle().heartbeatPolling());
        accepted = commands.trigger(&DriveCommands::OLNClick);
        EXPECT_TRUE(linkState().DriveOnline) << "the command waits for the poll to end";
        EXPECT_EQ(scheduler.queuedCount(), 1);
        const QCursor *pointer = QGuiApplication::overrideCursor();
        ASSERT_NE(pointer, nullptr) << "the busy pointer while the command waits";
        EXPECT_EQ(pointer->shape(), Qt::BusyCursor);
    });
    QElapsedTimer clock;
    clock.start();
    lifecycle().pollHeartbeatNow();
    scheduler.dispatch();
    const qint64 pollMs = clock.elapsed();
    ASSERT_TRUE(clicked);
    EXPECT_TRUE(accepted);
    EXPECT_LT(pollMs, 1000) << "the heartbeat's read was cut short";
    EXPECT_FALSE(linkState().DriveOnline) << "the command ran once the poll had ended";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(linkPanel(), QStringLiteral(" OFFLINE, SINGLE"));
    EXPECT_EQ(m_prompt.beeps(), 0);
    EXPECT_TRUE(m_prompt.shown().isEmpty()) << m_prompt.shownTexts().join(" / ").toStdString();
    EXPECT_LE(newRequests().size(), 1) << "no second attempt of the heartbeat's read";
}

TEST_P(HeartbeatSim, GoneSimulatorTakesTheProgramOffline)
{
    startOnline();
    lifecycle().Timer2Timer();
    EXPECT_FALSE(form().heartbeat()->isHidden());
    killSim();
    // The next heartbeat's read fails and finds the port or the connection gone.
    QTest::qWait(50);
    lifecycle().Timer2Timer();
    EXPECT_FALSE(linkState().DriveOnline);
    EXPECT_EQ(linkPanel(), QStringLiteral(" OFFLINE, SINGLE"));
    EXPECT_TRUE(form().heartbeat()->isHidden());
    EXPECT_FALSE(form().action(QString::fromLatin1(RibbonId::kOnline))->isChecked());
    EXPECT_TRUE(m_prompt.shown().isEmpty()) << m_prompt.shownTexts().join(" / ").toStdString();
    // Offline, the heartbeat sends nothing more.
    lifecycle().Timer2Timer();
    EXPECT_FALSE(linkState().DriveOnline);
}

// With the keypad and the monitor loop running the heartbeat stays off the line; the keypad's own
// request finds the drive gone and every window says offline: the main status bar, the OLN button,
// the monitor panel's and the keypad's captions, the keypad's LEDs.
TEST_P(HeartbeatSim, GoneSimulatorWhileTheKeypadAndMonitorRunShowsOfflineEverywhere)
{
    startOnline();
    lifecycle().setHeartbeatEnabled(false);
    auto *keypad = qobject_cast<TOperatorPanel *>(m_startup->windows().window(QStringLiteral("OperatorPanel")));
    auto *monitor = qobject_cast<TMoni *>(m_startup->windows().window(QStringLiteral("Moni")));
    ASSERT_TRUE(keypad && monitor);
    m_session.setOfflineDemoMode(false);
    monitor->show();
    monitor->loop().StartBClick();
    ASSERT_TRUE(pollingState().MonitorLoopRunning);
    keypad->showModeless();
    ASSERT_TRUE(QTest::qWaitFor([&] { return keypad->STOPLED->isLit(); }, 5000)) << "the keypad polls";
    EXPECT_EQ(monitor->windowTitle(), QStringLiteral("Q740 Monitor Panel : ONLINE"));
    EXPECT_EQ(linkPanel(), QStringLiteral(" ONLINE, SINGLE"));

    m_prompt.expect(QString::fromLatin1(MonitorPanelLoop::kCommunicationLost), PromptButton::Ok);
    killSim();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !linkState().DriveOnline; }, 5000));
    // The loop ends at its next pass.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pollingState().MonitorLoopRunning; }, 5000));
    EXPECT_EQ(linkPanel(), QStringLiteral(" OFFLINE, SINGLE"));
    EXPECT_TRUE(form().heartbeat()->isHidden());
    EXPECT_FALSE(form().action(QString::fromLatin1(RibbonId::kOnline))->isChecked());
    EXPECT_EQ(monitor->windowTitle(), QStringLiteral("Q740 Monitor Panel : OFFLINE"));
    EXPECT_EQ(keypad->windowTitle(), QString::fromLatin1(KeypadText::CaptionOffline));
    EXPECT_FALSE(keypad->STOPLED->isLit());
    EXPECT_TRUE(keypad->controller().Display().ValuesStale);
    keypad->closeWindow();
    monitor->close();
}

TEST_P(HeartbeatSim, TheTimerPollsEveryTwoAndAHalfSeconds)
{
    startOnline();
    ASSERT_TRUE(lifecycle().heartbeatEnabled());
    EXPECT_EQ(lifecycle().heartbeatInterval(), 2500);
    lifecycle().setHeartbeatEnabled(true); // counts from now
    QList<SimRequest> requests;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            requests << newRequests();
            return !requests.isEmpty();
        },
        4000));
    expectVersionReads(requests, {1});
}

INSTANTIATE_TEST_SUITE_P(Media, HeartbeatSim, ::testing::Values(Medium::Rtu, Medium::Tcp),
                         [](const ::testing::TestParamInfo<Medium> &info) {
                             return info.param == Medium::Rtu ? std::string("Rtu") : std::string("Tcp");
                         });

} // namespace
} // namespace q740::test
