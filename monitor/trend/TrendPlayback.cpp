/*
 * Pure playback rules for the trend recorder. They decide when the step buttons may move the
 * window, where the slide bar puts the window in time, how fast automatic playback ticks, the
 * clock, date and mode-hint texts, and how the trigger and recording indicators blink. Every time
 * comparison goes through after(), which treats times within half a millisecond as equal.
 */
#include "monitor/trend/TrendPlayback.h"

#include "monitor/DayTime.h"

#include <QLocale>

#include <algorithm>

namespace q740 {

namespace {

// Times closer than half a millisecond are the same time: the files hold milliseconds, and the
// steps of a tenth of a second add up with rounding errors in day values.
constexpr TDateTime kSameTime = 0.5 / 86400000.0;

// True only when a exceeds b by more than half a millisecond; times equal within that tolerance
// are not after each other.
bool after(TDateTime a, TDateTime b)
{
    return a - b > kSameTime;
}

} // namespace

int AutoPlaybackInterval(int speed)
{
    // Example: speed 0 is clamped to 1 and gives 500 ms; speed 25 is clamped to 20 and gives 25
    // ms.
    return 25 * (21 - std::clamp(speed, kPlaybackSpeedMin, kPlaybackSpeedMax));
}

bool CanStepBack(bool loaded, TDateTime windowStart, TDateTime recordingStart)
{
    return loaded && after(windowStart, recordingStart);
}

bool CanStepForward(bool loaded, TDateTime windowEnd, TDateTime recordingEnd)
{
    // With a negative end time, forward steps are always allowed while a file is loaded.
    return loaded && (recordingEnd < 0.0 || !after(windowEnd, recordingEnd));
}

bool PlaybackAtEnd(TDateTime windowEnd, TDateTime recordingEnd)
{
    // For a known end, this is the opposite of CanStepForward's time test; a negative end never
    // counts as the end.
    return recordingEnd >= 0.0 && after(windowEnd, recordingEnd);
}

TDateTime PlaybackWindowStart(TDateTime recordingStart, TDateTime recordingEnd, int total, int position)
{
    if (total <= 0)
        return recordingStart;
    // A total of zero or less would divide by zero, so it gives the start. Example: start 0, end 1
    // day, total 100, position 25 gives 0.25 day.
    return recordingStart + (recordingEnd - recordingStart) / total * position;
}

QString RecorderClockText(TDateTime now)
{
    return FormatDayTime(QStringLiteral("hh:nn:ss"), now);
}

QString RecorderDateText(TDateTime now)
{
    return RecorderDateText(DateTimeFromDayTime(now).date());
}

QString RecorderDateText(const QDate &date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString RecorderModeHint(StripChartMode mode)
{
    switch (mode) {
    case StripChartMode::ZoomBox:
        return QLatin1String(TrendPlaybackText::HintZoom);
    case StripChartMode::Cursor:
        return QLatin1String(TrendPlaybackText::HintCursor);
    case StripChartMode::Scroll:
        return QLatin1String(TrendPlaybackText::HintScroll);
    case StripChartMode::Plot:
        break;
    }
    // Plot, and any value not listed above, get the draw-mode hint.
    return QLatin1String(TrendPlaybackText::HintPlot);
}

TrendIndicatorTick TickIndicators(bool triggerArmed, bool triggerPhase, int triggerChannel, bool recording,
                                  bool recordPhase)
{
    TrendIndicatorTick tick;
    if (triggerArmed) {
        tick.triggerLed = triggerPhase;
        tick.triggerPhase = !triggerPhase;
        // A trigger channel outside 1..6 hides no outline; the outline is hidden only in ticks
        // where the new phase is on.
        if (tick.triggerPhase && triggerChannel >= 1 && triggerChannel <= 6)
            tick.hiddenOutlineSlot = triggerChannel;
    }
    if (recording) {
        tick.recordLed = recordPhase;
        tick.recordPhase = !recordPhase;
    }
    return tick;
}

} // namespace q740
