#pragma once

#include "app/ILinkWindow.h"
#include "app/IMainFormActions.h"
#include "app/IMainFormDialogs.h"
#include "app/IMainWindowView.h"
#include "link/NetworkTreeComboSink.h"
#include "platform/help/HelpViewerHost.h"
#include "platform/help/THelp.h"

#include <QStringList>

class TCtrlMeth;
class TSerialSetup;

namespace q740 {

class DriveCommands;
class MainForm;
class MainFormLifecycle;
class TUpdateAvailableDialog;
class WindowRegistry;

// The main window's peers in the running program: its own widgets, the splash window and the
// other windows of the registry. Windows of functions not built yet are stand-ins
// here with the behaviour their callers rely on (noted at each).
class MainFormPeers : public IMainWindowView, public ILinkWindow, public IMainFormDialogs, public IMainFormActions
{
public:
    MainFormPeers(MainForm &form, WindowRegistry &windows);

    void setLifecycle(MainFormLifecycle *lifecycle) { m_lifecycle = lifecycle; }
    // The drive commands the lifecycle's calls (online/offline, the wizard, the backup) go to.
    void setDriveCommands(DriveCommands *commands) { m_commands = commands; }

    void selectHomeTab() override;
    void applySkin() override;
    void setCaption(const QString &caption) override;
    void setWebLinks() override;
    void setNetworkText(const QString &text) override;
    void ShowWelcomeScreen() override;
    void setNetworkBarVisible(bool visible) override;
    void showStatusPanels(const StatusPanelState &state) override;
    QString updateNoticeText() const override;
    void setUpdateNoticeText(const QString &text) override;
    void setUpdateNoticeVisible(bool visible) override;
    void blinkHeartbeat(bool answered) override;
    void hideBackstage() override;
    void processEvents() override;

    void setSplashUpdateLabelVisible(bool visible) override;
    void hideSplash() override;

    void Load_Baud() override;
    void Save_Baud() override;
    void ShowSerialSetup() override;

    bool initializeAutoUpdate() override;
    bool CheckForUpdateAuto(bool force, std::function<void()> onUpdateAvailable) override;
    void ShowUpdateDialog() override;

    bool BuildAllTables(int mode) override;
    void FreeParameterTables() override;

    bool OpenProjectFile(const QString &fileName) override;
    bool SaveProjectAs() override;
    void SaveRecentDocuments() override;

    void OLNClick() override;
    void QuickClick() override;
    void SaveBackupFile() override;
    bool TransferRunning() const override;

    bool ShowSelection() override;
    bool ScanDrive() override;
    void Transfer_ScanData_to_Table() override;
    void ScanAndAcceptSelection() override;

    void ShowScanDialog() override;
    int ShowConnectedWindow(const QString &comment, const QString &comment2) override;
    bool AskBackup(int kind) override;
    void ShowProgramProperties() override;
    QString ParameterSearchText() const override;
    void setParameterSearchText(const QString &text) override;
    void HelpTopic(const QString &topic) override;

    void FreeRecentPlcFiles() override;
    bool OfferToSavePlcWork() override;

    // The help component (`hlpHelp`) and the window it shows its pages in.
    THelp &hlpHelp() { return m_help; }
    HelpViewerHost &helpViewer() { return m_helpViewer; }

private:
    TSerialSetup *serialSetup() const;
    TCtrlMeth *selection() const;
    TUpdateAvailableDialog *updateDialog() const;

    MainForm &m_form;
    WindowRegistry &m_windows;
    MainFormLifecycle *m_lifecycle = nullptr;
    DriveCommands *m_commands = nullptr;
    // The network bar's tree, as the network scan fills it.
    NetworkTreeComboSink m_networkTree;
    // The parameter search text while the search window has not been made.
    QString m_searchText;
    HelpViewerHost m_helpViewer;
    THelp m_help{&m_helpViewer};
};

} // namespace q740
