#pragma once

// The rules of moving through a played-back trend recording: the scroll steps of the playback
// buttons and when they may go, the slide bar's place in time, the tick of automatic playback at
// its speed, the clock texts and chart hints of the recorder's clock tick, and the blinking of the
// trigger and recording indicators. Times are day values (DayTime.h).

#include "foundation/KroShared.h"
#include "monitor/stripchart/StripChartTypes.h"

#include <QDate>
#include <QString>

namespace q740 {

// The scroll steps: one second and a tenth of a second, in days.
inline constexpr TDateTime kPlaybackFastStep = 1.0 / 86400.0;
inline constexpr TDateTime kPlaybackStep = 1.0 / 864000.0;
// The recorder's clock tick outside automatic playback, ms.
inline constexpr int kRecorderClockInterval = 250;
// The speed bar's range.
inline constexpr int kPlaybackSpeedMin = 1;
inline constexpr int kPlaybackSpeedMax = 20;

namespace TrendPlaybackText {
inline constexpr const char *NoSignals = "NO PLAYBACK SIGNALS SELECTED!";
inline constexpr const char *NoRecording = "Data file does not exist.";
inline constexpr const char *OpenFilter = "Q740 Trend Recorder Files (*.Q7O)|*.Q7O|";
inline constexpr const char *OpenTitle = "Open Q740 Trend Recorder Files";
inline constexpr const char *OpenName = "*.Q7O";
inline constexpr const char *HintPlot = "DRAW MODE: Click here to activate the measurement cursor";
inline constexpr const char *HintZoom = "ZOOM MODE: Hold right mouse button down to draw zoom box";
inline constexpr const char *HintCursor = "CURSOR MODE: Click right mouse button to hide cursor";
inline constexpr const char *HintScroll = "Hold left mouse button down to scroll";
} // namespace TrendPlaybackText

// Automatic playback ticks every 25 × (21 − speed) ms: 500 ms at speed 1, 25 ms at 20 (a speed
// outside the bar's range counts as its nearest end).
int AutoPlaybackInterval(int speed);

// Reverse steps go only with a file loaded and while the window starts after the recording does.
bool CanStepBack(bool loaded, TDateTime windowStart, TDateTime recordingStart);
// Forward steps go only with a file loaded and while the window does not end after the last
// sample (a negative end time stands for "no end known").
bool CanStepForward(bool loaded, TDateTime windowEnd, TDateTime recordingEnd);
// Automatic playback has reached the end: the window ends after the last sample.
bool PlaybackAtEnd(TDateTime windowEnd, TDateTime recordingEnd);

// Where the window starts for the slide bar at position of total: the bar maps linearly onto time
// from the recording's start to its last sample, not onto sample numbers.
TDateTime PlaybackWindowStart(TDateTime recordingStart, TDateTime recordingEnd, int total, int position);

// The clock of the status line in the program's 24-hour form, "hh:mm:ss" (the am/pm choice is the
// X axis's alone); the date in the system's short date form, as the program's files and reports
// write it.
QString RecorderClockText(TDateTime now);
QString RecorderDateText(TDateTime now);
// A date as the recorder shows it (the system's short date form).
QString RecorderDateText(const QDate &date);
// The chart's hint for its mode while the recorder's clock runs.
QString RecorderModeHint(StripChartMode mode);

// The blinking indicators after one clock tick.
struct TrendIndicatorTick
{
    bool triggerLed = false;    // the trigger LED lit
    bool triggerPhase = false;  // the phase for the next tick
    int hiddenOutlineSlot = 0;  // the slot (1..6) whose colour swatch shows no outline; 0: none
    bool recordLed = false;
    bool recordPhase = false;
};

// While the trigger is armed its LED shows the phase and the phase toggles; in the half-periods
// where the new phase is on, the trigger signal's swatch loses its outline (channel 0: none).
// While recording, the recording LED blinks the same way. Otherwise both are off.
TrendIndicatorTick TickIndicators(bool triggerArmed, bool triggerPhase, int triggerChannel, bool recording,
                                  bool recordPhase);

} // namespace q740
