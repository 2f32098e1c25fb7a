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
#include "model/InitF.h"
#include "model/StatusWinController.h"
#include "model/ModelEvents.h"
#include "model/TableBuilder.h"
#include "model/Transmit.h"
#include "platform/AppFolders.h"
#include "session/DriveSession.h"
#include "session/LineScheduler.h"
#include "session/TransferLinkHooks.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QDebug>

namespace q740 {

const std::array<WindowRegistry::WindowInfo, WindowRegistry::kWindowCount> &WindowRegistry::creationOrder()
{
    static const std::array<WindowInfo, kWindowCount> order{{
        {"MainForm", "TMainForm", "Controller for Windows"},
        {"UpdateAvailableDialog", "TUpdateAvailableDialog", "Automatic Update"},
        {"OperatorPanel", "TOperatorPanel", "Keypad"},
        {"Trender", "TTrender", "Trendrecorder"},
        {"StatusWin", "TStatusWin", "Data Transfer"},
        {"Moni", "TMoni", "Monitor Panel"},
        {"WinV", "TWinV", "Scan Results"},
        {"ErrForm", "TErrForm", "Error Detected"},
        {"SerialSetup", "TSerialSetup", "Communication Setup"},
        {"UserInformation", "TUserInformation", "Project Information"},
        {"Dlg1", "TDlg1", "Configuration"},
        {"Trg", "TTrg", "Triggering"},
        {"Scale", "TScale", "Signal Scaling"},
        {"SetMoni", "TSetMoni", "Meter Selection"},
        {"SigColor", "TSigColor", "Signal Colors"},
        {"InitMode", "TInitMode", "System Clear / Factory Reset"},
        {"LoadTrendWindow", "TLoadTrendWindow", "Trend Recorder"},
        {"SearchIt", "TSearchIt", "Parameter Search"},
        {"UserInformation2", "TUserInformation2", "Report Info"},
        {"Smp", "TSmp", "Sample Rate"},
        {"AutoT", "TAutoT", "Auto Tuning"},
        {"NwT", "TNwT", "Network Tree"},
        {"OscTransfer", "TOscTransfer", "Trend File"},
        {"WinV2", "TWinV2", ""},
        {"Warning", "TWarning", ""},
        {"ShowMessageBb", "TShowMessageBb", ""},
        {"QuickSetup", "TQuickSetup", "Start-up Wizard"},
        {"GroupPrm2", "TGroupPrm2", ""},
        {"ConnectedWindow", "TConnectedWindow", "Connected?"},
        {"InitMode2", "TInitMode2", "Set System Real Time Clock"},
        {"TerminalConnections", "TTerminalConnections", "Run/Stop and Reference Selections"},
        {"SimForm", "TSimForm", "Q740 Keypad Run/Stop & Reference Demo"},
        {"PSetup", "TPSetup", "Program Properties"},
        {"CtrlMeth", "TCtrlMeth", "Selection"},
        {"PLCEDITFORM", "TPLCEDITFORM", "Add/Edit Contact Type"},
        {"PLCEDITFORM2", "TPLCEDITFORM2", "Add/Edit Contact or Coil"},
        {"PLCFORM3", "TPLCFORM3", "Input Selection"},
        {"PLCForm1", "TPLCForm1", "PLC"},
        {"UserInformation_PLC", "TUserInformation_PLC", "PLC Project Information"},
        {"CellView", "TCellView", "Cell Information Data"},
        {"StatFault", "TStatFault", "Status and Fault Diagnoses"},
    }};
    return order;
}

WindowRegistry::WindowRegistry(DriveSession &session, IPrompt *prompt, IWaiter *waiter, ISettingsStore *store)
    : m_session(session)
    , m_prompt(prompt)
    , m_waiter(waiter)
    , m_store(store)
    , m_statusWin(std::make_unique<StatusWinController>(prompt))
    , m_transferHooks(std::make_unique<TransferLinkHooks>(session))
    , m_transmit(std::make_unique<Transmit>(session.Registers(), *m_transferHooks, *m_statusWin, prompt, waiter))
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
    for (const WindowInfo &info : creationOrder()) {
        if (window(QString::fromLatin1(info.instance)))
            continue;
        QWidget *created = create(info);
        m_windows.emplace_back(QString::fromLatin1(info.instance), created);
        m_createdOrder << QString::fromLatin1(info.instance);
        steps.step(info.instance);
    }
}

QWidget *WindowRegistry::create(const WindowInfo &info)
{
    const QString instance = QString::fromLatin1(info.instance);
    if (instance == QStringLiteral("MainForm")) {
        auto *form = new MainForm();
        m_peers = std::make_unique<MainFormPeers>(*form, *this);
        m_lifecycle = std::make_unique<MainFormLifecycle>(*m_peers, m_session.Scheduler(), m_prompt, m_waiter, m_store);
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
        const auto update = [this] {
            return qobject_cast<TUpdateAvailableDialog *>(window(QStringLiteral("UpdateAvailableDialog")));
        };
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
        form->setWindowTitle(QString::fromLatin1(info.caption));
        form->attachLifecycle(m_lifecycle.get());
        m_overview = std::make_unique<ParameterOverview>();
        attachParameterOverview(*m_overview, *form);
        ParameterOverviewController::Hooks pageHooks = m_overview->controller().hooks();
        pageHooks.runSearchDialog = [this]() -> std::optional<QString> {
            if (auto *search = qobject_cast<TSearchIt *>(window(QStringLiteral("SearchIt"))))
                return search->Ask();
            return std::nullopt;
        };
        pageHooks.editParameter = [this](int row) {
            if (auto *edit = qobject_cast<TGroupPrm2 *>(window(QStringLiteral("GroupPrm2"))))
                edit->EditParameter(row);
        };
        m_overview->controller().setHooks(std::move(pageHooks));
        IPrompt &reportPrompt = m_prompt ? *m_prompt : Services::prompt();
        m_report = std::make_unique<ParameterReportCommands>(reportPrompt, form);
        m_reportOptions = std::make_unique<QtReportOptionsDialog>(reportPrompt, form);
        m_reportProgress = std::make_unique<ReportProgressDialog>(form);
        m_report->setOptionsDialog(m_reportOptions.get());
        m_report->setProgress(m_reportProgress.get());
        m_report->setSettings(m_store ? m_store : &Services::settings());
        attachParameterReport(*m_report, *form, m_overview.get());
        // The main window's caption and parameter page follow the shared tables.
        QObject::connect(&StateEvents(), &ModelEvents::captionChanged, form, &QWidget::setWindowTitle);
        m_overview->controller().followModel(StateEvents());
        m_project = std::make_unique<ProjectCommands>(m_prompt);
        attachProjectCommands(*m_project, *form, m_overview.get());
        ProjectCommands::Hooks projectHooks = m_project->hooks();
        projectHooks.updateStatusPanels = [lifecycle = m_lifecycle.get()] { lifecycle->UpdateStatusPanels(); };
        projectHooks.linkSettings = [lifecycle = m_lifecycle.get()] { lifecycle->SerialSetup1Click(); };
        projectHooks.selectModelAndVersion = m_dialogHooks.SelectModelAndVersion;
        m_project->setHooks(std::move(projectHooks));
        m_commandPeers = std::make_unique<DriveCommandPeers>(*form, *this);
        m_commands = std::make_unique<DriveCommands>(*m_peers, *m_commandPeers, *m_lifecycle, m_session.Scheduler(),
                                                     m_prompt);
        m_peers->setDriveCommands(m_commands.get());
        form->attachDriveCommands(m_commands.get());
        // The OLN button and the status bar follow the link.
        auto showLink = [form](bool online) {
            form->SetOnlineState(OnlineButtonState::ForOnline(online));
            form->UpdateStatusPanels();
        };
        QObject::connect(&m_session, &DriveSession::linkOpened, form, [showLink] { showLink(true); });
        QObject::connect(&m_session, &DriveSession::linkClosed, form, [showLink] { showLink(false); });
        return form;
    }
    // The windows are owned by the main window so they stay in front of it.
    MainForm *owner = mainForm();
    if (instance == QStringLiteral("UpdateAvailableDialog")) {
        auto *dialog = new TUpdateAvailableDialog(owner, m_store, m_prompt);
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
        return dialog;
    }
    if (instance == QStringLiteral("ErrForm")) {
        // Communication errors of the register services are asked with this dialog.
        auto *form = new TErrForm(owner);
        m_session.setErrorPrompt(
            [form](const QString &message, bool allowIgnore) { return form->Ask(message, allowIgnore); });
        return form;
    }
    if (instance == QStringLiteral("SerialSetup")) {
        m_serialSetup = new TSerialSetup(m_session, owner, m_store);
        m_serialSetup->Controller().setHelp([lifecycle = m_lifecycle.get()](const QString &topic) {
            lifecycle->GetHelp(topic);
        });
        return m_serialSetup;
    }
    if (instance == QStringLiteral("WinV")) {
        // The drive scan shows what it found here while the option asks for it.
        auto *results = new TWinV(owner, m_store);
        followScanResults(m_session.DriveItems(), *results, results);
        return results;
    }
    if (instance == QStringLiteral("StatusWin"))
        return new TStatusWin(*m_statusWin, owner);
    if (instance == QStringLiteral("InitMode"))
        return new TInitMode(m_prompt, owner);
    if (instance == QStringLiteral("UserInformation"))
        return new TUserInformation(owner);
    if (instance == QStringLiteral("SearchIt"))
        return new TSearchIt(owner);
    if (instance == QStringLiteral("UserInformation2"))
        return new TUserInformation2(owner);
    if (instance == QStringLiteral("Warning"))
        return new TWarning(owner, m_store);
    if (instance == QStringLiteral("ConnectedWindow"))
        return new TConnectedWindow(owner);
    if (instance == QStringLiteral("PSetup")) {
        auto *setup = new TPSetup(owner, m_store, m_prompt);
        setup->controller().setDialogHooks(m_dialogHooks);
        return setup;
    }
    if (instance == QStringLiteral("CtrlMeth")) {
        // The selection window's scan is the session's; its lists follow the scans from now on.
        auto *selection = new TCtrlMeth(&m_session.Scan(), owner, m_prompt);
        selection->controller().setDialogHooks(m_dialogHooks);
        MainFormLifecycle *lifecycle = m_lifecycle.get();
        MainFormPeers *peers = m_peers.get();
        selection->controller().setLinkSettingsCommand([lifecycle] { lifecycle->SerialSetup1Click(); });
        selection->controller().setSaveProject([peers] { return peers->SaveProjectAs(); });
        return selection;
    }
    if (instance == QStringLiteral("NwT")) {
        m_networkTree = new TNwT(owner, m_prompt);
        return m_networkTree;
    }
    if (instance == QStringLiteral("QuickSetup")) {
        EditDialogHooks wizardHooks;
        wizardHooks.GetHelp = [lifecycle = m_lifecycle.get()](const QString &topic) { lifecycle->GetHelp(topic); };
        return new TQuickSetup(owner, std::move(wizardHooks), m_prompt);
    }
    if (instance == QStringLiteral("TerminalConnections")) {
        EditDialogHooks examplesHooks;
        examplesHooks.GetHelp = [lifecycle = m_lifecycle.get()](const QString &topic) { lifecycle->GetHelp(topic); };
        return new TTerminalConnections(owner, std::move(examplesHooks), m_prompt);
    }
    // Made and kept, but no command shows them.
    if (instance == QStringLiteral("InitMode2"))
        return new TInitMode2(owner);
    if (instance == QStringLiteral("Dlg1"))
        return new TDlg1(owner);
    if (instance == QStringLiteral("ShowMessageBb"))
        return new TShowMessageBb(owner);
    if (instance == QStringLiteral("WinV2"))
        return new TWinV2(owner);
    if (instance == QStringLiteral("GroupPrm2")) {
        // Single values go to the drive through the parameter transfer, with its drive check.
        m_parameterWriter = std::make_unique<TransmitParameterWriter>(*m_transmit, *m_statusWin);
        EditDialogHooks editHooks;
        editHooks.GetHelp = [lifecycle = m_lifecycle.get()](const QString &topic) { lifecycle->GetHelp(topic); };
        return new TGroupPrm2(owner, m_parameterWriter.get(), std::move(editHooks));
    }
    // Windows of functions not built yet stand in with their names and captions.
    return new StandInWindow(instance, QString::fromLatin1(info.className), QString::fromLatin1(info.caption), owner);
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
