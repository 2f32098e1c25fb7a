/*
 * Works out where each part of a chart goes by reserving margins measured with the font metrics:
 * room for the y labels, ticks and title on the left, the x labels and title below, half a line on
 * top, and the overhang of the last x label or the legend on the right. The rectangle left over is
 * the plot, and points map linearly between it and the axis ranges. The constructor copies both
 * axes, so a layout keeps the ranges it was built with even after the model changes.
 */
#include "monitor/stripchart/StripChartLayout.h"

#include "monitor/DayTime.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTick = 4.0;
constexpr double kGap = 4.0;

} // namespace

StripChartLayout::StripChartLayout(const StripChartModel &model, const QRectF &bounds, const QFontMetricsF &metrics)
    : m_x(model.xAxis()), m_y(model.yAxis()), m_bounds(bounds)
{
    const double lineHeight = metrics.height();
    // The left margin has to fit the widest label among all major ticks, so each tick's label is
    // measured.
    for (int i = 0; i < m_y.majorTicks; ++i)
        m_yLabelWidth = std::max(m_yLabelWidth,
                                 metrics.horizontalAdvance(yLabel(m_y, tick(m_y.minimum, m_y.maximum, i, m_y.majorTicks))));
    // Only the label of the axis maximum is measured; half of it may overhang the plot's right
    // edge, where the last tick is centred.
    const double xLabelWidth = metrics.horizontalAdvance(FormatDayTime(m_x.format, m_x.maximum));

    const double yTitleWidth = m_y.title.isEmpty() ? 0.0 : lineHeight + kGap;
    const double left = kGap + yTitleWidth + m_yLabelWidth + kGap + kTick;
    const double bottom = kTick + kGap + lineHeight + (m_x.title.isEmpty() ? 0.0 : lineHeight) + kGap;
    const double top = lineHeight / 2.0 + kGap;
    double right = std::max(xLabelWidth / 2.0, 8.0) + kGap;
    if (model.legendShown() && model.legendWidth() > 0) {
        // The legend never takes more than half the chart's width, however wide the model asks
        // for.
        const double width = std::min(double(model.legendWidth()), bounds.width() / 2.0);
        m_legend = QRectF(bounds.right() - width - kGap, bounds.top() + top, width, 0.0);
        right = std::max(right, width + 2.0 * kGap + xLabelWidth / 2.0);
    }
    // Floored at 1 pixel so the mappings below never divide by zero when the widget is tiny.
    const double width = std::max(1.0, bounds.width() - left - right);
    const double height = std::max(1.0, bounds.height() - top - bottom);
    // Whole pixels, so grid lines and the frame stay crisp.
    m_plot = QRectF(std::round(bounds.left() + left), std::round(bounds.top() + top), std::floor(width),
                    std::floor(height));
    if (!m_legend.isNull())
        m_legend.setHeight(height);
}

double StripChartLayout::xOf(TDateTime time) const
{
    // Example: plot left 50 and width 400, range 0 to 2 days; time 0.5 maps to 50 + 0.25 × 400 =
    // 150.
    return m_plot.left() + (time - m_x.minimum) / (m_x.maximum - m_x.minimum) * m_plot.width();
}

double StripChartLayout::yOf(double value) const
{
    // Rows grow downwards, so the axis minimum sits on the plot's bottom edge and the maximum on
    // its top.
    return m_plot.bottom() - (value - m_y.minimum) / (m_y.maximum - m_y.minimum) * m_plot.height();
}

TDateTime StripChartLayout::timeAt(double x) const
{
    return m_x.minimum + (x - m_plot.left()) * daysPerPixel();
}

double StripChartLayout::valueAt(double y) const
{
    return m_y.minimum + (m_plot.bottom() - y) * unitsPerPixel();
}

double StripChartLayout::daysPerPixel() const
{
    return (m_x.maximum - m_x.minimum) / m_plot.width();
}

double StripChartLayout::unitsPerPixel() const
{
    return (m_y.maximum - m_y.minimum) / m_plot.height();
}

double StripChartLayout::tick(double minimum, double maximum, int i, int n)
{
    // Example: 0 to 100 with n = 5 gives 0, 25, 50, 75, 100, so i = 2 gives 50; with n below 2
    // every tick is the minimum.
    return n < 2 ? minimum : minimum + (maximum - minimum) * double(i) / double(n - 1);
}

QString StripChartLayout::yLabel(const StripChartYAxis &axis, double value)
{
    return FormatNumber(0, axis.decimals, false, value);
}
