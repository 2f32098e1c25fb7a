// The logic of the data-transfer window (progress in percent, Abort, the question when another
// window becomes active, closing during a transfer) and of the factory-reset window (codes offered by software version, the
// caption question, cancel and "No Reset").

#include "TransferFixture.h"

#include "model/InitModeController.h"
#include "platform/IWaiter.h"
#include "session/LineScheduler.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace q740::test {
namespace {

// One row of the percent table: bar position, maximum, and the expected rounded percent, where -1
// means a zero or negative maximum leaves the shown percent unchanged.
struct PercentCase
{
    const char *name;
    int bar;
    int maximum;
    int percent; // -1: the bar is left as it is
};

class ProgressPercent : public ::testing::TestWithParam<PercentCase>
{
};

// PercentOf is checked on its own, then through a controller that first shows 10 of 50, which is
// 20 percent. A case with -1 must therefore still read 20, proving that SetBar under a maximum of
// 0 or -3 does not touch the bar.
TEST_P(ProgressPercent, IsTheRoundedShareOfTheMaximum)
{
    const PercentCase &c = GetParam();
    EXPECT_EQ(StatusWinController::PercentOf(c.bar, c.maximum), c.percent);
    // The controller here is built without the fixture, so the shared transfer flags are reset by
    // hand so that no earlier test's flags carry in.
    transferState().reset();
    ScriptedPrompt prompt;
    StatusWinController status(prompt);
    RecordingStatusView view;
    status.setView(&view);
    status.SetStatusMinMax(50);
    status.SetBar(10);
    status.SetStatusMinMax(c.maximum);
    status.SetBar(c.bar);
    EXPECT_EQ(status.Percent(), c.percent < 0 ? 20 : c.percent);
}

// Worked cases: 10/40 gives 25. 1/200 is 0.5 and rounds to 0, and 3/200 is 1.5 and rounds to 2, so
// ties go to the even neighbour. 2/3 gives 66.7 and rounds to 67. 9/7 is capped at 100.
INSTANTIATE_TEST_SUITE_P(Cases, ProgressPercent,
                         ::testing::Values(PercentCase{"Quarter", 10, 40, 25}, PercentCase{"NoMaximum", 10, 0, -1},
                                           PercentCase{"NegativeMaximum", 1, -3, -1}, PercentCase{"Start", 0, 7, 0},
                                           PercentCase{"End", 7, 7, 100}, PercentCase{"HalfDownToEven", 1, 200, 0},
                                           PercentCase{"HalfUpToEven", 3, 200, 2},
                                           PercentCase{"AboveHalf", 2, 3, 67}, PercentCase{"BeyondTheEnd", 9, 7, 100}),
                         [](const auto &info) { return std::string(info.param.name); });

// Showing clears TransferFinished and hiding sets it. The view receives the info text before
// "show", so the caption is in place when the window appears.
TEST_F(TransferTest, ShownAndHiddenByTheTransferOnly)
{
    status.SetInfo(QStringLiteral("Receiving data from the Q740"));
    status.ShowTransferWindow();
    EXPECT_FALSE(transferState().TransferFinished);
    EXPECT_TRUE(status.Shown());
    status.HideTransferWindow();
    EXPECT_TRUE(transferState().TransferFinished);
    EXPECT_EQ(view.log, QStringList({QStringLiteral("info:Receiving data from the Q740"), QStringLiteral("show"),
                                     QStringLiteral("hide")}));
}

// Abort only raises TransferCancelled. It neither hides the window nor asks anything, so the
// transfer loop must notice the flag and call HideTransferWindow itself.
TEST_F(TransferTest, AbortCancelsAtOnce)
{
    status.ShowTransferWindow();
    status.AbortClick();
    EXPECT_TRUE(transferState().TransferCancelled);
    EXPECT_TRUE(status.Shown()) << "the transfer hides it when it notices the flag";
    EXPECT_TRUE(m_prompt.shown().isEmpty());
    status.HideTransferWindow();
}

struct DeactivateCase
{
    const char *name;
    bool transferShown;
    bool cancelled;   // the transfer was cancelled before
    // PromptButton::None marks a case where no "Abort Data Transfer?" question may be shown, so no
    // answer is scripted.
    PromptButton answer; // None: no question
    bool cancels;
    // The view entries FormDeactivate adds, joined with spaces. The log is cleared after the
    // window is shown, so the initial "show" never appears.
    const char *viewLog; // after "show"
};

class AnotherWindowActive : public TransferTest, public ::testing::WithParamInterface<DeactivateCase>
{
};

TEST_P(AnotherWindowActive, AsksWhetherToAbortWhileATransferRuns)
{
    const DeactivateCase &c = GetParam();
    if (c.transferShown)
        status.ShowTransferWindow();
    // The case's flag is set after ShowTransferWindow so that FormDeactivate sees exactly this
    // value, whatever showing does to it.
    transferState().TransferCancelled = c.cancelled;
    view.log.clear();
    // The scripted prompt only answers questions it was told to expect, so the expectation is
    // registered just for the cases that must ask.
    if (c.answer != PromptButton::None)
        m_prompt.expect(QString::fromLatin1(StatusWinController::kAbortQuestion), c.answer);
    status.FormDeactivate();
    EXPECT_EQ(transferState().TransferCancelled, c.cancels);
    EXPECT_EQ(view.log.join(u' '), QString::fromLatin1(c.viewLog));
    if (c.answer != PromptButton::None) {
        // The question offers Yes and No with No as the default, so an accidental Enter keeps the
        // transfer running.
        EXPECT_EQ(m_prompt.shown().constLast().buttons, PromptButton::Yes | PromptButton::No);
        EXPECT_EQ(m_prompt.shown().constLast().defaultButton, PromptButton::No);
    }
    // Even after Yes hides the view, TransferFinished stays false while a transfer was shown. Only
    // the reset state with no transfer shown reads true.
    EXPECT_EQ(transferState().TransferFinished, !c.transferShown) << "a Yes leaves it to the transfer to end";
    EXPECT_EQ(status.Shown(), c.transferShown && c.answer != PromptButton::Yes);
}

// Four cases. No keeps going. Yes cancels and hides. Without a shown transfer nothing is asked. An
// already cancelled transfer is not asked about again, its flag stays set and the view gets no
// entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnotherWindowActive,
    ::testing::Values(DeactivateCase{"NoGoesOn", true, false, PromptButton::No, false, "show"},
                      DeactivateCase{"YesCancelsAndHides", true, false, PromptButton::Yes, true, "show hide"},
                      DeactivateCase{"NoTransferNoQuestion", false, false, PromptButton::None, false, ""},
                      DeactivateCase{"CancelledAlreadyNoQuestion", true, true, PromptButton::None, true, ""}),
    [](const auto &info) { return std::string(info.param.name); });

// Closing while a transfer is shown refuses the close, sets TransferCancelled, beeps once and
// shows "Data Transfer Aborted" with Ok. After the transfer has hidden the window and the flag is
// cleared, a second close succeeds and cancels nothing.
TEST_F(TransferTest, ClosingDuringATransferAbortsIt)
{
    status.ShowTransferWindow();
    m_prompt.expect(QString::fromLatin1(StatusWinController::kAborted), PromptButton::Ok);
    EXPECT_FALSE(status.FormClose()) << "the window stays until the transfer hides it";
    EXPECT_TRUE(transferState().TransferCancelled);
    EXPECT_EQ(m_prompt.beeps(), 1);
    status.HideTransferWindow();

    // The flag is cleared by hand so the check below shows that the idle close does not raise it
    // again.
    transferState().TransferCancelled = false;
    EXPECT_TRUE(status.FormClose()) << "without a transfer it simply closes";
    EXPECT_FALSE(transferState().TransferCancelled);
}

// The window's own boxes during the transfer's step. The transfer waits for the drive with the
// event loop running; another window made active meanwhile asks "Abort Data Transfer?", the close
// box says "Data Transfer Aborted": both are about the transfer itself and are shown at once,
// inside the step. A message that a timer of another window asks for while that box is up is not
// the transfer's: it waits for the step's end, as one asked for in any wait of a step.
struct OwnBoxCase
{
    const char *name;
    bool closeBox; // the close box, else another window made active
    const char *text;
    PromptButton answer;
};

class OwnBoxDuringTheStep : public TransferTest, public ::testing::WithParamInterface<OwnBoxCase>
{
};

// Two boxes are expected in order: the window's own box, then the other window's message. The
// whileShown hook logs each box. For the own box it runs a nested event loop whose zero-delay
// timer asks for the other message, as a foreign timer would while QDialog::exec runs.
TEST_P(OwnBoxDuringTheStep, ShownAtOnceAndWhatItsEventLoopAsksForAfterTheStep)
{
    const OwnBoxCase &c = GetParam();
    PollingState flags;
    LineScheduler scheduler(flags);
    EventLoopWaiter waiter;
    const QString own = QString::fromLatin1(c.text);
    const QString other = QStringLiteral("Mail failed");
    QStringList events;
    m_prompt.expect(own, c.answer).expect(other, PromptButton::Ok);
    m_prompt.whileShown = [&](const PromptRequest &request) {
        events << QStringLiteral("shown ") + request.text;
        if (request.text != own)
            return;
        // The box's event loop, as QDialog::exec runs it, runs a timer of another window.
        QEventLoop box;
        QTimer::singleShot(0, &box, [&] {
            m_prompt.inform(other);
            box.quit();
        });
        box.exec();
    };
    status.ShowTransferWindow();
    // Inside the step a zero-delay timer triggers the close box or the deactivation while the
    // waiter spins the event loop. The wait ends once the first box has been logged, and "step
    // ended" is appended afterwards.
    scheduler.enqueue("transfer", [&] {
        QTimer::singleShot(0, [&] {
            if (c.closeBox)
                EXPECT_FALSE(status.FormClose());
            else
                status.FormDeactivate();
        });
        waiter.wait(1000, nullptr, [&] { return !events.isEmpty(); });
        events << QStringLiteral("step ended");
    });
    QCoreApplication::processEvents();

    // The expected order is own box, then step's end, then the other message. So the own box ran
    // inside the step, and the message asked for from its event loop was held until the step
    // finished.
    EXPECT_EQ(events, (QStringList{QStringLiteral("shown ") + own, QStringLiteral("step ended"),
                                   QStringLiteral("shown ") + other}));
    // Only the close box cancels. Answering No to the abort question leaves TransferCancelled
    // unset.
    EXPECT_EQ(transferState().TransferCancelled, c.closeBox);
    status.HideTransferWindow();
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, OwnBoxDuringTheStep,
    ::testing::Values(OwnBoxCase{"AbortQuestion", false, StatusWinController::kAbortQuestion, PromptButton::No},
                      OwnBoxCase{"AbortedMessage", true, StatusWinController::kAborted, PromptButton::Ok}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Factory reset -----------------------------------------------------------------------------

TEST(FactoryResetChoices, CaptionsAndCodes)
{
    // Codes map to fixed captions, for example 8 is PLC initialization and 10 and 16 are the two
    // 3-wire variants. Outside 0..16 the caption is empty, as 17 and -1 show.
    EXPECT_EQ(InitModeController::ChoiceCaption(0), QStringLiteral("No Reset"));
    EXPECT_EQ(InitModeController::ChoiceCaption(8), QStringLiteral("PLC initialization"));
    EXPECT_EQ(InitModeController::ChoiceCaption(10), QStringLiteral("3-wire initialization (230/460V)"));
    EXPECT_EQ(InitModeController::ChoiceCaption(16), QStringLiteral("3-wire initialization (220/380V)"));
    EXPECT_TRUE(InitModeController::ChoiceCaption(17).isEmpty());
    EXPECT_TRUE(InitModeController::ChoiceCaption(-1).isEmpty());
}

struct OfferCase
{
    const char *name;
    int versionIndex;
    bool newCodesOffered;
};

class FactoryResetOffer : public ::testing::TestWithParam<OfferCase>
{
};

// Codes below 11 are offered in every software version. Codes 11 and up are offered only from
// version index 5. Selecting 13 where it is not offered is ignored and the selection stays 0.
TEST_P(FactoryResetOffer, NewerCodesOnlyFromIndexFive)
{
    ScriptedPrompt prompt;
    InitModeController init(prompt);
    init.FormShow(GetParam().versionIndex);
    for (int n = 0; n < InitModeController::kChoiceCount; ++n)
        EXPECT_EQ(init.IsOffered(n), n < 11 || GetParam().newCodesOffered) << n;
    init.Select(13);
    EXPECT_EQ(init.Selected(), GetParam().newCodesOffered ? 13 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FactoryResetOffer,
                         ::testing::Values(OfferCase{"Index0", 0, false}, OfferCase{"Index4", 4, false},
                                           OfferCase{"Index5", 5, true}, OfferCase{"Index13", 13, true}),
                         [](const auto &info) { return std::string(info.param.name); });

struct AcceptCase
{
    const char *name;
    int selected;
    PromptButton answer; // None: no question expected
    quint8 code;
};

class FactoryResetAccept : public ::testing::TestWithParam<AcceptCase>
{
protected:
    ScriptedPrompt prompt;
};

// FormShow(13) offers every code. AcceptClick asks "<caption>?" with Yes and No. Yes keeps the
// code and No leaves 0. Code 0 ("No Reset") asks nothing and yields 0. FormClose resets the
// selection, and the next FormShow clears the code again.
TEST_P(FactoryResetAccept, ConfirmsTheCaption)
{
    const AcceptCase &c = GetParam();
    InitModeController init(prompt);
    init.FormShow(13);
    init.Select(c.selected);
    if (c.answer != PromptButton::None)
        prompt.expect(InitModeController::ChoiceCaption(c.selected) + QLatin1Char('?'), c.answer);
    init.AcceptClick();
    EXPECT_EQ(init.InitializationCode(), c.code);
    if (c.answer != PromptButton::None) {
        EXPECT_EQ(prompt.shown().constLast().text, InitModeController::ChoiceCaption(c.selected) + QLatin1Char('?'));
        EXPECT_EQ(prompt.shown().constLast().buttons, PromptButton::Yes | PromptButton::No);
    }
    init.FormClose();
    EXPECT_EQ(init.Selected(), 0);
    init.FormShow(13);
    EXPECT_EQ(init.InitializationCode(), 0) << "every showing starts without a code";
}

// For example, PlcYes asks "PLC initialization?", gets Yes and yields code 8, while PlcNo asks the
// same question and yields 0.
INSTANTIATE_TEST_SUITE_P(Cases, FactoryResetAccept,
                         ::testing::Values(AcceptCase{"NoReset", 0, PromptButton::None, 0},
                                           AcceptCase{"PlcYes", 8, PromptButton::Yes, 8},
                                           AcceptCase{"PlcNo", 8, PromptButton::No, 0},
                                           AcceptCase{"TwoWire460Yes", 9, PromptButton::Yes, 9},
                                           AcceptCase{"NewestCodeYes", 16, PromptButton::Yes, 16}),
                         [](const auto &info) { return std::string(info.param.name); });

// Cancel discards the selection of code 3 without any question, so no code is kept after closing.
TEST(FactoryReset, CancelKeepsNoCode)
{
    ScriptedPrompt prompt;
    InitModeController init(prompt);
    init.FormShow(5);
    init.Select(3);
    init.CancelClick();
    init.FormClose();
    EXPECT_EQ(init.InitializationCode(), 0);
    EXPECT_TRUE(prompt.shown().isEmpty());
}

} // namespace
} // namespace q740::test
