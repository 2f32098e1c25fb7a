// The write command on a recorder: going online without the window, the overwrite question, the
// scan, the software-version rule (with the standard-software variants on either side of 130) and
// the two questions for a drive of another model, which leave out the model- or voltage-dependent
// parameters.

#include "CommandRecorder.h"

namespace q740::test {
namespace {

using B = PromptButton;

// One write against a drive: the selection, the drive, the answers and the road's end.
struct WriteCase
{
    // Cases are named by their field name, which also becomes the gtest parameter name through the
    // lambda at the end of the instantiation.
    const char *name;
    int versionIndex;         // selected software version (index)
    quint16 selectedFlashNo;  // SelectedFlashNo after the selection (0xFFFF: the version's own)
    bool standardMode;
    int variant;
    int driveNumber;          // the number the drive reports
    QList<QPair<const char *, B>> answers;
    const char *transmitted;  // "Transmit:c,m", or nullptr when nothing is written
    bool selectionShown;
};

class WriteVersionTest : public CommandsTest, public ::testing::WithParamInterface<WriteCase>
{
};

TEST_P(WriteVersionTest, FollowsTheVersionRule)
{
    const WriteCase &c = GetParam();
    select(c.versionIndex, 1);
    // Overriding the selection's number changes the check: with 0, as in
    // NoSelectedNumberSkipsTheCheck, a drive at 124 still gets Transmit:0,0 without the version
    // question.
    if (c.selectedFlashNo != 0xFFFF)
        driveState().SelectedFlashNo = c.selectedFlashNo;
    programOptions().StandardSoftwareMode = c.standardMode;
    driveState().StandardSoftwareVariant = quint8(c.variant);
    peers.drive.softwareNumber = c.driveNumber;
    online();
    // The answers are queued in the order the command is expected to ask; each case starts with
    // the overwrite question, then at most one version question.
    for (const auto &answer : c.answers)
        prompt.expect(QString::fromLatin1(answer.first), answer.second);

    commands->Writesettingstodrive1Click();

    const QStringList made = calls();
    // A case that transmits must show its exact Transmit call and a single busy-counter hold; any
    // other case must show no Transmit call at all.
    if (c.transmitted) {
        EXPECT_TRUE(made.contains(QString::fromLatin1(c.transmitted))) << made.join(" ").toStdString();
        EXPECT_EQ(peers.busyInTransfers, QList<int>{1}) << "the write holds the busy counter";
    } else {
        for (const QString &call : made)
            EXPECT_FALSE(call.startsWith(QStringLiteral("Transmit"))) << call.toStdString();
    }
    // In these cases the selection is shown only when the "proceed anyway" question for a newer
    // drive is answered No.
    EXPECT_EQ(made.contains(QStringLiteral("ShowSelection")), c.selectionShown);
}

const char *const kOverwriteText = DriveCommandTexts::kOverwrite;
const char *const kMustMatch = DriveCommandTexts::kVersionMustMatch;
const char *const kProceed = DriveCommandTexts::kProceedAnyway;

// Index 13 behaves like version 125 here: a drive at 125 writes with no version question, 124 and
// 1241 are refused. In standard mode the variant decides instead: variant 0 takes drives below 130
// and refuses 130, variant 1 takes 130 and refuses 125.
INSTANTIATE_TEST_SUITE_P(
    Versions, WriteVersionTest,
    ::testing::Values(
        WriteCase{"SameVersion", 13, 0xFFFF, false, 0, 125, {{kOverwriteText, B::Yes}}, "Transmit:0,0", false},
        WriteCase{"OverwriteAborted", 13, 0xFFFF, false, 0, 125, {{kOverwriteText, B::Abort}}, nullptr, false},
        WriteCase{"OlderDriveRefused", 13, 0xFFFF, false, 0, 124,
                  {{kOverwriteText, B::Yes}, {kMustMatch, B::Ok}}, nullptr, false},
        WriteCase{"NumberAbove130Refused", 13, 0xFFFF, false, 0, 1241,
                  {{kOverwriteText, B::Yes}, {kMustMatch, B::Ok}}, nullptr, false},
        WriteCase{"NewerDriveProceeds", 11, 0xFFFF, false, 0, 125,
                  {{kOverwriteText, B::Yes}, {kProceed, B::Yes}}, "Transmit:0,0", false},
        WriteCase{"NewerDriveDeclinedShowsSelection", 11, 0xFFFF, false, 0, 125,
                  {{kOverwriteText, B::Yes}, {kProceed, B::No}}, nullptr, true},
        WriteCase{"NoSelectedNumberSkipsTheCheck", 13, 0, false, 0, 124, {{kOverwriteText, B::Yes}}, "Transmit:0,0",
                  false},
        WriteCase{"StandardVariant0WithDriveAt130Refused", 0, 0xFFFF, true, 0, 130,
                  {{kOverwriteText, B::Yes}, {kMustMatch, B::Ok}}, nullptr, false},
        WriteCase{"StandardVariant0WithDriveBelow130", 0, 0xFFFF, true, 0, 125, {{kOverwriteText, B::Yes}},
                  "Transmit:0,0", false},
        WriteCase{"StandardVariant1WithDriveBelow130Refused", 0, 0xFFFF, true, 1, 125,
                  {{kOverwriteText, B::Yes}, {kMustMatch, B::Ok}}, nullptr, false},
        WriteCase{"StandardVariant1WithDriveAt130", 0, 0xFFFF, true, 1, 130, {{kOverwriteText, B::Yes}},
                  "Transmit:0,0", false}),
    [](const ::testing::TestParamInfo<WriteCase> &info) { return std::string(info.param.name); });

// The rule as codes: equal numbers or a selected 0 give 0; a drive above the selection up to 130
// gives 2 (125 vs 124, 130 vs 125); a drive below it, -1, or above 130 gives 1 (124, 131, 1241 vs
// 125, and 1001 vs 100).
TEST_F(CommandsTest, VersionRuleTable)
{
    struct Case
    {
        int drive, selected, expected;
    };
    const Case cases[] = {{125, 125, 0}, {124, 0, 0}, {-1, 125, 1}, {124, 125, 1}, {125, 124, 2},
                          {130, 125, 2}, {131, 125, 1}, {1241, 125, 1}, {1001, 100, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(DriveCommands::CompareWriteVersion(c.drive, c.selected), c.expected) << c.drive << " vs " << c.selected;
}

// A refused write returns false and leaves the status counter as it was. The refusal joins the
// mismatch text and the must-match text in one message with only OK.
TEST_F(CommandsTest, MustMatchRefusalLeavesTheStatusBarAlone)
{
    peers.drive.softwareNumber = 124;
    online();
    // The must-match prompt is given no button, so the test relies on the prompt fake's default
    // answer for it.
    prompt.expect(text(DriveCommandTexts::kOverwrite), B::Yes).expect(text(DriveCommandTexts::kVersionMustMatch));
    const int before = peers.statusUpdates;
    EXPECT_FALSE(commands->WriteSettingsToDrive());
    EXPECT_EQ(peers.statusUpdates, before);
    const PromptRequest &refusal = prompt.shown().last();
    EXPECT_EQ(refusal.text, text(DriveCommandTexts::kVersionMismatch) + text(DriveCommandTexts::kVersionMustMatch));
    EXPECT_EQ(refusal.buttons, PromptButtons(B::Ok));
}

TEST_F(CommandsTest, ConfirmVersionMismatchTexts)
{
    // The two expectations are matched in order against the two calls below, so the texts only
    // need to contain these fragments.
    prompt.expect(QStringLiteral("Proceed anyway?"), B::No).expect(QStringLiteral("has to match"), B::Ok);
    // The flag picks the dialog: false asks Yes/No with a warning icon and passes on the answer;
    // true shows the must-match text as information with OK.
    EXPECT_EQ(commands->ConfirmVersionMismatch(false), B::No);
    EXPECT_EQ(commands->ConfirmVersionMismatch(true), B::Ok);
    EXPECT_EQ(prompt.shown()[0].text,
              QStringLiteral("Software Version does not match active Software Version selected in program.\n\n"
                             "Proceed anyway?"));
    EXPECT_EQ(prompt.shown()[0].icon, PromptIcon::Warning);
    EXPECT_EQ(prompt.shown()[0].buttons, B::Yes | B::No);
    EXPECT_EQ(prompt.shown()[1].icon, PromptIcon::Information);
}

// ---- Another model ---------------------------------------------------------------------------

struct ModelCase
{
    const char *name;
    int selectedModel;
    int driveModel;
    B first;
    // None marks the size question as not expected, which is the case when the first answer is
    // Abort.
    B second;                 // None: not asked
    const char *transmitted;  // nullptr: nothing written
};

class WriteModelTest : public CommandsTest, public ::testing::WithParamInterface<ModelCase>
{
};

TEST_P(WriteModelTest, AsksTwiceAndLeavesOutDependentRows)
{
    const ModelCase &c = GetParam();
    select(13, c.selectedModel);
    peers.drive.modelCode = c.driveModel;
    online();
    prompt.expect(text(DriveCommandTexts::kOverwrite), B::Yes)
        .expect(QStringLiteral("Transmit model independent parameters only?"), c.first);
    // The size-dependence question comes only after Yes to the model question.
    if (c.second != B::None)
        prompt.expect(QStringLiteral("some parameters are Q740 size dependent"), c.second);

    const bool written = commands->WriteSettingsToDrive();

    // The return value tracks whether a Transmit happened, so both aborts return false.
    EXPECT_EQ(written, c.transmitted != nullptr);
    QStringList transfers;
    for (const QString &call : calls())
        if (call.startsWith(QStringLiteral("Transmit")))
            transfers << call;
    // At most one Transmit is made, and its second number is 4 when model-dependent rows are left
    // out and 5 when only voltage-dependent ones are, going by the case names.
    EXPECT_EQ(transfers, c.transmitted ? QStringList{QString::fromLatin1(c.transmitted)} : QStringList{});
    // Every path, aborts included, ends by showing the status panels again.
    EXPECT_EQ(peers.calls.last(), QStringLiteral("showStatusPanels"));
    // Index 1 is the model question, since the overwrite question always comes first; the trailing
    // space and blank lines are part of the expected text.
    EXPECT_EQ(prompt.shown()[1].text,
              QStringLiteral("Q740 model does not match Q740 model selected in this program.\n\nTransmit model "
                             "independent parameters only? \n\n"));
    EXPECT_EQ(prompt.shown()[1].buttons, B::Yes | B::Abort);
}

// Models 1 and 2, and models 4 and 36, count as different size classes and give Transmit:0,4;
// models 4 and 5 count as the same class and give Transmit:0,5.
INSTANTIATE_TEST_SUITE_P(
    Models, WriteModelTest,
    ::testing::Values(ModelCase{"FirstAborted", 1, 2, B::Abort, B::None, nullptr},
                      ModelCase{"SecondAborted", 1, 2, B::Yes, B::Abort, nullptr},
                      ModelCase{"NoSizeClassLeavesOutModelDependent", 1, 2, B::Yes, B::Yes, "Transmit:0,4"},
                      ModelCase{"OtherSizeClassLeavesOutModelDependent", 4, 36, B::Yes, B::Yes, "Transmit:0,4"},
                      ModelCase{"SameSizeClassLeavesOutVoltageDependent", 4, 5, B::Yes, B::Yes, "Transmit:0,5"}),
    [](const ::testing::TestParamInfo<ModelCase> &info) { return std::string(info.param.name); });

// ---- The command around it -----------------------------------------------------------------

TEST_F(CommandsTest, WriteOfflineGoesOnlineWithoutTheWindow)
{
    // Offline, the click goes online without the serial-setup window, then scans and writes in
    // that order, and the overwrite question is still asked.
    peers.goOnlineOk = true;
    prompt.expect(text(DriveCommandTexts::kOverwrite), B::Yes);
    commands->Writesettingstodrive1Click();
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("GoOnlineWithoutWindow"), QStringLiteral("ScanDrive"),
                                   QStringLiteral("Transmit:0,0")}));
    EXPECT_FALSE(calls().contains(QStringLiteral("ShowSerialSetup")));
}

// When going online fails, only the offline message is shown; the overwrite question, the scan and
// the write never come.
TEST_F(CommandsTest, WriteStillOfflineSaysSo)
{
    peers.goOnlineOk = false;
    prompt.expect(text(DriveCommandTexts::kOfflineWrite));
    commands->Writesettingstodrive1Click();
    EXPECT_EQ(calls(), QStringList{QStringLiteral("GoOnlineWithoutWindow")});
}

// Online already, so calls() holds no GoOnlineWithoutWindow. After Yes to overwrite, the scan
// finds no answer, nothing is transmitted and the message uses the information icon.
TEST_F(CommandsTest, WriteWithASilentDriveSaysItCannotCommunicate)
{
    online();
    peers.drive.answers = false;
    prompt.expect(text(DriveCommandTexts::kOverwrite), B::Yes).expect(text(DriveCommandTexts::kNoCommunication));
    EXPECT_FALSE(commands->WriteSettingsToDrive());
    EXPECT_EQ(calls(), QStringList{QStringLiteral("ScanDrive")});
    EXPECT_EQ(prompt.shown().last().icon, PromptIcon::Information);
}

} // namespace
} // namespace q740::test
