// The diagnosis loop on a DriveSession against the drive simulator. The loop is a client of the
// session's line scheduler; each pass is dispatched by hand (one step per dispatch) and the rest
// between passes goes by on the scheduler's manual clock, so nothing here sleeps or depends on
// timing.

#include "model/SignalValues.h"
#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/keypad/OperatorPanelController.h"
#include "monitor/diagnosis/StatusDiagnosisController.h"
#include "monitor/diagnosis/StatusReport.h"
#include "session/EventLog.h"
#include "support/ManualWaiter.h"
#include "support/SimLinkFixture.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>

namespace q740::test {
namespace {

// Runs each scenario against a simulator that answers units 1 and 2. The test advances time only
// through lineClock and runs the loop only through explicit scheduler dispatches. SetUp opens a
// single-drop TCP link and shows the diagnosis window.
class StatusDiagnosisSim : public SimLinkFixture
{
protected:
    void SetUp() override { open(false); }

    // The tables are built first, and the units are reset, before the simulator starts and the
    // session goes online. The scheduler is then switched to the test's clock. The window is shown
    // last, so any prompt the show raises meets a live session.
    void open(bool multiDrop)
    {
        ASSERT_TRUE(InitializeTableBuilder(prompt)) << LastTableBuildError().toStdString();
        InitializeMonitoringUnits(units);
        ASSERT_TRUE(startSim({QStringLiteral("--units"), QStringLiteral("1,2")}));
        // The simulator also gets the command to use a manual clock, so neither end of the link
        // moves on wall time.
        command(QStringLiteral("clock manual"));
        if (multiDrop)
            put("ModbusTcp_Interface", QStringLiteral("14"));
        ASSERT_TRUE(goOnlineAt(SimMedium::Tcp, 20));
        session.Scheduler().setTimeSlice(0);
        // From here on, the scheduler reads its time only from lineClock, so a rest ends only when
        // the test advances lineClock.
        session.Scheduler().setClock([this] { return lineClock; });
        // Records an overlap whenever the session reports busy while the previous report was
        // already busy. Every test that checks overlaps expects the list to stay empty.
        QObject::connect(&session, &DriveSession::busyChanged, &session, [this](bool busy) {
            if (busy && lineBusy)
                overlaps << QStringLiteral("request started on a busy line");
            lineBusy = busy;
        });
        // The multi-drop tests show the window themselves.
        if (!multiDrop)
            diag.FormShow();
        // Drains the requests sent while going online and showing the window, so each later
        // newRequests() call sees only what the test itself caused.
        newRequests();
    }

    // The window closes before the link does.
    void TearDown() override
    {
        diag.FormClose();
        SimLinkFixture::TearDown();
    }

    // Asserts the start on both sides: the controller's flag and the session's polling state must
    // agree that the status loop runs.
    void start()
    {
        diag.StartStatClick();
        ASSERT_TRUE(diag.LoopRunning());
        ASSERT_TRUE(pollingState().StatusLoopRunning);
    }
    // The loop's rest goes by, then its next pass.
    void pass()
    {
        // Moves the clock by exactly one rest, so the next dispatch finds the loop's wake due and
        // runs one pass.
        lineClock += StatusDiagnosisController::kPollPauseMs;
        session.Scheduler().dispatch();
    }
    // Looks up an LED by its rule name, so expectations stay readable and don't depend on the LED
    // order.
    bool lit(const char *name) const { return diag.Display().Leds[StatusLedIndex(name)]; }
    QString label(const char *name) const { return diag.Display().Labels[StatusLabelIndex(name)]; }
    // Takes the expected fault text from the monitor table's bound fault-description row rather
    // than from fixed strings, so the expectation follows the loaded table.
    static QString faultText(int code)
    {
        const PrmTable &table = Tables().MonitorTable;
        return GetSignalListText(table, Tables().BoundRow(deiFaultDescription), QString(), Currency::fromWhole(code));
    }

    qint64 lineClock = 0; // the line scheduler's clock, ms
    ManualWaiter manual;
    MonitoringUnitsState units;
    // Declared after manual and units, so both exist when the controller is built from them;
    // members initialise in declaration order.
    StatusDiagnosisController diag{session, prompt, manual, units.Status};
    // Mirrors the last busyChanged value; only the overlap check in open() reads and updates it.
    bool lineBusy = false;
    QStringList overlaps;
};

// Checks one pass end to end: the request order, the function code and reply of every request, no
// pause inside the pass, the next wake, and the LEDs of the drive the simulator starts with.
TEST_F(StatusDiagnosisSim, APollReadsTheScalingReferencesThenTheNineGroupsThenRestsOffTheLine)
{
    // The first register of each of the nine monitor groups.
    QList<int> groupStarts;
    const TableState &tables = Tables();
    for (int group = 1; group <= 9; ++group) {
        const MonitorGroupRecord &g = tables.MonitorGroups[group];
        // Starts above any 16-bit address so the first row's PRMADDR replaces it. A group with no
        // rows would keep this value.
        int lowest = 0xFFFF;
        for (int row = g.FirstRow; row <= g.LastRow; ++row)
            lowest = std::min<int>(lowest, tables.MonitorTable.row(row)->PRMADDR);
        groupStarts << lowest;
    }
    start();
    pass();
    const QList<SimRequest> requests = newRequests();
    // More than nine requests are required because the scaling references are read before the nine
    // groups. The nine groups must be the last nine requests.
    ASSERT_GT(requests.size(), 9);
    QList<int> tail;
    for (qsizetype i = requests.size() - 9; i < requests.size(); ++i)
        tail << requests[i].address;
    EXPECT_EQ(tail, groupStarts) << "the nine groups last, in order";
    for (const SimRequest &r : requests) {
        EXPECT_EQ(r.function, 3);
        EXPECT_EQ(r.action, QStringLiteral("reply"));
    }
    EXPECT_TRUE(manual.waits.isEmpty()) << "no pause inside the pass";
    // After the pass, the scheduler's next wake lies 250 ms past the clock at which the pass ran.
    EXPECT_EQ(session.Scheduler().nextWakeMs(), lineClock + 250) << "the next poll 250 ms after this one";
    // Dispatches again without moving the clock. Nothing is due, so no request may go out.
    session.Scheduler().dispatch();
    EXPECT_TRUE(newRequests().isEmpty()) << "nothing polls during the rest";
    EXPECT_EQ(diag.Display().GaugePosition, 2);
    EXPECT_FALSE(diag.Display().Greyed);
    // A stopped, ready drive with both sources on its terminals.
    EXPECT_TRUE(lit("READY"));
    EXPECT_TRUE(lit("STOP"));
    EXPECT_FALSE(lit("RUN"));
    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(u'/').toStdString();
}

TEST_F(StatusDiagnosisSim, ASilentDriveGreysTheDisplayAndTheLoopGoesOn)
{
    start();
    pass();
    ASSERT_TRUE(lit("READY"));
    // The simulator stops answering unit 1, so the next pass gets no replies.
    command(QStringLiteral("silent unit 1"));
    pass();
    EXPECT_TRUE(diag.Display().Greyed);
    EXPECT_TRUE(diag.LoopRunning());
    EXPECT_TRUE(lit("READY")) << "the last values stay, greyed";
    // A silent drive is shown only by greying; no prompt is raised and the loop keeps its
    // schedule.
    EXPECT_TRUE(prompt.shown().isEmpty());
    command(QStringLiteral("silent off"));
    pass();
    EXPECT_FALSE(diag.Display().Greyed);
    EXPECT_TRUE(diag.LoopRunning());
}

// The status report reads what the greyed display still shows: the texts of the last poll.
TEST_F(StatusDiagnosisSim, AGreyedDisplayKeepsItsTextsInTheStatusReport)
{
    start();
    pass();
    // Builds a fresh report from the display as it is at each call, so the two calls compare the
    // display before and after greying.
    const auto report = [this] {
        return StatusReport::StatusReportBeforePrint(StatusReportState::of(diag.Display(), ReportHeader()));
    };
    const ReportFill before = report();
    ASSERT_EQ(before.text(QStringLiteral("DriveStatusReady")), QStringLiteral("On"));
    ASSERT_EQ(before.text(QStringLiteral("DriveStatusRun")), QStringLiteral("Off"));
    command(QStringLiteral("silent unit 1"));
    pass();
    ASSERT_TRUE(diag.Display().Greyed);
    EXPECT_EQ(report().texts(), before.texts());
    // Unit 1 is made to answer again before the window and link close in TearDown.
    command(QStringLiteral("silent off"));
}

TEST_F(StatusDiagnosisSim, TheLinkClosingShowsTheMessageOnceAndEndsTheLoop)
{
    start();
    pass();
    // The loss message is expected exactly once. The two later passes must add no second prompt,
    // which the count check confirms.
    prompt.expect(QStringLiteral("Communication has been lost."));
    session.close();
    EXPECT_FALSE(diag.LoopRunning());
    EXPECT_FALSE(session.Scheduler().loopRunning(LineScheduler::LoopKind::Status));
    // Drains the requests of the first pass so that only requests after the close are counted.
    newRequests();
    pass();
    pass();
    EXPECT_TRUE(newRequests().isEmpty());
    EXPECT_EQ(prompt.shown().size(), 1);
    EXPECT_TRUE(diag.Display().StartEnabled);
    EXPECT_FALSE(diag.Display().StopEnabled);
}

TEST_F(StatusDiagnosisSim, TheDemonstrationAndTheLoopStopEachOther)
{
    start();
    pass();
    // Starting the demonstration stops the polling loop.
    diag.DemoModeClick();
    EXPECT_TRUE(diag.DemoRunning());
    EXPECT_FALSE(diag.LoopRunning());
    newRequests();
    pass();
    // A demonstration tick, even with a rest elapsed, sends no request.
    diag.DemoTimerTimer();
    EXPECT_TRUE(newRequests().isEmpty()) << "the demonstration sends nothing";
    // Starting the loop stops the demonstration, and the next pass polls again.
    diag.StartStatClick();
    EXPECT_FALSE(diag.DemoRunning());
    EXPECT_TRUE(diag.LoopRunning());
    pass();
    EXPECT_FALSE(newRequests().isEmpty());
    diag.STOPBClick();
    EXPECT_FALSE(diag.LoopRunning());
    EXPECT_TRUE(diag.Display().StartEnabled);
}

TEST_F(StatusDiagnosisSim, AStartClickedWhileAStoppedPassUnwindsDoesNothing)
{
    start();
    bool clicked = false;
    // Clicked while the pass's first request is on the wire.
    const QMetaObject::Connection during = QObject::connect(&session, &DriveSession::busyChanged, &session, [&](bool busy) {
        if (!busy || clicked)
            return;
        clicked = true;
        diag.STOPBClick();
        diag.StartStatClick();
        EXPECT_FALSE(diag.LoopRunning()) << "no second loop while the first one's pass is on the line";
    });
    pass();
    // Removes the handler before further clicks, so those clicks run outside a pass.
    QObject::disconnect(during);
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(diag.LoopRunning());
    EXPECT_FALSE(session.Scheduler().loopRunning(LineScheduler::LoopKind::Status));
    // Once the pass has returned, the scheduler no longer holds a status loop, so this start must
    // succeed.
    diag.StartStatClick();
    EXPECT_TRUE(diag.LoopRunning()) << "once the pass has ended a start works again";
}

TEST_F(StatusDiagnosisSim, WithTheKeypadOpenPassesAndCyclesAlternate)
{
    OperatorPanelController keypad{session, prompt, units.Panel};
    // Gives the controller the keypad, so its passes share the line with the keypad's cycles.
    diag.setKeypad(&keypad);
    keypad.Activate();
    QStringList order;
    // Records each change of line activity: K for a keypad cycle, L for a loop pass. Other
    // activities are ignored.
    QObject::connect(&session.Scheduler(), &LineScheduler::activityChanged, &keypad, [&](LineScheduler::Activity a) {
        if (a == LineScheduler::Activity::Keypad)
            order << QStringLiteral("K");
        else if (a == LineScheduler::Activity::Loop)
            order << QStringLiteral("L");
    });
    start();
    // Each round is one keypad tick followed by one rest and pass. The recorded order must
    // alternate strictly, four of each.
    for (int i = 0; i < 8; ++i) {
        keypad.Timer1Timer();
        pass();
    }
    diag.STOPBClick();
    QStringList expected;
    for (int i = 0; i < 4; ++i)
        expected << QStringLiteral("K") << QStringLiteral("L");
    EXPECT_EQ(order, expected);
    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(u'/').toStdString();
    keypad.Deactivate();
}

// The pause between two polls is no step: meanwhile the keypad cycles on its own ticks and a
// command clicked runs at once, before the next poll.
TEST_F(StatusDiagnosisSim, TheKeypadAndACommandDoNotWaitForThePause)
{
    OperatorPanelController keypad{session, prompt, units.Panel};
    diag.setKeypad(&keypad);
    keypad.Activate();
    QStringList order;
    QObject::connect(&session.Scheduler(), &LineScheduler::activityChanged, &keypad, [&](LineScheduler::Activity a) {
        if (a == LineScheduler::Activity::Keypad)
            order << QStringLiteral("K");
        else if (a == LineScheduler::Activity::Loop)
            order << QStringLiteral("L");
        else if (a == LineScheduler::Activity::Command)
            order << QStringLiteral("C");
    });
    start();
    keypad.Timer1Timer();
    // Two rounds bring the keypad and the loop into step before the rest is measured. The
    // assertion below pins the order of the first round.
    pass();
    keypad.Timer1Timer();
    pass();
    ASSERT_EQ(order, QStringList({QStringLiteral("K"), QStringLiteral("L")}));
    order.clear();
    newRequests();
    // 30 ms of the rest: three ticks of the keypad, three cycles.
    for (int tick = 0; tick < 3; ++tick) {
        lineClock += 10;
        keypad.Timer1Timer();
        session.Scheduler().dispatch();
    }
    quint16 word = 0;
    bool read = false;
    // The command is queued while the loop rests. The check just after shows it has already run
    // before enqueue returned.
    session.Scheduler().enqueue("read", [&] { read = session.Registers().ReadHoldingRegister(1, 0x0002, word); });
    EXPECT_TRUE(read) << "the command ran at once";
    // Counted before the next pass. The three cycles and the command must together have put more
    // than three requests on the line by then.
    const int beforeNextPoll = int(newRequests().size());
    pass();
    // Three keypad cycles, then the command, then the next pass: the rest delays neither of the
    // first two.
    EXPECT_EQ(order, QStringList({QStringLiteral("K"), QStringLiteral("K"), QStringLiteral("K"), QStringLiteral("C"),
                                  QStringLiteral("L")}));
    EXPECT_GT(beforeNextPoll, 3) << "the cycles' and the command's requests came before the next poll";
    diag.STOPBClick();
    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(u'/').toStdString();
    keypad.Deactivate();
}

TEST_F(StatusDiagnosisSim, AnInjectedFaultShowsItsCodeAndLog)
{
    start();
    pass();
    EXPECT_FALSE(lit("ERRLED"));
    // Injects fault code 21 on unit 1. The next pass lights the error and fault LEDs and shows the
    // code's table text.
    command(QStringLiteral("fault 1 21"));
    pass();
    EXPECT_TRUE(lit("ERRLED"));
    EXPECT_TRUE(lit("FAULT"));
    EXPECT_EQ(label("FLTCODE"), faultText(21));
    command(QStringLiteral("fault 1 7"));
    pass();
    EXPECT_EQ(label("FLTCODE"), faultText(7));
    // A newer code takes the current label and pushes the previous one into the first log slot.
    EXPECT_EQ(label("FLT1"), faultText(21)) << "the older code moves into the log";
}

TEST_F(StatusDiagnosisSim, TheEventHistoryReadGivesOnlyAllEventsRead)
{
    // Pressed with no polling running, the read is cancelled at once.
    diag.btnEvntHist_ReadClick();
    EXPECT_TRUE(diag.HistoryCancelled()) << "Refresh works only while polling";
    start();
    diag.btnEvntHist_ReadClick();
    EXPECT_FALSE(diag.HistoryCancelled());
    EXPECT_TRUE(diag.Display().CancelEnabled);
    // One pass ends the read here: the simulator's history reads as all events read, with no fault
    // entries. The buttons then return to their idle state.
    pass();
    EXPECT_EQ(diag.Display().EventHistory, QStringList{QStringLiteral("All events read.")});
    EXPECT_TRUE(diag.FaultHistoryEntries().isEmpty());
    EXPECT_TRUE(diag.HistoryCancelled());
    EXPECT_TRUE(diag.Display().RefreshEnabled);
    EXPECT_FALSE(diag.Display().CancelEnabled);
    EXPECT_FALSE(diag.Display().GaugeFirstRed);
}

TEST_F(StatusDiagnosisSim, ASingleDriveShowLeavesTheNodeListAlone)
{
    EXPECT_TRUE(prompt.shown().isEmpty());
    // A single-drop link shows one placeholder entry and disables the node list and the network
    // commands. The poll goes to address 1.
    EXPECT_EQ(diag.Display().Nodes.Items, QStringList{QStringLiteral("No Network")});
    EXPECT_FALSE(diag.Display().NodesEnabled);
    EXPECT_FALSE(diag.Display().NetworkCommandsEnabled);
    EXPECT_EQ(diag.Display().Caption, QStringLiteral("Q740 Status : ONLINE"));
    EXPECT_EQ(diag.PollAddress(), std::optional<quint8>(1));
}

TEST_F(StatusDiagnosisSim, TheOfflineDemonstrationShowDisablesTheNetwork)
{
    // The link is closed and offline demonstration mode is set before the window is shown, so the
    // show sees no link at all.
    controller.Close_Communications();
    session.setOfflineDemoMode(true);
    diag.FormShow();
    EXPECT_TRUE(prompt.shown().isEmpty());
    EXPECT_FALSE(diag.Display().NodesEnabled);
    EXPECT_FALSE(diag.Display().NetworkCommandsEnabled);
    EXPECT_EQ(diag.Display().Caption, QStringLiteral("Q740 Status : OFFLINE"));
    diag.DemoModeClick();
    // A demonstration tick runs without a link and sends nothing.
    diag.DemoTimerTimer();
    EXPECT_TRUE(diag.DemoRunning());
    EXPECT_TRUE(newRequests().isEmpty());
}

// Same simulator and clock setup, but on a multi-drop interface and without showing the window.
// Each test then sets the network state first and calls FormShow itself.
class StatusDiagnosisMultiDropSim : public StatusDiagnosisSim
{
protected:
    void SetUp() override { open(true); }

    // The network scan as the main window runs it: the two drives found.
    void scanned()
    {
        // Marks units 1 and 2 as found, matching the simulator's units, then sets the scanned
        // flag.
        session.linkState().NodeTable[1].NODE_ID = true;
        session.linkState().NodeTable[2].NODE_ID = true;
        session.setNetworkScanned(true);
    }
};

TEST_F(StatusDiagnosisMultiDropSim, AScannedNetworkFillsTheListWithTheCurrentNodeSelected)
{
    ASSERT_TRUE(session.IsMultiDrop());
    scanned();
    session.setCurrentNode(2);
    diag.FormShow();
    EXPECT_TRUE(prompt.shown().isEmpty());
    EXPECT_EQ(diag.Display().Nodes.Items, (QStringList{QStringLiteral("Node 001"), QStringLiteral("Node 002")}));
    // The list holds only the found nodes in order, so current node 2 is at index 1.
    EXPECT_EQ(diag.Display().Nodes.Selected, 1);
    EXPECT_TRUE(diag.Display().NodesEnabled);
    EXPECT_TRUE(diag.Display().NetworkCommandsEnabled);
    start();
    pass();
    QSet<int> units;
    for (const SimRequest &r : newRequests())
        units << r.unit;
    // Every request of the pass goes to unit 2; none goes to unit 1.
    EXPECT_EQ(units, QSet<int>{2}) << "the poll goes to the selected node";
    // Choosing a node from the list changes the session's current device address.
    diag.Node1Change(QStringLiteral("Node 001"));
    EXPECT_EQ(session.linkState().CurrentDeviceAddress, 1);
}

TEST_F(StatusDiagnosisMultiDropSim, AnUnscannedNetworkAsksAndNoLeavesNoNetwork)
{
    // Answering No to the scan question leaves the placeholder list. Starting then asks for a scan
    // and does not start.
    prompt.expect(QStringLiteral("Network has not been scanned !, would you like to scan it now ?"), PromptButton::No);
    diag.FormShow();
    EXPECT_EQ(diag.Display().Nodes.Items, QStringList{QStringLiteral("No Network")});
    prompt.expect(QStringLiteral("Please scan network first !"));
    diag.StartStatClick();
    EXPECT_FALSE(diag.LoopRunning());
}

TEST_F(StatusDiagnosisMultiDropSim, AnUnscannedNetworkAsksAndYesScansAndFillsTheList)
{
    int scans = 0;
    // The scan hook counts its calls and marks both nodes found; the second hook is left empty.
    // Answering Yes must run the scan exactly once.
    diag.setNetworkHooks([&] { ++scans; scanned(); }, {});
    prompt.expect(QStringLiteral("Network has not been scanned !"), PromptButton::Yes);
    diag.FormShow();
    EXPECT_EQ(scans, 1);
    EXPECT_EQ(diag.Display().Nodes.Items, (QStringList{QStringLiteral("Node 001"), QStringLiteral("Node 002")}));
    EXPECT_GE(diag.Display().Nodes.Selected, 0);
    start();
}

TEST_F(StatusDiagnosisMultiDropSim, AScannedNetworkWithNoNodeSelectedRefusesToStart)
{
    // A scanned network with no node marked found still gives the placeholder list. Starting is
    // refused before any request goes out.
    session.setNetworkScanned(true); // a scan that found no drive
    diag.FormShow();
    EXPECT_EQ(diag.Display().Nodes.Items, QStringList{QStringLiteral("No Network")});
    prompt.expect(QStringLiteral("Please scan network first !"));
    diag.StartStatClick();
    EXPECT_FALSE(diag.LoopRunning());
    EXPECT_TRUE(newRequests().isEmpty());
}

} // namespace
} // namespace q740::test
