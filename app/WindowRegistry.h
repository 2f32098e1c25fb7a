#pragma once

#include "app/IDriveWindows.h"
#include "app/IParameterTransfer.h"
#include "app/WindowServices.h"
#include "app/dialogs/DialogHooks.h"
#include "monitor/MonitorHooks.h"
#include "monitor/units/MonitoringUnits.h"
#include "plc/ladder/VarPlc.h"

#include <QImage>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class QWidget;
class TConnectedWindow;
class TCtrlMeth;
class TGroupPrm2;
class TInitMode;
class TNwT;
class TPSetup;
class TQuickSetup;
class TSearchIt;
class TSerialSetup;
class TStatusWin;
class TTerminalConnections;
class TWarning;
class TWinV;
class TErrForm;
class TUserInformation2;
class TPLCForm1;
class TPLCEDITFORM;
class TPLCEDITFORM2;
class TPLCFORM3;
class TUserInformation_PLC;
class TCellView;

namespace q740 {

class DriveCommandPeers;
class DriveSession;
class DriveCommands;
class IPrompt;
class TransmitParameterWriter;
class TOperatorPanel;
class OperatorPanelController;
class ISettingsStore;
class IWaiter;
class IPrintDialog;
class MainForm;
class MainFormLifecycle;
class MainFormPeers;
class ParameterOverview;
class ParameterReportCommands;
class IReportOptionsDialog;
class IReportProgress;
class ProjectCommands;
class StatusWinController;
class IStatusWinView;
class IScanResultsView;
class Transmit;
class TLoading;
class TUpdateAvailableDialog;
class TMoni;
class TStatFault;
class TTrender;
class TSigColor;
class TSmp;
class TOscTransfer;
class TLoadTrendWindow;
class TSetMoni;
class TScale;
class TSimForm;

// The program's windows: the splash window and the long-lived windows. The start makes the
// splash, the main window and the few windows the first show reads (see entries()); every other
// window is made the first time something asks for it, through its typed accessor, and kept
// until the program ends; the main window owns every other window, so they stay in front of it.
// Windows are destroyed in the reverse order of their making. One registry exists while the
// program runs. The windows reach the drive through the drive session they are given, never
// through another window.
//
// Each window family's makers sit beside its accessors: the link windows in
// WindowRegistryLink.cpp, the dialogs of the application in WindowRegistryDialogs.cpp, the
// monitoring windows in WindowRegistryMonitoring.cpp, the PLC windows in WindowRegistryPlc.cpp;
// the window list, the main window and the making itself in WindowRegistry.cpp.
class WindowRegistry : public IDriveWindows, public IParameterTransfer
{
public:
    // The application's property that asks main to start the program again once it has ended
    // (set by an installed update).
    static constexpr const char *kRestartProperty = "RestartAfterExit";

    // session: the program's drive session; services: what every window is made with. Both
    // outlive the registry.
    WindowRegistry(DriveSession &session, WindowServices services);
    ~WindowRegistry() override;
    WindowRegistry(const WindowRegistry &) = delete;
    WindowRegistry &operator=(const WindowRegistry &) = delete;

    // ---- The parameter transfer the drive commands run (over the transfer kept here) ----------
    bool TransmitAllParameters(quint8 column, TransmitMode mode) override;
    bool ReceiveAllParameters(quint8 column) override;
    void ApplyDriveColumn() override;

    // ---- The drive windows the commands open (each made on first use) ------------------------
    quint8 ShowInitMode() override;
    void ShowMonitor() override;
    void ShowTrendRecorder() override;
    void ShowDiagnostics() override;
    void CloseKeypad() override;
    bool ShowKeypadWarning() override;
    void ShowKeypad() override;
    void ShowKeypadDemo() override;
    void ShowPlcEditor() override;
    void ShowDriveSetupExamples() override;
    void ShowQuickSetup() override;

    // The splash window (global Loading); it takes the command-line file and chooses the skin.
    TLoading *createSplash(const QStringList &fileArguments, const QString &programFolder, QImage picture = {});
    // The windows made at start, in their order, and the shared state the others would set at
    // their making; a second call makes nothing.
    void createAll();

    TLoading *Loading() const { return m_splash.get(); }
    MainForm *mainForm() const;
    MainFormLifecycle *lifecycle() const { return m_lifecycle.get(); }
    MainFormPeers *peers() const { return m_peers.get(); }
    DriveSession &session() const { return m_session; }
    // The monitoring windows' unit states, handed to each monitoring window as it is made.
    MonitoringUnitsState &monitoringState() { return m_monitoringUnits; }
    // The PLC ladder's state the PLC windows and the project commands share.
    PlcState &plcState() { return m_plc; }
    // The parameter transfer with the drive and the logic of its data-transfer window.
    Transmit *transmit() const { return m_transmit.get(); }
    StatusWinController &statusWin() { return *m_statusWin; }
    // The prompt the registry hands to what it makes.
    IPrompt &prompt() const { return *m_prompt; }
    // The main window's project commands (new, open, save, recent documents).
    ProjectCommands *projectCommands() const { return m_project.get(); }
    // The main window's drive commands and their peers.
    DriveCommands *driveCommands() const { return m_commands.get(); }
    DriveCommandPeers *driveCommandPeers() const { return m_commandPeers.get(); }
    // The main window's parameter page (group tree, overview grid and their rules).
    ParameterOverview *parameterOverview() const { return m_overview.get(); }
    // The parameter report's outputs and the report panel.
    ParameterReportCommands *parameterReport() const { return m_report.get(); }

    // The long-lived windows, each made on its first use (with the main window: null before it).
    // The link windows.
    TSerialSetup *serialSetup();
    TNwT *networkTree();
    TStatusWin *transferWindow();
    TWinV *scanResults();
    TErrForm *errorDialog();
    // The dialogs of the application.
    TUpdateAvailableDialog *updateAvailableDialog();
    TInitMode *initMode();
    TSearchIt *searchIt();
    TUserInformation2 *reportInfo();
    TWarning *warning();
    TQuickSetup *quickSetup();
    TGroupPrm2 *editDialog();
    TConnectedWindow *connectedWindow();
    TTerminalConnections *terminalConnections();
    TPSetup *programProperties();
    TCtrlMeth *selection();
    // The monitoring windows.
    TOperatorPanel *operatorPanel();
    // The keypad's controller, whose token routines the polling windows call.
    OperatorPanelController *keypad();
    TTrender *trender();
    TSigColor *signalColors();
    TSmp *sampleRate();
    TOscTransfer *trendSource();
    TLoadTrendWindow *trendLoadWindow();
    TMoni *monitorPanel();
    TSetMoni *meterSelection();
    TScale *signalScaling();
    TStatFault *diagnosis();
    TSimForm *keypadDemo();
    // The PLC windows.
    TPLCForm1 *plcEditor();
    TPLCEDITFORM *plcContactDialog();
    TPLCEDITFORM2 *plcCoilDialog();
    TPLCFORM3 *plcInputSelection();
    TUserInformation_PLC *plcProjectInformation();
    TCellView *plcCellView();

    // The data-transfer window, the keypad and the search window when made; null otherwise
    // (asking whether one is shown, closing it or reading its text must not make it).
    TStatusWin *transferWindowIfMade() const;
    TOperatorPanel *operatorPanelIfMade() const;
    TSearchIt *searchItIfMade() const;
    // The PLC editor when made; null otherwise (the closing questions must not make it).
    TPLCForm1 *plcEditorIfMade() const;

    // Every window's instance name, in the order of the program's window list.
    static QStringList instanceNames();
    // Instance names of the windows made at start.
    static QStringList instanceNamesMadeAtStart();
    // The window of that instance name, made now when it is not yet; null for an unknown name or
    // before the main window. For code that goes through every window (tests, screen checks).
    QWidget *window(const QString &instance);
    // The window of that name when it has been made; null otherwise.
    QWidget *madeWindow(const QString &instance) const;
    // What the monitoring windows call on the application's windows; filled when the main window
    // is made.
    const MonitorHooks &monitorHooks() const { return m_monitorHooks; }
    // Instance names in the order the windows were created.
    QStringList createdOrder() const;


private:
    // The windows in the order of the program's window list; each has one slot below.
    enum class WindowId : std::size_t {
        MainForm, UpdateAvailableDialog, OperatorPanel, Trender, StatusWin, Moni, WinV, ErrForm,
        SerialSetup, UserInformation, Dlg1, Trg, Scale, SetMoni, SigColor, InitMode, LoadTrendWindow,
        SearchIt, UserInformation2, Smp, AutoT, NwT, OscTransfer, WinV2, Warning, ShowMessageBb,
        QuickSetup, GroupPrm2, ConnectedWindow, InitMode2, TerminalConnections, SimForm, PSetup,
        CtrlMeth, PLCEDITFORM, PLCEDITFORM2, PLCFORM3, PLCForm1, UserInformation_PLC, CellView,
        StatFault,
    };
    static constexpr std::size_t kWindowCount = std::size_t(WindowId::StatFault) + 1;
    // What a window's creation uses of the windows and services made before it.
    enum Need : unsigned {
        NeedsNothing = 0,
        NeedsMainWindow = 1, // the main window as owner, its rules and peers
        NeedsTransfer = 2,   // the parameter transfer and the data-transfer window's logic
    };
    // One long-lived window: its place in the list, instance name, class, caption (empty: none),
    // how it is made and what that needs.
    struct Entry
    {
        WindowId id;
        const char *instance;
        const char *className;
        const char *caption;
        QWidget *(WindowRegistry::*make)(const Entry &entry);
        unsigned needs;
        // Made at start: the first show reads it, or the user would see the start differ without it.
        bool atStart = false;
    };
    // The windows in their creation order, each at the index of its id.
    static std::span<const Entry> entries();
    static const Entry *entryOf(const QString &instance);
    QWidget *create(const Entry &entry);
    // The window of that entry, made now when it is not yet (null before the main window).
    QWidget *made(const Entry &entry);
    // The window of that id, made on first use.
    template <class Window>
    Window *madeAs(WindowId id)
    {
        return qobject_cast<Window *>(made(entries()[std::size_t(id)]));
    }
    // The window of that id when it has been made; null otherwise.
    template <class Window>
    Window *madeIfAny(WindowId id) const
    {
        return qobject_cast<Window *>(m_made[std::size_t(id)]);
    }
    // Opens a window modally; one that could not be made is not there to open.
    template <class Window>
    static void showModal(Window *window)
    {
        if (window)
            window->ShowModal();
    }
    // What the start sets that windows would otherwise set as they are made.
    void prepareSharedState();
    // The hook that opens a help topic through the main window's rules.
    std::function<void(const QString &topic)> helpHook() const;

    // The main window (WindowRegistry.cpp).
    QWidget *makeMainForm(const Entry &entry);

    // The link windows (WindowRegistryLink.cpp).
    QWidget *makeSerialSetup(const Entry &entry);
    QWidget *makeNwT(const Entry &entry);
    QWidget *makeStatusWin(const Entry &entry);
    QWidget *makeWinV(const Entry &entry);
    QWidget *makeErrForm(const Entry &entry);
    // The scan results, the data-transfer window and the error dialog, made when the session
    // first needs them.
    void followLinkOnDemand();

    // The dialogs of the application (WindowRegistryDialogs.cpp).
    QWidget *makeUpdateAvailableDialog(const Entry &entry);
    QWidget *makeUserInformation(const Entry &entry);
    QWidget *makeDlg1(const Entry &entry);
    QWidget *makeInitMode(const Entry &entry);
    QWidget *makeSearchIt(const Entry &entry);
    QWidget *makeUserInformation2(const Entry &entry);
    QWidget *makeWinV2(const Entry &entry);
    QWidget *makeWarning(const Entry &entry);
    QWidget *makeShowMessageBb(const Entry &entry);
    QWidget *makeQuickSetup(const Entry &entry);
    QWidget *makeGroupPrm2(const Entry &entry);
    QWidget *makeConnectedWindow(const Entry &entry);
    QWidget *makeInitMode2(const Entry &entry);
    QWidget *makeTerminalConnections(const Entry &entry);
    QWidget *makePSetup(const Entry &entry);
    QWidget *makeCtrlMeth(const Entry &entry);

    // The monitoring windows (WindowRegistryMonitoring.cpp).
    QWidget *makeOperatorPanel(const Entry &entry);
    QWidget *makeTrender(const Entry &entry);
    QWidget *makeTrg(const Entry &entry);
    QWidget *makeLoadTrendWindow(const Entry &entry);
    QWidget *makeOscTransfer(const Entry &entry);
    QWidget *makeSigColor(const Entry &entry);
    QWidget *makeSmp(const Entry &entry);
    QWidget *makeMoni(const Entry &entry);
    QWidget *makeScale(const Entry &entry);
    QWidget *makeSetMoni(const Entry &entry);
    QWidget *makeStatFault(const Entry &entry);
    QWidget *makeAutoT(const Entry &entry);
    QWidget *makeSimForm(const Entry &entry);
    void fillMonitorHooks();

    // The PLC windows (WindowRegistryPlc.cpp).
    QWidget *makePLCEDITFORM(const Entry &entry);
    QWidget *makePLCEDITFORM2(const Entry &entry);
    QWidget *makePLCFORM3(const Entry &entry);
    QWidget *makePLCForm1(const Entry &entry);
    QWidget *makeUserInformation_PLC(const Entry &entry);
    QWidget *makeCellView(const Entry &entry);

    DriveSession &m_session;
    // The services every window is made with: those given, else the program's (never null).
    IPrompt *m_prompt;
    IWaiter *m_waiter;
    ISettingsStore *m_store;
    IPrintDialog *m_printDialog;
    // The monitoring windows' start values and counters, set before any of them is made.
    MonitoringUnitsState m_monitoringUnits;
    // Outlives every window made with it.
    PlcState m_plc;
    std::unique_ptr<TLoading> m_splash;
    // Context of the connections that make a window when the session first needs it; freed
    // before any window.
    std::unique_ptr<QObject> m_onDemand;
    std::unique_ptr<IStatusWinView> m_transferViewOnDemand;
    std::unique_ptr<IScanResultsView> m_scanViewOnDemand;
    // Each window once made, at the index of its id (owned; deleted in the reverse order of
    // m_madeOrder).
    std::array<QWidget *, kWindowCount> m_made{};
    std::vector<WindowId> m_madeOrder;
    std::unique_ptr<MainFormPeers> m_peers;
    std::unique_ptr<MainFormLifecycle> m_lifecycle;
    std::unique_ptr<DriveCommandPeers> m_commandPeers;
    std::unique_ptr<DriveCommands> m_commands;
    std::unique_ptr<TransmitParameterWriter> m_parameterWriter;
    std::unique_ptr<StatusWinController> m_statusWin;
    std::unique_ptr<Transmit> m_transmit;
    std::unique_ptr<ParameterOverview> m_overview;
    std::unique_ptr<ParameterReportCommands> m_report;
    std::unique_ptr<IReportOptionsDialog> m_reportOptions;
    std::unique_ptr<IReportProgress> m_reportProgress;
    // What the dialogs call on the main window; filled when the main window is made.
    DialogHooks m_dialogHooks;
    MonitorHooks m_monitorHooks;
    std::unique_ptr<ProjectCommands> m_project;
    // The busy cursor while a clicked command waits for the line.
    QMetaObject::Connection m_busyCursor;
    bool m_busyCursorShown = false;
};

} // namespace q740
