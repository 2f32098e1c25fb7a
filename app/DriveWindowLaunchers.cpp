/*
 * Opens the main window's drive windows through DriveCommands' session and shared steps. The
 * monitor, diagnosis, trend and keypad launchers first set the session's offline demonstration
 * mode from the link state. Windows that poll the drive are shown inside a
 * LineScheduler::PollingWindow scope, which lasts until the show call returns. The keypad also
 * holds the line for its whole run. The start-up wizard first settles the selection (offline) or
 * the target node (online).
 */
#include "app/DriveWindowLaunchers.h"

#include "app/DriveCommandTexts.h"
#include "app/DriveCommands.h"
#include "app/IDriveCommandPeers.h"
#include "app/IDriveWindows.h"
#include "app/MainFormLifecycle.h"
#include "model/VarDriveState.h"
#include "session/DriveSession.h"

namespace q740 {

DriveWindowLaunchers::DriveWindowLaunchers(DriveCommands &commands, IDriveCommandPeers &commandPeers,
                                           IDriveWindows &driveWindows, MainFormLifecycle &lifecycle)
    : m_commands(commands)
    , m_commandPeers(commandPeers)
    , m_driveWindows(driveWindows)
    , m_lifecycle(lifecycle)
{
}

void DriveWindowLaunchers::MonitorPanelClick()
{
    // Demonstration mode follows the link as it is now: online clears it, offline sets it.
    m_commands.session().setOfflineDemoMode(!m_commands.session().linkState().DriveOnline);
    // Scoped guard: the monitor counts as a polling window of the line until ShowMonitor returns.
    const LineScheduler::PollingWindow shown(m_commands.session().Scheduler());
    m_driveWindows.ShowMonitor();
}

void DriveWindowLaunchers::DiagnosticsClick()
{
    m_commands.session().setOfflineDemoMode(!m_commands.session().linkState().DriveOnline);
    const LineScheduler::PollingWindow shown(m_commands.session().Scheduler());
    m_driveWindows.ShowDiagnostics();
}

void DriveWindowLaunchers::TrendRecorderClick()
{
    // The recorder's "Keypad" opens the keypad beside it, which polls unless the program runs its
    // offline demonstration: that follows the link now, not the window opened before.
    const bool offline = !m_commands.session().linkState().DriveOnline;
    m_commands.session().setTrendPlaybackOnly(offline);
    m_commands.session().setOfflineDemoMode(offline);
    {
        // The braces end the polling guard before the status panels are refreshed.
        const LineScheduler::PollingWindow shown(m_commands.session().Scheduler());
        m_driveWindows.ShowTrendRecorder();
    }
    m_lifecycle.UpdateStatusPanels();
}

void DriveWindowLaunchers::dlbStat_KeypClick()
{
    // Held for as long as the keypad is shown: it owns the line meanwhile.
    const LineScheduler::Hold busy(m_commands.session().Scheduler());
    // Closed first, so its close handlers have run before the demonstration mode is set for the
    // new keypad.
    m_driveWindows.CloseKeypad();
    const bool online = m_commands.session().linkState().DriveOnline;
    m_commands.session().setOfflineDemoMode(!online);
    // The warning is asked only online and only when the options enable it. Declining it returns
    // before the window opens, and busy then releases the line.
    if (online && programOptions().ShowKeypadWarning && !m_driveWindows.ShowKeypadWarning())
        return;
    // Declared after busy, so it is destroyed first: the polling guard ends before the hold does.
    const LineScheduler::PollingWindow shown(m_commands.session().Scheduler());
    m_driveWindows.ShowKeypad();
}

void DriveWindowLaunchers::btnSimClick()
{
    // The demonstration neither holds the line nor counts as a polling window.
    m_driveWindows.ShowKeypadDemo();
}

void DriveWindowLaunchers::btnPLCClick()
{
    const LineScheduler::PollingWindow shown(m_commands.session().Scheduler());
    m_driveWindows.ShowPlcEditor();
}

void DriveWindowLaunchers::Visualprogramming1Click()
{
    m_driveWindows.ShowDriveSetupExamples();
}

void DriveWindowLaunchers::QuickClick()
{
    if (!m_commands.session().linkState().DriveOnline) {
        // Offline the wizard needs a selection: only Ok goes on. After that, ShowSelectionWindow
        // returning true means the user cancelled.
        if (m_commands.prompt().show(QString::fromLatin1(DriveCommandTexts::kQuickOffline), PromptIcon::Information,
                                     PromptButton::Ok | PromptButton::Abort)
            != PromptButton::Ok)
            return;
        if (m_commands.ShowSelectionWindow())
            return;
    } else if (!m_commands.ChooseTargetNode()) {
        return;
    }
    m_driveWindows.ShowQuickSetup();
    // False: only the rows flagged for a refresh are redrawn, not every row.
    m_commandPeers.UpdateParameterTable(false);
    m_lifecycle.UpdateStatusPanels();
}

} // namespace q740
