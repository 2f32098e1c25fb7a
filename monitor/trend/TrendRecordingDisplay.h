#pragma once

// What the trend recorder window shows of its recording commands: whether a recording is armed
// ("Rec. Off" usable, "Rec. On" and the long-term panel not), whether the six signal boxes may be
// changed, and whether "&Save" and the copy to the clipboard are usable. The commands send it after
// each of their steps that changes it; "Playback" is usable again after every one of them.

namespace q740 {

struct TrendRecordingDisplay
{
    bool armed = false;
    bool signalChoice = true;
    bool saveCommands = true;

    // The steps that end with the choice open and nothing armed hand the window's controls back
    // as after a run.
    bool controlsReleased() const { return !armed && signalChoice; }

    bool operator==(const TrendRecordingDisplay &) const = default;
};

} // namespace q740
