// The auto-tuning panel shown by the test (no command of the program shows it) against the drive
// simulator: its texts and captions, Start offline and online, the start command and the lamp
// with a table that binds the auto-tuning parameter, the timer after every tick, the line held
// while it is shown, and help. The 50 ms ticks are called by the test.

#include "foundation/instruments/Led.h"
#include "foundation/instruments/SevenSegmentDisplay.h"
#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "monitor/keypad/TAutoT.h"
#include "support/ParameterRows.h"
#include "support/LineClickSweep.h"
#include "support/SimLinkFixture.h"

#include <gtest/gtest.h>

#include "foundation/KroUiHelper.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace q740::test {
namespace {

// Every test builds the tables first. The fixture's panel gets no hooks, so only a panel built
// with hooks, as in the help test, reports its help topics.
class AutoTunePanel : public SimLinkFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(InitializeTableBuilder(prompt)) << LastTableBuildError().toStdString();
        // Records each requested help topic instead of opening help, so a test can compare the
        // topics asked for.
        hooks.GetHelp = [this](const QString &topic) { helpTopics << topic; };
    }
    void TearDown() override
    {
        // The panel is closed before the base class's TearDown runs, so it is no longer shown when
        // the fixture's own teardown starts.
        panel.close();
        SimLinkFixture::TearDown();
    }

    void goOnline()
    {
        // Starts one simulated unit and goes online over TCP; any failure ends the test at once.
        ASSERT_TRUE(startSim({QStringLiteral("--units"), QStringLiteral("1")}));
        ASSERT_TRUE(goOnlineAt(SimMedium::Tcp, 300));
        // Discards the requests made while going online, so later reads see only the panel's own.
        newRequests();
    }
    // Shown with the ticks left to the test.
    void showPanel()
    {
        panel.show();
        // Whether showing started the timer is kept before stopping it, so from then on every tick
        // is driven only by tick().
        timerAfterShow = panel.Timer1.isActive();
        panel.Timer1.stop();
    }
    void tick()
    {
        // Calls the timer's handler directly. The handler must restart the timer, which is then
        // stopped again so the next tick stays with the test.
        panel.controller().Timer1Timer();
        EXPECT_TRUE(panel.Timer1.isActive()) << "the timer runs again after every tick";
        panel.Timer1.stop();
    }
    // Returns only the new requests with function 16, which these tests count as writes; the
    // earlier requests are consumed by the read.
    QList<SimRequest> writes() { return withFunction(newRequests(), 16); }
    // Binds the auto-tuning command to a parameter row of the built tables, as a drive's
    // definition file may.
    int bindAutoTuning()
    {
        // Binds the row of parameter 00-02 in the built tables to the auto-tuning command and
        // returns its address, so a test can match the write against it.
        const int row = requiredParameterRowOf(QStringLiteral("00-02"));
        Tables().DependencyMap[deiAutoTuning] = row;
        return Tables().ParameterTable.row(row)->PRMADDR;
    }

    QStringList helpTopics;
    MonitorHooks hooks;
    AutoTuneUnitState unit;
    TAutoT panel{session, prompt, unit, {}, nullptr};
    // Set by showPanel.
    bool timerAfterShow = false;
};

TEST_F(AutoTunePanel, ShowsItsTextsAndItsHelp)
{
    // This panel is built with the hooks, so HELPClick reaches the recorded topics.
    TAutoT helped(session, prompt, unit, hooks);
    EXPECT_EQ(helped.objectName(), QStringLiteral("AutoT"));
    EXPECT_EQ(helped.windowTitle(), QStringLiteral("Auto Tuning"));
    EXPECT_EQ(helped.SpeedButton2->text(), QStringLiteral("&Start Auto Tuning"));
    EXPECT_EQ(helped.SpeedButton1->text(), QStringLiteral("&Close"));
    EXPECT_EQ(helped.HELP->text(), QStringLiteral("&Help"));
    EXPECT_EQ(helped.MONITOR->toolTip(), QStringLiteral("Signal 1"));
    EXPECT_EQ(helped.MONITOR1->toolTip(), QStringLiteral("Signal 2"));
    EXPECT_EQ(helped.DISPLAY1->model().colour(), Colors::kRed);
    EXPECT_EQ(helped.DISPLAY2->model().precision(), 0);
    EXPECT_FALSE(helped.windowFlags() & Qt::WindowCloseButtonHint) << "no border icons";
    QStringList texts;
    for (const QLabel *label : helped.findChildren<QLabel *>())
        texts << label->text();
    for (const char *text : {"Auto Tune in Progress", "When Start is pressed the drive will start the Auto Tuning procedure.",
                             "Note: Auto tune function can only be used in Vector Mode."})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text;
    QStringList groups;
    for (const QGroupBox *group : helped.findChildren<QGroupBox *>())
        groups << group->title();
    EXPECT_EQ(groups, (QStringList{QStringLiteral("Operation:"), QStringLiteral("Tuning Monitor 1"),
                                   QStringLiteral("Tuning Monitor 2")}));
    helped.HELPClick();
    EXPECT_EQ(helpTopics, QStringList{QStringLiteral("AutoTuning")});
}

TEST_F(AutoTunePanel, OfflineShowLogsItsActivationAndStartSaysItIsOnlyAvailableOnline)
{
    session.setOfflineDemoMode(true);
    // Declared before listening, so the list outlives the connection whose lambda writes to it.
    QStringList logged;
    QObject listening; // the connection ends with the test's body
    QObject::connect(&session.eventLog(), &EventLog::eventLogged, &listening,
                     [&logged](const QString &text) { logged << text; });
    showPanel();
    EXPECT_EQ(logged, QStringList{QStringLiteral("Auto Tuning: ACTIVATED")});
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("Q740 Auto Tuning : OFFLINE"));
    EXPECT_FALSE(timerAfterShow) << "no polling in the offline demonstration";
    // The unit's polling flag is set even though the demonstration starts no timer.
    EXPECT_TRUE(panel.controller().unit().PollingEnabled);
    EXPECT_GT(panel.MONITOR->count(), 0);
    // With no choice made, the two monitor choosers start on the rows bound to output voltage and
    // output current.
    EXPECT_EQ(CxComboItemTagDef(panel.MONITOR, panel.MONITOR->currentIndex(), -1), Tables().BoundRow(deiOutputVoltage));
    EXPECT_EQ(CxComboItemTagDef(panel.MONITOR1, panel.MONITOR1->currentIndex(), -1), Tables().BoundRow(deiOutputCurrent));
    // The scripted prompt expects this message. The start is refused, and neither a start request
    // nor a running timer is left behind.
    prompt.expect(QStringLiteral("Auto Tuning Start Command is only available ONLINE!"));
    panel.SpeedButton2Click();
    EXPECT_FALSE(panel.controller().StartRequested());
    EXPECT_FALSE(panel.Timer1.isActive());
}

TEST_F(AutoTunePanel, OnlineStartWithTheBuiltInTablesWritesNothingAndEndsTheTick)
{
    goOnline();
    // Sets register 0x2520 of unit 1 in the simulator to 1 before the panel shows; the lamp is
    // expected lit once a tick reads it.
    command(QStringLiteral("set 1 0x2520 1"));
    showPanel();
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("Q740 Auto Tuning : ONLINE"));
    EXPECT_TRUE(timerAfterShow);
    // The panel's hold on the line shows as a BusyCount of 1; closing the panel at the end brings
    // the count back to 0.
    EXPECT_EQ(session.polling().BusyCount.load(), 1) << "the panel holds the line while shown";
    prompt.expect(QStringLiteral("Start Auto Tuning?"), PromptButton::Yes);
    panel.SpeedButton2Click();
    EXPECT_TRUE(panel.controller().StartRequested());
    // This tick takes the start request. With nothing bound, the command writes nothing and the
    // tick ends before reading the state, so the lamp stays dark until the next tick.
    tick();
    EXPECT_FALSE(panel.controller().StartRequested());
    EXPECT_TRUE(newRequests().isEmpty()) << "the unbound command sends nothing, and the tick ends";
    EXPECT_FALSE(panel.AUTOTUNE_LED->isLit());
    tick();
    EXPECT_TRUE(panel.AUTOTUNE_LED->isLit()) << "the next tick reads the operation state";
    // Closing hides the panel, stops the timer and gives the line back.
    panel.SpeedButton1Click();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(panel.Timer1.isActive());
    EXPECT_EQ(session.polling().BusyCount.load(), 0);
}

TEST_F(AutoTunePanel, BoundStartWritesOneOnceAndTheLampFollowsTheOperationState)
{
    goOnline();
    const int address = bindAutoTuning();
    showPanel();
    prompt.expect(QStringLiteral("Start Auto Tuning?"), PromptButton::Yes);
    panel.SpeedButton2Click();
    tick();
    // Expects exactly one write, to the bound parameter's address, leaving 1 in the simulator's
    // register.
    const QList<SimRequest> sent = writes();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().address, address);
    EXPECT_EQ(simRegisters(1, address), QList<quint16>{1});
    // The lamp stays dark until 0x2520 is set to 1; from then on it follows that register on each
    // tick.
    EXPECT_FALSE(panel.AUTOTUNE_LED->isLit());
    command(QStringLiteral("set 1 0x2520 1"));
    tick();
    EXPECT_TRUE(writes().isEmpty()) << "the command goes once";
    EXPECT_TRUE(panel.AUTOTUNE_LED->isLit());
    command(QStringLiteral("set 1 0x2520 0"));
    tick();
    EXPECT_FALSE(panel.AUTOTUNE_LED->isLit());
}

TEST_F(AutoTunePanel, StartAnsweredNoSendsNothing)
{
    goOnline();
    bindAutoTuning();
    showPanel();
    // Answering No clears the request, so the tick that follows has nothing to send.
    prompt.expect(QStringLiteral("Start Auto Tuning?"), PromptButton::No);
    panel.SpeedButton2Click();
    EXPECT_FALSE(panel.controller().StartRequested());
    tick();
    EXPECT_TRUE(writes().isEmpty());
}

TEST_F(AutoTunePanel, ATickWhileAnotherStepIsOnTheLineWaitsForTheNext)
{
    goOnline();
    bindAutoTuning();
    showPanel();
    prompt.expect(QStringLiteral("Start Auto Tuning?"), PromptButton::Yes);
    panel.SpeedButton2Click();
    bool ran = false;
    // Runs the handler from inside another step of the scheduler, as a timer firing during that
    // step would.
    session.Scheduler().enqueue("other", [this, &ran] {
        panel.controller().Timer1Timer();
        ran = true;
    });
    session.Scheduler().dispatch();
    ASSERT_TRUE(ran);
    // The handler restarts the timer but leaves the start request for a later tick outside the
    // other step.
    EXPECT_TRUE(panel.Timer1.isActive());
    panel.Timer1.stop();
    EXPECT_TRUE(newRequests().isEmpty()) << "nothing sent from inside another step";
    EXPECT_TRUE(panel.controller().StartRequested()) << "the start command waits";
    // The next tick, outside any other step, sends the single write.
    tick();
    EXPECT_EQ(writes().size(), 1);
}

// Every button of the panel pressed while a step of another client of the line waits for the drive:
// the start's question comes after that step, not inside its wait.
TEST_F(AutoTunePanel, EveryClickDuringAStepOnTheLineAsksOnlyAfterIt)
{
    goOnline();
    bindAutoTuning();
    showPanel();
    // Every question is answered No, so even the start question sends nothing.
    prompt.answerAllWith(PromptButton::No);
    // Closes the panel.
    const QStringList skip{QStringLiteral("SpeedButton1")};
    // Clicks each button while another step waits on the line, and returns the names clicked.
    const QStringList pressed = sweepInsideStepWait(session.Scheduler(), panel, skip);
    EXPECT_TRUE(pressed.contains(QStringLiteral("SpeedButton2"))) << pressed.join(u' ').toStdString();
    // Only the start button asks. Its question is matched by its end, since another text may come
    // before it.
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_TRUE(prompt.shown().front().text.endsWith(QStringLiteral("Start Auto Tuning?")));
    EXPECT_TRUE(writes().isEmpty()) << "answered No";
}

TEST_F(AutoTunePanel, WithoutSignalsTheMonitorChoosersAreDisabled)
{
    session.setOfflineDemoMode(true);
    // With no signals in the monitor table, the panel announces this with the expected message
    // when shown.
    Tables().MonitorTable.setCount(0);
    prompt.expect(QStringLiteral("No signals are available."));
    showPanel();
    EXPECT_FALSE(panel.MONITOR->isEnabled());
    EXPECT_FALSE(panel.MONITOR1->isEnabled());
}

} // namespace
} // namespace q740::test
