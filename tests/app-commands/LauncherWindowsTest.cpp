// The main window's buttons that open drive windows, pressed in the running program while offline:
// each shows its window modally (the functions not built yet are stand-ins by the same name; the
// keypad demonstration is the real one), the drive windows as demonstrations, and the keypad holds
// the busy counter while it is shown.

#include "CommandsSimFixture.h"
#include "app/RibbonIds.h"
#include "monitor/keypad/TSimForm.h"
#include "monitor/trend/TTrender.h"
#include "support/EventLoopTurns.h"

#include <QGroupBox>

#include <QDialog>

namespace q740::test {
namespace {

struct LauncherCase
{
    const char *control;
    const char *window;
};

void PrintTo(const LauncherCase &c, std::ostream *os)
{
    *os << c.control;
}

class Launchers : public CommandsSim, public ::testing::WithParamInterface<LauncherCase>
{
};

TEST_P(Launchers, OpenTheirWindowModally)
{
    const LauncherCase &c = GetParam();
    startProgram();
    int busyWhileShown = -1;
    ModalScript script;
    const bool demo = QByteArray(c.control) == RibbonId::kKeypadDemo;
    bool realDemo = false;
    script.on(QString::fromLatin1(c.window), [this, &busyWhileShown, &realDemo](QWidget *window) {
        busyWhileShown = pollingState().BusyCount.load();
        realDemo = qobject_cast<TSimForm *>(window) != nullptr;
        static_cast<QDialog *>(window)->reject();
    });
    const QString name = QString::fromLatin1(c.window);
    EXPECT_EQ(windows().madeWindow(name), nullptr) << "made when first opened, not at start";
    press(c.control);
    EXPECT_EQ(script.pending(), 0);
    QWidget *made = windows().madeWindow(name);
    ASSERT_NE(made, nullptr);
    // A second press shows the same window again.
    ModalScript again;
    QWidget *shownAgain = nullptr;
    again.on(name, [&shownAgain](QWidget *window) {
        shownAgain = window;
        static_cast<QDialog *>(window)->reject();
    });
    press(c.control);
    EXPECT_EQ(again.pending(), 0);
    EXPECT_EQ(shownAgain, made);
    EXPECT_EQ(windows().madeWindow(name), made);
    const bool keypad = QByteArray(c.control) == RibbonId::kKeypad;
    const bool selection = QByteArray(c.control) == RibbonId::kDriveModel;
    EXPECT_EQ(busyWhileShown, (keypad || selection) ? 1 : 0) << "only the keypad and the selection hold the line";
    EXPECT_EQ(pollingState().BusyCount.load(), 0);
    if (demo)
        EXPECT_TRUE(realDemo) << "the keypad demonstration itself, not a stand-in";
}

INSTANTIATE_TEST_SUITE_P(Buttons, Launchers,
                         ::testing::Values(LauncherCase{RibbonId::kMonitorPanel, "Moni"},
                                           LauncherCase{RibbonId::kTrendRecorder, "Trender"},
                                           LauncherCase{RibbonId::kDiagnostics, "StatFault"},
                                           LauncherCase{RibbonId::kKeypad, "OperatorPanel"},
                                           LauncherCase{RibbonId::kKeypadDemo, "SimForm"},
                                           LauncherCase{RibbonId::kPlcEditor, "PLCForm1"},
                                           LauncherCase{RibbonId::kSetupExamples, "TerminalConnections"},
                                           LauncherCase{RibbonId::kDriveModel, "CtrlMeth"}),
                         [](const ::testing::TestParamInfo<LauncherCase> &info) {
                             return std::string(info.param.control);
                         });

// The line's pace under the drive windows that only poll: a loop's passes that come back to back
// go on for the scheduler's time slice under them, with no turn of the event loop between two, as
// with no window shown (a box shown instead gets a turn after every step).
class PollingWindowPace : public CommandsSim, public ::testing::WithParamInterface<LauncherCase>
{
};

TEST_P(PollingWindowPace, NoTurnOfTheEventLoopBetweenBackToBackPasses)
{
    const LauncherCase &c = GetParam();
    startProgram();
    LineScheduler &scheduler = session.Scheduler();
    scheduler.setTimeSlice(60000); // never runs out here: the passes take no time

    constexpr int kPasses = 10;
    QList<int> turnsAtPass; // the event loop's turns counted when each pass started
    EventLoopTurns turns;
    ModalScript script;
    script.on(QString::fromLatin1(c.window), [&](QWidget *window) {
        // The passes run from the window's event loop; the last one closes it.
        scheduler.startLoop(LineScheduler::LoopKind::Monitor, [&, window] {
            turnsAtPass << turns.count();
            if (turnsAtPass.size() < kPasses)
                return;
            scheduler.stopLoop(LineScheduler::LoopKind::Monitor);
            turns.stop();
            static_cast<QDialog *>(window)->reject();
        });
        turns.start();
    });
    press(c.control);
    EXPECT_EQ(script.pending(), 0);
    turns.stop();

    ASSERT_EQ(turnsAtPass.size(), kPasses);
    EXPECT_EQ(turnsAtPass.constLast() - turnsAtPass.constFirst(), 0) << "the passes go on for the time slice";
}

INSTANTIATE_TEST_SUITE_P(DriveWindows, PollingWindowPace,
                         ::testing::Values(LauncherCase{RibbonId::kMonitorPanel, "Moni"},
                                           LauncherCase{RibbonId::kTrendRecorder, "Trender"},
                                           LauncherCase{RibbonId::kDiagnostics, "StatFault"},
                                           LauncherCase{RibbonId::kKeypad, "OperatorPanel"},
                                           LauncherCase{RibbonId::kPlcEditor, "PLCForm1"}),
                         [](const ::testing::TestParamInfo<LauncherCase> &info) {
                             return std::string(info.param.window);
                         });

TEST_F(CommandsSim, DriveWindowsOpenAsDemonstrationsOffline)
{
    startProgram();
    ModalScript script;
    bool demo = false;
    bool playback = false;
    script.on(QStringLiteral("Moni"), [this, &demo](QWidget *w) {
        demo = pollingState().OfflineDemoMode;
        static_cast<QDialog *>(w)->reject();
    });
    script.on(QStringLiteral("Trender"), [this, &playback](QWidget *w) {
        EXPECT_NE(qobject_cast<TTrender *>(w), nullptr) << "the trend recorder itself, not a stand-in";
        playback = pollingState().TrendPlaybackOnly && qobject_cast<TTrender *>(w)->controls().Trigger1
            && !qobject_cast<TTrender *>(w)->controls().Trigger1->isEnabled();
        static_cast<QDialog *>(w)->reject();
    });
    press(RibbonId::kMonitorPanel);
    press(RibbonId::kTrendRecorder);
    EXPECT_TRUE(demo);
    EXPECT_TRUE(playback);
}

TEST_F(CommandsSim, StatusPanelsRunTheirCommands)
{
    startProgram();
    ModalScript script;
    script.on(QStringLiteral("CtrlMeth"), [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    QTest::mouseClick(form().statusPanel(QStringLiteral("StatusPanel2")), Qt::LeftButton);
    EXPECT_EQ(script.pending(), 0);
    // The link panel runs the online command: the link window, left with Cancel.
    script.on(QStringLiteral("SerialSetup"), [this](QWidget *w) {
        EXPECT_FALSE(form().action(QString::fromLatin1(RibbonId::kOnline))->isChecked())
            << "the button shows the link while it is open";
        static_cast<QDialog *>(w)->reject();
    });
    QTest::mouseClick(form().statusPanel(QStringLiteral("StatusPanel1")), Qt::LeftButton);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_FALSE(form().action(QString::fromLatin1(RibbonId::kOnline))->isChecked());
    EXPECT_FALSE(linkState().DriveOnline);
}

} // namespace
} // namespace q740::test
