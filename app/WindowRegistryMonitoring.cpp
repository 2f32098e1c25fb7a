// The monitoring windows of the window registry: the keypad and its demonstration, the monitor
// panel with its meter dialogs, the trend recorder with its dialogs, the status and fault
// diagnosis, and the auto-tuning window; with the hooks they call on the application's windows.
#include "app/WindowRegistry.h"

#include "app/DriveCommands.h"
#include "app/MainForm.h"
#include "app/MainFormLifecycle.h"
#include "app/dialogs/TUserInformation2.h"
#include "monitor/WindowReportCommands.h"
#include "monitor/diagnosis/TStatFault.h"
#include "monitor/keypad/TAutoT.h"
#include "monitor/keypad/TOperatorPanel.h"
#include "monitor/keypad/TSimForm.h"
#include "monitor/panel/TMoni.h"
#include "monitor/panel/TScale.h"
#include "monitor/panel/TSetMoni.h"
#include "monitor/trend/TLoadTrendWindow.h"
#include "monitor/trend/TOscTransfer.h"
#include "monitor/trend/TSigColor.h"
#include "monitor/trend/TSmp.h"
#include "monitor/trend/TTrender.h"
#include "monitor/trend/TTrg.h"
#include "monitor/trend/TrenderAcquisition.h"
#include "monitor/trend/TrenderDisplay.h"
#include "monitor/trend/TrenderPlayback.h"
#include "monitor/trend/TrenderReport.h"
#include "platform/OutputFolders.h"
#include "session/NetwTree.h"

#include <stdexcept>
#include <string>

namespace q740 {

namespace {

// A monitoring window's report exports start where the program's report exports last went.
void exportWhereReportsWent(WindowReportCommands &commands, ISettingsStore *store)
{
    OutputFolders folders(store);
    commands.setFolders(
        [folders](const QString &name) { return folders.proposedPath(OutputFolders::Kind::Export, name); },
        [folders](const QString &file) mutable { folders.remember(OutputFolders::Kind::Export, file); });
}

} // namespace

TOperatorPanel *WindowRegistry::operatorPanel() { return madeAs<TOperatorPanel>(WindowId::OperatorPanel); }
TTrender *WindowRegistry::trender() { return madeAs<TTrender>(WindowId::Trender); }
TSigColor *WindowRegistry::signalColors() { return madeAs<TSigColor>(WindowId::SigColor); }
TSmp *WindowRegistry::sampleRate() { return madeAs<TSmp>(WindowId::Smp); }
TOscTransfer *WindowRegistry::trendSource() { return madeAs<TOscTransfer>(WindowId::OscTransfer); }
TLoadTrendWindow *WindowRegistry::trendLoadWindow() { return madeAs<TLoadTrendWindow>(WindowId::LoadTrendWindow); }
TMoni *WindowRegistry::monitorPanel() { return madeAs<TMoni>(WindowId::Moni); }
TSetMoni *WindowRegistry::meterSelection() { return madeAs<TSetMoni>(WindowId::SetMoni); }
TScale *WindowRegistry::signalScaling() { return madeAs<TScale>(WindowId::Scale); }
TStatFault *WindowRegistry::diagnosis() { return madeAs<TStatFault>(WindowId::StatFault); }
TSimForm *WindowRegistry::keypadDemo() { return madeAs<TSimForm>(WindowId::SimForm); }

TOperatorPanel *WindowRegistry::operatorPanelIfMade() const
{
    return madeIfAny<TOperatorPanel>(WindowId::OperatorPanel);
}

OperatorPanelController *WindowRegistry::keypad()
{
    TOperatorPanel *panel = operatorPanel();
    return panel ? &panel->controller() : nullptr;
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

void WindowRegistry::ShowKeypad()
{
    showModal(operatorPanel());
}

void WindowRegistry::ShowKeypadDemo()
{
    showModal(keypadDemo());
}

void WindowRegistry::fillMonitorHooks()
{
    // Each entry finds its window when called: the monitoring windows are made before most of
    // the windows they use.
    MainFormLifecycle *lifecycle = m_lifecycle.get();
    m_monitorHooks = MonitorHooks();
    m_monitorHooks.GetHelp = helpHook();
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

QWidget *WindowRegistry::makeOperatorPanel(const Entry &)
{
    // The monitoring hooks find their windows when called: the network tree is made later.
    return new TOperatorPanel(m_session, *m_prompt, m_monitoringUnits.Panel, m_monitorHooks, mainForm());
}

QWidget *WindowRegistry::makeTrender(const Entry &)
{
    auto *trender = new TTrender(m_session, *m_prompt, *m_waiter, *m_store, *m_printDialog, m_monitoringUnits.Oscil,
                                 mainForm());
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
    exportWhereReportsWent(trender->reportCommands().commands(), m_store);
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

QWidget *WindowRegistry::makeStatFault(const Entry &)
{
    auto *window = new TStatFault(m_session, *m_prompt, *m_waiter, *m_printDialog, m_monitoringUnits.Status,
                                  mainForm());
    window->setHooks(m_monitorHooks);
    // Its "Keypad" command opens the program's keypad, and it hides the keypad when it closes.
    window->controller().setKeypad(keypad());
    exportWhereReportsWent(window->reportCommands(), m_store);
    return window;
}

QWidget *WindowRegistry::makeMoni(const Entry &)
{
    auto *window = new TMoni(m_session, *m_prompt, *m_waiter, *m_store, *m_printDialog,
                             monitorPanelUnits(m_monitoringUnits), keypad(), mainForm());
    window->setHooks(m_monitorHooks);
    // The meter dialogs are made when they first open.
    window->setMeterDialogs([this] { showModal(meterSelection()); }, [this] { showModal(signalScaling()); });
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

} // namespace q740
