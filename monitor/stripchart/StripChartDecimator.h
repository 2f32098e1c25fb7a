#pragma once

// Turns one channel's samples into what draws it, in pixel coordinates, at a cost set by the
// plot's width and not by the number of samples in view. Where samples lie in neighbouring pixel
// columns, each column becomes one vertical span from its lowest to its highest point, including
// the step from the previous column's last sample, so the spans side by side trace the line with
// every peak. Samples further apart are joined by polylines through their exact positions. A
// sample without a value for the channel breaks the line; the samples just outside the window
// are kept so lines run to the edges. Buffers are reused from one call to the next.

#include "monitor/stripchart/StripChartSamples.h"

#include <QPointF>

#include <vector>

class StripChartDecimator
{
public:
    // The plot area and the axis ranges it shows.
    struct Mapping
    {
        double left = 0.0;
        double top = 0.0;
        double width = 1.0;
        double height = 1.0;
        TDateTime xMinimum = 0.0;
        TDateTime xMaximum = 1.0;
        double yMinimum = 0.0;
        double yMaximum = 1.0;
    };

    struct Polyline
    {
        const QPointF *points = nullptr;
        int count = 0;
    };

    // Pixel column x (from the plot's left edge, its centre at left + column + 0.5) covered from
    // pixel row low to pixel row high (low <= high).
    struct Span
    {
        int column = 0;
        double low = 0.0;
        double high = 0.0;
        bool joined = false; // takes the step from the span of the column before
    };

    // Recomputes spans and polylines of the channel; valid until the next call.
    void trace(const StripChartSamples &samples, int channel, const Mapping &mapping);
    int polylineCount() const { return int(m_starts.size()); }
    Polyline polyline(int index) const;
    const std::vector<Span> &spans() const { return m_spans; }

private:
    struct Point
    {
        double x = 0.0; // from the plot's left edge
        qint64 raw = 0; // value × 10000
        int column = 0; // -1 left of the plot, the column count right of it
    };

    // The open pixel column, kept in raw values so that the many samples of a dense column cost
    // a comparison each.
    struct Column
    {
        bool open = false;
        int column = 0;
        int points = 0;       // its samples, plus one for a step in from its left neighbour
        double stepY = 0.0;   // pixel row of that neighbour's last sample
        bool stepped = false;
        qint64 lowest = 0;
        qint64 highest = 0;
    };

    void startLine();
    void addPoint(const Point &point);
    void flushColumn();
    void endLine();
    double yOf(qint64 raw) const;

    double m_left = 0.0;
    double m_yOrigin = 0.0; // pixel row of value 0
    double m_yScale = 0.0;  // pixels per raw unit (negative: values grow upwards)
    double m_yLow = 0.0;    // pixel rows beyond which points are pulled in
    double m_yHigh = 0.0;
    int m_columns = 0;

    bool m_havePrevious = false;
    Point m_previous;
    Column m_column;

    std::vector<Span> m_spans;
    std::vector<QPointF> m_points;
    std::vector<int> m_starts;
    bool m_lineOpen = false;
};
