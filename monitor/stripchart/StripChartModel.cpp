/*
 * Holds a chart's channels, sample buffer, axes, look, mode and cursor, and reports every visible
 * change through touch(), which emits changed() at once or defers it while a begin/end update
 * bracket is open. Axis ranges and scrolls go through one validation path that leaves both ends
 * untouched when it refuses. Adding samples keeps the cursor index consistent with the buffer and,
 * when following is on, slides the x window forward.
 */
#include "monitor/stripchart/StripChartModel.h"

#include "monitor/DayTime.h"

#include <algorithm>
#include <cmath>

namespace {

// The checks run in order: a non-finite end comes first, then equal ends, then reversed ends.
StripChartOutcome checkRange(double minimum, double maximum)
{
    if (!std::isfinite(minimum) || !std::isfinite(maximum))
        return StripChartOutcome::NotFinite;
    if (minimum == maximum)
        return StripChartOutcome::EmptyRange;
    if (minimum > maximum)
        return StripChartOutcome::InvertedRange;
    return StripChartOutcome::Ok;
}

} // namespace

StripChartModel::StripChartModel(int channelCount, int capacity, QObject *parent)
    : QObject(parent), m_samples(channelCount, capacity), m_channels(size_t(m_samples.channelCount())),
      m_clock(&NowDayTime)
{
}

void StripChartModel::setClock(Clock clock)
{
    // An empty function falls back to the wall clock, so m_clock can always be called.
    m_clock = clock ? std::move(clock) : Clock(&NowDayTime);
}

void StripChartModel::touch()
{
    // Inside a bracket only the dirty flag is set; endUpdate emits the single changed() once the
    // outermost bracket closes.
    if (m_updateDepth > 0) {
        m_dirty = true;
        return;
    }
    m_dirty = false;
    emit changed();
}

// ---- Channels --------------------------------------------------------------------------------

StripChartOutcome StripChartModel::setChannelColour(int index, ChartRgb colour)
{
    if (!validChannel(index))
        return StripChartOutcome::NoSuchChannel;
    m_channels[size_t(index)].colour = colour;
    touch();
    return StripChartOutcome::Ok;
}

StripChartOutcome StripChartModel::setChannelLineWidth(int index, int width)
{
    if (!validChannel(index))
        return StripChartOutcome::NoSuchChannel;
    // An out-of-range width is clamped rather than refused, so the call still succeeds.
    m_channels[size_t(index)].lineWidth = qBound(kMinLineWidth, width, kMaxLineWidth);
    touch();
    return StripChartOutcome::Ok;
}

StripChartOutcome StripChartModel::setChannelVisible(int index, bool visible)
{
    if (!validChannel(index))
        return StripChartOutcome::NoSuchChannel;
    m_channels[size_t(index)].visible = visible;
    touch();
    return StripChartOutcome::Ok;
}

StripChartOutcome StripChartModel::setChannelTitle(int index, const QString &title)
{
    if (!validChannel(index))
        return StripChartOutcome::NoSuchChannel;
    m_channels[size_t(index)].title = title;
    touch();
    return StripChartOutcome::Ok;
}

// ---- Samples ---------------------------------------------------------------------------------

StripChartAdd StripChartModel::addSample(TDateTime time)
{
    const StripChartAdd added = m_samples.add(time);
    // A refused add changes nothing: no follow and no changed().
    if (!added.ok())
        return added;
    // The slot the buffer just wrote is the one the cursor pointed at, so the cursor would now
    // show a different sample.
    if (added.index == m_cursorIndex)
        m_cursorIndex = -1; // its sample was overwritten
    // The window moves before touch(), so the one changed() covers both the new sample and the
    // shift.
    follow(time);
    touch();
    return added;
}

StripChartAdd StripChartModel::addSampleNow()
{
    return addSample(m_clock());
}

StripChartAdd StripChartModel::addSampleInSpan(TDateTime time, TDateTime span)
{
    if (!std::isfinite(time))
        return {StripChartOutcome::NotFinite, -1};
    if (m_samples.isFull()) {
        // The cursor's time is taken before dropping and thinning move samples to other indices;
        // afterwards the cursor is found again by nearest time.
        const std::optional<TDateTime> cursorTime = this->cursorTime();
        const bool spanUsable = std::isfinite(span) && span > 0.0;
        if (spanUsable)
            m_samples.dropBefore(time - span);
        // More than half full: thin to about a quarter of the buffer per channel and extreme
        // across the span, evenly in time, so the next compaction is many adds away and old parts
        // of the span are not thinned again and again.
        if (m_samples.count() > capacity() / 2) {
            // Example: capacity 99999 with 4 channels gives 99999 / 16 ≈ 6250 buckets, so a span
            // of 1 day is thinned in stretches of 1/6250 day.
            const double buckets = std::max(1.0, double(capacity()) / (4.0 * channelCount()));
            // Without a usable span, the window runs from the time of the first stored sample up
            // to the new one.
            const TDateTime window = spanUsable ? span : time - *m_samples.timeData();
            m_samples.keepBucketExtremes(window / buckets);
        }
        // Set directly, without cursorMoved; the following addSample emits changed().
        m_cursorIndex = cursorTime ? m_samples.nearestIndex(*cursorTime) : -1;
    }
    return addSample(time);
}

StripChartOutcome StripChartModel::setNextIndex(int index)
{
    // No changed() here; the next add or value write causes the repaint.
    return m_samples.setNextIndex(index);
}

std::optional<TDateTime> StripChartModel::timeAt(int index) const
{
    if (!m_samples.validIndex(index))
        return std::nullopt;
    return m_samples.timeAt(index);
}

StripChartOutcome StripChartModel::setValue(int channel, int index, Currency value)
{
    const StripChartOutcome outcome = m_samples.setValue(channel, index, value);
    // Only a successful write repaints.
    if (outcome == StripChartOutcome::Ok)
        touch();
    return outcome;
}

std::optional<Currency> StripChartModel::valueAt(int channel, int index) const
{
    return m_samples.value(channel, index);
}

void StripChartModel::clear()
{
    m_samples.clear();
    m_cursorIndex = -1;
    touch();
}

void StripChartModel::beginUpdate()
{
    // Begins past the cap are not counted.
    if (m_updateDepth < kMaxUpdateDepth)
        ++m_updateDepth;
}

void StripChartModel::endUpdate()
{
    // An endUpdate without a matching begin is ignored.
    if (m_updateDepth == 0)
        return;
    // changed() is emitted only if something inside the bracket touched the model.
    if (--m_updateDepth == 0 && m_dirty)
        touch();
}

// ---- Axes ------------------------------------------------------------------------------------

StripChartOutcome StripChartModel::applyRange(double &minimum, double &maximum, double newMinimum, double newMaximum)
{
    // Validated before assigning, so a refused range leaves both ends as they were.
    const StripChartOutcome outcome = checkRange(newMinimum, newMaximum);
    if (outcome != StripChartOutcome::Ok)
        return outcome;
    minimum = newMinimum;
    maximum = newMaximum;
    touch();
    return outcome;
}

StripChartOutcome StripChartModel::applyScroll(double &minimum, double &maximum, double delta)
{
    if (!std::isfinite(delta))
        return StripChartOutcome::NotFinite;
    // Example: 10 to 20 scrolled by -3 becomes 7 to 17; the shifted ends go through the same range
    // check.
    return applyRange(minimum, maximum, minimum + delta, maximum + delta);
}


StripChartOutcome StripChartModel::setXRange(TDateTime minimum, TDateTime maximum)
{
    return applyRange(m_x.minimum, m_x.maximum, minimum, maximum);
}

StripChartOutcome StripChartModel::scrollX(TDateTime delta)
{
    return applyScroll(m_x.minimum, m_x.maximum, delta);
}

void StripChartModel::setXFormat(const QString &format)
{
    m_x.format = format;
    touch();
}

void StripChartModel::setXTitle(const QString &title)
{
    m_x.title = title;
    touch();
}

void StripChartModel::setXMajorTicks(int count)
{
    // Counts outside 2 to 50 are clamped.
    m_x.majorTicks = qBound(2, count, 50);
    touch();
}

void StripChartModel::setFollowNewest(bool follow)
{
    // No repaint: the flag only matters when the next sample arrives.
    m_followNewest = follow;
}

void StripChartModel::follow(TDateTime time)
{
    // Example: window 1.0 to 1.5 and a sample at 1.6 shift it by 0.1 to 1.1 to 1.6; earlier
    // samples never move it back.
    if (m_followNewest && time > m_x.maximum) {
        const TDateTime shift = time - m_x.maximum;
        m_x.minimum += shift;
        m_x.maximum = time;
    }
}

StripChartOutcome StripChartModel::setYRange(double minimum, double maximum)
{
    return applyRange(m_y.minimum, m_y.maximum, minimum, maximum);
}

StripChartOutcome StripChartModel::scrollY(double delta)
{
    return applyScroll(m_y.minimum, m_y.maximum, delta);
}

void StripChartModel::setYTitle(const QString &title)
{
    m_y.title = title;
    touch();
}

void StripChartModel::setYMajorTicks(int count)
{
    m_y.majorTicks = qBound(2, count, 50);
    touch();
}

void StripChartModel::setYMinorTicks(int count)
{
    m_y.minorTicks = qBound(0, count, 20);
    touch();
}

void StripChartModel::setYDecimals(int decimals)
{
    m_y.decimals = qBound(0, decimals, 10);
    touch();
}

// ---- Look ------------------------------------------------------------------------------------

void StripChartModel::setLegendShown(bool shown)
{
    m_legendShown = shown;
    touch();
}

void StripChartModel::setLegendWidth(int pixels)
{
    m_legendWidth = qBound(0, pixels, 2000);
    touch();
}

void StripChartModel::setGridShown(bool shown)
{
    m_gridShown = shown;
    touch();
}

void StripChartModel::setGridStyle(GridLineStyle style)
{
    m_gridStyle = style;
    touch();
}

void StripChartModel::setBackgroundColour(ChartRgb colour)
{
    m_background = colour;
    touch();
}

void StripChartModel::setGridColour(ChartRgb colour)
{
    m_gridColour = colour;
    touch();
}

void StripChartModel::setCursorColour(ChartRgb colour)
{
    m_cursorColour = colour;
    touch();
}

// ---- Modes and hints -------------------------------------------------------------------------

void StripChartModel::setMode(StripChartMode mode)
{
    // Setting the current mode again emits nothing.
    if (mode == m_mode)
        return;
    m_mode = mode;
    // Entering cursor mode without a cursor sample places it on the sample nearest the window's
    // centre, if there is any sample.
    if (mode == StripChartMode::Cursor && m_cursorIndex < 0 && count() > 0)
        moveCursorTo(m_samples.nearestIndex((m_x.minimum + m_x.maximum) / 2.0));
    touch();
    emit modeChanged(mode);
}

QString StripChartModel::modeHint(StripChartMode mode) const
{
    // Indexed by the mode's numeric value into the four stored hints.
    return m_hints[size_t(mode)];
}

void StripChartModel::setModeHint(StripChartMode mode, const QString &hint)
{
    m_hints[size_t(mode)] = hint;
}

void StripChartModel::setHintsShown(bool shown)
{
    // No repaint is requested here.
    m_hintsShown = shown;
}

// ---- Cursor ----------------------------------------------------------------------------------

StripChartOutcome StripChartModel::setCursorChannel(int channel)
{
    if (!validChannel(channel))
        return StripChartOutcome::NoSuchChannel;
    m_cursorChannel = channel;
    touch();
    return StripChartOutcome::Ok;
}

StripChartOutcome StripChartModel::setCursorIndex(int index)
{
    if (!m_samples.validIndex(index))
        return StripChartOutcome::IndexOutOfRange;
    moveCursorTo(index);
    return StripChartOutcome::Ok;
}

void StripChartModel::moveCursorTo(int index)
{
    // Moving to the same index emits neither changed() nor cursorMoved.
    if (index == m_cursorIndex)
        return;
    m_cursorIndex = index;
    touch();
    emit cursorMoved(index);
}

// ---- Vertical lines --------------------------------------------------------------------------

StripChartOutcome StripChartModel::addVerticalLine(TDateTime time)
{
    if (!std::isfinite(time))
        return StripChartOutcome::NotFinite;
    // Times are appended in call order and duplicates are kept.
    m_verticalLines.append(time);
    touch();
    return StripChartOutcome::Ok;
}

void StripChartModel::clearVerticalLines()
{
    // Clearing an already empty list emits nothing.
    if (m_verticalLines.isEmpty())
        return;
    m_verticalLines.clear();
    touch();
}
