#pragma once

// The rules of the "Selection" window, without widgets: the drive model and software version the
// tables are built for, chosen from two lists or found by scanning the connected drive, applied
// with a table rebuild (and, for a software version beyond the built-in ones, its flash definition
// file). The window's lists and buttons are state here; the window shows them and hands back the
// user's choices. The drive scan of the link moves the lists through ISelectionLists.
//
// Item numbers: the model list's item is the 0-based DriveModelTable position (DriveModelIndex),
// the version list's item the FlashVersionTable index (SoftwareVersionIndex).

#include "app/dialogs/DialogHooks.h"
#include "session/DriveScan.h"
#include "model/VarDriveState.h"
#include "platform/IPrompt.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What the window shows: the two lists' items and which controls are enabled.
struct SelectionView
{
    int ModelItem = 0;   // DriveType
    int VersionItem = 0; // FLASHNO
    bool ModelEnabled = true;
    bool VersionEnabled = true;
    bool AcceptEnabled = true; // CtrlOK
    bool CancelEnabled = true;
    bool ScanEnabled = true;   // ScanDrive
    bool HelpEnabled = true;

    bool operator==(const SelectionView &other) const = default;
};

class ModelSelection : public q740::ISelectionLists
{
public:
    static const QString kHelpTopic;             // "Selecting_Device_Type"
    static const QString kNoVersions;            // "No Software Version Available!"
    static const QString kNoModels;              // "No Q740 Models Available!"
    static const QString kNotConnectedQuestion;
    static const QString kSoftwareChangedQuestion;
    static const QString kModelChangedQuestion;
    static const QString kSetupChangedEvent;     // "Q740 setup changed to: "
    static const QString kFlashFileFailed;       // "NOT POSSIBLE TO ACTIVATE SELECTED FLASH FILE!"
    static const QString kSaveBeforeRebuildQuestion;
    static constexpr int kVersionRows = 8;       // drop-down rows of the version list at most
    static constexpr int kModelRows = 12;        // and of the model list
    static constexpr int kFallbackVersionItem = 1; // taken when a flash file cannot be activated

    // Reads the flash definition file FileName ("0130.Q73") of the program folder into the
    // tables; true when the whole file was applied.
    using FlashFileLoader = std::function<bool(const QString &FileName)>;

    // scan: the link's drive scan, which this object's lists follow while it lives (null: no
    // scanning, as in tests without a link); prompt: the selection's messages and questions.
    ModelSelection(q740::DriveScan *scan, q740::IPrompt &prompt);
    ~ModelSelection() override;
    ModelSelection(const ModelSelection &) = delete;
    ModelSelection &operator=(const ModelSelection &) = delete;

    // ---- Seams -------------------------------------------------------------------------------
    // The main window's link-settings command (shows the link window, may go online and scan);
    // without it, Scan offline asks and then stops.
    void setLinkSettingsCommand(std::function<void()> command) { m_linkSettings = std::move(command); }
    // The main window's project save (its file dialog when the project has no name yet); true
    // when the project was saved. Without it a modified project cannot be saved from here.
    void setSaveProject(std::function<bool()> save) { m_saveProject = std::move(save); }
    // The flash definition file reader (by default LoadFlashFile into ParameterTable, mode 1).
    void setFlashFileLoader(FlashFileLoader loader) { m_loadFlashFile = std::move(loader); }
    // Called after every change of View() (the window copies it to its controls).
    void setViewChanged(std::function<void()> changed) { m_viewChanged = std::move(changed); }

    // ---- Creation ----------------------------------------------------------------------------
    // Fills the lists from the version and model tables, item 0 selected in both. An empty
    // table is told and ends the program (false).
    bool FormCreate();
    const QStringList &ModelItems() const { return m_modelItems; }
    const QStringList &VersionItems() const { return m_versionItems; }
    // Rows the drop-down lists show: their item counts, at most 12 and 8.
    int ModelRows() const { return qMin(int(m_modelItems.size()), kModelRows); }
    int VersionRows() const { return qMin(int(m_versionItems.size()), kVersionRows); }

    // ---- The window --------------------------------------------------------------------------
    const SelectionView &View() const { return m_view; }
    // Shown: raises BusyCount until FormClose, shows the current selection and records it as the
    // previous one; in standard-software mode the version list is locked on the standard entry.
    void FormShow();
    void FormClose();
    bool IsShown() const { return m_shown.has_value(); }
    // Holds the drive line while shown (BusyCount); null holds nothing.
    void setLineHolder(q740::ILineHolder *holder) { m_lineHolder = holder; }
    // The user picked an item (out-of-range items are ignored).
    void ChooseModel(int Item);
    void ChooseVersion(int Item);
    // Something this window started is showing a window of its own (a question, the link
    // settings, the scan results): the selection window must not close when it is deactivated.
    bool OwnWindowOpen() const { return m_ownWindows > 0; }

    // "&Scan": offline, asks whether to set up the link first; scans the drive and moves the lists
    // to what it found. Every control is disabled meanwhile.
    void SCANDRIVEClick();
    // "&Accept": applies the lists; a changed selection is confirmed first and a modified project
    // offered for saving. True when the window closes.
    bool CTRLOKClick();
    // "&Cancel": the previous selection back into the lists and the shared state; nothing is rebuilt.
    void CANCELClick();
    // "&help".
    void HELPClick();
    // Scan and Accept without showing the window (the automatic scan after going online): the
    // lists start from the current selection. False when the change the scan found was refused
    // or could not be applied.
    bool ScanAndAccept();

    // ---- Services for the rest of the program -----------------------------------------------
    // The drive scan (MODE 0 moves the lists, MODE 1 records SelectionModelIndex and
    // SelectionVersionIndex); false without a link.
    bool scandriveprocedure(quint16 MODE);
    // Makes the selection recorded by a scan or a loaded file (SelectionModelIndex and
    // SelectionVersionIndex; in standard-software mode the standard entry) the program's
    // selection, rebuilding the tables when it differs, and records it as the previous one.
    // False when it could not be applied as recorded (the tables then hold the selection in
    // driveState(), which is also what the lists show).
    bool Transfer_ScanData_to_Table();
    // Applies the lists to the shared state; rebuilds only when they differ from the selection
    // the tables are built for. False when the rebuild failed or the flash file could not be
    // activated (then the fallback version is applied).
    bool Update_Control_Table_and_Default_settings();
    // The selection a scan or file recorded differs from the current one, so applying it
    // discards every program value.
    bool RecordedSelectionDiffers() const;
    // A modified project is offered for saving (Save, Discard or Cancel); true to go on.
    bool OfferProjectSave();

    // Closed without Accept: true from FormShow on, false after Accept applied a selection.
    bool SelectionCancelled() const { return m_SelectionCancelled; }
    int PreviousModelIndex() const { return m_PreviousModelIndex; }
    int PreviousVersionIndex() const { return m_PreviousVersionIndex; }
    quint8 PreviousControlMode() const { return m_PreviousControlMode; }

    // The calls into the main window (empty: none).
    void setDialogHooks(DialogHooks hooks) { m_dialogHooks = std::move(hooks); }

    // ---- ISelectionLists (the drive scan) ---------------------------------------------------
    void SetScanButtonsEnabled(bool Enabled) override;
    void SetVersionItem(int Index) override;
    void SetModelItem(int Index) override;

private:
    // The session's link is open (through the scan's link state; no scan: offline).
    bool driveOnline() const;
    class OwnWindowScope;
    enum class Applied { AsChosen, Fallback, Failed };

    // Update_Control_Table_and_Default_settings, telling a fallback version from a failure.
    Applied apply();
    q740::IPrompt &prompt() const;
    q740::PromptButton ask(const QString &text, q740::PromptIcon icon, q740::PromptButtons buttons,
                           q740::PromptButton defaultButton);
    void changed();
    void setAllEnabled(bool enabled);
    void showDriveSelection();
    // The current selection into the lists and as the previous one, every control enabled.
    void showCurrentSelection();
    void recordPrevious();
    bool validModelItem(int item) const;
    bool validVersionItem(int item) const;
    static int standardVersionItem();
    bool activateFlashFile(const QString &fileName);

    q740::DriveScan *m_scan;
    // Holds the connections through which the lists follow the scan; they end with this object.
    QObject m_scanFollower;
    q740::IPrompt &m_prompt;
    std::function<void()> m_linkSettings;
    std::function<bool()> m_saveProject;
    FlashFileLoader m_loadFlashFile;
    std::function<void()> m_viewChanged;

    QStringList m_modelItems;
    QStringList m_versionItems;
    SelectionView m_view;
    q740::ILineHolder *m_lineHolder = nullptr;
    std::optional<q740::LineHoldScope> m_shown;
    int m_ownWindows = 0;

    bool m_SelectionCancelled = true;
    int m_PreviousModelIndex = 0;
    int m_PreviousVersionIndex = 0;
    quint8 m_PreviousControlMode = 0;
    DialogHooks m_dialogHooks;
};
