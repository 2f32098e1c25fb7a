#pragma once

// What the trend recorder's recording commands read from and set in the recorder window: the
// command buttons that follow the recording, the long-term panel's base name and start/stop
// edits, automatic playback, the signal choice and the folder of the short recording. The window
// implements it; tests use the window itself.

#include <QDateTime>
#include <QString>

namespace q740 {

class ITrendRecordingHost
{
public:
    virtual ~ITrendRecordingHost() = default;

    // Ends automatic playback when it runs.
    virtual void endAutomaticPlayback() = 0;
    // A signal is chosen in at least one of the six signal boxes.
    virtual bool anySignalSelected() const = 0;
    // The folder of the short recording "Q740OSC.TMP".
    virtual QString recordingFolder() const = 0;

    // The window's controls after a run or a recording (its Enable_control).
    virtual void enableControls() = 0;
    // Armed: "Rec. Off" usable, "Rec. On" and the long-term controls not; the reverse when not.
    virtual void setRecordingArmed(bool armed) = 0;
    virtual void setSignalChoiceEnabled(bool enable) = 0;
    virtual void setPlaybackEnabled(bool enable) = 0;
    // "&Save" and the menu's copy to the clipboard.
    virtual void setSaveCommandsEnabled(bool enable) = 0;

    // The base name shown in the long-term panel.
    virtual void setLongTermBaseName(const QString &name) = 0;
    // The automatic start and stop edits; an invalid date-time is an empty edit.
    virtual QDateTime longTermStart() const = 0;
    virtual QDateTime longTermStop() const = 0;
    virtual void setLongTermStart(const QDateTime &at) = 0;
    virtual void setLongTermStop(const QDateTime &at) = 0;
};

} // namespace q740
