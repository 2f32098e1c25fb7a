// The keypad's token routines and its tick on the session's line scheduler, without a drive: one
// table of the flags before, the call, and the flags, the window calls and the steps after.
// Cycles on the closed link fail at their first request, which is all these cases need.

#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/keypad/IKeypadWindow.h"
#include "monitor/keypad/OperatorPanelController.h"
#include "platform/MemorySettingsStore.h"
#include "session/DriveSession.h"
#include "support/FreshSharedState.h"
#include "support/ManualWaiter.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStringList>

#include <ostream>

namespace q740::test {
namespace {

// Records the calls of the token routines; showing and closing activate and deactivate the
// keypad as the window's handlers do.
class RecordingKeypadWindow : public IKeypadWindow
{
public:
    // The window holds only a reference to the keypad. The fixture declares the keypad before the
    // window, so the keypad is built first and destroyed last.
    explicit RecordingKeypadWindow(OperatorPanelController &keypad) : m_keypad(keypad) {}

    // "show" is recorded before Activate. A case that expects "show" therefore also finds
    // KeypadActive and Timer1 set, as in SyncKeypadClosedTriggerShowsIt.
    void showModeless() override
    {
        calls << QStringLiteral("show");
        m_keypad.Activate();
    }
    void bringToFront() override { calls << QStringLiteral("front"); }
    // Deactivate gives the turn back. In HideShownKeypadClosesIt, turn 2 becomes 1, KeypadActive
    // is cleared and Timer1 is stopped, as ClosingGivesTheTurnBackAndCancels also checks.
    void closeWindow() override
    {
        calls << QStringLiteral("close");
        m_keypad.Deactivate();
    }

    // The test clears the list after its setup. It is joined with spaces and compared with
    // After::windowCalls, so order matters: "front" alone, never "show front".
    QStringList calls;

private:
    OperatorPanelController &m_keypad;
};

// OperatorCallerActive and OperatorCallerIdle pass true and false as DigitalOperator1Click's first
// argument. Tick runs Timer1Timer and then one dispatch.
enum class Call { Sync, OperatorCallerActive, OperatorCallerIdle, Hide, Tick };

// The table lists only the leading fields, and the rest keep these defaults. For example, {false,
// true, 2} is a closed keypad beside a running loop, at turn 2, with no trigger, on a single-drop
// line that has not been scanned.
struct Before
{
    bool keypadShown = false;
    bool loopRunning = false;
    int turn = 1;
    bool trigger = false;
    // This goes into the saved settings' MultiDrop. With it set, a tick runs a keypad cycle only
    // when `scanned` is also set: compare TickMultiDropNotScannedNothing with
    // TickMultiDropScannedOneCycle.
    bool multiDrop = false;
    bool scanned = false;
};

// There are no defaults here, so every case spells out all six results.
struct After
{
    int turn;
    bool trigger;
    bool keypadActive;
    bool timer1;
    const char *windowCalls; // space-separated
    // Only Tick cases compare this. The other calls never dispatch, so their entry is "".
    const char *steps;       // the steps one dispatch runs: "K" a keypad cycle, "L" a loop pass
};

struct TokenCase
{
    const char *name;
    Before before;
    Call call;
    After after;
};

// gtest prints a failing parameter by its case name alone, not by its fields.
void PrintTo(const TokenCase &c, std::ostream *os)
{
    *os << c.name;
}

class KeypadToken : public ::testing::TestWithParam<TokenCase>, protected FreshSharedState
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InitializeTableBuilder(prompt)) << LastTableBuildError().toStdString();
        // One step per dispatch, so each case shows what the next step is.
        session.Scheduler().setTimeSlice(0);
        // The window is set before any call, so show, front and close reach the recorder.
        keypad.setWindow(&window);
        // Each switch of the scheduler to keypad activity adds "K". Loop passes add "L" through
        // the loop's own callback, so a dispatch that runs nothing leaves the list empty.
        QObject::connect(&session.Scheduler(), &LineScheduler::activityChanged, &session,
                         [this](LineScheduler::Activity activity) {
                             if (activity == LineScheduler::Activity::Keypad)
                                 steps << QStringLiteral("K");
                         });
    }

    MemorySettingsStore store;
    ScriptedPrompt prompt;
    ManualWaiter waiter;
    DriveSession session{waiter, prompt};
    PanelUnitState unit;
    OperatorPanelController keypad{session, prompt, unit};
    RecordingKeypadWindow window{keypad};
    QStringList steps;
};

TEST_P(KeypadToken, FlagsAfter)
{
    const TokenCase &c = GetParam();
    const PollingState &flags = session.polling();
    LineScheduler &scheduler = session.Scheduler();
    TKroModbus_Settings saved;
    saved.MultiDrop = c.before.multiDrop;
    // The lambda captures `saved` by value, so the session's callback keeps its own settings once
    // the test body moves on.
    session.setSavedSettings([saved] { return std::optional<TKroModbus_Settings>(saved); });
    session.linkState().NetworkScanned = c.before.scanned;
    // The drive is marked online for every case, but the session's link itself is never opened
    // here.
    session.linkState().DriveOnline = true;
    if (c.before.loopRunning)
        scheduler.startLoop(LineScheduler::LoopKind::Monitor, [this] { steps << QStringLiteral("L"); });
    if (c.before.keypadShown)
        keypad.Activate();
    // The turn is set after Activate, so the case's turn holds whatever Activate left.
    // SyncKeypadShownKeepsItsTurn starts at 2 this way.
    scheduler.setKeypadTurn(c.before.turn);
    window.calls.clear();
    steps.clear();
    // Sync and DigitalOperator1Click take this local by reference and may set or clear it. For
    // example, OperatorCallerRunningSetsTrigger goes from false to true, while
    // SyncKeypadClosedTriggerShowsIt goes from true to false and shows the window.
    bool trigger = c.before.trigger;

    switch (c.call) {
    case Call::Sync:
        keypad.SynchronizeWithKeypad(trigger);
        break;
    case Call::OperatorCallerActive:
        keypad.DigitalOperator1Click(true, trigger);
        break;
    case Call::OperatorCallerIdle:
        keypad.DigitalOperator1Click(false, trigger);
        break;
    case Call::Hide:
        keypad.HideKeypad();
        break;
    case Call::Tick:
        keypad.Timer1Timer();
        scheduler.dispatch();
        break;
    }

    EXPECT_EQ(flags.KeypadTurn, c.after.turn);
    EXPECT_EQ(trigger, c.after.trigger);
    EXPECT_EQ(flags.KeypadActive, c.after.keypadActive);
    EXPECT_EQ(keypad.Timer1Enabled(), c.after.timer1);
    EXPECT_EQ(window.calls.join(u' '), QString::fromLatin1(c.after.windowCalls));
    if (c.call == Call::Tick) {
        EXPECT_EQ(steps.join(u' '), QString::fromLatin1(c.after.steps));
    }
    // No case may put text in front of the user, so any text shown fails with every text listed.
    EXPECT_TRUE(prompt.shownTexts().isEmpty()) << prompt.shownTexts().join(u'/').toStdString();
    // Whatever the call did, it must not leave the scheduler inside a step.
    EXPECT_FALSE(scheduler.inStep());
    // This runs for every case, including those that never started a loop.
    scheduler.stopLoop(LineScheduler::LoopKind::Monitor);
}

// Before: {keypad shown, loop running, turn, trigger, multi-drop, scanned}.
// After: {turn, trigger, KeypadActive, Timer1 enabled, window calls, steps of a dispatch}.
const TokenCase kTokenCases[] = {
    // SynchronizeWithKeypad
    {"SyncKeypadClosedNoTrigger", {false, true, 1}, Call::Sync, {1, false, false, false, "", ""}},
    {"SyncKeypadClosedTakesATurnBack", {false, true, 2}, Call::Sync, {1, false, false, false, "", ""}},
    {"SyncKeypadClosedTriggerShowsIt", {false, true, 1, true}, Call::Sync, {2, false, true, true, "show", ""}},
    {"SyncKeypadShownGetsTheTurn", {true, true, 1}, Call::Sync, {2, false, true, true, "", ""}},
    {"SyncKeypadShownKeepsItsTurn", {true, true, 2}, Call::Sync, {2, false, true, true, "", ""}},
    // DigitalOperator1Click
    {"OperatorKeypadShownToFront", {true, true, 1}, Call::OperatorCallerActive, {1, false, true, true, "front", ""}},
    {"OperatorCallerRunningSetsTrigger", {false, true, 1}, Call::OperatorCallerActive,
     {1, true, false, false, "", ""}},
    {"OperatorCallerIdleShowsWithTheTurn", {false, false, 1}, Call::OperatorCallerIdle,
     {2, false, true, true, "show", ""}},
    // HideKeypad
    {"HideShownKeypadClosesIt", {true, true, 2}, Call::Hide, {1, false, false, false, "close", ""}},
    {"HideClosedKeypadStopsTheTicksOnly", {false, true, 1}, Call::Hide, {1, false, false, false, "", ""}},
    // Timer1Timer
    {"TickNoLoopOneCycle", {true, false, 1}, Call::Tick, {1, false, true, true, "", "K"}},
    {"TickLoopRunningTurnOneTheLoopPasses", {true, true, 1}, Call::Tick, {2, false, true, true, "", "L"}},
    {"TickLoopRunningTurnTwoOneCycleThenTurnOne", {true, true, 2}, Call::Tick, {1, false, true, true, "", "K"}},
    {"TickMultiDropNotScannedNothing", {true, false, 1, false, true, false}, Call::Tick,
     {1, false, true, true, "", ""}},
    {"TickMultiDropScannedOneCycle", {true, false, 1, false, true, true}, Call::Tick, {1, false, true, true, "", "K"}},
    {"TickKeypadClosedNothing", {false, false, 1}, Call::Tick, {1, false, false, false, "", ""}},
};

// Each instance is named by its case name, so names must be unique and valid gtest identifiers.
INSTANTIATE_TEST_SUITE_P(Token, KeypadToken, ::testing::ValuesIn(kTokenCases),
                         [](const ::testing::TestParamInfo<TokenCase> &info) { return std::string(info.param.name); });

// SerialOn and SerialOff clear each other when set, while Run, one of the key commands, stays
// pending through both.
TEST_F(KeypadToken, SerialOnAndOffReplaceEachOther)
{
    keypad.SetPending(KeypadCommand::SerialOff);
    keypad.SetPending(KeypadCommand::Run);
    keypad.SetPending(KeypadCommand::SerialOn);
    EXPECT_TRUE(keypad.Pending(KeypadCommand::SerialOn));
    EXPECT_FALSE(keypad.Pending(KeypadCommand::SerialOff));
    EXPECT_TRUE(keypad.Pending(KeypadCommand::Run)) << "the key commands stay";
    keypad.SetPending(KeypadCommand::SerialOff);
    EXPECT_FALSE(keypad.Pending(KeypadCommand::SerialOn));
    EXPECT_TRUE(keypad.Pending(KeypadCommand::SerialOff));
}

// Deactivate from turn 2 brings the turn back to 1, sets Closing and stops Timer1.
TEST_F(KeypadToken, ClosingGivesTheTurnBackAndCancels)
{
    keypad.Activate();
    session.Scheduler().setKeypadTurn(2);
    keypad.Deactivate();
    EXPECT_EQ(session.polling().KeypadTurn, 1);
    EXPECT_FALSE(session.polling().KeypadActive);
    EXPECT_TRUE(keypad.Closing()) << "the closing flag cancels the keypad's requests";
    EXPECT_FALSE(keypad.Timer1Enabled());
}

// In offline demonstration, Activate neither marks the keypad active for polling nor starts
// Timer1, yet it still fills the display's MaxFreqLabel.
TEST_F(KeypadToken, OfflineDemonstrationDoesNotPoll)
{
    session.setOfflineDemoMode(true);
    keypad.Activate();
    EXPECT_FALSE(session.polling().KeypadActive);
    EXPECT_FALSE(keypad.Timer1Enabled());
    EXPECT_EQ(keypad.Display().MaxFreqLabel, QStringLiteral("60.0"));
}

// The failed cycle starts the comm-lost timer with the warning hidden. Each CommLostTimerTimer
// call then flips the warning: shown after the first, hidden after the second.
TEST_F(KeypadToken, ACycleOnASilentLinkBlinksTheCommLostWarning)
{
    keypad.Activate();
    keypad.Timer1Timer();
    session.Scheduler().dispatch();
    EXPECT_TRUE(keypad.CommLostTimerEnabled());
    EXPECT_FALSE(keypad.Display().CommLostVisible);
    keypad.CommLostTimerTimer();
    EXPECT_TRUE(keypad.Display().CommLostVisible);
    keypad.CommLostTimerTimer();
    EXPECT_FALSE(keypad.Display().CommLostVisible);
}

// The node chosen in the keypad's list goes through the session, which tells the other views.
TEST_F(KeypadToken, AChosenNodeBecomesTheSessionsCurrentNode)
{
    // The spy counts currentNodeChanged emissions. "Node 012" yields 12, while "No Network" emits
    // nothing more.
    QSignalSpy node(&session, &DriveSession::currentNodeChanged);
    keypad.NODE1Change(QStringLiteral("Node 012"));
    ASSERT_EQ(node.count(), 1);
    EXPECT_EQ(node.at(0).at(0).toInt(), 12);
    EXPECT_EQ(session.linkState().CurrentDeviceAddress, 12);
    keypad.NODE1Change(QStringLiteral("No Network"));
    EXPECT_EQ(node.count(), 1);
}

// Gone offline, the keypad drops every command asked for (the next link may reach another drive)
// and shows the link lost.
TEST_F(KeypadToken, ALinkClosedDropsThePendingCommandsAndShowsTheLoss)
{
    keypad.Activate();
    keypad.SetPending(KeypadCommand::Run);
    keypad.SetPending(KeypadCommand::Stop);
    session.close();
    // Every command index up to kKeypadCommandCount is checked, not only Run and Stop, so a stray
    // pending command also fails, reported by its index.
    for (int i = 0; i < kKeypadCommandCount; ++i)
        EXPECT_FALSE(keypad.Pending(KeypadCommand(i))) << i;
    EXPECT_TRUE(keypad.CommLost());
    EXPECT_TRUE(keypad.Display().ValuesStale);
    EXPECT_FALSE(keypad.Display().RunLed || keypad.Display().CseqLed || keypad.Display().StopLed);
    // The keypad was activated at the start of this test; this deactivates it before the test
    // ends.
    keypad.Deactivate();
}

} // namespace
} // namespace q740::test
