// The start-up wizard in the running program, online to the drive simulator: opened from its
// ribbon button, it holds the line so the heartbeat sends nothing while it is shown, and working
// through it to the transfer sends no request at all; it changes the program's values only.

#include "CommandsSimFixture.h"

#include "app/dialogs/TQuickSetup.h"
#include "app/RibbonIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace q740::test {
namespace {

TEST_F(CommandsSim, StartupWizardSendsNothingToTheDrive)
{
    startProgram();
    startDrive();
    goOnline();
    programOptions().ConfirmProgramParameterChange = true;
    // With nothing holding the line the heartbeat asks the drive.
    lifecycle().Timer2Timer();
    ASSERT_FALSE(newRequests().isEmpty());
    const Currency drivePreset = Currency::fromWhole(driveRegister(1, rowOf(QStringLiteral("05-02"))));

    qsizetype sentWhileShown = -1;
    qsizetype sentByTheHeartbeat = -1;
    ModalScript script;
    script.on(QStringLiteral("QuickSetup"), [&](QWidget *window) {
        auto *wizard = static_cast<TQuickSetup *>(window);
        sentWhileShown = newRequests().size();
        lifecycle().Timer2Timer();
        sentByTheHeartbeat = newRequests().size();

        const auto click = [wizard](const char *name) {
            auto *button = wizard->findChild<QAbstractButton *>(QLatin1String(name));
            ASSERT_NE(button, nullptr) << name;
            button->click();
        };
        click("APPSELECT3");
        click("NextStepButton");
        QTest::mouseClick(wizard->findChild<QLabel *>(QStringLiteral("B000_RTC")), Qt::LeftButton);
        click("NextStepButton");
        click("NextStepButton");
        click("NextStepButton");
        auto *preset = wizard->findChild<QLineEdit *>(QStringLiteral("A061"));
        ASSERT_NE(preset, nullptr);
        preset->setFocus(Qt::MouseFocusReason);
        preset->selectAll();
        QTest::keyClicks(preset, QStringLiteral("23.5"));
        click("NextStepButton");
        prompt.expect(QStringLiteral("Settings will now be transfered to program memory!, Continue?"), PromptButton::Yes);
        prompt.expect(QStringLiteral("Settings have been transfered to program memory!"), PromptButton::Yes);
        click("cxButton1");
        EXPECT_FALSE(wizard->isVisible());
    });
    // The registry made the wizard in place of a stand-in.
    auto *wizard = qobject_cast<TQuickSetup *>(windows().window(QStringLiteral("QuickSetup")));
    ASSERT_NE(wizard, nullptr);
    press(RibbonId::kStartupWizard);
    EXPECT_EQ(script.pending(), 0);

    EXPECT_EQ(sentWhileShown, 0);
    EXPECT_EQ(sentByTheHeartbeat, 0) << "the heartbeat stands back while the wizard is shown";
    EXPECT_TRUE(newRequests().isEmpty()) << "working through the wizard sends nothing";
    EXPECT_EQ(GetParameterValue(params(), rowOf(QStringLiteral("00-02")), column()), 4_cy);
    EXPECT_EQ(GetParameterValue(params(), rowOf(QStringLiteral("05-02")), column()), 23.5_cy);
    EXPECT_EQ(GetParameterValue(params(), rowOf(QStringLiteral("01-00")), column()), 16_cy);
    EXPECT_EQ(Currency::fromWhole(driveRegister(1, rowOf(QStringLiteral("05-02")))), drivePreset);
    EXPECT_EQ(pollingState().BusyCount.load(), 0);
}

} // namespace
} // namespace q740::test
