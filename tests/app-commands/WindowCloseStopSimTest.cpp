// A STOP pressed in a window while a step of another client is on the line, and that window closed
// in the same step, in the running program online to the drive simulator: the keypad closed by its
// own Exit or Escape, or by the program when the trend recorder's run ends (Trender Off), and the
// PLC editor closed by its Close button. The stop's write reaches the drive after the step, though
// its window has gone. So does a STOP of the keypad that waits for the keypad's next cycle when
// Trender Off closes the keypad before that cycle, and one that cycle has taken when Trender Off
// closes the keypad while the STOP's read of the command word, or its write, is on the wire. And the
// main window's close pressed in a step of the running trend recorder asks its question after it.

#include "CommandsSimFixture.h"
#include "app/RibbonIds.h"
#include "foundation/KroUiHelper.h"
#include "foundation/instruments/Led.h"
#include "link/PlcRegisterServices.h"
#include "monitor/keypad/TOperatorPanel.h"
#include "monitor/trend/TTrender.h"
#include "monitor/trend/TrenderDisplay.h"
#include "plc/editor/PLCForm.h"
#include "session/LineScheduler.h"
#include "support/LineClickSweep.h"

#include <QAction>
#include <QLineEdit>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QToolButton>

namespace q740::test {
namespace {

enum class Closing
{
    KeypadExit,
    KeypadEscape,
    TrenderOff,
    TrenderOffBeforeTheCycle,
    TrenderOffAtTheStopsRead,
    TrenderOffAtTheStopsWrite,
    PlcEditorClose
};

// The keypad cycle's request whose start sees Trender Off: its four scaling reads come first, then
// the STOP's read of the command word and its write.
int keypadRequestOfTheClose(Closing closing)
{
    switch (closing) {
    case Closing::TrenderOffAtTheStopsRead: return 5;
    case Closing::TrenderOffAtTheStopsWrite: return 6;
    default: return 0;
    }
}

struct StopThenCloseCase
{
    const char *name;
    Closing closing;
};

void PrintTo(const StopThenCloseCase &c, std::ostream *os)
{
    *os << c.name;
}

// The program online to a drive whose motor runs from the line, with the trend recorder and the
// keypad it opens beside its run; the test runs the loop's passes and the keypad's cycles.
class RecorderAndKeypadSim : public CommandsSim
{
protected:
    // The keypad's own cycles, by its ticks (and the loop's passes between them).
    void cycles(TOperatorPanel &panel, int n)
    {
        for (int i = 0; i < n; ++i) {
            panel.controller().Timer1Timer();
            session.Scheduler().dispatch();
        }
    }

    // Opens the recorder from its button, Trender On and the keypad beside it, then action; the
    // recorder closes after it.
    void besideTheRunningRecorder(const std::function<void(TTrender &, TOperatorPanel &)> &action)
    {
        motorRunningFromTheLine();
        goOnline();
        ModalScript script;
        script.on(QStringLiteral("Trender"), [&](QWidget *w) {
            auto *trender = static_cast<TTrender *>(w);
            TOperatorPanel *panel = trendRecorderOn(*trender);
            if (!panel)
                return;
            cycles(*panel, 1);
            trender->controls().DigitalOperator1->trigger();
            // The keypad opens at the end of the loop's next pass, and polls after each pass.
            for (int i = 0; i < 2 && !panel->isVisible(); ++i)
                cycles(*panel, 1);
            action(*trender, *panel);
            trender->reject();
        });
        press(RibbonId::kTrendRecorder);
        EXPECT_EQ(script.pending(), 0);
    }
};

class StopThenCloseSim : public RecorderAndKeypadSim, public ::testing::WithParamInterface<StopThenCloseCase>
{
protected:
    // What the step saw and what reached the drive after it.
    struct Seen
    {
        bool ready = false;          // the drive ran under the window's control before the step
        bool openAfterStep = true;   // the window that closed
        int writesInsideStep = -1;   // writes that reached the drive inside the step
        QList<int> writesAfterStep;  // the registers written after it
    };

    int reg(int address) { return simRegisters(1, address).value(0); }
    QList<int> writtenRegisters()
    {
        QList<int> registers;
        for (const SimRequest &r : newRequests())
            if (r.function == 6 || r.function == 16)
                registers << r.address;
        return registers;
    }

    // STOP pressed, then close, inside a step of another client of the line.
    void stopThenClose(QWidget &window, const std::function<void()> &stop, const std::function<void()> &close,
                       QWidget &closing, Seen &seen)
    {
        newRequests();
        pressInsideStepWait(session.Scheduler(), window, [&] {
            stop();
            close();
            seen.writesInsideStep = int(writtenRegisters().size());
            return QStringList();
        });
        seen.openAfterStep = closing.isVisible();
        seen.writesAfterStep = writtenRegisters();
    }
    // STOP pressed on a free line (it waits for the keypad's next cycle), then close while that
    // cycle's request atRequest has started.
    void stopThenCloseInTheCycle(TOperatorPanel &panel, int atRequest, const std::function<void()> &stop,
                                 const std::function<void()> &close, Seen &seen)
    {
        newRequests();
        stop();
        seen.writesInsideStep = int(writtenRegisters().size());
        LineScheduler &scheduler = session.Scheduler();
        int started = 0;
        bool closedInTheCycle = false;
        QObject::connect(&session, &DriveSession::busyChanged, &panel, [&](bool busy) {
            if (!busy || scheduler.activity() != LineScheduler::Activity::Keypad || ++started != atRequest)
                return;
            close();
            closedInTheCycle = !panel.isVisible();
        });
        for (int i = 0; i < 6 && started < atRequest; ++i)
            cycles(panel, 1);
        QObject::disconnect(&session, &DriveSession::busyChanged, &panel, nullptr);
        EXPECT_TRUE(closedInTheCycle) << "the keypad closed inside its cycle";
        seen.openAfterStep = panel.isVisible();
        seen.writesAfterStep = writtenRegisters();
    }
    // STOP pressed on a free line (it waits for the keypad's next cycle), then close at once; the
    // event loop's next turn.
    void stopThenCloseBeforeTheCycle(const std::function<void()> &stop, const std::function<void()> &close,
                                     QWidget &closing, Seen &seen)
    {
        newRequests();
        stop();
        seen.writesInsideStep = int(writtenRegisters().size());
        close();
        seen.openAfterStep = closing.isVisible();
        QCoreApplication::processEvents();
        seen.writesAfterStep = writtenRegisters();
    }

    void keypadFromTheMainWindow(bool escape, Seen &seen)
    {
        motorRunningFromTheLine();
        goOnline();
        programOptions().ShowKeypadWarning = false;
        ModalScript script;
        script.on(QStringLiteral("OperatorPanel"), [&](QWidget *w) {
            auto *panel = static_cast<TOperatorPanel *>(w);
            cycles(*panel, 2);
            seen.ready = panel->CSEQ->isLit() && panel->controller().Running();
            // The keypad's own close asks first: No closes it with serial control on.
            prompt.expect(QString::fromLatin1(KeypadText::ExitQuestion), PromptButton::No);
            stopThenClose(
                *panel, [panel] { panel->STOP1->click(); },
                [panel, escape] {
                    if (escape)
                        QTest::keyClick(panel->REF1, Qt::Key_Escape);
                    else
                        panel->Exit1->trigger();
                },
                *panel, seen);
            // A keypad its own close left open would hold the program's run: the program closes it.
            if (panel->isVisible())
                panel->closeWindow();
        });
        press(RibbonId::kKeypad);
        EXPECT_EQ(script.pending(), 0);
    }

    void keypadBesideTheTrendRecorder(Closing closing, Seen &seen)
    {
        besideTheRunningRecorder([&](TTrender &trender, TOperatorPanel &panel) {
            cycles(panel, 6);
            seen.ready = panel.isVisible() && panel.CSEQ->isLit() && panel.controller().Running();
            // Trender Off ends the run, and the program closes the keypad with it.
            const auto stop = [&panel] { panel.STOP1->click(); };
            const auto trenderOff = [&trender] { trender.controls().STOP1->click(); };
            if (const int atRequest = keypadRequestOfTheClose(closing))
                stopThenCloseInTheCycle(panel, atRequest, stop, trenderOff, seen);
            else if (closing == Closing::TrenderOffBeforeTheCycle)
                stopThenCloseBeforeTheCycle(stop, trenderOff, panel, seen);
            else
                stopThenClose(trender, stop, trenderOff, panel, seen);
        });
        EXPECT_FALSE(pollingState().TrendLoopRunning);
    }

    void plcEditor(Seen &seen)
    {
        // The drive's PLC runs, as the run command source.
        command(QStringLiteral("set 1 0x0002 3"));
        command(QStringLiteral("set 1 0xA600 1"));
        goOnline();
        ModalScript script;
        script.on(QStringLiteral("PLCForm1"), [&](QWidget *w) {
            auto *editor = static_cast<TPLCForm1 *>(w);
            seen.ready = reg(PlcRegisterServices::kPlcRunState) == 1;
            stopThenClose(
                *editor, [editor] { editor->action(QStringLiteral("StopPLC"))->trigger(); },
                [editor] { editor->action(QStringLiteral("CloseB"))->trigger(); }, *editor, seen);
        });
        press(RibbonId::kPlcEditor);
        EXPECT_EQ(script.pending(), 0);
    }
};

TEST_P(StopThenCloseSim, TheStopReachesTheDriveAfterItsWindowClosed)
{
    const StopThenCloseCase &c = GetParam();
    startProgram();
    startDrive();
    Seen seen;
    int stopRegister = 0x2501;
    switch (c.closing) {
    case Closing::KeypadExit: keypadFromTheMainWindow(false, seen); break;
    case Closing::KeypadEscape: keypadFromTheMainWindow(true, seen); break;
    case Closing::TrenderOff:
    case Closing::TrenderOffBeforeTheCycle:
    case Closing::TrenderOffAtTheStopsRead:
    case Closing::TrenderOffAtTheStopsWrite: keypadBesideTheTrendRecorder(c.closing, seen); break;
    case Closing::PlcEditorClose:
        plcEditor(seen);
        stopRegister = PlcRegisterServices::kPlcRunState;
        break;
    }
    ASSERT_TRUE(seen.ready);
    EXPECT_EQ(seen.writesInsideStep, 0) << "nothing is sent inside the step, or before the keypad's cycle";
    EXPECT_FALSE(seen.openAfterStep) << "the window closed";
    EXPECT_EQ(seen.writesAfterStep, QList<int>{stopRegister}) << "the stop, once";
    EXPECT_EQ(reg(stopRegister) & 1, 0) << "the drive stopped";
    EXPECT_EQ(session.Scheduler().queuedCount(), 0);
    EXPECT_FALSE(pollingState().KeypadActive);
}

INSTANTIATE_TEST_SUITE_P(Windows, StopThenCloseSim,
                         ::testing::Values(StopThenCloseCase{"KeypadStopThenExit", Closing::KeypadExit},
                                           StopThenCloseCase{"KeypadStopThenEscape", Closing::KeypadEscape},
                                           StopThenCloseCase{"KeypadStopThenTrenderOff", Closing::TrenderOff},
                                           StopThenCloseCase{"KeypadStopThenTrenderOffBeforeItsCycle",
                                                             Closing::TrenderOffBeforeTheCycle},
                                           StopThenCloseCase{"KeypadStopTakenThenTrenderOffAtItsRead",
                                                             Closing::TrenderOffAtTheStopsRead},
                                           StopThenCloseCase{"KeypadStopTakenThenTrenderOffAtItsWrite",
                                                             Closing::TrenderOffAtTheStopsWrite},
                                           StopThenCloseCase{"PlcEditorStopThenClose", Closing::PlcEditorClose}),
                         [](const ::testing::TestParamInfo<StopThenCloseCase> &info) {
                             return std::string(info.param.name);
                         });

// The main window's close pressed while a step of a running window is on the line (a pass of the
// trend recorder's loop, the keypad open beside it): the close waits for the step, then asks "End
// Software?" once; Cancel keeps the recorder running and the keypad open.
TEST_F(RecorderAndKeypadSim, TheMainWindowsCloseInARunningWindowsStepAsksAfterTheStep)
{
    startProgram();
    startDrive();
    LineScheduler &scheduler = session.Scheduler();
    besideTheRunningRecorder([&](TTrender &, TOperatorPanel &panel) {
        ASSERT_TRUE(panel.isVisible());
        bool closedInStep = false;
        bool askedInStep = true;
        bool runningWhenAsked = false;
        QObject::connect(&session, &DriveSession::busyChanged, &form(), [&](bool busy) {
            if (!busy || closedInStep || scheduler.activity() != LineScheduler::Activity::Loop)
                return;
            closedInStep = true;
            EXPECT_FALSE(form().close()) << "it waits for the step";
        });
        prompt.whileShown = [&](const PromptRequest &) {
            askedInStep = scheduler.inStep();
            runningWhenAsked = pollingState().TrendLoopRunning && panel.isVisible();
        };
        prompt.expect(QStringLiteral("End Software?"), PromptButton::Cancel);
        cycles(panel, 6);
        QObject::disconnect(&session, &DriveSession::busyChanged, &form(), nullptr);
        prompt.whileShown = {};
        EXPECT_TRUE(closedInStep);
        EXPECT_EQ(prompt.shownTexts(), QStringList{QStringLiteral("End Software?")});
        EXPECT_FALSE(askedInStep) << "asked after the step";
        EXPECT_TRUE(runningWhenAsked) << "the recorder ran on and the keypad stayed open";
        EXPECT_TRUE(pollingState().TrendLoopRunning);
        EXPECT_TRUE(panel.isVisible());
        EXPECT_TRUE(form().isVisible());
        EXPECT_EQ(scheduler.queuedCount(), 0);
    });
}

} // namespace
} // namespace q740::test
