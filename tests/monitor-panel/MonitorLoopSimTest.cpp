// The monitor panel's loop on a DriveSession against the drive simulator: "Monitor On" makes it a
// client of the line scheduler and each dispatch here runs exactly one step (the preparation, a
// pass or a keypad cycle), so the requests of every pass can be told apart. A recording stand-in
// takes the window's part. The motor moves only when the simulator's clock is stepped.

#include "model/DriveItems.h"
#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "monitor/panel/IMonitorPanelView.h"
#include "monitor/panel/MonitorPanelLoop.h"
#include "monitor/keypad/OperatorPanelController.h"
#include "monitor/units/MonitoringUnits.h"
#include "support/SchedulerSimFixture.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QTimer>

#include <array>

namespace q740::test {
namespace {

// The window as the loop sees it: the four meters' rows and node texts, and what the loop did.
class RecordingView : public IMonitorPanelView
{
public:
    // Meters are numbered 1 to 4 and are stored at Meter-1. A row of -1, the default, means no row
    // is chosen.
    int GetNum(int Meter) const override { return rows[std::size_t(Meter - 1)]; }
    QString NodeText(int Meter) const override { return nodes[std::size_t(Meter - 1)]; }
    void SetSignalBoxesEnabled(bool Enabled) override { boxesEnabled = Enabled; }
    void SetKeypadMenuEnabled(bool Enabled) override { keypadMenuEnabled = Enabled; }
    void ShowMonitorPage() override {}
    void SetChartTimeAxes() override {}
    void ResetAllGauges() override { ++resets; }
    void ShowUnitTexts() override {}
    // Keeps the last value drawn and a count of draws for each meter, so tests can compare the
    // draws with the number of passes.
    void UpdateMeter(int Meter, PreparedSignal &Prepared) override
    {
        values[std::size_t(Meter - 1)] = Prepared.SignalValue;
        ++updates[std::size_t(Meter - 1)];
    }
    void ShowLinkLost() override { ++linksLost; }

    std::array<int, 4> rows{-1, -1, -1, -1};
    std::array<QString, 4> nodes{QStringLiteral("No Network"), QStringLiteral("No Network"),
                                 QStringLiteral("No Network"), QStringLiteral("No Network")};
    // The loop disables the signal boxes while it runs and enables them again when it stops, so
    // starting this flag at true shows that the loop changed it.
    bool boxesEnabled = true;
    bool keypadMenuEnabled = false;
    int resets = 0;
    std::array<Currency, 4> values{};
    std::array<int, 4> updates{};
    int linksLost = 0;
};

class MonitorLoopSim : public SchedulerSimFixture
{
protected:
    // An ASSERT failure inside openScheduled only returns from that function, so HasFatalFailure
    // stops the test here. The call to newRequests then drops the requests made while the link
    // opened, so later counts start at zero.
    void open(const QStringList &units = {QStringLiteral("1")}, bool multiDrop = false, int timeoutMs = 300)
    {
        openScheduled(units, multiDrop, timeoutMs);
        if (HasFatalFailure())
            return;
        newRequests();
    }

    // The panel closes before the link does.
    void TearDown() override
    {
        loop.FormClose();
        SchedulerSimFixture::TearDown();
    }

    // The first row of the group; the group of a row (0 when none).
    static int firstRowOf(int group) { return Tables().MonitorGroups[std::size_t(group)].FirstRow; }
    // Searches groups 1 to kMonitorGroupCount; a row counts as inside a group when FirstRow ≤ row
    // ≤ LastRow, both ends included. Group 0 is never matched, which is why 0 can stand for no
    // group.
    static int groupOf(int row)
    {
        for (int g = 1; g <= kMonitorGroupCount; ++g) {
            const MonitorGroupRecord &r = Tables().MonitorGroups[std::size_t(g)];
            if (r.FirstRow <= row && row <= r.LastRow)
                return g;
        }
        return 0;
    }
    static int rowOf(TDependencyIndex index) { return Tables().BoundRow(index); }
    // A row that shows no signal (the "NOT USED" entry), or -1.
    static int notUsedRow()
    {
        for (int row = 0; row < Tables().MonitorCount; ++row) {
            if (!IsMonitoredRow(Tables(), row))
                return row;
        }
        return -1;
    }

    // "Monitor On" and its preparation step (the maxima reads); the requests of the preparation.
    QList<SimRequest> start()
    {
        loop.StartBClick();
        step();
        return newRequests();
    }
    // One step; the units its requests went to, in order ("2,2,5").
    QString passUnits()
    {
        step();
        QStringList units;
        for (const SimRequest &r : newRequests())
            units << QString::number(r.unit);
        return units.join(u',');
    }

    RecordingView view;
    // Declared after view, so the view already exists when the loop is built with a reference to
    // it.
    MonitorPanelLoop loop{session, view, prompt};
};

TEST_F(MonitorLoopSim, FourNotUsedMakeNoRequestAndStayActive)
{
    open();
    // Three meters show NOT USED and the fourth has no row. Eight steps are two rounds of four
    // passes, none of which sends a request, and the loop still keeps running.
    view.rows = {notUsedRow(), notUsedRow(), notUsedRow(), -1};
    EXPECT_TRUE(start().isEmpty());
    for (int pass = 1; pass <= 8; ++pass)
        EXPECT_TRUE(passRequests().isEmpty()) << pass;
    EXPECT_TRUE(loop.Running());
    EXPECT_TRUE(session.polling().MonitorLoopRunning);
    EXPECT_FALSE(view.boxesEnabled);
    loop.STOPBClick();
    EXPECT_FALSE(loop.Running());
    EXPECT_TRUE(view.boxesEnabled);
}

TEST_F(MonitorLoopSim, TwoMetersOnOneDriveReadTheirGroupOncePerRoundInPassOne)
{
    open();
    const int current = rowOf(deiOutputCurrent);
    const int voltage = rowOf(deiOutputVoltage);
    ASSERT_NE(groupOf(current), 0);
    ASSERT_EQ(groupOf(current), groupOf(voltage));
    // Output current and output voltage share a group, so pass 1 reads it once for both meters.
    // Passes 2 to 4 send nothing, yet both meters are drawn once per round, which gives 2 draws
    // after two rounds.
    view.rows = {current, voltage, notUsedRow(), notUsedRow()};
    const QList<SimRequest> preparation = start();
    EXPECT_FALSE(preparation.isEmpty()) << "the maxima are read at start";
    EXPECT_TRUE(view.keypadMenuEnabled);
    for (int round = 1; round <= 2; ++round) {
        EXPECT_EQ(passUnits(), QStringLiteral("1")) << "round " << round << ": one group read in pass 1";
        for (int pass = 2; pass <= 4; ++pass)
            EXPECT_TRUE(passRequests().isEmpty()) << "round " << round << " pass " << pass;
    }
    EXPECT_EQ(view.updates[0], 2);
    EXPECT_EQ(view.updates[1], 2);
    EXPECT_EQ(view.updates[2], 0) << "a NOT USED meter is not drawn";
    EXPECT_TRUE(overlaps.isEmpty());
}

TEST_F(MonitorLoopSim, SignalsOfTwoGroupsOnOneNodeGiveOneReadOfEachPerRound)
{
    open();
    // Both signals are on the same node but come from groups 6 and 9, so pass 1 sends one read for
    // each group and passes 2 to 4 send none.
    view.rows = {firstRowOf(6), firstRowOf(9), notUsedRow(), notUsedRow()};
    start();
    for (int round = 1; round <= 2; ++round) {
        EXPECT_EQ(passRequests().size(), 2) << "round " << round << ": groups 6 and 9 in pass 1";
        EXPECT_TRUE(passRequests().isEmpty()) << "round " << round << " pass 2";
        EXPECT_TRUE(passRequests().isEmpty());
        EXPECT_TRUE(passRequests().isEmpty());
    }
}

TEST_F(MonitorLoopSim, MultiDropReadsEachNodeOnceInThePassOfItsFirstMeter)
{
    open({QStringLiteral("2"), QStringLiteral("5")}, true);
    // Without a scanned network, multi-drop "Monitor On" is refused, as the next test shows.
    session.setNetworkScanned(true);
    const int current = rowOf(deiOutputCurrent);
    view.rows = {current, current, rowOf(deiOutputVoltage), notUsedRow()};
    // Meters 1 and 3 are on node 2 and meter 2 is on node 5. Pass 1 reads node 2 for meters 1 and
    // 3, and pass 2 reads node 5. Passes 3 and 4 send nothing, because meter 3's node was already
    // read in pass 1 and meter 4 shows NOT USED.
    view.nodes = {QStringLiteral("Node 002"), QStringLiteral("Node 005"), QStringLiteral("Node 002"),
                  QStringLiteral("Node 002")};
    start();
    EXPECT_EQ(loop.MonitorSlots()[2].OwnerSlot, 1);
    for (int round = 1; round <= 2; ++round) {
        EXPECT_EQ(passUnits(), QStringLiteral("2")) << round;
        EXPECT_EQ(passUnits(), QStringLiteral("5")) << round;
        EXPECT_EQ(passUnits(), QString()) << round;
        EXPECT_EQ(passUnits(), QString()) << round;
    }
}

TEST_F(MonitorLoopSim, MultiDropWithoutAScanIsRefused)
{
    open({QStringLiteral("1")}, true);
    prompt.expect(QString::fromLatin1(MonitorPanelLoop::kScanFirst));
    loop.StartBClick();
    EXPECT_FALSE(loop.Running());
    // A pending count of 0 means every expected prompt has been shown.
    EXPECT_EQ(prompt.pendingCount(), 0);
}

TEST_F(MonitorLoopSim, OfflineStartShowsTheOfflineMessage)
{
    open();
    // The session is taken offline before "Monitor On", so the loop must refuse to start and show
    // the offline text, whose second line starts after a \r.
    controller.Close_Communications();
    prompt.expect(QStringLiteral("You are currently OFFLINE"));
    loop.StartBClick();
    EXPECT_FALSE(loop.Running());
    EXPECT_EQ(prompt.pendingCount(), 0);
    EXPECT_TRUE(prompt.shownTexts().value(0).contains(QStringLiteral("\rSelect the \"Go Online\" option")));
}

TEST_F(MonitorLoopSim, MonitorOffBetweenPassesLeavesTheKeypadItemEnabled)
{
    open();
    view.rows = {rowOf(deiOutputCurrent), notUsedRow(), notUsedRow(), notUsedRow()};
    start();
    passRequests();
    // Stopping between passes leaves no request pending, so the keypad item stays enabled and no
    // message is shown.
    loop.STOPBClick();
    EXPECT_TRUE(passRequests().isEmpty());
    EXPECT_FALSE(loop.Running());
    EXPECT_TRUE(view.keypadMenuEnabled);
    EXPECT_TRUE(view.boxesEnabled);
    EXPECT_TRUE(prompt.shownTexts().isEmpty());
}

TEST_F(MonitorLoopSim, MonitorOffDuringARequestDisablesTheKeypadItemWithoutAMessage)
{
    open();
    view.rows = {rowOf(deiOutputCurrent), notUsedRow(), notUsedRow(), notUsedRow()};
    start();
    // onRequest runs while a request is on the line, so the loop is stopped in the middle of a
    // pass. It ends that pass, disables the keypad item and shows no message. The request is then
    // drained and no later pass sends anything.
    onRequest = [this] { loop.STOPBClick(); };
    step();
    EXPECT_FALSE(loop.InPass());
    EXPECT_FALSE(loop.Running());
    EXPECT_FALSE(view.keypadMenuEnabled);
    EXPECT_TRUE(view.boxesEnabled);
    EXPECT_TRUE(prompt.shownTexts().isEmpty());
    newRequests();
    EXPECT_TRUE(passRequests().isEmpty());
}

TEST_F(MonitorLoopSim, OffThenOnDuringAPendingRequestStartsNoSecondLoop)
{
    open();
    view.rows = {rowOf(deiOutputCurrent), notUsedRow(), notUsedRow(), notUsedRow()};
    start();
    // Off and then on while the request is still pending must not start a second loop. The
    // scheduler reports no monitor loop running, and only after the old loop has ended does a new
    // start send the preparation reads.
    onRequest = [this] {
        loop.STOPBClick();
        loop.StartBClick();
    };
    step();
    EXPECT_FALSE(loop.Running());
    EXPECT_FALSE(session.Scheduler().loopRunning(LineScheduler::LoopKind::Monitor));
    newRequests();
    EXPECT_TRUE(passRequests().isEmpty());
    // Once the old loop has ended, "Monitor On" starts again.
    EXPECT_FALSE(start().isEmpty());
    EXPECT_TRUE(loop.Running());
}

TEST_F(MonitorLoopSim, FailedMaximaReadWarnsAndReadsNoLaterMaxima)
{
    // Node 5 does not answer.
    open({QStringLiteral("2")}, true, 30);
    session.setNetworkScanned(true);
    const int current = rowOf(deiOutputCurrent);
    view.rows = {current, current, current, notUsedRow()};
    view.nodes = {QStringLiteral("Node 002"), QStringLiteral("Node 005"), QStringLiteral("Node 002"),
                  QStringLiteral("Node 002")};
    prompt.expect(QString::fromLatin1(MonitorPanelLoop::kCommunicationFailed));
    const QList<SimRequest> requests = start();
    EXPECT_EQ(prompt.pendingCount(), 0);
    EXPECT_FALSE(loop.Running());
    EXPECT_FALSE(view.keypadMenuEnabled);
    EXPECT_TRUE(view.boxesEnabled);
    bool node5 = false;
    for (const SimRequest &r : requests) {
        if (r.unit == 5)
            node5 = true;
        else
            EXPECT_FALSE(node5) << "no maxima read of meter 3 after meter 2 failed";
    }
    EXPECT_TRUE(node5);
}

TEST_F(MonitorLoopSim, LinkClosingTellsOnce)
{
    open();
    view.rows = {rowOf(deiOutputCurrent), notUsedRow(), notUsedRow(), notUsedRow()};
    start();
    passRequests();
    prompt.expect(QString::fromLatin1(MonitorPanelLoop::kCommunicationLost));
    int lostWhenTold = -1;
    // whileShown records the window's link-lost count at the moment the message is shown, which
    // proves the window was told first.
    prompt.whileShown = [&](const PromptRequest &) { lostWhenTold = view.linksLost; };
    session.close();
    EXPECT_EQ(lostWhenTold, 1) << "the window shows the link lost before the message";
    // Four more steps after the close show no second message and do not restart the loop.
    for (int pass = 0; pass < 4; ++pass)
        step();
    EXPECT_EQ(prompt.pendingCount(), 0);
    EXPECT_EQ(prompt.shownTexts().count(QString::fromLatin1(MonitorPanelLoop::kCommunicationLost)), 1);
    EXPECT_FALSE(loop.Running());
}

TEST_F(MonitorLoopSim, LinkClosingDuringPreparationTellsOnlyThatItWasLost)
{
    open();
    view.rows = {rowOf(deiOutputCurrent), notUsedRow(), notUsedRow(), notUsedRow()};
    // The maxima reads of the preparation are slow; the link closes while one waits for its reply.
    command(QStringLiteral("delay 300"));
    onRequest = [this] { QTimer::singleShot(30, &session, [this] { session.close(); }); };
    prompt.expect(QString::fromLatin1(MonitorPanelLoop::kCommunicationLost));
    loop.StartBClick();
    step();
    EXPECT_EQ(prompt.pendingCount(), 0);
    EXPECT_EQ(prompt.shownTexts().count(QString::fromLatin1(MonitorPanelLoop::kCommunicationLost)), 1);
    EXPECT_FALSE(prompt.shownTexts().contains(QString::fromLatin1(MonitorPanelLoop::kCommunicationFailed)));
    EXPECT_FALSE(loop.Running());
    EXPECT_TRUE(view.boxesEnabled);
}

TEST_F(MonitorLoopSim, ARampingMotorMovesTheMeters)
{
    open();
    // The simulator's clock is stepped by hand 1000 at a time; each round of four passes after a
    // step must read a larger value than the round before.
    command(QStringLiteral("set 1 0x0002 2"));
    view.rows = {rowOf(deiMotorSpeed), notUsedRow(), notUsedRow(), notUsedRow()};
    start();
    passRequests();
    const Currency stopped = view.values[0];
    command(QStringLiteral("set 1 0x2502 3000"));
    command(QStringLiteral("set 1 0x2501 1"));
    for (int round = 0; round < 3; ++round) {
        command(QStringLiteral("clock step 1000"));
        const Currency before = view.values[0];
        for (int pass = 0; pass < 4; ++pass)
            step();
        EXPECT_GT(view.values[0], before) << "round " << round;
    }
    EXPECT_GT(view.values[0], stopped);
}

// The keypad open beside the loop: every pass is followed by one keypad cycle, and no request
// starts while another is on the line.
class MonitorLoopKeypadSim : public MonitorLoopSim
{
protected:
    // These three members are built in declaration order, each from the one before it: keypadUnit,
    // then keypad, then keypadLoop.
    PanelUnitState keypadUnit;
    OperatorPanelController keypad{session, prompt, keypadUnit};
    MonitorPanelLoop keypadLoop{session, view, prompt, &keypad};
};

TEST_F(MonitorLoopKeypadSim, EachPassGivesTheKeypadOneCycle)
{
    open();
    keypad.Activate();
    // Records an L for each loop activity and a K for each keypad activity, in the order the
    // scheduler reports them.
    QStringList activities;
    QObject::connect(&session.Scheduler(), &LineScheduler::activityChanged, &session,
                     [&](LineScheduler::Activity a) {
                         if (a == LineScheduler::Activity::Loop)
                             activities << QStringLiteral("L");
                         else if (a == LineScheduler::Activity::Keypad)
                             activities << QStringLiteral("K");
                     });
    view.rows = {rowOf(deiOutputCurrent), rowOf(deiOutputVoltage), notUsedRow(), notUsedRow()};
    keypadLoop.StartBClick();
    // Each dispatch runs one activity, so 12 steps give 12 letters: the preparation first, and a
    // keypad cycle after every loop step.
    for (int n = 0; n < 12; ++n)
        step();
    // The preparation first, then a keypad cycle after every pass.
    EXPECT_EQ(activities.join(QString()), QStringLiteral("LKLKLKLKLKLK"));
    EXPECT_GE(view.updates[0], 1);
    EXPECT_GE(view.updates[1], 1);
    // overlaps would name any request that started while another was still on the line.
    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(u',').toStdString();
    keypadLoop.STOPBClick();
    keypad.Deactivate();
}

} // namespace
} // namespace q740::test
