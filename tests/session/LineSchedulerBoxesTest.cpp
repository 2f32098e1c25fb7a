// The line scheduler and the boxes the program shows, on the real event loop: a box shown between
// two steps returns as soon as the step during which it was answered ends, and a box asked for
// from inside a step's wait waits for the step's end.

#include "model/VarDriveState.h"
#include "platform/BoxTiming.h"
#include "platform/IWaiter.h"
#include "session/LineScheduler.h"
#include "support/EventLoopTurns.h"
#include "support/ScriptedPrompt.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

namespace q740::test {
namespace {

enum class Client { OverduePeriodic, ShortLoopPasses };
enum class Box { WindowCommand, PromptService, PromptServiceOverPollingWindow };

struct BoxCase
{
    const char *name;
    Client client;
    int stepMs; // how long each step waits for its reply
    Box box;
};

void PrintTo(const BoxCase &c, std::ostream *os)
{
    *os << c.name;
}

class LineSchedulerBoxReturn : public ::testing::TestWithParam<BoxCase>
{
};

// Steps come back to back: a periodic client whose requests time out takes longer than its
// interval (the PLC editor's live view on a drive that does not answer), or loop passes shorter
// than the scheduler's time slice. The box is answered from inside its third step, as a click that
// the step's wait hands to the box; no further step may start before the box has returned.
TEST_P(LineSchedulerBoxReturn, ABoxAnsweredDuringAStepReturnsWhenThatStepEnds)
{
    const BoxCase &c = GetParam();
    PollingState flags;
    LineScheduler scheduler(flags);
    scheduler.setTimeSlice(5);
    EventLoopWaiter waiter;

    constexpr int kAnswerInStep = 3;
    constexpr int kStepsAfterAnswer = 5; // the client stops then, so that a fault ends too
    QPointer<QEventLoop> shownBox;
    bool boxOpen = false;
    int started = 0;  // steps started since the box opened
    int answeredInStep = -1;
    int returnedAfterStep = -1;
    LineScheduler::ClientId periodic = 0;

    const LineScheduler::Step step = [&] {
        if (!boxOpen)
            return;
        ++started;
        if (started == kAnswerInStep) {
            QTimer::singleShot(0, [&] {
                answeredInStep = started;
                if (shownBox)
                    shownBox->exit();
            });
        }
        waiter.wait(quint32(c.stepMs), nullptr);
        if (started >= kAnswerInStep + kStepsAfterAnswer) {
            if (c.client == Client::OverduePeriodic)
                scheduler.setPeriodicEnabled(periodic, false);
            else
                scheduler.stopLoop(LineScheduler::LoopKind::Monitor);
        }
    };
    if (c.client == Client::OverduePeriodic) {
        periodic = scheduler.addPeriodic(1, step);
        scheduler.setPeriodicEnabled(periodic, true);
    } else {
        scheduler.startLoop(LineScheduler::LoopKind::Monitor, step);
    }

    // The box's own event loop, as QDialog::exec runs it.
    const auto showBox = [&] {
        QEventLoop box;
        shownBox = &box;
        boxOpen = true;
        QTimer::singleShot(10000, &box, &QEventLoop::quit); // a fault must not hang the test
        box.exec();
        returnedAfterStep = started;
        boxOpen = false;
    };
    ScriptedPrompt prompt;
    // A drive window shown under the box (the box asked for by one of its clicks).
    std::optional<LineScheduler::PollingWindow> driveWindow;
    if (c.box == Box::PromptServiceOverPollingWindow)
        driveWindow.emplace(scheduler);
    if (c.box == Box::WindowCommand) {
        scheduler.enqueue("box", showBox, LineScheduler::CommandKind::Window);
    } else {
        prompt.expect(QStringLiteral("Delete entire rung, continue?"), PromptButton::Yes);
        prompt.whileShown = [&](const PromptRequest &) { showBox(); };
        EXPECT_EQ(prompt.ask({{}, QStringLiteral("Delete entire rung, continue?"), PromptIcon::Question,
                              PromptButton::Yes | PromptButton::No}),
                  PromptButton::Yes);
    }

    ASSERT_EQ(answeredInStep, kAnswerInStep) << "answered inside a step";
    EXPECT_EQ(returnedAfterStep, answeredInStep) << "no step started between the answer and the box's return";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, LineSchedulerBoxReturn,
    ::testing::Values(BoxCase{"OverduePeriodicWindow", Client::OverduePeriodic, 30, Box::WindowCommand},
                      BoxCase{"OverduePeriodicPrompt", Client::OverduePeriodic, 30, Box::PromptService},
                      BoxCase{"ShortLoopPassesWindow", Client::ShortLoopPasses, 1, Box::WindowCommand},
                      BoxCase{"ShortLoopPassesPrompt", Client::ShortLoopPasses, 1, Box::PromptService},
                      BoxCase{"ShortLoopPassesPromptOverDriveWindow", Client::ShortLoopPasses, 1,
                              Box::PromptServiceOverPollingWindow}),
    [](const ::testing::TestParamInfo<BoxCase> &info) { return std::string(info.param.name); });

// The line's pace under what is shown: how many turns the event loop gets between the steps of a
// loop whose passes come back to back. With nothing shown, and under a drive window that only polls
// (shown modally inside a window command), the passes go on for the time slice: no turn between
// them. A box (a window command's window, a box of the prompt service, also one shown over a drive
// window) gets a turn after every step.
enum class Shown {
    Nothing,
    DriveWindow,
    WindowCommand,
    PromptBoxOverDriveWindow,
    WindowCommandOverDriveWindow,
};

struct PaceCase
{
    const char *name;
    Shown shown;
    bool turnAfterEveryStep;
};

void PrintTo(const PaceCase &c, std::ostream *os)
{
    *os << c.name;
}

class LineSchedulerPace : public ::testing::TestWithParam<PaceCase>
{
};

TEST_P(LineSchedulerPace, TurnsOfTheEventLoopBetweenSteps)
{
    const PaceCase &c = GetParam();
    PollingState flags;
    LineScheduler scheduler(flags);
    scheduler.setTimeSlice(60000); // never runs out here: the passes take no time
    ScriptedPrompt prompt;

    constexpr int kPasses = 10;
    QList<int> turnsAtPass; // the event loop's turns counted when each pass started
    EventLoopTurns turns;
    QPointer<QEventLoop> innermost;

    // The loop's passes run from the event loop of what is shown innermost.
    const auto runPasses = [&] {
        QEventLoop loop;
        innermost = &loop;
        QTimer::singleShot(10000, &loop, &QEventLoop::quit); // a fault must not hang the test
        scheduler.startLoop(LineScheduler::LoopKind::Monitor, [&] {
            turnsAtPass << turns.count();
            if (turnsAtPass.size() == kPasses) {
                scheduler.stopLoop(LineScheduler::LoopKind::Monitor);
                if (innermost)
                    innermost->quit();
            }
        });
        turns.start();
        loop.exec();
        turns.stop();
    };
    const auto driveWindow = [&](std::function<void()> inside) {
        scheduler.enqueue("drive window", [&scheduler, inside] {
            const LineScheduler::PollingWindow shown(scheduler);
            inside();
        }, LineScheduler::CommandKind::Window);
    };
    const auto windowCommand = [&] { scheduler.enqueue("click", runPasses, LineScheduler::CommandKind::Window); };
    const auto promptBox = [&] {
        prompt.expect(QStringLiteral("Save recording?"), PromptButton::No);
        prompt.whileShown = [&](const PromptRequest &) { runPasses(); };
        prompt.ask({{}, QStringLiteral("Save recording?"), PromptIcon::Question, PromptButton::Yes | PromptButton::No});
    };

    switch (c.shown) {
    case Shown::Nothing:
        runPasses();
        break;
    case Shown::DriveWindow:
        driveWindow(runPasses);
        break;
    case Shown::WindowCommand:
        windowCommand();
        break;
    case Shown::PromptBoxOverDriveWindow:
        driveWindow(promptBox);
        break;
    case Shown::WindowCommandOverDriveWindow:
        driveWindow(windowCommand);
        break;
    }
    ASSERT_EQ(turnsAtPass.size(), kPasses);
    const int turnsBetween = turnsAtPass.constLast() - turnsAtPass.constFirst();
    if (c.turnAfterEveryStep)
        EXPECT_GE(turnsBetween, kPasses - 1) << "a turn of the box's event loop after every step";
    else
        EXPECT_EQ(turnsBetween, 0) << "the passes go on for the time slice";
}

INSTANTIATE_TEST_SUITE_P(
    Shown, LineSchedulerPace,
    ::testing::Values(PaceCase{"Nothing", Shown::Nothing, false}, PaceCase{"DriveWindow", Shown::DriveWindow, false},
                      PaceCase{"WindowCommand", Shown::WindowCommand, true},
                      PaceCase{"PromptBoxOverDriveWindow", Shown::PromptBoxOverDriveWindow, true},
                      PaceCase{"WindowCommandOverDriveWindow", Shown::WindowCommandOverDriveWindow, true}),
    [](const ::testing::TestParamInfo<PaceCase> &info) { return std::string(info.param.name); });

// Where a box asked for during a step is shown: what the step's wait runs (a signal, a timer,
// another window's handler) shows a message after the step; the step's own questions, and those
// of a window that belongs to the step, are shown at once.
struct WhereCase
{
    const char *name;
    bool fromTheWait;  // asked by a handler that the step's wait runs
    bool stepOwn;      // by a window of the running step
    PromptButtons buttons;
    bool shownInside;  // shown before the step ended
    bool stray;        // reported as a box that holds the line
};

void PrintTo(const WhereCase &c, std::ostream *os)
{
    *os << c.name;
}

class LineSchedulerBoxPlace : public ::testing::TestWithParam<WhereCase>
{
};

TEST_P(LineSchedulerBoxPlace, ShowsTheBoxWhereItMayOpen)
{
    const WhereCase &c = GetParam();
    PollingState flags;
    LineScheduler scheduler(flags);
    EventLoopWaiter waiter;
    ScriptedPrompt prompt;
    prompt.answerAllWith(PromptButton::Ok);
    QStringList events;
    prompt.whileShown = [&](const PromptRequest &request) { events << QStringLiteral("shown ") + request.text; };

    const auto askTwice = [&] {
        const auto ask = [&] {
            std::optional<boxtiming::StepOwn> own;
            if (c.stepOwn)
                own.emplace();
            events << QStringLiteral("answer %1").arg(int(prompt.ask({{}, QStringLiteral("Mail failed"),
                                                                      PromptIcon::Information, c.buttons})));
        };
        ask();
        ask();
    };
    const auto step = [&] {
        if (c.fromTheWait) {
            QTimer::singleShot(0, askTwice);
            waiter.wait(50, nullptr, [&] { return !events.isEmpty(); });
        } else {
            askTwice();
        }
        events << QStringLiteral("step ended");
    };

    ::testing::TestPartResultArray faults;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &faults);
        scheduler.enqueue("request", step);
    }
    // The test programs fail on a box that holds the line, once for each time it is asked for.
    ASSERT_EQ(faults.size(), c.stray ? 2 : 0);
    for (int i = 0; i < faults.size(); ++i)
        EXPECT_THAT(faults.GetTestPartResult(i).message(), ::testing::HasSubstr("a box asked for inside a wait of a step"));
    QCoreApplication::processEvents();

    const int okValue = int(PromptButton::Ok);
    const QString answer = QStringLiteral("answer %1").arg(okValue);
    if (c.shownInside) {
        EXPECT_EQ(events, (QStringList{QStringLiteral("shown Mail failed"), answer, QStringLiteral("shown Mail failed"),
                                       answer, QStringLiteral("step ended")}));
    } else {
        // OK at once; shown once (the second asking of the same message waited already) after the step.
        EXPECT_EQ(events, (QStringList{answer, answer, QStringLiteral("step ended"), QStringLiteral("shown Mail failed")}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Places, LineSchedulerBoxPlace,
    ::testing::Values(
        WhereCase{"MessageFromTheWait", true, false, PromptButton::Ok, false, false},
        WhereCase{"QuestionFromTheWait", true, false, PromptButton::Yes | PromptButton::No, true, true},
        WhereCase{"MessageOfTheStepItself", false, false, PromptButton::Ok, true, false},
        WhereCase{"QuestionOfTheStepItself", false, false, PromptButton::Yes | PromptButton::No, true, false},
        WhereCase{"QuestionOfTheStepsWindowFromTheWait", true, true, PromptButton::Yes | PromptButton::No, true, false},
        WhereCase{"MessageOfTheStepsWindowFromTheWait", true, true, PromptButton::Ok, true, false}),
    [](const ::testing::TestParamInfo<WhereCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace q740::test
