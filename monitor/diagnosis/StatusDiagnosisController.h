#pragma once

// The status and fault diagnosis without its window: the polling loop (a client of the session's
// line scheduler), one poll of the drive, the LEDs and labels filled from the tables, the
// demonstration, the status bar texts, the node list and the event history. The window shows
// Display() and hands the clicks in; the timers are the window's (DemoTimer calls DemoTimerTimer
// while DemoRunning(), Timer1 calls Timer1Timer every 500 ms).

#include "monitor/NodeList.h"
#include "model/VarDrive.h"
#include "platform/IPrompt.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

struct StatusUnitState;

namespace q740 {

class DriveSession;
class IPrompt;
class IWaiter;
class OperatorPanelController;

// One LED: lit when the quantity's value equals Value (or differs from it with Invert).
struct StatusLedRule
{
    const char *Name;
    const char *Caption; // empty for the LEDs without a caption beside them
    TDependencyIndex Index;
    int Value;
    bool Invert;
};

// One label: the value text of its quantity.
struct StatusLabelRule
{
    const char *Name;
    const char *Caption;
    const char *Unit;
    TDependencyIndex Index;
};

inline constexpr int kStatusLedCount = 28;
inline constexpr int kStatusLabelCount = 25;

const std::array<StatusLedRule, kStatusLedCount> &StatusLedRules();
const std::array<StatusLabelRule, kStatusLabelCount> &StatusLabelRules();
// The rule's position by its name; -1 for none.
int StatusLedIndex(const char *name);
int StatusLabelIndex(const char *name);

// Everything the window shows; the controller changes it, the window paints what changed.
struct StatusDisplay
{
    std::array<bool, kStatusLedCount> Leds{};
    std::array<QString, kStatusLabelCount> Labels{};
    // The values shown are stale: the last poll failed, or the link is gone (which also darkens
    // every LED). The next poll that succeeds clears it.
    bool Greyed = false;
    int GaugePosition = 0;
    int GaugeMaximum = 2;
    bool GaugeFirstRed = false; // the first section red while the event history is read
    QString StatusPanel1;
    QString StatusPanel2;
    bool StartEnabled = true;
    bool StopEnabled = false;
    bool RefreshEnabled = false;
    bool CancelEnabled = false;
    bool KeypadEnabled = true;
    QStringList EventHistory;
    NodeList Nodes{{QString::fromLatin1(kNoNetwork)}, 0};
    bool NodesEnabled = false;
    bool NetworkCommandsEnabled = false;
    QString Caption;

    friend bool operator==(const StatusDisplay &, const StatusDisplay &) = default;
};

class StatusDiagnosisController : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDemoIntervalMs = 500;
    static constexpr int kTimer1IntervalMs = 500;
    // The rest between two polls (and the event history's pause), ms.
    static constexpr int kPollPauseMs = 250;
    static constexpr quint16 kAllMonitorGroups = 0x3FE;
    static constexpr const char *kActivated = "Status and Fault Diagnoses: ACTIVATED";
    static constexpr const char *kOffline =
        "You are currently OFFLINE, in order to view status real-time you must first establish communication "
        "with the unit.\rSelect the \"Go Online\" option from the main window to establish communication.";
    static constexpr const char *kScanFirst = "Please scan network first !";
    static constexpr const char *kCommLost = "Communication has been lost.";
    static constexpr const char *kNotScanned = "Network has not been scanned !, would you like to scan it now ?";
    static constexpr const char *kAllEventsRead = "All events read.";
    // The scheduler's key of a start that waits for the line.
    static constexpr const char *kStartKey = "Diagnostics On";

    // unit: the diagnosis unit's state, kept by whoever makes the window.
    StatusDiagnosisController(DriveSession &session, IPrompt &prompt, IWaiter &waiter, StatusUnitState &unit,
                              QObject *parent = nullptr);
    ~StatusDiagnosisController() override;

    // The keypad whose token routines the loop calls (may be null: no keypad).
    void setKeypad(OperatorPanelController *keypad) { m_keypad = keypad; }
    // The main window's network scan and network tree (through the window's hooks).
    void setNetworkHooks(std::function<void()> scan, std::function<void()> tree)
    {
        m_scanNetwork = std::move(scan);
        m_showTree = std::move(tree);
    }

    // ---- Window life ---------------------------------------------------------------------------
    // The show: the loop's flags, the caption and the node list (with the scan question on an
    // unscanned multi-drop line). The event log is the window's.
    void FormShow();
    // The close: the loop and the demonstration stopped, the keypad hidden.
    void FormClose();
    // "Close" and "Exit": the stop flags set, the keypad request dropped.
    void CloseBClick();

    // ---- Commands ------------------------------------------------------------------------------
    void StartStatClick();
    void STOPBClick();
    void DemoModeClick();
    void DemoTimerTimer();
    void Timer1Timer();
    // "&Keypad".
    void DigitalOperator1Click();
    void Node1Change(const QString &item);
    void ScanNetwClick();
    void SHOWNWClick();
    // The event history's "Refresh" and "Cancel".
    void btnEvntHist_ReadClick();
    void btnEvntHist_StopClick();
    // The entries of the event history that begin with "fault #".
    QStringList FaultHistoryEntries() const;

    // ---- The poll --------------------------------------------------------------------------------
    // One poll; true in every case (a failed read greys the display until a poll succeeds; a
    // cancelled one leaves it as it was).
    bool ReadStatusBlock();
    void RefreshStatusDisplay();
    void Setbar(int Bar1);

    // ---- State -------------------------------------------------------------------------------------
    const StatusDisplay &Display() const { return m_display; }
    bool DemoRunning() const { return m_demoRunning; }
    // The status loop is the line scheduler's client.
    bool LoopRunning() const;
    // A pass is on the line (a loop that was stopped may still unwind).
    bool PassInProgress() const { return m_passInProgress; }
    bool StopFlag() const { return m_stop; }
    bool HistoryCancelled() const;
    bool KeypadRequested() const { return m_keypadRequest; }
    // The address of the poll: the selected node on a multi-drop line, else CurrentDeviceAddress.
    std::optional<quint8> PollAddress() const;

signals:
    void displayChanged();
    void demoRunningChanged(bool running);

private:
    void publish();
    void setDemo(bool running);
    void stopLoop();
    void loopStopped();
    void pass();
    void readEventHistory();
    void readFailed();
    void linkClosed();
    void refillNodes(NodeSelection selection);
    void applySelectedNode();
    void inform(const QString &text, PromptIcon icon);
    void commLost();
    bool driveOnline() const;

    DriveSession &m_session;
    IPrompt &m_prompt;
    IWaiter &m_waiter;
    StatusUnitState &m_unit;
    OperatorPanelController *m_keypad = nullptr;
    std::function<void()> m_scanNetwork;
    std::function<void()> m_showTree;

    StatusDisplay m_display;
    StatusDisplay m_published;
    bool m_stop = true;
    bool m_keypadRequest = false;
    bool m_demoRunning = false;
    bool m_passInProgress = false;
    bool m_loopStarted = false; // the scheduler runs our loop (or a start waits for the line)
};

} // namespace q740
