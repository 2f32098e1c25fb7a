#pragma once

// The trend recorder's acquisition loop without its window. "Trender On" checks the link and the
// window's choices, locks the window, builds the read plan of the six slots and makes the loop a
// client of the session's line scheduler: its first pass reads the scaling maxima of the drives,
// every later pass is one round: the trigger test, each slot read (a drive once per round, one
// request per register group it needs), a chart sample, and the round's tail (the CSV ring, every
// n-th round into the recording file, the keypad's turn). Passes run one at a time from the event
// loop, so the window stays live and nothing waits for the line; the recording's stop flag
// (TrendFileWriter::TrendStopRequested) is the cancel flag of every read, so a stop ends a read
// at its next wait.
//
// A read that fails on an open link is not taken as a value: the slot's chart point repeats the
// one before, its label is greyed until a read succeeds, and the round goes neither into the
// ring nor into the recording.

#include "monitor/panel/MonitorReadPlan.h"
#include "monitor/trend/ITrendAcquisitionView.h"
#include "monitor/trend/TrendAcquisitionRules.h"
#include "monitor/trendfile/TrendFileFormat.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <array>
#include <functional>

struct OscilUnitState;

namespace q740 {

class DriveSession;
class IPrompt;
class OperatorPanelController;
class TrendChartController;
class TrendCsvRing;
class TrendFileWriter;

namespace TrendAcquisitionText {
inline constexpr const char *Offline =
    "You are currently OFFLINE, in order to use the trend recorder real-time you must first establish "
    "communication with the unit.\rSelect the \"Go Online\" option from the main window to establish "
    "communication.";
inline constexpr const char *ScanFirst = "Please scan network first!";
inline constexpr const char *PlaybackOnly = "Option not active, playback mode only!";
inline constexpr const char *TriggerNotActivated = "Trigger channel selected is not activated!";
inline constexpr const char *NoSignals =
    "No trend signals selected, please use dropdown boxes below to select signals.";
inline constexpr const char *CommunicationLost = "Communication has been lost.";
inline constexpr const char *CommunicationFailed =
    "Communication failed, Trend recorder stopped!, Press Start to Retry.";
inline constexpr const char *StartRecordingRate = "Start Trend Recorder: Recording ON, Rate:";
inline constexpr const char *StartRecordingCustom = "Start Trend Recorder: Recording ON, Custom Rate: ";
inline constexpr const char *StartNotRecording = "Start Trend Recorder: Recording OFF";
inline constexpr const char *Stop = "Stop Trend Recorder";
} // namespace TrendAcquisitionText

// The chart holds at most this many samples of a run before it starts again.
inline constexpr int kTrendChartSamples = 50000;

class TrendAcquisitionLoop : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    // oscil: the recorder unit's trigger and divisor state. keypad: the keypad's controller (null:
    // no keypad takes turns).
    TrendAcquisitionLoop(DriveSession &session, ITrendAcquisitionView &view, TrendChartController &chart,
                         TrendFileWriter &writer, TrendCsvRing &ring, OscilUnitState &oscil, IPrompt &prompt,
                         OperatorPanelController *keypad = nullptr, QObject *parent = nullptr);
    ~TrendAcquisitionLoop() override;

    void setKeypad(OperatorPanelController *keypad) { m_keypad = keypad; }
    // The time of ring rows and of the long-term window (null: the system clock).
    void setClock(Clock now) { m_now = std::move(now); }

    // ---- Commands of the window ---------------------------------------------------------------
    // "Trender On". Nothing while the loop runs or a stopped loop's pass is still unwinding.
    void StartBClick(const TrendAcquisitionSettings &settings);
    // "Trender Off"; also the end of every run, so a running recording ends with it.
    void StopBClick();
    // "C&lear": the chart and the ring emptied.
    void ClearBClick();
    // Triggerchannel changed: "Auto", or a signal not selected, disarms a running trigger; "Auto"
    // while stopped is taken at once, another channel at the next start.
    void TriggerchannelChange(int item);
    // Edge changed: item 1 is "Fall".
    void EdgeChange(int item);
    // The trigger level left (or Enter): the text the edit shows then; a text that is no number
    // keeps the level as it was.
    QString TRIGGERLEVExit(const QString &text);
    // The sample box changed: the divisor of its item; true when "Set Custom Rate" is usable.
    bool SampleboxChange(int item);
    // "Set Custom Rate" closed with the dialog's rate.
    void CustomRateChosen(quint16 rate);
    // "&Keypad".
    void DigitalOperator1Click();
    // The window closes: the loop leaves the scheduler (a pass on the line ends at its checks) and
    // the controls it locked come back; a running recording is left to the window.
    void stopLoop();

    // ---- State --------------------------------------------------------------------------------
    // The loop is the line scheduler's client (the demonstration is not: it has its own state).
    bool Running() const;
    // A pass is on the line (its requests may be waiting).
    bool InPass() const { return m_inPass; }
    const std::array<TSignalSlot, 6> &TrendSlots() const { return m_slots; }
    bool TriggerArmed() const { return m_trigger.armed; }
    bool TriggerHit() const { return m_trigger.hit; }
    int TrendSampleIndex() const { return m_sampleIndex; }
    int SampleRoundCounter() const { return m_roundCounter; }
    // The window of long-term recording (invalid: unbounded on that side).
    QDateTime RecordingStartTime() const { return m_datRecordingStartTime; }
    QDateTime RecordingStopTime() const { return m_datRecordingStopTime; }
    bool TrendPanelTrigger() const { return m_keypadRequest; }

    // One pass of the loop (a step of the line scheduler).
    void Pass();

    // The address a slot reads: CurrentDeviceAddress unless multi-drop, else the three digits
    // after "Node " in its node box; 0 when they are no address (the slot then reads nothing).
    int GetSlotNode(int slot);
    // The slot's value as last read (0 for a slot without a signal).
    Currency SlotSignalValue(int slot);

private:
    QDateTime now() const;
    void prepare();
    bool ReadSlotMaxima(int slot);
    bool readSlot(int slot);
    void takeSlotValues(int owner);
    bool inRecordingWindow() const;
    void plotSlot(int slot);
    // The chart values of a slot at the newest sample repeat the sample before.
    void repeatPreviousSample(int slot);
    void storeRound();
    // The run's state cleared (the trigger, the long-term window, the keypad request).
    void clearRun();
    // The loop's end seen by a pass: the run cleared, "Trender Off" unless the user stopped it, an
    // open keypad handed the line.
    void endRun();
    void finish();
    void linkLost();
    void onLinkClosed();

    DriveSession &m_session;
    ITrendAcquisitionView &m_view;
    TrendChartController &m_chart;
    TrendFileWriter &m_writer;
    TrendCsvRing &m_ring;
    OscilUnitState &m_oscil;
    IPrompt &m_prompt;
    OperatorPanelController *m_keypad = nullptr;
    Clock m_now;

    TrendAcquisitionSettings m_settings;
    std::array<TSignalSlot, 6> m_slots{};
    std::array<Currency, 6> m_values{};
    std::array<bool, 6> m_stale{};
    TReadNodes m_readNodes;
    TrendTriggerState m_trigger;
    QDateTime m_datRecordingStartTime;
    QDateTime m_datRecordingStopTime;
    int m_sampleIndex = 0;
    int m_roundCounter = 0;
    bool m_keypadRequest = false;
    bool m_inPass = false;
    bool m_prepared = false;
    bool m_lostShown = false;
    bool m_userStop = false;
};

} // namespace q740
