// The drive session on a scripted drive, with no window: opening and closing the link, a read, a
// write and a failed request through its services, the event log, the line's busy state and the
// polling flags that hold a background poll back.

#include "model/VarDriveState.h"
#include "session/DriveSession.h"
#include "support/EventRecorder.h"
#include "support/FreshSharedState.h"
#include "support/IdleLoop.h"
#include "support/ManualWaiter.h"
#include "support/ScriptedLine.h"
#include "support/ScriptedPrompt.h"
#include "support/drive/FakeDrive.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <array>

namespace q740::test {
namespace {

// The session opens whatever transport its factory hands back, here the shared FakeTransport with
// one FakeDrive at address 1 on it. Error dialogs are recorded in dialogs instead of shown, and
// each is answered with meaAbort.
class DriveSessionTest : public ::testing::Test, protected FreshSharedState
{
protected:
    DriveSessionTest()
    {
        // Records BusyCount at every open, so a test can see whether the background poll was held
        // while the link opened.
        session.setTransportFactory([this](LinkMedium) {
            busyAtOpen << pollingState().BusyCount.load();
            return fake;
        });
        session.setErrorPrompt([this](const QString &message, bool) {
            dialogs << message;
            return meaAbort;
        });
    }
    ~DriveSessionTest() override
    {
        // Every prompt a test announces with prompt.expect must have been asked for before the
        // fixture goes away.
        EXPECT_EQ(prompt.pendingCount(), 0) << "expected prompts that never came";
    }

    ScriptedPrompt prompt;
    ManualWaiter waiter;
    // Members are built in declaration order: fake must come before drive and session, which take
    // it, and session before log, which takes its event log.
    std::shared_ptr<FakeTransport> fake = std::make_shared<FakeTransport>(waiter);
    FakeDrive drive{fake, 1};
    DriveSession session{waiter, prompt};

    LinkState &linkState() { return session.linkState(); }
    const PollingState &pollingState() const { return session.polling(); }
    EventRecorder log{session.eventLog()};
    QList<int> busyAtOpen;
    QStringList dialogs;
};

TEST_F(DriveSessionTest, ReadWriteAndAFailedRequestWithoutAnyWindow)
{
    // Each spy keeps every emission with its arguments, so counts and argument values can be
    // checked afterwards.
    QSignalSpy opened(&session, &DriveSession::linkOpened);
    QSignalSpy closed(&session, &DriveSession::linkClosed);
    QSignalSpy failed(&session, &DriveSession::requestFailed);
    QSignalSpy busy(&session, &DriveSession::busyChanged);

    ASSERT_TRUE(session.open(scriptedLineSettings()));
    EXPECT_EQ(opened.count(), 1);
    EXPECT_TRUE(linkState().DriveOnline);
    EXPECT_TRUE(session.IsOpen());
    EXPECT_EQ(log.events, QStringList{QStringLiteral("Communication ONLINE")});

    drive.registers[0x0D00] = 1234;
    quint16 value = 0;
    EXPECT_TRUE(session.Registers().ReadHoldingRegister(1, 0x0D00, value));
    EXPECT_EQ(value, 1234);

    EXPECT_TRUE(session.Registers().WriteSingleRegister(1, 0x0100, 77));
    EXPECT_EQ(drive.registers.value(0x0100), 77);
    EXPECT_EQ(busy.count(), 4) << "each request makes the line busy and free once";
    // Within each request's pair the line goes busy first, then free.
    EXPECT_EQ(busy.at(0).at(0).toBool(), true);
    EXPECT_EQ(busy.at(1).at(0).toBool(), false);
    EXPECT_TRUE(failed.isEmpty());

    // With 0D01h refused the drive answers with an exception, which the session reports once
    // through requestFailed with its text, shows in one dialog and writes to the event log.
    drive.refused = {0x0D01};
    value = 99;
    EXPECT_FALSE(session.Registers().ReadHoldingRegister(1, 0x0D01, value));
    EXPECT_EQ(value, 99) << "a failed read keeps the caller's value";
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).value<TKroModbus_CheckResponseError>(), kmeIllegalDataAddress_Fatal);
    EXPECT_EQ(failed.at(0).at(1).toString(), QStringLiteral("Illegal data address."));
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("Illegal data address.")});
    EXPECT_EQ(log.events.last(), QStringLiteral("Communication Error: Illegal data address."));
    // The drive logs the write as function 16 although WriteSingleRegister was called.
    EXPECT_EQ(drive.requestLog(),
              (QStringList{QStringLiteral("f3 0D00 x1"), QStringLiteral("f16 0100 x1"), QStringLiteral("f3 0D01 x1")}));

    // Set by hand so that close can be seen clearing it.
    linkState().NetworkScanned = true;
    session.close();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(linkState().DriveOnline);
    EXPECT_FALSE(linkState().NetworkScanned);
    EXPECT_FALSE(fake->isOpen());
    EXPECT_EQ(log.events.last(), QStringLiteral("Communication OFFLINE"));
}

// Whoever's request finds the port or the connection gone takes the program offline, also a quiet
// one while the background poll is held off the line; a drive that only refuses stays online.
TEST_F(DriveSessionTest, ARequestThatFindsTheMediumGoneTakesTheSessionOffline)
{
    QSignalSpy closed(&session, &DriveSession::linkClosed);
    ASSERT_TRUE(session.open(scriptedLineSettings()));
    // A running keypad holds the background poll, so the requests below are made while the poll is
    // held off the line.
    session.Scheduler().startKeypad([] {});
    ASSERT_TRUE(session.PollingHeld());

    drive.refused = {0x0D01};
    quint16 value = 0;
    // kmoAutoIgnoreError with no owner window makes this a quiet request: a failure shows no
    // dialog.
    EXPECT_FALSE(session.Registers().ReadHoldingRegister(1, 0x0D01, value, kmoAutoIgnoreError, nullptr));
    EXPECT_TRUE(linkState().DriveOnline) << "a refusal is an answer";
    EXPECT_TRUE(closed.isEmpty());

    linkState().NetworkScanned = true;
    // Drops the medium after the bytes written so far, so the next request is the one that finds
    // it gone.
    fake->dropAfter(int(fake->written().size()));
    EXPECT_FALSE(session.Registers().ReadHoldingRegister(1, 0x0D00, value, kmoAutoIgnoreError, nullptr));
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(linkState().DriveOnline);
    EXPECT_FALSE(linkState().NetworkScanned);
    EXPECT_FALSE(session.IsOpen());
    EXPECT_EQ(log.events.last(), QStringLiteral("Communication OFFLINE"));
    EXPECT_TRUE(dialogs.isEmpty()) << "a quiet request stays quiet";

    // Offline, a further request changes nothing more.
    EXPECT_FALSE(session.Registers().ReadHoldingRegister(1, 0x0D00, value, kmoAutoIgnoreError, nullptr));
    EXPECT_EQ(closed.count(), 1);
    // Releases the hold taken by startKeypad.
    session.Scheduler().stopKeypad();
}

TEST_F(DriveSessionTest, ARequestOnABusyLineIsRefusedWithoutSending)
{
    ASSERT_TRUE(session.open(scriptedLineSettings()));
    QSignalSpy failed(&session, &DriveSession::requestFailed);
    drive.registers[0x0D00] = 5;
    bool lineBusy = false;
    RegisterServiceResult nested;
    bool nestedSent = false;
    // Runs while the outer request waits for its reply; nestedSent limits it to a single nested
    // read.
    drive.onRequest = [&](const DriveRequest &) {
        // A second window polling from inside the first request's wait.
        if (nestedSent)
            return;
        nestedSent = true;
        lineBusy = session.LineBusy();
        quint16 word = 0;
        // This overload fills nested with the outcome, so the refusal can be checked without a
        // dialog.
        session.Registers().ReadHoldingRegister(1, 0x0D00, word, nested, {}, nullptr);
    };
    quint16 value = 0;
    EXPECT_TRUE(session.Registers().ReadHoldingRegister(1, 0x0D00, value));
    EXPECT_TRUE(lineBusy);
    EXPECT_EQ(nested.ResponseError, kmeLinkBusy);
    // Only the outer request reached the drive.
    EXPECT_EQ(drive.requests.size(), 1) << "the refused request sent nothing";
    EXPECT_TRUE(failed.isEmpty()) << "link busy is no communication error";
    EXPECT_TRUE(dialogs.isEmpty());
    // The line is free again once the outer request has ended.
    EXPECT_FALSE(session.LineBusy());
}

TEST_F(DriveSessionTest, FailedOpenSaysWhyAndShowsOffline)
{
    struct Case
    {
        const char *name;
        TKroModbus_Medium medium;
        const char *warning;
    };
    // Both TCP media expect the same TCP warning; only the serial medium has its own.
    const Case cases[] = {
        {"Serial", kmmModbusRtu, DriveSession::kSerialOpenFailed},
        {"ModbusTcp", kmmModbusTcp, DriveSession::kTcpOpenFailed},
        {"RtuOverTcp", kmmTcpIp, DriveSession::kTcpOpenFailed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy closed(&session, &DriveSession::linkClosed);
        // The next open fails with this reason, and the prompt must show the medium's warning, a
        // blank line and the reason.
        fake->failOpen(QStringLiteral("Permission denied"));
        prompt.expect(QString::fromLatin1(c.warning) + QStringLiteral("\n\nPermission denied"));
        TKroModbus_Settings s = scriptedLineSettings();
        s.Medium = c.medium;
        // Set on every case so that the TCP media have a host to open.
        s.TcpHost = QStringLiteral("127.0.0.1");
        EXPECT_FALSE(session.open(s));
        // A failed open still emits linkClosed; the spy is made anew in each pass, so the count is
        // per case.
        EXPECT_EQ(closed.count(), 1);
        EXPECT_FALSE(linkState().DriveOnline);
        EXPECT_EQ(log.events.last(), QStringLiteral("Communication OFFLINE"));
    }
}

TEST_F(DriveSessionTest, GoesOnlineFromTheSavedSettingsWithBusyCountHeld)
{
    // With no saved-settings source there is nothing to open, and the transport factory is never
    // called.
    EXPECT_FALSE(session.GoOnlineWithoutWindow()) << "no saved settings: nothing to open";
    EXPECT_TRUE(busyAtOpen.isEmpty());

    int asked = 0;
    // The source moves CurrentDeviceAddress to 7 when it is read; the session must keep that
    // address through the open.
    session.setSavedSettings([this, &asked]() -> std::optional<TKroModbus_Settings> {
        ++asked;
        linkState().CurrentDeviceAddress = 7;
        return scriptedLineSettings();
    });
    EXPECT_TRUE(session.GoOnlineWithoutWindow());
    EXPECT_EQ(asked, 1);
    // BusyCount was 1 at the one open and is back to 0 once the session is online.
    EXPECT_EQ(busyAtOpen, QList<int>{1}) << "the heartbeat stands back while the link opens";
    EXPECT_EQ(pollingState().BusyCount.load(), 0);
    EXPECT_EQ(linkState().CurrentDeviceAddress, 7);
    EXPECT_TRUE(linkState().DriveOnline);
}

TEST_F(DriveSessionTest, MultiDropFromTheSavedSettingsUntilTheLinkIsOpened)
{
    EXPECT_FALSE(session.IsMultiDrop()) << "no settings at all";
    TKroModbus_Settings saved = scriptedLineSettings();
    saved.MultiDrop = true;
    // Reading the saved settings puts their address into the session, as the link window's does.
    session.setSavedSettings([this, &saved]() -> std::optional<TKroModbus_Settings> {
        session.setCurrentNode(9);
        return saved;
    });
    session.setCurrentNode(4);
    QSignalSpy nodeChanges(&session, &DriveSession::currentNodeChanged);
    EXPECT_TRUE(session.IsMultiDrop());
    EXPECT_EQ(linkState().CurrentDeviceAddress, 4) << "asking moves no drive address";
    EXPECT_EQ(nodeChanges.count(), 0) << "and tells the views of none";
    TKroModbus_Settings single = scriptedLineSettings();
    single.MultiDrop = false;
    ASSERT_TRUE(session.open(single));
    // Once a link is opened, IsMultiDrop goes by the opened settings, not the saved ones, even
    // after close.
    EXPECT_FALSE(session.IsMultiDrop()) << "the settings the link was opened with";
    session.close();
    EXPECT_FALSE(session.IsMultiDrop()) << "still the last opened settings";
}

TEST_F(DriveSessionTest, PollingFlagsHoldTheBackgroundPoll)
{
    // Each activity as its window puts it on the session's line scheduler.
    struct Case
    {
        const char *name;
        void (*start)(LineScheduler &);
    };
    // Six activities, each of which alone must hold the background poll.
    const std::array<Case, 6> cases{{
        {"MonitorLoop", [](LineScheduler &s) { startIdleLoop(s, LineScheduler::LoopKind::Monitor); }},
        {"TrendLoop", [](LineScheduler &s) { startIdleLoop(s, LineScheduler::LoopKind::Trend); }},
        {"StatusLoop", [](LineScheduler &s) { startIdleLoop(s, LineScheduler::LoopKind::Status); }},
        {"Keypad", [](LineScheduler &s) { s.startKeypad([] {}); }},
        {"PlcEditor", [](LineScheduler &s) { s.setPlcFormActive(true); }},
        {"BusyCount", [](LineScheduler &s) { s.holdLine(); }},
    }};
    EXPECT_FALSE(session.PollingHeld());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh session per case, sharing the fixture's waiter and prompt, so one case's hold
        // cannot carry into the next; it is destroyed at the end of each pass.
        DriveSession fresh{waiter, prompt};
        c.start(fresh.Scheduler());
        EXPECT_TRUE(fresh.PollingHeld());
    }
}

} // namespace
} // namespace q740::test
