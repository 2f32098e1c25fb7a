#pragma once

#include "model/BackupFileTexts.h"
#include "model/TransferModes.h"
#include "platform/IPrompt.h"

#include <QObject>
#include <QString>

namespace q740 {

class IDriveCommandPeers;
class IMainFormPeers;
class MainFormLifecycle;

// The main window's commands that work with the connected drive or open a drive window: online
// and offline, model selection, reading (into the program or into the drive-value column),
// writing, comparing (with the drive, with a file), factory reset, the backup after going
// online, the network bar's "Go!", restoring the defaults and the window launchers. It keeps no
// state between commands; everything reaches the windows through the two peer interfaces.
//
// Commands that talk to the drive hold BusyCount while they run, so the heartbeat stays off the
// line. Commands the user starts (ribbon, status bar, network bar) come through trigger(), which
// refuses a command while another one, or any drive activity, is in progress: every wait for the
// drive lets the user reach the window, and two commands would share the scan, the transfer and
// the tables.
class DriveCommands : public QObject
{
    Q_OBJECT

public:
    // Texts of the commands (line breaks as "\n"; the message boxes break lines there).
    static constexpr const char *kOfflineRead =
        "You are currently offline, please go online to read all parameters from the Q740.";
    static constexpr const char *kNotConnectedRead =
        "You are currently not connected to the Q740.\n\nPlease establish communication in order to read all "
        "parameters.";
    static constexpr const char *kOfflineWrite =
        "You are currently offline, please go online to write the parameters to the Q740.";
    static constexpr const char *kOfflineCompare =
        "You are currently offline, please go online to compare Q740 parameters.";
    static constexpr const char *kOfflineInitialize = "You are currently OFFLINE!, would you like to go ONLINE?";
    static constexpr const char *kNoCommunication = "Unable to communicate with the Q740.";
    static constexpr const char *kOverwrite = "Overwrite Q740 settings?";
    static constexpr const char *kVersionMismatch =
        "Software Version does not match active Software Version selected in program.\n\n";
    static constexpr const char *kVersionMustMatch = "To download parameters to the Q740 the Software Version has to match.";
    static constexpr const char *kProceedAnyway = "Proceed anyway?";
    static constexpr const char *kModelIndependentOnly =
        "Q740 model does not match Q740 model selected in this program.\n\nTransmit model independent parameters "
        "only? \n\n";
    static constexpr const char *kSizeDependent =
        "Please take into account that some parameters are Q740 size dependent (e.g. motor settings).\nOnce the Q740 "
        "has been programmed, download and save the settings to disk.\n\nContinue?";
    static constexpr const char *kCompareVersionUnknown =
        "Software Version does not match Software Version selected in Program. Please use Q740 setup to change "
        "Software Version.";
    static constexpr const char *kCompareVersionNewer =
        "Software Version does not match Software Version selected in Program! Proceed anyway?";
    static constexpr const char *kCompareVersionOlder =
        "Software Version does not match Software Version selected in program. Please use Q740 setup to change "
        "Software Version.";
    static constexpr const char *kCompareModel =
        "The Q740 model connected does not match the model selected in program. Proceed?";
    static constexpr const char *kVersionNotSupported = "Software Version not supported by program.";
    static constexpr const char *kModelNotSupported = "Q740 model not supported by program.";
    static constexpr const char *kFlashFileFailed = "NOT POSSIBLE TO ACTIVATE SELECTED FLASH FILE!";
    static constexpr const char *kOpenFileTitle = "Open Q740 File";
    static constexpr const char *kProjectFilter = "Q740 Program Files (*.Q740Proj)|*.Q740Proj|";
    static constexpr const char *kCaptionPrefix = "Q740 Software: ";
    static constexpr const char *kBackupVersion =
        "Software Version does not match Software Version selected in Program!, use Q740 Setup to change Software "
        "Version.";
    static constexpr const char *kRestoreQuestion = "Restore program parameters to factory default values, are you sure?";
    static constexpr const char *kDownloadDefaults = "Would you like to download default parameters to the Q740?";
    static constexpr const char *kQuickOffline =
        "Please select a Q740 model for the Q740 Startup Wizard in the next screen.";

    // Item texts of the network tree that "Go!" acts on, in the order they are tried.
    static constexpr const char *kNodeParameters = ": Parameters";
    static constexpr const char *kNodeMonitor = ": Monitor Panel";
    static constexpr const char *kNodeTrend = ": Trend Recorder";
    static constexpr const char *kNodeKeypad = ": Operator Keypad";
    static constexpr const char *kNodeDiagnostics = ": Diagnostics";

    // prompt: null means the program's prompt service.
    DriveCommands(IMainFormPeers &peers, IDriveCommandPeers &commandPeers, MainFormLifecycle &lifecycle,
                  IPrompt *prompt = nullptr, QObject *parent = nullptr);

    // ---- Entry for the user's commands -------------------------------------------------------
    // Runs the command unless another command or drive activity is in progress (then it beeps);
    // true when it ran.
    bool trigger(void (DriveCommands::*command)());
    // No command and no drive activity is in progress.
    bool mayStart() const;

    // ---- Commands ----------------------------------------------------------------------------
    void OLNClick();
    void Drive_Selection_Click();
    void Readsettingsfromdrive1Click();
    void DriveSettings1Click();
    void Writesettingstodrive1Click();
    void Programsettingstodrive1Click();
    void CompareFiletodrive1Click();
    void InitializeDriveClick();
    void GoNetworkClick();
    void RestoreDefaultClick();
    void MonitorPanelClick();
    void TrendRecorderClick();
    void DiagnosticsClick();
    void dlbStat_KeypClick();
    void btnSimClick();
    void btnPLCClick();
    void QuickClick();
    void Visualprogramming1Click();
    // The recovery backup after going online.
    void SaveBackupFile();

    // ---- Steps shared by the commands --------------------------------------------------------
    // True: the parameters were written.
    bool WriteSettingsToDrive();
    // True: the drive's values were read into the drive-value column for comparison.
    bool CompareSettingsWithDrive();
    PromptButton ConfirmVersionMismatch(bool MustMatch);
    // Text contains SubText, both in upper case; an empty SubText is in every text.
    static bool TextContains(const QString &SubText, const QString &Text);
    // Multi-drop only: the node a command goes to (CurrentDeviceAddress). False ends the command.
    bool ChooseTargetNode();
    // The selection follows the scanned drive and the tables are rebuilt for it. forGo: the
    // network bar's "Go!" (the version's own index also in standard-software mode, and the status
    // bar refreshed right after the rebuild). False ends the command.
    bool AdoptScannedSelection(bool forGo = false);
    // The write command's version rule: 0 the versions may be written, 1 refused (the drive's
    // software is older, or not a number of this family), 2 the drive's software is newer.
    static int CompareWriteVersion(int driveNumber, int selectedNumber);

private:
    IPrompt &prompt() const;
    PromptButton ask(const QString &text, PromptIcon icon, PromptButtons buttons);
    void inform(const char *text);
    void warn(const char *text);
    // Before a command replaces the program's values: a modified project may be saved first.
    // False: the user cancelled (or the save did not happen), the command ends.
    bool OfferSaveBeforeReplace();
    // The selection window, modally, then the status bar; true when it was cancelled.
    bool ShowSelectionWindow();
    // Read steps 4 to 6 shared by both read commands; false ends the command.
    bool ReadDriveIntoProgram(bool recalcUnits);
    void KeypadCommand();

    IMainFormPeers &m_peers;
    IDriveCommandPeers &m_commandPeers;
    MainFormLifecycle &m_lifecycle;
    IPrompt *m_prompt;
    int m_running = 0;
};

} // namespace q740
