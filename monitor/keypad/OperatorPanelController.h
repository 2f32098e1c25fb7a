#pragma once

// The keypad without its window: the poll cycle that sends the keys' commands to the drive and
// reads back its LEDs, fault, reference and monitor lines; the token routines the monitor, trend
// and diagnosis windows call to share the line with it; the reference knob's conversions and the
// node selection. Works on the DriveSession it is given and on CurrentDeviceAddress; the window
// shows Display() and hands the key presses in.
//
// The controller owns no timer: the window's 10 ms timer calls Timer1Timer while Timer1Enabled(),
// its 500 ms timer calls CommLostTimerTimer while CommLostTimerEnabled() and its blink timer calls
// BlinkTimerTimer while BlinkTimerEnabled(). A tick only asks the session's line scheduler for a
// cycle; the cycle (UpdateKeypad) runs as one step of the scheduler, so cycles never nest and
// never overlap another client's requests. The FAULT LED, and the RUN LED while a stop is asked
// for, blink on the controller's clock, not once per cycle: the cycles come as fast or as bunched
// as the line allows (in bursts while another window polls beside the keypad), and a fault must be
// seen.

#include "link/KroModbusTypes.h"
#include "model/Currency.h"
#include "monitor/keypad/KeypadCommand.h"
#include "monitor/keypad/KeypadStop.h"
#include "session/LineClicks.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>
#include <functional>

struct PanelUnitState;

namespace q740 {

class DriveSession;
class IPrompt;
class IKeypadWindow;

// Everything the keypad window shows; the cycle changes it, the window paints what changed.
struct KeypadDisplay
{
    bool RunLed = false;
    bool StopLed = false;
    bool FwdLed = false;
    bool RevLed = false;
    bool FaultLed = false;
    bool CseqLed = false; // serial sequence (run command) control
    bool CrefLed = false; // serial reference control
    bool FaultDisplayVisible = false;
    QString FLT0L;        // fault code line ("EF5")
    QString FLT0F;        // fault text line
    bool CommLostBlinking = false; // the 500 ms blink of "Warning Communication Lost" runs
    bool CommLostVisible = false;
    // The FAULT LED or the RUN LED blinks: the window's blink timer ticks.
    bool LedsBlinking = false;
    // The drive does not answer or the link is gone: the LEDs are dark and the values shown are
    // the last ones read, shown greyed.
    bool ValuesStale = false;
    QString Ext1;         // unit of the reference
    QString REFEXT = QStringLiteral("Hz");
    QString MaxFreqLabel;
    QString MinFreqLabel;
    QString REF1 = QStringLiteral("0.00");
    bool REF1Enabled = false;
    Currency KnobPosition; // percent, 0 to 100
    bool KnobEnabled = false;
    bool OnEnabled = false;
    bool OffEnabled = false;
    // The key images, disabled while their command is sent.
    bool Run1Enabled = true;
    bool Stop1Enabled = true;
    bool Rev1Enabled = true;
    bool Reset1Enabled = true;
    // Values of the five monitor lines and the display lines that copy them.
    std::array<QString, 5> SIG;
    QString Label4;
    QString RefLabel = QStringLiteral("0.00");
    QString Mon1Text;
    QString Mon2Text;

    friend bool operator==(const KeypadDisplay &, const KeypadDisplay &) = default;
};

// What the keypad last showed whole of the drive: taken when a cycle has read the drive's LEDs, and
// when the drive is shown lost. The keys are judged by it, never by a cycle half done (a click can
// come inside one of its request waits, between its first answer and its LED reads).
struct KeypadPicture
{
    bool commLost = false;          // the drive did not answer (or the link is gone)
    bool serialControlSeen = false; // under serial sequence control when it last answered
    bool controlOn = false;         // the CSEQ LED was lit
    bool referenceOn = false;       // the CREF LED was lit
    bool running = false;
    bool reverse = false;
};

// One monitor line's choice: the item of its list (0 is "NOT USED"), the MonitorTable row of the
// signal (-1 for none) and the item's text (the signal's title).
struct KeypadMonitorChoice
{
    int ItemIndex = 0;
    int Row = -1;
    QString Text;
};

class OperatorPanelController : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<qint64()>; // monotonic milliseconds

    static constexpr int kTimer1IntervalMs = 10;
    static constexpr int kCommLostIntervalMs = 500;
    // A blinking LED is lit this long, then dark as long, from the moment it starts to blink.
    static constexpr qint64 kBlinkPhaseMs = 500;
    // How often the window looks at the blink's phase: a change shows at most this late.
    static constexpr int kBlinkTickMs = 50;
    // How long SERIAL OFF waits for a motor that is stopping after the keypad's STOP.
    static constexpr qint64 kSerialOffWaitMs = 30000;
    static constexpr const char *kActivated = "Keypad: ACTIVATED";
    static constexpr const char *kStopDriveFirst = "Stop the Q740 first.";

    // prompt: the messages. unit: the keypad's unit state, kept by whoever makes the keypad.
    // clock: empty means a monotonic clock.
    OperatorPanelController(DriveSession &session, IPrompt &prompt, PanelUnitState &unit, Clock clock = {},
                            QObject *parent = nullptr);
    ~OperatorPanelController() override;

    void setWindow(IKeypadWindow *window) { m_window = window; }

    // ---- Token routines of the polling windows ------------------------------------------------
    // Once per loop pass. Keypad not shown: with PanelTrigger set the keypad gets the turn, the
    // trigger is cleared and the keypad shown; otherwise the turn stays with the loops. Keypad
    // shown: it gets the turn.
    void SynchronizeWithKeypad(bool &PanelTrigger);
    // The windows' "Keypad" command: a shown keypad comes to the front; with the caller's loop
    // running PanelTrigger is set (the loop shows the keypad at its next pass); otherwise the
    // keypad gets the turn and is shown.
    void DigitalOperator1Click(bool CallerIsActive, bool &PanelTrigger);
    // The caller's window closes or its loop ends: the ticks stop and a shown keypad is closed.
    void HideKeypad();

    // ---- Life ---------------------------------------------------------------------------------
    // The window is shown: "Keypad: ACTIVATED", pending commands, a STOP asked for earlier and
    // the closing flag cleared, the reference re-read at the next cycle; the keypad becomes the
    // scheduler's client and its timer runs, unless the program runs its offline demonstration
    // (then it does not poll).
    void Activate();
    // The window closes: the closing flag cancels a request in progress (but a STOP's), the
    // keypad leaves the scheduler (KeypadActive cleared, the turn back with the loops) and the ticks
    // stop. The commands still pending go with it, but a STOP: that goes out on its own (KeypadStop).
    void Deactivate();

    // ---- Ticks and the cycle ------------------------------------------------------------------
    bool Timer1Enabled() const { return m_timer1Enabled; }
    // Nothing in multi-drop mode before the network was scanned; otherwise asks the scheduler for
    // a cycle (granted at once with no loop running, after the next loop pass while one runs).
    void Timer1Timer();
    bool CommLostTimerEnabled() const { return m_display.CommLostBlinking; }
    void CommLostTimerTimer();
    bool BlinkTimerEnabled() const { return m_display.LedsBlinking; }
    // The blinking LEDs lit or dark as the clock's phase says.
    void BlinkTimerTimer();
    // One poll cycle against CurrentDeviceAddress; a step of the line scheduler.
    void UpdateKeypad();

    // ---- Keys ---------------------------------------------------------------------------------
    // Serial control ON and OFF replace each other: the one asked for last is the one sent (an
    // OFF that waits for the motor to stop is dropped by an ON). A STOP is for the drive addressed
    // now (PressStop); any other command on a closed keypad is dropped.
    void SetPending(KeypadCommand command);
    bool Pending(KeypadCommand command) const;
    // What the keypad last showed whole, for judging a press of its STOP key.
    KeypadStopPress StopPress() const;
    // A STOP for the drive it was pressed for: see KeypadStop.
    void PressStop(const KeypadStopTarget &target) { m_stop.press(target); }
    // The knob moved (percent 0 to 100): REF1 shows the reference it stands for.
    void FKNOBPositionChange(Currency position);
    // The reference typed into REF1.
    void SetReferenceText(const QString &text);
    // REF1 left (or Enter): online with serial reference control, REFERENCE is made pending and the
    // knob follows the value; true then. The confirmation question is the window's.
    bool REF1Exit();
    // A node of the node list chosen: its address becomes CurrentDeviceAddress and the reference
    // is re-read; "No Network" changes nothing.
    void NODE1Change(const QString &item);

    // ---- Monitor lines ------------------------------------------------------------------------
    void SetMonitorItemCount(int count) { m_monitorItemCount = count; }
    int MonitorItemCount() const { return m_monitorItemCount; }
    // slot: 1 to 5.
    void SetMonitorChoice(int slot, const KeypadMonitorChoice &choice);
    // The MonitorTable row of the signal chosen for slot 1..5; -1 when none.
    int GetNum(int SignalIndex) const;
    // The slot's list has a signal chosen (an item after "NOT USED").
    bool SignalIsSelected(int SignalIndex) const;

    // ---- State --------------------------------------------------------------------------------
    const KeypadDisplay &Display() const { return m_display; }
    // What the keypad last showed whole; the keys are judged by it.
    const KeypadPicture &Picture() const { return m_picture; }
    bool StopRequested() const { return m_stopRequested; }
    // The drive was shown lost (it did not answer, or the link is gone): a key's command cannot be
    // sent now. Kept when the keypad closes, and a cycle cut short by the close is no lost drive:
    // it is what the keypad last knew of the drive.
    bool CommLost() const { return m_picture.commLost; }
    // The drive was under serial sequence control when it last answered.
    bool SerialControlSeen() const { return m_picture.serialControlSeen; }
    bool Running() const { return m_picture.running; }
    bool Reverse() const { return m_picture.reverse; }
    bool Closing() const { return m_closing; }

signals:
    // The display changed (at the end of a cycle, and while a key's command is sent).
    void displayChanged();
    void timer1EnabledChanged(bool enabled);

private:
    enum class RunState { Stopped, Running, Unknown };

    // Requests of the cycle: an error is not shown, it shows as what the keypad displays.
    static constexpr TKroModbus_Options kQuiet = kmoAutoIgnoreError;
    // The run and frequency sources of serial control (the CSEQ and CREF LEDs).
    static constexpr qint64 kSerialRunSource = 2;
    static constexpr qint64 kSerialFrequencySource = 3;

    void setTimer1(bool enabled);
    void publish();
    void setLabel(QString &label, const QString &text);
    void lightLed(bool &led);
    void darkenLed(bool &led);
    void showDirection();
    // The LED blinks: lit in the first half of each period since since (set now when it is -1).
    void blink(bool &led, qint64 &since);
    void clearFault();
    // No answer or no link: LEDs dark, values greyed, the warning blinks; the commands still
    // pending are dropped, except a STOP, which waits for the drive to answer again.
    void showCommLost();
    void onLinkClosed();
    void onLinkOpened();
    // Another drive is addressed (by the keypad's node list or another window's).
    void onNodeChanged();
    // What the keypad shows now is whole: the keys are judged by it from now on.
    void takePicture();

    bool readItem(quint8 address, int index, Currency &value, const bool *cancel);
    bool writeItem(quint8 address, int index, Currency value);
    // The reference signal's row, minimum and maximum.
    int referenceRow() const;
    Currency referenceSignalMinimum() const;
    Currency referenceSignalMaximum() const;
    // The knob's 100 %; mayRead: a cycle may ask the drive (otherwise the last cycle's reading).
    Currency referenceMaximum(quint8 address, bool mayRead);
    RunState quietRunState(quint8 address);
    // "Stop the Q740 first.", after the cycle on the line.
    void warnStopDriveFirst();
    // The quiet stopped-check: a running drive gets "Stop the Q740 first.", a failed read nothing.
    bool checkStopped(quint8 address);

    // Step 2: false ends the cycle.
    bool sendPendingCommand(quint8 address);
    // A key's command, written by write with the key disabled meanwhile.
    void sendKeyCommand(KeypadCommand command, const std::function<bool()> &write);
    void sendReference(quint8 address);
    bool serialOn(quint8 address);
    bool serialOff(quint8 address);
    bool updateLeds(quint8 address);
    void updateMonitorLine(quint8 address);

    DriveSession &m_session;
    IPrompt &m_prompt;
    PanelUnitState &m_unit;
    // A warning found during a cycle is shown after it: inside the cycle it would hold the line.
    LineClicks m_afterCycle;
    Clock m_clock;
    IKeypadWindow *m_window = nullptr;
    KeypadStop m_stop;

    KeypadDisplay m_display;
    KeypadDisplay m_published;
    // The commands pending but a STOP, which m_stop holds.
    std::array<bool, kKeypadCommandCount> m_pending{};
    std::array<KeypadMonitorChoice, 5> m_monitor{};
    int m_monitorItemCount = 0;
    bool m_timer1Enabled = false;
    bool m_closing = false;
    KeypadPicture m_picture;
    bool m_rereadReference = false;
    bool m_stopRequested = false;
    bool m_running = false;
    bool m_reverse = false;
    // When the FAULT LED and the RUN LED began to blink (ms on the clock); -1 while they do not.
    qint64 m_faultBlinkSince = -1;
    qint64 m_runBlinkSince = -1;
    bool m_serialControlSeen = false;
    // When SERIAL OFF first found the motor still stopping; -1 while it does not wait.
    qint64 m_serialOffWaitSince = -1;
};

} // namespace q740
