// The data-transfer and factory-reset windows offscreen: what they show, the modeless
// data-transfer window with its Abort, Escape and close box and its question when another window
// becomes active, and the factory-reset choices by software version with the caption question.

#include "model/GaugeTr.h"
#include "model/InitF.h"
#include "model/TransferState.h"
#include "model/VarDriveState.h"
#include "session/LineScheduler.h"
#include "support/FreshSharedState.h"
#include "support/ScriptedPrompt.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace q740::test {
namespace {

// Drives the data-transfer window (TStatusWin with its StatusWinController) and the factory-reset
// window (TInitMode) offscreen, answering their questions through a ScriptedPrompt whose expected
// texts must all be used up by the end of each test. The tests play the transfer through the
// controller: it sets the bar's range and value, shows and hides the window, and sets shared
// transfer flags such as TransferCancelled and TransferFinished, which the tests then read back.
// The fixture clears that shared transfer state before and after each test, so a cancel or finish
// from one test cannot leak into the next. The factory-reset tests set the software version index
// before anything else, because the window offers its choices according to that index.
class TransferWindows : public ::testing::Test, protected FreshSharedState
{
protected:
    TransferWindows() { transferState().reset(); }
    ~TransferWindows() override
    {
        EXPECT_EQ(prompt.pendingCount(), 0);
        transferState().reset();
    }

    ScriptedPrompt prompt;
};

TEST_F(TransferWindows, DataTransferWindowShowsTheTransfer)
{
    StatusWinController controller(prompt);
    TStatusWin window(controller);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Data Transfer"));
    EXPECT_EQ(window.Cancel()->text(), QStringLiteral("&Abort"));
    EXPECT_EQ(window.ProgressBAR1()->minimum(), 0);
    EXPECT_EQ(window.ProgressBAR1()->maximum(), 100);
    EXPECT_FALSE(window.isVisible());

    // The range is 40 steps and the bar shows percent, so step 10 appears as 10 / 40 × 100, the 25
    // checked below.
    controller.SetStatusMinMax(40);
    controller.SetBar(0);
    controller.ShowTransferWindow();
    controller.SetInfo(QStringLiteral("Transferring data to the Q740"));
    controller.SetBar(10);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowModality(), Qt::NonModal) << "the rest of the program stays usable";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(window.Transfer_Label()->text(), QStringLiteral("Transferring data to the Q740"));
    EXPECT_EQ(window.ProgressBAR1()->value(), 25);

    // Hiding the window also sets TransferFinished in the shared transfer state.
    controller.HideTransferWindow();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(transferState().TransferFinished);
}

TEST_F(TransferWindows, AbortButtonAndEscapeCancel)
{
    StatusWinController controller(prompt);
    TStatusWin window(controller);
    controller.ShowTransferWindow();
    QTest::mouseClick(window.Cancel(), Qt::LeftButton);
    EXPECT_TRUE(transferState().TransferCancelled);
    EXPECT_TRUE(window.isVisible()) << "the transfer hides it when it notices";

    // The flag is cleared first, so the Escape check below proves that the key alone sets it
    // again.
    transferState().TransferCancelled = false;
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(transferState().TransferCancelled);
    // Neither Abort nor Escape asks a question; the question is reserved for another window taking
    // the activation.
    EXPECT_TRUE(prompt.shown().isEmpty());
    controller.HideTransferWindow();
}

// Another window of the program made active during a transfer: the window comes back to the front
// and asks; No goes on, Yes cancels and hides it. The transfer's own message boxes ask nothing.
TEST_F(TransferWindows, AnotherWindowActivatedAsksWhetherToAbort)
{
    StatusWinController controller(prompt);
    TStatusWin window(controller);
    // A second top-level widget gives the activation somewhere else to go.
    QWidget mainWindow;
    mainWindow.show();
    controller.ShowTransferWindow();
    // The transfer window must hold the activation first; the question comes only when it loses
    // it.
    QApplication::setActiveWindow(&window);
    ASSERT_EQ(QApplication::activeWindow(), &window);
    // The question comes from the event loop, after the activation has been handled.
    const auto settle = [] {
        // Several passes are run, because the question is posted only after the activation change
        // has been handled.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    };

    // The answer is scripted before the activation moves, since the question appears during
    // settle().
    prompt.expect(QStringLiteral("Abort Data Transfer?"), PromptButton::No);
    QApplication::setActiveWindow(&mainWindow);
    settle();
    EXPECT_EQ(prompt.shown().size(), 1);
    EXPECT_FALSE(transferState().TransferCancelled);
    EXPECT_TRUE(window.isVisible());
    // The activation goes back to the transfer window, so that the next loss of it is a fresh one.
    QApplication::setActiveWindow(&window);
    settle();

    // A message box of the transfer itself (modal) takes the activation: no question.
    QDialog box(&window);
    box.setModal(true);
    box.show();
    QApplication::setActiveWindow(&box);
    settle();
    // The count stays at one, because a modal box owned by the transfer window does not count as
    // another window.
    EXPECT_EQ(prompt.shown().size(), 1);
    box.hide();
    QApplication::setActiveWindow(&window);
    settle();

    prompt.expect(QStringLiteral("Abort Data Transfer?"), PromptButton::Yes);
    QApplication::setActiveWindow(&mainWindow);
    settle();
    EXPECT_EQ(prompt.shown().size(), 2);
    EXPECT_TRUE(transferState().TransferCancelled);
    // Yes hides the window at once, but TransferFinished stays unset until HideTransferWindow is
    // called for the end of the transfer.
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(transferState().TransferFinished) << "until the transfer ends";
    controller.HideTransferWindow();
    EXPECT_TRUE(transferState().TransferFinished);
}

TEST_F(TransferWindows, CloseBoxDuringATransferAbortsAndKeepsTheWindow)
{
    StatusWinController controller(prompt);
    TStatusWin window(controller);
    controller.ShowTransferWindow();
    prompt.expect(QStringLiteral("Data Transfer Aborted"), PromptButton::Ok);
    // close() returns false because the close is refused while a transfer runs; the window stays
    // up, the transfer is marked cancelled, and there is one beep and one informing message.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(transferState().TransferCancelled);
    EXPECT_EQ(prompt.beeps(), 1);
    controller.HideTransferWindow();
}

// The window shown at a transfer's start paints at once, running the event loop: a message that
// a timer of another window asks for there is inside the transfer's step, and is shown after it.
TEST_F(TransferWindows, AMessageAskedForAsTheWindowPaintsWaitsForTheStepsEnd)
{
    StatusWinController controller(prompt);
    TStatusWin window(controller);
    PollingState flags;
    // The step runs inside the scheduler, so the timer below fires while a transfer step is under
    // way.
    LineScheduler scheduler(flags);
    QStringList events;
    prompt.expect(QStringLiteral("Mail failed"));
    // Records the moment each message is actually shown, so its order against the end of the step
    // can be checked.
    prompt.whileShown = [&](const PromptRequest &request) { events << QStringLiteral("shown ") + request.text; };
    scheduler.enqueue("transfer", [&] {
        // A zero-delay timer fires when ShowTransferWindow runs the event loop to paint, that is,
        // inside the step.
        QTimer::singleShot(0, [&] { prompt.inform(QStringLiteral("Mail failed")); });
        controller.ShowTransferWindow();
        events << QStringLiteral("step ended");
        controller.HideTransferWindow();
    });
    // One pass runs the queued step; the message must come only after "step ended" has been
    // recorded.
    QCoreApplication::processEvents();
    EXPECT_EQ(events, (QStringList{QStringLiteral("step ended"), QStringLiteral("shown Mail failed")}));
}

// One factory-reset case: the software version index, the choice clicked, the answer to the
// caption question (None means no question is expected), and the code the window must end with.
struct ResetWindowCase
{
    const char *name;
    int versionIndex;
    int choice;
    PromptButton answer;
    quint8 code;
};

class FactoryResetWindow : public TransferWindows, public ::testing::WithParamInterface<ResetWindowCase>
{
};

TEST_P(FactoryResetWindow, OffersTheCodesOfTheVersionAndConfirmsTheChoice)
{
    const ResetWindowCase &c = GetParam();
    // Set before the window is made, because the choices it shows depend on this index.
    driveState().SoftwareVersionIndex = c.versionIndex;
    TInitMode window(prompt);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("System Clear / Factory Reset"));
    // Builds the choices now, so the buttons can be checked before the window is shown.
    window.ensureBuilt();
    EXPECT_EQ(window.AcceptButton()->text(), QStringLiteral("&Accept"));
    EXPECT_EQ(window.AcceptButton()->toolTip(), QStringLiteral("Accept selection"));
    EXPECT_EQ(window.CancelButton()->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(window.CancelButton()->toolTip(), QStringLiteral("Cancel operation"));
    EXPECT_FALSE(window.findChildren<QLabel *>().isEmpty());
    window.show();
    for (int n = 0; n < InitModeController::kChoiceCount; ++n) {
        EXPECT_EQ(window.Choice(n)->text(), InitModeController::ChoiceCaption(n));
        // Choices 11 and above appear only from version index 5; below that, only the first 11 are
        // offered.
        EXPECT_EQ(window.Choice(n)->isVisible(), n < 11 || c.versionIndex >= 5) << n;
    }
    EXPECT_TRUE(window.Choice(0)->isChecked());

    // A hidden choice is left unclicked, so the selection stays at choice 0.
    if (window.Choice(c.choice)->isVisible())
        QTest::mouseClick(window.Choice(c.choice), Qt::LeftButton, {}, QPoint(4, 4));
    // No question is scripted for None: accepting choice 0, or a choice that stays unselected
    // because it is hidden, must not ask anything.
    if (c.answer != PromptButton::None)
        prompt.expect(InitModeController::ChoiceCaption(c.choice) + QLatin1Char('?'), c.answer);
    QTest::mouseClick(window.AcceptButton(), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible()) << "Accept closes the window in every case";
    // Yes gives the choice's own number as the code, while No or choice 0 gives 0; for example,
    // PlcNo picks 8, declines, and ends with 0.
    EXPECT_EQ(window.InitializationCode(), c.code);
    EXPECT_TRUE(window.Choice(0)->isChecked()) << "the next showing starts at \"No Reset\"";
}

// Version 13 offers every choice; version 4 still offers 8 but hides 15; version 5 is the first
// index that shows 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, FactoryResetWindow,
    ::testing::Values(ResetWindowCase{"NoResetWritesNothing", 13, 0, PromptButton::None, 0},
                      ResetWindowCase{"PlcYes", 13, 8, PromptButton::Yes, 8},
                      ResetWindowCase{"PlcNo", 4, 8, PromptButton::No, 0},
                      ResetWindowCase{"NewCodeFromIndexFive", 5, 15, PromptButton::Yes, 15},
                      ResetWindowCase{"NewCodeHiddenAtIndexFour", 4, 15, PromptButton::None, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// Made at start-up and seldom opened: the choices wait for the first showing, which offers those of
// the software version selected while the window was hidden.
TEST_F(TransferWindows, FactoryResetChoicesAreBuiltAtTheFirstShowingForTheVersionSelectedBefore)
{
    // Version 4 is set while the window is hidden and changed to 13 before the window is shown, to
    // prove the choices follow the later value.
    driveState().SoftwareVersionIndex = 4;
    TInitMode window(prompt);
    EXPECT_FALSE(window.isBuilt());
    // Nothing is built yet: there are no child widgets and no choice buttons.
    EXPECT_TRUE(window.findChildren<QWidget *>().isEmpty());
    EXPECT_EQ(window.Choice(0), nullptr);
    EXPECT_TRUE(window.isModal());
    // Closed before it was ever shown: nothing to reset, no code.
    window.reject();
    EXPECT_EQ(window.InitializationCode(), 0);
    EXPECT_FALSE(window.isBuilt());

    driveState().SoftwareVersionIndex = 13;
    window.show();
    EXPECT_TRUE(window.isBuilt());
    // Choice 15 is visible, so the build used index 13, not the 4 that was set when the window was
    // made.
    EXPECT_TRUE(window.Choice(15)->isVisible());
    EXPECT_TRUE(window.Choice(0)->isChecked());
    QTest::mouseClick(window.Choice(15), Qt::LeftButton, {}, QPoint(4, 4));
    prompt.expect(InitModeController::ChoiceCaption(15) + QLatin1Char('?'), PromptButton::Yes);
    QTest::mouseClick(window.AcceptButton(), Qt::LeftButton);
    EXPECT_EQ(window.InitializationCode(), 15);
}

TEST_F(TransferWindows, FactoryResetCancelKeepsNoCode)
{
    driveState().SoftwareVersionIndex = 13;
    TInitMode window(prompt);
    window.show();
    // A choice other than the default is picked before Cancel, so the code 0 and the return to
    // choice 0 below come from Cancel itself.
    QTest::mouseClick(window.Choice(3), Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseClick(window.CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.InitializationCode(), 0);
    EXPECT_TRUE(window.Choice(0)->isChecked());
}

} // namespace
} // namespace q740::test
