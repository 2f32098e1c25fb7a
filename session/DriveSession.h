#pragma once

// The program's one owner of the drive. Created in main before any window and handed to the
// windows by reference, it holds the request engine and its transport, the register, drive-item
// and PLC register services and the drive scan; it opens and closes the link from a settings
// struct, keeps the link state (DriveOnline, NetworkScanned, the current node) and the polling
// flags, signals their changes to the views, and carries the program's event log. Windows never reach the link through another window: they take the session.
//
// One request is on the wire at a time: every user of the line (the heartbeat, the polling loops,
// the keypad, the PLC live view, the user's drive commands) gets it from the session's line
// scheduler, one step at a time. A request that still starts from inside another request's wait
// gets kmeLinkBusy without anything being sent.

#include "link/KroModbus.h"
#include "link/LinkRegisterServices.h"
#include "link/PlcRegisterServices.h"
#include "model/VarDriveState.h"
#include "session/DriveItemServices.h"
#include "session/DriveScan.h"
#include "session/EventLog.h"
#include "session/LineScheduler.h"

#include <QObject>

#include <functional>
#include <optional>

namespace q740 {

class IPrompt;
class IWaiter;

class DriveSession : public QObject
{
    Q_OBJECT

public:
    // The saved link settings (and the saved drive address put into CurrentDeviceAddress), for
    // going online without the link settings window; nullopt when there are none.
    using SettingsSource = std::function<std::optional<TKroModbus_Settings>()>;

    static constexpr int kLineTimeSliceMs = 5;
    static constexpr const char *kSerialOpenFailed = "Unable to open the selected communication port.";
    static constexpr const char *kTcpOpenFailed =
        "Unable to open communication with the selected IP address on the selected port.";
    // Asked by the drive commands on a multi-drop line whose network was not scanned yet; the
    // second form where the window speaks of the drive network.
    static constexpr const char *kScanNetworkQuestion =
        "Network has not been scanned!, would you like to scan the Q740 Network now?\n"
        "NOTE: It is not possible to use this feature when the Q740 Network has not been scanned.";
    static constexpr const char *kScanDriveNetworkQuestion =
        "Network has not been scanned!, would you like to scan the Drive Network now?\n"
        "NOTE: It is not possible to use this feature when the Drive Network has not been scanned.";

    // waiter: the link's waits; prompt: the questions and warnings of the link's steps (a link that
    // does not open, Retry/Abort after an error, a drive that must be stopped first). Both outlive
    // the session, which hands them on to what works on its line.
    DriveSession(IWaiter &waiter, IPrompt &prompt, QObject *parent = nullptr);
    ~DriveSession() override;

    // ---- What the session owns --------------------------------------------------------------
    // The wait and the prompt the session was made with, for the controllers of its line.
    IWaiter &waiter() const { return m_waiter; }
    IPrompt &prompt() const { return m_prompt; }
    TKroModbus &Link() { return m_link; }
    LinkRegisterServices &Registers() { return m_registers; }
    PlcRegisterServices &Plc() { return m_plc; }
    // The drive's running state, software version, model and reset command.
    DriveItemServices &DriveItems() { return m_items; }
    // The scan of the drive at CurrentDeviceAddress.
    DriveScan &Scan() { return m_scan; }
    // Whether online, the drive addressed, the network scan's nodes.
    LinkState &linkState() { return m_linkState; }
    const LinkState &linkState() const { return m_linkState; }
    // The polling windows' flags, to read: the line scheduler sets those of the line (the loops,
    // the keypad, the PLC editor, BusyCount), the three calls below the windows' own.
    const PollingState &polling() const { return m_polling; }
    // A drive window opened offline runs its demonstration (OfflineDemoMode).
    void setOfflineDemoMode(bool demo) { m_polling.OfflineDemoMode = demo; }
    // The trend recorder opened offline only plays files back (TrendPlaybackOnly).
    void setTrendPlaybackOnly(bool playbackOnly) { m_polling.TrendPlaybackOnly = playbackOnly; }
    // The trend recorder's own divisor: one sample in rate is kept (CustomSampleRate).
    void setCustomSampleRate(qint16 rate) { m_polling.CustomSampleRate = rate; }
    EventLog &eventLog() { return m_eventLog; }
    // Who uses the line next.
    LineScheduler &Scheduler() { return m_scheduler; }
    // Writes an event text to the event log.
    void LogEvent(const QString &text) { m_eventLog.LogEvent(text); }

    // ---- Seams ------------------------------------------------------------------------------
    // Makes the link's transports (the program's serial and TCP transports by default).
    void setTransportFactory(TKroModbus::TransportFactory factory);
    // The error dialog (Retry or Abort) of the register services; empty: the session's prompt.
    void setErrorPrompt(LinkRegisterServices::ErrorPrompt prompt);
    void setSavedSettings(SettingsSource source) { m_savedSettings = std::move(source); }

    // ---- Link lifetime ----------------------------------------------------------------------
    // Closes the link and opens it with these settings. On success DriveOnline is set,
    // "Communication ONLINE" logged and linkOpened emitted; on failure DriveOnline is cleared,
    // "Communication OFFLINE" logged, linkClosed emitted and the user told why.
    bool open(const TKroModbus_Settings &settings);
    // Closes the link: NetworkScanned and DriveOnline cleared, "Communication OFFLINE" logged,
    // linkClosed emitted. The session closes it itself as soon as a request ends and finds the
    // port or the connection gone (an unplugged adapter, a gateway that went away).
    void close();
    // Opens the link with the saved settings, BusyCount raised meanwhile; true when online.
    bool GoOnlineWithoutWindow();

    // The drive the commands address (1 to 254); currentNodeChanged when it changes.
    void setCurrentNode(quint16 address);
    // NetworkScanned: a scan found drives on the line; networkScannedChanged when it changes.
    void setNetworkScanned(bool scanned);

    // Counts the link's successful openings: what was meant for the drive of one opening is never
    // sent over a later one, which may reach another drive.
    int linkOpening() const { return m_linkOpening; }

    bool IsOpen() const { return m_link.IsOpen(); }
    // The line is a multi-drop network: as the settings the link was last opened with say, or
    // before any opening as the saved settings say (false without any).
    bool IsMultiDrop();
    // The link is open and its medium is still there.
    bool IsConnected() const { return m_link.IsLinkActive(); }
    // A request is on the wire: another one now would be refused as "link busy".
    bool LineBusy() const { return m_link.IsBusy(); }
    // A polling window runs, the keypad or the PLC editor is active, or a drive operation holds
    // BusyCount: a background poll (the main window's heartbeat) sends nothing.
    bool PollingHeld() const;

signals:
    // Online and offline.
    void linkOpened();
    void linkClosed();
    void networkScannedChanged(bool scanned);
    void currentNodeChanged(int address);
    // Who is on the line: idle, a poll, a loop, the keypad, a command.
    void lineActivityChanged(q740::LineScheduler::Activity activity);
    // A request failed and its error went to the owner's Retry/Abort decision; message is the
    // text shown and logged.
    void requestFailed(TKroModbus_CheckResponseError error, const QString &message);
    // A request started on the free line (true) or the line became free again (false).
    void busyChanged(bool busy);

private:
    void linkDown();
    void goOfflineWhenMediumGone();

    IWaiter &m_waiter;
    IPrompt &m_prompt;
    LinkState m_linkState;
    PollingState m_polling;
    TKroModbus m_link;
    LinkRegisterServices m_registers{m_link, m_prompt};
    PlcRegisterServices m_plc{m_registers};
    DriveItemServices m_items{m_registers, m_linkState, m_prompt};
    DriveScan m_scan{m_items, m_prompt};
    EventLog m_eventLog;
    LineScheduler m_scheduler;
    SettingsSource m_savedSettings;
    std::optional<TKroModbus_Settings> m_openedSettings;
    int m_linkOpening = 0;
};

} // namespace q740
