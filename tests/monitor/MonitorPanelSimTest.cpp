// The monitor panel from the main window's "Monitor Panel" command, online against the drive
// simulator: two signals chosen, "Monitor On", the meters follow the ramping motor, "Monitor Off",
// and the window closed.

#include "app-commands/CommandsSimFixture.h"
#include "app/RibbonIds.h"
#include "monitor/panel/MonitorWindowRules.h"
#include "monitor/panel/TMoni.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace q740::test {
namespace {

TEST_F(CommandsSim, MonitorPanelFollowsTheRampingMotor)
{
    startProgram();
    startDrive();
    // Manual clock mode, so simulated time only moves with the "clock step" commands below and the
    // three readings are spaced evenly.
    command(QStringLiteral("clock manual"));
    goOnline();
    // Run from the line, 45 Hz.
    command(QStringLiteral("set 1 0x0002 2"));
    command(QStringLiteral("set 1 0x0005 3"));

    struct Seen
    {
        QString caption;
        QString statusOn;
        QString statusOff;
        bool demoMenu = true;
        QList<double> speed;
        QList<double> frequency;
        double afterOff = -1;
        bool boxesBack = false;
    } seen;
    // Everything happens in the handler for the "Moni" window while it is open; results are copied
    // into seen and checked after press returns, because an ASSERT inside the lambda only leaves
    // the lambda.
    ModalScript script;
    script.on(QStringLiteral("Moni"), [&](QWidget *w) {
        auto *panel = qobject_cast<TMoni *>(w);
        ASSERT_NE(panel, nullptr) << "the monitor panel itself, not a stand-in";
        seen.caption = panel->windowTitle();
        seen.demoMenu = panel->controls().DemoMode->isEnabled();
        // SelectSignal takes the table row bound to a drive item and returns false when the box
        // cannot take it.
        ASSERT_TRUE(panel->SelectSignal(1, Tables().BoundRow(deiMotorSpeed)));
        ASSERT_TRUE(panel->SelectSignal(2, Tables().BoundRow(deiDemoMode1))); // the output frequency
        panel->controls().Start1->click();
        // The scheduled preparation must run before Timer1Timer refreshes the status text.
        session.Scheduler().dispatch(); // the preparation
        panel->Timer1Timer();
        seen.statusOn = panel->controls().StatusPanel2->text();
        command(QStringLiteral("set 1 0x2502 4500"));
        command(QStringLiteral("set 1 0x2501 1"));
        // Each round steps the clock by 1000 and dispatches four passes, so the polling can bring
        // new readings to both meters before they are recorded.
        for (int round = 0; round < 3; ++round) {
            command(QStringLiteral("clock step 1000"));
            for (int pass = 0; pass < 4; ++pass)
                session.Scheduler().dispatch();
            seen.speed << panel->meter(1).Gauge.value();
            seen.frequency << panel->meter(2).Gauge.value();
        }
        // Stop, then dispatch and refresh again, so that the off status and the meter reset can be
        // seen.
        panel->controls().Stop1->click();
        session.Scheduler().dispatch();
        panel->Timer1Timer();
        seen.statusOff = panel->controls().StatusPanel2->text();
        seen.afterOff = panel->meter(1).Gauge.value();
        seen.boxesBack = panel->signalBox(1)->isEnabled();
        panel->controls().CloseButton->click();
    });
    press(RibbonId::kMonitorPanel);
    // No pending entries means the "Moni" handler ran.
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(seen.caption, QStringLiteral("Q740 Monitor Panel : ONLINE"));
    EXPECT_FALSE(seen.demoMenu) << "opened online";
    EXPECT_EQ(seen.statusOn, QStringLiteral(" STATUS: ACTIVE"));
    ASSERT_EQ(seen.speed.size(), 3);
    // Both meters rise in each of the three rounds, so they follow the ramp.
    for (int round = 1; round < 3; ++round) {
        EXPECT_GT(seen.speed[round], seen.speed[round - 1]) << round;
        EXPECT_GT(seen.frequency[round], seen.frequency[round - 1]) << round;
    }
    EXPECT_GT(seen.frequency[0], 0);
    EXPECT_EQ(seen.statusOff, QStringLiteral(" STATUS: OFF (Click start button to activate monitor real-time)"));
    // After Monitor Off the meters read 0, the signal boxes are enabled again and the session's
    // monitor loop no longer runs.
    EXPECT_EQ(seen.afterOff, 0) << "the meters reset";
    EXPECT_TRUE(seen.boxesBack);
    EXPECT_FALSE(session.polling().MonitorLoopRunning);
    EXPECT_TRUE(events.contains(QStringLiteral("Monitor Panel: ACTIVATED")));
}

} // namespace
} // namespace q740::test
