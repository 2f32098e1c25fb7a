// The buttons that only open a drive window, on a recorder: demonstrations while offline, the
// keypad's warning and busy hold, and the start-up wizard's model question or target node.

#include "CommandRecorder.h"

namespace q740::test {
namespace {

using B = PromptButton;

// The monitor panel and diagnostics set OfflineDemoMode from the link, and the trend recorder sets
// TrendPlaybackOnly from it. Each of the seven clicks records exactly one Show call, in click
// order. The last three buttons are checked only by their calls.
TEST_F(CommandsTest, DriveWindowsRunAsDemonstrationsOffline)
{
    windows().MonitorPanelClick();
    EXPECT_TRUE(pollingState().OfflineDemoMode);
    windows().TrendRecorderClick();
    EXPECT_TRUE(pollingState().TrendPlaybackOnly);
    // From here the link is up, so the same windows must clear the demonstration and playback
    // flags.
    online();
    windows().DiagnosticsClick();
    EXPECT_FALSE(pollingState().OfflineDemoMode);
    windows().TrendRecorderClick();
    EXPECT_FALSE(pollingState().TrendPlaybackOnly);
    windows().btnSimClick();
    windows().btnPLCClick();
    windows().Visualprogramming1Click();
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("ShowMonitor"), QStringLiteral("ShowTrendRecorder"),
                                   QStringLiteral("ShowDiagnostics"), QStringLiteral("ShowTrendRecorder"),
                                   QStringLiteral("ShowKeypadDemo"), QStringLiteral("ShowPlcEditor"),
                                   QStringLiteral("ShowDriveSetupExamples")}));
}

// The trend recorder's keypad polls online and stays a static window offline, whichever window
// was opened before the recorder.
TEST_F(CommandsTest, TrendRecorderSetsTheDemonstrationFromTheLink)
{
    // The monitor panel opened offline leaves OfflineDemoMode set, so the recorder opened online
    // has to clear it itself.
    windows().MonitorPanelClick();
    online();
    windows().TrendRecorderClick();
    EXPECT_FALSE(pollingState().OfflineDemoMode) << "left over from the monitor panel opened offline";
    windows().DiagnosticsClick();
    // The link is dropped straight in the link state, so only the recorder's next click can set
    // the flag again.
    linkState().DriveOnline = false;
    windows().TrendRecorderClick();
    EXPECT_TRUE(pollingState().OfflineDemoMode) << "left over from the diagnosis window opened online";
}

// One row of the keypad table holds the link, the ShowKeypadWarning option, the answer to the
// warning, and the calls the recorder must see in that order.
struct KeypadCase
{
    const char *name;
    bool online;
    bool warningOption;
    bool accepted;
    QStringList calls;
};

class KeypadTest : public CommandsTest, public ::testing::WithParamInterface<KeypadCase>
{
};

TEST_P(KeypadTest, WarnsOnlineAndHoldsTheLine)
{
    const KeypadCase &c = GetParam();
    linkState().DriveOnline = c.online;
    programOptions().ShowKeypadWarning = c.warningOption;
    // The answer matters only when the warning is shown. In the Offline and WarningSwitchedOff
    // rows it is false, but the keypad still opens.
    peers.warningAccepted = c.accepted;
    windows().dlbStat_KeypClick();
    EXPECT_EQ(calls(), c.calls);
    // The demonstration flag follows the link even when the warning is cancelled and no keypad
    // opens.
    EXPECT_EQ(pollingState().OfflineDemoMode, !c.online);
    // busyInKeypad counts the busy holds seen while the keypad was up. It is checked only in rows
    // where the keypad opened.
    if (c.calls.contains(QStringLiteral("ShowKeypad"))) {
        EXPECT_EQ(peers.busyInKeypad, 1) << "the heartbeat stays off the line while the keypad is shown";
    }
}

// Every row starts with CloseKeypad. ShowKeypadWarning appears only online with the option on, and
// ShowKeypad follows unless that warning was cancelled.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeypadTest,
    ::testing::Values(KeypadCase{"Offline", false, true, false,
                                 {QStringLiteral("CloseKeypad"), QStringLiteral("ShowKeypad")}},
                      KeypadCase{"WarningAccepted", true, true, true,
                                 {QStringLiteral("CloseKeypad"), QStringLiteral("ShowKeypadWarning"),
                                  QStringLiteral("ShowKeypad")}},
                      KeypadCase{"WarningCancelled", true, true, false,
                                 {QStringLiteral("CloseKeypad"), QStringLiteral("ShowKeypadWarning")}},
                      KeypadCase{"WarningSwitchedOff", true, false, false,
                                 {QStringLiteral("CloseKeypad"), QStringLiteral("ShowKeypad")}}),
    [](const ::testing::TestParamInfo<KeypadCase> &info) { return std::string(info.param.name); });

TEST_F(CommandsTest, WizardOfflineAsksForAModelFirst)
{
    // Offline the wizard first asks kQuickOffline, and Abort ends the command with no calls at
    // all.
    prompt.expect(text(DriveCommandTexts::kQuickOffline), B::Abort);
    windows().QuickClick();
    EXPECT_TRUE(calls().isEmpty());

    // After Ok with the selection window cancelled, only ShowSelection is recorded and the quick
    // setup never opens.
    peers.selectionCancelled = true;
    prompt.expect(text(DriveCommandTexts::kQuickOffline), B::Ok);
    windows().QuickClick();
    EXPECT_EQ(calls(), QStringList{QStringLiteral("ShowSelection")});

    peers.calls.clear();
    peers.selectionCancelled = false;
    // ReportType 5 is handed on: the table update after the quick setup records
    // "UpdateParameterTable:5,0".
    projectState().ReportType = 5;
    prompt.expect(text(DriveCommandTexts::kQuickOffline), B::Ok);
    windows().QuickClick();
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("ShowSelection"), QStringLiteral("ShowQuickSetup"),
                                   QStringLiteral("UpdateParameterTable:5,0")}));
    // The offline question offers exactly Ok and Abort.
    EXPECT_EQ(prompt.shown().last().buttons, B::Ok | B::Abort);
}

TEST_F(CommandsTest, WizardOnANetworkNeedsANode)
{
    online(true);
    linkState().NetworkScanned = true;
    // On a scanned network with no node picked, the wizard stops right after SelectNetworkNode.
    windows().QuickClick();
    EXPECT_EQ(calls(), QStringList{QStringLiteral("SelectNetworkNode")});
    peers.calls.clear();
    // With node 4 picked the wizard goes on. ReportType is still 0 here, so the update records
    // 0,0.
    peers.pickedNode = 4;
    windows().QuickClick();
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("SelectNetworkNode"), QStringLiteral("ShowQuickSetup"),
                                   QStringLiteral("UpdateParameterTable:0,0")}));
}

} // namespace
} // namespace q740::test
