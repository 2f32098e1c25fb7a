#pragma once

// The logic of the "Scan Network..." window, without widgets: it asks every address from 1 to the
// number of nodes to scan for its drive model and software version, fills NodeTable and the main
// window's network tree with the drives that answered and shows its progress and the drives found
// on the window. BusyCount is raised for as long as the window is shown. The scan runs on the GUI
// thread and lets the message loop run before each address and within each request, so the
// window's Cancel stops it between addresses and inside a request.

#include "model/VarDriveState.h"
#include "session/LineScheduler.h"

#include <QString>

#include <optional>

namespace q740 {

class DriveItemServices;
class DriveSession;
class EventLog;
class INetworkTreeSink;
class IWaiter;
class LinkRegisterServices;

// What the scan shows on its window.
class INetworkScanView
{
public:
    virtual ~INetworkScanView() = default;
    // "Maximum Node to Scan:".
    virtual void ShowMaximumNodes(int Count) = 0;
    // "Nodes Found:".
    virtual void ShowNodesFound(int Count) = 0;
    // The list of drives found.
    virtual void ClearFoundList() = 0;
    // Appends a line to the list and scrolls to it.
    virtual void AddFoundLine(const QString &Line) = 0;
    // "Node Address:" (0 before the first address).
    virtual void ShowNodeAddress(int Address) = 0;
    virtual void SetProgressMaximum(int Maximum) = 0;
    virtual void SetProgress(int Position) = 0;
    // The scan has ended by itself: the window closes.
    virtual void CloseWindow() = 0;
};

class NetworkScanController
{
public:
    static constexpr const char *kActivatedEvent = "Network scan activated";
    static constexpr const char *kSucceededEvent = "Network scan succesful";
    static constexpr int kStartDelayMs = 1000;

    enum class ScanEnd { Completed, Cancelled };

    // The scan asks through the session's register services and keeps its link state.
    // The message-pumping wait before each address is the session's.
    explicit NetworkScanController(DriveSession &session);
    ~NetworkScanController();
    NetworkScanController(const NetworkScanController &) = delete;
    NetworkScanController &operator=(const NetworkScanController &) = delete;

    // Not owned; null: nothing is shown, logged or added to a tree.
    void setView(INetworkScanView *view) { m_view = view; }
    void setEventLog(EventLog *log) { m_eventLog = log; }
    void setTreeSink(INetworkTreeSink *tree) { m_tree = tree; }

    // The drive at Address: its model code, then its software number, both with errors ignored
    // without a dialog and ended by *Cancel. Address when both answered (ScannedSoftwareVersion and
    // ScannedModelText then hold the drive's number and model rating, "UNKNOWN" for a model the
    // program does not know); -1 otherwise, and for 0 (broadcast) and 255, which are not asked.
    int IdentifyNode(quint8 Address, const bool *Cancel);
    // The software number the last identified drive reported.
    quint16 ScannedSoftwareVersion = 0;

    // ---- Window events -----------------------------------------------------------------------
    // Shown: raises BusyCount until FormClose, shows the number of nodes to scan (MaxNodesToScan
    // limited to 1..254), no nodes found and an empty list, and clears NetworkScanCancel.
    void FormShow();
    void FormClose();
    bool IsShown() const { return m_shown.has_value(); }
    // "&Cancel": the scan stops at its next wait; the window closes itself.
    void CancelClick();

    // The scan, run by the window's start timer. NodeTable and the tree are cleared and refilled;
    // a completed scan closes the window. NetworkScanned is set when a drive answers; when the scan
    // ends it holds whether any drive answered, since the table no longer holds an earlier scan's
    // nodes.
    ScanEnd ScanNetwork();

    int MaxNodes() const { return m_maxNodes; }
    int NodesFound() const { return m_found; }

private:
    IWaiter &Waiter() const;
    void LogEvent(const QString &text);
    void AddFoundNode(int address);

    DriveSession &m_session;
    LinkRegisterServices &m_registers;
    DriveItemServices &m_items;
    INetworkScanView *m_view = nullptr;
    EventLog *m_eventLog = nullptr;
    INetworkTreeSink *m_tree = nullptr;

    std::optional<LineScheduler::Hold> m_shown;
    int m_maxNodes = 16;
    int m_found = 0;
};

} // namespace q740
