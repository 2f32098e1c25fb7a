/*
 * Traces one channel. For each run it takes the samples in the time window plus one neighbour on
 * each side and maps each time to a pixel column. Samples in the same column are folded into their
 * first value or their minimum and maximum. flush turns the pending column into points through
 * emitPoint, which scales and clamps y. endLine closes a polyline in m_starts whenever a run ends
 * or a sample lacks the channel's mask bit. polyline(i) then slices m_points between consecutive
 * starts.
 */
#include "monitor/StripChartDecimator.h"

#include <algorithm>
#include <cmath>

void StripChartDecimator::trace(const StripChartSamples &samples, int channel, const Mapping &mapping)
{
    // Buffers are cleared here, so Polyline pointers handed out by an earlier trace stop being
    // valid.
    m_points.clear();
    m_starts.clear();
    m_lineStart = 0;
    m_column = Column();
    if (channel < 0 || channel >= samples.channelCount() || samples.count() == 0)
        return;
    const double xSpan = mapping.xMaximum - mapping.xMinimum;
    const double ySpan = mapping.yMaximum - mapping.yMinimum;
    // The negated comparisons also reject NaN spans, leaving no polylines.
    if (!(xSpan > 0.0) || !(ySpan > 0.0) || mapping.width < 1.0)
        return;

    const double xScale = mapping.width / xSpan;
    m_left = mapping.left;
    // Folds the fixed-point scale into the factor so emitPoint can multiply the raw integer
    // directly. Height 200 over a y range of 0..10 gives -20 pixels per whole value, divided by
    // kFixedPointScale per raw unit.
    m_yScale = -mapping.height / ySpan / double(kFixedPointScale);
    // With top 10, height 200 and y range -5..5, the origin is 10+200+(-5)(200/10) = 110, and
    // value -5 lands at 110+100 = 210, the plot's bottom.
    m_yOrigin = mapping.top + mapping.height + mapping.yMinimum * mapping.height / ySpan;
    // Far-off values are pulled to a few plot heights away: the line still leaves the plot
    // at the right slope for any sensible zoom, and the painter never sees huge coordinates.
    m_yLow = mapping.top - 4.0 * mapping.height;
    m_yHigh = mapping.top + 5.0 * mapping.height;

    const TDateTime *times = samples.timeData();
    const quint32 *masks = samples.maskData();
    const qint64 *values = samples.valueData(channel);
    // Each channel needs its own bit in the 32-bit mask.
    const quint32 bit = 1u << channel;
    const int columns = int(std::ceil(mapping.width));

    for (const StripChartRun &run : samples.runs()) {
        // One sample on either side of the window, so the line reaches both edges.
        const int from = std::max(run.first, samples.lowerBound(run, mapping.xMinimum) - 1);
        // upper is the first sample after xMaximum, kept as the trailing neighbour; to caps it at
        // the run's last sample.
        const int upper = int(std::upper_bound(times + run.first, times + run.last + 1, mapping.xMaximum) - times);
        const int to = std::min(run.last, upper);
        for (int i = from; i <= to; ++i) {
            // A sample without this channel's value ends the line, so the gap is not bridged.
            if (!(masks[i] & bit)) {
                flush();
                endLine();
                continue;
            }
            const double x = (times[i] - mapping.xMinimum) * xScale;
            const qint64 v = values[i];
            // Samples left of the window map to -1 and those right of it map to columns; both are
            // emitted at their exact x instead of being folded.
            const int column = x < 0.0 ? -1 : x >= columns ? columns : int(x);
            if (column < 0 || column >= columns) {
                flush();
                emitPoint(m_left + x, v);
                continue;
            }
            Column &c = m_column;
            // A new column, or one just flushed, starts with this sample as its first, minimum and
            // maximum, at its exact x.
            if (column != c.column || c.count == 0) {
                flush();
                c.column = column;
                c.count = 1;
                c.firstX = x;
                c.first = c.minimum = c.maximum = v;
                c.minimumAt = c.maximumAt = i;
                continue;
            }
            ++c.count;
            if (v < c.minimum) {
                c.minimum = v;
                c.minimumAt = i;
            } else if (v > c.maximum) {
                c.maximum = v;
                c.maximumAt = i;
            }
        }
        // Each run ends its own polyline, so separate runs are never joined.
        flush();
        endLine();
    }
}

StripChartDecimator::Polyline StripChartDecimator::polyline(int index) const
{
    const int start = m_starts[size_t(index)];
    const int end = index + 1 < int(m_starts.size()) ? m_starts[size_t(index + 1)] : int(m_points.size());
    return {m_points.data() + start, end - start};
}

void StripChartDecimator::flush()
{
    Column &c = m_column;
    if (c.count == 0)
        return;
    if (c.count == 1) {
        emitPoint(m_left + c.firstX, c.first);
    } else {
        // A folded column is drawn at its centre, with minimum and maximum in the order they
        // occurred. For values 5, 9, 2 in column 3, the points are 9 and then 2 at left+3.5, and
        // the 5 is dropped.
        const double x = m_left + c.column + 0.5;
        const bool minimumFirst = c.minimumAt <= c.maximumAt;
        emitPoint(x, minimumFirst ? c.minimum : c.maximum);
        // A flat column yields a single point.
        if (c.minimum != c.maximum)
            emitPoint(x, minimumFirst ? c.maximum : c.minimum);
    }
    c.count = 0;
}

void StripChartDecimator::endLine()
{
    // An empty line is not recorded, so polylineCount counts only lines that have points.
    if (int(m_points.size()) > m_lineStart) {
        m_starts.push_back(m_lineStart);
        m_lineStart = int(m_points.size());
    }
}

void StripChartDecimator::emitPoint(double x, qint64 raw)
{
    // Rows are clamped to between four plot heights above the top and four below the bottom.
    const double y = std::clamp(m_yOrigin + double(raw) * m_yScale, m_yLow, m_yHigh);
    m_points.emplace_back(x, y);
}
