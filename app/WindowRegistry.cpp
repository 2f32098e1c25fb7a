#include "app/WindowRegistry.h"

#include "app/DriveCommandPeers.h"
#include "app/DriveCommands.h"
#include "app/MainForm.h"
#include "app/MainFormLifecycle.h"
#include "app/MainFormPeers.h"
#include "app/StartupLog.h"
#include "app/TLoading.h"
#include "app/dialogs/DialogHooks.h"
#include "app/ParameterOverviewAttach.h"
#include "app/ParameterReportAttach.h"
#include "platform/report/QtReportOptionsDialog.h"
#include "platform/report/ReportProgressDialog.h"
#include "app/ProjectCommandsAttach.h"
#include "app/dialogs/TConnectedWindow.h"
#include "app/dialogs/TCtrlMeth.h"
#include "app/dialogs/ProgramProperties.h"
#include "app/dialogs/TPSetup.h"
#include "app/dialogs/TDlg1.h"
#include "app/dialogs/TInitMode2.h"
#include "app/dialogs/TQuickSetup.h"
#include "app/dialogs/TShowMessageBb.h"
#include "app/dialogs/TTerminalConnections.h"
#include "app/dialogs/TWinV2.h"
#include "app/dialogs/TSearchIt.h"
#include "app/dialogs/TUpdateAvailableDialog.h"
#include "app/dialogs/TUserInformation.h"
#include "app/dialogs/TUserInformation2.h"
#include "app/dialogs/TWarning.h"
#include "app/editdialog/EditDialogHooks.h"
#include "app/editdialog/TransmitParameterWriter.h"
#include "app/editdialog/TGroupPrm2.h"
#include "link/ErrForm.h"
#include "session/NetwTree.h"
#include "session/SerialSetup.h"
#include "session/WinView.h"
#include "model/GaugeTr.h"
#include "plc/editor/CellData.h"
#include "plc/grid/LadderGrid.h"
#include "monitor/panel/TMoni.h"
#include "monitor/panel/TScale.h"
#include "monitor/panel/TSetMoni.h"
#include "monitor/trend/TSigColor.h"
#include "monitor/trend/TSmp.h"
#include "monitor/trend/TrenderAcquisition.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/diagnosis/TStatFault.h"
#include "monitor/trend/TLoadTrendWindow.h"
#include "monitor/trend/TOscTransfer.h"
#include "monitor/trend/TTrender.h"
#include "monitor/trend/TrenderPlayback.h"
#include "monitor/trend/TrenderDisplay.h"
#include "monitor/trend/TrenderReport.h"
#include "monitor/trend/TTrg.h"
#include "plc/editor/PLCEDIT.h"
#include "plc/editor/PLCEDIT2.h"
#include "plc/editor/PLCEDIT3.h"
#include "plc/editor/PLCForm.h"
#include "plc/editor/UserInfoPlc.h"
#include "plc/ladder/VarPlc.h"
#include "model/InitF.h"
#include "model/StatusWinController.h"
#include "model/ModelEvents.h"
#include "model/TableBuilder.h"
#include "monitor/keypad/TOperatorPanel.h"
#include "monitor/keypad/TAutoT.h"
#include "monitor/keypad/TSimForm.h"
#include "session/Transmit.h"
#include "platform/AppFolders.h"
#include "platform/OutputFolders.h"
#include "session/DriveSession.h"
#include "session/LineScheduler.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QDebug>

#include <functional>
#include <stdexcept>
#include <string>

namespace q740 {

namespace {

// Opens a window modally; one that could not be made is not there to open.
template <typename Window>
void showModal(Window *window)
{
    if (window)
        window->ShowModal();
}

// The data-transfer window's logic shows its window through this until the first transfer makes
// the window, which then takes the logic's view over and is told what it shows.
class TransferViewOnDemand : public IStatusWinView
{
public:
    explicit TransferViewOnDemand(std::function<void()> make) : m_make(std::move(make)) {}
    void ShowInfo(const QString &) override {}
    void ShowPercent(int) override {}
    void SetShown(bool shown) override
    {
        if (shown)
            m_make();
    }

private:
    std::function<void()> m_make;
};

// The drive scan's results go to the scan results window, made at the first scan.
class ScanResultsOnDemand : public IScanResultsView
{
public:
    explicit ScanResultsOnDemand(std::function<TWinV *()> window) : m_window(std::move(window)) {}
    void ShowSoftwareVersion(int version) override
    {
        if (TWinV *window = m_window())
            window->ShowSoftwareVersion(version);
    }
    void ShowModelCode(int model) override
    {
        if (TWinV *window = m_window())
            window->ShowModelCode(model);
    }
    void ShowModal() override
    {
        showModal(m_window());
    }

private:
    std::function<TWinV *()> m_window;
};

} // namespace

// The program's window list. Only the windows marked made at start exist once the start is over:
// the main window; the update dialog, through which the first show runs the update check and
// shows the first-start notice; and the link settings window, whose settings the first show loads
// (the node, and the single or multi-drop line the status bar and the network bar show) and the
// close saves. The other windows are made when first asked for.
std::span<const WindowRegistry::Entry> WindowRegistry::entries()
{
    using R = WindowRegistry;
    static const Entry kEntries[] = {
        {"MainForm", "TMainForm", "Controller for Windows", &R::makeMainForm, NeedsNothing, true},
        {"UpdateAvailableDialog", "TUpdateAvailableDialog", "Automatic Update", &R::makeUpdateAvailableDialog, NeedsMainWindow,
         true},
        {"OperatorPanel", "TOperatorPanel", "Keypad", &R::makeOperatorPanel, NeedsMainWindow},
        {"Trender", "TTrender", "Trendrecorder", &R::makeTrender, NeedsMainWindow},
        {"StatusWin", "TStatusWin", "Data Transfer", &R::makeStatusWin, NeedsMainWindow | NeedsTransfer},
        {"Moni", "TMoni", "Monitor Panel", &R::makeMoni, NeedsMainWindow},
        {"WinV", "TWinV", "Scan Results", &R::makeWinV, NeedsMainWindow},
        {"ErrForm", "TErrForm", "Error Detected", &R::makeErrForm, NeedsMainWindow},
        {"SerialSetup", "TSerialSetup", "Communication Setup", &R::makeSerialSetup, NeedsMainWindow, true},
        {"UserInformation", "TUserInformation", "Project Information", &R::makeUserInformation, NeedsMainWindow},
        {"Dlg1", "TDlg1", "Configuration", &R::makeDlg1, NeedsMainWindow},
        {"Trg", "TTrg", "Triggering", &R::makeTrg, NeedsMainWindow},
        {"Scale", "TScale", "Signal Scaling", &R::makeScale, NeedsMainWindow},
        {"SetMoni", "TSetMoni", "Meter Selection", &R::makeSetMoni, NeedsMainWindow},
        {"SigColor", "TSigColor", "Signal Colors", &R::makeSigColor, NeedsMainWindow},
        {"InitMode", "TInitMode", "System Clear / Factory Reset", &R::makeInitMode, NeedsMainWindow},
        {"LoadTrendWindow", "TLoadTrendWindow", "Trend Recorder", &R::makeLoadTrendWindow, NeedsMainWindow},
        {"SearchIt", "TSearchIt", "Parameter Search", &R::makeSearchIt, NeedsMainWindow},
        {"UserInformation2", "TUserInformation2", "Report Info", &R::makeUserInformation2, NeedsMainWindow},
        {"Smp", "TSmp", "Sample Rate", &R::makeSmp, NeedsMainWindow},
        {"AutoT", "TAutoT", "Auto Tuning", &R::makeAutoT, NeedsMainWindow},
        {"NwT", "TNwT", "Network Tree", &R::makeNwT, NeedsMainWindow},
        {"OscTransfer", "TOscTransfer", "Trend File", &R::makeOscTransfer, NeedsMainWindow},
        {"WinV2", "TWinV2", "", &R::makeWinV2, NeedsMainWindow},
        {"Warning", "TWarning", "", &R::makeWarning, NeedsMainWindow},
        {"ShowMessageBb", "TShowMessageBb", "", &R::makeShowMessageBb, NeedsMainWindow},
        {"QuickSetup", "TQuickSetup", "Start-up Wizard", &R::makeQuickSetup, NeedsMainWindow},
        {"GroupPrm2", "TGroupPrm2", "", &R::makeGroupPrm2, NeedsMainWindow | NeedsTransfer},
        {"ConnectedWindow", "TConnectedWindow", "Connected?", &R::makeConnectedWindow, NeedsMainWindow},
        {"InitMode2", "TInitMode2", "Set System Real Time Clock", &R::makeInitMode2, NeedsMainWindow},
        {"TerminalConnections", "TTerminalConnections", "Run/Stop and Reference Selections", &R::makeTerminalConnections,
         NeedsMainWindow},
        {"SimForm", "TSimForm", "Q740 Keypad Run/Stop & Reference Demo", &R::makeSimForm, NeedsMainWindow},
        {"PSetup", "TPSetup", "Program Properties", &R::makePSetup, NeedsMainWindow},
        {"CtrlMeth", "TCtrlMeth", "Selection", &R::makeCtrlMeth, NeedsMainWindow},
        {"PLCEDITFORM", "TPLCEDITFORM", "Add/Edit Contact Type", &R::makePLCEDITFORM, NeedsMainWindow},
        {"PLCEDITFORM2", "TPLCEDITFORM2", "Add/Edit Contact or Coil", &R::makePLCEDITFORM2,
         NeedsMainWindow},
        {"PLCFORM3", "TPLCFORM3", "Input Selection", &R::makePLCFORM3, NeedsMainWindow},
        {"PLCForm1", "TPLCForm1", "PLC", &R::makePLCForm1, NeedsMainWindow},
        {"UserInformation_PLC", "TUserInformation_PLC", "PLC Project Information", &R::makeUserInformation_PLC, NeedsMainWindow},
        {"CellView", "TCellView", "Cell Information Data", &R::makeCellView, NeedsMainWindow},
        {"StatFault", "TStatFault", "Status and Fault Diagnoses", &R::makeStatFault, NeedsMainWindow},
    };
    return kEntries;
}

WindowRegistry::WindowRegistry(DriveSession &session, WindowServices services)
    : m_session(session)
    , m_prompt(&services.prompt)
    , m_waiter(&services.waiter)
    , m_store(&services.settings)
    , m_printDialog(&services.printDialog)
    , m_statusWin(std::make_unique<StatusWinController>(*m_prompt))
    , m_transmit(std::make_unique<Transmit>(session, *m_statusWin, *m_prompt, *m_waiter))
{
    // Going online without the link settings window reads the settings that window keeps.
    m_session.setSavedSettings([&session, store = m_store]() -> std::optional<TKroModbus_Settings> {
        SerialSetupController settings(session, *store);
        return settings.SavedLinkSettings();
    });
    // A command clicked while a step is on the line waits for it: the pointer says so meanwhile.
    m_busyCursor = QObject::connect(&session.Scheduler(), &LineScheduler::commandsWaitingChanged, qApp,
                                    [this](bool waiting) {
                                        if (waiting == m_busyCursorShown)
                                            return;
                                        m_busyCursorShown = waiting;
                                        if (waiting)
                                            QGuiApplication::setOverrideCursor(Qt::BusyCursor);
                                        else
                                            QGuiApplication::restoreOverrideCursor();
                                    });
}

WindowRegistry::~WindowRegistry()
{
    // Nothing may call into the windows any more, nor make one.
    QObject::disconnect(m_busyCursor);
    m_onDemand.reset();
    if (m_lifecycle)
        QObject::disconnect(&m_session, nullptr, m_lifecycle.get(), nullptr);
    if (m_busyCursorShown)
        QGuiApplication::restoreOverrideCursor();
    m_session.setErrorPrompt({});
    m_session.setSavedSettings({});
    if (MainForm *form = mainForm())
        QObject::disconnect(&StateEvents(), nullptr, form, nullptr);
    if (m_overview)
        QObject::disconnect(&StateEvents(), nullptr, &m_overview->controller(), nullptr);
    // Every window but the main window, newest first; then the main window with its rules.
    // A window may have been handed to another as its child (the cell data view goes to the editor),
    // so each is looked at through a guard taken before any of them goes.
    MainForm *main = mainForm();
    std::vector<QPointer<QWidget>> newestFirst;
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it)
        newestFirst.emplace_back(it->second);
    for (const QPointer<QWidget> &window : newestFirst) {
        if (window && window != main)
            delete window.data();
    }
    // The parameter page's models go before the window's views, the report that reads them first.
    m_report.reset();
    m_overview.reset();
    if (MainForm *form = main) {
        if (m_lifecycle)
            m_lifecycle->FormDestroy();
        form->attachDriveCommands(nullptr);
        form->attachLifecycle(nullptr);
        // It writes the recent documents as it goes, and its connections and hooks reach the window.
        m_project.reset();
        delete form;
    }
    m_windows.clear();
    m_parameterWriter.reset();
    m_transmit.reset();
    if (m_peers)
        m_peers->setDriveCommands(nullptr);
    m_commands.reset();
    m_commandPeers.reset();
    m_lifecycle.reset();
    m_peers.reset();
    m_splash.reset();
}

TLoading *WindowRegistry::createSplash(const QStringList &fileArguments, const QString &programFolder, QImage picture)
{
    m_splash = std::make_unique<TLoading>(fileArguments, programFolder, nullptr, std::move(picture));
    return m_splash.get();
}

void WindowRegistry::createAll()
{
    StartupSteps steps;
    const bool first = !mainForm();
    for (const Entry &entry : entries()) {
        if (!entry.atStart || madeWindow(QString::fromLatin1(entry.instance)))
            continue;
        made(entry);
        steps.step(entry.instance);
    }
    if (first && mainForm()) {
        prepareSharedState();
        steps.step("shared state");
    }
}

void WindowRegistry::prepareSharedState()
{
    // The program's options: the first show and the commands read them before the program
    // properties window exists.
    ProgramProperties(*m_store, *m_prompt).loadOptions();
    // The monitor panel's meters read the custom full-scale maxima kept by the scaling dialog.
    TScale::ReadMaxima(*m_store, m_monitoringUnits.Scl);
    // The register services ask about communication errors with the error dialog.
    m_session.setErrorPrompt([this](const QString &message, bool allowIgnore) {
        TErrForm *form = errorDialog();
        return form ? form->Ask(message, allowIgnore) : meaAbort;
    });
    // The drive scan shows what it found in the scan results window while the option asks for it.
    m_onDemand = std::make_unique<QObject>();
    m_scanViewOnDemand = std::make_unique<ScanResultsOnDemand>([this] { return scanResults(); });
    followScanResults(m_session.DriveItems(), *m_scanViewOnDemand, m_onDemand.get());
    // A transfer shows the data-transfer window.
    m_transferViewOnDemand = std::make_unique<TransferViewOnDemand>([this] { transferWindow(); });
    m_statusWin->setView(m_transferViewOnDemand.get());
}

QWidget *WindowRegistry::create(const Entry &entry)
{
    // A window whose creation would find what it uses missing is a fault in the order above.
    if (((entry.needs & NeedsMainWindow) && (!mainForm() || !m_lifecycle || !m_peers))
        || ((entry.needs & NeedsTransfer) && (!m_transmit || !m_statusWin)))
        throw std::logic_error(std::string("window ") + entry.instance + " made before what it uses");
    return (this->*entry.make)(entry);
}

QWidget *WindowRegistry::made(const Entry &entry)
{
    const QString instance = QString::fromLatin1(entry.instance);
    if (QWidget *window = madeWindow(instance))
        return window;
    // Before the main window only the main window can be made.
    if ((entry.needs & NeedsMainWindow) && !mainForm())
        return nullptr;
    QWidget *created = create(entry);
    m_windows.emplace_back(instance, created);
    m_createdOrder << instance;
    return created;
}

template <class Window>
Window *WindowRegistry::madeBy(Maker make)
{
    for (const Entry &entry : entries()) {
        if (entry.make == make)
            return qobject_cast<Window *>(made(entry));
    }
    return nullptr;
}

const WindowRegistry::Entry *WindowRegistry::entryOf(const QString &instance)
{
    for (const Entry &entry : entries()) {
        if (instance == QLatin1String(entry.instance))
            return &entry;
    }
    return nullptr;
}

QStringList WindowRegistry::instanceNames()
{
    QStringList names;
    for (const Entry &entry : entries())
        names << QString::fromLatin1(entry.instance);
    return names;
}

QStringList WindowRegistry::instanceNamesMadeAtStart()
{
    QStringList names;
    for (const Entry &entry : entries()) {
        if (entry.atStart)
            names << QString::fromLatin1(entry.instance);
    }
    return names;
}

TSerialSetup *WindowRegistry::serialSetup() { return madeBy<TSerialSetup>(&WindowRegistry::makeSerialSetup); }
TNwT *WindowRegistry::networkTree() { return madeBy<TNwT>(&WindowRegistry::makeNwT); }
TUpdateAvailableDialog *WindowRegistry::updateAvailableDialog()
{
    return madeBy<TUpdateAvailableDialog>(&WindowRegistry::makeUpdateAvailableDialog);
}
TStatusWin *WindowRegistry::transferWindow() { return madeBy<TStatusWin>(&WindowRegistry::makeStatusWin); }
TWinV *WindowRegistry::scanResults() { return madeBy<TWinV>(&WindowRegistry::makeWinV); }
TErrForm *WindowRegistry::errorDialog() { return madeBy<TErrForm>(&WindowRegistry::makeErrForm); }
TInitMode *WindowRegistry::initMode() { return madeBy<TInitMode>(&WindowRegistry::makeInitMode); }
TSearchIt *WindowRegistry::searchIt() { return madeBy<TSearchIt>(&WindowRegistry::makeSearchIt); }
TUserInformation2 *WindowRegistry::reportInfo() { return madeBy<TUserInformation2>(&WindowRegistry::makeUserInformation2); }
TWarning *WindowRegistry::warning() { return madeBy<TWarning>(&WindowRegistry::makeWarning); }
TQuickSetup *WindowRegistry::quickSetup() { return madeBy<TQuickSetup>(&WindowRegistry::makeQuickSetup); }
TGroupPrm2 *WindowRegistry::editDialog() { return madeBy<TGroupPrm2>(&WindowRegistry::makeGroupPrm2); }
TConnectedWindow *WindowRegistry::connectedWindow()
{
    return madeBy<TConnectedWindow>(&WindowRegistry::makeConnectedWindow);
}
TTerminalConnections *WindowRegistry::terminalConnections()
{
    return madeBy<TTerminalConnections>(&WindowRegistry::makeTerminalConnections);
}
TPSetup *WindowRegistry::programProperties() { return madeBy<TPSetup>(&WindowRegistry::makePSetup); }
TCtrlMeth *WindowRegistry::selection() { return madeBy<TCtrlMeth>(&WindowRegistry::makeCtrlMeth); }
TOperatorPanel *WindowRegistry::operatorPanel() { return madeBy<TOperatorPanel>(&WindowRegistry::makeOperatorPanel); }
TTrender *WindowRegistry::trender() { return madeBy<TTrender>(&WindowRegistry::makeTrender); }
TSigColor *WindowRegistry::signalColors() { return madeBy<TSigColor>(&WindowRegistry::makeSigColor); }
TSmp *WindowRegistry::sampleRate() { return madeBy<TSmp>(&WindowRegistry::makeSmp); }
TOscTransfer *WindowRegistry::trendSource() { return madeBy<TOscTransfer>(&WindowRegistry::makeOscTransfer); }
TLoadTrendWindow *WindowRegistry::trendLoadWindow()
{
    return madeBy<TLoadTrendWindow>(&WindowRegistry::makeLoadTrendWindow);
}
TMoni *WindowRegistry::monitorPanel() { return madeBy<TMoni>(&WindowRegistry::makeMoni); }
TSetMoni *WindowRegistry::meterSelection() { return madeBy<TSetMoni>(&WindowRegistry::makeSetMoni); }
TScale *WindowRegistry::signalScaling() { return madeBy<TScale>(&WindowRegistry::makeScale); }
TStatFault *WindowRegistry::diagnosis() { return madeBy<TStatFault>(&WindowRegistry::makeStatFault); }
TSimForm *WindowRegistry::keypadDemo() { return madeBy<TSimForm>(&WindowRegistry::makeSimForm); }
TPLCForm1 *WindowRegistry::plcEditor() { return madeBy<TPLCForm1>(&WindowRegistry::makePLCForm1); }
TPLCForm1 *WindowRegistry::plcEditorIfMade() const
{
    return qobject_cast<TPLCForm1 *>(madeWindow(QStringLiteral("PLCForm1")));
}
TPLCEDITFORM *WindowRegistry::plcContactDialog() { return madeBy<TPLCEDITFORM>(&WindowRegistry::makePLCEDITFORM); }
TPLCEDITFORM2 *WindowRegistry::plcCoilDialog() { return madeBy<TPLCEDITFORM2>(&WindowRegistry::makePLCEDITFORM2); }
TPLCFORM3 *WindowRegistry::plcInputSelection() { return madeBy<TPLCFORM3>(&WindowRegistry::makePLCFORM3); }
TUserInformation_PLC *WindowRegistry::plcProjectInformation()
{
    return madeBy<TUserInformation_PLC>(&WindowRegistry::makeUserInformation_PLC);
}
TCellView *WindowRegistry::plcCellView() { return madeBy<TCellView>(&WindowRegistry::makeCellView); }

QWidget *WindowRegistry::makeMainForm(const Entry &entry)
{
    auto *form = new MainForm();
    form->setDesktopLinks(DesktopLinks(*m_prompt, *m_waiter));
    m_peers = std::make_unique<MainFormPeers>(*form, *this);
    m_lifecycle = std::make_unique<MainFormLifecycle>(*m_peers, m_session, *m_prompt, *m_waiter, *m_store);
    m_peers->setLifecycle(m_lifecycle.get());
    // What the dialogs call on the main window and on the update dialog (found when called:
    // until it exists the update check reads "off" and nothing changes).
    MainFormLifecycle *lifecycle = m_lifecycle.get();
    MainFormPeers *peers = m_peers.get();
    m_dialogHooks = DialogHooks();
    m_dialogHooks.GetHelp = [lifecycle](const QString &topic) { lifecycle->GetHelp(topic); };
    m_dialogHooks.LogEvent = [session = &m_session](const QString &text) { session->LogEvent(text); };
    m_dialogHooks.SelectModelAndVersion = [lifecycle, peers] {
        peers->ShowSelection();
        lifecycle->UpdateStatusPanels();
    };
    const auto update = [this] { return m_updateAvailable; };
    m_dialogHooks.AutoUpdateNotificationEnabled = [update] {
        TUpdateAvailableDialog *dialog = update();
        return dialog && dialog->boolAutoUpdateNotificationEnabled();
    };
    m_dialogHooks.SetCheckForUpdateFlag = [update](bool enabled) {
        if (TUpdateAvailableDialog *dialog = update())
            dialog->setAUU_CheckForUpdateFlag(enabled);
    };
    m_dialogHooks.ShowProxySettingDialog = [update] {
        if (TUpdateAvailableDialog *dialog = update())
            dialog->ShowProxySettingDialog();
    };
    fillMonitorHooks();
    form->setWindowTitle(QString::fromLatin1(entry.caption));
    form->attachLifecycle(m_lifecycle.get());
    m_overview = std::make_unique<ParameterOverview>(*m_prompt);
    attachParameterOverview(*m_overview, *form);
    ParameterOverviewController::Hooks pageHooks = m_overview->controller().hooks();
    pageHooks.runSearchDialog = [this]() -> std::optional<QString> {
        if (TSearchIt *search = searchIt())
            return search->Ask();
        return std::nullopt;
    };
    pageHooks.editParameter = [this](int row) {
        if (TGroupPrm2 *dialog = editDialog())
            dialog->EditParameter(row);
    };
    m_overview->controller().setHooks(std::move(pageHooks));
    m_report = std::make_unique<ParameterReportCommands>(*m_prompt, *m_waiter, form, *m_printDialog);
    m_reportOptions = std::make_unique<QtReportOptionsDialog>(*m_prompt, form);
    m_reportProgress = std::make_unique<ReportProgressDialog>(form);
    m_report->setOptionsDialog(m_reportOptions.get());
    m_report->setProgress(m_reportProgress.get());
    m_report->setSettings(m_store);
    attachParameterReport(*m_report, *form, m_overview.get(), m_session.linkState());
    // The main window's caption and parameter page follow the shared tables.
    QObject::connect(&StateEvents(), &ModelEvents::captionChanged, form, &QWidget::setWindowTitle);
    m_overview->controller().followModel(StateEvents());
    m_project = std::make_unique<ProjectCommands>(*m_prompt, m_plc);
    attachProjectCommands(*m_project, *form, *m_waiter, m_overview.get());
    ProjectCommands::Hooks projectHooks = m_project->hooks();
    projectHooks.updateStatusPanels = [lifecycle = m_lifecycle.get()] { lifecycle->UpdateStatusPanels(); };
    projectHooks.linkSettings = [lifecycle = m_lifecycle.get()] { lifecycle->SerialSetup1Click(); };
    projectHooks.driveOnline = [session = &m_session] { return session->linkState().DriveOnline; };
    projectHooks.selectModelAndVersion = m_dialogHooks.SelectModelAndVersion;
    m_project->setHooks(std::move(projectHooks));
    m_commandPeers = std::make_unique<DriveCommandPeers>(*form, *this);
    m_commands = std::make_unique<DriveCommands>(*m_peers, *m_commandPeers, *this, *this, *m_lifecycle, m_session,
                                                 *m_prompt);
    m_peers->setDriveCommands(m_commands.get());
    form->attachDriveCommands(m_commands.get());
    // The OLN button follows the link (the status bar follows the session through the lifecycle).
    QObject::connect(&m_session, &DriveSession::linkOpened, form,
                     [form] { form->SetOnlineState(OnlineButtonState::ForOnline(true)); });
    QObject::connect(&m_session, &DriveSession::linkClosed, form,
                     [form] { form->SetOnlineState(OnlineButtonState::ForOnline(false)); });
    return form;
}

void WindowRegistry::fillMonitorHooks()
{
    // Each entry finds its window when called: the monitoring windows are made before most of
    // the windows they use.
    MainFormLifecycle *lifecycle = m_lifecycle.get();
    m_monitorHooks = MonitorHooks();
    m_monitorHooks.GetHelp = [lifecycle](const QString &topic) { lifecycle->GetHelp(topic); };
    m_monitorHooks.ScanNetworkClick = [lifecycle] { lifecycle->ScanNetworkClick(); };
    m_monitorHooks.ShowNetworkTree = [this] {
        if (TNwT *tree = networkTree())
            tree->ShowNetworkTree();
    };
    const auto reportInfo = [this] { return this->reportInfo(); };
    m_monitorHooks.ShowReportInfo = [reportInfo] {
        if (TUserInformation2 *dialog = reportInfo()) {
            dialog->setViewOnly(false);
            dialog->exec();
        }
    };
    m_monitorHooks.ReportInfoText = [reportInfo] {
        TUserInformation2 *dialog = reportInfo();
        return dialog ? dialog->ReportInfoText() : QString();
    };
    m_monitorHooks.OfferSaveBeforeReplace = [this] { return !m_commands || m_commands->OfferSaveBeforeReplace(); };
}

// The other windows are owned by the main window so they stay in front of it.

QWidget *WindowRegistry::makeUpdateAvailableDialog(const Entry &)
{
    auto *dialog = new TUpdateAvailableDialog(mainForm(), *m_store, *m_prompt);
    UpdateAvailableController &update = dialog->controller();
    MainFormLifecycle *lifecycle = m_lifecycle.get();
    update.setProgramVersion(QString::fromLatin1(MainFormLifecycle::kProgramVersion));
    update.setInstaller(UpdateInstaller(QCoreApplication::applicationFilePath(), AppFolders::programFolder()));
    update.setCloseQuery([lifecycle] { return lifecycle->FormCloseQuery(); });
    // The closing questions were answered before the install: the program ends without them
    // and main starts it again.
    update.setRestart([lifecycle] {
        lifecycle->FormClose();
        qApp->setProperty(kRestartProperty, true);
        QCoreApplication::exit(0);
    });
    m_updateAvailable = dialog;
    return dialog;
}

QWidget *WindowRegistry::makeStatusWin(const Entry &)
{
    m_transferWindow = new TStatusWin(*m_statusWin, mainForm());
    return m_transferWindow;
}

QWidget *WindowRegistry::makeWinV(const Entry &)
{
    // The drive scan's results reach it through the registry (see prepareSharedState).
    m_scanResults = new TWinV(mainForm(), *m_store);
    return m_scanResults;
}

QWidget *WindowRegistry::makeErrForm(const Entry &)
{
    // Communication errors of the register services are asked with this dialog (see
    // prepareSharedState).
    return new TErrForm(mainForm());
}

QWidget *WindowRegistry::makeSerialSetup(const Entry &)
{
    m_serialSetup = new TSerialSetup(m_session, mainForm(), *m_store);
    m_serialSetup->Controller().setHelp([lifecycle = m_lifecycle.get()](const QString &topic) { lifecycle->GetHelp(topic); });
    return m_serialSetup;
}

QWidget *WindowRegistry::makeUserInformation(const Entry &)
{
    return new TUserInformation(*m_prompt, mainForm());
}

// Made and kept, but no command shows it (as InitMode2, ShowMessageBb and WinV2).
QWidget *WindowRegistry::makeDlg1(const Entry &)
{
    return new TDlg1(mainForm());
}

QWidget *WindowRegistry::makeInitMode(const Entry &)
{
    m_initMode = new TInitMode(*m_prompt, mainForm());
    return m_initMode;
}

QWidget *WindowRegistry::makeSearchIt(const Entry &)
{
    auto *search = new TSearchIt(mainForm());
    // The text of the last search, kept by the main window until this window exists.
    search->setSearchText(m_peers->ParameterSearchText());
    m_searchIt = search;
    return search;
}

QWidget *WindowRegistry::makeUserInformation2(const Entry &)
{
    return new TUserInformation2(mainForm());
}

QWidget *WindowRegistry::makeNwT(const Entry &)
{
    m_networkTree = new TNwT(m_session.linkState(), mainForm(), *m_prompt);
    return m_networkTree;
}

QWidget *WindowRegistry::makeTrender(const Entry &)
{
    auto *trender = new TTrender(m_session, *m_prompt, *m_waiter, *m_store, *m_printDialog, m_monitoringUnits.Oscil, mainForm());
    trender->setHooks(m_monitorHooks);
    // The recorder hides the keypad when it closes: the keypad is made with it.
    trender->setKeypad(keypad());
    // The playback's dialogs and the colour dialog are made when first used.
    trender->playback().setSourceChooser([this] {
        TOscTransfer *dialog = trendSource();
        return dialog ? dialog->ChooseTrendSource() : 0;
    });
    trender->playback().setLoadWindowFinder([this] { return trendLoadWindow(); });
    trender->display().setSignalColorsDialog([this] {
        if (TSigColor *dialog = signalColors())
            dialog->exec();
    });
    // The trend report's exports start where the program's report exports last went.
    OutputFolders folders(m_store);
    trender->reportCommands().commands().setFolders(
        [folders](const QString &name) { return folders.proposedPath(OutputFolders::Kind::Export, name); },
        [folders](const QString &file) mutable { folders.remember(OutputFolders::Kind::Export, file); });
    trender->acquisition().setSampleRateDialog([this]() -> quint16 {
        TSmp *dialog = sampleRate();
        return dialog ? dialog->Ask() : m_monitoringUnits.Sampler.DialogSampleRate;
    });
    return trender;
}

QWidget *WindowRegistry::makeLoadTrendWindow(const Entry &)
{
    return new TLoadTrendWindow(mainForm());
}

QWidget *WindowRegistry::makeOscTransfer(const Entry &)
{
    return new TOscTransfer(mainForm());
}

QWidget *WindowRegistry::makeTrg(const Entry &)
{
    // Made with the trigger's start values; no command shows it.
    return new TTrg(m_monitoringUnits.Trigger, mainForm());
}

QWidget *WindowRegistry::makeSigColor(const Entry &entry)
{
    // It edits the trend recorder's colours: the recorder is made first (both need only the main
    // window, so the recorder is there whenever this is made).
    TTrender *recorder = trender();
    if (!recorder)
        throw std::logic_error(std::string("window ") + entry.instance + " made before the trend recorder");
    return new TSigColor(*recorder, *m_store, mainForm());
}

QWidget *WindowRegistry::makeSmp(const Entry &)
{
    // The rate it edits is its unit's, kept for the whole run of the program.
    return new TSmp(m_monitoringUnits.Sampler, mainForm());
}

QWidget *WindowRegistry::makeWinV2(const Entry &)
{
    return new TWinV2(mainForm());
}

QWidget *WindowRegistry::makeWarning(const Entry &)
{
    m_warning = new TWarning(mainForm(), *m_store);
    return m_warning;
}

QWidget *WindowRegistry::makeShowMessageBb(const Entry &)
{
    return new TShowMessageBb(mainForm());
}

QWidget *WindowRegistry::makeQuickSetup(const Entry &)
{
    EditDialogHooks wizardHooks;
    wizardHooks.GetHelp = [lifecycle = m_lifecycle.get()](const QString &topic) { lifecycle->GetHelp(topic); };
    m_quickSetup = new TQuickSetup(mainForm(), std::move(wizardHooks), *m_prompt);
    m_quickSetup->Controller().setLineHolder(&m_session.Scheduler());
    return m_quickSetup;
}

QWidget *WindowRegistry::makeGroupPrm2(const Entry &)
{
    // Single values go to the drive through the parameter transfer, with its drive check.
    m_parameterWriter = std::make_unique<TransmitParameterWriter>(*m_transmit, *m_statusWin);
    EditDialogHooks editHooks;
    editHooks.GetHelp = [lifecycle = m_lifecycle.get()](const QString &topic) { lifecycle->GetHelp(topic); };
    m_editDialog = new TGroupPrm2(mainForm(), *m_prompt, m_parameterWriter.get(), std::move(editHooks));
    m_editDialog->Controller().setLineHolder(&m_session.Scheduler());
    return m_editDialog;
}

QWidget *WindowRegistry::makeConnectedWindow(const Entry &)
{
    m_connectedWindow = new TConnectedWindow(mainForm());
    return m_connectedWindow;
}

QWidget *WindowRegistry::makeInitMode2(const Entry &)
{
    return new TInitMode2(mainForm());
}

QWidget *WindowRegistry::makeTerminalConnections(const Entry &)
{
    EditDialogHooks examplesHooks;
    examplesHooks.GetHelp = [lifecycle = m_lifecycle.get()](const QString &topic) { lifecycle->GetHelp(topic); };
    m_terminalConnections = new TTerminalConnections(mainForm(), std::move(examplesHooks), *m_prompt);
    return m_terminalConnections;
}

QWidget *WindowRegistry::makePSetup(const Entry &)
{
    m_programProperties = new TPSetup(mainForm(), *m_store, *m_prompt);
    m_programProperties->controller().setDialogHooks(m_dialogHooks);
    return m_programProperties;
}

QWidget *WindowRegistry::makeCtrlMeth(const Entry &)
{
    // The selection window's scan is the session's; its lists follow the scans from now on.
    m_selection = new TCtrlMeth(&m_session.Scan(), mainForm(), *m_prompt);
    m_selection->controller().setDialogHooks(m_dialogHooks);
    m_selection->controller().setLineHolder(&m_session.Scheduler());
    MainFormLifecycle *lifecycle = m_lifecycle.get();
    MainFormPeers *peers = m_peers.get();
    m_selection->controller().setLinkSettingsCommand([lifecycle] { lifecycle->SerialSetup1Click(); });
    m_selection->controller().setSaveProject([peers] { return peers->SaveProjectAs(); });
    return m_selection;
}

QWidget *WindowRegistry::makeStatFault(const Entry &)
{
    auto *window = new TStatFault(m_session, *m_prompt, *m_waiter, *m_printDialog, m_monitoringUnits.Status, mainForm());
    window->setHooks(m_monitorHooks);
    // Its "Keypad" command opens the program's keypad, and it hides the keypad when it closes.
    window->controller().setKeypad(keypad());
    // The status report's exports start where the program's report exports last went.
    OutputFolders folders(m_store);
    window->reportCommands().setFolders(
        [folders](const QString &name) { return folders.proposedPath(OutputFolders::Kind::Export, name); },
        [folders](const QString &file) mutable { folders.remember(OutputFolders::Kind::Export, file); });
    return window;
}

QWidget *WindowRegistry::makeMoni(const Entry &)
{
    auto *window = new TMoni(m_session, *m_prompt, *m_waiter, *m_store, *m_printDialog,
                             monitorPanelUnits(m_monitoringUnits), keypad(), mainForm());
    window->setHooks(m_monitorHooks);
    // The meter dialogs are made when they first open.
    window->setMeterDialogs(
        [this] {
            showModal(meterSelection());
        },
        [this] {
            showModal(signalScaling());
        });
    return window;
}

QWidget *WindowRegistry::makeScale(const Entry &)
{
    return new TScale(*m_store, m_monitoringUnits.Scl, mainForm());
}

QWidget *WindowRegistry::makeSetMoni(const Entry &)
{
    return new TSetMoni(m_monitoringUnits.MoniSet.Meters, mainForm());
}

// The PLC editor's cell dialogs, made before it and handed to it.
QWidget *WindowRegistry::makePLCEDITFORM(const Entry &)
{
    PlcHooks hooks;
    hooks.GetHelp = [lifecycle = m_lifecycle.get()](const QString &topic) { lifecycle->GetHelp(topic); };
    return new TPLCEDITFORM(m_plc, std::move(hooks), mainForm());
}

QWidget *WindowRegistry::makePLCEDITFORM2(const Entry &)
{
    PlcHooks hooks;
    hooks.GetHelp = [lifecycle = m_lifecycle.get()](const QString &topic) { lifecycle->GetHelp(topic); };
    return new TPLCEDITFORM2(m_plc, std::move(hooks), *m_prompt, mainForm());
}

QWidget *WindowRegistry::makePLCFORM3(const Entry &)
{
    return new TPLCFORM3(m_plc, mainForm());
}

QWidget *WindowRegistry::makePLCForm1(const Entry &)
{
    MainFormLifecycle *lifecycle = m_lifecycle.get();
    MainFormPeers *peers = m_peers.get();
    PlcHooks hooks;
    hooks.GetHelp = [lifecycle](const QString &topic) { lifecycle->GetHelp(topic); };
    hooks.ScanNetworkClick = [lifecycle] { lifecycle->ScanNetworkClick(); };
    hooks.SerialSetup1Click = [lifecycle] { lifecycle->SerialSetup1Click(); };
    hooks.UpdateStatusPanels = [lifecycle] { lifecycle->UpdateStatusPanels(); };
    hooks.ShowConnectedMessage = [lifecycle] { return lifecycle->ShowConnectedMessage(); };
    hooks.ShowSelection = [peers] { return peers->ShowSelection(); };
    hooks.Transfer_ScanData_to_Table = [this] {
        TCtrlMeth *window = selection();
        return window && window->Transfer_ScanData_to_Table();
    };
    hooks.AskBackup = [peers](int kind) { return peers->AskBackup(kind); };
    // The project information dialog and the cell data view are made when the editor first
    // shows them; while one of them is in front the editor still counts as active.
    const auto ownedByEditor = [this](QWidget *shown) {
        if (TPLCForm1 *editor = plcEditor(); editor && shown)
            editor->addOwnedWindow(shown);
        return shown;
    };
    hooks.ShowPlcProjectInformation = [this, ownedByEditor](bool viewOnly) {
        auto *information = qobject_cast<TUserInformation_PLC *>(ownedByEditor(plcProjectInformation()));
        return information && information->Ask(viewOnly);
    };
    hooks.ShowCellView = [this, ownedByEditor] {
        if (TCellView *cellView = plcCellView()) {
            ownedByEditor(cellView);
            cellView->showOver(plcEditor());
        }
    };
    // The editor takes its cell dialogs and the network tree when it is made: they are made
    // first.
    PlcFormWindows made;
    made.NetworkTree = networkTree();
    made.ContactDialog = plcContactDialog();
    made.CoilDialog = plcCoilDialog();
    made.InputSelection = plcInputSelection();
    auto *editor = new TPLCForm1(m_session, m_plc, std::move(hooks), made, *m_prompt, *m_store, *m_printDialog, mainForm());
    for (QDialog *dialog : {made.ContactDialog, made.CoilDialog, made.InputSelection})
        editor->addOwnedWindow(dialog);
    return editor;
}

QWidget *WindowRegistry::makeCellView(const Entry &)
{
    // It shows the cell under the PLC editor's cursor; the editor is made before it.
    QPointer<TPLCForm1> follows(plcEditor());
    const auto currentCell = [follows] {
        return follows ? QPoint(follows->grid().Row(), follows->grid().Col()) : QPoint(1, 1);
    };
    return new TCellView(m_plc, currentCell, mainForm(), mainForm());
}

QWidget *WindowRegistry::makeUserInformation_PLC(const Entry &)
{
    return new TUserInformation_PLC(m_plc, *m_prompt, mainForm());
}

// Windows of functions not built yet stand in with their names and captions.
QWidget *WindowRegistry::makeOperatorPanel(const Entry &)
{
    // The monitoring hooks find their windows when called: the network tree is made later.
    m_operatorPanel = new TOperatorPanel(m_session, *m_prompt, m_monitoringUnits.Panel, m_monitorHooks, mainForm());
    return m_operatorPanel;
}

// No command shows it: the main window has no auto-tuning command.
QWidget *WindowRegistry::makeAutoT(const Entry &)
{
    return new TAutoT(m_session, *m_prompt, m_monitoringUnits.AutoTune, m_monitorHooks, mainForm());
}

// The keypad demonstration never reaches the drive: it simulates one from the parameter set.
QWidget *WindowRegistry::makeSimForm(const Entry &)
{
    return new TSimForm(m_monitoringUnits.Sim, *m_prompt, mainForm());
}

OperatorPanelController *WindowRegistry::keypad()
{
    TOperatorPanel *panel = operatorPanel();
    return panel ? &panel->controller() : nullptr;
}

MainForm *WindowRegistry::mainForm() const
{
    return m_windows.empty() ? nullptr : qobject_cast<MainForm *>(m_windows.front().second);
}

QWidget *WindowRegistry::window(const QString &instance)
{
    const Entry *entry = entryOf(instance);
    return entry ? made(*entry) : nullptr;
}

QWidget *WindowRegistry::madeWindow(const QString &instance) const
{
    for (const auto &entry : m_windows) {
        if (entry.first == instance)
            return entry.second;
    }
    return nullptr;
}

// ---- The parameter transfer the drive commands run ---------------------------------------

bool WindowRegistry::TransmitAllParameters(quint8 column, TransmitMode mode)
{
    Transmit *transmit = m_transmit.get();
    return transmit && transmit->TransmitAllParameters(Tables().ParameterTable, column, mode).completed();
}

bool WindowRegistry::ReceiveAllParameters(quint8 column)
{
    Transmit *transmit = m_transmit.get();
    return transmit && transmit->ReceiveAllParameters(Tables().ParameterTable, column).completed();
}

void WindowRegistry::ApplyDriveColumn()
{
    ::q740::ApplyDriveColumn();
}

// ---- The drive windows the commands open ----------------------------------------------------

quint8 WindowRegistry::ShowInitMode()
{
    TInitMode *window = initMode();
    if (!window)
        return 0;
    window->exec();
    return window->InitializationCode();
}

void WindowRegistry::ShowMonitor()
{
    showModal(monitorPanel());
}

void WindowRegistry::ShowTrendRecorder()
{
    if (TTrender *window = trender())
        window->exec();
}

void WindowRegistry::ShowDiagnostics()
{
    showModal(diagnosis());
}

void WindowRegistry::CloseKeypad()
{
    // The program closes it: nothing is asked. A keypad never made is not open.
    if (TOperatorPanel *keypad = operatorPanelIfMade())
        keypad->closeWindow();
}

bool WindowRegistry::ShowKeypadWarning()
{
    TWarning *window = warning();
    return window && window->Ask();
}

void WindowRegistry::ShowKeypad()
{
    showModal(operatorPanel());
}

void WindowRegistry::ShowKeypadDemo()
{
    showModal(keypadDemo());
}

void WindowRegistry::ShowPlcEditor()
{
    showModal(plcEditor());
}

void WindowRegistry::ShowDriveSetupExamples()
{
    showModal(terminalConnections());
}

void WindowRegistry::ShowQuickSetup()
{
    showModal(quickSetup());
}

} // namespace q740
