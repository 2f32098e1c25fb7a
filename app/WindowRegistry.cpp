#include "app/WindowRegistry.h"

#include "app/DriveCommandPeers.h"
#include "app/DriveCommands.h"
#include "app/MainForm.h"
#include "app/MainFormLifecycle.h"
#include "app/MainFormPeers.h"
#include "app/ParameterOverviewAttach.h"
#include "app/ParameterReportAttach.h"
#include "app/ProjectCommandsAttach.h"
#include "app/StartupLog.h"
#include "app/TLoading.h"
#include "app/dialogs/ProgramProperties.h"
#include "app/dialogs/TSearchIt.h"
#include "app/dialogs/TUpdateAvailableDialog.h"
#include "app/editdialog/TGroupPrm2.h"
#include "app/editdialog/TransmitParameterWriter.h"
#include "model/ModelEvents.h"
#include "model/StatusWinController.h"
#include "model/TableBuilder.h"
#include "monitor/panel/TScale.h"
#include "platform/report/QtReportOptionsDialog.h"
#include "platform/report/ReportProgressDialog.h"
#include "session/DriveSession.h"
#include "session/LineScheduler.h"
#include "session/SerialSetupController.h"
#include "session/Transmit.h"

#include <QGuiApplication>
#include <QPointer>

#include <stdexcept>
#include <string>

namespace q740 {

namespace {

// The window list holds each window at the index of its id, so that an accessor finds its entry
// without a search.
template <class Entry, std::size_t N>
constexpr bool inIdOrder(const Entry (&entries)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        if (std::size_t(entries[i].id) != i)
            return false;
    }
    return true;
}

} // namespace

// The program's window list. Only the windows marked made at start exist once the start is over:
// the main window; the update dialog, through which the first show runs the update check and
// shows the first-start notice; and the link settings window, whose settings the first show loads
// (the node, and the single or multi-drop line the status bar and the network bar show) and the
// close saves. The other windows are made when first asked for.
std::span<const WindowRegistry::Entry> WindowRegistry::entries()
{
    using R = WindowRegistry;
    using W = WindowId;
    static constexpr Entry kEntries[] = {
        {W::MainForm, "MainForm", "TMainForm", "Controller for Windows", &R::makeMainForm, NeedsNothing, true},
        {W::UpdateAvailableDialog, "UpdateAvailableDialog", "TUpdateAvailableDialog", "Automatic Update",
         &R::makeUpdateAvailableDialog, NeedsMainWindow, true},
        {W::OperatorPanel, "OperatorPanel", "TOperatorPanel", "Keypad", &R::makeOperatorPanel, NeedsMainWindow},
        {W::Trender, "Trender", "TTrender", "Trendrecorder", &R::makeTrender, NeedsMainWindow},
        {W::StatusWin, "StatusWin", "TStatusWin", "Data Transfer", &R::makeStatusWin, NeedsMainWindow | NeedsTransfer},
        {W::Moni, "Moni", "TMoni", "Monitor Panel", &R::makeMoni, NeedsMainWindow},
        {W::WinV, "WinV", "TWinV", "Scan Results", &R::makeWinV, NeedsMainWindow},
        {W::ErrForm, "ErrForm", "TErrForm", "Error Detected", &R::makeErrForm, NeedsMainWindow},
        {W::SerialSetup, "SerialSetup", "TSerialSetup", "Communication Setup",
         &R::makeSerialSetup, NeedsMainWindow, true},
        {W::UserInformation, "UserInformation", "TUserInformation", "Project Information",
         &R::makeUserInformation, NeedsMainWindow},
        {W::Dlg1, "Dlg1", "TDlg1", "Configuration", &R::makeDlg1, NeedsMainWindow},
        {W::Trg, "Trg", "TTrg", "Triggering", &R::makeTrg, NeedsMainWindow},
        {W::Scale, "Scale", "TScale", "Signal Scaling", &R::makeScale, NeedsMainWindow},
        {W::SetMoni, "SetMoni", "TSetMoni", "Meter Selection", &R::makeSetMoni, NeedsMainWindow},
        {W::SigColor, "SigColor", "TSigColor", "Signal Colors", &R::makeSigColor, NeedsMainWindow},
        {W::InitMode, "InitMode", "TInitMode", "System Clear / Factory Reset", &R::makeInitMode, NeedsMainWindow},
        {W::LoadTrendWindow, "LoadTrendWindow", "TLoadTrendWindow", "Trend Recorder",
         &R::makeLoadTrendWindow, NeedsMainWindow},
        {W::SearchIt, "SearchIt", "TSearchIt", "Parameter Search", &R::makeSearchIt, NeedsMainWindow},
        {W::UserInformation2, "UserInformation2", "TUserInformation2", "Report Info",
         &R::makeUserInformation2, NeedsMainWindow},
        {W::Smp, "Smp", "TSmp", "Sample Rate", &R::makeSmp, NeedsMainWindow},
        {W::AutoT, "AutoT", "TAutoT", "Auto Tuning", &R::makeAutoT, NeedsMainWindow},
        {W::NwT, "NwT", "TNwT", "Network Tree", &R::makeNwT, NeedsMainWindow},
        {W::OscTransfer, "OscTransfer", "TOscTransfer", "Trend File", &R::makeOscTransfer, NeedsMainWindow},
        {W::WinV2, "WinV2", "TWinV2", "", &R::makeWinV2, NeedsMainWindow},
        {W::Warning, "Warning", "TWarning", "", &R::makeWarning, NeedsMainWindow},
        {W::ShowMessageBb, "ShowMessageBb", "TShowMessageBb", "", &R::makeShowMessageBb, NeedsMainWindow},
        {W::QuickSetup, "QuickSetup", "TQuickSetup", "Start-up Wizard", &R::makeQuickSetup, NeedsMainWindow},
        {W::GroupPrm2, "GroupPrm2", "TGroupPrm2", "", &R::makeGroupPrm2, NeedsMainWindow | NeedsTransfer},
        {W::ConnectedWindow, "ConnectedWindow", "TConnectedWindow", "Connected?",
         &R::makeConnectedWindow, NeedsMainWindow},
        {W::InitMode2, "InitMode2", "TInitMode2", "Set System Real Time Clock", &R::makeInitMode2, NeedsMainWindow},
        {W::TerminalConnections, "TerminalConnections", "TTerminalConnections", "Run/Stop and Reference Selections",
         &R::makeTerminalConnections, NeedsMainWindow},
        {W::SimForm, "SimForm", "TSimForm", "Q740 Keypad Run/Stop & Reference Demo", &R::makeSimForm, NeedsMainWindow},
        {W::PSetup, "PSetup", "TPSetup", "Program Properties", &R::makePSetup, NeedsMainWindow},
        {W::CtrlMeth, "CtrlMeth", "TCtrlMeth", "Selection", &R::makeCtrlMeth, NeedsMainWindow},
        {W::PLCEDITFORM, "PLCEDITFORM", "TPLCEDITFORM", "Add/Edit Contact Type", &R::makePLCEDITFORM, NeedsMainWindow},
        {W::PLCEDITFORM2, "PLCEDITFORM2", "TPLCEDITFORM2", "Add/Edit Contact or Coil",
         &R::makePLCEDITFORM2, NeedsMainWindow},
        {W::PLCFORM3, "PLCFORM3", "TPLCFORM3", "Input Selection", &R::makePLCFORM3, NeedsMainWindow},
        {W::PLCForm1, "PLCForm1", "TPLCForm1", "PLC", &R::makePLCForm1, NeedsMainWindow},
        {W::UserInformation_PLC, "UserInformation_PLC", "TUserInformation_PLC", "PLC Project Information",
         &R::makeUserInformation_PLC, NeedsMainWindow},
        {W::CellView, "CellView", "TCellView", "Cell Information Data", &R::makeCellView, NeedsMainWindow},
        {W::StatFault, "StatFault", "TStatFault", "Status and Fault Diagnoses", &R::makeStatFault, NeedsMainWindow},
    };
    static_assert(std::size(kEntries) == kWindowCount && inIdOrder(kEntries));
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
    for (auto it = m_madeOrder.rbegin(); it != m_madeOrder.rend(); ++it)
        newestFirst.emplace_back(m_made[std::size_t(*it)]);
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
    m_made.fill(nullptr);
    m_madeOrder.clear();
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
        if (!entry.atStart || m_made[std::size_t(entry.id)])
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
    followLinkOnDemand();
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
    QWidget *&slot = m_made[std::size_t(entry.id)];
    if (slot)
        return slot;
    // Before the main window only the main window can be made.
    if ((entry.needs & NeedsMainWindow) && !mainForm())
        return nullptr;
    QWidget *created = create(entry);
    slot = created;
    m_madeOrder.push_back(entry.id);
    return created;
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
    const auto update = [this] { return madeIfAny<TUpdateAvailableDialog>(WindowId::UpdateAvailableDialog); };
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

QStringList WindowRegistry::createdOrder() const
{
    QStringList names;
    for (WindowId id : m_madeOrder)
        names << QString::fromLatin1(entries()[std::size_t(id)].instance);
    return names;
}

MainForm *WindowRegistry::mainForm() const
{
    return madeIfAny<MainForm>(WindowId::MainForm);
}

QWidget *WindowRegistry::window(const QString &instance)
{
    const Entry *entry = entryOf(instance);
    return entry ? made(*entry) : nullptr;
}

QWidget *WindowRegistry::madeWindow(const QString &instance) const
{
    const Entry *entry = entryOf(instance);
    return entry ? m_made[std::size_t(entry->id)] : nullptr;
}

std::function<void(const QString &topic)> WindowRegistry::helpHook() const
{
    return [lifecycle = m_lifecycle.get()](const QString &topic) { lifecycle->GetHelp(topic); };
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

} // namespace q740
