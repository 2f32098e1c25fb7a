#pragma once

#include "app/StatusPanelState.h"

#include <QString>
#include <QtGlobal>

#include <functional>

namespace q740 {

// Everything the main window's rules (MainFormLifecycle) reach outside themselves: the window's
// own widgets, the splash window, and the entry points of the other windows and subsystems they
// call. The program implements it over the window registry; tests implement it with a recorder.
class IMainFormPeers
{
public:
    virtual ~IMainFormPeers() = default;

    // ---- The main window ------------------------------------------------------------------
    virtual void selectHomeTab() = 0;
    // The user skin KVRQ.bsk of the program folder, else the fallback skin; never a message.
    virtual void applySkin() = 0;
    virtual void setCaption(const QString &caption) = 0;
    // The web links of the welcome page and the backstage's About tab: the maker's address.
    virtual void setWebLinks() = 0;
    virtual void setNetworkText(const QString &text) = 0;
    // Welcome page, then the view buttons follow the page.
    virtual void ShowWelcomeScreen() = 0;
    virtual void setNetworkBarVisible(bool visible) = 0;
    virtual void showStatusPanels(const StatusPanelState &state) = 0;
    virtual QString updateNoticeText() const = 0;
    virtual void setUpdateNoticeText(const QString &text) = 0;
    virtual void setUpdateNoticeVisible(bool visible) = 0;
    // HEARTBEAT visible; its lit state toggled when the drive answered, dark when it did not.
    virtual void blinkHeartbeat(bool answered) = 0;
    virtual void hideBackstage() = 0;
    // Lets pending events run (the close handler does so around its pause).
    virtual void processEvents() = 0;

    // ---- The splash window ----------------------------------------------------------------
    virtual void setSplashUpdateLabelVisible(bool visible) = 0;
    virtual void hideSplash() = 0;

    // ---- The link settings window ---------------------------------------------------------
    virtual void Load_Baud() = 0;
    virtual void Save_Baud() = 0;
    // The link is open and its port or connection is still there.
    virtual bool IsConnected() const = 0;
    virtual bool LinkOpen() const = 0;
    virtual void Close_Communications() = 0;
    // Shows the window modally; the user may go online there.
    virtual void ShowSerialSetup() = 0;
    // The software version of the drive at the address; request errors are ignored without a
    // dialog. False when the read failed or *cancel (may be null) was set during it.
    virtual bool ReadNodeSoftwareVersion(quint8 address, quint16 &version, const bool *cancel) = 0;

    // ---- The update dialog ----------------------------------------------------------------
    // Prepares the update check; true when the user wants it at start-up.
    virtual bool initializeAutoUpdate() = 0;
    // The start-up check: the first-start notice (modal), then a check that runs on while the
    // start goes on. True when an update is already known; onUpdateAvailable is called when the
    // running check finds one.
    virtual bool CheckForUpdateAuto(bool force, std::function<void()> onUpdateAvailable) = 0;
    virtual void ShowUpdateDialog() = 0;

    // ---- Tables ---------------------------------------------------------------------------
    // Rebuilds the tables for the selection (mode 1: a rebuild); false when they could not be
    // built (the previous tables then stay and the user was told).
    virtual bool BuildAllTables(int mode) = 0;
    virtual void FreeParameterTables() = 0;

    // ---- Project files --------------------------------------------------------------------
    virtual bool OpenProjectFile(const QString &fileName) = 0;
    // The save-as command; true only when the project was saved.
    virtual bool SaveProjectAs() = 0;
    virtual void SaveRecentDocuments() = 0;

    // ---- Drive commands -------------------------------------------------------------------
    virtual void OLNClick() = 0;
    virtual void QuickClick() = 0;
    virtual void SaveBackupFile() = 0;
    // A parameter transfer with the drive is in progress.
    virtual bool TransferRunning() const = 0;

    // ---- Model and software-version selection ---------------------------------------------
    // Shows the selection window modally; true when it was cancelled.
    virtual bool ShowSelection() = 0;
    // Scans the connected drive (model, version); true when it answered.
    virtual bool ScanDrive() = 0;
    virtual void Transfer_ScanData_to_Table() = 0;
    // The selection window's Scan and Accept, without showing it.
    virtual void ScanAndAcceptSelection() = 0;

    // ---- Network scan, dialogs, help ------------------------------------------------------
    virtual void ShowScanDialog() = 0;
    // The "Connected?" window with the two texts; 0 closed, 1 No, 2 Yes.
    virtual int ShowConnectedWindow(const QString &comment, const QString &comment2) = 0;
    // The backup question of the kind; true when a backup is wanted.
    virtual bool AskBackup(int kind) = 0;
    virtual void ShowProgramProperties() = 0;
    virtual QString ParameterSearchText() const = 0;
    virtual void setParameterSearchText(const QString &text) = 0;
    virtual void HelpTopic(const QString &topic) = 0;

    // ---- PLC editor -----------------------------------------------------------------------
    virtual bool PlcFormActive() const = 0;
    virtual void FreeRecentPlcFiles() = 0;

    // ---- The line -------------------------------------------------------------------------
    // A request is on the wire (the session's LineBusy): another one now would get "link busy".
    virtual bool LineBusy() const = 0;
};

} // namespace q740
