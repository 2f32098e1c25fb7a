// The editor's drive commands around the transfer, with scripted prompts and hooks: going online
// and offline from the editor with the connected question and its answers, the backup of the
// drive's program and its file name, the save question before a read, offline, and a multi-drop
// line with and without a node chosen.

#include "PlcTransferFixture.h"

#include "plc/ladder/PlcCodes.h"

#include <QFile>
#include <QFileInfo>

namespace q740::test {
namespace {

class PlcTransferCommandsTest : public PlcTransferFixture
{
protected:
    // Resolves a name inside the fixture's temporary directory, so each test's files go with the
    // directory.
    QString path(const char *name) const { return m_files.filePath(QString::fromLatin1(name)); }
};

// ---- Online and offline ----------------------------------------------------------------------------

struct ConnectedCase
{
    const char *name;
    // What the connected hook returns: the fixture hands it back through connectedAnswer.
    int answer;
    QStringList calls;  // the hooks called after the link settings
    // Whether the command ends with the "status" hook and the view records a snapshot.
    bool statusAndSnapshot;
};

// Closed (0) stops after the question. No (1) shows the selection. Yes (2) adopts the scan and
// asks for a backup of kind 1, which backupWanted refuses.
const ConnectedCase kConnectedCases[] = {
    {"Closed", 0, {QStringLiteral("connected?")}, false},
    {"No", 1, {QStringLiteral("connected?"), QStringLiteral("selection")}, true},
    {"Yes", 2, {QStringLiteral("connected?"), QStringLiteral("adopt-scan"), QStringLiteral("backup?1")}, true},
};

class PlcTransferConnected : public PlcTransferCommandsTest, public ::testing::WithParamInterface<ConnectedCase>
{
};

TEST_P(PlcTransferConnected, GoingOnlineAsksWhetherTheDriveIsConnected)
{
    ASSERT_TRUE(startSim({QStringLiteral("--units"), QStringLiteral("1")}));
    saveLinkSettings(PlcSimMedium::Tcp);
    connectedAnswer = GetParam().answer;

    // With linkSettingsOpens left true, the link-settings hook goes online through the controller,
    // so the connected question follows it.
    ASSERT_TRUE(commands.OLNClick());

    EXPECT_TRUE(linkState().DriveOnline);
    // "link-settings" always comes first, because OLNClick opens the link settings before asking
    // anything.
    QStringList expected = QStringList{QStringLiteral("link-settings")} + GetParam().calls;
    if (GetParam().statusAndSnapshot)
        expected << QStringLiteral("status");
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(view.calls.contains(QStringLiteral("snapshot")), GetParam().statusAndSnapshot);
}

// Each instance is named after its case, e.g. PlcTransferConnected/GoingOnline...Yes.
INSTANTIATE_TEST_SUITE_P(Answers, PlcTransferConnected, ::testing::ValuesIn(kConnectedCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PlcTransferCommandsTest, FailedDriveScanAfterGoingOnlineShowsTheSelection)
{
    ASSERT_TRUE(startSim({QStringLiteral("--units"), QStringLiteral("1")}));
    // The failing registers break the drive scan, so even Yes shows the selection instead of
    // adopting the scan and offering a backup.
    command(QStringLiteral("exception 2 0x0D00-0x0D01"));
    saveLinkSettings(PlcSimMedium::Tcp);
    connectedAnswer = 2;

    commands.OLNClick();

    EXPECT_EQ(calls, (QStringList{QStringLiteral("link-settings"), QStringLiteral("connected?"),
                                  QStringLiteral("selection"), QStringLiteral("status")}));
}

TEST_F(PlcTransferCommandsTest, OnlineClickGoesOfflineWithoutQuestions)
{
    // startDrive leaves the session online, so OLNClick toggles it off and only refreshes the
    // status panels.
    startDrive();

    commands.OLNClick();

    EXPECT_FALSE(linkState().DriveOnline);
    EXPECT_FALSE(session.IsOpen());
    EXPECT_EQ(calls, QStringList{QStringLiteral("status")});
}

TEST_F(PlcTransferCommandsTest, LinkSettingsLeftOfflineAskNothing)
{
    // The hook records "link-settings" but stays offline, so the command asks nothing and only
    // updates the status.
    linkSettingsOpens = false;

    commands.OLNClick();

    EXPECT_EQ(calls, (QStringList{QStringLiteral("link-settings"), QStringLiteral("status")}));
}

TEST_F(PlcTransferCommandsTest, GoingOnlineOnAnUnscannedNetworkOffersTheScan)
{
    ASSERT_TRUE(startSim({QStringLiteral("--units"), QStringLiteral("1,2")}));
    saveLinkSettings(PlcSimMedium::Tcp);
    // A multi-drop TCP line that has not been scanned: Yes to the question runs the scan hook
    // instead of the connected question.
    useNetwork();
    prompt.expect(QStringLiteral("would you like to scan the Drive Network now?"), PromptButton::Yes);

    commands.OLNClick();

    EXPECT_EQ(calls, (QStringList{QStringLiteral("link-settings"), QStringLiteral("scan-network"),
                                  QStringLiteral("status")}));
    // The only prompt shown carries the note about the unscanned network at its end.
    EXPECT_TRUE(prompt.shown().first().text.endsWith(
        QStringLiteral("\nNOTE: It is not possible to use this feature when the Drive Network has not been scanned.")));
}

// ---- Backup after going online -------------------------------------------------------------------

struct BackupNameCase
{
    const char *name;
    const char *chosen;
    const char *written;
};

// The backup extension is appended unless the chosen name already ends with ".Q740CPB" in the same
// case. So "PLC.q740cpb" still gets it appended.
const BackupNameCase kBackupNames[] = {
    {"OtherExtension", "plc.txt", "plc.txt.Q740CPB"},
    {"ExtensionOfOtherCase", "PLC.q740cpb", "PLC.q740cpb.Q740CPB"},
    {"ExactExtension", "drive.Q740CPB", "drive.Q740CPB"},
    {"NoExtension", "BACKUP", "BACKUP.Q740CPB"},
};

class PlcTransferBackupName : public PlcTransferCommandsTest, public ::testing::WithParamInterface<BackupNameCase>
{
};

TEST_P(PlcTransferBackupName, BackupAfterGoingOnlineIsSavedUnderTheBackupExtension)
{
    ASSERT_TRUE(startSim({QStringLiteral("--units"), QStringLiteral("1")}));
    // Gives the drive a first cell the editor reads as an open input at rung 1, column 1.
    command(QStringLiteral("set 1 0xA000 0x1000"));
    saveLinkSettings(PlcSimMedium::Tcp);
    connectedAnswer = 2;
    backupWanted = true;
    // The save dialog is answered with the case's name, and the PLC file save then offers the
    // project information.
    prompt.expectFile(path(GetParam().chosen));
    expectInformationOffer();

    commands.OLNClick();

    ASSERT_EQ(prompt.fileDialogs().size(), 1);
    EXPECT_EQ(prompt.fileDialogs().first().title, QStringLiteral("Save Q740 PLC Backup Files"));
    EXPECT_EQ(prompt.fileDialogs().first().filter, QStringLiteral("Q740 PLC Backup Files (*.Q740CPB)|*.Q740CPB|"));
    EXPECT_EQ(prompt.fileDialogs().first().fileName, QStringLiteral("BACKUP"));
    EXPECT_TRUE(QFileInfo::exists(path(GetParam().written))) << GetParam().written;
    EXPECT_EQ(ladder().cell(1, 1).CellType, PlcCode::InputOpen) << "the drive's program is in the editor";
    // The save question comes before the busy panel, and only then does reading start.
    EXPECT_EQ(view.calls.mid(0, 2), (QStringList{QStringLiteral("ask-save"),
                                                 QStringLiteral("busy:") + PlcTransferCommands::kReading}));
}

INSTANTIATE_TEST_SUITE_P(Names, PlcTransferBackupName, ::testing::ValuesIn(kBackupNames),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PlcTransferCommandsTest, ExistingBackupFileIsOverwrittenOnlyOnOk)
{
    ASSERT_TRUE(startSim({QStringLiteral("--units"), QStringLiteral("1")}));
    saveLinkSettings(PlcSimMedium::Tcp);
    const QString file = path("old.Q740CPB");
    // Cancel runs first and must leave the old file. Ok then must replace it. Each pass rewrites
    // the old file and goes online again.
    for (PromptButton answer : {PromptButton::Cancel, PromptButton::Ok}) {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("old contents\r\n");
        old.close();
        ASSERT_TRUE(controller.GoOnlineWithoutWindow());

        prompt.expectFile(file);
        prompt.expect(QStringLiteral("File Already Exists!, Overwrite"), answer);
        if (answer == PromptButton::Ok)
            expectInformationOffer();
        commands.ReadPlcAndSaveBackup();

        QFile check(file);
        ASSERT_TRUE(check.open(QIODevice::ReadOnly));
        // The old contents survive exactly when the overwrite question was cancelled.
        EXPECT_EQ(check.readAll() == "old contents\r\n", answer == PromptButton::Cancel);
    }
}

TEST_F(PlcTransferCommandsTest, BackupOfAnotherSoftwareVersionIsRefused)
{
    startDrive();
    // The drive reports a software version different from the one selected, so the backup is
    // refused before any image is read.
    command(QStringLiteral("identity * 1 124"));
    prompt.expect(QStringLiteral("Software Version does not match Software Version selected in Program!"));

    commands.ReadPlcAndSaveBackup();

    // The refusal shows the selection and then updates the status panels twice.
    EXPECT_EQ(calls, (QStringList{QStringLiteral("selection"), QStringLiteral("status"), QStringLiteral("status")}));
    // A full image read is 61 blocks of function 3, so fewer than 10 reads means no image was
    // fetched.
    EXPECT_TRUE(withFunction(newRequests(), 3).size() < 10) << "no image was read";
    EXPECT_TRUE(prompt.fileDialogs().isEmpty());
}

// ---- Before and around the read -----------------------------------------------------------------

TEST_F(PlcTransferCommandsTest, ReadEndsWhenTheSaveQuestionEndsIt)
{
    startDrive();
    ladder().setElement(1, 1, PlcCode::AuxiliaryOpen, 1);
    // The ladder was just edited, so the read asks to save first; answering false ends the command
    // there.
    view.saveAnswer = false;

    commands.ReadPLCClick();

    EXPECT_TRUE(newRequests().isEmpty());
    EXPECT_EQ(view.calls, QStringList{QStringLiteral("ask-save")});
    // The edited cell is left in place because the read never replaced the ladder.
    EXPECT_EQ(ladder().cell(1, 1).CellType, PlcCode::AuxiliaryOpen);
}

TEST_F(PlcTransferCommandsTest, OfflineCommandsSayWhyAndSendNothing)
{
    // No saved link settings: going online without the window fails.
    prompt.answerAllWith(PromptButton::Ok);

    // Both commands fail to go online and each must show its own offline text.
    commands.ReadPLCClick();
    commands.WritePLCClick();

    const QStringList texts = prompt.shownTexts();
    EXPECT_TRUE(texts.contains(PlcTransferCommands::kReadOffline)) << texts.join(" / ").toStdString();
    EXPECT_TRUE(texts.contains(PlcTransferCommands::kWriteOffline)) << texts.join(" / ").toStdString();
    EXPECT_TRUE(view.calls.isEmpty());
}

struct NodeCase
{
    const char *name;
    int node;         // the node picked in the tree, -1 none
    bool scanned;
    PromptButton scanAnswer; // to the scan question when not scanned
    int requestsTo;   // the unit the requests go to, 0 when none are sent
};

// A read is sent only when a node is chosen and the network is scanned, or is scanned on Yes.
const NodeCase kNodeCases[] = {
    {"NodeChosen", 2, true, PromptButton::None, 2},
    {"NoneChosen", -1, true, PromptButton::None, 0},
    {"ScanRefused", 2, false, PromptButton::No, 0},
    {"ScannedOnYes", 2, false, PromptButton::Yes, 2},
};

class PlcTransferNode : public PlcTransferCommandsTest, public ::testing::WithParamInterface<NodeCase>
{
};

TEST_P(PlcTransferNode, MultiDropReadGoesToTheChosenNode)
{
    ASSERT_TRUE(startSim({QStringLiteral("--units"), QStringLiteral("1,2")}));
    saveLinkSettings(PlcSimMedium::Tcp);
    useNetwork();
    // Goes online directly, and newRequests then drops the traffic of going online from the count.
    ASSERT_TRUE(controller.GoOnlineWithoutWindow());
    newRequests();
    session.setNetworkScanned(GetParam().scanned);
    view.node = GetParam().node;
    // The scan hook marks the network scanned, so Yes lets the read continue to the chosen node.
    onScanNetwork = [this] { session.setNetworkScanned(true); };
    // The scan question is scripted only when the network is unscanned; the fixture's TearDown
    // checks that none is left pending.
    if (!GetParam().scanned)
        prompt.expect(QStringLiteral("would you like to scan the Q740 Network now?"), GetParam().scanAnswer);

    commands.ReadPLCClick();

    const QList<SimRequest> requests = newRequests();
    // Without a node or a scan, the read stops before even the save question.
    if (GetParam().requestsTo == 0) {
        EXPECT_TRUE(requests.isEmpty());
        EXPECT_FALSE(view.calls.contains(QStringLiteral("ask-save")));
        return;
    }
    // 62 requests: the one read before the image plus its 61 blocks, all to the chosen unit.
    ASSERT_EQ(requests.size(), 62);
    for (const SimRequest &r : requests)
        EXPECT_EQ(r.unit, GetParam().requestsTo);
    // The link's current device follows the node picked in the tree.
    EXPECT_EQ(linkState().CurrentDeviceAddress, GetParam().requestsTo);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlcTransferNode, ::testing::ValuesIn(kNodeCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace q740::test
