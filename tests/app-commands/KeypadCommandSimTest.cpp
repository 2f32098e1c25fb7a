// The keypad online against the drive simulator: from the main window's keypad command serial
// control, RUN, a reference and STOP reach the drive and the keypad's LEDs follow; from the trend
// recorder's menu beside its running loop it polls and stops the motor, whatever window was opened
// offline before.

#include "CommandsSimFixture.h"
#include "app/RibbonIds.h"
#include "foundation/instruments/Led.h"
#include "foundation/KroUiHelper.h"
#include "monitor/keypad/TOperatorPanel.h"
#include "monitor/trend/TTrender.h"
#include "monitor/trend/TrenderDisplay.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace q740::test {
namespace {

TEST_F(CommandsSim, KeypadCommandDrivesTheMotorOnline)
{
    startProgram();
    startDrive();
    command(QStringLiteral("clock manual"));
    goOnline();
    programOptions().ShowKeypadWarning = false;
    const auto reg = [this](int address) { return simRegisters(1, address).value(0); };

    struct Seen
    {
        QString caption;
        bool serial = false;
        bool cseq = false;
        int runBit = -1;
        int reference = -1;
        bool runLed = false;
        int stopBit = -1;
        bool stopLed = false;
        bool busy = false;
    } seen;
    ModalScript script;
    script.on(QStringLiteral("OperatorPanel"), [&](QWidget *w) {
        auto *panel = static_cast<TOperatorPanel *>(w);
        // The window's own ticks mark a cycle due; the test runs the cycles.
        const auto cycles = [&](int n) {
            for (int i = 0; i < n; ++i) {
                panel->controller().Timer1Timer();
                session.Scheduler().dispatch();
            }
        };
        seen.caption = panel->windowTitle();
        seen.busy = pollingState().BusyCount.load() == 1;
        cycles(1);
        panel->On1->trigger();
        cycles(2);
        seen.serial = reg(0x0002) == 2 && reg(0x0005) == 3;
        seen.cseq = panel->CSEQ->isLit() && panel->CREF->isLit();
        panel->RUN1->click();
        cycles(1);
        seen.runBit = reg(0x2501) & 1;
        panel->REF1->setText(QStringLiteral("30") + LocaleDecimalSeparator() + QStringLiteral("00"));
        panel->REF1Exit();
        cycles(1);
        seen.reference = reg(0x2502);
        command(QStringLiteral("clock step 2000"));
        cycles(2);
        seen.runLed = panel->RUNLED->isLit();
        panel->STOP1->click();
        cycles(1);
        seen.stopBit = reg(0x2501) & 1;
        command(QStringLiteral("clock step 60000"));
        cycles(2);
        seen.stopLed = panel->STOPLED->isLit() && !panel->RUNLED->isLit();
        prompt.expect(QString::fromLatin1(KeypadText::ExitQuestion), PromptButton::No);
        panel->ExitClick();
    });
    press(RibbonId::kKeypad);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(seen.caption, QString::fromLatin1(KeypadText::CaptionOnline));
    EXPECT_TRUE(seen.busy) << "the keypad holds the line while shown";
    EXPECT_TRUE(seen.serial);
    EXPECT_TRUE(seen.cseq);
    EXPECT_EQ(seen.runBit, 1);
    EXPECT_EQ(seen.reference, 3000);
    EXPECT_TRUE(seen.runLed);
    EXPECT_EQ(seen.stopBit, 0);
    EXPECT_TRUE(seen.stopLed);
    EXPECT_FALSE(pollingState().KeypadActive);
    EXPECT_TRUE(events.contains(QStringLiteral("Keypad RUN command, address: 1")));
}

// The monitor panel opened offline leaves the program in its offline demonstration; the trend
// recorder opened once online must not hand that on to the keypad it opens beside its loop.
TEST_F(CommandsSim, KeypadFromTheTrendRecorderPollsAfterAnOfflineMonitorPanel)
{
    startProgram();
    startDrive();
    motorRunningFromTheLine();
    const auto reg = [this](int address) { return simRegisters(1, address).value(0); };

    ModalScript offline;
    offline.on(QStringLiteral("Moni"), [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
    press(RibbonId::kMonitorPanel);
    ASSERT_EQ(offline.pending(), 0);
    ASSERT_TRUE(pollingState().OfflineDemoMode) << "the monitor panel ran its offline demonstration";
    goOnline();

    struct Seen
    {
        bool menuEnabled = false;
        bool shown = false;
        QString caption;
        int statusReads = 0;
        bool cseq = false;
        bool runLed = false;
        int stopBit = -1;
    } seen;
    ModalScript script;
    script.on(QStringLiteral("Trender"), [&](QWidget *w) {
        auto *trender = static_cast<TTrender *>(w);
        TOperatorPanel *panel = trendRecorderOn(*trender);
        if (!panel)
            return;
        // Passes of the loop, each with a keypad cycle after it while the keypad is shown.
        const auto steps = [&](int n) {
            for (int i = 0; i < n; ++i) {
                panel->controller().Timer1Timer();
                session.Scheduler().dispatch();
            }
        };
        steps(1); // the maxima; then the menu's "Keypad" is usable
        seen.menuEnabled = trender->controls().DigitalOperator1->isEnabled();
        trender->controls().DigitalOperator1->trigger();
        // The keypad opens at the end of the loop's next pass.
        for (int i = 0; i < 2 && !panel->isVisible(); ++i)
            steps(1);
        seen.shown = panel->isVisible();
        seen.caption = panel->windowTitle();
        newRequests();
        steps(6);
        for (const SimRequest &request : withFunction(newRequests(), 3)) {
            if (request.address == 0x0002)
                ++seen.statusReads; // the run source: the keypad's serial-control LED
        }
        seen.cseq = panel->CSEQ->isLit();
        seen.runLed = panel->RUNLED->isLit();
        panel->STOP1->click();
        steps(4);
        seen.stopBit = reg(0x2501) & 1;
        prompt.expect(QString::fromLatin1(KeypadText::ExitQuestion), PromptButton::No);
        panel->ExitClick();
        trender->controls().STOP1->click();
        trender->reject();
    });
    press(RibbonId::kTrendRecorder);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(seen.menuEnabled);
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.caption, QString::fromLatin1(KeypadText::CaptionOnline));
    EXPECT_GT(seen.statusReads, 0) << "the keypad polls the drive";
    EXPECT_TRUE(seen.cseq);
    EXPECT_TRUE(seen.runLed);
    EXPECT_EQ(seen.stopBit, 0);
    EXPECT_TRUE(events.contains(QStringLiteral("Keypad STOP command, address: 1")));
    for (const QString &text : prompt.shownTexts())
        EXPECT_FALSE(text.contains(KeypadText::ControlOffText("STOP"))) << text.toStdString();
    EXPECT_FALSE(pollingState().KeypadActive);
    EXPECT_FALSE(pollingState().TrendLoopRunning);
}

} // namespace
} // namespace q740::test
