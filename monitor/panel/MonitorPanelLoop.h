#pragma once

// The monitor panel's polling loop without its window. "Monitor On" makes the loop a client of
// the session's line scheduler: its first pass prepares the read plan and the scaling maxima of
// the four meters, every later pass handles one meter (reading the groups its node needs once per
// round) and hands an open keypad its turn. Passes run one at a time from the event loop, so the
// window stays live and nothing waits for the line.

#include "monitor/panel/MonitorReadPlan.h"

#include <QObject>
#include <QString>

#include <array>

namespace q740 {

class DriveSession;
class IMonitorPanelView;
class IPrompt;
class OperatorPanelController;

class MonitorPanelLoop : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kOffline =
        "You are currently OFFLINE, in order to use the monitor panel real-time you must first establish "
        "communication with the unit.\rSelect the \"Go Online\" option from the main window to establish "
        "communication.";
    static constexpr const char *kScanFirst = "Please scan network first !";
    static constexpr const char *kCommunicationFailed =
        "Communication failed, monitor function stopped!, Press Start to Retry.";
    static constexpr const char *kCommunicationLost = "Communication has been lost.";

    // prompt: the messages. keypad: the keypad's controller (null: no keypad takes turns).
    MonitorPanelLoop(DriveSession &session, IMonitorPanelView &view, IPrompt &prompt,
                     OperatorPanelController *keypad = nullptr, QObject *parent = nullptr);
    ~MonitorPanelLoop() override;

    // ---- Commands of the window ---------------------------------------------------------------
    // "Monitor On". Nothing while the loop runs or a stopped loop's pass is still unwinding.
    void StartBClick();
    // "Monitor Off".
    void STOPBClick();
    // "Close" and "E&xit"; also the close box.
    void ExitButtonClick();
    bool FormCloseQuery();
    void FormClose();
    // "&Keypad".
    void DigitalOperator1Click();

    // ---- State --------------------------------------------------------------------------------
    bool Running() const;
    // A pass is on the line (its requests may be waiting).
    bool InPass() const { return m_inPass; }
    bool MonitorStopRequested() const { return m_stopRequested; }
    bool KeypadOpenRequest() const { return m_keypadOpenRequest; }
    int CurrentSlot() const { return m_currentSlot; }
    const std::array<TSignalSlot, 4> &MonitorSlots() const { return m_slots; }
    // Simulated values instead of the drive's (the demonstration).
    void setSimulate(bool simulate) { m_simulate = simulate; }

    // One pass of the loop (a step of the line scheduler).
    void Pass();

    // The address a meter reads: CurrentDeviceAddress unless multi-drop, else the three digits
    // after "Node " in its node box; 0 when they are no address.
    int GetSlotNode(int Meter) const;

private:
    IPrompt &prompt() const { return m_prompt; }
    void prepare();
    bool ComputeSlotMaxima(int Meter);
    void EndMonitoring();
    void AbortMonitoring();
    // The loop leaves the scheduler.
    void finish();
    void onLinkClosed();

    DriveSession &m_session;
    IMonitorPanelView &m_view;
    OperatorPanelController *m_keypad = nullptr;
    IPrompt &m_prompt;

    std::array<TSignalSlot, 4> m_slots{};
    bool m_stopRequested = false;
    bool m_keypadOpenRequest = false;
    int m_currentSlot = 0;
    TReadNodes m_readNodes;
    bool m_inPass = false;
    bool m_prepared = false;
    bool m_userStop = false;  // the stop came from the user, not from a failure
    bool m_lostShown = false; // "Communication has been lost." shown for this run
    bool m_simulate = false;
};

} // namespace q740
