// The keypad from the main window's keypad command, online against the drive simulator: serial
// control, RUN, a reference and STOP reach the drive and the keypad's LEDs follow.

#include "CommandsSimFixture.h"
#include "app/RibbonIds.h"
#include "foundation/instruments/Led.h"
#include "monitor/keypad/TOperatorPanel.h"

#include <QAction>
#include <QLineEdit>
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

} // namespace
} // namespace q740::test
