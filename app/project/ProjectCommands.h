#pragma once

#include "app/project/TRecentDocumentsController.h"
#include "model/FileDrive.h"

#include <QObject>
#include <QString>

#include <functional>

class PlcState;

namespace q740 {

class IPrompt;

// The main window's project commands without its widgets: a new project, opening a project (or
// handing a PLC project to the PLC editor) from the open dialog, the recent list or the command
// line, opening a recovery backup, saving and saving under another name, the project information,
// the recent documents and the PDF documents of the help page. The window connects its actions
// and backstage galleries to these (attachProjectCommands) and fills the hooks.
//
// Whatever a command does not finish leaves the user's work as it was: a save that was cancelled,
// declined or failed keeps the project modified under its old name; a file that does not load
// leaves the values, the selection and the file name of the program alone; a modified project is
// offered for saving before anything replaces its values.
class ProjectCommands : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kProjectExtension = ".Q740Proj";
    static constexpr const char *kPlcExtension = ".Q740PLC";
    static constexpr const char *kDefaultProjectName = "Q740PROJECT.Q740Proj";

    static constexpr const char *kOpenTitle = "Open Q740 File";
    static constexpr const char *kOpenFilter = "Q740 Program Files (*.Q740Proj;*.Q740PLC)|*.Q740Proj;*.Q740PLC|";
    static constexpr const char *kSaveTitle = "Save Q740 File";
    static constexpr const char *kSaveFilter = "Q740 Program Files (*.Q740Proj)|*.Q740Proj|";
    static constexpr const char *kBackupTitle = "Open Q740 Backup File";
    static constexpr const char *kBackupFilter = "Q740 Recovery Backup Files (*.Q7B)|*.Q7B|";
    static constexpr const char *kPlcTitle = "Open Q740 PLC File";
    static constexpr const char *kPlcFilter = "Q740 PLC Files (*.Q740PLC)|*.Q740PLC|";

    static constexpr const char *kSaveQuestion = "Save Q740 active parameter settings?";
    static constexpr const char *kExtensionMismatch =
        "The Extension specified does not match the program's file extension, the program will automatically "
        "update the specified extension to the correct extension.";
    static constexpr const char *kFileMissing = "The file you are trying to load does not exist!";
    static constexpr const char *kDownloadBackup = "Would you like to download the backup parameters to the Q740?";
    static constexpr const char *kNoPdfViewer = "This option requires a PDF viewer to be installed on your PC.";
    static constexpr const char *kPdfNotFound = "PDF File not found!";
    static constexpr const char *kOpenCaption = "Q740 Link Software: ";
    static constexpr const char *kOtherCaption = "Q740 Software: ";
    static constexpr const char *kPlainCaption = "Q740 Link Software";

    // Where a parameter file comes from; it decides the caption, the recent list and what follows.
    enum class LoadSource { OpenDialog, RecentList, CommandLine, Backup };

    // What the commands ask of the windows around them. An empty hook does nothing, except where
    // a default is named.
    struct Hooks
    {
        std::function<void()> showWelcomeScreen;
        // The status bar from the link state and the selection (UpdateStatusPanels).
        std::function<void()> updateStatusPanels;
        // The main window's caption; default: the table builder's caption hook.
        std::function<void(const QString &caption)> setCaption;
        // Shows the project information window modally (viewOnly: Close in place of Accept and
        // Cancel); true when it stored the texts. Empty: nothing stored.
        std::function<bool(bool viewOnly)> showProjectInformation;
        // Shows the model and software-version selection window modally.
        std::function<void()> selectModelAndVersion;
        // The parameter overview command.
        std::function<void()> parameterOverview;
        // The PLC editor command; the editor opens the PLC state's PendingPlcFile when it is shown.
        std::function<void()> showPlcEditor;
        // The link settings window (the user may go online there).
        std::function<void()> linkSettings;
        // Whether the session's link is open; empty: offline.
        std::function<bool()> driveOnline;
        // The command that writes the program's parameters to the drive.
        std::function<void()> writeToDrive;
        // Rebuilds the tables for the selection; default: BuildAllTables(1).
        std::function<bool()> rebuildTables;
        // Redraws the tree and grid after a file's values came in; default: the table builder's
        // view hooks, once the main window is ready.
        std::function<void()> refreshParameterViews;
        // Whether a PDF viewer is known to the desktop; default: true.
        std::function<bool()> pdfViewerInstalled;
        // Opens a document with the desktop's viewer; false when it could not be opened. Default:
        // false.
        std::function<bool(const QString &path)> openDocument;
    };

    // prompt: the commands' messages, questions and file dialogs; plc: the PLC state a PLC project
    // is handed to.
    ProjectCommands(IPrompt &prompt, PlcState &plc, QObject *parent = nullptr);
    // Writes the recent-documents file when one was loaded (the main window's end).
    ~ProjectCommands() override;

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    const Hooks &hooks() const { return m_hooks; }

    TRecentDocumentsController &recentDocuments() { return m_recent; }

    // Makes the project information window (showProjectInformation) the one that saving offers
    // first, until this object goes.
    void installProjectInfoEditor();

    // ---- Recent-documents file ----
    // Reads the file (default: the one in the user's data folder); it is written back to the
    // same file by SaveRecentDocuments and, at the latest, when this object goes.
    void LoadRecentDocuments(const QString &fileName = {});
    // False when the file could not be written (nothing else happens: the list is not the user's
    // work, and the program is ending).
    bool SaveRecentDocuments();
    QString recentDocumentsFile() const { return m_recentFile; }

    // ---- Commands ----
    void NewClick();
    void LoadDrivefile1Click() { OpenProject(); }
    void SaveFileClick() { Saveproject(false); }
    void SaveDriveFile1Click() { SaveProjectAs(); }
    // True when a backup was loaded.
    bool LoadBackupfile1Click();
    // Open PLC project.
    void dxBarLargeButton8Click();
    // Project information.
    void UserInformation1Click();

    // The open dialog, then the file. False only when the chosen file went to the PLC editor or
    // was refused (software version, model, flash file or tables); true otherwise, also when the
    // dialog was cancelled.
    bool OpenProject();
    // A file of the recent list; not moved in the list. True when it was loaded.
    bool OpenFile(const QString &FN);
    // The file named on the command line. True when it was loaded.
    bool OpenProjectFile(const QString &FileName);
    // True only when the project was written.
    bool SaveProjectAs();
    // Saves under ProjectFileName, or through SaveProjectAs when there is none, it is gone, or
    // boolSaveProjectAs is set. True only when the project was written.
    bool Saveproject(bool boolSaveProjectAs);
    // Adds FileName to the recent lists when the file exists.
    void AddRecentDocument(const QString &FileName);

    // Loads a project or backup into the program and runs what follows a load.
    DriveFileLoad LoadParameterFile(const QString &F, LoadSource Source);

    // ---- Backstage ----
    // A click on a recent folder: the open (or, on the "Save As" tab, the save) dialog starts in
    // folder. True when the backstage view is to close.
    bool bvgcRecentPathsItemClick(const QString &folder, bool saveAsTab);
    // "Browse": the save-as command on the "Save As" tab, else the open command. True when the
    // backstage view is to close.
    bool btnBrowsePathClick(bool saveAsTab);

    // ---- Documents of the help page ----
    // FileName in the program folder, with the desktop's PDF viewer. False when it was not opened
    // (after saying why).
    bool OpenPdfDocument(const QString &FileName);
    void dbbHelp_Docu1Click();
    void dbbHelp_Docu2Click();

    // ---- Rules ----
    // The extension of a file name with its dot ("" when the name has none), from the last dot of
    // the name's last part.
    static QString fileExtension(const QString &fileName);
    // fileName with its extension, if any, replaced by extension.
    static QString withExtension(const QString &fileName, const QString &extension);
    // A PLC project: the extension exactly ".Q740PLC", case and all.
    static bool isPlcProject(const QString &fileName);
    // The name the save dialog proposes: ProjectFileName, else the project name as a file name,
    // else "Q740PROJECT.Q740Proj"; in folder when one is given.
    static QString proposedSaveName(const QString &folder = {});
    // Where the commands ask and tell; the windows they open say things there too.
    IPrompt &prompt() const;

private:
    // When the project is modified: "Save Q740 active parameter settings?" with Yes, No and
    // Abort. True when the command may go on (saved, or No).
    bool offerToSaveModifiedProject();
    void handOverPlcProject(const QString &fileName);
    // Opens a named file (the recent list, the command line): a PLC project goes to the PLC
    // editor, a missing file is said, a modified project may be saved first.
    bool openNamedFile(const QString &name, LoadSource source);
    void afterProjectLoad();
    void afterBackupLoad();
    // The project information step after a load: view-only, shown when that option is set.
    void showLoadedProjectInformation();
    void setCaption(const QString &caption);
    void call(const std::function<void()> &hook) const;
    // The project information window; true when it stored the texts.
    bool askProjectInformation(bool viewOnly) const;

    IPrompt &m_prompt;
    PlcState &m_plc;
    Hooks m_hooks;
    TRecentDocumentsController m_recent;
    QString m_recentFile;
    QString m_openFolder; // folder the open dialog starts in while a recent folder was clicked
    QString m_saveFolder;
    bool m_editorInstalled = false;
    ProjectInfoEditor m_previousEditor;
};

} // namespace q740
