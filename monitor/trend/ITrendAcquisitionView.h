#pragma once

// What the trend recorder's acquisition loop asks of its window, and the record of the window's
// choices it takes at "Trender On". The window implements the view; tests give a recording
// stand-in. The loop draws on the chart through the chart rules and tells the view only what
// the chart rules do not hold: the controls a run locks, the recording buttons, the keypad menu.

#include "model/Currency.h"

#include <QDateTime>
#include <QString>

#include <array>

namespace q740 {

// The window's choices a run starts from (the signal choice is the chart rules' settings).
struct TrendAcquisitionSettings
{
    // The text of each slot's node box ("Node 007", or "No Network").
    std::array<QString, 6> nodeText;
    // Triggerchannel's item: 0 "Auto", 1..6 "Signal 1".."Signal 6".
    int triggerChannel = 0;
    // TRIGGERLEV's text.
    QString triggerLevel;
    // "Single shot".
    bool singleShot = false;
    // chkLongTerm, with its automatic start ("Automatic Start") or start and stop ("Automatic
    // Start and Stop") and their dates (invalid: an empty edit).
    bool longTerm = false;
    bool automaticStart = false;
    bool automaticStartStop = false;
    QDateTime longTermStart;
    QDateTime longTermStop;
    // The sample box's text, as the event log names the rate.
    QString sampleBoxText;
};

class ITrendAcquisitionView
{
public:
    virtual ~ITrendAcquisitionView() = default;

    // The "Trender" page comes to the front.
    virtual void ShowTrenderPage() = 0;
    // Automatic playback ends when it runs (the rewind command's way).
    virtual void EndAutomaticPlayback() = 0;
    // Running: the controls a run must not change are locked and the chart's hints are off;
    // otherwise they are usable again, as far as online or playback-only use allows.
    virtual void SetRunControls(bool running) = 0;
    // Recording armed: "Rec. Off" usable, "Rec. On", the long-term controls, "&Save" and copying
    // not; the reverse when not armed.
    virtual void SetRecordingButtons(bool recordingOn) = 0;
    // "Rec. Off": the recording ends and its file is closed.
    virtual void TurnRecordOff() = 0;
    // The "&Keypad" menu item.
    virtual void SetKeypadMenuEnabled(bool enabled) = 0;
    // Triggerchannel shows its item (0: "Auto").
    virtual void SetTriggerChannel(int item) = 0;
    // The trigger is tested each round (its lamp blinks).
    virtual void SetTriggerArmed(bool armed) = 0;
    // Each slot's chart channels set up for its signal, the ones whose On box is checked shown.
    virtual void SetupTrendChannels() = 0;
    // A slot's last read failed: its label greyed until a read succeeds.
    virtual void SetSlotStale(int slot, bool stale) = 0;
    // The chart's time window of the run (the range playback's rewind comes back to).
    virtual void SetTimeWindow(double minimum, double maximum) = 0;
    // The demonstration (the recorder's offline show of simulated values).
    virtual bool DemoRunning() const { return false; }
    virtual void StopDemo() {}
};

} // namespace q740
