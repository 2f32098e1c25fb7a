// Going online and offline with the questions that follow, the target node of a multi-drop line,
// the factory reset, restoring the defaults, the model selection and the gate that keeps two
// commands (and the window launchers) apart, on a recorder.

#include "CommandRecorder.h"

namespace q740::test {
namespace {

using B = PromptButton;

// ---- Online and offline ----------------------------------------------------------------------

TEST_F(CommandsTest, OfflineClosesTheLinkAndHidesTheNetworkBar)
{
    online();
    // The test fails if the link window opens, which shows that going offline never passes through
    // it.
    peers.onShowSerialSetup = [] { ADD_FAILURE() << "no link window when going offline"; };
    commands->OLNClick();
    // The session's linkClosed hides the network bar.
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("setNetworkBarVisible:0"), QStringLiteral("setOnlineDisplay:0")}));
    EXPECT_FALSE(linkState().DriveOnline);
    // lastStatus is the last status handed to the peers, and it must report the drive offline.
    EXPECT_FALSE(peers.lastStatus.online);
}

// One row of the go-online table. connectedAnswer is the answer to the connected window, traced by
// the rows: 0 ends there, 1 opens the selection, and 2 scans the drive.
struct OnlineCase
{
    const char *name;
    int connectedAnswer;
    // scanOk is whether the drive answers the scan. When it is false the command falls back to the
    // selection, whatever the backup settings.
    bool scanOk;
    // backupOption is OfferBackupAfterOnline, and backupWanted is the answer to the AskBackup
    // question it enables.
    bool backupOption;
    bool backupWanted;
    bool selectionCancelled;
    QStringList after; // calls after the link window and the button
};

class GoOnlineTest : public CommandsTest, public ::testing::WithParamInterface<OnlineCase>
{
};

TEST_P(GoOnlineTest, AsksWhetherTheDriveIsConnected)
{
    const OnlineCase &c = GetParam();
    // The link window brings the drive online, so every row reaches the connected question.
    peers.onShowSerialSetup = [this] { linkState().DriveOnline = true; };
    peers.connectedAnswers = {c.connectedAnswer};
    peers.drive.answers = c.scanOk;
    peers.backupWanted = c.backupWanted;
    peers.selectionCancelled = c.selectionCancelled;
    programOptions().OfferBackupAfterOnline = c.backupOption;
    // Only a row that reads a backup opens its save dialog, which is answered with no file name.
    if (c.after.contains(QStringLiteral("Receive:0")))
        prompt.expectFile(QString()); // the backup's save dialog, cancelled
    commands->OLNClick();
    // Every row shares this head: the link window, no network bar on a single drive, the online
    // display, then the connected question.
    const QStringList head{QStringLiteral("ShowSerialSetup"), QStringLiteral("setNetworkBarVisible:0"),
                           QStringLiteral("setOnlineDisplay:1"), QStringLiteral("ShowConnectedWindow")};
    EXPECT_EQ(calls(), head + c.after);
    // The connected window always receives the kConnectedComment text.
    EXPECT_EQ(peers.lastConnectedComment, MainFormLifecycle::kConnectedComment);
}

// In YesWithBackup the backup scans again, receives, transfers and applies the drive column after
// the first scan's transfer. In FailedScanShowsTheSelection the backup is never asked about,
// although both backup flags are set.
INSTANTIATE_TEST_SUITE_P(
    Answers, GoOnlineTest,
    ::testing::Values(
        OnlineCase{"Closed", 0, true, false, false, false, {}},
        OnlineCase{"NoShowsTheSelection", 1, true, false, false, false, {QStringLiteral("ShowSelection")}},
        OnlineCase{"YesScans", 2, true, false, false, false,
                   {QStringLiteral("ScanDrive"), QStringLiteral("Transfer_ScanData_to_Table")}},
        OnlineCase{"YesWithoutBackup", 2, true, true, false, false,
                   {QStringLiteral("ScanDrive"), QStringLiteral("Transfer_ScanData_to_Table"),
                    QStringLiteral("AskBackup:0")}},
        OnlineCase{"YesWithBackup", 2, true, true, true, false,
                   {QStringLiteral("ScanDrive"), QStringLiteral("Transfer_ScanData_to_Table"),
                    QStringLiteral("AskBackup:0"), QStringLiteral("ScanDrive"), QStringLiteral("Receive:0"),
                    QStringLiteral("Transfer_ScanData_to_Table"), QStringLiteral("ApplyDriveColumn")}},
        OnlineCase{"FailedScanShowsTheSelection", 2, false, true, true, false,
                   {QStringLiteral("ScanDrive"), QStringLiteral("ShowSelection")}},
        OnlineCase{"SelectionCancelled", 1, true, false, false, true, {QStringLiteral("ShowSelection")}}),
    [](const ::testing::TestParamInfo<OnlineCase> &info) { return std::string(info.param.name); });

TEST_F(CommandsTest, OnlineWithAutomaticScanAsksNothingMore)
{
    // With AutoScanAfterOnline the connected question is skipped and ScanAndAcceptSelection runs
    // in its place.
    programOptions().AutoScanAfterOnline = true;
    peers.onShowSerialSetup = [this] { linkState().DriveOnline = true; };
    commands->OLNClick();
    EXPECT_FALSE(calls().contains(QStringLiteral("ShowConnectedWindow")));
    EXPECT_TRUE(calls().contains(QStringLiteral("ScanAndAcceptSelection")));
}

TEST_F(CommandsTest, OnlineOnAnUnscannedNetworkOffersTheScan)
{
    // A multi-drop line shows the network bar. Because the network is unscanned, the scan question
    // is asked, and Yes ends in the scan dialog.
    peers.setMultiDrop(true);
    peers.onShowSerialSetup = [this] { linkState().DriveOnline = true; };
    prompt.expect(QStringLiteral("Network has not been scanned!"), B::Yes);
    commands->OLNClick();
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("ShowSerialSetup"), QStringLiteral("setNetworkBarVisible:1"),
                                   QStringLiteral("setOnlineDisplay:1"), QStringLiteral("ShowScanDialog")}));
    EXPECT_EQ(prompt.shown().first().text, MainFormLifecycle::kScanNetworkQuestion);
}

TEST_F(CommandsTest, LinkWindowLeftOfflineEndsThere)
{
    // With no onShowSerialSetup the link stays down, so the link window is followed only by the
    // bar and the offline display.
    commands->OLNClick();
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("ShowSerialSetup"), QStringLiteral("setNetworkBarVisible:0"),
                                   QStringLiteral("setOnlineDisplay:0")}));
}

// ---- The target node of a multi-drop line -----------------------------------------------------

struct TargetCase
{
    const char *name;
    bool scanned;
    // B::None means the scan question is not expected, so no answer is queued for it.
    B scanAnswer;       // None: not asked
    bool scanFinds;     // the scan dialog finds the network
    // -1 means no node is picked in the network tree.
    int picked;
    bool goesOn;
    // This is the expected CurrentDeviceAddress. Every row that does not go on expects 1, meaning
    // the address was left alone.
    int address;
};

class TargetNodeTest : public CommandsTest, public ::testing::WithParamInterface<TargetCase>
{
};

TEST_P(TargetNodeTest, PicksTheNodeInTheNetworkTree)
{
    const TargetCase &c = GetParam();
    online(true);
    linkState().NetworkScanned = c.scanned;
    // The scan dialog sets NetworkScanned to scanFinds. In ScanFindsNothing the network therefore
    // stays unscanned even after Yes.
    peers.onScanDialog = [this, &c] { linkState().NetworkScanned = c.scanFinds; };
    peers.pickedNode = c.picked;
    if (c.scanAnswer != B::None)
        prompt.expect(QStringLiteral("Network has not been scanned!"), c.scanAnswer);
    // ChooseTargetNode returns whether the calling command may go on.
    EXPECT_EQ(commands->ChooseTargetNode(), c.goesOn);
    EXPECT_EQ(linkState().CurrentDeviceAddress, c.address);
}

// ScannedThenPicked traces the longest path: unscanned, Yes, the scan finds the network, node 7 is
// picked, the call returns true and the address becomes 7.
INSTANTIATE_TEST_SUITE_P(Cases, TargetNodeTest,
                         ::testing::Values(TargetCase{"Picked", true, B::None, true, 12, true, 12},
                                           TargetCase{"NonePicked", true, B::None, true, -1, false, 1},
                                           TargetCase{"ScanDeclined", false, B::No, true, 12, false, 1},
                                           TargetCase{"ScanFindsNothing", false, B::Yes, false, 12, false, 1},
                                           TargetCase{"ScannedThenPicked", false, B::Yes, true, 7, true, 7}),
                         [](const ::testing::TestParamInfo<TargetCase> &info) { return std::string(info.param.name); });

// Without multi-drop, ChooseTargetNode returns true without asking and keeps whatever address is
// set.
TEST_F(CommandsTest, SingleDriveKeepsItsAddress)
{
    online();
    linkState().CurrentDeviceAddress = 5;
    EXPECT_TRUE(commands->ChooseTargetNode());
    EXPECT_EQ(linkState().CurrentDeviceAddress, 5);
    EXPECT_FALSE(calls().contains(QStringLiteral("SelectNetworkNode")));
}

TEST_F(CommandsTest, ModelSelectionOnANetworkNeedsANode)
{
    online(true);
    linkState().NetworkScanned = true;
    commands->Drive_Selection_Click();
    EXPECT_EQ(calls(), QStringList{QStringLiteral("SelectNetworkNode")}) << "no node, no selection window";
    peers.calls.clear();
    peers.pickedNode = 3;
    commands->Drive_Selection_Click();
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("SelectNetworkNode"), QStringLiteral("ShowSelection")}));
    peers.calls.clear();
    // Offline, the selection window opens directly, with no node question.
    linkState().DriveOnline = false;
    commands->Drive_Selection_Click();
    EXPECT_EQ(calls(), QStringList{QStringLiteral("ShowSelection")});
}

// ---- Factory reset and defaults -------------------------------------------------------------

TEST_F(CommandsTest, FactoryResetOfflineOnlyOffersTheLink)
{
    // The answers are queued in order, one for each click. Yes opens the link window, and No ends
    // the second click with no calls, even though the link window would now bring the drive
    // online.
    prompt.expect(text(DriveCommandTexts::kOfflineInitialize), B::Yes).expect(text(DriveCommandTexts::kOfflineInitialize), B::No);
    commands->InitializeDriveClick();
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("ShowSerialSetup"), QStringLiteral("setNetworkBarVisible:0")}));
    peers.calls.clear();
    peers.onShowSerialSetup = [this] { linkState().DriveOnline = true; };
    commands->InitializeDriveClick();
    EXPECT_TRUE(calls().isEmpty());
}

TEST_F(CommandsTest, FactoryResetWritesTheCodeThenReadsTheDrive)
{
    online();
    // Init code 0 from ShowInitMode ends the reset before anything is written.
    peers.initCode = 0;
    commands->InitializeDriveClick();
    EXPECT_EQ(calls(), QStringList{QStringLiteral("ShowInitMode")});

    peers.calls.clear();
    peers.initCode = 9;
    // Code 9 is written, but a failed reset stops before the drive is read back.
    peers.resetOk = false;
    commands->InitializeDriveClick();
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("ShowInitMode"), QStringLiteral("WriteResetParameter:9")}));

    peers.calls.clear();
    peers.resetOk = true;
    commands->InitializeDriveClick();
    // Only the first four calls are checked, so whatever follows the read is left open.
    EXPECT_EQ(calls().mid(0, 4), (QStringList{QStringLiteral("ShowInitMode"), QStringLiteral("WriteResetParameter:9"),
                                             QStringLiteral("ScanDrive"), QStringLiteral("Receive:0")}));
    // The last recorded value is 2 because the read runs while the reset still holds the counter.
    EXPECT_EQ(peers.busyInTransfers.last(), 2) << "the reset and the read it runs both hold the counter";
}

TEST_F(CommandsTest, RestoreRebuildsTheDefaultsAndOffersTheWrite)
{
    PRM_REC &row = *Tables().ParameterTable.row(1);
    // Value_Index[8] of row 1 serves as the standard value. Index 0 is moved one whole unit above
    // it so that a restore is visible.
    const Currency standard = row.Value_Index[8];
    row.Value_Index[0] = standard + Currency::fromWhole(1);
    projectState().ProjectModified = true;

    prompt.expect(text(DriveCommandTexts::kRestoreQuestion), B::No);
    commands->RestoreDefaultClick();
    // Answering No leaves the changed value and the tables untouched.
    EXPECT_NE(Tables().ParameterTable.row(1)->Value_Index[0], standard);

    prompt.expect(text(DriveCommandTexts::kRestoreQuestion), B::Yes);
    commands->RestoreDefaultClick();
    EXPECT_EQ(Tables().ParameterTable.row(1)->Value_Index[0], standard);
    // The restore clears ProjectModified and rebuilds every table with argument 1, which is its
    // only call while offline.
    EXPECT_FALSE(projectState().ProjectModified);
    EXPECT_EQ(calls(), QStringList{QStringLiteral("BuildAllTables:1")});

    peers.calls.clear();
    online();
    // Online, the restore asks three questions in this order. With all answered Yes, it scans the
    // drive and transmits the defaults.
    prompt.expect(text(DriveCommandTexts::kRestoreQuestion), B::Yes)
        .expect(text(DriveCommandTexts::kDownloadDefaults), B::Yes)
        .expect(text(DriveCommandTexts::kOverwrite), B::Yes);
    commands->RestoreDefaultClick();
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("BuildAllTables:1"), QStringLiteral("ScanDrive"),
                                   QStringLiteral("Transmit:0,0")}));
}

// ---- One command at a time ---------------------------------------------------------------------

TEST_F(CommandsTest, UsersCommandWaitsForTheOneInProgress)
{
    online();
    prompt.answerAllWith(B::Yes);
    QList<bool> accepted;
    QStringList callsAtClick;
    // The read's wait lets the user press another command, twice.
    peers.onReceive = [&] {
        for (int click = 0; click < 2; ++click)
            accepted << commands->trigger(&DriveCommands::Writesettingstodrive1Click);
        callsAtClick = calls();
    };
    EXPECT_TRUE(commands->trigger(&DriveCommands::Readsettingsfromdrive1Click));
    // The first click is queued behind the read, and the second, given while the first still
    // waits, is refused.
    EXPECT_EQ(accepted, (QList<bool>{true, false})) << "the second click of a waiting command is ignored";
    EXPECT_FALSE(callsAtClick.contains(QStringLiteral("Transmit:0,0"))) << "the write waits for the read to end";
    EXPECT_EQ(calls().count(QStringLiteral("Transmit:0,0")), 1) << "and runs once, right after it";
    EXPECT_GT(calls().indexOf(QStringLiteral("Transmit:0,0")), calls().indexOf(QStringLiteral("Receive:0")));
    EXPECT_EQ(prompt.beeps(), 0);
    // The queued write has run, so nothing is left waiting in the scheduler.
    EXPECT_EQ(scheduler.queuedCount(), 0);

    {
        // A drive window holds the heartbeat back; the user's commands still run.
        const LineScheduler::Hold window(scheduler);
        EXPECT_TRUE(commands->trigger(&DriveWindowLaunchers::MonitorPanelClick));
    }
    EXPECT_EQ(prompt.beeps(), 0);
}

TEST_F(CommandsTest, BusyCounterIsBackAfterEveryCommand)
{
    online();
    peers.initCode = 1;
    programOptions().ShowKeypadWarning = false;
    prompt.answerAllWith(B::Yes);
    peers.calls.clear();
    void (DriveCommands::*const all[])() = {
        &DriveCommands::OLNClick,          &DriveCommands::Drive_Selection_Click,
        &DriveCommands::Readsettingsfromdrive1Click,
        &DriveCommands::DriveSettings1Click, &DriveCommands::Writesettingstodrive1Click,
        &DriveCommands::Programsettingstodrive1Click, &DriveCommands::InitializeDriveClick,
        &DriveCommands::GoNetworkClick,    &DriveCommands::RestoreDefaultClick};
    void (DriveWindowLaunchers::*const launchers[])() = {
        &DriveWindowLaunchers::MonitorPanelClick, &DriveWindowLaunchers::TrendRecorderClick,
        &DriveWindowLaunchers::DiagnosticsClick,  &DriveWindowLaunchers::dlbStat_KeypClick,
        &DriveWindowLaunchers::btnSimClick,       &DriveWindowLaunchers::btnPLCClick,
        &DriveWindowLaunchers::QuickClick,        &DriveWindowLaunchers::Visualprogramming1Click};
    // OLNClick goes offline when the link is up, so each command is started online again.
    for (auto command : all) {
        online();
        EXPECT_TRUE(commands->trigger(command));
        // Whatever path a command takes with every question answered Yes, the busy counter must be
        // back at 0 afterwards.
        EXPECT_EQ(pollingState().BusyCount.load(), 0);
    }
    for (auto launcher : launchers) {
        online();
        EXPECT_TRUE(commands->trigger(launcher));
        EXPECT_EQ(pollingState().BusyCount.load(), 0);
    }
}

} // namespace
} // namespace q740::test
