#pragma once

// The auto-tuning panel's logic: the show handler's state, the 50 ms status tick that sends a
// pending start command and lights the panel's lamp from the drive's operation state, and the
// Start and Close buttons. The panel holds the line while it is shown, so the heartbeat stays off
// it, and a tick that finds another request on the line waits for the next one. The window runs
// the timer as timer1EnabledChanged says and shows what the controller reports.

#include "model/VarDriveState.h"
#include "monitor/keypad/KeypadUnits.h"

#include <QObject>
#include <QString>

#include <memory>

namespace q740 {

class DriveSession;
class IPrompt;

namespace AutoTuneText {
inline constexpr const char *Caption = "Auto Tuning";
inline constexpr const char *CaptionOnline = "Q740 Auto Tuning : ONLINE";
inline constexpr const char *CaptionOffline = "Q740 Auto Tuning : OFFLINE";
inline constexpr const char *Activated = "Auto Tuning: ACTIVATED";
inline constexpr const char *StartOnlineOnly = "Auto Tuning Start Command is only available ONLINE!";
inline constexpr const char *ConfirmStart =
    "Auto tuning turns the motor. Make sure that the motor may rotate freely and that nobody is near the "
    "machine.\r\rStart Auto Tuning?";
inline constexpr const char *HelpTopic = "AutoTuning";
} // namespace AutoTuneText

class AutoTuneController : public QObject
{
    Q_OBJECT

public:
    static constexpr int kTimer1IntervalMs = 50;

    // prompt: the messages. unit: the panel's unit state, kept by whoever makes the panel.
    AutoTuneController(DriveSession &session, IPrompt &prompt, AutoTuneUnitState &unit, QObject *parent = nullptr);
    ~AutoTuneController() override;

    // The show handler, after the window has filled its signal lists: the caption to show.
    QString FormShow();
    // The window closes: the timer stops and the line is free again.
    void FormClose();
    // The status tick (Timer1): polls while polling is enabled and the node is known.
    void Timer1Timer();
    // "&Start Auto Tuning": online, the start command goes with the next tick.
    void StartClick();

    bool Timer1Enabled() const { return m_timer1Enabled; }
    bool StartRequested() const { return m_startRequest; }
    bool LedLit() const { return m_ledLit; }
    const AutoTuneUnitState &unit() const { return *m_unit; }

signals:
    void timer1EnabledChanged(bool enabled);
    void ledChanged(bool lit);

private:
    void setTimer1Enabled(bool enabled);
    void UPDATE_STATUS();

    DriveSession &m_session;
    IPrompt &m_prompt;
    AutoTuneUnitState *m_unit;
    std::unique_ptr<LineHoldScope> m_hold;
    bool m_timer1Enabled = false;
    bool m_startRequest = false;
    // Passed to every request; nothing in the panel sets it.
    bool m_cancel = false;
    bool m_ledLit = false;
};

} // namespace q740
