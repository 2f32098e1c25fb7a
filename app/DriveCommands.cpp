/*
 * Carries out the user's drive commands: going online or offline, reading the drive's parameters
 * into the program, writing them back, comparing program or file values with the drive, factory
 * reset, backup, and acting on a network-tree node. Commands arrive through trigger, which keys
 * each member pointer and hands a closure to the session's LineScheduler; the keys are kept so the
 * destructor can cancel them. Many commands take a LineScheduler::Hold for their whole run. They
 * then scan the drive and reconcile its software number and model with the program's selection
 * before moving parameters through IParameterTransfer. Shared state lives in the session's
 * LinkState and in the global driveState, projectState and Tables.
 */
#include "app/DriveCommands.h"

#include "app/DriveCommandTexts.h"

#include "app/IDriveCommandPeers.h"
#include "app/IDriveWindows.h"
#include "app/IParameterTransfer.h"
#include "app/MainFormLifecycle.h"
#include "model/FileDrive.h"
#include "model/FlashFile.h"
#include "model/ProgramSnapshot.h"
#include "model/TableBuilder.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "model/VarDriveValues.h"
#include "model/VersionDefinitions.h"
#include "session/DriveSession.h"
#include "session/LineScheduler.h"

#include <QFileInfo>

#include <optional>
#include <utility>

namespace q740 {

using namespace DriveCommandTexts;

namespace {

// The texts are plain char constants; each message becomes a QString here before it reaches the
// prompt.
QString latin1(const char *text)
{
    return QString::fromLatin1(text);
}

// ReportType of a comparison and of the program's own values.
constexpr quint8 kReportProgramValues = 0;
constexpr quint8 kReportComparisonValues = 2;

// The bytes of a member-function pointer: the same command gives the same key.
template<typename Member>
QByteArray memberKey(const char *kind, Member member)
{
    // The kind prefix keeps a command and a window launcher with equal pointer bytes on different
    // keys.
    return QByteArray(kind) + QByteArray(reinterpret_cast<const char *>(&member), sizeof member);
}

// Position of the last version-list entry with the software number; -1 when there is none.
int lastVersionWithNumber(int softwareNumber)
{
    const TableState &tables = Tables();
    // Scanning goes on after a match, so the highest slot wins: equal numbers at slots 2 and 5
    // give 5. Empty slots are skipped.
    int found = -1;
    for (int i = 0; i < kMaxFlashVersions; ++i) {
        const FLASH_REC *version = tables.FlashVersionTable[std::size_t(i)].get();
        if (version && version->FlashNum == softwareNumber)
            found = i;
    }
    return found;
}

} // namespace

DriveCommands::DriveCommands(MainFormPeerSet peers, IDriveCommandPeers &commandPeers, IDriveWindows &driveWindows,
                             IParameterTransfer &transfer, MainFormLifecycle &lifecycle, DriveSession &session,
                             IPrompt &prompt, QObject *parent)
    : QObject(parent)
    , m_peers(peers)
    , m_commandPeers(commandPeers)
    , m_driveWindows(driveWindows)
    , m_transfer(transfer)
    , m_lifecycle(lifecycle)
    , m_prompt(prompt)
    , m_session(session)
    , m_scheduler(session.Scheduler())
    , m_windows(*this, commandPeers, driveWindows, lifecycle)
{
}

DriveCommands::~DriveCommands()
{
    // A click still waiting for the line would run into a freed window.
    for (const QByteArray &key : std::as_const(m_keys))
        m_scheduler.cancel(key);
}

IPrompt &DriveCommands::prompt() const
{
    return m_prompt;
}

PromptButton DriveCommands::ask(const QString &text, PromptIcon icon, PromptButtons buttons)
{
    return prompt().show(text, icon, buttons);
}

// inform and warn offer a single Ok button, and their answer is dropped.
void DriveCommands::inform(const char *text)
{
    ask(latin1(text), PromptIcon::Information, PromptButton::Ok);
}

void DriveCommands::warn(const char *text)
{
    ask(latin1(text), PromptIcon::Warning, PromptButton::Ok);
}

// ---- Entry for the user's commands ---------------------------------------------------------

bool DriveCommands::enqueue(QByteArray key, std::function<void()> command, bool window)
{
    // Each key is recorded once, however often it is queued, so the destructor cancels it once.
    if (!m_keys.contains(key))
        m_keys << key;
    // Launchers and line commands reach the scheduler as different kinds; the scheduler's answer
    // is returned to the caller of trigger.
    return m_scheduler.enqueue(key, std::move(command),
                               window ? LineScheduler::CommandKind::Window : LineScheduler::CommandKind::Line);
}

bool DriveCommands::trigger(void (DriveCommands::*command)())
{
    // The closure keeps a raw this and is valid only while this object lives.
    return enqueue(memberKey("command", command), [this, command] { (this->*command)(); }, false);
}

bool DriveCommands::trigger(void (DriveWindowLaunchers::*launcher)())
{
    // Launchers run on m_windows, with the window flag set, under a key of their own kind.
    return enqueue(memberKey("window", launcher), [this, launcher] { (m_windows.*launcher)(); }, true);
}

// ---- Shared steps ------------------------------------------------------------------------------

bool DriveCommands::TextContains(const QString &SubText, const QString &Text)
{
    // Both sides are uppercased, so case is ignored: ": monitor panel" is found in "Node 3:
    // Monitor Panel". The needle is the first argument.
    return Text.toUpper().contains(SubText.toUpper());
}

bool DriveCommands::ChooseTargetNode()
{
    // Without multi-drop no node is chosen, and the current node stays as it is.
    if (!m_session.IsMultiDrop())
        return true;
    LinkState &link = m_session.linkState();
    if (!link.NetworkScanned) {
        // The scan is only offered; after a No, or a scan that leaves NetworkScanned false, the
        // check below stops the command.
        if (ask(MainFormLifecycle::kScanNetworkQuestion, PromptIcon::Information, PromptButton::Yes | PromptButton::No)
            == PromptButton::Yes)
            m_lifecycle.ScanNetworkClick();
    }
    if (!link.NetworkScanned)
        return false;
    const int node = m_commandPeers.SelectNetworkNode();
    // Any value outside 1..kMaxNodes stops the command, including the -1 given when there is no
    // network tree.
    if (node < 1 || node > kMaxNodes)
        return false;
    m_session.setCurrentNode(quint16(node));
    return true;
}

bool DriveCommands::OfferSaveBeforeReplace()
{
    if (!projectState().ProjectModified)
        return true;
    const PromptButton answer = ask(latin1(MainFormLifecycle::kSaveSettings), PromptIcon::Question,
                                    PromptButton::Yes | PromptButton::No | PromptButton::Cancel);
    // No discards the edits and lets the replace go on; Cancel reaches the line below and gives
    // false.
    if (answer == PromptButton::No)
        return true;
    // A save that was cancelled or failed keeps the values: replacing them would lose the edits.
    return answer == PromptButton::Yes && m_peers.actions.SaveProjectAs();
}

bool DriveCommands::ShowSelectionWindow()
{
    // Passes on ShowSelection's result, which callers treat as a reason to stop; the status panels
    // are refreshed whatever the result.
    const bool cancelled = m_peers.dialogs.ShowSelection();
    m_lifecycle.UpdateStatusPanels();
    return cancelled;
}

bool DriveCommands::AdoptScannedSelection(bool forGo)
{
    LinkState &link = m_session.linkState();
    DriveState &drive = driveState();
    const bool standard = programOptions().StandardSoftwareMode;
    const int variant = drive.StandardSoftwareVariant != 0 ? 1 : 0;
    // In standard-software mode the scanned number is replaced by the selected variant, 0 or 1,
    // before it is looked up.
    if (standard)
        link.ScannedSoftwareNumber = variant;

    const int version = lastVersionWithNumber(link.ScannedSoftwareNumber);
    if (version < 0) {
        warn(kVersionNotSupported);
        return false;
    }
    // This code treats 0 as an unsupported model and stores model - 1 as the model index.
    const int model = FindModelIndex(link.ScannedModelCode, 0);
    if (model == 0) {
        warn(kModelNotSupported);
        return false;
    }

    // Example: standard mode, variant 1, number found at slot 4: a read stores index 1, and a Go
    // stores 4. Outside standard mode the slot is always used.
    const int index = (standard && !forGo) ? variant : version;
    // The active fields and the Selection fields get the same version and model, as
    // CompareFiletodrive1Click does after a load.
    drive.SelectedFlashNo = quint16(link.ScannedSoftwareNumber);
    drive.SoftwareVersionIndex = index;
    drive.DriveModelIndex = model - 1;
    drive.DriveModelCode = link.ScannedModelCode;
    projectState().ProjectModified = false;
    drive.SelectionVersionIndex = index;
    drive.SelectionModelIndex = model - 1;
    // A rebuild that fails has put the previous tables back and said so.
    if (!m_peers.actions.BuildAllTables(1))
        return false;
    if (forGo)
        m_lifecycle.UpdateStatusPanels();

    // Only slots past LastFlashVersionIndex load a flash file into the parameter table, named
    // after the software number.
    if (index > Tables().LastFlashVersionIndex
        && !LoadFlashFile(FlashFileName(drive.SelectedFlashNo), Tables().ParameterTable, 1, prompt())) {
        warn(kFlashFileFailed);
        projectState().ProjectModified = false;
        // On failure the tables are rebuilt again with the modified flag cleared before false is
        // returned.
        m_peers.actions.BuildAllTables(1);
        return false;
    }
    return true;
}

PromptButton DriveCommands::ConfirmVersionMismatch(bool MustMatch)
{
    const QString text = latin1(kVersionMismatch) + latin1(MustMatch ? kVersionMustMatch : kProceedAnyway);
    // With MustMatch only Ok is offered, so the answer is never Yes, and callers ignore it.
    if (MustMatch)
        return ask(text, PromptIcon::Information, PromptButton::Ok);
    return ask(text, PromptIcon::Warning, PromptButton::Yes | PromptButton::No);
}

int DriveCommands::CompareWriteVersion(int driveNumber, int selectedNumber)
{
    // 0: same number, or no number selected; 1: drive number out of range or not newer; 2: drive
    // newer. Example: drive 5, selected 3 gives 2; drive 2, selected 3 gives 1.
    if (driveNumber == selectedNumber || selectedNumber == 0)
        return 0;
    if (driveNumber < 0 || driveNumber > kMaxSoftwareNumber || driveNumber <= selectedNumber)
        return 1;
    return 2;
}

// ---- Online and offline --------------------------------------------------------------------

void DriveCommands::OLNClick()
{
    // The Hold spans the whole method, covering the connect, scan and backup below.
    const LineScheduler::Hold busy(m_scheduler);
    // The network bar follows the link (the main window's lifecycle hides it with the link).
    if (m_session.linkState().DriveOnline)
        m_session.close();
    else
        m_lifecycle.SerialSetup1Click();
    m_commandPeers.setOnlineDisplay(m_session.linkState().DriveOnline);

    // With automatic scanning after going online switched on, none of the questions below are
    // asked.
    if (m_session.linkState().DriveOnline && !programOptions().AutoScanAfterOnline) {
        if (m_session.IsMultiDrop()) {
            if (!m_session.linkState().NetworkScanned
                && ask(MainFormLifecycle::kScanNetworkQuestion, PromptIcon::Information,
                       PromptButton::Yes | PromptButton::No)
                       == PromptButton::Yes)
                m_lifecycle.ScanNetworkClick();
        } else {
            const int answer = m_lifecycle.ShowConnectedMessage();
            // kConnectedNone stops here without the selection window; any other answer that does
            // not end in a successful scan opens it.
            if (answer == MainFormLifecycle::kConnectedNone)
                return;
            bool scanned = false;
            if (answer == MainFormLifecycle::kConnectedYes) {
                scanned = m_peers.dialogs.ScanDrive();
                if (scanned) {
                    m_peers.dialogs.Transfer_ScanData_to_Table();
                    m_lifecycle.UpdateStatusPanels();
                    // The backup is offered only after a successful scan, and only when the option
                    // is on.
                    if (programOptions().OfferBackupAfterOnline && m_peers.dialogs.AskBackup(0))
                        SaveBackupFile();
                }
            }
            if (!scanned && ShowSelectionWindow())
                return;
        }
    }
}

void DriveCommands::Drive_Selection_Click()
{
    // Online over multi-drop, a node must be chosen first; offline, the selection window opens
    // directly.
    if (m_session.linkState().DriveOnline && m_session.IsMultiDrop() && !ChooseTargetNode())
        return;
    ShowSelectionWindow();
}

// ---- Reading -------------------------------------------------------------------------------

bool DriveCommands::ReadDriveIntoProgram(bool recalcUnits)
{
    const LinkState &link = m_session.linkState();
    const DriveState &drive = driveState();
    // A read that fails after the selection followed the drive gives the user back what they had.
    std::optional<ProgramSnapshot> before;
    // The selection changes only when the scanned number differs, or when the model differs while
    // a model is selected (code above 0); only then is a snapshot taken. Example: selected 3 and
    // scanned 4 captures and adopts.
    if (link.ScannedSoftwareNumber != drive.SelectedFlashNo
        || (link.ScannedModelCode != drive.DriveModelCode && drive.DriveModelCode > 0)) {
        before = ProgramSnapshot::capture();
        if (!AdoptScannedSelection())
            return false;
    }
    if (!m_transfer.ReceiveAllParameters(m_session.linkState().ScannedControlMode)) {
        if (before)
            before->restoreWithViews();
        m_lifecycle.UpdateStatusPanels();
        return false;
    }
    // The drive's values become the program's only after a full receive.
    m_transfer.ApplyDriveColumn();
    if (recalcUnits)
        RecalcUnitDependencies();
    return true;
}

void DriveCommands::Readsettingsfromdrive1Click()
{
    const LineScheduler::Hold busy(m_scheduler);
    if (!OfferSaveBeforeReplace())
        return;
    if (!m_session.linkState().DriveOnline) {
        m_lifecycle.SerialSetup1Click();
        if (!m_session.linkState().DriveOnline) {
            inform(kOfflineRead);
            return;
        }
    }
    if (!ChooseTargetNode())
        return;
    if (!m_peers.dialogs.ScanDrive()) {
        inform(kNoCommunication);
        return;
    }
    if (!ReadDriveIntoProgram(true))
        return;
    // The page is updated only if the link is still up after the read.
    if (m_session.linkState().DriveOnline) {
        m_commandPeers.ClearDriveSettingOverview();
        // ReportType is reset from a possible earlier comparison to program values before the
        // table is redrawn without refill.
        projectState().ReportType = kReportProgramValues;
        m_commandPeers.UpdateParameterTable(false);
        m_commandPeers.SelectTreeRoot();
        if (programOptions().OpenOverviewAfterRead)
            m_commandPeers.ShowParameterScreen();
    }
    m_lifecycle.UpdateStatusPanels();
}

void DriveCommands::DriveSettings1Click()
{
    const LineScheduler::Hold busy(m_scheduler);
    // Unlike Readsettingsfromdrive1Click, this read does not try to connect, recalculates no
    // units, and ends silently when the scan fails.
    if (!m_session.linkState().DriveOnline) {
        inform(kNotConnectedRead);
        return;
    }
    if (!OfferSaveBeforeReplace())
        return;
    if (!ChooseTargetNode())
        return;
    if (!m_peers.dialogs.ScanDrive())
        return;
    if (!ReadDriveIntoProgram(false))
        return;
    if (programOptions().OpenOverviewAfterRead && m_session.linkState().DriveOnline)
        m_commandPeers.MemorySettings1Click();
    m_lifecycle.UpdateStatusPanels();
}

// ---- Writing -------------------------------------------------------------------------------

void DriveCommands::Writesettingstodrive1Click()
{
    const LineScheduler::Hold busy(m_scheduler);
    if (!m_session.linkState().DriveOnline) {
        // Connects through GoOnlineWithoutWindow, while the read and compare commands run the
        // serial setup.
        m_commandPeers.GoOnlineWithoutWindow();
        if (!m_session.linkState().DriveOnline) {
            inform(kOfflineWrite);
            return;
        }
    }
    if (!ChooseTargetNode())
        return;
    // Units are recalculated before the overwrite question, so even an aborted write leaves them
    // recalculated.
    RecalcUnitDependencies();
    WriteSettingsToDrive();
}

bool DriveCommands::WriteSettingsToDrive()
{
    if (ask(latin1(kOverwrite), PromptIcon::Question, PromptButton::Yes | PromptButton::Abort) != PromptButton::Yes) {
        m_lifecycle.UpdateStatusPanels();
        return false;
    }
    // The drive is scanned after the question, so the checks below use what is connected now.
    if (!m_peers.dialogs.ScanDrive()) {
        inform(kNoCommunication);
        m_lifecycle.UpdateStatusPanels();
        return false;
    }
    const LinkState &link = m_session.linkState();
    const DriveState &drive = driveState();
    if (programOptions().StandardSoftwareMode) {
        // The drive's own number decides its variant; the scan has replaced it by 0.
        const int reported = m_commandPeers.ReportedSoftwareNumber();
        // A reported number at or above kMaxSoftwareNumber marks the drive as the nonzero variant;
        // the drive and the selection must agree, or the write stops.
        const bool driveVariant = reported >= kMaxSoftwareNumber;
        if (driveVariant != (drive.StandardSoftwareVariant != 0)) {
            ConfirmVersionMismatch(true);
            return false;
        }
    } else {
        switch (CompareWriteVersion(link.ScannedSoftwareNumber, drive.SelectedFlashNo)) {
        case 1:
            ConfirmVersionMismatch(true);
            return false;
        case 2:
            if (ConfirmVersionMismatch(false) != PromptButton::Yes) {
                // Declining a newer drive opens the selection window and stops; accepting goes on
                // to the model check.
                ShowSelectionWindow();
                return false;
            }
            break;
        default:
            break;
        }
    }

    bool written = false;
    // The same model, or no model selected (code 0 or below), writes every row; otherwise two Yes
    // answers are needed for a partial write.
    if (link.ScannedModelCode == drive.DriveModelCode || drive.DriveModelCode <= 0) {
        written = m_transfer.TransmitAllParameters(drive.ControlModeColumn, TransmitMode::AllRows);
    } else if (ask(latin1(kModelIndependentOnly), PromptIcon::Question, PromptButton::Yes | PromptButton::Abort)
               == PromptButton::Yes) {
        if (ask(latin1(kSizeDependent), PromptIcon::Warning, PromptButton::Yes | PromptButton::Abort)
            == PromptButton::Yes) {
            // A drive of the same size class leaves out only the voltage-dependent rows; any other
            // model leaves out the model-dependent rows instead.
            const TransmitMode mode =
                IsSameSizeClass(link.ScannedModelCode) ? TransmitMode::WithoutVoltageDependent : TransmitMode::WithoutModelDependent;
            written = m_transfer.TransmitAllParameters(drive.ControlModeColumn, mode);
        }
    }
    m_lifecycle.UpdateStatusPanels();
    return written;
}

// ---- Comparing -----------------------------------------------------------------------------

void DriveCommands::Programsettingstodrive1Click()
{
    // No Hold here: CompareSettingsWithDrive takes its own, so connecting and the page updates
    // after it run outside it.
    if (!m_session.linkState().DriveOnline) {
        m_lifecycle.SerialSetup1Click();
        if (!m_session.linkState().DriveOnline) {
            inform(kOfflineCompare);
            return;
        }
    }
    if (!ChooseTargetNode())
        return;
    if (!CompareSettingsWithDrive())
        return;
    // The page is shown with the drive-setting overview and a full refill only after a comparison
    // that succeeded.
    RecalcUnitDependencies();
    m_commandPeers.ShowParameterScreen();
    m_commandPeers.ShowDriveSettingOverview();
    m_commandPeers.UpdateParameterTable(true);
}

bool DriveCommands::CompareSettingsWithDrive()
{
    const LineScheduler::Hold busy(m_scheduler);
    // Set before anything else, and left set even when the comparison fails.
    projectState().ReportType = kReportComparisonValues;
    // The lambda gives every exit a single return point, so the status panels are refreshed once
    // on each path.
    const bool compared = [this] {
        if (!m_peers.dialogs.ScanDrive()) {
            inform(kNoCommunication);
            return false;
        }
        const LinkState &link = m_session.linkState();
        const DriveState &drive = driveState();
        // Skipped in standard-software mode, where the scan reports 0 for every drive.
        if (!programOptions().StandardSoftwareMode && link.ScannedSoftwareNumber != drive.SelectedFlashNo) {
            const int number = link.ScannedSoftwareNumber;
            if (number < 0 || number > kMaxSoftwareNumber) {
                warn(kCompareVersionUnknown);
                return false;
            }
            // Newer drive: a No still goes on unless the selection window returns true. Older
            // drive: the warning is always followed by the selection window, and the comparison
            // goes on unless it returns true.
            if (number > drive.SelectedFlashNo) {
                if (ask(latin1(kCompareVersionNewer), PromptIcon::Warning, PromptButton::Yes | PromptButton::No)
                        != PromptButton::Yes
                    && ShowSelectionWindow())
                    return false;
            } else {
                warn(kCompareVersionOlder);
                if (ShowSelectionWindow())
                    return false;
            }
        }
        if (link.ScannedModelCode != drive.DriveModelCode && drive.DriveModelCode > 0
            && ask(latin1(kCompareModel), PromptIcon::Question, PromptButton::Yes | PromptButton::Abort)
                   != PromptButton::Yes)
            return false;
        return m_transfer.ReceiveAllParameters(link.ScannedControlMode);
    }();
    m_lifecycle.UpdateStatusPanels();
    return compared;
}

void DriveCommands::CompareFiletodrive1Click()
{
    if (!OfferSaveBeforeReplace())
        return;
    FileDialogRequest open;
    open.title = latin1(kOpenFileTitle);
    open.filter = latin1(kProjectFilter);
    // An empty name means no file was chosen: only the panels are refreshed.
    const QString fileName = prompt().openFileName(open);
    if (fileName.isEmpty()) {
        m_lifecycle.UpdateStatusPanels();
        return;
    }
    // The file's selection, values and project information become the program's, all or nothing;
    // a file that cannot be read (the loader said why) leaves the program as it was, and the
    // comparison runs with it.
    if (LoadDriveFile(fileName, DriveFileVariant::Backup, prompt()) == DriveFileLoad::Loaded) {
        DriveState &drive = driveState();
        // After a successful load, the Selection fields are set to the loaded version and model.
        drive.SelectionVersionIndex = drive.SoftwareVersionIndex;
        drive.SelectionModelIndex = drive.DriveModelIndex;
        m_peers.view.setCaption(latin1(kCaptionPrefix) + QFileInfo(fileName).fileName());
    }
    m_lifecycle.UpdateStatusPanels();
    // The name is added to the recent list, and the comparison started, whether or not the load
    // succeeded.
    m_commandPeers.AddRecentDocument(fileName);
    Programsettingstodrive1Click();
}

// ---- Factory reset, backup, network, defaults ----------------------------------------------

void DriveCommands::InitializeDriveClick()
{
    const LineScheduler::Hold busy(m_scheduler);
    if (!m_session.linkState().DriveOnline) {
        // Offline, Yes only starts the serial setup; the method returns either way, and the reset
        // needs another click.
        if (ask(latin1(kOfflineInitialize), PromptIcon::Question, PromptButton::Yes | PromptButton::No)
            == PromptButton::Yes)
            m_lifecycle.SerialSetup1Click();
        return;
    }
    if (!ChooseTargetNode())
        return;
    const quint8 code = m_driveWindows.ShowInitMode();
    // A 0 from ShowInitMode writes nothing.
    if (code == 0)
        return;
    // After a reset was written, everything is read back through the normal read, which may ask
    // again about unsaved edits.
    if (m_commandPeers.WriteResetParameter(code))
        Readsettingsfromdrive1Click();
}

void DriveCommands::SaveBackupFile()
{
    // It talks to the drive; the heartbeat stays off the line meanwhile.
    const LineScheduler::Hold busy(m_scheduler);
    if (!OfferSaveBeforeReplace())
        return;
    if (!m_peers.dialogs.ScanDrive()) {
        m_lifecycle.UpdateStatusPanels();
        return;
    }
    LinkState &link = m_session.linkState();
    const DriveState &drive = driveState();
    // In standard-software mode the scan gives 0 for every drive; the selected variant is the
    // number to match, as when the selection follows the drive.
    const int scanned = programOptions().StandardSoftwareMode ? (drive.StandardSoftwareVariant != 0 ? 1 : 0)
                                                              : link.ScannedSoftwareNumber;
    if (scanned != drive.SelectedFlashNo) {
        warn(kBackupVersion);
        ShowSelectionWindow();
        return;
    }
    if (!m_transfer.ReceiveAllParameters(link.ScannedControlMode)) {
        m_lifecycle.UpdateStatusPanels();
        return;
    }
    m_peers.dialogs.Transfer_ScanData_to_Table();
    // The drive's values go into the program column to be written to the backup file: nothing the
    // user changed, so no save is asked for later because of them.
    const bool modified = projectState().ProjectModified;
    m_transfer.ApplyDriveColumn();
    projectState().ProjectModified = modified;

    FileDialogRequest save;
    save.title = latin1(kBackupTitle);
    save.filter = latin1(kBackupFilter);
    save.fileName = ProposedBackupFile();
    QString fileName = prompt().saveFileName(save);
    if (fileName.isEmpty()) {
        m_lifecycle.UpdateStatusPanels();
        return;
    }
    // The extension is compared exactly as typed: "x.q7b" becomes "x.q7b.Q7B".
    if (QFileInfo(fileName).suffix() != latin1(kBackupExtension).mid(1))
        fileName += latin1(kBackupExtension);
    // A new name is written at once, an existing one only after Ok; the panels are refreshed
    // either way.
    if (!QFileInfo::exists(fileName)
        || ask(latin1(kFileExists), PromptIcon::Warning, PromptButton::Ok | PromptButton::Cancel) == PromptButton::Ok)
        WriteDriveFile(Tables().ParameterTable, fileName, prompt());
    m_lifecycle.UpdateStatusPanels();
}

void DriveCommands::GoNetworkClick()
{
    const IDriveCommandPeers::NetworkItem item = m_commandPeers.networkItem();
    if (item.text.isEmpty() || !item.selected)
        return;
    // Only a node's command items carry an address; the root and the software lines do nothing.
    if (item.address < 1 || item.address > kMaxNodes)
        return;
    void (DriveWindowLaunchers::*window)() = nullptr;
    if (TextContains(latin1(kNodeParameters), item.text)) {
        // The Hold covers only this parameters branch; the window launchers below run without it.
        const LineScheduler::Hold busy(m_scheduler);
        if (!OfferSaveBeforeReplace())
            return;
        m_session.setCurrentNode(quint16(item.address));
        if (!m_peers.dialogs.ScanDrive())
            return;
        // The snapshot is always taken here, because the selection is always adopted from the
        // scan.
        const ProgramSnapshot before = ProgramSnapshot::capture();
        // With forGo the version slot is used even in standard mode, and the status panels are
        // refreshed after the rebuild.
        if (!AdoptScannedSelection(true))
            return;
        if (!m_transfer.ReceiveAllParameters(m_session.linkState().ScannedControlMode)) {
            before.restoreWithViews();
            m_lifecycle.UpdateStatusPanels();
            return;
        }
        m_transfer.ApplyDriveColumn();
        m_commandPeers.MemorySettings1Click();
        return;
    }
    // The first suffix found wins, in the order of DriveCommandTexts; text matching none does
    // nothing.
    if (TextContains(latin1(kNodeMonitor), item.text))
        window = &DriveWindowLaunchers::MonitorPanelClick;
    else if (TextContains(latin1(kNodeTrend), item.text))
        window = &DriveWindowLaunchers::TrendRecorderClick;
    else if (TextContains(latin1(kNodeKeypad), item.text))
        window = &DriveWindowLaunchers::dlbStat_KeypClick;
    else if (TextContains(latin1(kNodeDiagnostics), item.text))
        window = &DriveWindowLaunchers::DiagnosticsClick;
    if (!window)
        return;
    // The node is set only once a launcher was found, and the launcher is called directly, not
    // queued through trigger.
    m_session.setCurrentNode(quint16(item.address));
    (m_windows.*window)();
}

void DriveCommands::RestoreDefaultClick()
{
    if (ask(latin1(kRestoreQuestion), PromptIcon::Question, PromptButton::Yes | PromptButton::No) != PromptButton::Yes)
        return;
    // The project counts as unmodified when the default tables are rebuilt.
    projectState().ProjectModified = false;
    m_peers.actions.BuildAllTables(1);
    // Offered only when online; the write goes through Writesettingstodrive1Click, which
    // recalculates units and asks about overwriting again.
    if (m_session.linkState().DriveOnline
        && ask(latin1(kDownloadDefaults), PromptIcon::Question, PromptButton::Yes | PromptButton::No)
               == PromptButton::Yes)
        Writesettingstodrive1Click();
}

} // namespace q740
