#include "monitor/stripchart/StripChartDecimator.h"

#include <algorithm>
#include <cmath>

void StripChartDecimator::trace(const StripChartSamples &samples, int channel, const Mapping &mapping)
{
    m_spans.clear();
    m_points.clear();
    m_starts.clear();
    m_havePrevious = false;
    m_column = Column();
    m_lineOpen = false;
    if (channel < 0 || channel >= samples.channelCount() || samples.count() == 0)
        return;
    const double xSpan = mapping.xMaximum - mapping.xMinimum;
    const double ySpan = mapping.yMaximum - mapping.yMinimum;
    if (!(xSpan > 0.0) || !(ySpan > 0.0) || mapping.width < 1.0)
        return;

    const double xScale = mapping.width / xSpan;
    m_left = mapping.left;
    m_columns = int(std::ceil(mapping.width));
    m_yScale = -mapping.height / ySpan / double(kFixedPointScale);
    m_yOrigin = mapping.top + mapping.height + mapping.yMinimum * mapping.height / ySpan;
    // Far-off values are pulled to a few plot heights away: the line still leaves the plot at
    // the right slope for any sensible zoom, and the painter never sees huge coordinates.
    m_yLow = mapping.top - 4.0 * mapping.height;
    m_yHigh = mapping.top + 5.0 * mapping.height;

    const TDateTime *times = samples.timeData();
    const quint32 *masks = samples.maskData();
    const qint64 *values = samples.valueData(channel);
    const quint32 bit = 1u << channel;

    for (const StripChartRun &run : samples.runs()) {
        // One sample on either side of the window, so the line reaches both edges.
        const int from = std::max(run.first, samples.lowerBound(run, mapping.xMinimum) - 1);
        const int upper = int(std::upper_bound(times + run.first, times + run.last + 1, mapping.xMaximum) - times);
        const int to = std::min(run.last, upper);
        for (int i = from; i <= to; ++i) {
            if (!(masks[i] & bit)) {
                endLine();
                continue;
            }
            Point point;
            point.x = (times[i] - mapping.xMinimum) * xScale;
            point.raw = values[i];
            point.column = point.x < 0.0 ? -1 : point.x >= m_columns ? m_columns : int(point.x);
            if (m_column.open && point.column == m_column.column) {
                // The common case of dense data: one more sample in the open column.
                m_column.lowest = std::min(m_column.lowest, point.raw);
                m_column.highest = std::max(m_column.highest, point.raw);
                ++m_column.points;
                m_previous = point;
                continue;
            }
            addPoint(point);
        }
        endLine();
    }
}

StripChartDecimator::Polyline StripChartDecimator::polyline(int index) const
{
    const int start = m_starts[size_t(index)];
    const int end = index + 1 < int(m_starts.size()) ? m_starts[size_t(index + 1)] : int(m_points.size());
    return {m_points.data() + start, end - start};
}

double StripChartDecimator::yOf(qint64 raw) const
{
    return std::clamp(m_yOrigin + double(raw) * m_yScale, m_yLow, m_yHigh);
}

void StripChartDecimator::addPoint(const Point &point)
{
    const bool inside = point.column >= 0 && point.column < m_columns;
    const bool neighbour = m_havePrevious && inside && m_column.open && point.column == m_column.column + 1;
    flushColumn();
    if (neighbour) {
        // The step from the neighbour's last sample belongs to this column's span.
        m_column = {true, point.column, 2, yOf(m_previous.raw), true, point.raw, point.raw};
    } else {
        // Too far apart for spans (or outside the plot): a line through the exact positions.
        if (m_havePrevious) {
            const QPointF previous(m_left + m_previous.x, yOf(m_previous.raw));
            if (!m_lineOpen || m_points.back() != previous) {
                startLine();
                m_points.push_back(previous);
            }
            m_points.emplace_back(m_left + point.x, yOf(point.raw));
        }
        m_column = {inside, point.column, 1, 0.0, false, point.raw, point.raw};
    }
    m_previous = point;
    m_havePrevious = true;
}

void StripChartDecimator::flushColumn()
{
    // A lone sample reached by a line needs no span of its own.
    if (m_column.open && m_column.points >= 2) {
        // Rows grow downwards: the highest value is the lowest row.
        double low = yOf(m_column.highest);
        double high = yOf(m_column.lowest);
        if (m_column.stepped) {
            low = std::min(low, m_column.stepY);
            high = std::max(high, m_column.stepY);
        }
        m_spans.push_back({m_column.column, low, high, m_column.stepped});
    }
    m_column.open = false;
}

void StripChartDecimator::startLine()
{
    m_starts.push_back(int(m_points.size()));
    m_lineOpen = true;
}

void StripChartDecimator::endLine()
{
    flushColumn();
    // A sample that nothing joins still shows, as a dot.
    if (m_havePrevious && !m_lineOpen && m_previous.column >= 0 && m_previous.column < m_columns
        && (m_spans.empty() || m_spans.back().column != m_previous.column)) {
        startLine();
        m_points.emplace_back(m_left + m_previous.x, yOf(m_previous.raw));
    }
    m_havePrevious = false;
    m_lineOpen = false;
}
