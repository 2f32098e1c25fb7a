#pragma once

// Turns one channel's samples into the polylines that draw it, in pixel coordinates. Where a pixel
// column holds several samples only their minimum and maximum (in the order they occur) are
// kept, so drawing costs the same whatever the number of samples in view. A sample without a
// value for the channel breaks the line; samples just outside the window are kept so lines
// run to the edges. Buffers are reused from one call to the next.

#include "monitor/StripChartSamples.h"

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

    // Recomputes the polylines of the channel; valid until the next call.
    void trace(const StripChartSamples &samples, int channel, const Mapping &mapping);
    int polylineCount() const { return int(m_starts.size()); }
    Polyline polyline(int index) const;

private:
    struct Column
    {
        int column = -1;
        int count = 0;
        double firstX = 0.0;
        qint64 first = 0;
        qint64 minimum = 0;
        qint64 maximum = 0;
        int minimumAt = 0;
        int maximumAt = 0;
    };

    void flush();
    void endLine();
    void emitPoint(double x, qint64 raw);

    double m_left = 0.0;
    double m_yOrigin = 0.0; // pixel row of value 0 × 10000
    double m_yScale = 0.0;  // pixels per raw unit (negative: values grow upwards)
    double m_yLow = 0.0;    // pixel rows beyond which points are pulled in
    double m_yHigh = 0.0;
    Column m_column;
    std::vector<QPointF> m_points;
    std::vector<int> m_starts;
    int m_lineStart = 0;
};
