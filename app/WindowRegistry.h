#pragma once

#include "app/dialogs/DialogHooks.h"

#include <QImage>
#include <QMetaObject>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class QWidget;
class TNwT;
class TSerialSetup;

namespace q740 {

class DriveCommandPeers;
class DriveSession;
class DriveCommands;
class IMainFormPeers;
class IPrompt;
class TransmitParameterWriter;
class ISettingsStore;
class IWaiter;
class MainForm;
class MainFormLifecycle;
class MainFormPeers;
class ParameterOverview;
class ParameterReportCommands;
class IReportOptionsDialog;
class IReportProgress;
class ProjectCommands;
class StatusWinController;
class TransferLinkHooks;
class Transmit;
class StandInWindow;
class TLoading;

// The program's windows: the splash window and the long-lived windows, created once in a fixed
// order (the main window first, so it is the window whose closing ends the program; a window may
// use the windows created before it) and destroyed in the reverse order. One registry exists
// while the program runs. The windows reach the drive through the drive session they are given,
// never through another window.
class WindowRegistry
{
public:
    struct WindowInfo
    {
        const char *instance;
        const char *className;
        const char *caption; // empty: the window has none
    };
    static constexpr int kWindowCount = 41;
    // The application's property that asks main to start the program again once it has ended
    // (set by an installed update).
    static constexpr const char *kRestartProperty = "RestartAfterExit";
    static const std::array<WindowInfo, kWindowCount> &creationOrder();

    // session: the program's drive session (it outlives the registry); services for the main
    // window's rules, null means the program's services.
    explicit WindowRegistry(DriveSession &session, IPrompt *prompt = nullptr, IWaiter *waiter = nullptr,
                            ISettingsStore *store = nullptr);
    ~WindowRegistry();
    WindowRegistry(const WindowRegistry &) = delete;
    WindowRegistry &operator=(const WindowRegistry &) = delete;

    // The splash window (global Loading); it takes the command-line file and chooses the skin.
    TLoading *createSplash(const QStringList &fileArguments, const QString &programFolder, QImage picture = {});
    // Every long-lived window, in creation order.
    void createAll();

    TLoading *Loading() const { return m_splash.get(); }
    MainForm *mainForm() const;
    MainFormLifecycle *lifecycle() const { return m_lifecycle.get(); }
    MainFormPeers *peers() const { return m_peers.get(); }
    DriveSession &session() const { return m_session; }
    // The link settings window and the network tree window (null until made).
    TSerialSetup *serialSetup() const { return m_serialSetup; }
    TNwT *networkTree() const { return m_networkTree; }
    // The parameter transfer with the drive and the logic of its data-transfer window.
    Transmit *transmit() const { return m_transmit.get(); }
    StatusWinController &statusWin() { return *m_statusWin; }
    // The main window's project commands (new, open, save, recent documents).
    ProjectCommands *projectCommands() const { return m_project.get(); }
    // The main window's drive commands and their peers.
    DriveCommands *driveCommands() const { return m_commands.get(); }
    DriveCommandPeers *driveCommandPeers() const { return m_commandPeers.get(); }
    // The main window's parameter page (group tree, overview grid and their rules).
    ParameterOverview *parameterOverview() const { return m_overview.get(); }
    // The parameter report's outputs and the report panel.
    ParameterReportCommands *parameterReport() const { return m_report.get(); }
    // The window of that instance name; null when it does not exist (yet).
    QWidget *window(const QString &instance) const;
    // The window of that name when it is a stand-in; null otherwise.
    StandInWindow *standIn(const QString &instance) const;
    // Instance names in the order the windows were created.
    QStringList createdOrder() const { return m_createdOrder; }


private:
    QWidget *create(const WindowInfo &info);

    DriveSession &m_session;
    IPrompt *m_prompt;
    IWaiter *m_waiter;
    ISettingsStore *m_store;
    std::unique_ptr<TLoading> m_splash;
    std::vector<std::pair<QString, QWidget *>> m_windows; // owned; deleted in reverse order
    TSerialSetup *m_serialSetup = nullptr;
    TNwT *m_networkTree = nullptr;
    std::unique_ptr<MainFormPeers> m_peers;
    std::unique_ptr<MainFormLifecycle> m_lifecycle;
    std::unique_ptr<DriveCommandPeers> m_commandPeers;
    std::unique_ptr<DriveCommands> m_commands;
    std::unique_ptr<TransmitParameterWriter> m_parameterWriter;
    std::unique_ptr<StatusWinController> m_statusWin;
    std::unique_ptr<TransferLinkHooks> m_transferHooks;
    std::unique_ptr<Transmit> m_transmit;
    std::unique_ptr<ParameterOverview> m_overview;
    std::unique_ptr<ParameterReportCommands> m_report;
    std::unique_ptr<IReportOptionsDialog> m_reportOptions;
    std::unique_ptr<IReportProgress> m_reportProgress;
    // What the dialogs call on the main window; filled when the main window is made.
    DialogHooks m_dialogHooks;
    std::unique_ptr<ProjectCommands> m_project;
    QStringList m_createdOrder;
    // The busy cursor while a clicked command waits for the line.
    QMetaObject::Connection m_busyCursor;
    bool m_busyCursorShown = false;
};

} // namespace q740
