// New project, save and save as, the overwrite and extension questions, failed saves, and the
// recent list that saving fills; on the built-in tables with scripted prompts.

#include "ProjectFixture.h"
#include "support/ScopedFileSizeLimit.h"

#include <optional>
#include <unistd.h>

namespace q740::test {
namespace {

using Commands = ProjectCommands;

// Turns a Latin-1 message constant into a QString for comparison with prompt texts.
QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

// Takes its own copy and returns it in reverse order, turning the order of saving into the
// newest-first order of the recent list.
QStringList reversed(QStringList list)
{
    std::reverse(list.begin(), list.end());
    return list;
}

// ---- New project ----

struct NewCase
{
    const char *name;
    bool modified;
    PromptButton answer;   // to "Save Q740 active parameter settings?"
    const char *saveAs;    // the save dialog's answer after Yes ("" cancels)
    // Whether New goes on and replaces the work. It does unless the question is aborted or the
    // save after Yes is cancelled.
    bool newRuns;
};

class NewProject : public ProjectTest, public ::testing::WithParamInterface<NewCase>
{};

TEST_P(NewProject, SaveQuestionDecidesWhetherTheWorkIsReplaced)
{
    const NewCase &c = GetParam();
    // One editable parameter row and its default value show whether New put the program values
    // back.
    const int row = editableRow();
    const Currency original = value(row);
    const QString old = writeProject(QStringLiteral("old.Q740Proj"));
    projectState().ProjectFileName = old;
    projectState().CurrentProjectName = QStringLiteral("Old");
    Currency edited = original;
    // Only a modified project asks the save question. A Yes leads on to the save dialog, where an
    // empty answer cancels.
    if (c.modified) {
        edited = modifyProject();
        m_prompt.expect(text(Commands::kSaveQuestion), c.answer);
        if (c.answer == PromptButton::Yes)
            m_prompt.expectFile(*c.saveAs ? file(QString::fromLatin1(c.saveAs)) : QString());
    }
    // The information window accepts, so a New that goes ahead reaches model selection and the
    // overview.
    m_acceptInfo = true;
    m_events.calls.clear();

    commands().NewClick();

    // For example, YesAndSaved gives modified, Yes and the non-empty "kept.Q740Proj", so this is
    // true. YesButSaveCancelled has an empty saveAs, whose first character is the terminator, so
    // this is false.
    const bool saved = c.modified && c.answer == PromptButton::Yes && *c.saveAs;
    if (c.modified) {
        // The first prompt shown is the save question, with Yes, No and Abort.
        const PromptRequest &question = m_prompt.shown().first();
        EXPECT_EQ(question.icon, PromptIcon::Question);
        EXPECT_EQ(question.buttons, PromptButton::Yes | PromptButton::No | PromptButton::Abort);
    }
    if (saved) {
        EXPECT_TRUE(QFileInfo::exists(file(QString::fromLatin1(c.saveAs))));
        // Saving puts the file first in the recent list.
        EXPECT_EQ(commands().recentDocuments().recentDocuments().entry(0).path, file(QString::fromLatin1(c.saveAs)));
    }
    if (c.newRuns) {
        EXPECT_EQ(value(row), original) << "every program value back at the defaults";
        EXPECT_FALSE(projectState().ProjectModified);
        EXPECT_TRUE(projectState().ProjectFileName.isEmpty());
        EXPECT_TRUE(projectState().CurrentProjectName.isEmpty());
        QStringList expected{"welcome", "info:edit", "select", "status", "overview"};
        // A save before New reports the status once more before the New sequence.
        if (saved)
            expected.prepend(QStringLiteral("status"));
        EXPECT_EQ(m_calls, expected);
        // With no file, the caption is the program name alone.
        EXPECT_EQ(lastCaption(), QStringLiteral("Q740 Link Software"));
    } else {
        EXPECT_EQ(value(row), edited) << "the unsaved work stays";
        EXPECT_TRUE(projectState().ProjectModified);
        EXPECT_EQ(projectState().ProjectFileName, old);
        EXPECT_EQ(projectState().CurrentProjectName, QStringLiteral("Old"));
        EXPECT_FALSE(m_calls.contains(QStringLiteral("welcome")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, NewProject,
    ::testing::Values(NewCase{"Unmodified", false, PromptButton::None, "", true},
                      NewCase{"No", true, PromptButton::No, "", true},
                      NewCase{"Abort", true, PromptButton::Abort, "", false},
                      NewCase{"YesAndSaved", true, PromptButton::Yes, "kept.Q740Proj", true},
                      NewCase{"YesButSaveCancelled", true, PromptButton::Yes, "", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ProjectTest, NewProjectWhoseInformationIsCancelledSkipsSelectionAndOverview)
{
    projectState().ProjectFileName = file(QStringLiteral("x.Q740Proj"));
    projectState().ProjectInfoLines[3].LINE = QStringLiteral("old line");
    m_acceptInfo = false;
    commands().NewClick();
    // A cancelled information window skips selection and the overview, yet the file name and
    // information lines are already cleared.
    EXPECT_EQ(m_calls, (QStringList{"welcome", "info:edit", "status"}));
    EXPECT_TRUE(projectState().ProjectFileName.isEmpty());
    EXPECT_TRUE(projectState().ProjectInfoLines[3].LINE.isEmpty());
}

TEST_F(ProjectTest, NewProjectStopsWhenTheTablesCannotBeBuilt)
{
    ProjectCommands::Hooks hooks = commands().hooks();
    // A table rebuild that fails stops New right after the welcome page, before any project state
    // is cleared.
    hooks.rebuildTables = [this] {
        m_calls << QStringLiteral("rebuild");
        return false;
    };
    commands().setHooks(hooks);
    projectState().ProjectFileName = file(QStringLiteral("x.Q740Proj"));
    projectState().CurrentProjectName = QStringLiteral("Kept");
    commands().NewClick();
    // Only the welcome page and the rebuild ran. The file name and project name stay as they were.
    EXPECT_EQ(m_calls, (QStringList{"welcome", "rebuild"}));
    EXPECT_EQ(projectState().ProjectFileName, file(QStringLiteral("x.Q740Proj")));
    EXPECT_EQ(projectState().CurrentProjectName, QStringLiteral("Kept"));
}

// ---- Save as ----

struct ExtensionCase
{
    const char *name;
    const char *typed;
    bool warned;
    const char *written;
};

class SaveAsExtension : public ProjectTest, public ::testing::WithParamInterface<ExtensionCase>
{};

TEST_P(SaveAsExtension, NameGetsTheProjectExtension)
{
    const ExtensionCase &c = GetParam();
    // The folder with a dot in its name is for the DotInTheFolderOnly case.
    ASSERT_TRUE(QDir(m_files.path()).mkpath(QStringLiteral("dir.d")));
    modifyProject();
    m_prompt.expectFile(file(QString::fromLatin1(c.typed)));
    if (c.warned)
        m_prompt.expect(text(Commands::kExtensionMismatch));

    ASSERT_TRUE(commands().SaveProjectAs());

    const QString written = file(QString::fromLatin1(c.written));
    EXPECT_TRUE(readBytes(written).contains("[PARAMETERS Q740]"));
    // When the typed name was changed, no file appears under the typed name.
    if (QString::fromLatin1(c.typed) != QString::fromLatin1(c.written)) {
        EXPECT_FALSE(QFileInfo::exists(file(QString::fromLatin1(c.typed))));
    }
    EXPECT_EQ(projectState().ProjectFileName, written);
    EXPECT_FALSE(projectState().ProjectModified);
    // The caption names the file just written, as after opening it.
    EXPECT_EQ(lastCaption(), QStringLiteral("Q740 Link Software: ") + QFileInfo(written).fileName());
    EXPECT_EQ(commands().recentDocuments().recentDocuments().paths(), QStringList{written});
    // The saved file's folder becomes the only recent path.
    EXPECT_EQ(commands().recentDocuments().recentPaths().paths(), QStringList{QFileInfo(written).path()});
    if (c.warned) {
        // The extension warning is shown with the warning icon.
        EXPECT_EQ(m_prompt.shown().first().icon, PromptIcon::Warning);
    }
    EXPECT_EQ(m_calls, QStringList{"status"});

    const FileDialogRequest &dialog = m_prompt.fileDialogs().first();
    EXPECT_EQ(dialog.title, QStringLiteral("Save Q740 File"));
    EXPECT_EQ(dialog.filter, QStringLiteral("Q740 Program Files (*.Q740Proj)|*.Q740Proj|"));
    // With no file or project name, the dialog proposes the default project name.
    EXPECT_EQ(dialog.fileName, QStringLiteral("Q740PROJECT.Q740Proj"));
}

INSTANTIATE_TEST_SUITE_P(
    Names, SaveAsExtension,
    ::testing::Values(ExtensionCase{"NoExtension", "plain", false, "plain.Q740Proj"},
                      ExtensionCase{"ProjectExtension", "right.Q740Proj", false, "right.Q740Proj"},
                      ExtensionCase{"TextExtension", "notes.txt", true, "notes.Q740Proj"},
                      ExtensionCase{"ExtensionInOtherCase", "lower.q740proj", true, "lower.Q740Proj"},
                      ExtensionCase{"TwoDots", "archive.v2.txt", true, "archive.v2.Q740Proj"},
                      ExtensionCase{"DotInTheFolderOnly", "dir.d/plain", false, "dir.d/plain.Q740Proj"}),
    [](const auto &info) { return std::string(info.param.name); });

struct ProposalCase
{
    const char *name;
    const char *fileName;
    const char *projectName;
    const char *folder;
    const char *proposed;
};

class SaveProposal : public ProjectTest, public ::testing::WithParamInterface<ProposalCase>
{};

TEST_P(SaveProposal, ProposedName)
{
    const ProposalCase &c = GetParam();
    // proposedSaveName reads the project's file name and project name from the shared project
    // state.
    projectState().ProjectFileName = QString::fromLatin1(c.fileName);
    projectState().CurrentProjectName = QString::fromLatin1(c.projectName);
    EXPECT_EQ(Commands::proposedSaveName(QString::fromLatin1(c.folder)), QString::fromLatin1(c.proposed));
}

INSTANTIATE_TEST_SUITE_P(
    Names, SaveProposal,
    ::testing::Values(ProposalCase{"FileName", "/x/y.Q740Proj", "P", "", "/x/y.Q740Proj"},
                      ProposalCase{"ProjectName", "", "Pump", "", "Pump.Q740Proj"},
                      ProposalCase{"ProjectNameWithADot", "", "Line 2.5", "", "Line 2.5.Q740Proj"},
                      ProposalCase{"ProjectNameWithExtension", "", "Pump.Q740Proj", "", "Pump.Q740Proj"},
                      ProposalCase{"ProjectNameWithSeparators", "", " a/b\\c ", "", "a_b_c.Q740Proj"},
                      ProposalCase{"ProjectNameDots", "", "..", "", "Q740PROJECT.Q740Proj"},
                      ProposalCase{"Nothing", "", "", "", "Q740PROJECT.Q740Proj"},
                      ProposalCase{"FileNameInFolder", "/x/y.Q740Proj", "", "/f", "/f/y.Q740Proj"},
                      ProposalCase{"DefaultInFolder", "", "", "/f", "/f/Q740PROJECT.Q740Proj"}),
    [](const auto &info) { return std::string(info.param.name); });

class SaveOverExisting : public ProjectTest, public ::testing::WithParamInterface<PromptButton>
{};

TEST_P(SaveOverExisting, OnlyYesReplacesTheFileAndADeclinedOneIsNotSaved)
{
    const bool replace = GetParam() == PromptButton::Yes;
    const QString target = file(QStringLiteral("p.Q740Proj"));
    // The old file uses CRLF line ends, so a byte comparison shows whether it was touched.
    const QByteArray old = crlf(QStringLiteral("[FILE INFO]\nthe previous project\n"));
    ASSERT_TRUE(writeBytes(target, old));
    modifyProject();
    m_prompt.expectFile(target);
    // The overwrite question separates its two sentences with a carriage return.
    m_prompt.expect(target + QStringLiteral(" already exists!\rDo you want to replace it?"), GetParam());

    EXPECT_EQ(commands().SaveProjectAs(), replace);

    const PromptRequest &question = m_prompt.shown().first();
    EXPECT_EQ(question.text, target + QStringLiteral(" already exists!\rDo you want to replace it?"));
    EXPECT_EQ(question.icon, PromptIcon::Warning);
    EXPECT_EQ(question.buttons, PromptButton::Yes | PromptButton::No);
    if (replace) {
        EXPECT_NE(readBytes(target), old);
        EXPECT_FALSE(projectState().ProjectModified);
        EXPECT_EQ(projectState().ProjectFileName, target);
        EXPECT_EQ(commands().recentDocuments().recentDocuments().paths(), QStringList{target});
    } else {
        // Declining the overwrite leaves the file's bytes, the modified flag and the empty file
        // name as they were, and adds nothing to the recent list.
        EXPECT_EQ(readBytes(target), old);
        EXPECT_TRUE(projectState().ProjectModified);
        EXPECT_TRUE(projectState().ProjectFileName.isEmpty());
        EXPECT_EQ(commands().recentDocuments().recentDocuments().count(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveOverExisting, ::testing::Values(PromptButton::Yes, PromptButton::No),
                         [](const auto &info) { return info.param == PromptButton::Yes ? "Yes" : "No"; });

TEST_F(ProjectTest, SaveAsCancelledSavesNothing)
{
    modifyProject();
    // The cancelled dialog saves nothing, reports no status and leaves the folder empty.
    m_prompt.expectFile(QString());
    EXPECT_FALSE(commands().SaveProjectAs());
    EXPECT_TRUE(projectState().ProjectModified);
    EXPECT_TRUE(m_calls.isEmpty());
    EXPECT_EQ(QDir(m_files.path()).entryList(QDir::Files), QStringList());
}

// ---- Save ----

TEST_F(ProjectTest, SaveWritesTheOpenProjectWithoutADialogAndLeavesTheRecentListAlone)
{
    const QString open = writeProject(QStringLiteral("open.Q740Proj"));
    const QByteArray before = readBytes(open);
    projectState().ProjectFileName = open;
    modifyProject();
    // An existing file with save-as not asked writes straight to that file. The recent list is
    // filled only by saving under a new name.
    EXPECT_TRUE(commands().Saveproject(false));
    EXPECT_TRUE(m_prompt.fileDialogs().isEmpty());
    EXPECT_FALSE(projectState().ProjectModified);
    EXPECT_NE(readBytes(open), before);
    EXPECT_EQ(commands().recentDocuments().recentDocuments().count(), 0);
}

struct SaveRouteCase
{
    const char *name;
    const char *fileName; // ProjectFileName ("" none); "open.Q740Proj" exists
    bool saveAs;
};

class SaveRoute : public ProjectTest, public ::testing::WithParamInterface<SaveRouteCase>
{};

TEST_P(SaveRoute, AsksForANameWhenThereIsNoFileToSaveTo)
{
    const SaveRouteCase &c = GetParam();
    writeProject(QStringLiteral("open.Q740Proj"));
    // "gone" names a file never written, so only the third case has a file on disk.
    projectState().ProjectFileName = *c.fileName ? file(QString::fromLatin1(c.fileName)) : QString();
    modifyProject();
    m_prompt.expectFile(QString());
    // The dialog is cancelled, so each route returns false and the project stays modified.
    EXPECT_FALSE(commands().Saveproject(c.saveAs));
    ASSERT_EQ(m_prompt.fileDialogs().size(), 1);
    // The file the project has, gone or not, is what the dialog proposes.
    EXPECT_EQ(m_prompt.fileDialogs().first().fileName,
              *c.fileName ? file(QString::fromLatin1(c.fileName)) : QStringLiteral("Q740PROJECT.Q740Proj"));
    EXPECT_TRUE(projectState().ProjectModified);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, SaveRoute,
    ::testing::Values(SaveRouteCase{"NoFileName", "", false}, SaveRouteCase{"FileIsGone", "gone.Q740Proj", false},
                      SaveRouteCase{"SaveAsAsked", "open.Q740Proj", true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ProjectTest, FailedSaveKeepsTheProjectModifiedUnderItsNameAndTheOldFileWhole)
{
    const QString folder = file(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/p.Q740Proj");
    const QByteArray old = crlf(QStringLiteral("[FILE INFO]\nthe previous project\n"));
    ASSERT_TRUE(writeBytes(target, old));
    projectState().ProjectFileName = target;
    modifyProject();
    const QFileDevice::Permissions permissions = QFile::permissions(folder);
    // The folder is made readable and enterable by its owner only, so no new file can be made in
    // it.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // A read-only folder does not stop root; a limit on the size of written files does.
    const bool root = geteuid() == 0;
    // The expected message depends on which of the two ways the write is stopped.
    const QString failure = root ? QStringLiteral("Unable to write file") : text(DriveFileText::CannotWrite);
    // Queued in the order of use: the plain save's failure, then the save-as dialog's answer, then
    // that save's failure.
    m_prompt.expect(failure);
    m_prompt.expectFile(folder + QStringLiteral("/new.Q740Proj"));
    m_prompt.expect(failure);
    bool saved = true;
    bool savedAs = true;
    {
        // The size limit is set only for root and ends with this block, before the permissions are
        // restored.
        std::optional<ScopedFileSizeLimit> limit;
        if (root)
            limit.emplace(200);
        saved = commands().Saveproject(false);
        savedAs = commands().SaveProjectAs();
    }
    // The folder's permissions are put back as soon as both saves are done.
    QFile::setPermissions(folder, permissions);

    EXPECT_FALSE(saved);
    EXPECT_FALSE(savedAs);
    EXPECT_TRUE(projectState().ProjectModified);
    EXPECT_EQ(projectState().ProjectFileName, target);
    EXPECT_EQ(readBytes(target), old);
    // Neither the failed save nor the failed save-as left another file in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("p.Q740Proj")});
    EXPECT_EQ(commands().recentDocuments().recentDocuments().count(), 0);
    EXPECT_FALSE(m_calls.contains(QStringLiteral("status")));
}

// ---- The recent list that saving fills ----

TEST_F(ProjectTest, ElevenProjectsSavedInARowLeaveTheLastTenNewestFirstAcrossARestart)
{
    // Loading sets the file path that the list is written to when the commands go.
    commands().LoadRecentDocuments();
    EXPECT_EQ(commands().recentDocumentsFile(), QDir(m_data.path()).filePath(QStringLiteral("Q740LINK_RecentDocuments.ini")));
    QStringList saved;
    for (int i = 1; i <= 11; ++i) {
        // Each save has its own modification, so each save-as writes a modified project.
        modifyProject(i);
        const QString name = file(QStringLiteral("project%1.Q740Proj").arg(i));
        m_prompt.expectFile(name);
        ASSERT_TRUE(commands().SaveProjectAs()) << i;
        saved << name;
    }
    // For example, project1 to project11 were saved, so mid(1) drops project1, which was pushed
    // out, and reversal gives project11 first and project2 last.
    const QStringList expected = reversed(saved.mid(1));
    EXPECT_EQ(commands().recentDocuments().recentDocuments().paths(), expected);
    EXPECT_EQ(commands().recentDocuments().recentPaths().paths(), QStringList{m_files.path()});

    // Dropping the commands writes the list. A second set of commands reads it back unchanged.
    m_commands.reset(); // the main window ends: the list is written
    ProjectCommands next(m_prompt, m_plc);
    next.LoadRecentDocuments();
    EXPECT_EQ(next.recentDocuments().recentDocuments().paths(), expected);
    EXPECT_EQ(next.recentDocuments().recentPaths().paths(), QStringList{m_files.path()});
}

TEST_F(ProjectTest, RecentDocumentsAreOnlyFilesThatExist)
{
    // A missing file and a folder are both refused, so the list stays empty.
    commands().AddRecentDocument(file(QStringLiteral("missing.Q740Proj")));
    commands().AddRecentDocument(m_files.path());
    EXPECT_EQ(commands().recentDocuments().recentDocuments().count(), 0);
    const QString real = writeProject(QStringLiteral("real.Q740Proj"));
    commands().AddRecentDocument(real);
    EXPECT_EQ(commands().recentDocuments().recentDocuments().paths(), QStringList{real});
}

// ---- Project information ----

TEST_F(ProjectTest, SavingOffersTheProjectInformationFirstWhileTheCommandsExist)
{
    // The editor is installed by the commands. Accepting it names the project, and that name is
    // written into the saved file.
    commands().installProjectInfoEditor();
    m_acceptInfo = true;
    m_infoName = QStringLiteral("Conveyor");
    const QString target = file(QStringLiteral("info.Q740Proj"));
    m_prompt.expectFile(target);
    m_prompt.expect(text(DriveFileText::AskProjectInfo), PromptButton::Yes);
    ASSERT_TRUE(commands().SaveProjectAs());
    EXPECT_EQ(m_calls.first(), QStringLiteral("info:edit"));
    const QString written = QString::fromLatin1(readBytes(target));
    EXPECT_TRUE(written.contains(QStringLiteral("[PROJECT NAME]\r\nConveyor\r\n")));

    m_commands.reset();
    // Once the commands are gone, setting an empty editor reports false, since no installed editor
    // remains.
    EXPECT_FALSE(SetProjectInfoEditor({})) << "the editor goes with the commands";
}

TEST_F(ProjectTest, ProjectInfoCommandShowsTheWindowForEditing)
{
    commands().UserInformation1Click();
    EXPECT_EQ(m_calls, QStringList{"info:edit"});
}

} // namespace
} // namespace q740::test
