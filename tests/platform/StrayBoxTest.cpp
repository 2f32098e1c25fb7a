// Which windows shown inside a wait of a step on the line the test programs take as strays (boxes
// that would hold the line until answered): the step's own box (a window of the running command
// asks whether to abort it) is not one, but a dialog opened from inside that box's event loop is;
// and a menu run there in an event loop of its own holds the step as a box does, while one that
// pops up holds nothing.

#include "platform/BoxTiming.h"
#include "platform/IWaiter.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMenu>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace q740 {
namespace {

// The faults the test programs' guard reports while run runs, whose text holds what.
int faultsWhile(const std::function<void()> &run, const char *what)
{
    ::testing::TestPartResultArray faults;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &faults);
        run();
    }
    int count = 0;
    for (int i = 0; i < faults.size(); ++i) {
        if (std::string(faults.GetTestPartResult(i).message()).find(what) != std::string::npos)
            ++count;
        else
            ADD_FAILURE() << faults.GetTestPartResult(i).message();
    }
    return count;
}

// A modal dialog, closed (Cancel) as soon as its event loop runs.
void runDialog(const QString &title)
{
    QDialog dialog;
    dialog.setWindowTitle(title);
    QTimer::singleShot(0, &dialog, &QDialog::reject);
    dialog.exec();
}

// ---- The step's own box ------------------------------------------------------------------------

enum class Opened {
    OwnBoxWindow,                 // the own box's window itself
    FromOwnBoxEventLoop,          // by a timer of the own box's event loop (a box without a window)
    FromOwnBoxWindowsEventLoop,   // by a timer of the event loop of the own box's window
    FromAWaitInsideOwnBox,        // by a timer of a wait begun inside the own box
    FromTheStepsWait,             // by a timer of the step's wait, no box of the step's own shown
};

struct OwnBoxCase
{
    const char *name;
    Opened opened;
    int strays;
};

void PrintTo(const OwnBoxCase &c, std::ostream *os)
{
    *os << c.name;
}

class StepOwnBox : public ::testing::TestWithParam<OwnBoxCase>
{
};

TEST_P(StepOwnBox, OnlyItsFirstWindowIsTheStepsOwn)
{
    const OwnBoxCase &c = GetParam();
    const int strays = faultsWhile(
        [&] {
            const boxtiming::Step step([](const QByteArray &, std::function<void()>) {});
            // The step's request waits; the transfer window's deactivation comes in meanwhile.
            const boxtiming::Wait requestWait;
            if (c.opened == Opened::FromTheStepsWait) {
                runDialog(QStringLiteral("Select a colour"));
                return;
            }
            // It asks whether to abort the transfer: a box of the step's own, shown at once.
            const boxtiming::StepOwn ownQuestion;
            const boxtiming::Open box;
            switch (c.opened) {
            case Opened::OwnBoxWindow:
                runDialog(QStringLiteral("Abort the transfer?"));
                break;
            case Opened::FromOwnBoxEventLoop: {
                QEventLoop boxLoop;
                QTimer::singleShot(0, &boxLoop, [&boxLoop] {
                    runDialog(QStringLiteral("Select a colour"));
                    boxLoop.quit();
                });
                boxLoop.exec();
                break;
            }
            case Opened::FromOwnBoxWindowsEventLoop: {
                QDialog question;
                question.setWindowTitle(QStringLiteral("Abort the transfer?"));
                QTimer::singleShot(0, &question, [&question] {
                    runDialog(QStringLiteral("Select a colour"));
                    question.reject();
                });
                question.exec();
                break;
            }
            case Opened::FromAWaitInsideOwnBox: {
                EventLoopWaiter waiter;
                bool shown = false;
                QTimer::singleShot(0, [&shown] {
                    runDialog(QStringLiteral("Select a colour"));
                    shown = true;
                });
                waiter.wait(1000, nullptr, [&shown] { return shown; });
                EXPECT_TRUE(shown);
                break;
            }
            case Opened::FromTheStepsWait:
                break;
            }
        },
        "a modal window shown inside a wait of a step on the line");
    EXPECT_EQ(strays, c.strays);
}

INSTANTIATE_TEST_SUITE_P(Windows, StepOwnBox,
                         ::testing::Values(OwnBoxCase{"OwnBoxWindow", Opened::OwnBoxWindow, 0},
                                           OwnBoxCase{"FromOwnBoxEventLoop", Opened::FromOwnBoxEventLoop, 1},
                                           OwnBoxCase{"FromOwnBoxWindowsEventLoop",
                                                      Opened::FromOwnBoxWindowsEventLoop, 1},
                                           OwnBoxCase{"FromAWaitInsideOwnBox", Opened::FromAWaitInsideOwnBox, 1},
                                           OwnBoxCase{"FromTheStepsWait", Opened::FromTheStepsWait, 1}),
                         [](const ::testing::TestParamInfo<OwnBoxCase> &info) { return std::string(info.param.name); });

// ---- Menus -------------------------------------------------------------------------------------

struct MenuCase
{
    const char *name;
    bool insideStepWait;
    bool exec; // QMenu::exec (a tool button's menu), else popup()
    int strays;
};

void PrintTo(const MenuCase &c, std::ostream *os)
{
    *os << c.name;
}

class MenuInStep : public ::testing::TestWithParam<MenuCase>
{
};

TEST_P(MenuInStep, AMenuRunInItsOwnEventLoopHoldsTheStep)
{
    const MenuCase &c = GetParam();
    QMenu menu;
    menu.setObjectName(QStringLiteral("ExportMenu"));
    menu.addAction(QStringLiteral("PDF Format"));
    const int strays = faultsWhile(
        [&] {
            std::optional<boxtiming::Step> step;
            std::optional<boxtiming::Wait> requestWait;
            if (c.insideStepWait) {
                step.emplace([](const QByteArray &, std::function<void()>) {});
                requestWait.emplace();
            }
            // Closed as the user would, from the event loop that runs after it was shown.
            QTimer::singleShot(0, &menu, &QMenu::close);
            if (c.exec) {
                menu.exec(QPoint(10, 10));
            } else {
                menu.popup(QPoint(10, 10));
                QCoreApplication::processEvents();
            }
            ASSERT_FALSE(menu.isVisible());
        },
        "a menu run in an event loop of its own inside a wait of a step on the line");
    EXPECT_EQ(strays, c.strays);
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuInStep,
                         ::testing::Values(MenuCase{"ExecInsideAStepsWait", true, true, 1},
                                           MenuCase{"PopupInsideAStepsWait", true, false, 0},
                                           MenuCase{"ExecOutsideAStep", false, true, 0}),
                         [](const ::testing::TestParamInfo<MenuCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace q740
