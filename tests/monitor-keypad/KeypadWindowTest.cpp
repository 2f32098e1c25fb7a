// The keypad window against the drive simulator: its keys with their messages and questions, the
// reference entry and knob, the monitor keys, the node list, showing and closing. Cycles are run
// by the test (one tick and one dispatch each) and the motor moves only when the simulator's clock
// is stepped, so nothing here depends on timing.

#include "foundation/KroUiHelper.h"
#include "foundation/instruments/Knob.h"
#include "foundation/instruments/Led.h"
#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/NodeList.h"
#include "monitor/diagnosis/StatusDiagnosisController.h"
#include "monitor/keypad/TOperatorPanel.h"
#include "session/LineScheduler.h"
#include "support/LineClickSweep.h"
#include "support/SimLinkFixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLayout>
#include <QSignalSpy>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <ostream>

namespace q740::test {
namespace {

using Command = KeypadCommand;

// A number as the locale writes it: whole part, decimal separator, fraction.
QString decimal(const char *whole, const char *fraction)
{
    return QString::fromLatin1(whole) + LocaleDecimalSeparator() + QString::fromLatin1(fraction);
}

class KeypadWindow : public SimLinkFixture
{
protected:
    void SetUp() override { ASSERT_TRUE(InitializeTableBuilder(prompt)) << LastTableBuildError().toStdString(); }
    void TearDown() override
    {
        panel.closeWindow();
        SimLinkFixture::TearDown();
    }

    // responseTimeoutMs: short where the drive falls silent, whose every request waits for it.
    void goOnline(int responseTimeoutMs = 300)
    {
        ASSERT_TRUE(startSim({QStringLiteral("--units"), QStringLiteral("1")}));
        command(QStringLiteral("clock manual"));
        ASSERT_TRUE(goOnlineAt(SimMedium::Tcp, responseTimeoutMs));
        session.Scheduler().setTimeSlice(0);
    }
    // Drives 1 and 2 on a multi-drop line, both found by a scan; the program addresses drive 1.
    void goOnlineMultiDrop()
    {
        ASSERT_TRUE(startSim({QStringLiteral("--units"), QStringLiteral("1,2")}));
        command(QStringLiteral("clock manual"));
        put("ModbusTcp_Interface", QStringLiteral("14"));
        ASSERT_TRUE(goOnlineAt(SimMedium::Tcp, 300));
        session.Scheduler().setTimeSlice(0);
        session.setCurrentNode(1);
        session.linkState().NodeTable[1].NODE_ID = true;
        session.linkState().NodeTable[2].NODE_ID = true;
        session.setNetworkScanned(true);
    }
    // Shown as the main window's command shows it, with the ticks left to the test.
    void showPanel()
    {
        session.setOfflineDemoMode(!session.linkState().DriveOnline);
        panel.show();
        panel.Timer1.stop();
    }
    void cycle()
    {
        keypad().Timer1Timer();
        session.Scheduler().dispatch();
    }
    OperatorPanelController &keypad() { return panel.controller(); }
    void serialControl()
    {
        command(QStringLiteral("set 1 0x0002 2"));
        command(QStringLiteral("set 1 0x0005 3"));
        cycle();
        ASSERT_TRUE(panel.CSEQ->isLit() && panel.CREF->isLit());
    }
    void runMotor()
    {
        keypad().SetPending(Command::Run);
        cycle();
        command(QStringLiteral("clock step 1000"));
        cycle();
        ASSERT_TRUE(keypad().Running());
    }
    QString pendingText()
    {
        static const char *const names[] = {"Stop", "Run", "Reset", "Forward", "Reverse", "Reference", "SerialOn",
                                            "SerialOff"};
        QStringList pending;
        for (int i = 0; i < kKeypadCommandCount; ++i) {
            if (keypad().Pending(KeypadCommand(i)))
                pending << QString::fromLatin1(names[i]);
        }
        return pending.join(u' ');
    }
    int reg(int address, int unit = 1) { return simRegisters(unit, address).value(0); }

    PanelUnitState unit;
    TOperatorPanel panel{session, prompt, unit};
};

// ---- The key table ------------------------------------------------------------------------------

enum class State { Offline, CseqDark, CseqLit, CseqLitRunning, CseqLitReverse };
enum class Key { Run, Stop, Rev, Reset, On, Off };

struct KeyCase
{
    const char *name;
    State state;
    Key key;
    bool option;        // its confirmation option
    PromptButton answer; // to the confirmation
    const char *text;   // the one message or question shown; empty: none
    const char *pending;
};

void PrintTo(const KeyCase &c, std::ostream *os)
{
    *os << c.name;
}

class KeypadKeys : public KeypadWindow, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(KeypadKeys, SetsThePendingCommandsAndShowsTheTexts)
{
    const KeyCase &c = GetParam();
    if (c.state != State::Offline) {
        goOnline();
        showPanel();
        cycle();
        if (c.state != State::CseqDark)
            serialControl();
        if (c.state == State::CseqLitRunning)
            runMotor();
        if (c.state == State::CseqLitReverse) {
            command(QStringLiteral("set 1 0x2501 2"));
            cycle();
            ASSERT_TRUE(keypad().Reverse());
        }
    } else {
        showPanel();
    }
    ProgramOptions &options = programOptions();
    options.ConfirmRunCommand = options.ConfirmStopCommand = options.ConfirmResetCommand =
        options.ConfirmDirectionCommand = c.option;
    const int before = int(prompt.shown().size());
    if (*c.text)
        prompt.expect(QString::fromUtf8(c.text), c.answer);

    switch (c.key) {
    case Key::Run: panel.RunClick(); break;
    case Key::Stop: panel.StopClick(); break;
    case Key::Rev: panel.REV1MouseDown(); break;
    case Key::Reset: panel.RESET1Click(); break;
    case Key::On: panel.On1Click(); break;
    case Key::Off: panel.Off1Click(); break;
    }

    EXPECT_EQ(pendingText(), QString::fromLatin1(c.pending));
    const QList<PromptRequest> shown = prompt.shown().mid(before);
    if (*c.text) {
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.front().text, QString::fromUtf8(c.text)) << "the whole text";
    } else {
        EXPECT_TRUE(shown.isEmpty());
    }
}

constexpr PromptButton Yes = PromptButton::Yes;
constexpr PromptButton Abort = PromptButton::Abort;
constexpr PromptButton Ok = PromptButton::Ok;

const KeyCase kKeyCases[] = {
    {"OfflineRun", State::Offline, Key::Run, false, Ok, "RUN/STOP Command is only available ONLINE!", ""},
    {"OfflineStop", State::Offline, Key::Stop, false, Ok, "RUN/STOP Command is only available ONLINE!", ""},
    {"OfflineRev", State::Offline, Key::Rev, false, Ok, "FWD/REV Command is only available ONLINE!", ""},
    {"OfflineReset", State::Offline, Key::Reset, false, Ok, "RESET Command is only available ONLINE!", ""},
    {"DarkRun", State::CseqDark, Key::Run, true, Ok, "Turn Control to ON before issuing a RUN command!", ""},
    {"DarkStop", State::CseqDark, Key::Stop, true, Ok, "Turn Control to ON before issuing a STOP command!", ""},
    {"DarkRevForward", State::CseqDark, Key::Rev, true, Ok, "Turn Control to ON before issuing a FORWARD command!",
     ""},
    {"DarkReset", State::CseqDark, Key::Reset, true, Ok, "Turn Control to ON before issuing a RESET command!", ""},
    {"DarkOn", State::CseqDark, Key::On, false, Ok, "", "SerialOn"},
    {"DarkOff", State::CseqDark, Key::Off, false, Ok, "", "SerialOff"},
    {"LitRun", State::CseqLit, Key::Run, false, Ok, "", "Run"},
    {"LitRunYes", State::CseqLit, Key::Run, true, Yes, "This will send a RUN Command to the drive!, Continue?", "Run"},
    {"LitRunAbort", State::CseqLit, Key::Run, true, Abort, "This will send a RUN Command to the drive!, Continue?", ""},
    {"LitRunWhileRunningNothing", State::CseqLitRunning, Key::Run, true, Ok, "", ""},
    {"LitStopWhileRunning", State::CseqLitRunning, Key::Stop, false, Ok, "", "Stop"},
    {"LitStopYes", State::CseqLitRunning, Key::Stop, true, Yes, "This will send a STOP Command to the drive!, Continue?",
     "Stop"},
    {"LitStopAbort", State::CseqLitRunning, Key::Stop, true, Abort,
     "This will send a STOP Command to the drive!, Continue?", ""},
    // A STOP is sent also when the last reading said stopped (that reading may be stale), and the
    // question is only asked while the drive reads running.
    {"LitStopWhileStoppedStillSent", State::CseqLit, Key::Stop, false, Ok, "", "Stop"},
    {"LitStopWhileStoppedSentWithoutTheQuestion", State::CseqLit, Key::Stop, true, Ok, "", "Stop"},
    {"LitRevToReverse", State::CseqLit, Key::Rev, false, Ok, "", "Reverse"},
    {"LitRevToReverseYes", State::CseqLit, Key::Rev, true, Yes,
     "This will send a REVERSE Command to the drive!, Continue?", "Reverse"},
    {"LitRevToReverseAbort", State::CseqLit, Key::Rev, true, Abort,
     "This will send a REVERSE Command to the drive!, Continue?", ""},
    {"LitRevToForwardYes", State::CseqLitReverse, Key::Rev, true, Yes,
     "This will send a FORWARD Command to the drive!, Continue?", "Forward"},
    {"LitReset", State::CseqLit, Key::Reset, false, Ok, "", "Stop Reset"},
    {"LitResetYes", State::CseqLit, Key::Reset, true, Yes, "This will send a RESET Command to the drive!, Continue?",
     "Stop Reset"},
    {"LitResetAbort", State::CseqLit, Key::Reset, true, Abort,
     "This will send a RESET Command to the drive!, Continue?", ""},
    {"LitOn", State::CseqLit, Key::On, false, Ok, "", "SerialOn"},
    {"LitOff", State::CseqLit, Key::Off, false, Ok, "", "SerialOff"},
};

INSTANTIATE_TEST_SUITE_P(Table, KeypadKeys, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

// ---- Every click under the line's rule ---------------------------------------------------------

// Every key and menu item of the keypad pressed while a step of another client of the line waits for
// the drive: the keys' questions come after that step, not inside its wait.
TEST_F(KeypadWindow, EveryClickDuringAStepOnTheLineAsksOnlyAfterIt)
{
    goOnline();
    showPanel();
    cycle();
    serialControl();
    ProgramOptions &options = programOptions();
    options.ConfirmRunCommand = options.ConfirmStopCommand = options.ConfirmResetCommand =
        options.ConfirmDirectionCommand = options.ConfirmReferenceChange = true;
    prompt.answerAllWith(PromptButton::Abort);
    prompt.cancelAllFileDialogs();
    // Closes the window (through its line clicks).
    const QStringList skip{QStringLiteral("Exit ")};
    const QStringList pressed = sweepInsideStepWait(session.Scheduler(), panel, skip);
    for (const char *control : {"RUN", "STOP", "FWD/REV", "RESET", "OFF", "Help", "REF1", "q740::Knob"})
        EXPECT_TRUE(pressed.contains(QLatin1String(control))) << control << " was not pressed";
    const QStringList asked = prompt.shownTexts();
    // The reference's Enter and the knob's release each asked after the step.
    EXPECT_EQ(asked.count(QStringLiteral("This will send a change of REFERENCE command to the drive!, Continue?")), 2)
        << asked.join(u'|').toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("This will send a RUN Command to the drive!, Continue?")))
        << asked.join(u'|').toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("This will send a RESET Command to the drive!, Continue?")))
        << asked.join(u'|').toStdString();
}

// ---- Reference ------------------------------------------------------------------------------------

// STOP clicked while a monitor pass is on the line, with serial control off: the message waits
// for the end of the pass, and the monitor's passes (and the keypad's cycles) go on while it is
// shown; no request starts inside another.
TEST_F(KeypadWindow, AMessageOfAKeyClickedDuringAMonitorPassWaitsForItsEndAndThePassesGoOn)
{
    goOnline();
    showPanel();
    cycle();
    ASSERT_FALSE(panel.CSEQ->isLit());
    QStringList overlaps;
    bool onWire = false;
    QObject::connect(&session, &DriveSession::busyChanged, &panel, [&](bool busy) {
        if (busy && onWire)
            overlaps << QStringLiteral("a request inside another");
        onWire = busy;
    });
    int passes = 0;
    bool inPass = false;
    bool clicked = false;
    session.Scheduler().startLoop(LineScheduler::LoopKind::Monitor, [&] {
        inPass = true;
        ++passes;
        quint16 word = 0;
        EXPECT_TRUE(session.Registers().ReadHoldingRegister(1, 0x0002, word));
        if (!clicked) {
            clicked = true;
            QTest::mouseClick(panel.STOP1, Qt::LeftButton);
        }
        inPass = false;
    });
    bool shownInPass = true;
    int passesWhileShown = -1;
    prompt.whileShown = [&](const PromptRequest &) {
        shownInPass = inPass;
        // The message box's own event loop: the scheduler goes on dispatching.
        const int before = passes;
        for (int i = 0; i < 6; ++i)
            session.Scheduler().dispatch();
        passesWhileShown = passes - before;
    };
    prompt.expect(QStringLiteral("Turn Control to ON before issuing a STOP command!"));
    // The keypad has the first turn beside a loop that starts; then the pass with the click.
    for (int i = 0; i < 4 && !clicked; ++i)
        session.Scheduler().dispatch();
    prompt.whileShown = {};
    session.Scheduler().stopLoop(LineScheduler::LoopKind::Monitor);

    EXPECT_TRUE(clicked);
    EXPECT_EQ(prompt.shown().size(), 1);
    EXPECT_FALSE(shownInPass) << "the message came after the pass";
    EXPECT_EQ(passesWhileShown, 3) << "passes and keypad cycles by turns while it was shown";
    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(u'/').toStdString();
    EXPECT_EQ(pendingText(), QString());
}

TEST_F(KeypadWindow, KnobReleaseOfflineSaysSoAndGoesToZero)
{
    showPanel();
    panel.FKNOB->setKnobValue(40);
    prompt.expect(QString::fromLatin1(KeypadText::ReferenceOnlineOnly));
    panel.FKNOBMouseUp();
    EXPECT_EQ(panel.FKNOB->knobValue(), 0.0);
    EXPECT_EQ(pendingText(), QString());
}

TEST_F(KeypadWindow, KnobReleaseWithReferenceControlOffSaysSoAndGoesToZero)
{
    goOnline();
    showPanel();
    cycle();
    ASSERT_FALSE(panel.CREF->isLit());
    panel.FKNOB->setKnobValue(40);
    prompt.expect(QString::fromLatin1(KeypadText::ReferenceControlOff));
    panel.FKNOBMouseUp();
    EXPECT_EQ(panel.FKNOB->knobValue(), 0.0);
    EXPECT_EQ(pendingText(), QString());
}

TEST_F(KeypadWindow, ReferenceFieldTakesDigitsAndTheSeparatorOnly)
{
    goOnline();
    showPanel();
    cycle();
    serialControl();
    panel.REF1->setFocus();
    panel.REF1->clear();
    const QChar separator = LocaleDecimalSeparator();
    QTest::keyClicks(panel.REF1, QStringLiteral("3a0x") + separator + QStringLiteral("-5e"));
    EXPECT_EQ(panel.REF1->text(), decimal("30", "5")) << "letters and signs cannot be typed";
    QTest::keyClick(panel.REF1, Qt::Key_Backspace);
    EXPECT_EQ(panel.REF1->text(), decimal("30", ""));
    // Pasted text obeys the same rule.
    panel.REF1->selectAll();
    panel.REF1->insert(QStringLiteral("12abc"));
    EXPECT_EQ(panel.REF1->text(), decimal("30", ""));
}

TEST_F(KeypadWindow, EnterSendsTheReferenceAfterTheQuestion)
{
    goOnline();
    showPanel();
    cycle();
    serialControl();
    programOptions().ConfirmReferenceChange = true;
    panel.REF1->setFocus();
    panel.REF1->clear();
    QTest::keyClicks(panel.REF1, decimal("30", "00"));
    prompt.expect(QStringLiteral("This will send a change of REFERENCE command to the drive!, Continue?"),
                  PromptButton::Abort);
    QTest::keyClick(panel.REF1, Qt::Key_Return);
    EXPECT_EQ(pendingText(), QString()) << "Abort sends nothing";
    prompt.expect(QStringLiteral("change of REFERENCE"), PromptButton::Yes);
    QTest::keyClick(panel.REF1, Qt::Key_Return);
    EXPECT_EQ(pendingText(), QStringLiteral("Reference"));
    EXPECT_TRUE(panel.isVisible()) << "Enter is swallowed, the window stays";
}

// ---- Monitor keys and nodes ----------------------------------------------------------------------------

TEST_F(KeypadWindow, UpAndDownWrapAtBothEnds)
{
    goOnline();
    showPanel();
    QComboBox *box = panel.Monitor[0];
    const int count = box->count();
    ASSERT_GE(count, 3) << "the monitor lists are filled at the first showing";
    struct Step
    {
        int from;
        bool up;
        int to;
    };
    const Step steps[] = {{count - 1, true, 1}, {1, false, count - 1}, {0, false, count - 1}, {1, true, 2},
                          {2, false, 1}};
    for (const Step &s : steps) {
        box->setCurrentIndex(s.from);
        if (s.up)
            panel.UPKEY1->pressed();
        else
            panel.DOWNKEY1->pressed();
        EXPECT_EQ(box->currentIndex(), s.to) << "from " << s.from << (s.up ? " up" : " down");
        EXPECT_EQ(keypad().GetNum(1), CxComboItemTagDef(box, s.to, -1)) << "the line follows the list";
    }
}

TEST_F(KeypadWindow, NoNetworkKeepsTheAddressAndBackspaceIsSwallowed)
{
    showPanel();
    session.linkState().CurrentDeviceAddress = 7;
    ASSERT_EQ(panel.NODE1->currentText(), QString::fromLatin1(kNoNetwork));
    panel.NODE1Change();
    EXPECT_EQ(session.linkState().CurrentDeviceAddress, 7);
    panel.NODE1->addItem(QStringLiteral("Node 012"));
    panel.NODE1->setCurrentIndex(1);
    QTest::keyClick(panel.NODE1, Qt::Key_Backspace);
    EXPECT_EQ(panel.NODE1->currentIndex(), 1);
    panel.NODE1Change();
    EXPECT_EQ(session.linkState().CurrentDeviceAddress, 12);
}

// ---- Show --------------------------------------------------------------------------------------------

TEST_F(KeypadWindow, ShowOnlineEnablesTheKeysAndPolls)
{
    goOnline();
    showPanel();
    EXPECT_EQ(panel.windowTitle(), QString::fromLatin1(KeypadText::CaptionOnline));
    for (QWidget *w : std::initializer_list<QWidget *>{panel.RUN1, panel.STOP1, panel.REV1, panel.RESET1, panel.REF1})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(panel.On1->isEnabled());
    EXPECT_TRUE(panel.Off1->isEnabled());
    EXPECT_TRUE(panel.Monitor[0]->isEnabled());
    EXPECT_TRUE(keypad().Timer1Enabled());
    EXPECT_TRUE(session.polling().KeypadActive);
    EXPECT_EQ(panel.REFEXT->text(), QStringLiteral("Hz"));
    EXPECT_EQ(panel.REF1->text(), decimal("0", "00"));
    EXPECT_FALSE(panel.NODE1->isEnabled()) << "single drive";
    EXPECT_FALSE(panel.ScanNetw->isEnabled());
    EXPECT_FALSE(panel.ShowNw->isEnabled());
    EXPECT_FALSE(panel.FAULTDISPLAY->isVisible());
    // The defaults of the monitor lines.
    EXPECT_EQ(keypad().GetNum(1), Tables().BoundRow(deiFrequencyReference));
    EXPECT_EQ(keypad().GetNum(5), Tables().BoundRow(deiOutputCurrent));
}

TEST_F(KeypadWindow, ShowOfflineIsAStaticWindow)
{
    showPanel();
    EXPECT_EQ(panel.windowTitle(), QString::fromLatin1(KeypadText::CaptionOffline));
    EXPECT_FALSE(panel.On1->isEnabled());
    EXPECT_FALSE(panel.Off1->isEnabled());
    EXPECT_EQ(panel.MaxFreqLabel->text(), QStringLiteral("60.0"));
    EXPECT_FALSE(keypad().Timer1Enabled());
    EXPECT_FALSE(panel.Timer1.isActive());
    EXPECT_FALSE(session.polling().KeypadActive);
    EXPECT_TRUE(panel.Monitor[0]->isEnabled());
}

TEST_F(KeypadWindow, ATripLightsTheFaultLedAtOnceAndItsBlinkTimerRunsUntilTheReset)
{
    goOnline();
    showPanel();
    serialControl();
    EXPECT_FALSE(panel.BlinkTimer.isActive());
    command(QStringLiteral("fault 1 21"));
    cycle();
    EXPECT_TRUE(panel.FAULTLED->isLit());
    EXPECT_TRUE(panel.BlinkTimer.isActive());
    keypad().SetPending(Command::Stop);
    keypad().SetPending(Command::Reset);
    cycle();
    cycle();
    command(QStringLiteral("clock step 100"));
    cycle();
    ASSERT_FALSE(panel.FAULTDISPLAY->isVisible()) << "the fault is reset";
    EXPECT_FALSE(panel.FAULTLED->isLit());
    EXPECT_FALSE(panel.BlinkTimer.isActive());
}

TEST_F(KeypadWindow, OpenedFromARunningLoopItWaitsForItsTurn)
{
    goOnline();
    QStringList steps;
    bool trigger = false;
    LineScheduler &scheduler = session.Scheduler();
    QObject::connect(&scheduler, &LineScheduler::activityChanged, &session, [&](LineScheduler::Activity activity) {
        if (activity == LineScheduler::Activity::Keypad)
            steps << QStringLiteral("K");
    });
    // A monitor loop's pass: its own poll, then the hand-over to the keypad.
    scheduler.startLoop(LineScheduler::LoopKind::Monitor, [&] {
        steps << QStringLiteral("L");
        keypad().SynchronizeWithKeypad(trigger);
    });
    // The loop's window asks for the keypad: it is opened by the loop's next pass.
    keypad().DigitalOperator1Click(true, trigger);
    EXPECT_TRUE(trigger);
    EXPECT_FALSE(panel.isVisible());
    for (int i = 0; i < 4; ++i)
        scheduler.dispatch();
    panel.Timer1.stop();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_TRUE(session.polling().KeypadActive);
    ASSERT_GE(steps.size(), 3);
    EXPECT_EQ(steps.mid(0, 3).join(u' '), QStringLiteral("L K L")) << steps.join(u' ').toStdString();
    EXPECT_EQ(panel.windowTitle(), QString::fromLatin1(KeypadText::CaptionOnline));
    scheduler.stopLoop(LineScheduler::LoopKind::Monitor);
    keypad().HideKeypad();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(session.polling().KeypadTurn, 1);
}

// ---- Closing -------------------------------------------------------------------------------------------

struct ExitCase
{
    const char *name;
    PromptButton answer;
    bool open;
    const char *pending;
};

class KeypadExit : public KeypadWindow, public ::testing::WithParamInterface<ExitCase>
{
};

TEST_P(KeypadExit, TheQuestionsAnswers)
{
    const ExitCase &c = GetParam();
    goOnline();
    showPanel();
    cycle();
    serialControl();
    prompt.expect(QString::fromLatin1(KeypadText::ExitQuestion), c.answer);
    panel.ExitClick();
    EXPECT_EQ(panel.isVisible(), c.open);
    EXPECT_EQ(pendingText(), QString::fromLatin1(c.pending));
    EXPECT_EQ(session.polling().KeypadActive, c.open);
    if (c.answer == PromptButton::Yes) {
        EXPECT_EQ(session.polling().KeypadTurn, 2);
    }
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown().front().text, QString::fromLatin1(KeypadText::ExitQuestion));
}

const ExitCase kExitCases[] = {
    {"YesStopsAndHandsBackKeepingTheWindow", PromptButton::Yes, true, "Stop SerialOff"},
    {"AbortDoesNothing", PromptButton::Abort, true, ""},
    {"NoCloses", PromptButton::No, false, ""},
};

INSTANTIATE_TEST_SUITE_P(Exit, KeypadExit, ::testing::ValuesIn(kExitCases),
                         [](const ::testing::TestParamInfo<ExitCase> &info) { return std::string(info.param.name); });

TEST_F(KeypadWindow, TheTitleBarCloseAsksTheSameQuestion)
{
    goOnline();
    showPanel();
    cycle();
    serialControl();
    prompt.expect(QString::fromLatin1(KeypadText::ExitQuestion), PromptButton::Abort);
    panel.close();
    EXPECT_TRUE(panel.isVisible());
    prompt.expect(QString::fromLatin1(KeypadText::ExitQuestion), PromptButton::No);
    panel.close();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(session.polling().KeypadActive);
}

TEST_F(KeypadWindow, AProgramCloseAsksNothing)
{
    goOnline();
    showPanel();
    cycle();
    serialControl();
    keypad().HideKeypad();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(session.polling().KeypadActive);
    EXPECT_EQ(session.polling().KeypadTurn, 1);
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST_F(KeypadWindow, NoQuestionWithoutSerialControl)
{
    goOnline();
    showPanel();
    cycle();
    panel.ExitClick();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_TRUE(prompt.shown().isEmpty());
}

// ---- Against the drive -----------------------------------------------------------------------------------

TEST_F(KeypadWindow, SerialControlRunReferenceAndStopReachTheDrive)
{
    goOnline();
    showPanel();
    cycle();
    panel.On1->trigger();
    cycle();
    cycle();
    EXPECT_EQ(reg(0x0002), 2);
    EXPECT_EQ(reg(0x0005), 3);
    EXPECT_TRUE(panel.CSEQ->isLit());
    EXPECT_TRUE(panel.CREF->isLit());
    EXPECT_FALSE(panel.On1->isEnabled());
    EXPECT_TRUE(panel.Off1->isEnabled());

    panel.RUN1->click();
    cycle();
    EXPECT_EQ(reg(0x2501) & 1, 1);
    panel.REF1->setFocus();
    panel.REF1->clear();
    QTest::keyClicks(panel.REF1, decimal("30", "00"));
    QTest::keyClick(panel.REF1, Qt::Key_Return);
    cycle();
    EXPECT_EQ(reg(0x2502), 3000);
    command(QStringLiteral("clock step 2000"));
    cycle();
    EXPECT_TRUE(panel.RUNLED->isLit());
    EXPECT_FALSE(panel.STOPLED->isLit());

    panel.STOP1->click();
    cycle();
    EXPECT_EQ(reg(0x2501) & 1, 0);
    command(QStringLiteral("clock step 60000"));
    cycle();
    cycle();
    EXPECT_FALSE(panel.RUNLED->isLit());
    EXPECT_TRUE(panel.STOPLED->isLit());
    EXPECT_TRUE(panel.isVisible());
}

TEST_F(KeypadWindow, ACommandRefusedByTheDriveLeavesTheKeysUsableAndTheWindowOpen)
{
    goOnline();
    showPanel();
    cycle();
    serialControl();
    command(QStringLiteral("exception 3 0x2501 fc=16"));
    panel.RUN1->click();
    cycle();
    EXPECT_TRUE(panel.RUN1->isEnabled());
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(pendingText(), QString()) << "dropped, not sent again";
    EXPECT_TRUE(dialogs.isEmpty()) << "no error dialog from the timer's cycle";
    command(QStringLiteral("exception off"));
    panel.RUN1->click();
    cycle();
    EXPECT_EQ(reg(0x2501) & 1, 1) << "the next press is sent";
}

// ---- STOP and the keypad's close in one step ----------------------------------------------------------

// STOP pressed while a step of another client is on the line, and the keypad closed in the same
// step, by its own Exit, Escape or title bar (which wait for the step themselves) or by the program
// (a polling window ending its run): the STOP still reaches the drive once the step has ended,
// though the keypad has gone.
struct StopThenCloseCase
{
    const char *name;
    std::function<void(TOperatorPanel &)> close;
    bool closeWaits;
};

void PrintTo(const StopThenCloseCase &c, std::ostream *os)
{
    *os << c.name;
}

class KeypadStopThenClose : public KeypadWindow, public ::testing::WithParamInterface<StopThenCloseCase>
{
};

TEST_P(KeypadStopThenClose, TheStopReachesTheDriveAfterTheStep)
{
    const StopThenCloseCase &c = GetParam();
    goOnline();
    showPanel();
    cycle();
    serialControl();
    runMotor();
    // The question of the keypad's own close, answered No: it closes with serial control on.
    if (c.closeWaits)
        prompt.expect(QString::fromLatin1(KeypadText::ExitQuestion), PromptButton::No);
    LineScheduler &scheduler = session.Scheduler();
    pressInsideStepWait(scheduler, panel, [&] {
        panel.STOP1->click();
        c.close(panel);
        EXPECT_EQ(panel.isVisible(), c.closeWaits);
        EXPECT_GE(scheduler.queuedCount(), 1) << "the STOP waits for the step";
        newRequests();
        return QStringList();
    });
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(session.polling().KeypadActive);
    QStringList writes;
    for (const SimRequest &r : withFunction(newRequests(), 16))
        writes << QString::number(r.address, 16);
    EXPECT_EQ(writes, QStringList{QStringLiteral("2501")}) << "the STOP, once";
    EXPECT_EQ(reg(0x2501) & 1, 0);
    EXPECT_EQ(scheduler.queuedCount(), 0);
    EXPECT_EQ(prompt.shown().size(), c.closeWaits ? 1 : 0) << prompt.shownTexts().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Closes, KeypadStopThenClose,
    ::testing::Values(StopThenCloseCase{"Exit", [](TOperatorPanel &p) { p.Exit1->trigger(); }, true},
                      StopThenCloseCase{"Escape", [](TOperatorPanel &p) { QTest::keyClick(p.REF1, Qt::Key_Escape); }, true},
                      StopThenCloseCase{"TitleBar", [](TOperatorPanel &p) { p.close(); }, true},
                      StopThenCloseCase{"Program", [](TOperatorPanel &p) { p.controller().HideKeypad(); }, false}),
    [](const ::testing::TestParamInfo<StopThenCloseCase> &info) { return std::string(info.param.name); });

// STOP pressed for drive 1 while a step of another client is on the line, and the program's drive
// changed to 2 in that step: by the keypad's own node list after the press, or by another window
// whose click waited for the step before the STOP's. The STOP reaches drive 1, the drive the keypad
// addressed when it was pressed; drive 2 is written nothing, unless STOP was pressed for it too.
TEST_F(KeypadWindow, AStopGoesToTheDriveItWasPressedForThoughTheDriveChangesInItsStep)
{
    goOnlineMultiDrop();
    programOptions().ConfirmStopCommand = false;
    for (int unit : {1, 2}) {
        command(QStringLiteral("set %1 0x0002 2").arg(unit));
        command(QStringLiteral("set %1 0x0005 3").arg(unit));
    }
    const auto toNode2 = [this] {
        panel.NODE1->setCurrentIndex(panel.NODE1->findText(QStringLiteral("Node 002")));
        panel.NODE1Change();
    };
    struct Change
    {
        const char *name;
        std::function<void()> change;
        QStringList writes;
    };
    const Change changes[] = {
        {"the keypad's node list",
         [&] {
             panel.STOP1->click();
             toNode2();
         },
         {QStringLiteral("u1 2501")}},
        {"another window's click before it",
         [this] {
             session.Scheduler().enqueue(QByteArrayLiteral("test:other-window"), [this] { session.setCurrentNode(2); },
                                         LineScheduler::CommandKind::Window);
             panel.STOP1->click();
         },
         {QStringLiteral("u1 2501")}},
        {"pressed for both drives",
         [&] {
             panel.STOP1->click();
             toNode2();
             panel.STOP1->click();
         },
         {QStringLiteral("u1 2501"), QStringLiteral("u2 2501")}},
    };
    for (const Change &c : changes) {
        SCOPED_TRACE(c.name);
        command(QStringLiteral("set 1 0x2501 1"));
        command(QStringLiteral("set 2 0x2501 1"));
        session.setCurrentNode(1);
        showPanel();
        cycle();
        ASSERT_TRUE(panel.CSEQ->isLit());
        ASSERT_GE(panel.NODE1->findText(QStringLiteral("Node 002")), 0);
        newRequests();
        pressInsideStepWait(session.Scheduler(), panel, [&] {
            c.change();
            return QStringList();
        });
        cycle();
        EXPECT_EQ(session.linkState().CurrentDeviceAddress, 2);
        QStringList writes;
        for (const SimRequest &r : withFunction(newRequests(), 16))
            writes << QStringLiteral("u%1 %2").arg(r.unit).arg(r.address, 0, 16);
        EXPECT_EQ(writes, c.writes) << "each STOP once, to its drive";
        EXPECT_EQ(reg(0x2501, 1) & 1, 0);
        EXPECT_EQ(reg(0x2501, 2) & 1, c.writes.size() > 1 ? 0 : 1);
        EXPECT_TRUE(prompt.shown().isEmpty()) << prompt.shownTexts().join(u'|').toStdString();
        panel.closeWindow();
    }
}

// The diagnosis window's node list moves the program to drive 2 at once, beside the shown keypad,
// with the click inside a wait of the keypad's cycle (drive 1's reference to be read): the keypad's
// node list follows and names the drive it then polls, its box shows drive 2's reference, and its
// STOP stops drive 2.
TEST_F(KeypadWindow, TheNodeListFollowsANodeChosenInAnotherWindowAndTheStopGoesToTheDriveItNames)
{
    goOnlineMultiDrop();
    programOptions().ConfirmStopCommand = false;
    for (int unit : {1, 2}) {
        command(QStringLiteral("set %1 0x0002 2").arg(unit));
        command(QStringLiteral("set %1 0x0005 3").arg(unit));
        command(QStringLiteral("set %1 0x2501 1").arg(unit));
        command(QStringLiteral("set %1 0x2502 %2").arg(unit).arg(unit == 1 ? 4500 : 3000));
    }
    showPanel();
    ASSERT_EQ(panel.NODE1->currentText(), QStringLiteral("Node 001"));
    StatusUnitState statusUnit;
    StatusDiagnosisController diagnosis(session, prompt, waiter, statusUnit);
    bool chosen = false;
    QObject::connect(&session, &DriveSession::busyChanged, &panel, [&](bool busy) {
        if (!busy || chosen)
            return;
        chosen = true;
        diagnosis.Node1Change(QStringLiteral("Node 002"));
    });
    cycle();
    QObject::disconnect(&session, &DriveSession::busyChanged, &panel, nullptr);
    ASSERT_TRUE(chosen);
    ASSERT_EQ(session.linkState().CurrentDeviceAddress, 2);
    EXPECT_EQ(panel.NODE1->currentText(), QStringLiteral("Node 002")) << "the keypad names the drive it polls";
    cycle();
    ASSERT_TRUE(panel.CSEQ->isLit());
    EXPECT_EQ(panel.REF1->text(), decimal("30", "00")) << "drive 2's reference";
    newRequests();
    QTest::mouseClick(panel.STOP1, Qt::LeftButton);
    cycle();
    QStringList writes;
    for (const SimRequest &r : withFunction(newRequests(), 16))
        writes << QStringLiteral("u%1 %2").arg(r.unit).arg(r.address, 0, 16);
    EXPECT_EQ(writes, QStringList{QStringLiteral("u2 2501")});
    EXPECT_EQ(reg(0x2501, 2) & 1, 0) << "the drive named stopped";
    EXPECT_EQ(reg(0x2501, 1) & 1, 1);
    EXPECT_TRUE(prompt.shown().isEmpty()) << prompt.shownTexts().join(u'|').toStdString();
}

// ---- A lost link and a silent drive ------------------------------------------------------------------

class KeypadLinkLoss : public KeypadWindow
{
protected:
    // Serial control on, the motor running, every monitor line read once.
    void runUnderSerialControl(int responseTimeoutMs = 300)
    {
        goOnline(responseTimeoutMs);
        showPanel();
        cycle();
        serialControl();
        runMotor();
        for (int i = 0; i < 6; ++i)
            cycle();
        ASSERT_TRUE(panel.RUNLED->isLit());
        ASSERT_FALSE(panel.RefLabel->text().isEmpty());
        ASSERT_TRUE(panel.RefLabel->styleSheet().isEmpty());
    }
    // The drive falls silent under serial control, and STOP is pressed: it waits for the drive's
    // answer, as the user is promised.
    void promiseAStop()
    {
        runUnderSerialControl(20);
        command(QStringLiteral("silent unit 1"));
        cycle();
        ASSERT_TRUE(keypad().CommLost());
        prompt.expect(QString::fromLatin1(KeypadText::StopWhenAnswering), PromptButton::Ok);
        panel.STOP1->click();
        ASSERT_EQ(pendingText(), QStringLiteral("Stop"));
    }
    // The STOP was tried on the silent drive, and then said not sent, in the last of boxes shown.
    void expectTriedAndSaidNotSent(qsizetype boxes)
    {
        ASSERT_EQ(prompt.shown().size(), boxes) << prompt.shownTexts().join(u'|').toStdString();
        EXPECT_EQ(prompt.shown().last().text, KeypadText::NoAnswerText("STOP"));
        EXPECT_EQ(prompt.shown().last().icon, PromptIcon::Warning);
        const QList<SimRequest> tried = newRequests();
        ASSERT_FALSE(tried.isEmpty()) << "tried";
        for (const SimRequest &r : tried)
            EXPECT_EQ(r.action, QStringLiteral("silent"));
        EXPECT_EQ(session.Scheduler().queuedCount(), 0);
    }
    void expectDarkAndGreyed()
    {
        for (Led *lamp : {panel.RUNLED, panel.STOPLED, panel.FWDLED, panel.REVLED, panel.FAULTLED, panel.CSEQ,
                          panel.CREF})
            EXPECT_FALSE(lamp->isLit());
        EXPECT_TRUE(keypad().Display().ValuesStale);
        for (QLabel *value : {panel.RefLabel, panel.Mon1Text, panel.Mon2Text, panel.SIG[0]})
            EXPECT_FALSE(value->styleSheet().isEmpty()) << "greyed: " << value->text().toStdString();
        EXPECT_TRUE(panel.CommLostTimer.isActive()) << "the warning blinks";
        EXPECT_FALSE(panel.REF1->isEnabled());
        EXPECT_FALSE(panel.FKNOB->isEnabled());
    }
    // The colour each value line's text is drawn in.
    QList<QRgb> valueColours()
    {
        QList<QRgb> colours;
        for (QLabel *value : {panel.Label4, panel.RefLabel, panel.Mon1Text, panel.Mon2Text, panel.SIG[0], panel.SIG[2],
                              panel.SIG[3]}) {
            value->ensurePolished();
            colours << value->palette().color(value->foregroundRole()).rgb();
        }
        return colours;
    }
};

TEST_F(KeypadLinkLoss, AGoneSimulatorShowsOfflineAndAKeySaysWhy)
{
    runUnderSerialControl();
    EXPECT_EQ(panel.windowTitle(), QString::fromLatin1(KeypadText::CaptionOnline));
    QSignalSpy closed(&session, &DriveSession::linkClosed);

    killSim();
    cycle();
    EXPECT_EQ(closed.count(), 1) << "the keypad's own request finds the connection gone";
    EXPECT_FALSE(session.linkState().DriveOnline);
    EXPECT_EQ(panel.windowTitle(), QString::fromLatin1(KeypadText::CaptionOffline));
    expectDarkAndGreyed();

    prompt.expect(QStringLiteral("RUN/STOP Command is only available ONLINE!"), PromptButton::Ok);
    panel.STOP1->click();
    prompt.expect(QStringLiteral("RESET Command is only available ONLINE!"), PromptButton::Ok);
    panel.RESET1->click();
    EXPECT_EQ(pendingText(), QString());
    cycle();
    expectDarkAndGreyed();
    EXPECT_TRUE(dialogs.isEmpty()) << "no error dialog from the timer's cycle";
}

TEST_F(KeypadLinkLoss, ASilentDriveDarkensTheLedsAndTheStopWaitsForItsAnswer)
{
    runUnderSerialControl(20);
    const QList<QRgb> fresh = valueColours();
    command(QStringLiteral("silent unit 1"));
    cycle();
    EXPECT_TRUE(session.linkState().DriveOnline) << "a drive that does not answer keeps the link";
    EXPECT_EQ(panel.windowTitle(), QString::fromLatin1(KeypadText::CaptionOnline));
    expectDarkAndGreyed();
    const QList<QRgb> stale = valueColours();
    for (qsizetype i = 0; i < fresh.size(); ++i)
        EXPECT_NE(stale[i], fresh[i]) << "value line " << i << " greyed";

    prompt.expect(KeypadText::NoAnswerText("RUN"), PromptButton::Ok);
    panel.RUN1->click();
    prompt.expect(KeypadText::NoAnswerText("REVERSE"), PromptButton::Ok);
    panel.REV1->click();
    prompt.expect(KeypadText::NoAnswerText("Control OFF"), PromptButton::Ok);
    panel.Off1->trigger();
    EXPECT_EQ(pendingText(), QString());
    prompt.expect(QString::fromLatin1(KeypadText::StopWhenAnswering), PromptButton::Ok);
    panel.STOP1->click();
    EXPECT_EQ(pendingText(), QStringLiteral("Stop"));

    command(QStringLiteral("silent off"));
    cycle();
    EXPECT_EQ(reg(0x2501) & 1, 0) << "the STOP reached the drive with its first answer";
    cycle();
    EXPECT_FALSE(keypad().Display().ValuesStale);
    EXPECT_EQ(valueColours(), fresh) << "fresh values look as they did before the silence";
    EXPECT_TRUE(panel.CSEQ->isLit());
    EXPECT_FALSE(panel.CommLostTimer.isActive());
}

// A STOP that waited while the drive did not answer is tried once more when the keypad closes,
// once the window has gone: a drive still silent then is said not to have had it, once that try
// has ended.
TEST_F(KeypadLinkLoss, AStopWaitingForASilentDriveIsTriedOnceWhenTheKeypadClosesAndSaidWhenItFails)
{
    ASSERT_NO_FATAL_FAILURE(promiseAStop());

    newRequests();
    bool shownOverTheKeypad = true;
    prompt.whileShown = [&](const PromptRequest &) { shownOverTheKeypad = panel.isVisible(); };
    prompt.expect(KeypadText::NoAnswerText("STOP"), PromptButton::Ok);
    panel.Exit1->trigger();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_TRUE(newRequests().isEmpty()) << "nothing inside the close";
    QCoreApplication::processEvents();
    EXPECT_FALSE(shownOverTheKeypad) << "the window went first";
    expectTriedAndSaidNotSent(2);
}

// A STOP promised to a silent drive ("...will be sent as soon as it answers again") whose link then
// closes is not sent over a later link, which may reach another drive: the user is told it was
// not sent.
TEST_F(KeypadLinkLoss, AStopPromisedToASilentDriveWhoseLinkClosesIsSaidNotSent)
{
    ASSERT_NO_FATAL_FAILURE(promiseAStop());

    prompt.expect(KeypadText::NoAnswerText("STOP"), PromptButton::Ok);
    session.close();
    QCoreApplication::processEvents();
    ASSERT_EQ(prompt.shown().size(), 2);
    EXPECT_EQ(prompt.shown().last().text, KeypadText::NoAnswerText("STOP"));
    EXPECT_EQ(pendingText(), QString());

    command(QStringLiteral("silent off"));
    ASSERT_TRUE(goOnlineAt(SimMedium::Tcp, 300));
    newRequests();
    cycle();
    cycle();
    EXPECT_TRUE(withFunction(newRequests(), 16).isEmpty()) << "nothing over the next link";
    EXPECT_EQ(reg(0x2501) & 1, 1) << "the run command as it was";
}

// STOP pressed while a step of another client is on the line, and the link closes in that step: the
// STOP is never sent over a later link, and the user is told so right after the step.
TEST_F(KeypadLinkLoss, AStopClickedAsItsLinkClosesIsSaidNotSent)
{
    runUnderSerialControl();
    programOptions().ConfirmStopCommand = false;
    pressInsideStepWait(session.Scheduler(), panel, [&] {
        panel.STOP1->click();
        prompt.expect(KeypadText::NoAnswerText("STOP"), PromptButton::Ok);
        session.close();
        return QStringList();
    });
    QCoreApplication::processEvents();
    ASSERT_EQ(prompt.shown().size(), 1) << prompt.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(prompt.shown().last().text, KeypadText::NoAnswerText("STOP"));
    EXPECT_EQ(pendingText(), QString());
    EXPECT_EQ(session.Scheduler().queuedCount(), 0);
}

// STOP clicked while a step of another client is on the line and the drive does not answer, and the
// program closes the keypad in that step (or closes it and shows it again): the click is judged by
// what the keypad showed when it was pressed, a drive silent under serial control, not by a closed
// or freshly shown keypad.
class KeypadStopClickedWhileSilent : public KeypadLinkLoss
{
protected:
    void clickThenClose(bool showAgain)
    {
        runUnderSerialControl(20);
        command(QStringLiteral("silent unit 1"));
        cycle();
        ASSERT_TRUE(keypad().CommLost());
        newRequests();
        pressInsideStepWait(session.Scheduler(), panel, [&] {
            panel.STOP1->click();
            keypad().HideKeypad();
            if (showAgain)
                showPanel();
            return QStringList();
        });
        QCoreApplication::processEvents();
    }
};

TEST_F(KeypadStopClickedWhileSilent, TheKeypadClosedTheStopIsTriedAndSaidNotSent)
{
    prompt.expect(KeypadText::NoAnswerText("STOP"), PromptButton::Ok);
    ASSERT_NO_FATAL_FAILURE(clickThenClose(false));
    expectTriedAndSaidNotSent(1);
}

TEST_F(KeypadStopClickedWhileSilent, TheKeypadShownAgainTheStopWaitsForTheDrive)
{
    prompt.expect(QString::fromLatin1(KeypadText::StopWhenAnswering), PromptButton::Ok);
    ASSERT_NO_FATAL_FAILURE(clickThenClose(true));
    ASSERT_EQ(prompt.shown().size(), 1) << prompt.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(prompt.shown().last().text, QString::fromLatin1(KeypadText::StopWhenAnswering));
    EXPECT_EQ(pendingText(), QStringLiteral("Stop"));
    command(QStringLiteral("silent off"));
    cycle();
    EXPECT_EQ(reg(0x2501) & 1, 0) << "the STOP reached the drive with its first answer";
}

// The drive the keypad shows lost under serial control answers again, and STOP is clicked inside the
// cycle of its first answer, before that cycle has read the LEDs: the click is judged by what the
// keypad showed whole (a silent drive under serial control, the STOP promised), never by the cycle
// half done (the warning gone, CSEQ still dark), and the drive gets its STOP once.
TEST_F(KeypadLinkLoss, AStopClickedInTheCycleOfTheDrivesFirstAnswerIsSent)
{
    runUnderSerialControl(20);
    programOptions().ConfirmStopCommand = false;
    command(QStringLiteral("silent unit 1"));
    cycle();
    ASSERT_TRUE(keypad().CommLost());
    command(QStringLiteral("silent off"));
    newRequests();
    // The cycle's four scaling reads are answered; the click comes as its next request starts.
    int started = 0;
    bool clicked = false;
    QObject::connect(&session, &DriveSession::busyChanged, &panel, [&](bool busy) {
        if (!busy || clicked || ++started != 5)
            return;
        clicked = true;
        EXPECT_FALSE(panel.CSEQ->isLit()) << "the LEDs are not read yet";
        QTest::mouseClick(panel.STOP1, Qt::LeftButton);
    });
    prompt.expect(QString::fromLatin1(KeypadText::StopWhenAnswering), PromptButton::Ok);
    cycle();
    QObject::disconnect(&session, &DriveSession::busyChanged, &panel, nullptr);
    ASSERT_TRUE(clicked);
    cycle();
    cycle();
    QStringList writes;
    for (const SimRequest &r : withFunction(newRequests(), 16))
        writes << QString::number(r.address, 16);
    EXPECT_EQ(writes, QStringList{QStringLiteral("2501")}) << "the STOP, once";
    EXPECT_EQ(reg(0x2501) & 1, 0);
    EXPECT_EQ(prompt.shownTexts(), QStringList{QString::fromLatin1(KeypadText::StopWhenAnswering)})
        << "never \"Turn Control to ON\"";
}

// ---- The window's own keys and menu bar ----------------------------------------------------------------

// A fault display shown and hidden again by RESET leaves the LEDs, their captions and the keys as
// they were, and the window at its height.
TEST_F(KeypadWindow, AfterResetTheLedRowStaysWithItsCaptions)
{
    goOnline();
    showPanel();
    cycle();
    serialControl();
    const auto layoutNow = [this] {
        panel.layout()->activate();
        return QList<int>{panel.height(), panel.RUN1->y() - panel.RUNLED->y(), panel.RUNLED->height()};
    };
    const QList<int> before = layoutNow();
    command(QStringLiteral("fault 1 5"));
    cycle();
    ASSERT_TRUE(panel.FAULTDISPLAY->isVisible());
    EXPECT_NE(layoutNow(), before) << "the fault display takes room";
    panel.RESET1Click();
    for (int i = 0; i < 3; ++i)
        cycle();
    ASSERT_FALSE(panel.FAULTDISPLAY->isVisible());
    EXPECT_EQ(layoutNow(), before);
}



// Escape closes the keypad also from the reference box, with the focus where a user typing a
// reference has it: the box takes digits and the editing keys only, and lets Escape through to
// the keypad, which asks its close's question first (serial control is on while the box takes a
// reference).
TEST_F(KeypadWindow, EscapeFromTheReferenceBoxClosesTheKeypad)
{
    goOnline();
    command(QStringLiteral("set 1 0x0002 2"));
    command(QStringLiteral("set 1 0x0005 3"));
    for (const PromptButton answer : {PromptButton::Abort, PromptButton::No}) {
        showPanel();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
        cycle();
        ASSERT_TRUE(panel.CREF->isLit());
        QTest::mouseClick(panel.REF1, Qt::LeftButton);
        QWidget *focus = QApplication::focusWidget();
        ASSERT_EQ(focus, panel.REF1);
        const QString typed = panel.REF1->text();
        QTest::keyClick(focus, Qt::Key_A);
        EXPECT_EQ(panel.REF1->text(), typed) << "a letter is no reference";
        const qsizetype asked = prompt.shown().size();
        prompt.expect(QString::fromLatin1(KeypadText::ExitQuestion), answer);
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_EQ(prompt.shown().size(), asked + 1) << "the close's question";
        EXPECT_EQ(panel.isVisible(), answer == PromptButton::Abort);
        EXPECT_EQ(session.polling().KeypadActive, answer == PromptButton::Abort);
    }
}

// A reference typed into the box (the focus put there by a click) but not entered, then the keypad's
// close by Escape or its title bar: the close's question takes the focus as a real box does, and the
// keypad's cycles go on under it. Answered Abort or No, the typed reference never reaches the drive.
TEST_F(KeypadWindow, AReferenceTypedButNotEnteredIsNotSentWhenTheClosesQuestionTakesTheFocus)
{
    goOnline();
    programOptions().ConfirmReferenceChange = false;
    command(QStringLiteral("set 1 0x0002 2"));
    command(QStringLiteral("set 1 0x0005 3"));
    const int reference = reg(0x2502);
    const std::pair<const char *, std::function<void()>> closes[] = {
        {"Escape", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"title bar", [this] { panel.close(); }},
    };
    // The question's box: a window of its own takes the focus; cycles go on meanwhile.
    prompt.whileShown = [this](const PromptRequest &request) {
        QMessageBox box(QMessageBox::Question, panel.windowTitle(), request.text,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Abort, &panel);
        box.show();
        box.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&box] {
            const QWidget *focus = QApplication::focusWidget();
            return focus && focus->window() == &box;
        })) << "the box has the focus";
        cycle();
        cycle();
    };
    // A digit of its own each time: the box reports only a text that changed since it last did.
    int digit = 5;
    for (const auto &[name, close] : closes) {
        for (const PromptButton answer : {PromptButton::Abort, PromptButton::No}) {
            SCOPED_TRACE(std::string(name) + (answer == PromptButton::No ? " No" : " Abort"));
            showPanel();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
            cycle();
            ASSERT_TRUE(panel.CREF->isLit());
            QTest::mouseClick(panel.REF1, Qt::LeftButton);
            ASSERT_EQ(QApplication::focusWidget(), panel.REF1);
            QTest::keySequence(panel.REF1, QKeySequence::SelectAll);
            QTest::keyClick(panel.REF1, char('0' + digit));
            ASSERT_EQ(panel.REF1->text(), QString::number(digit++));
            newRequests();
            prompt.expect(QString::fromLatin1(KeypadText::ExitQuestion), answer);
            close();
            EXPECT_EQ(panel.isVisible(), answer == PromptButton::Abort);
            cycle();
            QStringList writes;
            for (const SimRequest &r : withFunction(newRequests(), 16))
                writes << QString::number(r.address, 16);
            EXPECT_TRUE(writes.isEmpty()) << writes.join(u' ').toStdString();
            EXPECT_FALSE(keypad().Pending(Command::Reference));
            panel.closeWindow();
        }
    }
    prompt.whileShown = {};
    EXPECT_EQ(reg(0x2502), reference) << "the drive's reference as it was";

    // Moving on to another control of the keypad sends it.
    showPanel();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    cycle();
    QTest::mouseClick(panel.REF1, Qt::LeftButton);
    QTest::keySequence(panel.REF1, QKeySequence::SelectAll);
    QTest::keyClick(panel.REF1, '9');
    panel.Monitor[0]->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(keypad().Pending(Command::Reference));
    cycle();
    EXPECT_EQ(reg(0x2502), 900);
}

TEST_F(KeypadWindow, AltXClosesTheKeypadInFront)
{
    showPanel();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    QTest::keyClick(&panel, Qt::Key_X, Qt::AltModifier);
    EXPECT_FALSE(panel.isVisible());
}

TEST_F(KeypadWindow, OfflineTheWindowSendsNothing)
{
    ASSERT_TRUE(startSim({QStringLiteral("--units"), QStringLiteral("1")}));
    showPanel();
    prompt.answerAllWith(PromptButton::Ok);
    panel.RUN1->click();
    panel.STOP1->click();
    panel.On1->trigger();
    cycle();
    EXPECT_TRUE(newRequests().isEmpty());
}

} // namespace
} // namespace q740::test
