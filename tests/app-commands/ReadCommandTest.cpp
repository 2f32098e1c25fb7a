// The read commands, the comparisons, the backup after going online and "Go!" on a recorder over
// the built-in tables: which steps run in which order, the selection that follows the drive, the
// question before the program's values are replaced, and what a failure leaves behind.

#include "platform/AppFolders.h"
#include "CommandRecorder.h"

#include "model/FileDrive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace q740::test {
namespace {

using B = PromptButton;

// The calls a successful program read records, in order: scan the drive, receive into column 0,
// apply the drive column, clear the overview, refresh the table with 0,0 and select the tree root.
// Other tests build on it: they append to it, or use mid(1) to drop the leading ScanDrive when
// BuildAllTables is recorded right after the scan.
const QStringList kReadRoad{QStringLiteral("ScanDrive"),
                            QStringLiteral("Receive:0"),
                            QStringLiteral("ApplyDriveColumn"),
                            QStringLiteral("ClearDriveSettingOverview"),
                            QStringLiteral("UpdateParameterTable:0,0"),
                            QStringLiteral("SelectTreeRoot")};

TEST_F(CommandsTest, ReadRefreshesTheGridForTheProgramValues)
{
    online();
    // ReportType is set to 2, the value a comparison leaves behind, so the test can show that the
    // read puts it back to 0.
    projectState().ReportType = 2;
    commands->Readsettingsfromdrive1Click();
    EXPECT_EQ(calls(), kReadRoad);
    EXPECT_EQ(projectState().ReportType, 0);
    // Exactly one value is recorded in busyInTransfers, and that value is 1.
    EXPECT_EQ(peers.busyInTransfers, QList<int>{1});
    EXPECT_EQ(peers.calls.last(), QStringLiteral("showStatusPanels"));
}

TEST_F(CommandsTest, ReadShowsTheParameterPageWhenTheOptionAsks)
{
    online();
    programOptions().OpenOverviewAfterRead = true;
    commands->Readsettingsfromdrive1Click();
    // The option only appends ShowParameterScreen after the full read; the order of the earlier
    // steps does not change.
    EXPECT_EQ(calls(), kReadRoad + QStringList{QStringLiteral("ShowParameterScreen")});
}

TEST_F(CommandsTest, ReadOfflineOffersTheLinkWindowFirst)
{
    // Offline, the read shows the offline text first and then the link window, and no scan is
    // recorded.
    prompt.expect(text(DriveCommandTexts::kOfflineRead));
    commands->Readsettingsfromdrive1Click();
    const QStringList linkWindow{QStringLiteral("ShowSerialSetup"), QStringLiteral("setNetworkBarVisible:0")};
    EXPECT_EQ(calls(), linkWindow);
    // The failure message holds the reason the count is 2.
    EXPECT_EQ(peers.busyInSerialSetup, 2) << "the read and the link window hold the busy counter";

    // The recorded calls are cleared so the second check sees only the second run.
    peers.calls.clear();
    // The hook brings the drive online from inside the link window, so the same click carries on
    // into the full read after the window's calls.
    peers.onShowSerialSetup = [this] { linkState().DriveOnline = true; };
    commands->Readsettingsfromdrive1Click();
    EXPECT_EQ(calls(), linkWindow + kReadRoad);
}

TEST_F(CommandsTest, ReadOfASilentDriveSaysSo)
{
    online();
    // A drive that does not answer stops the read right after ScanDrive, with the no-communication
    // text.
    peers.drive.answers = false;
    prompt.expect(text(DriveCommandTexts::kNoCommunication));
    commands->Readsettingsfromdrive1Click();
    EXPECT_EQ(calls(), QStringList{QStringLiteral("ScanDrive")});
}

TEST_F(CommandsTest, ReadOfAnotherModelFollowsTheDriveWithoutAsking)
{
    online();
    // Model 36 and software 124 differ from the fixture's default selection of model 1 and
    // software 125. The read adopts them without a prompt and rebuilds the tables, which is why
    // BuildAllTables:1 follows ScanDrive.
    peers.drive.modelCode = 36;
    peers.drive.softwareNumber = 124;
    commands->Readsettingsfromdrive1Click();
    const DriveState &drive = driveState();
    EXPECT_EQ(drive.DriveModelCode, 36);
    // The model index is whatever FindModelIndex returns for code 36, less one.
    EXPECT_EQ(drive.DriveModelIndex, FindModelIndex(36, 0) - 1);
    EXPECT_EQ(drive.SelectedFlashNo, 124);
    // Software number 124 maps to version index 11, matching select(11, …) in the file tests; 125
    // goes with index 13.
    EXPECT_EQ(drive.SoftwareVersionIndex, 11);
    EXPECT_EQ(drive.SelectionVersionIndex, 11);
    EXPECT_EQ(drive.SelectionModelIndex, drive.DriveModelIndex);
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("ScanDrive"), QStringLiteral("BuildAllTables:1")} + kReadRoad.mid(1)));
    EXPECT_TRUE(prompt.shown().isEmpty());
}

TEST_F(CommandsTest, FailedReadAfterTheSelectionFollowedGivesTheProgramBack)
{
    online();
    PRM_REC &first = *Tables().ParameterTable.row(1);
    // Row 1's program value is bumped by one so that a restored value can be told apart from
    // anything the read might write.
    first.Value_Index[0] = first.Value_Index[0] + Currency::fromWhole(1);
    const Currency edited = first.Value_Index[0];
    peers.drive.modelCode = 36;
    // The receive fails only after the selection has already followed model 36, so this checks
    // that both the selection and the edited value are rolled back.
    peers.receiveOk = false;
    commands->Readsettingsfromdrive1Click();
    EXPECT_EQ(driveState().DriveModelCode, 1) << "the selection is the one before the read";
    EXPECT_EQ(Tables().ParameterTable.row(1)->Value_Index[0], edited) << "the value is the one before the read";
    EXPECT_FALSE(calls().contains(QStringLiteral("ApplyDriveColumn")));
}

TEST_F(CommandsTest, ReadOfAnUnknownVersionEndsWithItsText)
{
    online();
    // Software 999 has no version index. The read stops after the scan with its text, and the
    // selection keeps model 1.
    peers.drive.softwareNumber = 999;
    peers.drive.modelCode = 2;
    prompt.expect(text(DriveCommandTexts::kVersionNotSupported));
    commands->Readsettingsfromdrive1Click();
    EXPECT_EQ(calls(), QStringList{QStringLiteral("ScanDrive")});
    EXPECT_EQ(driveState().DriveModelCode, 1);
}

// The drive-memory read is not the program read. Offline it only gives a text and no link window.
// After the scan and receive it applies the drive column and shows the memory settings, with no
// overview clear, table refresh or tree selection. OpenOverviewAfterRead does not add the
// parameter screen here.
TEST_F(CommandsTest, DriveMemoryReadDiffersFromTheProgramRead)
{
    prompt.expect(QStringLiteral("Please establish communication in order to read all parameters."));
    commands->DriveSettings1Click();
    EXPECT_TRUE(calls().isEmpty()) << "offline it offers no link window";

    online();
    peers.drive.answers = false;
    commands->DriveSettings1Click();
    EXPECT_EQ(calls(), QStringList{QStringLiteral("ScanDrive")}) << "a failed scan ends silently";

    peers.calls.clear();
    peers.drive.answers = true;
    programOptions().OpenOverviewAfterRead = true;
    commands->DriveSettings1Click();
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("ScanDrive"), QStringLiteral("Receive:0"),
                                   QStringLiteral("ApplyDriveColumn"), QStringLiteral("MemorySettings1Click")}));
}

// ---- The question before the program's values are replaced ---------------------------------

struct ReplaceCase
{
    // The name becomes the suffix of the test instance's name.
    const char *name;
    // This is the answer given to the save-settings question.
    B answer;
    bool saved;       // SaveProjectAs succeeds
    // This says whether the command is expected to go past the question.
    bool goesOn;
};

class SaveBeforeReplaceTest : public CommandsTest, public ::testing::WithParamInterface<ReplaceCase>
{
};

// Each command that can replace the program's values must first ask about a modified project. It
// must then go on or stop according to the answer and the result of the save.
TEST_P(SaveBeforeReplaceTest, ModifiedProjectIsOfferedToBeSaved)
{
    const ReplaceCase &c = GetParam();
    // Each command that replaces the program's values; the file dialogs that follow the question
    // are cancelled.
    struct Command
    {
        const char *name;
        // This runs the command once against the shared recorder.
        std::function<void()> run;
        // Set for commands that open a file dialog once they go past the question; the test
        // answers that dialog with cancel.
        bool fileDialog;
    };
    const Command list[] = {
        {"read", [this] { commands->Readsettingsfromdrive1Click(); }, false},
        {"drive memory", [this] { commands->DriveSettings1Click(); }, false},
        {"go",
         [this] {
             // The Go command is given the Parameters item of node 12, since only that item leads
             // to a read.
             peers.item = {true, QStringLiteral("012: Parameters"), 12};
             commands->GoNetworkClick();
         },
         false},
        {"backup", [this] { commands->SaveBackupFile(); }, true},
        {"compare file", [this] { commands->CompareFiletodrive1Click(); }, true},
    };
    for (const Command &command : list) {
        // The selection, the online state and the modified flag are reset on every pass, because
        // the previous command may have changed them.
        select(13, 1);
        online();
        peers.saveOk = c.saved;
        peers.calls.clear();
        projectState().ProjectModified = true;
        // The counts of prompts and dialogs before the run mark where this command's own prompts
        // start.
        const qsizetype shown = prompt.shown().size();
        const qsizetype dialogs = prompt.fileDialogs().size();
        prompt.expect(text(MainFormLifecycle::kSaveSettings), c.answer);
        // A dialog is queued only when one will really be asked for; an empty name cancels it, so
        // the command ends there.
        if (c.goesOn && command.fileDialog)
            prompt.expectFile(QString());
        command.run();
        const QStringList made = calls();
        // SaveProjectAs is called exactly when the answer is Yes, whether or not the save then
        // succeeds.
        EXPECT_EQ(made.contains(QStringLiteral("SaveProjectAs")), c.answer == B::Yes) << command.name;
        // A command counts as having gone on if it opened a new file dialog or reached the drive
        // scan.
        const bool wentOn = prompt.fileDialogs().size() > dialogs || made.contains(QStringLiteral("ScanDrive"));
        EXPECT_EQ(wentOn, c.goesOn) << command.name << ": " << made.join(" ").toStdString();
        ASSERT_GT(prompt.shown().size(), shown);
        // The first new prompt is the save question, and it offers Yes, No and Cancel.
        EXPECT_EQ(prompt.shown()[shown].buttons, B::Yes | B::No | B::Cancel) << command.name;
        // Every queued answer must have been used, so no expected prompt went unshown.
        EXPECT_EQ(prompt.pendingCount(), 0) << command.name;
    }
}

// Cancel stops and No goes on without saving. Yes goes on only when the save succeeds; a failed
// save stops the command.
INSTANTIATE_TEST_SUITE_P(Answers, SaveBeforeReplaceTest,
                         ::testing::Values(ReplaceCase{"Cancel", B::Cancel, true, false},
                                           ReplaceCase{"No", B::No, true, true},
                                           ReplaceCase{"YesSaved", B::Yes, true, true},
                                           ReplaceCase{"YesNotSaved", B::Yes, false, false}),
                         [](const ::testing::TestParamInfo<ReplaceCase> &info) { return std::string(info.param.name); });

// ---- Comparing -------------------------------------------------------------------------------

TEST_F(CommandsTest, CompareReadsIntoTheDriveColumnAndShowsIt)
{
    online();
    // A comparison receives into column 0, as the read does, but it then shows the screen and the
    // overview and refreshes with 2,1 instead of applying the column.
    commands->Programsettingstodrive1Click();
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("ScanDrive"), QStringLiteral("Receive:0"),
                                   QStringLiteral("ShowParameterScreen"), QStringLiteral("ShowDriveSettingOverview"),
                                   QStringLiteral("UpdateParameterTable:2,1")}));
    // ReportType 2 is the value the read test above resets.
    EXPECT_EQ(projectState().ReportType, 2);
}

struct CompareCase
{
    const char *name;
    // This is the version index selected in the program before the comparison.
    int versionIndex;
    // This is the software number the drive reports; with index 13, the number 125 counts as the
    // same version.
    int driveNumber;
    int driveModel;
    // These are the prompt texts in the order they are expected, each with the button that answers
    // it.
    QList<QPair<const char *, B>> answers;
    // This says whether the selection window the command opens is cancelled.
    bool selectionCancelled;
    // This is both the expected return value and whether Receive:0 is recorded.
    bool reads;
};

class CompareVersionTest : public CommandsTest, public ::testing::WithParamInterface<CompareCase>
{
};

TEST_P(CompareVersionTest, FollowsItsOwnVersionRule)
{
    const CompareCase &c = GetParam();
    select(c.versionIndex, 1);
    online();
    peers.drive.softwareNumber = c.driveNumber;
    peers.drive.modelCode = c.driveModel;
    peers.selectionCancelled = c.selectionCancelled;
    for (const auto &answer : c.answers)
        prompt.expect(QString::fromLatin1(answer.first), answer.second);
    EXPECT_EQ(commands->CompareSettingsWithDrive(), c.reads);
    EXPECT_EQ(calls().contains(QStringLiteral("Receive:0")), c.reads);
    // ReportType ends at 2 even when the comparison stops before reading.
    EXPECT_EQ(projectState().ReportType, 2);
}

// Same version and model read with no prompt. Software 1241 is unknown and stops after OK. A
// program at 1.24 (index 11) against a 1.25 drive is "newer": Yes reads, while No hands over to
// the selection window. A program at 1.25 against a 1.24 drive is "older": OK, then the selection
// window decides. Model 2 against the program's model 1 asks, and Abort stops.
INSTANTIATE_TEST_SUITE_P(
    Versions, CompareVersionTest,
    ::testing::Values(
        CompareCase{"Same", 13, 125, 1, {}, false, true},
        CompareCase{"Unknown", 13, 1241, 1, {{DriveCommandTexts::kCompareVersionUnknown, B::Ok}}, false, false},
        CompareCase{"NewerYes", 11, 125, 1, {{DriveCommandTexts::kCompareVersionNewer, B::Yes}}, false, true},
        CompareCase{"NewerNoSelectionAccepted", 11, 125, 1, {{DriveCommandTexts::kCompareVersionNewer, B::No}}, false,
                    true},
        CompareCase{"NewerNoSelectionCancelled", 11, 125, 1, {{DriveCommandTexts::kCompareVersionNewer, B::No}}, true,
                    false},
        CompareCase{"OlderSelectionAccepted", 13, 124, 1, {{DriveCommandTexts::kCompareVersionOlder, B::Ok}}, false,
                    true},
        CompareCase{"OlderSelectionCancelled", 13, 124, 1, {{DriveCommandTexts::kCompareVersionOlder, B::Ok}}, true,
                    false},
        CompareCase{"OtherModelProceed", 13, 125, 2, {{DriveCommandTexts::kCompareModel, B::Yes}}, false, true},
        CompareCase{"OtherModelAbort", 13, 125, 2, {{DriveCommandTexts::kCompareModel, B::Abort}}, false, false}),
    [](const ::testing::TestParamInfo<CompareCase> &info) { return std::string(info.param.name); });

// The temporary folder holds the written projects and removes them when the test ends.
class CompareFileTest : public CommandsTest
{
protected:
    // A project of model Q740-2005 (code 4), software 1.24, with one value changed.
    QString writeProject()
    {
        // The file is written under version index 11 and model code 4. The selection is then put
        // back to 13 and 1, so loading the file has to change it.
        select(11, 4);
        PRM_REC &row = *Tables().ParameterTable.row(1);
        // Row 1's value is taken from column 8, so the file's value differs from the default.
        row.Value_Index[0] = row.Value_Index[8];
        const QString name = m_dir.filePath(QStringLiteral("other.Q740Proj"));
        DriveFileWriteOptions options;
        // Project information is not asked for, so writing the file shows no prompt.
        options.AskProjectInfo = false;
        EXPECT_TRUE(WriteParameterFile(Tables().ParameterTable, name, options, prompt));
        select(13, 1);
        return name;
    }
    QTemporaryDir m_dir;
};

// The chosen file replaces the program and takes its selection: model 4 and software 124. This
// gives a newer-version question, because the drive reports 125, and a model question, because the
// drive is model 1. After both are answered Yes, the comparison runs from the scan as in the plain
// compare.
TEST_F(CompareFileTest, FileBecomesTheProgramThenItIsCompared)
{
    const QString file = writeProject();
    online();
    projectState().ProjectFileName = QStringLiteral("/old.Q740Proj");
    prompt.expectFile(file)
        .expect(text(DriveCommandTexts::kCompareVersionNewer), B::Yes)
        .expect(text(DriveCommandTexts::kCompareModel), B::Yes);
    commands->CompareFiletodrive1Click();
    const DriveState &drive = driveState();
    EXPECT_EQ(drive.DriveModelCode, 4);
    EXPECT_EQ(drive.SelectedFlashNo, 124);
    EXPECT_EQ(drive.SelectionVersionIndex, 11);
    EXPECT_EQ(drive.SelectionModelIndex, FindModelIndex(4, 0) - 1);
    // The program's file name is cleared after loading, while the caption shows the loaded file's
    // name.
    EXPECT_TRUE(projectState().ProjectFileName.isEmpty());
    const QStringList made = calls();
    EXPECT_TRUE(made.contains(QStringLiteral("setCaption:Q740 Software: other.Q740Proj")));
    EXPECT_TRUE(made.contains(QStringLiteral("AddRecentDocument:") + file));
    EXPECT_EQ(made.mid(made.indexOf(QStringLiteral("ScanDrive"))),
              (QStringList{QStringLiteral("ScanDrive"), QStringLiteral("Receive:0"), QStringLiteral("ShowParameterScreen"),
                           QStringLiteral("ShowDriveSettingOverview"), QStringLiteral("UpdateParameterTable:2,1")}));
    const FileDialogRequest &dialog = prompt.fileDialogs().first();
    EXPECT_EQ(dialog.title, QStringLiteral("Open Q740 File"));
    // The filter uses the description|pattern| form.
    EXPECT_EQ(dialog.filter, QStringLiteral("Q740 Program Files (*.Q740Proj)|*.Q740Proj|"));
}

// A file whose header lacks the version and type lines gives one message for each. The selection
// stays model 1 and software 125 with no table rebuild, yet the file still enters the recent list
// and the comparison still receives from the drive.
TEST_F(CompareFileTest, UnreadableFileStillComparesTheProgramAndEntersTheRecentList)
{
    const QString file = m_dir.filePath(QStringLiteral("broken.Q740Proj"));
    QFile broken(file);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("[FILE INFO]\r\n[PARAMETERS Q740]\r\nA00=1;\r\n");
    broken.close();
    online();
    // The reader says what the header lacks.
    prompt.expectFile(file)
        .expect(QStringLiteral("Software Version information must be set before parameter section"), B::Ok)
        .expect(QStringLiteral("Q740 type information must be set before parameter section"), B::Ok);
    commands->CompareFiletodrive1Click();
    EXPECT_EQ(driveState().DriveModelCode, 1);
    EXPECT_EQ(driveState().SelectedFlashNo, 125);
    const QStringList made = calls();
    EXPECT_FALSE(made.contains(QStringLiteral("BuildAllTables:1")));
    EXPECT_TRUE(made.contains(QStringLiteral("AddRecentDocument:") + file));
    EXPECT_TRUE(made.contains(QStringLiteral("Receive:0")));
}

// A cancelled file dialog ends the command before any peer call is recorded.
TEST_F(CompareFileTest, CancelledDialogEndsTheCommand)
{
    prompt.expectFile(QString());
    commands->CompareFiletodrive1Click();
    EXPECT_TRUE(calls().isEmpty());
}

// ---- The backup after going online ------------------------------------------------------------

struct BackupNameCase
{
    const char *name;
    // This is the name answered in the save dialog.
    const char *typed;
    // This is the only file expected in the folder afterwards.
    const char *written;
};

class BackupNameTest : public CommandsTest, public ::testing::WithParamInterface<BackupNameCase>
{
};

// The backup scans, receives, moves the scan data into the table and applies the drive column. It
// writes exactly one file, named from the dialog's answer.
TEST_P(BackupNameTest, ExtensionIsComparedExactly)
{
    QTemporaryDir dir;
    online();
    prompt.expectFile(dir.filePath(QString::fromLatin1(GetParam().typed)));
    commands->SaveBackupFile();
    EXPECT_TRUE(QFile::exists(dir.filePath(QString::fromLatin1(GetParam().written))))
        << QDir(dir.path()).entryList(QDir::Files).join(" ").toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("ScanDrive"), QStringLiteral("Receive:0"),
                                   QStringLiteral("Transfer_ScanData_to_Table"), QStringLiteral("ApplyDriveColumn")}));
    const FileDialogRequest &dialog = prompt.fileDialogs().first();
    EXPECT_EQ(dialog.title, QStringLiteral("Save Q740 Program Files"));
    EXPECT_EQ(dialog.filter, QStringLiteral("Q740 Program Files (*.Q7B)|*.Q7B|"));
    // The dialog starts in the user's data folder.
    EXPECT_EQ(dialog.fileName, QDir(AppFolders::userDataFolder()).filePath(QStringLiteral("BACKUP")));
}

// Only a name that already ends in .Q7B, in that exact case, is kept. Otherwise .Q7B is added
// after the whole name, so drive.q7b becomes drive.q7b.Q7B.
INSTANTIATE_TEST_SUITE_P(Names, BackupNameTest,
                         ::testing::Values(BackupNameCase{"Exact", "drive.Q7B", "drive.Q7B"},
                                           BackupNameCase{"LowerCase", "drive.q7b", "drive.q7b.Q7B"},
                                           BackupNameCase{"None", "BACKUP", "BACKUP.Q7B"},
                                           BackupNameCase{"Other", "drive.txt", "drive.txt.Q7B"}),
                         [](const ::testing::TestParamInfo<BackupNameCase> &info) {
                             return std::string(info.param.name);
                         });

// Cancelling the file-exists question leaves the old bytes in place. Answering OK overwrites them
// with a parameter file that starts with its [FILE INFO] section.
TEST_F(CommandsTest, BackupOverAnExistingFileAsksFirst)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("old.Q7B"));
    QFile existing(file);
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep");
    existing.close();
    online();
    prompt.expectFile(file).expect(text(q740::kFileExists), B::Cancel);
    commands->SaveBackupFile();
    // The same QFile is reopened after the second backup, so it reads the new contents.
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep"));
    kept.close();

    prompt.expectFile(file).expect(text(q740::kFileExists), B::Ok);
    commands->SaveBackupFile();
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().startsWith("[FILE INFO]"));
}

// A drive on 1.24 differs from the selected 1.25, so the backup is refused after the scan with its
// text, and the selection window is shown.
TEST_F(CommandsTest, BackupOfAnotherVersionIsRefused)
{
    online();
    peers.drive.softwareNumber = 124;
    prompt.expect(text(DriveCommands::kBackupVersion));
    commands->SaveBackupFile();
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("ScanDrive"), QStringLiteral("ShowSelection")}));
}

// Neither a silent drive nor a failed receive shows a prompt; the recorded calls simply stop at
// the step that failed.
TEST_F(CommandsTest, BackupEndsQuietlyWhenTheDriveOrTheReadFails)
{
    online();
    peers.drive.answers = false;
    commands->SaveBackupFile();
    EXPECT_EQ(calls(), QStringList{QStringLiteral("ScanDrive")});
    peers.calls.clear();
    peers.drive.answers = true;
    peers.receiveOk = false;
    commands->SaveBackupFile();
    EXPECT_EQ(calls(), (QStringList{QStringLiteral("ScanDrive"), QStringLiteral("Receive:0")}));
}

// ---- "Go!" ----------------------------------------------------------------------------------

struct GoCase
{
    const char *name;
    // This says whether any item is picked in the network tree.
    bool selected;
    // This is the item's caption, which the command searches for its keywords.
    const char *text;
    int address;
    QStringList calls;
    // The device address stays at the fixture's 1 unless the item led to an action on its node.
    int deviceAddress;   // CurrentDeviceAddress afterwards
};

class GoNetworkTest : public CommandsTest, public ::testing::WithParamInterface<GoCase>
{
};

TEST_P(GoNetworkTest, ActsOnTheNodesCommandItems)
{
    const GoCase &c = GetParam();
    online(true);
    peers.item = {c.selected, QString::fromLatin1(c.text), c.address};
    commands->GoNetworkClick();
    EXPECT_EQ(calls(), c.calls);
    EXPECT_EQ(linkState().CurrentDeviceAddress, c.deviceAddress);
}

// The root, the node line and the software line do nothing. The Parameters item rescans and
// rebuilds before the drive-memory path. The keypad is closed, then warned about, then shown.
// Lower-case "diagnostics" still matches, because the search ignores case.
INSTANTIATE_TEST_SUITE_P(
    Items, GoNetworkTest,
    ::testing::Values(
        GoCase{"NothingPicked", false, "012: Parameters", 12, {}, 1},
        GoCase{"Root", true, "Q740 Network", 0, {}, 1},
        GoCase{"NodeItem", true, "012 Q740: 1HP / 0.75kW 230V", 12, {}, 1},
        GoCase{"SoftwareLine", true, "012: Software: 1.25", 12, {}, 1},
        GoCase{"Parameters",
               true,
               "012: Parameters",
               12,
               {QStringLiteral("ScanDrive"), QStringLiteral("BuildAllTables:1"), QStringLiteral("Receive:0"),
                QStringLiteral("ApplyDriveColumn"), QStringLiteral("MemorySettings1Click")},
               12},
        GoCase{"Monitor", true, "012: Monitor Panel", 12, {QStringLiteral("ShowMonitor")}, 12},
        GoCase{"Trend", true, "012: Trend Recorder", 12, {QStringLiteral("ShowTrendRecorder")}, 12},
        GoCase{"Keypad",
               true,
               "012: Operator Keypad",
               12,
               {QStringLiteral("CloseKeypad"), QStringLiteral("ShowKeypadWarning"), QStringLiteral("ShowKeypad")},
               12},
        GoCase{"Diagnostics", true, "012: diagnostics", 12, {QStringLiteral("ShowDiagnostics")}, 12}),
    [](const ::testing::TestParamInfo<GoCase> &info) { return std::string(info.param.name); });

// When the Go read adopts model 36, the status panels are refreshed right after the rebuild and
// carry the new model's rating.
TEST_F(CommandsTest, GoParametersAdoptsTheNodesSelectionAndRefreshesTheStatusBarAfterTheRebuild)
{
    online(true);
    peers.drive.modelCode = 36;
    peers.item = {true, QStringLiteral("012: Parameters"), 12};
    commands->GoNetworkClick();
    EXPECT_EQ(driveState().DriveModelCode, 36);
    const int rebuild = int(peers.calls.indexOf(QStringLiteral("BuildAllTables:1")));
    ASSERT_GE(rebuild, 0);
    EXPECT_EQ(peers.calls.value(rebuild + 1), QStringLiteral("showStatusPanels"));
    EXPECT_EQ(peers.lastStatus.modelRating, MainFormLifecycle::modelRating(36));
    EXPECT_EQ(peers.busyInTransfers, QList<int>{1});
}

// Both texts are upper-cased before the search. An empty substring is found in any text, even an
// empty one, and a substring longer than the text never is.
TEST_F(CommandsTest, TextContainsComparesInUpperCase)
{
    struct Case
    {
        const char *sub;
        const char *text;
        bool expected;
    };
    const Case cases[] = {{"", "", true},          {"", "abc", true},        {"abcd", "abc", false},
                          {": parameters", "012: Parameters", true}, {"x", "abc", false}, {"ABC", "xabcx", true}};
    for (const Case &c : cases)
        EXPECT_EQ(DriveCommands::TextContains(QString::fromLatin1(c.sub), QString::fromLatin1(c.text)), c.expected)
            << c.sub << " in " << c.text;
}

} // namespace
} // namespace q740::test
