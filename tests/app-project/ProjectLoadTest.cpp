// Opening projects and backups: from the open dialog, the recent list and the command line, the
// PLC hand-over, the questions and options that follow a load, a load that fails, and the PDF
// documents of the help page.

#include "ProjectFixture.h"

namespace q740::test {
namespace {

using Commands = ProjectCommands;

// Turns a Latin-1 C string, such as the message constants of the commands and of the drive file
// reader, into the QString the scripted prompts compare against.
QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

// A project written under another selection (version index 13, model code 55) with one value
// moved off its default; the start selection is built again afterwards.
struct OtherProject
{
    // Full path of the written project in the test's files folder.
    QString path;
    QString key;      // SaveId of the moved value
    // Row of the moved value in the parameter table of the other selection, which editableRow
    // picked.
    int row = 0;
    // The value the row holds in the file: its default moved by 3, or minimum plus 2 when that
    // would pass the maximum.
    Currency value;
};

class LoadTest : public ProjectTest
{
protected:
    static constexpr int kOtherVersion = 13;
    static constexpr int kOtherModel = 55;

    // Selects the other tables, moves one value and writes the project, then goes back to version
    // 0, model 1. Loading the file must then switch the selection and bring the value back. The
    // model's event log is cleared last, so lastCaption and the event checks only see what the
    // test itself causes.
    OtherProject otherSelectionProject(const QString &name)
    {
        OtherProject project;
        EXPECT_TRUE(select(kOtherVersion, kOtherModel));
        project.row = editableRow();
        project.key = table().row(project.row)->SaveId;
        // For example, a default of 40 with maximum 42 gives 43, which is past the maximum, so the
        // value becomes minimum plus 2. modifyProject also expects the project to be marked
        // modified.
        project.value = modifyProject(3);
        project.path = writeProject(name);
        // Going back to the start selection rebuilds its tables with their defaults, so a later
        // load of this file is observable.
        EXPECT_TRUE(select(0, 1));
        m_events.calls.clear();
        return project;
    }

    // The file with the value of key replaced by text.
    static void replaceValue(const QString &path, const QString &key, const QString &text)
    {
        // The file is read and written back as Latin-1, so bytes outside ASCII survive the round
        // trip unchanged.
        QString content = QString::fromLatin1(readBytes(path));
        // Matches "key=" at the start of the file or after a line break, then optional blanks, an
        // optional minus sign, digits or dots, and ";". The key is escaped so characters in a
        // SaveId are taken literally.
        const QRegularExpression line(QStringLiteral("(^|\\n)(%1=)\\s*-?[0-9.]+;").arg(QRegularExpression::escape(key)));
        // Fails here if the key's line is absent. Otherwise the file would be written back
        // unchanged and the failure case would not be exercised.
        ASSERT_TRUE(line.match(content).hasMatch()) << key.toStdString();
        // Keeps the line start and "key=" (groups 1 and 2) and swaps only the number. For example
        // "ABC= 12.5;" becomes "ABC=99999;".
        content.replace(line, QStringLiteral("\\1\\2") + text + QLatin1Char(';'));
        ASSERT_TRUE(writeBytes(path, content.toLatin1()));
    }

    // Keeps, in order, the recorded hook calls whose kind is in kinds. The kind is the text before
    // the first colon, so "info:view" counts as "info", while "status" has no colon and is its own
    // kind.
    QStringList callsOf(const QStringList &kinds) const
    {
        QStringList picked;
        for (const QString &call : m_calls) {
            if (kinds.contains(call.section(QLatin1Char(':'), 0, 0)))
                picked << call;
        }
        return picked;
    }

    // A successful load switches both the drive and the selection to the file's version and model,
    // restores the moved value and leaves the project unmodified.
    void expectLoaded(const OtherProject &project)
    {
        EXPECT_EQ(driveState().SoftwareVersionIndex, kOtherVersion);
        EXPECT_EQ(driveState().DriveModelCode, kOtherModel);
        EXPECT_EQ(driveState().SelectionVersionIndex, kOtherVersion);
        EXPECT_EQ(driveState().SelectionModelIndex, driveState().DriveModelIndex);
        EXPECT_EQ(value(project.row), project.value);
        EXPECT_FALSE(projectState().ProjectModified);
    }
};

// ---- Open dialog ----

TEST_F(LoadTest, OpenDialogLoadsTheProjectAndPutsItFirstInTheRecentList)
{
    const OtherProject project = otherSelectionProject(QStringLiteral("other.Q740Proj"));
    // An earlier entry is already in the recent list, so the check below shows the opened project
    // is placed ahead of it.
    commands().recentDocuments().Add(writeProject(QStringLiteral("earlier.Q740Proj")));
    // Scripts the open dialog to answer with the other project's path.
    m_prompt.expectFile(project.path);

    EXPECT_TRUE(commands().OpenProject());

    expectLoaded(project);
    EXPECT_EQ(projectState().ProjectFileName, project.path);
    EXPECT_EQ(lastCaption(), QStringLiteral("Q740 Link Software: other.Q740Proj"));
    EXPECT_EQ(commands().recentDocuments().recentDocuments().entry(0).path, project.path);
    // Only these two hooks run, in this order; no information or overview window follows this
    // load.
    EXPECT_EQ(m_calls, (QStringList{"refresh", "status"}));
    const FileDialogRequest &dialog = m_prompt.fileDialogs().first();
    EXPECT_EQ(dialog.title, QStringLiteral("Open Q740 File"));
    // The filter uses the "description|patterns|" form, with both the project and the PLC
    // extension in one entry.
    EXPECT_EQ(dialog.filter, QStringLiteral("Q740 Program Files (*.Q740Proj;*.Q740PLC)|*.Q740Proj;*.Q740PLC|"));
    EXPECT_TRUE(dialog.fileName.isEmpty());
}

TEST_F(LoadTest, WithoutAHookTheViewsAreRefreshedThroughTheModelsEventsOnceTheWindowIsReady)
{
    const QString path = writeProject(QStringLiteral("p.Q740Proj"));
    // The recording hooks are copied and only the refresh hook is removed. Without it, the
    // commands fall back to the model's events.
    ProjectCommands::Hooks hooks = commands().hooks();
    hooks.refreshParameterViews = nullptr;
    commands().setHooks(hooks);
    for (const bool ready : {false, true}) {
        SCOPED_TRACE(ready);
        mainFormState().MainFormReady = ready;
        m_events.calls.clear();
        // MainFormReady decides which of the two event sequences below is seen.
        ASSERT_TRUE(commands().OpenProjectFile(path));
        // The rebuild refreshes with the defaults; the file's values come after it.
        const QStringList expected = ready ? QStringList{"values:0", "caption:Q740 Link Software: p.Q740Proj"}
                                           : QStringList{"caption:Q740 Link Software", "caption:Q740 Link Software: p.Q740Proj"};
        // Only the last two events are compared, since the table rebuild may record more before
        // them.
        EXPECT_EQ(m_events.calls.mid(m_events.calls.size() - 2), expected);
    }
}

TEST_F(LoadTest, OpenDialogCancelledChangesNothing)
{
    // A snapshot of the program's values and selection, compared after the command.
    const ProgramImage before = programImage();
    m_prompt.expectFile(QString());
    // Cancelling the dialog still returns true, and the status panels are the only hook that runs.
    EXPECT_TRUE(commands().OpenProject());
    EXPECT_EQ(programImage(), before);
    EXPECT_EQ(m_calls, QStringList{"status"});
}

// One answer to the save question asked before a modified project is replaced.
struct AskCase
{
    const char *name;
    PromptButton answer;
    // File name given to the save dialog that follows Yes; an empty string cancels that dialog.
    const char *saveAs; // after Yes; "" cancels
    // Whether the other project ends up loaded.
    bool loaded;
};

class OpenModified : public LoadTest, public ::testing::WithParamInterface<AskCase>
{};

TEST_P(OpenModified, AModifiedProjectIsOfferedForSavingBeforeItIsReplaced)
{
    const AskCase &c = GetParam();
    const OtherProject project = otherSelectionProject(QStringLiteral("other.Q740Proj"));
    // Makes the current program modified, so opening another project asks the save question.
    modifyProject();
    const ProgramImage before = programImage();
    m_prompt.expectFile(project.path);
    m_prompt.expect(text(Commands::kSaveQuestion), c.answer);
    // The save dialog is scripted only after Yes; the other answers never reach it.
    if (c.answer == PromptButton::Yes)
        m_prompt.expectFile(*c.saveAs ? file(QString::fromLatin1(c.saveAs)) : QString());

    commands().OpenProject();

    if (c.loaded) {
        expectLoaded(project);
        EXPECT_EQ(projectState().ProjectFileName, project.path);
    } else {
        // Abort, or a cancelled save, leaves every value and the selection as they were.
        EXPECT_EQ(programImage(), before);
    }
    if (*c.saveAs) {
        // A saved file is a real project file, found by its parameter section header.
        EXPECT_TRUE(readBytes(file(QString::fromLatin1(c.saveAs))).contains("[PARAMETERS Q740]"));
    }
}

// No discards the edit and loads. Abort keeps the program. Yes with a file name saves, then loads.
// Yes with a cancelled save dialog keeps the program.
INSTANTIATE_TEST_SUITE_P(Answers, OpenModified,
                         ::testing::Values(AskCase{"No", PromptButton::No, "", true},
                                           AskCase{"Abort", PromptButton::Abort, "", false},
                                           AskCase{"YesAndSaved", PromptButton::Yes, "mine.Q740Proj", true},
                                           AskCase{"YesButSaveCancelled", PromptButton::Yes, "", false}),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Recent list and command line ----

TEST_F(LoadTest, RecentListAndCommandLineOpenWithoutMovingTheRecentList)
{
    const OtherProject project = otherSelectionProject(QStringLiteral("other.Q740Proj"));
    const QString newer = writeProject(QStringLiteral("newer.Q740Proj"));
    commands().recentDocuments().Add(project.path);
    commands().recentDocuments().Add(newer);
    // The order before opening; neither route may change it.
    const QStringList order = commands().recentDocuments().recentDocuments().paths();

    for (const bool fromRecentList : {true, false}) {
        SCOPED_TRACE(fromRecentList ? "recent list" : "command line");
        // Each pass starts again from the start selection, so the second load is also a real
        // change.
        ASSERT_TRUE(select(0, 1));
        // Set on each pass to show that both routes clear it.
        projectState().CommandLineFilePending = true;
        // The project is unmodified, so no save question is asked, and none is scripted.
        projectState().ProjectModified = false;
        m_events.calls.clear();
        EXPECT_TRUE(fromRecentList ? commands().OpenFile(project.path) : commands().OpenProjectFile(project.path));
        expectLoaded(project);
        EXPECT_EQ(lastCaption(), QStringLiteral("Q740 Link Software: other.Q740Proj"));
        EXPECT_FALSE(projectState().CommandLineFilePending);
        EXPECT_EQ(commands().recentDocuments().recentDocuments().paths(), order);
    }
}

TEST_F(LoadTest, AMissingFileIsReportedAndNothingChanges)
{
    const ProgramImage before = programImage();
    for (const bool fromRecentList : {true, false}) {
        projectState().CommandLineFilePending = true;
        // Only the message is scripted, with no answer, because the test checks its icon rather
        // than a choice.
        m_prompt.expect(text(Commands::kFileMissing));
        const QString missing = file(QStringLiteral("gone.Q740Proj"));
        EXPECT_FALSE(fromRecentList ? commands().OpenFile(missing) : commands().OpenProjectFile(missing));
        EXPECT_EQ(m_prompt.shown().last().icon, PromptIcon::Information);
        // The pending command-line flag is cleared even when the file cannot be opened.
        EXPECT_FALSE(projectState().CommandLineFilePending);
    }
    EXPECT_EQ(programImage(), before);
}

// ---- PLC projects ----

enum class Route { OpenDialog, RecentList, CommandLine, PlcCommand };

struct PlcCase
{
    const char *name;
    Route route;
    const char *fileName;
    // Whether the PLC state receives the file and the PLC editor hook runs.
    bool handedOver;
    // Message that follows a save question answered No when the file is instead read as a
    // parameter file; "" when nothing is shown.
    const char *message; // shown instead ("" none)
};

class PlcHandOverTest : public LoadTest, public ::testing::WithParamInterface<PlcCase>
{};

TEST_P(PlcHandOverTest, OnlyTheExactExtensionGoesToThePlcEditor)
{
    const PlcCase &c = GetParam();
    const QString path = file(QString::fromLatin1(c.fileName));
    // A minimal PLC file: an information section and one empty rung.
    ASSERT_TRUE(writeBytes(path, "[FILE INFO]\r\n\r\n[RUNG START]\r\n[RUNG END]\r\n"));
    modifyProject(); // a PLC project replaces no parameter values: no save question
    const ProgramImage before = programImage();
    // Only these two routes ask for a file through a dialog; the recent list and the command line
    // take the path as given.
    if (c.route == Route::OpenDialog || c.route == Route::PlcCommand)
        m_prompt.expectFile(path);
    if (*c.message) {
        m_prompt.expect(text(Commands::kSaveQuestion), PromptButton::No);
        m_prompt.expect(QString::fromLatin1(c.message));
    }

    // Starts true because the PLC command returns nothing; for that route the value is never
    // checked.
    bool result = true;
    switch (c.route) {
    case Route::OpenDialog: result = commands().OpenProject(); break;
    case Route::RecentList: result = commands().OpenFile(path); break;
    case Route::CommandLine: result = commands().OpenProjectFile(path); break;
    case Route::PlcCommand: commands().dxBarLargeButton8Click(); break;
    }

    EXPECT_EQ(m_plc.PendingPlcFileOpen, c.handedOver);
    if (c.handedOver) {
        EXPECT_EQ(m_plc.PendingPlcFile, path);
        // The PLC editor hook is the only call, and it sees the pending file already set.
        EXPECT_EQ(m_calls, QStringList{QStringLiteral("plc:") + path});
        if (c.route != Route::PlcCommand) {
            // A hand-over reports that no project was opened.
            EXPECT_FALSE(result);
        }
    } else {
        EXPECT_FALSE(m_calls.contains(QStringLiteral("plc:") + path));
    }
    // Whether or not the file was handed over, no program value changes.
    EXPECT_EQ(programImage(), before);
    if (c.route == Route::PlcCommand) {
        const FileDialogRequest &dialog = m_prompt.fileDialogs().first();
        EXPECT_EQ(dialog.title, QStringLiteral("Open Q740 PLC File"));
        EXPECT_EQ(dialog.filter, QStringLiteral("Q740 PLC Files (*.Q740PLC)|*.Q740PLC|"));
    }
}

// The extension is compared case-sensitively. A lower-case file from the PLC command is ignored
// without a message. From the open dialog it is read as a parameter file, and the save question
// comes first because the project was edited, followed by the missing-type message.
INSTANTIATE_TEST_SUITE_P(
    Routes, PlcHandOverTest,
    ::testing::Values(PlcCase{"OpenDialog", Route::OpenDialog, "ladder.Q740PLC", true, ""},
                      PlcCase{"RecentList", Route::RecentList, "ladder.Q740PLC", true, ""},
                      PlcCase{"CommandLine", Route::CommandLine, "ladder.Q740PLC", true, ""},
                      PlcCase{"PlcCommand", Route::PlcCommand, "ladder.Q740PLC", true, ""},
                      PlcCase{"PlcCommandOtherCase", Route::PlcCommand, "ladder.q740plc", false, ""},
                      PlcCase{"OpenDialogOtherCaseIsAParameterFile", Route::OpenDialog, "ladder.q740plc", false,
                              DriveFileText::TypeMissing}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- A load that fails ----

enum class Failure { OutOfRangeCancelled, TablesNotBuilt, VersionNotSupported, BrokenHeader };

struct FailureCase
{
    const char *name;
    Failure failure;
    // Message answered Cancel after the save question; "" when the failure shows none.
    const char *message;
};

class FailedLoad : public LoadTest, public ::testing::WithParamInterface<FailureCase>
{};

TEST_P(FailedLoad, RestoresValuesSelectionFileNameCaptionAndRecentList)
{
    const FailureCase &c = GetParam();
    const OtherProject other = otherSelectionProject(QStringLiteral("other.Q740Proj"));
    // An open project with unsaved edits.
    const QString first = writeProject(QStringLiteral("first.Q740Proj"));
    // The first project is opened through the dialog, so the file name, caption and recent list
    // all refer to it before the failing load.
    m_prompt.expectFile(first);
    ASSERT_TRUE(commands().OpenProject());
    // The unsaved edit makes the failing load ask the save question.
    modifyProject();
    switch (c.failure) {
    // 99999 is above the maximum of the row, which editableRow keeps below 1000.
    case Failure::OutOfRangeCancelled: replaceValue(other.path, other.key, QStringLiteral("99999")); break;
    // The table rebuild hook reports failure; no message is scripted for this case.
    case Failure::TablesNotBuilt: SetTableRebuild([] { return false; }); break;
    case Failure::VersionNotSupported:
        // The header names a flash number that leads the reader to report the version as not
        // supported.
        ASSERT_TRUE(writeBytes(other.path, "[DRIVE TYPE]\r\nQ740-2001\r\n[FLASH NO.]\r\n999\r\n[PARAMETERS Q740]\r\n"));
        break;
    // Only a flash number section, with no drive type, which the reader reports as a flash number
    // line error.
    case Failure::BrokenHeader: ASSERT_TRUE(writeBytes(other.path, "[FLASH NO.]\r\n1234567\r\n")); break;
    }
    const ProgramImage before = programImage();
    const QString caption = lastCaption();
    const QStringList recent = commands().recentDocuments().recentDocuments().paths();
    // These preconditions make sure the restore checks below compare against the state of a real
    // open project.
    ASSERT_EQ(caption, QStringLiteral("Q740 Link Software: first.Q740Proj"));
    ASSERT_TRUE(projectState().ProjectModified);
    // Clears the hook calls of the first open, so only the failed open's calls are compared.
    m_calls.clear();

    // Answering No lets the load proceed, so the failure itself, not the question, stops it.
    m_prompt.expect(text(Commands::kSaveQuestion), PromptButton::No);
    if (*c.message)
        m_prompt.expect(QString::fromLatin1(c.message), PromptButton::Cancel);
    EXPECT_FALSE(commands().OpenFile(other.path));

    EXPECT_EQ(programImage(), before);
    EXPECT_EQ(projectState().ProjectFileName, first);
    EXPECT_TRUE(projectState().ProjectModified);
    EXPECT_EQ(lastCaption(), caption);
    EXPECT_EQ(commands().recentDocuments().recentDocuments().paths(), recent);
    // The status panels are the only hook that runs; nothing is refreshed.
    EXPECT_EQ(m_calls, QStringList{"status"});
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedLoad,
    ::testing::Values(FailureCase{"OutOfRangeCancelled", Failure::OutOfRangeCancelled, "lie outside the range of their parameter"},
                      FailureCase{"TablesNotBuilt", Failure::TablesNotBuilt, ""},
                      FailureCase{"VersionNotSupported", Failure::VersionNotSupported, DriveFileText::VersionNotSupported},
                      FailureCase{"BrokenHeader", Failure::BrokenHeader, DriveFileText::FlashNoLineError}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LoadTest, OpenDialogResultTellsWhetherTheBackstageMayClose)
{
    const OtherProject other = otherSelectionProject(QStringLiteral("other.Q740Proj"));
    ASSERT_TRUE(writeBytes(other.path, "[DRIVE TYPE]\r\nQ740-2001\r\n[FLASH NO.]\r\n999\r\n[PARAMETERS Q740]\r\n"));
    m_prompt.expectFile(other.path);
    m_prompt.expect(text(DriveFileText::VersionNotSupported));
    // False keeps the backstage open after the refusal, and the refused file is not added to the
    // recent list.
    EXPECT_FALSE(commands().OpenProject()) << "refused with a message";
    EXPECT_EQ(commands().recentDocuments().recentDocuments().count(), 0);
}

// ---- What follows a project load ----

struct OptionCase
{
    const char *name;
    // L7, L8 and L13 are set into OpenOverviewAfterRead, OpenUserInfoAfterLoad and
    // OpenOverviewAfterLoad below.
    bool L7;
    bool L8;
    bool L13;
    // Whether the written file carries a first information line.
    bool infoLines;
    QStringList calls; // "info:view": the information window shown view-only
};

class AfterProjectLoad : public LoadTest, public ::testing::WithParamInterface<OptionCase>
{};

TEST_P(AfterProjectLoad, OptionsDecideInformationAndOverview)
{
    const OptionCase &c = GetParam();
    if (c.infoLines)
        projectState().ProjectInfoLines[0].LINE = QStringLiteral("Line one");
    const QString path = writeProject(QStringLiteral("p.Q740Proj"));
    // The line is cleared after writing, so the check at the end shows it came back from the file.
    projectState().ProjectInfoLines[0].LINE.clear();
    ProgramOptions &options = programOptions();
    options.OpenOverviewAfterRead = c.L7;
    options.OpenUserInfoAfterLoad = c.L8;
    options.OpenOverviewAfterLoad = c.L13;
    ASSERT_TRUE(commands().OpenProjectFile(path));

    EXPECT_EQ(callsOf({"info", "overview"}), c.calls);
    EXPECT_EQ(projectState().ProjectInfoLines[0].LINE, c.infoLines ? QStringLiteral("Line one") : QString());
}

// The information window appears view-only only with L7 and L8 together and a line in the file;
// L13 alone opens the overview.
INSTANTIATE_TEST_SUITE_P(
    Options, AfterProjectLoad,
    ::testing::Values(OptionCase{"None", false, false, false, true, {}},
                      OptionCase{"L7AloneShowsNothing", true, false, false, true, {}},
                      OptionCase{"L7L8Shown", true, true, false, true, {"info:view"}},
                      OptionCase{"L7L8WithoutLines", true, true, false, false, {}},
                      OptionCase{"L8AloneNothing", false, true, false, true, {}},
                      OptionCase{"L13Overview", false, false, true, false, {"overview"}},
                      OptionCase{"All", true, true, true, true, {"info:view", "overview"}}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Backups ----

struct BackupCase
{
    const char *name;
    bool L7;
    PromptButton answer;
    bool online;
    // Whether the link settings hook brings the drive online.
    bool linkGoesOnline;
    QStringList calls;
};

class BackupLoad : public LoadTest, public ::testing::WithParamInterface<BackupCase>
{};

TEST_P(BackupLoad, OverviewOnlyWithL7AndTheDownloadQuestionAlways)
{
    const BackupCase &c = GetParam();
    // The information line is set before the backup is written, so the backup carries it.
    projectState().ProjectInfoLines[0].LINE = QStringLiteral("Line one");
    // Used only for a row and value of the other selection; its written project is not opened.
    const OtherProject other = otherSelectionProject(QStringLiteral("unused.Q740Proj"));
    ASSERT_TRUE(select(kOtherVersion, kOtherModel));
    // Restores the moved value without marking the project modified.
    SetRowValue(table(), other.row, column(), other.value, false);
    const QString backup = file(QStringLiteral("recovery.Q7B"));
    ASSERT_TRUE(WriteRecoveryBackup(backup));
    // Back to the start selection, so loading the backup must switch the tables and bring the
    // value back.
    ASSERT_TRUE(select(0, 1));
    m_events.calls.clear();

    ProgramOptions &options = programOptions();
    options.OpenOverviewAfterRead = c.L7;
    options.OpenUserInfoAfterLoad = true;
    options.OpenOverviewAfterLoad = true; // not consulted for backups
    m_online = c.online;
    m_linkGoesOnline = c.linkGoesOnline;
    // A project name is set so the test can show that a backup load clears it.
    projectState().ProjectFileName = file(QStringLiteral("open.Q740Proj"));
    m_prompt.expectFile(backup);
    m_prompt.expect(text(Commands::kDownloadBackup), c.answer);

    EXPECT_TRUE(commands().LoadBackupfile1Click());

    EXPECT_EQ(value(other.row), other.value);
    EXPECT_TRUE(projectState().ProjectFileName.isEmpty());
    // Backups get their own caption prefix.
    EXPECT_EQ(lastCaption(), QStringLiteral("Q740 Software: recovery.Q7B"));
    EXPECT_EQ(callsOf({"info", "overview", "link", "write"}), c.calls);
    const PromptRequest &question = m_prompt.shown().last();
    // The download question always offers Yes and No, whatever the answer.
    EXPECT_EQ(question.buttons, PromptButton::Yes | PromptButton::No);
    const FileDialogRequest &dialog = m_prompt.fileDialogs().first();
    EXPECT_EQ(dialog.title, QStringLiteral("Open Q740 Backup File"));
    EXPECT_EQ(dialog.filter, QStringLiteral("Q740 Recovery Backup Files (*.Q7B)|*.Q7B|"));
    // Backups are not added to the recent list.
    EXPECT_EQ(commands().recentDocuments().recentDocuments().count(), 0);
}

// The overview and information window follow only with L7. After Yes, an online drive is written
// at once. An offline drive first gets the link settings and is written only if that brings it
// online.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackupLoad,
    ::testing::Values(BackupCase{"NoL7No", false, PromptButton::No, false, false, {}},
                      BackupCase{"L7No", true, PromptButton::No, false, false, {"info:view", "overview"}},
                      BackupCase{"YesOnline", false, PromptButton::Yes, true, false, {"write"}},
                      BackupCase{"YesOfflineStaysOffline", false, PromptButton::Yes, false, false, {"link"}},
                      BackupCase{"YesOfflineGoesOnline", false, PromptButton::Yes, false, true, {"link", "write"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LoadTest, BackupDialogCancelledLoadsNothing)
{
    m_prompt.expectFile(QString());
    // Unlike the open dialog, a cancelled backup dialog returns false and runs no hook at all, not
    // even the status panels.
    EXPECT_FALSE(commands().LoadBackupfile1Click());
    EXPECT_TRUE(m_calls.isEmpty());
}

// ---- Backstage folders ----

TEST_F(LoadTest, ARecentFolderIsWhereTheDialogStartsForThatCommandOnly)
{
    const QString folder = m_files.path();
    m_prompt.expectFile(QString());
    // With the open command, a cancelled dialog started in the folder still returns true.
    EXPECT_TRUE(commands().bvgcRecentPathsItemClick(folder, false)) << "a cancelled open closes the view";
    m_prompt.expectFile(QString());
    // With the save command, a cancelled save returns false.
    EXPECT_FALSE(commands().bvgcRecentPathsItemClick(folder, true)) << "nothing saved: the view stays";
    m_prompt.expectFile(QString());
    commands().btnBrowsePathClick(false);
    m_prompt.expectFile(QString());
    commands().btnBrowsePathClick(true);

    const QList<FileDialogRequest> &dialogs = m_prompt.fileDialogs();
    ASSERT_EQ(dialogs.size(), 4);
    EXPECT_EQ(dialogs[0].title, QStringLiteral("Open Q740 File"));
    EXPECT_EQ(dialogs[0].fileName, folder);
    EXPECT_EQ(dialogs[1].title, QStringLiteral("Save Q740 File"));
    // The save dialog proposes the default project name inside the recent folder.
    EXPECT_EQ(dialogs[1].fileName, folder + QStringLiteral("/Q740PROJECT.Q740Proj"));
    EXPECT_EQ(dialogs[2].title, QStringLiteral("Open Q740 File"));
    // Browsing starts without a folder; the recent folder was used only for its own command.
    EXPECT_TRUE(dialogs[2].fileName.isEmpty());
    EXPECT_EQ(dialogs[3].title, QStringLiteral("Save Q740 File"));
    EXPECT_EQ(dialogs[3].fileName, QStringLiteral("Q740PROJECT.Q740Proj"));
}

// ---- PDF documents ----

struct PdfCase
{
    const char *name;
    bool viewer;
    // Whether the document file is written into the program folder.
    bool exists;
    // What the openDocument hook returns.
    bool opens;
    const char *message; // "" none
    PromptIcon icon;
};

class PdfDocument : public LoadTest, public ::testing::WithParamInterface<PdfCase>
{};

TEST_P(PdfDocument, OpenedFromTheProgramFolderOrToldWhyNot)
{
    const PdfCase &c = GetParam();
    // The program folder is the temporary one set in SetUp.
    const QString brochure = QDir(m_program.path()).filePath(QStringLiteral("Q740BR.PDF"));
    if (c.exists) {
        ASSERT_TRUE(writeBytes(brochure, "%PDF-1.4\n"));
    }
    m_pdfViewer = c.viewer;
    m_pdfOpens = c.opens;
    // The message names the document.
    if (*c.message)
        m_prompt.expect(QString::fromLatin1(c.message) + QStringLiteral("\n\n") + QDir::toNativeSeparators(brochure));

    commands().dbbHelp_Docu1Click();

    if (*c.message) {
        EXPECT_EQ(m_prompt.shown().first().icon, c.icon);
    }
    // The document is passed to openDocument only when a viewer is installed and the file exists.
    EXPECT_EQ(m_opened, c.viewer && c.exists ? QStringList{brochure} : QStringList());
}

// A missing file is reported with an error icon, even when no viewer is installed. A missing
// viewer, or a viewer that fails to open the file, is reported for information.
INSTANTIATE_TEST_SUITE_P(
    Cases, PdfDocument,
    ::testing::Values(PdfCase{"Opens", true, true, true, "", PromptIcon::None},
                      PdfCase{"NoViewer", false, true, true, ProjectCommands::kNoPdfViewer, PromptIcon::Information},
                      PdfCase{"FileMissing", true, false, true, ProjectCommands::kPdfNotFound, PromptIcon::Error},
                      PdfCase{"FileMissingWithoutViewer", false, false, true, ProjectCommands::kPdfNotFound,
                              PromptIcon::Error},
                      PdfCase{"ViewerCannotOpen", true, true, false, ProjectCommands::kNoPdfViewer,
                              PromptIcon::Information}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(LoadTest, InstructionManualIsTheSecondDocument)
{
    const QString manual = QDir(m_program.path()).filePath(QStringLiteral("Q740IM.PDF"));
    ASSERT_TRUE(writeBytes(manual, "%PDF-1.4\n"));
    commands().dbbHelp_Docu2Click();
    // The second help command opens the manual from the same program folder.
    EXPECT_EQ(m_opened, QStringList{manual});
}

} // namespace
} // namespace q740::test
