/*
 * Carries out the main window's project commands: each asks through IPrompt, loads or writes drive
 * files through LoadDriveFile and WriteDriveFile, and updates the shared project and drive state,
 * leaving window work to optional hooks. Opening runs through OpenProject or openNamedFile, then
 * offerToSaveModifiedProject, then LoadParameterFile, which sets the caption and status and runs
 * the after-load steps. Saving runs through Saveproject and SaveProjectAs and clears
 * ProjectModified only once WriteDriveFile succeeds. PLC projects are never loaded here: their
 * name goes into the PLC state and the PLC editor hook is called.
 */
#include "app/project/ProjectCommands.h"

#include "model/ModelEvents.h"
#include "model/TableBuildSequence.h"
#include "model/TableBuilder.h"
#include "model/VarDriveState.h"
#include "plc/ladder/VarPlc.h"
#include "platform/AppFolders.h"
#include "platform/FileNameText.h"
#include "platform/IPrompt.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

// Used for warnings that need no message box, such as a recent-documents file that could not be
// written.
Q_LOGGING_CATEGORY(lcProject, "q740.app.project")

namespace q740 {

namespace {

QString latin1(const char *text)
{
    return QString::fromLatin1(text);
}

// Sets a value for the lifetime of a scope.
class ScopedText
{
public:
    // Saves the old value before setting the new one; the destructor puts it back, so a folder set
    // for one dialog is reverted on every way out of the scope.
    ScopedText(QString &target, const QString &value) : m_target(target), m_previous(target) { target = value; }
    ~ScopedText() { m_target = m_previous; }
    ScopedText(const ScopedText &) = delete;
    ScopedText &operator=(const ScopedText &) = delete;

private:
    QString &m_target;
    QString m_previous;
};

// The outcomes for which OpenProject reports false; Cancelled is not among them, so a cancelled
// load still returns true.
bool refusedWithMessage(DriveFileLoad outcome)
{
    return outcome == DriveFileLoad::VersionNotSupported || outcome == DriveFileLoad::ModelNotSupported
           || outcome == DriveFileLoad::FlashFileFailed || outcome == DriveFileLoad::RebuildFailed;
}

// The load got as far as rebuilding the tables (which resets the caption) before it failed.
bool failedAfterRebuild(DriveFileLoad outcome)
{
    return outcome == DriveFileLoad::RebuildFailed || outcome == DriveFileLoad::FlashFileFailed
           || outcome == DriveFileLoad::Cancelled;
}

} // namespace

ProjectCommands::ProjectCommands(IPrompt &prompt, PlcState &plc, QObject *parent)
    : QObject(parent), m_prompt(prompt), m_plc(plc)
{
}

ProjectCommands::~ProjectCommands()
{
    // Puts back the editor that was in place before the first install, since the installed lambda
    // captures this object.
    if (m_editorInstalled)
        SetProjectInfoEditor(std::move(m_previousEditor));
    // m_recentFile is set only by LoadRecentDocuments, so nothing is written when no list was
    // loaded.
    if (!m_recentFile.isEmpty())
        SaveRecentDocuments();
}

void ProjectCommands::installProjectInfoEditor()
{
    ProjectInfoEditor editor = [this] { return askProjectInformation(false); };
    ProjectInfoEditor previous = SetProjectInfoEditor(std::move(editor));
    // Only the first install keeps the previous editor; a second call would otherwise store this
    // object's own lambda as the one to restore.
    if (!m_editorInstalled)
        m_previousEditor = std::move(previous);
    m_editorInstalled = true;
}

IPrompt &ProjectCommands::prompt() const
{
    return m_prompt;
}

void ProjectCommands::call(const std::function<void()> &hook) const
{
    if (hook)
        hook();
}

bool ProjectCommands::askProjectInformation(bool viewOnly) const
{
    // An empty hook counts as not accepted.
    return m_hooks.showProjectInformation && m_hooks.showProjectInformation(viewOnly);
}

void ProjectCommands::setCaption(const QString &caption)
{
    if (m_hooks.setCaption)
        m_hooks.setCaption(caption);
    else
        emit StateEvents().captionChanged(caption);
}

// ---- Recent-documents file ---------------------------------------------------------------------

void ProjectCommands::LoadRecentDocuments(const QString &fileName)
{
    // The name is remembered so that SaveRecentDocuments and the destructor write the same file.
    m_recentFile = fileName.isEmpty() ? TRecentDocumentsController::defaultIniFileName() : fileName;
    m_recent.LoadFromIniFile(m_recentFile);
}

bool ProjectCommands::SaveRecentDocuments()
{
    if (m_recentFile.isEmpty())
        return false;
    QString error;
    if (m_recent.SaveToIniFile(m_recentFile, &error))
        return true;
    qCWarning(lcProject).noquote() << "recent documents not saved:" << m_recentFile << error;
    return false;
}

void ProjectCommands::AddRecentDocument(const QString &FileName)
{
    // Missing files are not added.
    if (QFileInfo(FileName).isFile())
        m_recent.Add(FileName);
}

// ---- Rules -------------------------------------------------------------------------------------

QString ProjectCommands::fileExtension(const QString &fileName)
{
    const QString clean = QDir::fromNativeSeparators(fileName);
    // Only the last path part is searched: "C:\a.b\proj" gives "", "x.tar.gz" gives ".gz".
    const QString name = clean.mid(clean.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

QString ProjectCommands::withExtension(const QString &fileName, const QString &extension)
{
    const QString current = fileExtension(fileName);
    // "p.txt" becomes "p.Q740Proj", and "p" becomes "p.Q740Proj".
    return fileName.left(fileName.size() - current.size()) + extension;
}

bool ProjectCommands::isPlcProject(const QString &fileName)
{
    // Case-sensitive, so ".q740plc" is not taken for a PLC project.
    return fileExtension(fileName) == latin1(kPlcExtension);
}

QString ProjectCommands::proposedSaveName(const QString &folder)
{
    const ProjectState &project = projectState();
    QString name = project.ProjectFileName;
    if (name.isEmpty()) {
        // The project name as a file name of its own; with the extension, so that a dot in the
        // name is not taken for a wrong extension.
        name = asFileName(project.CurrentProjectName);
        if (!name.isEmpty() && !name.endsWith(latin1(kProjectExtension)))
            name += latin1(kProjectExtension);
    }
    if (name.isEmpty())
        name = latin1(kDefaultProjectName);
    if (folder.isEmpty())
        return name;
    // Only the file name part is kept, so a stored full path is moved into folder.
    return QDir(folder).filePath(QFileInfo(name).fileName());
}

// ---- Questions and hand-over ---------------------------------------------------------------------

bool ProjectCommands::offerToSaveModifiedProject()
{
    if (!projectState().ProjectModified)
        return true;
    const PromptButton answer = prompt().show(latin1(kSaveQuestion), PromptIcon::Question,
                                              PromptButton::Yes | PromptButton::No | PromptButton::Abort, {},
                                              PromptButton::Yes);
    // Yes always goes through the save-as dialog; cancelling it returns false and stops the
    // command. Abort also returns false.
    if (answer == PromptButton::Yes)
        return SaveProjectAs();
    return answer == PromptButton::No;
}

void ProjectCommands::handOverPlcProject(const QString &fileName)
{
    // Set before the hook so that the editor finds them when it is shown.
    m_plc.PendingPlcFileOpen = true;
    m_plc.PendingPlcFile = fileName;
    call(m_hooks.showPlcEditor);
}

// ---- New ---------------------------------------------------------------------------------------

void ProjectCommands::NewClick()
{
    // The user's unsaved work is kept unless it was saved or the user chose not to save it.
    if (!offerToSaveModifiedProject())
        return;

    call(m_hooks.showWelcomeScreen);
    ProjectState &project = projectState();
    project.ProjectModified = false;
    // The default rebuild is BuildAllTables(1, prompt()).
    const bool rebuilt = m_hooks.rebuildTables ? m_hooks.rebuildTables() : BuildAllTables(1, prompt());
    if (!rebuilt)
        return; // the builder kept the previous tables and values, and said so

    // The names and information lines are cleared only after a successful rebuild.
    project.CurrentProjectName.clear();
    project.ProjectUserName.clear();
    for (INFO_REC &line : project.ProjectInfoLines)
        line.LINE.clear();

    // Model selection and the overview follow only when the project information was accepted.
    const bool accepted = askProjectInformation(false);
    if (accepted) {
        call(m_hooks.selectModelAndVersion);
    }
    call(m_hooks.updateStatusPanels);
    // With no file name, the next plain save goes to the save-as dialog.
    project.ProjectFileName.clear();
    if (accepted)
        call(m_hooks.parameterOverview);
}

// ---- Open --------------------------------------------------------------------------------------

bool ProjectCommands::OpenProject()
{
    const QString name = prompt().openFileName({latin1(kOpenTitle), latin1(kOpenFilter), m_openFolder, {}});
    if (name.isEmpty()) {
        // A cancelled dialog still refreshes the status and returns true, so the backstage view
        // closes.
        call(m_hooks.updateStatusPanels);
        return true;
    }
    // Checked before the save offer, because a PLC project does not replace the parameter values.
    if (isPlcProject(name)) {
        handOverPlcProject(name);
        return false;
    }
    if (!offerToSaveModifiedProject())
        return true;
    return !refusedWithMessage(LoadParameterFile(name, LoadSource::OpenDialog));
}

bool ProjectCommands::openNamedFile(const QString &name, LoadSource source)
{
    // Cleared whatever the outcome, so a failed command-line file is not tried again.
    projectState().CommandLineFilePending = false;
    if (!QFileInfo(name).isFile()) {
        prompt().inform(latin1(kFileMissing));
        return false;
    }
    if (isPlcProject(name)) {
        handOverPlcProject(name);
        return false;
    }
    if (!offerToSaveModifiedProject())
        return false;
    // Only a completed load counts as success here, unlike OpenProject.
    return LoadParameterFile(name, source) == DriveFileLoad::Loaded;
}

bool ProjectCommands::OpenFile(const QString &FN)
{
    return openNamedFile(FN, LoadSource::RecentList);
}

bool ProjectCommands::OpenProjectFile(const QString &FileName)
{
    return openNamedFile(FileName, LoadSource::CommandLine);
}

bool ProjectCommands::LoadBackupfile1Click()
{
    const QString name = prompt().openFileName({latin1(kBackupTitle), latin1(kBackupFilter), m_openFolder, {}});
    if (name.isEmpty() || !offerToSaveModifiedProject())
        return false;
    return LoadParameterFile(name, LoadSource::Backup) == DriveFileLoad::Loaded;
}

void ProjectCommands::dxBarLargeButton8Click()
{
    const QString name = prompt().openFileName({latin1(kPlcTitle), latin1(kPlcFilter), m_openFolder, {}});
    // An empty name from a cancelled dialog is not a PLC project, so nothing happens; a non-PLC
    // choice is ignored too.
    if (isPlcProject(name))
        handOverPlcProject(name);
}

void ProjectCommands::UserInformation1Click()
{
    askProjectInformation(false);
}

DriveFileLoad ProjectCommands::LoadParameterFile(const QString &F, LoadSource Source)
{
    const bool backup = Source == LoadSource::Backup;
    // The loader reads and checks the whole file before it changes anything, and puts everything
    // back when a later step fails.
    const DriveFileLoad outcome = LoadDriveFile(F, backup ? DriveFileVariant::Backup : DriveFileVariant::Project, prompt());
    DriveState &drive = driveState();
    if (outcome == DriveFileLoad::Loaded) {
        // After a load, the selection follows the file's model and version.
        drive.SelectionVersionIndex = drive.SoftwareVersionIndex;
        drive.SelectionModelIndex = drive.DriveModelIndex;
        if (m_hooks.refreshParameterViews) {
            m_hooks.refreshParameterViews();
        } else if (mainFormState().MainFormReady) {
            // The rebuild on the way refreshed the views with the defaults; the file's values
            // came after it.
            emit StateEvents().valuesChanged({});
        }
        // The caption names the project being edited; a backup is read into it, not opened as it.
        const QString prefix = latin1(Source == LoadSource::Backup ? kOtherCaption : kOpenCaption);
        // Opening "C:/p/Pump.Q740Proj" gives "Q740 Link Software: Pump.Q740Proj"; the same file as
        // a backup gives "Q740 Software: Pump.Q740Proj".
        setCaption(prefix + QFileInfo(F).fileName());
    } else if (failedAfterRebuild(outcome)) {
        // The rebuild on the way reset the caption; the project it names is still the one open.
        const QString current = projectState().ProjectFileName;
        setCaption(current.isEmpty() ? latin1(kPlainCaption) : latin1(kOpenCaption) + QFileInfo(current).fileName());
    }
    call(m_hooks.updateStatusPanels);
    // A failed load stops here, before the recent list and the after-load steps.
    if (outcome != DriveFileLoad::Loaded)
        return outcome;

    if (Source == LoadSource::OpenDialog)
        AddRecentDocument(F);
    if (backup)
        afterBackupLoad();
    else
        afterProjectLoad();
    return outcome;
}

void ProjectCommands::showLoadedProjectInformation()
{
    const ProgramOptions &options = programOptions();
    // Shown only when OpenOverviewAfterRead and OpenUserInfoAfterLoad are both set and the file
    // had information lines.
    if (!options.OpenOverviewAfterRead || driveState().FileInfoLineCount <= 0)
        return;
    if (options.OpenUserInfoAfterLoad)
        askProjectInformation(true);
}

void ProjectCommands::afterProjectLoad()
{
    showLoadedProjectInformation();
    if (programOptions().OpenOverviewAfterLoad)
        call(m_hooks.parameterOverview);
}

void ProjectCommands::afterBackupLoad()
{
    if (programOptions().OpenOverviewAfterRead) {
        showLoadedProjectInformation();
        call(m_hooks.parameterOverview);
    }
    if (!prompt().confirm(latin1(kDownloadBackup)))
        return;
    const auto online = [this] { return m_hooks.driveOnline && m_hooks.driveOnline(); };
    if (!online()) {
        call(m_hooks.linkSettings);
        // Checked again because the user may go online in the link settings; when still offline,
        // nothing is written.
        if (!online())
            return;
    }
    call(m_hooks.writeToDrive);
}

// ---- Save --------------------------------------------------------------------------------------

bool ProjectCommands::SaveProjectAs()
{
    // m_saveFolder is set only for the duration of a recent-folder click.
    QString name = prompt().saveFileName({latin1(kSaveTitle), latin1(kSaveFilter), proposedSaveName(m_saveFolder), {}});
    if (name.isEmpty())
        return false;
    const QString extension = fileExtension(name);
    // "a.txt" warns and becomes "a.Q740Proj"; "a" becomes "a.Q740Proj" without a warning.
    if (!extension.isEmpty() && extension != latin1(kProjectExtension))
        prompt().warn(latin1(kExtensionMismatch));
    name = withExtension(name, latin1(kProjectExtension));

    // Declined: nothing was saved, so nothing may look saved.
    if (QFileInfo::exists(name) && !prompt().confirmReplace(name, PromptButton::No))
        return false;
    if (!WriteDriveFile(Tables().ParameterTable, name, prompt()))
        return false; // the writer said why; the old file is whole and the project still modified

    ProjectState &project = projectState();
    // The project state and the caption change only after the file was written.
    project.ProjectModified = false;
    project.ProjectFileName = name;
    setCaption(latin1(kOpenCaption) + QFileInfo(name).fileName());
    call(m_hooks.updateStatusPanels);
    AddRecentDocument(name);
    return true;
}

bool ProjectCommands::Saveproject(bool boolSaveProjectAs)
{
    ProjectState &project = projectState();
    // A stored name whose file has gone goes through save-as, which asks where to write.
    if (boolSaveProjectAs || project.ProjectFileName.isEmpty() || !QFileInfo::exists(project.ProjectFileName))
        return SaveProjectAs();
    if (!WriteDriveFile(Tables().ParameterTable, project.ProjectFileName, prompt()))
        return false;
    // The caption and file name stay as they are; only the modified mark is cleared.
    project.ProjectModified = false;
    return true;
}

// ---- Backstage ---------------------------------------------------------------------------------

bool ProjectCommands::bvgcRecentPathsItemClick(const QString &folder, bool saveAsTab)
{
    if (saveAsTab) {
        // The folder is restored when Saveproject returns, so later dialogs start where they did
        // before.
        ScopedText start(m_saveFolder, folder);
        return Saveproject(true);
    }
    ScopedText start(m_openFolder, folder);
    return OpenProject();
}

bool ProjectCommands::btnBrowsePathClick(bool saveAsTab)
{
    return saveAsTab ? Saveproject(true) : OpenProject();
}

// ---- Documents ---------------------------------------------------------------------------------

bool ProjectCommands::OpenPdfDocument(const QString &FileName)
{
    // Each message names the document, so the user knows what to install or open.
    const QString path = QDir(AppFolders::programFolder()).filePath(FileName);
    // Appended after a blank line to each message below.
    const QString named = QStringLiteral("\n\n") + QDir::toNativeSeparators(path);
    // A document that is not there is said first: no viewer would open it either, and the
    // viewer's message would send the user to install one for nothing.
    if (!QFileInfo(path).isFile()) {
        prompt().error(latin1(kPdfNotFound) + named);
        return false;
    }
    // An empty hook counts as a viewer being installed.
    if (m_hooks.pdfViewerInstalled && !m_hooks.pdfViewerInstalled()) {
        prompt().inform(latin1(kNoPdfViewer) + named);
        return false;
    }
    // A viewer that the desktop names but cannot start is no viewer either.
    if (!m_hooks.openDocument || !m_hooks.openDocument(path)) {
        prompt().inform(latin1(kNoPdfViewer) + named);
        return false;
    }
    return true;
}

void ProjectCommands::dbbHelp_Docu1Click()
{
    OpenPdfDocument(DocumentTable[0].FileName);
}

void ProjectCommands::dbbHelp_Docu2Click()
{
    OpenPdfDocument(DocumentTable[1].FileName);
}

} // namespace q740
