#pragma once

// Draws a strip chart model into a rectangle of any paint device: the widget, the report's
// picture, the clipboard copy. Values become floating point only here, to be drawn.

#include "monitor/stripchart/StripChartDecimator.h"
#include "monitor/stripchart/StripChartLayout.h"

#include <QLineF>
#include <QPainter>

#include <array>
#include <vector>

class StripChartPainter
{
public:
    // The decimator's buffers are reused between frames.
    void paint(QPainter &painter, const StripChartModel &model, const QRectF &bounds);

private:
    void paintGrid(QPainter &painter, const StripChartModel &model, const StripChartLayout &layout);
    void paintAxes(QPainter &painter, const StripChartModel &model, const StripChartLayout &layout);
    void paintChannels(QPainter &painter, const StripChartModel &model, const StripChartLayout &layout);
    void paintMarkers(QPainter &painter, const StripChartModel &model, const StripChartLayout &layout);
    void paintLegend(QPainter &painter, const StripChartModel &model, const StripChartLayout &layout);

    StripChartDecimator m_decimator;
    // Dense data as pixel columns: whole rows as lines, the partly covered end rows as points in
    // four coverage steps (a quarter, a half, three quarters, whole).
    std::vector<QLineF> m_lines;
    std::array<std::vector<QPointF>, 4> m_edges;
};
