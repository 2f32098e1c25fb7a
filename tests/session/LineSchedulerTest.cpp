// The line scheduler without a window or a drive: fake clients record their steps, a manual clock
// stands for time, and each situation lists the order in which the clients get the line.

#include "model/VarDriveState.h"
#include "session/LineClicks.h"
#include "session/LineScheduler.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QStringList>

#include <functional>
#include <memory>

namespace q740::test {
namespace {

using Kind = LineScheduler::LoopKind;

// The scheduler, a manual clock and a record of the steps as they run. "H" the heartbeat, "L" a
// monitor pass, "T" a trend pass, "K" a keypad cycle, "C1", "C2" ... commands.
struct Harness
{
    PollingState flags;
    qint64 clock = 0;
    LineScheduler scheduler{flags, [this] { return clock; }};
    QStringList steps;
    LineScheduler::ClientId heartbeat = 0;
    // Runs inside the next step of the named client, once.
    QString hookOn;
    std::function<void()> hook;

    Harness()
    {
        heartbeat = scheduler.addPeriodic(2500, [this] { record(QStringLiteral("H")); });
        scheduler.setPeriodicEnabled(heartbeat, true);
    }

    void record(const QString &step)
    {
        steps << step;
        if (hook && hookOn == step) {
            const std::function<void()> run = std::exchange(hook, {});
            run();
        }
    }

    void startLoop(Kind kind = Kind::Monitor)
    {
        const QString name = kind == Kind::Monitor ? QStringLiteral("L") : QStringLiteral("T");
        scheduler.startLoop(kind, [this, name] { record(name); });
    }
    // The diagnosis loop: "D", resting pauseMs after each pass.
    void startRestingLoop(int pauseMs)
    {
        scheduler.startLoop(Kind::Status, [this] { record(QStringLiteral("D")); }, pauseMs);
    }
    void startKeypad()
    {
        scheduler.startKeypad([this] { record(QStringLiteral("K")); });
    }
    bool command(int n)
    {
        const QString name = QStringLiteral("C%1").arg(n);
        return scheduler.enqueue(name.toLatin1(), [this, name] { record(name); });
    }
    void during(const QString &step, std::function<void()> action)
    {
        hookOn = step;
        hook = std::move(action);
    }
    // The event loop while a window or a message box is shown: ms go by in steps of 10 ms, and
    // the scheduler dispatches whenever its wake-up comes due.
    void idle(int ms)
    {
        for (int t = 0; t < ms; t += 10) {
            clock += 10;
            const qint64 wake = scheduler.nextWakeMs();
            if (wake >= 0 && wake <= clock)
                scheduler.dispatch();
        }
    }
    // Dispatches as the event loop would, moving the clock on by stepMs before each dispatch.
    void run(int dispatches, qint64 stepMs = 0)
    {
        for (int i = 0; i < dispatches; ++i) {
            clock += stepMs;
            scheduler.dispatch();
        }
    }
};

struct SituationCase
{
    const char *name;
    std::function<void(Harness &)> act;
    QStringList expected;
};

void PrintTo(const SituationCase &c, std::ostream *os)
{
    *os << c.name;
}

class LineSchedulerSituations : public ::testing::TestWithParam<SituationCase>
{
};

TEST_P(LineSchedulerSituations, StepOrder)
{
    Harness h;
    GetParam().act(h);
    EXPECT_EQ(h.steps, GetParam().expected) << h.steps.join(u' ').toStdString();
    EXPECT_EQ(h.flags.BusyCount.load(), 0);
    EXPECT_FALSE(h.scheduler.inStep());
}

QStringList steps(const char *text)
{
    return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
}

const SituationCase kSituations[] = {
    {"HeartbeatAloneEveryTwoAndAHalfSeconds", [](Harness &h) { h.run(20, 500); }, steps("H H H H")},
    {"LoopRunningHeartbeatSendsNothing",
     [](Harness &h) {
         h.startLoop();
         h.run(20, 500);
     },
     steps("L L L L L L L L L L L L L L L L L L L L")},
    {"HeartbeatResumesWhenTheLoopStops",
     [](Harness &h) {
         h.startLoop();
         h.run(6, 500);
         h.scheduler.stopLoop(Kind::Monitor);
         h.run(5, 500);
     },
     steps("L L L L L L H")},
    {"KeypadAloneOneCyclePerTick",
     [](Harness &h) {
         h.startKeypad();
         for (int tick = 0; tick < 3; ++tick) {
             h.scheduler.keypadTick();
             h.run(2, 10);
         }
     },
     steps("K K K")},
    {"LoopAndKeypadAlternate",
     [](Harness &h) {
         h.startKeypad();
         h.startLoop();
         h.run(6);
         // Ticks change nothing while a loop runs.
         h.scheduler.keypadTick();
         h.scheduler.keypadTick();
         h.run(4);
     },
     steps("K L K L K L K L K L")},
    {"KeypadOpenedBesideARunningLoopWaitsForAPass",
     [](Harness &h) {
         h.startLoop();
         h.run(2);
         h.startKeypad();
         h.run(4);
     },
     steps("L L L K L K")},
    {"CommandDuringALoopPassRunsRightAfterIt",
     [](Harness &h) {
         h.startLoop();
         h.during(QStringLiteral("L"), [&h] { EXPECT_TRUE(h.command(1)); });
         h.run(3);
     },
     steps("L C1 L L")},
    {"CommandDuringTheHeartbeatCutsItShort",
     [](Harness &h) {
         h.during(QStringLiteral("H"), [&h] {
             EXPECT_FALSE(*h.scheduler.cutShortFlag());
             h.command(1);
             EXPECT_TRUE(*h.scheduler.cutShortFlag()) << "the poll's requests end at their next wait";
         });
         h.run(1, 2500);
     },
     steps("H C1")},
    {"TwoQueuedCommandsRunInOrderOnceEach",
     [](Harness &h) {
         h.startLoop();
         h.during(QStringLiteral("L"), [&h] {
             EXPECT_TRUE(h.command(1));
             EXPECT_TRUE(h.command(2));
             EXPECT_FALSE(h.command(1)) << "a second click of a waiting command is ignored";
         });
         h.run(2);
     },
     steps("L C1 C2 L")},
    {"CommandOnAnIdleLineRunsAtOnce",
     [](Harness &h) {
         h.command(1);
         h.command(1);
     },
     steps("C1 C1")},
    {"StopDuringAPassNoFurtherPass",
     [](Harness &h) {
         h.startLoop();
         h.during(QStringLiteral("L"), [&h] { h.scheduler.stopLoop(Kind::Monitor); });
         h.run(4);
     },
     steps("L")},
    {"KeypadClosedDuringALoopTheLoopGoesOnAlone",
     [](Harness &h) {
         h.startKeypad();
         h.startLoop();
         h.run(3);
         h.scheduler.stopKeypad();
         h.run(3);
     },
     steps("K L K L L L")},
    {"TwoLoopsShareTheLineInTurn",
     [](Harness &h) {
         h.startLoop(Kind::Monitor);
         h.startLoop(Kind::Trend);
         h.run(4);
     },
     steps("L T L T")},
    {"TurnHandedToTheKeypadBeforeTheNextPass",
     [](Harness &h) {
         h.startKeypad();
         h.startLoop();
         h.run(1);
         // Handed over again before the loop had its pass: a second cycle first.
         h.scheduler.setKeypadTurn(2);
         h.run(2);
         // Taken back after a pass: the loop goes on.
         h.scheduler.setKeypadTurn(1);
         h.run(1);
     },
     steps("K K L L")},
    {"TurnHandedBeforeTheKeypadIsShownIsItsFirstCycle",
     [](Harness &h) {
         h.startLoop();
         h.run(1);
         h.scheduler.setKeypadTurn(2);
         h.startKeypad();
         h.run(2);
     },
     steps("L K L")},
    {"TurnTakenBackNoCycle",
     [](Harness &h) {
         h.startKeypad();
         h.scheduler.keypadTick();
         h.scheduler.setKeypadTurn(1);
         h.run(2, 10);
     },
     steps("")},
    {"ACommandDuringALoopsRestRunsAtOnce",
     [](Harness &h) {
         h.startRestingLoop(250);
         h.run(1);
         h.command(1);
         h.run(1, 100);
         h.run(1, 150);
     },
     steps("D C1 D")},
    {"TwoLoopsTheRestingOneLeavesTheLineToTheOther",
     [](Harness &h) {
         h.startLoop(Kind::Monitor);
         h.startRestingLoop(250);
         h.run(5, 10);
         h.run(1, 250);
         h.run(2);
     },
     steps("L D L L L D L L")},
    {"LoopStartCancelledBeforeItsTurnNeverRuns",
     [](Harness &h) {
         h.startKeypad();
         h.scheduler.keypadTick();
         h.during(QStringLiteral("K"), [&h] {
             h.scheduler.enqueue("start", [&h] { h.startLoop(); });
             EXPECT_TRUE(h.scheduler.cancel("start"));
         });
         h.run(3);
     },
     steps("K")},
};

INSTANTIATE_TEST_SUITE_P(Situations, LineSchedulerSituations, ::testing::ValuesIn(kSituations),
                         [](const ::testing::TestParamInfo<SituationCase> &info) { return info.param.name; });

TEST(LineScheduler, FlagsFollowTheClients)
{
    Harness h;
    h.startKeypad();
    EXPECT_TRUE(h.flags.KeypadActive);
    EXPECT_EQ(h.flags.KeypadTurn, 1);
    h.scheduler.keypadTick();
    EXPECT_EQ(h.flags.KeypadTurn, 2) << "the keypad's cycle is due";
    h.during(QStringLiteral("K"), [&h] { EXPECT_EQ(h.flags.KeypadTurn, 2) << "the keypad polls on its turn"; });
    h.run(1);
    EXPECT_EQ(h.flags.KeypadTurn, 1) << "and hands it back after one cycle";

    h.startLoop(Kind::Status);
    EXPECT_TRUE(h.flags.StatusLoopRunning);
    EXPECT_EQ(h.flags.KeypadTurn, 2) << "a loop that starts beside the keypad hands it the turn";
    h.scheduler.stopLoop(Kind::Status);
    EXPECT_FALSE(h.flags.StatusLoopRunning);
    h.scheduler.stopKeypad();
    EXPECT_FALSE(h.flags.KeypadActive);
    EXPECT_EQ(h.flags.KeypadTurn, 1);

    h.scheduler.setPlcFormActive(true);
    EXPECT_TRUE(h.flags.PlcFormActive);

    {
        const LineScheduler::Hold hold(h.scheduler);
        EXPECT_EQ(h.flags.BusyCount.load(), 1);
    }
    EXPECT_EQ(h.flags.BusyCount.load(), 0);
}

TEST(LineScheduler, StepsNeverNestWhenAStepPumpsTheEventLoop)
{
    Harness h;
    h.startLoop();
    int depth = 0;
    int deepest = 0;
    h.scheduler.startLoop(Kind::Trend, [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        // A request's wait lets the event loop run; the scheduler's own wake-up comes in here too.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            h.scheduler.dispatch();
        }
        --depth;
        h.steps << QStringLiteral("T");
    });
    h.run(6);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(h.steps.count(QStringLiteral("T")), 3);
}

// A posted command never runs inside its caller, also on an idle line where an enqueued one runs at
// once: it runs at the next dispatch, from the event loop, once however often it was posted
// before it ran; a due keypad cycle comes after it.
TEST(LineScheduler, APostedCommandRunsAtTheNextDispatchNeverInsideItsCaller)
{
    Harness h;
    h.startKeypad();
    EXPECT_TRUE(h.scheduler.post("P", [&h] { h.steps << QStringLiteral("P"); }));
    EXPECT_FALSE(h.scheduler.post("P", [&h] { h.steps << QStringLiteral("P again"); }));
    h.scheduler.keypadTick();
    EXPECT_TRUE(h.steps.isEmpty()) << "inside the caller";
    EXPECT_EQ(h.scheduler.queuedCount(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(h.steps, (QStringList{QStringLiteral("P"), QStringLiteral("K")}));
    EXPECT_EQ(h.scheduler.queuedCount(), 0);

    // The caller then enqueues on the idle line: that command waits behind the posted one, and
    // neither runs inside the caller.
    h.steps.clear();
    EXPECT_TRUE(h.scheduler.post("P", [&h] { h.steps << QStringLiteral("P"); }));
    EXPECT_TRUE(h.scheduler.enqueue("E", [&h] { h.steps << QStringLiteral("E"); }));
    EXPECT_TRUE(h.steps.isEmpty()) << "inside the caller: " << h.steps.join(u' ').toStdString();
    EXPECT_EQ(h.scheduler.queuedCount(), 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(h.steps, (QStringList{QStringLiteral("P"), QStringLiteral("E")}));
    // With nothing posted, a command on an idle line runs at once, as before.
    EXPECT_TRUE(h.scheduler.enqueue("E", [&h] { h.steps << QStringLiteral("E now"); }));
    EXPECT_EQ(h.steps.last(), QStringLiteral("E now"));
}

TEST(LineScheduler, WindowCommandLetsTheLoopsOfItsWindowRun)
{
    Harness h;
    // A window command opens a window whose loop then gets the line while the window is shown.
    h.scheduler.enqueue("monitor", [&h] {
        h.startLoop();
        for (int i = 0; i < 3; ++i)
            h.scheduler.dispatch();
        h.scheduler.stopLoop(Kind::Monitor);
        h.steps << QStringLiteral("closed");
    }, LineScheduler::CommandKind::Window);
    EXPECT_EQ(h.steps, steps("L L L closed"));
}

// The diagnosis loop's pause is a rest off the line: the keypad keeps its own ticks meanwhile,
// where a pause inside the pass would leave it one cycle per pass.
TEST(LineScheduler, TheKeypadTicksWhileALoopRests)
{
    Harness h;
    h.startKeypad();
    h.startRestingLoop(250);
    for (int tick = 0; tick < 60; ++tick) {
        h.clock += 10;
        h.scheduler.keypadTick();
        h.scheduler.dispatch();
    }
    // Passes at 20, 270 and 520 ms, each followed by the keypad's turn; ticks every 10 ms between.
    const QString expected = QStringLiteral("K D") + QStringLiteral(" K").repeated(24) + QStringLiteral(" D")
                             + QStringLiteral(" K").repeated(24) + QStringLiteral(" D") + QStringLiteral(" K").repeated(8);
    EXPECT_EQ(h.steps.join(u' '), expected);
    EXPECT_EQ(h.scheduler.nextWakeMs(), 520 + 250) << "the wake-up for the end of the rest";
}

// A window command queued during a step (a message box a click opened) runs after the step; the
// periodic clients keep their times while it is shown.
TEST(LineScheduler, PeriodicClientsTickWhileAWindowCommandIsShown)
{
    Harness h;
    int ticks = 0;
    const LineScheduler::ClientId fast = h.scheduler.addPeriodic(50, [&] {
        ++ticks;
        h.record(QStringLiteral("P"));
    });
    h.scheduler.setPeriodicEnabled(fast, true);
    int ticksWhileShown = -1;
    h.during(QStringLiteral("P"), [&] {
        h.scheduler.enqueue("box", [&] {
            h.steps << QStringLiteral("box");
            const int before = ticks;
            h.idle(600);
            ticksWhileShown = ticks - before;
            h.steps << QStringLiteral("answered");
        }, LineScheduler::CommandKind::Window);
        EXPECT_EQ(h.scheduler.queuedCount(), 1) << "not inside the step";
    });
    h.run(1, 50);
    EXPECT_EQ(h.steps.mid(0, 2), steps("P box"));
    EXPECT_EQ(ticksWhileShown, 12) << "one tick every 50 ms for the 600 ms the box was shown";
    EXPECT_EQ(h.steps.last(), QStringLiteral("answered"));
}

// The clicks of a window: handled at once on an idle line, after the step when one is on the
// line, once however often clicked meanwhile, and dropped with the window.
TEST(LineScheduler, ClicksDuringAStepOpenTheirBoxesAfterIt)
{
    Harness h;
    h.startLoop();
    int clicks = 0;
    auto clicksOf = std::make_unique<LineClicks>(h.scheduler, nullptr);
    const LineClicks::Handler click = clicksOf->slot("Help", [&] {
        ++clicks;
        h.steps << QStringLiteral("box");
        // The loop goes on while the box is shown.
        h.run(2);
        h.steps << QStringLiteral("answered");
    });
    h.during(QStringLiteral("L"), [&] {
        click();
        click();
        EXPECT_EQ(clicks, 0) << "no box inside the pass";
    });
    h.run(2);
    EXPECT_EQ(h.steps, steps("L box L L answered L"));
    EXPECT_EQ(clicks, 1);

    // On an idle line the box opens at once.
    h.scheduler.stopLoop(Kind::Monitor);
    h.steps.clear();
    click();
    EXPECT_EQ(h.steps, steps("box answered"));

    // A click still waiting when its window goes never runs.
    h.steps.clear();
    h.startLoop();
    h.during(QStringLiteral("L"), [&] { click(); });
    h.run(1);
    ASSERT_EQ(h.steps, steps("L box L L answered"));
    h.steps.clear();
    h.during(QStringLiteral("L"), [&] {
        click();
        clicksOf.reset();
    });
    h.run(2);
    EXPECT_EQ(h.steps, steps("L L"));
    EXPECT_EQ(h.scheduler.queuedCount(), 0);
}

// A window hidden (closed) while its clicks wait for the step on the line: none of them runs after
// the step; the clicks of another window, and the window's own clicks once shown again, do.
TEST(LineScheduler, ClicksStillWaitingWhenTheirWindowIsHiddenNeverRun)
{
    Harness h;
    h.startLoop();
    QObject window;
    QObject other;
    LineClicks clicksOf(h.scheduler, &window);
    LineClicks clicksOfOther(h.scheduler, &other);
    const auto box = [&h](const char *name) { return [&h, name] { h.steps << QString::fromLatin1(name); }; };
    const LineClicks::Handler settings = clicksOf.slot("Settings", box("settings"));
    const LineClicks::Handler print = clicksOf.slot("Print", box("print"));
    const LineClicks::Handler otherHelp = clicksOfOther.slot("Help", box("other"));
    const auto hide = [](QObject &hidden) {
        QEvent event(QEvent::Hide);
        QCoreApplication::sendEvent(&hidden, &event);
    };

    h.during(QStringLiteral("L"), [&] {
        settings();
        print();
        otherHelp();
        hide(window);
        EXPECT_EQ(h.scheduler.queuedCount(), 1) << "only the other window's click waits";
    });
    h.run(2);
    EXPECT_EQ(h.steps, steps("L other L"));

    // Shown again: its clicks wait for the step and run after it as before.
    h.steps.clear();
    h.during(QStringLiteral("L"), [&] { settings(); });
    h.run(1);
    EXPECT_EQ(h.steps, steps("L settings"));
}

// A click kept on close (a STOP) is not dropped with its window: it runs after the step, once
// however often it was pressed; only the clicks' own end takes it.
TEST(LineScheduler, AClickKeptOnCloseRunsAfterTheStepThoughItsWindowClosed)
{
    Harness h;
    h.startLoop();
    QObject window;
    auto clicksOf = std::make_unique<LineClicks>(h.scheduler, &window);
    const auto box = [&h](const char *name) { return [&h, name] { h.steps << QString::fromLatin1(name); }; };
    const LineClicks::Handler print = clicksOf->slot("Print", box("print"));
    const LineClicks::Handler stop = clicksOf->slot("STOP", box("stop"), LineClicks::OnClose::Keep);
    const auto hide = [](QObject &hidden) {
        QEvent event(QEvent::Hide);
        QCoreApplication::sendEvent(&hidden, &event);
    };

    h.during(QStringLiteral("L"), [&] {
        stop();
        print();
        stop();
        hide(window);
        EXPECT_EQ(h.scheduler.queuedCount(), 1) << "only the stop waits";
    });
    h.run(2);
    EXPECT_EQ(h.steps, steps("L stop L"));

    // drop() leaves it too; the clicks' end does not.
    h.steps.clear();
    h.during(QStringLiteral("L"), [&] {
        stop();
        clicksOf->drop();
        EXPECT_EQ(h.scheduler.queuedCount(), 1);
        clicksOf.reset();
        EXPECT_EQ(h.scheduler.queuedCount(), 0) << "it would run into a freed window";
    });
    h.run(2);
    EXPECT_EQ(h.steps, steps("L L"));
}

// The window's own close pressed while a step is on the line: every other click of the window,
// of each of its LineClicks, goes at once (a stop stays), then the close waits for the step; the
// clicks of another window are left alone. On a free line the close runs at once.
TEST(LineScheduler, AWindowsOwnCloseDropsWhatElseOfItWaits)
{
    Harness h;
    h.startLoop();
    QObject window;
    QObject other;
    LineClicks clicksOf(h.scheduler, &window);
    LineClicks partOf(h.scheduler, &window); // a part of the window with clicks of its own
    LineClicks clicksOfOther(h.scheduler, &other);
    const auto box = [&h](const char *name) { return [&h, name] { h.steps << QString::fromLatin1(name); }; };
    const LineClicks::Handler preview = partOf.slot("Preview", box("preview"));
    const LineClicks::Handler settings = clicksOf.slot("Settings", box("settings"));
    const LineClicks::Handler stop = clicksOf.slot("STOP", box("stop"), LineClicks::OnClose::Keep);
    const LineClicks::Handler otherHelp = clicksOfOther.slot("Help", box("other"));
    const LineClicks::Handler close = clicksOf.closeSlot("Close", box("close"));

    h.during(QStringLiteral("L"), [&] {
        preview();
        stop();
        settings();
        otherHelp();
        close();
        EXPECT_EQ(h.scheduler.queuedCount(), 3) << "the stop, the other window's click and the close";
    });
    h.run(2);
    EXPECT_EQ(h.steps, steps("L stop other close L"));

    h.scheduler.stopLoop(Kind::Monitor);
    h.steps.clear();
    close();
    EXPECT_EQ(h.steps, steps("close"));
}

TEST(LineScheduler, ActivityAndWaitingSignals)
{
    Harness h;
    QSignalSpy activity(&h.scheduler, &LineScheduler::activityChanged);
    QSignalSpy waiting(&h.scheduler, &LineScheduler::commandsWaitingChanged);
    h.startLoop();
    h.during(QStringLiteral("L"), [&h] {
        EXPECT_EQ(h.scheduler.activity(), LineScheduler::Activity::Loop);
        h.command(1);
        EXPECT_EQ(h.scheduler.queuedCount(), 1);
    });
    h.run(1);
    EXPECT_EQ(h.steps, steps("L C1"));
    h.scheduler.stopLoop(Kind::Monitor);
    EXPECT_EQ(h.scheduler.activity(), LineScheduler::Activity::Idle);
    ASSERT_EQ(waiting.count(), 2);
    EXPECT_TRUE(waiting.at(0).at(0).toBool()) << "the busy cursor while the command waits";
    EXPECT_FALSE(waiting.at(1).at(0).toBool());
    QList<LineScheduler::Activity> seen;
    for (const QList<QVariant> &signal : std::as_const(activity))
        seen << signal.at(0).value<LineScheduler::Activity>();
    EXPECT_EQ(seen, (QList<LineScheduler::Activity>{LineScheduler::Activity::Loop, LineScheduler::Activity::Command,
                                                    LineScheduler::Activity::Idle}));
}

} // namespace
} // namespace q740::test
