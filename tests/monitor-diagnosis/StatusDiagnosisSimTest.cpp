// The diagnosis loop on a DriveSession against the drive simulator. The loop is a client of the
// session's line scheduler; each pass is dispatched by hand (one step per dispatch) and its pause
// waits on a manual waiter, so nothing here sleeps or depends on timing.

#include "model/SignalValues.h"
#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "monitor/MonitoringUnits.h"
#include "monitor/OperatorPanelController.h"
#include "monitor/StatusDiagnosisController.h"
#include "monitor/StatusReport.h"
#include "session/EventLog.h"
#include "support/ManualWaiter.h"
#include "support/SimLinkFixture.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>

namespace q740::test {
namespace {

class StatusDiagnosisSim : public SimLinkFixture
{
protected:
    void SetUp() override { open(false); }

    void open(bool multiDrop)
    {
        ASSERT_TRUE(InitializeTableBuilder()) << LastTableBuildError().toStdString();
        InitializeMonitoringUnits();
        ASSERT_TRUE(startSim({QStringLiteral("--units"), QStringLiteral("1,2")}));
        command(QStringLiteral("clock manual"));
        if (multiDrop)
            put("ModbusTcp_Interface", QStringLiteral("14"));
        ASSERT_TRUE(goOnlineAt(SimMedium::Tcp, 20));
        session.Scheduler().setTimeSlice(0);
        QObject::connect(&session, &DriveSession::busyChanged, &session, [this](bool busy) {
            if (busy && lineBusy)
                overlaps << QStringLiteral("request started on a busy line");
            lineBusy = busy;
        });
        // The multi-drop tests show the window themselves.
        if (!multiDrop)
            diag.FormShow();
        newRequests();
    }

    // The window closes before the link does.
    void TearDown() override
    {
        diag.FormClose();
        SimLinkFixture::TearDown();
    }

    void start()
    {
        diag.StartStatClick();
        ASSERT_TRUE(diag.LoopRunning());
        ASSERT_TRUE(pollingState().StatusLoopRunning);
    }
    void pass() { session.Scheduler().dispatch(); }
    bool lit(const char *name) const { return diag.Display().Leds[StatusLedIndex(name)]; }
    QString label(const char *name) const { return diag.Display().Labels[StatusLabelIndex(name)]; }
    static QString faultText(int code)
    {
        const PrmTable &table = Tables().MonitorTable;
        return GetSignalListText(table, Tables().BoundRow(deiFaultDescription), QString(), Currency::fromWhole(code));
    }

    ManualWaiter manual;
    StatusDiagnosisController diag{session, &prompt, &manual};
    bool lineBusy = false;
    QStringList overlaps;
};

TEST_F(StatusDiagnosisSim, APollReadsTheScalingReferencesThenTheNineGroupsThenPauses)
{
    // The first register of each of the nine monitor groups.
    QList<int> groupStarts;
    const TableState &tables = Tables();
    for (int group = 1; group <= 9; ++group) {
        const MonitorGroupRecord &g = tables.MonitorGroups[group];
        int lowest = 0xFFFF;
        for (int row = g.FirstRow; row <= g.LastRow; ++row)
            lowest = std::min<int>(lowest, tables.MonitorTable.row(row)->PRMADDR);
        groupStarts << lowest;
    }
    start();
    pass();
    const QList<SimRequest> requests = newRequests();
    ASSERT_GT(requests.size(), 9);
    QList<int> tail;
    for (qsizetype i = requests.size() - 9; i < requests.size(); ++i)
        tail << requests[i].address;
    EXPECT_EQ(tail, groupStarts) << "the nine groups last, in order";
    for (const SimRequest &r : requests) {
        EXPECT_EQ(r.function, 3);
        EXPECT_EQ(r.action, QStringLiteral("reply"));
    }
    ASSERT_FALSE(manual.waits.isEmpty());
    EXPECT_EQ(manual.waits.last(), 250u);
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
    command(QStringLiteral("silent unit 1"));
    pass();
    EXPECT_TRUE(diag.Display().Greyed);
    EXPECT_TRUE(diag.LoopRunning());
    EXPECT_TRUE(lit("READY")) << "the last values stay, greyed";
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
    command(QStringLiteral("silent off"));
}

TEST_F(StatusDiagnosisSim, TheLinkClosingShowsTheMessageOnceAndEndsTheLoop)
{
    start();
    pass();
    prompt.expect(QStringLiteral("Communication has been lost."));
    session.close();
    EXPECT_FALSE(diag.LoopRunning());
    EXPECT_FALSE(session.Scheduler().loopRunning(LineScheduler::LoopKind::Status));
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
    diag.DemoModeClick();
    EXPECT_TRUE(diag.DemoRunning());
    EXPECT_FALSE(diag.LoopRunning());
    newRequests();
    pass();
    diag.DemoTimerTimer();
    EXPECT_TRUE(newRequests().isEmpty()) << "the demonstration sends nothing";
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
    manual.onWait = [&](quint32 timeout) {
        if (timeout != 250 || clicked)
            return;
        clicked = true;
        diag.STOPBClick();
        diag.StartStatClick();
        EXPECT_FALSE(diag.LoopRunning()) << "no second loop while the first one's pass is on the line";
    };
    pass();
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(diag.LoopRunning());
    EXPECT_FALSE(session.Scheduler().loopRunning(LineScheduler::LoopKind::Status));
    manual.onWait = {};
    diag.StartStatClick();
    EXPECT_TRUE(diag.LoopRunning()) << "once the pass has ended a start works again";
}

TEST_F(StatusDiagnosisSim, WithTheKeypadOpenPassesAndCyclesAlternate)
{
    OperatorPanelController keypad{session, &prompt};
    diag.setKeypad(&keypad);
    keypad.Activate();
    QStringList order;
    QObject::connect(&session.Scheduler(), &LineScheduler::activityChanged, &keypad, [&](LineScheduler::Activity a) {
        if (a == LineScheduler::Activity::Keypad)
            order << QStringLiteral("K");
        else if (a == LineScheduler::Activity::Loop)
            order << QStringLiteral("L");
    });
    start();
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

TEST_F(StatusDiagnosisSim, AnInjectedFaultShowsItsCodeAndLog)
{
    start();
    pass();
    EXPECT_FALSE(lit("ERRLED"));
    command(QStringLiteral("fault 1 21"));
    pass();
    EXPECT_TRUE(lit("ERRLED"));
    EXPECT_TRUE(lit("FAULT"));
    EXPECT_EQ(label("FLTCODE"), faultText(21));
    command(QStringLiteral("fault 1 7"));
    pass();
    EXPECT_EQ(label("FLTCODE"), faultText(7));
    EXPECT_EQ(label("FLT1"), faultText(21)) << "the older code moves into the log";
}

TEST_F(StatusDiagnosisSim, TheEventHistoryReadGivesOnlyAllEventsRead)
{
    diag.btnEvntHist_ReadClick();
    EXPECT_TRUE(diag.HistoryCancelled()) << "Refresh works only while polling";
    start();
    diag.btnEvntHist_ReadClick();
    EXPECT_FALSE(diag.HistoryCancelled());
    EXPECT_TRUE(diag.Display().CancelEnabled);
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
    EXPECT_EQ(diag.Display().Nodes.Items, QStringList{QStringLiteral("No Network")});
    EXPECT_FALSE(diag.Display().NodesEnabled);
    EXPECT_FALSE(diag.Display().NetworkCommandsEnabled);
    EXPECT_EQ(diag.Display().Caption, QStringLiteral("Q740 Status : ONLINE"));
    EXPECT_EQ(diag.PollAddress(), std::optional<quint8>(1));
}

TEST_F(StatusDiagnosisSim, TheOfflineDemonstrationShowDisablesTheNetwork)
{
    controller.Close_Communications();
    pollingState().OfflineDemoMode = true;
    diag.FormShow();
    EXPECT_TRUE(prompt.shown().isEmpty());
    EXPECT_FALSE(diag.Display().NodesEnabled);
    EXPECT_FALSE(diag.Display().NetworkCommandsEnabled);
    EXPECT_EQ(diag.Display().Caption, QStringLiteral("Q740 Status : OFFLINE"));
    diag.DemoModeClick();
    diag.DemoTimerTimer();
    EXPECT_TRUE(diag.DemoRunning());
    EXPECT_TRUE(newRequests().isEmpty());
}

class StatusDiagnosisMultiDropSim : public StatusDiagnosisSim
{
protected:
    void SetUp() override { open(true); }

    // The network scan as the main window runs it: the two drives found.
    void scanned()
    {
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
    EXPECT_EQ(diag.Display().Nodes.Selected, 1);
    EXPECT_TRUE(diag.Display().NodesEnabled);
    EXPECT_TRUE(diag.Display().NetworkCommandsEnabled);
    start();
    pass();
    QSet<int> units;
    for (const SimRequest &r : newRequests())
        units << r.unit;
    EXPECT_EQ(units, QSet<int>{2}) << "the poll goes to the selected node";
    diag.Node1Change(QStringLiteral("Node 001"));
    EXPECT_EQ(session.linkState().CurrentDeviceAddress, 1);
}

TEST_F(StatusDiagnosisMultiDropSim, AnUnscannedNetworkAsksAndNoLeavesNoNetwork)
{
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
