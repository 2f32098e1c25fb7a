#pragma once

// Where the parts of a strip chart go inside a rectangle: the plot area, the axis labels and
// titles, and the legend; and the mapping between plot pixels and axis values.

#include "monitor/stripchart/StripChartModel.h"

#include <QFontMetricsF>
#include <QRectF>

class StripChartLayout
{
public:
    StripChartLayout(const StripChartModel &model, const QRectF &bounds, const QFontMetricsF &metrics);

    QRectF bounds() const { return m_bounds; }
    QRectF plot() const { return m_plot; }
    QRectF legend() const { return m_legend; } // empty while the legend is hidden
    double yLabelWidth() const { return m_yLabelWidth; }

    double xOf(TDateTime time) const;
    double yOf(double value) const;
    TDateTime timeAt(double x) const;
    double valueAt(double y) const;
    // Days per pixel and units per pixel, for turning a drag into a scroll.
    double daysPerPixel() const;
    double unitsPerPixel() const;

    // Value of major tick i of n (both ends included).
    static double tick(double minimum, double maximum, int i, int n);
    static QString yLabel(const StripChartYAxis &axis, double value);

private:
    StripChartXAxis m_x;
    StripChartYAxis m_y;
    QRectF m_bounds;
    QRectF m_plot;
    QRectF m_legend;
    double m_yLabelWidth = 0.0;
};
