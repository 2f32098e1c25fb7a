// The checks before a single-parameter write: going online without the link window, the drive
// scan, the software-version rule, the control-mode question and the two model questions (an
// unknown model counts as another model, and then model-dependent rows stay out).

#include "TransferFixture.h"

#include <vector>

namespace q740::test {
namespace {

// One prompt the check is expected to show, with the button the test prompt answers it with.
struct Answer
{
    const char *text;
    PromptButton button;
};

// Fields after expected are given by position in the cases. mode is the argument to
// CheckBeforeTransmit and online is the starting link state. goOnline is the result of the
// go-online attempt and standardSoftware sets the program option. leavesOutModel is the expected
// LeavesOutModelDependent afterwards.
struct CheckCase
{
    const char *name;
    ScannedDrive scan;
    std::vector<Answer> prompts;
    bool expected;
    int mode = 1;
    bool online = true;
    bool goOnline = true;
    bool standardSoftware = false;
    bool leavesOutModel = false;
};

class CheckBeforeTransmit : public TransferTest, public ::testing::WithParamInterface<CheckCase>
{
};

TEST_P(CheckBeforeTransmit, DecidesWhetherToGoOn)
{
    const CheckCase &c = GetParam();
    linkState().DriveOnline = c.online;
    goOnlineResult = c.goOnline;
    setScan(c.scan);
    programOptions().StandardSoftwareMode = c.standardSoftware;
    // The program side is fixed at flash number 124, model code 36 and control-mode column 0. Each
    // case's scan differs from these in the value it tests.
    driveState().SelectedFlashNo = 124;
    driveState().DriveModelCode = 36;
    driveState().ControlModeColumn = 0;
    // Prompts are queued in the order the check is expected to ask them.
    for (const Answer &a : c.prompts)
        m_prompt.expect(QString::fromLatin1(a.text), a.button);

    EXPECT_EQ(transmit.CheckBeforeTransmit(c.mode), c.expected);
    EXPECT_EQ(transmit.LeavesOutModelDependent(), c.leavesOutModel);
    // The check should try to go online only when the link starts offline, and then exactly once.
    EXPECT_EQ(goOnlineCalls, c.online ? 0 : 1);
    // The drive is scanned once when the link ends up online, and never when going online failed.
    EXPECT_EQ(scans, linkState().DriveOnline ? 1 : 0);
    // None of these checks may send a request to the drive.
    EXPECT_TRUE(requests().isEmpty());
}

using Scan = ScannedDrive;
constexpr PromptButton Yes = PromptButton::Yes;
constexpr PromptButton No = PromptButton::No;
constexpr PromptButton Abort = PromptButton::Abort;
constexpr PromptButton Ok = PromptButton::Ok;
const char *const kRefused = Transmit::kVersionRefused;
const char *const kNewer = Transmit::kVersionQuestion;
const char *const kModel = Transmit::kModelQuestion;
// The second model question is queued by this text, not by the Transmit constant used further
// down.
const char *const kModelWarning = "Continue?";

// Only 124 and 125 pass the version rule. 123, 131 and the four-digit 1241 get the refusal, and
// 125 brings the newer-version question. 999 fails without any prompt. Standard software mode
// accepts 123 with no question. The control-mode question comes only in mode 1. Model codes 40 and
// 0 differ from 36 and lead to both model questions. The last lambda names each generated test
// after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckBeforeTransmit,
    ::testing::Values(
        CheckCase{"SameDrive", Scan{true, 124, 36, 0}, {}, true},
        CheckCase{"OfflineGoesOnline", Scan{true, 124, 36, 0}, {}, true, 1, false},
        CheckCase{"OfflineAndStaysOffline",
                  Scan{true, 124, 36, 0},
                  {{"You are currently offline, please go online to write the parameters to the Q740.", Ok}},
                  false, 1, false, false},
        CheckCase{"DriveDoesNotAnswer", Scan{false, -1, -1, 0}, {{"Unable to communicate with the Q740.", Ok}}, false},
        CheckCase{"VersionTheProgramDoesNotKnow", Scan{false, 999, 36, 0}, {}, false},
        CheckCase{"NewerVersionProceed", Scan{true, 125, 36, 0}, {{kNewer, Yes}}, true},
        CheckCase{"NewerVersionStop", Scan{true, 125, 36, 0}, {{kNewer, No}}, false},
        CheckCase{"OlderVersion", Scan{true, 123, 36, 0}, {{kRefused, Ok}}, false},
        CheckCase{"FourDigitVersion", Scan{true, 1241, 36, 0}, {{kRefused, Ok}}, false},
        CheckCase{"VersionAbove130", Scan{true, 131, 36, 0}, {{kRefused, Ok}}, false},
        CheckCase{"StandardSoftwareSkipsTheVersion", Scan{true, 123, 36, 0}, {}, true, 1, true, true, true},
        CheckCase{"ControlModeAskedInMode1", Scan{true, 124, 36, 1}, {{Transmit::kControlModeQuestion, Yes}}, true},
        CheckCase{"ControlModeDeclined", Scan{true, 124, 36, 1}, {{Transmit::kControlModeQuestion, No}}, false},
        CheckCase{"ControlModeNotAskedInMode0", Scan{true, 124, 36, 1}, {}, true, 0},
        CheckCase{"OtherModelBothYes", Scan{true, 124, 40, 0}, {{kModel, Yes}, {kModelWarning, Yes}}, true, 1, true,
                  true, false, true},
        CheckCase{"OtherModelAbortFirst", Scan{true, 124, 40, 0}, {{kModel, Abort}}, false},
        CheckCase{"OtherModelAbortSecond", Scan{true, 124, 40, 0}, {{kModel, Yes}, {kModelWarning, Abort}}, false},
        CheckCase{"UnknownModelCountsAsOther", Scan{true, 124, 0, 0}, {{kModel, Yes}, {kModelWarning, Yes}}, true, 1,
                  true, true, false, true}),
    [](const auto &info) { return std::string(info.param.name); });

// Checks the exact first model question, with its '\r' line break and its Yes and Abort buttons.
// The second question must carry the warning icon.
TEST_F(TransferTest, ModelQuestionsHaveTheirTextsAndButtons)
{
    setScan({true, 124, 5, 0});
    m_prompt.expect(QString::fromLatin1(Transmit::kModelQuestion), PromptButton::Yes);
    m_prompt.expect(QString::fromLatin1(Transmit::kModelWarning), PromptButton::Yes);
    ASSERT_TRUE(transmit.CheckBeforeTransmit(1));
    ASSERT_EQ(m_prompt.shown().size(), 2);
    EXPECT_EQ(m_prompt.shown()[0].text,
              QStringLiteral("The Q740 model connected does not match the model selected in program.\rTransmit "
                             "non-KVA dependent parameters only?"));
    EXPECT_EQ(m_prompt.shown()[0].buttons, PromptButton::Yes | PromptButton::Abort);
    EXPECT_EQ(m_prompt.shown()[1].icon, PromptIcon::Warning);

    // A later check with the same model forgets the choice.
    setScan({true, 124, 1, 0});
    // No prompts are queued for this check, so it must pass without asking anything. It must also
    // clear the choice to leave out model-dependent rows.
    ASSERT_TRUE(transmit.CheckBeforeTransmit(1));
    EXPECT_FALSE(transmit.LeavesOutModelDependent());
}

} // namespace
} // namespace q740::test
