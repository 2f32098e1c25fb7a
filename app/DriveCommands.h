#pragma once

#include "app/DriveWindowLaunchers.h"
#include "app/MainFormPeerSet.h"
#include "model/BackupFileTexts.h"
#include "model/TransferModes.h"
#include "platform/IPrompt.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace q740 {

class IDriveCommandPeers;
class IDriveWindows;
class IParameterTransfer;
class DriveSession;
class LineScheduler;
class MainFormLifecycle;

// The main window's commands that work with the connected drive or open a drive window: online
// and offline, model selection, reading (into the program or into the drive-value column),
// writing, comparing (with the drive, with a file), factory reset, the backup after going
// online, the network bar's "Go!" and restoring the defaults; the buttons that only open a window
// are its DriveWindowLaunchers. It keeps no state between commands; everything reaches the windows
// through the two peer interfaces.
//
// Commands the user starts (ribbon, status bar, network bar) come through trigger(), which hands
// them to the session's line scheduler: a command runs at once on an idle line, and one clicked
// while a step is on the line (the heartbeat, a loop pass, a keypad cycle, another command) runs
// as soon as that step has ended. Every wait for the drive lets the user reach the window, so two
// commands would otherwise share the scan, the transfer and the tables.
class DriveCommands : public QObject
{
    Q_OBJECT

public:
    // Texts of the recovery backup after going online.
    static constexpr const char *kBackupVersion =
        "Software Version does not match Software Version selected in Program!, use Q740 Setup to change Software "
        "Version.";

    // session: the link state and the line scheduler the commands queue on. prompt: the commands'
    // questions, messages and file dialogs.
    DriveCommands(MainFormPeerSet peers, IDriveCommandPeers &commandPeers, IDriveWindows &driveWindows,
                  IParameterTransfer &transfer, MainFormLifecycle &lifecycle,
                  DriveSession &session, IPrompt &prompt, QObject *parent = nullptr);
    ~DriveCommands() override;

    // ---- Entry for the user's commands -------------------------------------------------------
    // Runs the command now on an idle line, or queues it until the step on the line has ended (a
    // heartbeat poll is cut short for it); true. False: the same command waits already, and the
    // second click is ignored. A window launcher runs between steps without holding the line, so
    // the window's own polling gets the line while it is shown.
    bool trigger(void (DriveCommands::*command)());
    bool trigger(void (DriveWindowLaunchers::*launcher)());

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
    // The selection window, modally, then the status bar; true when it was cancelled.
    bool ShowSelectionWindow();
    // Multi-drop only: the node a command goes to (CurrentDeviceAddress). False ends the command.
    bool ChooseTargetNode();
    // The selection follows the scanned drive and the tables are rebuilt for it. forGo: the
    // network bar's "Go!" (the version's own index also in standard-software mode, and the status
    // bar refreshed right after the rebuild). False ends the command.
    bool AdoptScannedSelection(bool forGo = false);
    // The write command's version rule: 0 the versions may be written, 1 refused (the drive's
    // software is older, or not a number of this family), 2 the drive's software is newer.
    static int CompareWriteVersion(int driveNumber, int selectedNumber);

    IPrompt &prompt() const;
    DriveSession &session() const { return m_session; }
    DriveWindowLaunchers &windows() { return m_windows; }
    // Before a command replaces the program's values: a modified project may be saved first.
    // False: the user cancelled (or the save did not happen), the command ends.
    bool OfferSaveBeforeReplace();

private:
    bool enqueue(QByteArray key, std::function<void()> command, bool window);
    PromptButton ask(const QString &text, PromptIcon icon, PromptButtons buttons);
    void inform(const char *text);
    void warn(const char *text);
    // Read steps 4 to 6 shared by both read commands; false ends the command.
    bool ReadDriveIntoProgram(bool recalcUnits);

    MainFormPeerSet m_peers;
    IDriveCommandPeers &m_commandPeers;
    IDriveWindows &m_driveWindows;
    IParameterTransfer &m_transfer;
    MainFormLifecycle &m_lifecycle;
    IPrompt &m_prompt;
    DriveSession &m_session;
    LineScheduler &m_scheduler;
    QList<QByteArray> m_keys; // of the commands handed to the scheduler, dropped when this goes
    DriveWindowLaunchers m_windows;
};

} // namespace q740
