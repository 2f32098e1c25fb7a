#include "app/WindowRegistry.h"

#include "app/MainForm.h"
#include "app/MainFormLifecycle.h"
#include "app/MainFormPeers.h"
#include "app/StandInWindow.h"
#include "app/TLoading.h"
#include "app/dialogs/DialogHooks.h"
#include "app/grid/ParameterOverviewAttach.h"
#include "app/dialogs/TConnectedWindow.h"
#include "app/dialogs/TPSetup.h"
#include "app/dialogs/TSearchIt.h"
#include "app/dialogs/TUserInformation.h"
#include "app/dialogs/TUserInformation2.h"
#include "app/dialogs/TWarning.h"
#include "link/ErrForm.h"
#include "link/SerialSetup.h"
#include "model/TableBuilder.h"

#include <QAction>
#include <QDebug>

namespace q740 {

namespace {

WindowRegistry *g_registry = nullptr;

} // namespace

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

WindowRegistry::WindowRegistry(IPrompt *prompt, IWaiter *waiter, ISettingsStore *store)
    : m_prompt(prompt)
    , m_waiter(waiter)
    , m_store(store)
{
    if (g_registry)
        qWarning() << "A second window registry replaces the first";
    g_registry = this;
}

WindowRegistry::~WindowRegistry()
{
    // Nothing may call into the windows any more.
    DialogHooks() = TDialogHooks();
    if (m_peers && &TableBuildHooks() == static_cast<ITableBuildHooks *>(m_peers.get()))
        SetTableBuildHooks(nullptr);
    // Every window but the main window, newest first; then the main window with its rules.
    MainForm *main = mainForm();
    for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it) {
        if (it->second != main)
            delete it->second;
    }
    // The parameter page's models go before the window's views.
    m_overview.reset();
    if (MainForm *form = main) {
        if (m_lifecycle)
            m_lifecycle->FormDestroy();
        form->attachLifecycle(nullptr);
        delete form;
    }
    m_windows.clear();
    m_lifecycle.reset();
    m_peers.reset();
    m_splash.reset();
    if (g_registry == this)
        g_registry = nullptr;
}

TLoading *WindowRegistry::createSplash(const QStringList &fileArguments, const QString &programFolder)
{
    m_splash = std::make_unique<TLoading>(fileArguments, programFolder);
    return m_splash.get();
}

void WindowRegistry::createAll()
{
    for (const WindowInfo &info : creationOrder()) {
        if (window(QString::fromLatin1(info.instance)))
            continue;
        QWidget *created = create(info);
        m_windows.emplace_back(QString::fromLatin1(info.instance), created);
        m_createdOrder << QString::fromLatin1(info.instance);
    }
}

QWidget *WindowRegistry::create(const WindowInfo &info)
{
    const QString instance = QString::fromLatin1(info.instance);
    if (instance == QStringLiteral("MainForm")) {
        auto *form = new MainForm();
        m_peers = std::make_unique<MainFormPeers>(*form, *this);
        m_lifecycle = std::make_unique<MainFormLifecycle>(*m_peers, m_prompt, m_waiter, m_store);
        m_peers->setLifecycle(m_lifecycle.get());
        form->setWindowTitle(QString::fromLatin1(info.caption));
        form->attachLifecycle(m_lifecycle.get());
        m_overview = std::make_unique<ParameterOverview>();
        attachParameterOverview(*m_overview, *form);
        ParameterOverviewController::Hooks pageHooks = m_overview->controller().hooks();
        pageHooks.runSearchDialog = [this] {
            if (auto *search = qobject_cast<TSearchIt *>(window(QStringLiteral("SearchIt"))))
                search->ShowModal();
        };
        pageHooks.editParameter = [this](int row) {
            // The parameter edit dialog stands in until it is built.
            Q_UNUSED(row);
            if (StandInWindow *edit = standIn(QStringLiteral("GroupPrm2")))
                edit->ShowModal();
        };
        m_overview->controller().setHooks(std::move(pageHooks));
        SetTableBuildHooks(m_peers.get());
        // Going online and offline without the questions that follow (the drive commands bring them).
        MainFormPeers *olnPeers = m_peers.get();
        QObject::connect(form->action(QStringLiteral("OLN")), &QAction::triggered, form,
                         [olnPeers] { olnPeers->OLNClick(); });
        // What the dialogs call on the main window. The update dialog's settings stay unhooked
        // (no update check in this version): the dialogs then read "off" and change nothing.
        MainFormLifecycle *lifecycle = m_lifecycle.get();
        MainFormPeers *peers = m_peers.get();
        DialogHooks() = TDialogHooks();
        DialogHooks().GetHelp = [lifecycle](const QString &topic) { lifecycle->GetHelp(topic); };
        DialogHooks().LogEvent = [lifecycle](const QString &text) { lifecycle->LogEvent(text); };
        DialogHooks().SelectModelAndVersion = [lifecycle, peers] {
            peers->ShowSelection();
            lifecycle->UpdateStatusPanels();
        };
        return form;
    }
    // The windows are owned by the main window so they stay in front of it.
    MainForm *owner = mainForm();
    if (instance == QStringLiteral("ErrForm"))
        return new TErrForm(owner);
    if (instance == QStringLiteral("SerialSetup")) {
        auto *serialSetup = new TSerialSetup(owner, m_store, m_waiter);
        serialSetup->Controller().setMainWindowHooks(owner);
        serialSetup->UseErrorForm(qobject_cast<TErrForm *>(window(QStringLiteral("ErrForm"))));
        return serialSetup;
    }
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
    if (instance == QStringLiteral("PSetup"))
        return new TPSetup(owner, m_store, m_prompt);
    // Windows of later parts of the program stand in with their names and captions.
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

WindowRegistry *WindowRegistry::instance()
{
    return g_registry;
}

WindowRegistry &Windows()
{
    Q_ASSERT(g_registry);
    return *g_registry;
}

} // namespace q740
