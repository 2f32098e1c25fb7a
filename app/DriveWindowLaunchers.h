#pragma once

namespace q740 {

class DriveCommands;
class IDriveCommandPeers;
class IDriveWindows;
class MainFormLifecycle;

// The main window's buttons that only open a drive window: the monitor panel, trend recorder and
// diagnosis (demonstrations while offline), the keypad and its demonstration, the PLC editor, the
// setup examples and the start-up wizard. They belong to a DriveCommands, whose gate keeps them
// apart from a command in progress and whose shared steps (target node, selection window, prompt)
// they use. The windows that poll the drive are shown as polling windows of the line
// (LineScheduler::PollingWindow): the line keeps its pace under them.
class DriveWindowLaunchers
{
public:
    DriveWindowLaunchers(DriveCommands &commands, IDriveCommandPeers &commandPeers, IDriveWindows &driveWindows,
                         MainFormLifecycle &lifecycle);
    DriveWindowLaunchers(const DriveWindowLaunchers &) = delete;
    DriveWindowLaunchers &operator=(const DriveWindowLaunchers &) = delete;

    void MonitorPanelClick();
    void TrendRecorderClick();
    void DiagnosticsClick();
    void dlbStat_KeypClick();
    void btnSimClick();
    void btnPLCClick();
    void QuickClick();
    void Visualprogramming1Click();

private:
    DriveCommands &m_commands;
    IDriveCommandPeers &m_commandPeers;
    IDriveWindows &m_driveWindows;
    MainFormLifecycle &m_lifecycle;
};

} // namespace q740
