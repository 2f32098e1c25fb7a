#include "app/WindowRegistry.h"

#include "app/DriveCommandPeers.h"
#include "app/DriveCommands.h"
#include "app/MainForm.h"
#include "app/MainFormLifecycle.h"
#include "app/MainFormPeers.h"
#include "app/StandInWindow.h"
#include "app/StartupLog.h"
#include "app/TLoading.h"
#include "app/dialogs/DialogHooks.h"
#include "app/grid/ParameterOverviewAttach.h"
#include "app/report/ParameterReportAttach.h"
#include "platform/Services.h"
#include "platform/report/QtReportOptionsDialog.h"
#include "platform/report/ReportProgressDialog.h"
#include "app/project/ProjectCommandsAttach.h"
#include "app/dialogs/TConnectedWindow.h"
#include "app/dialogs/TCtrlMeth.h"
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
#include "plc/CellData.h"
#include "plc/LadderGrid.h"
#include "monitor/TMoni.h"
#include "monitor/TScale.h"
#include "monitor/TSetMoni.h"
#include "monitor/TSigColor.h"
#include "monitor/TStatFault.h"
#include "monitor/TLoadTrendWindow.h"
#include "monitor/TOscTransfer.h"
#include "monitor/TTrender.h"
#include "monitor/TrenderPlayback.h"
#include "monitor/TrenderDisplay.h"
#include "monitor/TTrg.h"
#include "plc/PLCEDIT.h"
#include "plc/PLCEDIT2.h"
#include "plc/PLCEDIT3.h"
#include "plc/PLCForm.h"
#include "plc/UserInfoPlc.h"
#include "plc/VarPlc.h"
#include "model/InitF.h"
#include "model/StatusWinController.h"
#include "model/ModelEvents.h"
#include "model/TableBuilder.h"
#include "monitor/TOperatorPanel.h"
#include "monitor/TAutoT.h"
#include "monitor/TSimForm.h"
#include "model/Transmit.h"
#include "platform/AppFolders.h"
#include "session/DriveSession.h"
#include "session/LineScheduler.h"
#include "session/TransferLinkHooks.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QDebug>

#include <stdexcept>
#include <string>

namespace q740 {

std::span<const WindowRegistry::Entry> WindowRegistry::entries()
{
    using R = WindowRegistry;
    static const Entry kEntries[] = {
        {"MainForm", "TMainForm", "Controller for Windows", &R::makeMainForm, NeedsNothing},
        {"UpdateAvailableDialog", "TUpdateAvailableDialog", "Automatic Update", &R::makeUpdateAvailableDialog, NeedsMainWindow},
        {"OperatorPanel", "TOperatorPanel", "Keypad", &R::makeOperatorPanel, NeedsMainWindow},
        {"Trender", "TTrender", "Trendrecorder", &R::makeTrender, NeedsMainWindow},
        {"StatusWin", "TStatusWin", "Data Transfer", &R::makeStatusWin, NeedsMainWindow | NeedsTransfer},
        {"Moni", "TMoni", "Monitor Panel", &R::makeMoni, NeedsMainWindow},
        {"WinV", "TWinV", "Scan Results", &R::makeWinV, NeedsMainWindow},
        {"ErrForm", "TErrForm", "Error Detected", &R::makeErrForm, NeedsMainWindow},
        {"SerialSetup", "TSerialSetup", "Communication Setup", &R::makeSerialSetup, NeedsMainWindow},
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
        {"Smp", "TSmp", "Sample Rate", &R::makeStandIn, NeedsMainWindow},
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

WindowRegistry::WindowRegistry(DriveSession &session, IPrompt *prompt, IWaiter *waiter, ISettingsStore *store)
    : m_session(session)
    , m_prompt(prompt)
    , m_waiter(waiter)
    , m_store(store)
    , m_statusWin(std::make_unique<StatusWinController>(prompt))
    , m_transferHooks(std::make_unique<TransferLinkHooks>(session))
    , m_transmit(std::make_unique<Transmit>(session.Registers(), session.linkState(), *m_transferHooks, *m_statusWin, prompt, waiter))
{
    // Going online without the link settings window reads the settings that window keeps.
    m_session.setSavedSettings([&session, store]() -> std::optional<TKroModbus_Settings> {
        SerialSetupController settings(session, store);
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
    // Nothing may call into the windows any more.
    QObject::disconnect(m_busyCursor);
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
    MainForm *main = mainForm();
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it) {
        if (it->second != main)
            delete it->second;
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
    m_transferHooks.reset();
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
    for (const Entry &entry : entries()) {
        if (window(QString::fromLatin1(entry.instance)))
            continue;
        QWidget *created = create(entry);
        m_windows.emplace_back(QString::fromLatin1(entry.instance), created);
        m_createdOrder << QString::fromLatin1(entry.instance);
        steps.step(entry.instance);
    }
}

QWidget *WindowRegistry::create(const Entry &entry)
{
    // A window whose creation would find what it uses missing is a fault in the order above.
    if (((entry.needs & NeedsMainWindow) && (!mainForm() || !m_lifecycle || !m_peers))
        || ((entry.needs & NeedsTransfer) && (!m_transmit || !m_statusWin)))
        throw std::logic_error(std::string("window ") + entry.instance + " made before what it uses");
    return (this->*entry.make)(entry);
}

QWidget *WindowRegistry::makeMainForm(const Entry &entry)
{
    auto *form = new MainForm();
    m_peers = std::make_unique<MainFormPeers>(*form, *this);
    m_lifecycle = std::make_unique<MainFormLifecycle>(*m_peers, m_session, m_prompt, m_waiter, m_store);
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
    m_overview = std::make_unique<ParameterOverview>();
    attachParameterOverview(*m_overview, *form);
    ParameterOverviewController::Hooks pageHooks = m_overview->controller().hooks();
    pageHooks.runSearchDialog = [this]() -> std::optional<QString> {
        if (m_searchIt)
            return m_searchIt->Ask();
        return std::nullopt;
    };
    pageHooks.editParameter = [this](int row) {
        if (m_editDialog)
            m_editDialog->EditParameter(row);
    };
    m_overview->controller().setHooks(std::move(pageHooks));
    IPrompt &reportPrompt = m_prompt ? *m_prompt : Services::prompt();
    m_report = std::make_unique<ParameterReportCommands>(reportPrompt, form);
    m_reportOptions = std::make_unique<QtReportOptionsDialog>(reportPrompt, form);
    m_reportProgress = std::make_unique<ReportProgressDialog>(form);
    m_report->setOptionsDialog(m_reportOptions.get());
    m_report->setProgress(m_reportProgress.get());
    m_report->setSettings(m_store ? m_store : &Services::settings());
    attachParameterReport(*m_report, *form, m_overview.get(), m_session.linkState());
    // The main window's caption and parameter page follow the shared tables.
    QObject::connect(&StateEvents(), &ModelEvents::captionChanged, form, &QWidget::setWindowTitle);
    m_overview->controller().followModel(StateEvents());
    m_project = std::make_unique<ProjectCommands>(m_prompt);
    attachProjectCommands(*m_project, *form, m_overview.get());
    ProjectCommands::Hooks projectHooks = m_project->hooks();
    projectHooks.updateStatusPanels = [lifecycle = m_lifecycle.get()] { lifecycle->UpdateStatusPanels(); };
    projectHooks.linkSettings = [lifecycle = m_lifecycle.get()] { lifecycle->SerialSetup1Click(); };
    projectHooks.driveOnline = [session = &m_session] { return session->linkState().DriveOnline; };
    projectHooks.selectModelAndVersion = m_dialogHooks.SelectModelAndVersion;
    m_project->setHooks(std::move(projectHooks));
    m_commandPeers = std::make_unique<DriveCommandPeers>(*form, *this);
    m_commands = std::make_unique<DriveCommands>(*m_peers, *m_commandPeers, *m_lifecycle, m_session,
                                                 m_prompt);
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
        if (m_networkTree)
            m_networkTree->ShowNetworkTree();
    };
    const auto reportInfo = [this] { return qobject_cast<TUserInformation2 *>(window(QStringLiteral("UserInformation2"))); };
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
    auto *dialog = new TUpdateAvailableDialog(mainForm(), m_store, m_prompt);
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
    // The drive scan shows what it found here while the option asks for it.
    m_scanResults = new TWinV(mainForm(), m_store);
    followScanResults(m_session.DriveItems(), *m_scanResults, m_scanResults);
    return m_scanResults;
}

QWidget *WindowRegistry::makeErrForm(const Entry &)
{
    // Communication errors of the register services are asked with this dialog.
    auto *form = new TErrForm(mainForm());
    m_session.setErrorPrompt([form](const QString &message, bool allowIgnore) { return form->Ask(message, allowIgnore); });
    return form;
}

QWidget *WindowRegistry::makeSerialSetup(const Entry &)
{
    m_serialSetup = new TSerialSetup(m_session, mainForm(), m_store);
    m_serialSetup->Controller().setHelp([lifecycle = m_lifecycle.get()](const QString &topic) { lifecycle->GetHelp(topic); });
    return m_serialSetup;
}

QWidget *WindowRegistry::makeUserInformation(const Entry &)
{
    return new TUserInformation(mainForm());
}

// Made and kept, but no command shows it (as InitMode2, ShowMessageBb and WinV2).
QWidget *WindowRegistry::makeDlg1(const Entry &)
{
    return new TDlg1(mainForm());
}

QWidget *WindowRegistry::makeInitMode(const Entry &)
{
    m_initMode = new TInitMode(m_prompt, mainForm());
    return m_initMode;
}

QWidget *WindowRegistry::makeSearchIt(const Entry &)
{
    m_searchIt = new TSearchIt(mainForm());
    return m_searchIt;
}

QWidget *WindowRegistry::makeUserInformation2(const Entry &)
{
    return new TUserInformation2(mainForm());
}

QWidget *WindowRegistry::makeNwT(const Entry &)
{
    m_networkTree = new TNwT(m_session.linkState(), mainForm(), m_prompt);
    return m_networkTree;
}

QWidget *WindowRegistry::makeTrender(const Entry &)
{
    auto *trender = new TTrender(m_session, m_prompt ? *m_prompt : Services::prompt(), m_store, mainForm());
    trender->setHooks(m_monitorHooks);
    // The keypad is made before the recorder, which hides it when it closes.
    trender->setKeypad(keypad());
    // The playback's dialogs are made after the recorder: looked up when used.
    trender->playback().setSourceChooser([this] {
        auto *dialog = qobject_cast<TOscTransfer *>(window(QStringLiteral("OscTransfer")));
        return dialog ? dialog->ChooseTrendSource() : 0;
    });
    trender->playback().setLoadWindowFinder(
        [this] { return qobject_cast<TLoadTrendWindow *>(window(QStringLiteral("LoadTrendWindow"))); });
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
    return new TTrg(mainForm());
}

QWidget *WindowRegistry::makeSigColor(const Entry &entry)
{
    // Made after the trend recorder, whose colour commands show it.
    auto *recorder = qobject_cast<TTrender *>(window(QStringLiteral("Trender")));
    if (!recorder)
        return makeStandIn(entry);
    auto *dialog = new TSigColor(*recorder, m_store, mainForm());
    QPointer<TSigColor> shown(dialog);
    recorder->display().setSignalColorsDialog([shown] {
        if (shown)
            shown->exec();
    });
    return dialog;
}

QWidget *WindowRegistry::makeWinV2(const Entry &)
{
    return new TWinV2(mainForm());
}

QWidget *WindowRegistry::makeWarning(const Entry &)
{
    m_warning = new TWarning(mainForm(), m_store);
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
    m_quickSetup = new TQuickSetup(mainForm(), std::move(wizardHooks), m_prompt);
    m_quickSetup->Controller().setLineHolder(&m_session.Scheduler());
    return m_quickSetup;
}

QWidget *WindowRegistry::makeGroupPrm2(const Entry &)
{
    // Single values go to the drive through the parameter transfer, with its drive check.
    m_parameterWriter = std::make_unique<TransmitParameterWriter>(*m_transmit, *m_statusWin);
    EditDialogHooks editHooks;
    editHooks.GetHelp = [lifecycle = m_lifecycle.get()](const QString &topic) { lifecycle->GetHelp(topic); };
    m_editDialog = new TGroupPrm2(mainForm(), m_parameterWriter.get(), std::move(editHooks));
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
    m_terminalConnections = new TTerminalConnections(mainForm(), std::move(examplesHooks), m_prompt);
    return m_terminalConnections;
}

QWidget *WindowRegistry::makePSetup(const Entry &)
{
    m_programProperties = new TPSetup(mainForm(), m_store, m_prompt);
    m_programProperties->controller().setDialogHooks(m_dialogHooks);
    return m_programProperties;
}

QWidget *WindowRegistry::makeCtrlMeth(const Entry &)
{
    // The selection window's scan is the session's; its lists follow the scans from now on.
    m_selection = new TCtrlMeth(&m_session.Scan(), mainForm(), m_prompt);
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
    auto *window = new TStatFault(m_session, m_prompt, m_waiter, mainForm());
    window->setHooks(m_monitorHooks);
    // The status report's exports start where the program's report exports last went.
    OutputFolders folders(m_store ? m_store : &Services::settings());
    window->reportCommands().setFolders(
        [folders](const QString &name) { return folders.proposedPath(OutputFolders::Kind::Export, name); },
        [folders](const QString &file) mutable { folders.remember(OutputFolders::Kind::Export, file); });
    return window;
}

QWidget *WindowRegistry::makeMoni(const Entry &)
{
    auto *window = new TMoni(m_session, m_store, keypad(), m_prompt, mainForm());
    window->setHooks(m_monitorHooks);
    // The meter dialogs are made after the panel: each is found when it opens.
    window->setMeterDialogs(
        [this] {
            if (auto *dialog = qobject_cast<TSetMoni *>(this->window(QStringLiteral("SetMoni"))))
                dialog->ShowModal();
        },
        [this] {
            if (auto *dialog = qobject_cast<TScale *>(this->window(QStringLiteral("Scale"))))
                dialog->ShowModal();
        });
    return window;
}

QWidget *WindowRegistry::makeScale(const Entry &)
{
    return new TScale(m_store, mainForm());
}

QWidget *WindowRegistry::makeSetMoni(const Entry &)
{
    return new TSetMoni(nullptr, mainForm());
}

// The PLC editor's cell dialogs, made before it and handed to it.
QWidget *WindowRegistry::makePLCEDITFORM(const Entry &)
{
    PlcHooks hooks;
    hooks.GetHelp = [lifecycle = m_lifecycle.get()](const QString &topic) { lifecycle->GetHelp(topic); };
    return new TPLCEDITFORM(plcState(), std::move(hooks), mainForm());
}

QWidget *WindowRegistry::makePLCEDITFORM2(const Entry &)
{
    PlcHooks hooks;
    hooks.GetHelp = [lifecycle = m_lifecycle.get()](const QString &topic) { lifecycle->GetHelp(topic); };
    return new TPLCEDITFORM2(plcState(), std::move(hooks), mainForm(), m_prompt);
}

QWidget *WindowRegistry::makePLCFORM3(const Entry &)
{
    return new TPLCFORM3(plcState(), mainForm());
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
    hooks.Transfer_ScanData_to_Table = [this] { return m_selection && m_selection->Transfer_ScanData_to_Table(); };
    hooks.AskBackup = [peers](int kind) { return peers->AskBackup(kind); };
    // The project information dialog and the cell data view are made after the editor; while one
    // of them is in front the editor still counts as active.
    const auto ownedByEditor = [this](const char *instance) {
        QWidget *shown = window(QString::fromLatin1(instance));
        if (auto *editor = qobject_cast<TPLCForm1 *>(window(QStringLiteral("PLCForm1"))); editor && shown)
            editor->addOwnedWindow(shown);
        return shown;
    };
    hooks.ShowPlcProjectInformation = [ownedByEditor](bool viewOnly) {
        auto *information = qobject_cast<TUserInformation_PLC *>(ownedByEditor("UserInformation_PLC"));
        return information && information->Ask(viewOnly);
    };
    hooks.ShowCellView = [this, ownedByEditor] {
        if (QWidget *cellView = ownedByEditor("CellView"))
            static_cast<TCellView *>(cellView)->showOver(window(QStringLiteral("PLCForm1")));
    };
    PlcFormWindows made;
    made.NetworkTree = m_networkTree;
    made.ContactDialog = qobject_cast<QDialog *>(window(QStringLiteral("PLCEDITFORM")));
    made.CoilDialog = qobject_cast<QDialog *>(window(QStringLiteral("PLCEDITFORM2")));
    made.InputSelection = qobject_cast<QDialog *>(window(QStringLiteral("PLCFORM3")));
    auto *editor = new TPLCForm1(m_session, plcState(), std::move(hooks), made, mainForm(), m_store, m_prompt);
    for (QDialog *dialog : {made.ContactDialog, made.CoilDialog, made.InputSelection})
        editor->addOwnedWindow(dialog);
    return editor;
}

QWidget *WindowRegistry::makeCellView(const Entry &)
{
    // It shows the cell under the PLC editor's cursor; the editor is made before it.
    auto *editor = qobject_cast<TPLCForm1 *>(window(QStringLiteral("PLCForm1")));
    QPointer<TPLCForm1> follows(editor);
    const auto currentCell = [follows] {
        return follows ? QPoint(follows->grid().Row(), follows->grid().Col()) : QPoint(1, 1);
    };
    return new TCellView(plcState(), currentCell, mainForm(), mainForm());
}

QWidget *WindowRegistry::makeUserInformation_PLC(const Entry &)
{
    return new TUserInformation_PLC(plcState(), mainForm());
}

// Windows of functions not built yet stand in with their names and captions.
QWidget *WindowRegistry::makeOperatorPanel(const Entry &)
{
    // The monitoring hooks find their windows when called: the network tree is made later.
    m_operatorPanel = new TOperatorPanel(m_session, m_prompt, m_monitorHooks, mainForm());
    return m_operatorPanel;
}

// No command shows it: the main window has no auto-tuning command.
QWidget *WindowRegistry::makeAutoT(const Entry &)
{
    return new TAutoT(m_session, m_prompt, m_monitorHooks, mainForm());
}

// The keypad demonstration never reaches the drive: it simulates one from the parameter set.
QWidget *WindowRegistry::makeSimForm(const Entry &)
{
    return new TSimForm(mainForm());
}

QWidget *WindowRegistry::makeStandIn(const Entry &entry)
{
    return new StandInWindow(QString::fromLatin1(entry.instance), QString::fromLatin1(entry.className),
                             QString::fromLatin1(entry.caption), mainForm());
}

OperatorPanelController *WindowRegistry::keypad() const
{
    return m_operatorPanel ? &m_operatorPanel->controller() : nullptr;
}

MainForm *WindowRegistry::mainForm() const
{
    return m_windows.empty() ? nullptr : qobject_cast<MainForm *>(m_windows.front().second);
}

QWidget *WindowRegistry::window(const QString &instance) const
{
    for (const auto &entry : m_windows) {
        if (entry.first == instance)
            return entry.second;
    }
    return nullptr;
}

StandInWindow *WindowRegistry::standIn(const QString &instance) const
{
    return qobject_cast<StandInWindow *>(window(instance));
}

} // namespace q740
