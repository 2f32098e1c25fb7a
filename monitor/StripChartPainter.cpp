/*
 * Draws a StripChartModel into a rectangle in stacking order: background, grid, axes with ticks
 * and labels, channel traces, marker and cursor lines, then legend. A StripChartLayout built from
 * the model, the bounds and the painter's font gives the plot and legend rectangles and the
 * value-to-pixel mapping used by the markers. paintChannels hands the same axis ranges to the
 * member decimator, which reduces each visible channel to polylines. Each part saves and restores
 * painter state where it changes clip or hints, and paint restores the caller's state at the end.
 */
#include "monitor/StripChartPainter.h"

#include "monitor/DayTime.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

const QColor kFrame(96, 96, 96);
const QColor kText(0, 0, 0);

// Any value outside the switch falls back to a solid line.
Qt::PenStyle penStyle(GridLineStyle style)
{
    switch (style) {
    case GridLineStyle::Solid:
        return Qt::SolidLine;
    case GridLineStyle::Dash:
        return Qt::DashLine;
    case GridLineStyle::Dot:
        return Qt::DotLine;
    case GridLineStyle::DashDot:
        return Qt::DashDotLine;
    case GridLineStyle::DashDotDot:
        return Qt::DashDotDotLine;
    }
    return Qt::SolidLine;
}

// The value is read as ARGB, so its alpha byte takes effect.
QColor colourOf(ChartRgb rgb)
{
    return QColor::fromRgba(rgb);
}

QString channelName(const StripChartModel &model, int channel)
{
    const QString &title = model.channel(channel).title;
    // An untitled channel is named by its one-based number, so channel 0 becomes "Channel 1".
    return title.isEmpty() ? QStringLiteral("Channel %1").arg(channel + 1) : title;
}

} // namespace

void StripChartPainter::paint(QPainter &painter, const StripChartModel &model, const QRectF &bounds)
{
    painter.save();
    painter.fillRect(bounds, colourOf(model.backgroundColour()));
    // Label space in the layout follows the painter's current font, the same font used to draw the
    // labels.
    const StripChartLayout layout(model, bounds, QFontMetricsF(painter.font()));
    // Frame, grid and ticks are drawn without antialiasing so one-pixel lines stay sharp;
    // paintChannels turns it on for the traces only.
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (model.gridShown())
        paintGrid(painter, model, layout);
    paintAxes(painter, model, layout);
    paintChannels(painter, model, layout);
    paintMarkers(painter, model, layout);
    // The legend is drawn only when the layout reserved a rectangle for it.
    if (!layout.legend().isNull())
        paintLegend(painter, model, layout);
    painter.restore();
}

void StripChartPainter::paintGrid(QPainter &painter, const StripChartModel &model, const StripChartLayout &layout)
{
    // A width of 0 gives a cosmetic one-pixel pen at any scale.
    QPen pen(colourOf(model.gridColour()), 0, penStyle(model.gridStyle()));
    painter.setPen(pen);
    const QRectF plot = layout.plot();
    const int xTicks = model.xAxis().majorTicks;
    // Only inner lines are drawn, because the first and last fall on the frame. With 5 major
    // ticks, lines go at 1/4, 2/4 and 3/4 of the plot.
    for (int i = 1; i + 1 < xTicks; ++i) {
        const double x = plot.left() + plot.width() * i / (xTicks - 1);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    const int yTicks = model.yAxis().majorTicks;
    for (int i = 1; i + 1 < yTicks; ++i) {
        const double y = plot.bottom() - plot.height() * i / (yTicks - 1);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
}

void StripChartPainter::paintAxes(QPainter &painter, const StripChartModel &model, const StripChartLayout &layout)
{
    const QRectF plot = layout.plot();
    const QFontMetricsF metrics(painter.font());
    const double lineHeight = metrics.height();
    painter.setPen(QPen(kFrame, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);

    const StripChartYAxis &y = model.yAxis();
    // Assumes at least two major ticks. With 5 major ticks and 1 minor tick between each pair
    // there are 4×2 = 8 steps, and every second step is major.
    const int yMinorSteps = (y.majorTicks - 1) * (y.minorTicks + 1);
    for (int i = 0; i <= yMinorSteps; ++i) {
        const double py = plot.bottom() - plot.height() * i / yMinorSteps;
        const bool major = i % (y.minorTicks + 1) == 0;
        painter.setPen(QPen(kFrame, 0));
        // Major ticks get 4-pixel marks and a label; minor ticks get 2-pixel marks.
        painter.drawLine(QPointF(plot.left() - (major ? 4.0 : 2.0), py), QPointF(plot.left(), py));
        if (!major)
            continue;
        // i/(minorTicks+1) is the major tick's number, which tick turns into its value between
        // minimum and maximum.
        const QString text = StripChartLayout::yLabel(y, StripChartLayout::tick(y.minimum, y.maximum,
                                                                                i / (y.minorTicks + 1), y.majorTicks));
        painter.setPen(kText);
        // The label is right-aligned in the layout's label column, 8 pixels left of the plot and
        // centred on the tick.
        const QRectF box(plot.left() - 8.0 - layout.yLabelWidth(), py - lineHeight / 2.0, layout.yLabelWidth(), lineHeight);
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
    }

    const StripChartXAxis &x = model.xAxis();
    // On a narrow chart only every n-th tick is labelled, so the labels never overlap.
    const double labelWidth = metrics.horizontalAdvance(FormatDayTime(x.format, x.maximum)) + 8.0;
    // A 60-pixel label on a 400-pixel plot with 11 ticks has 40 pixels per tick, so step =
    // ceil(1.5) = 2 and every second tick is labelled. Assumes at least two major ticks.
    const int labelStep = std::max(1, int(std::ceil(labelWidth / (plot.width() / (x.majorTicks - 1)))));
    for (int i = 0; i < x.majorTicks; ++i) {
        const double px = plot.left() + plot.width() * i / (x.majorTicks - 1);
        painter.setPen(QPen(kFrame, 0));
        painter.drawLine(QPointF(px, plot.bottom()), QPointF(px, plot.bottom() + 4.0));
        if (i % labelStep != 0)
            continue;
        const QString text = FormatDayTime(x.format, StripChartLayout::tick(x.minimum, x.maximum, i, x.majorTicks));
        const double width = metrics.horizontalAdvance(text) + 2.0;
        double left = px - width / 2.0;
        // Keeps the label inside the chart bounds; the inner max keeps the range valid when the
        // label is wider than the bounds.
        left = std::clamp(left, layout.bounds().left(), std::max(layout.bounds().left(), layout.bounds().right() - width));
        painter.setPen(kText);
        painter.drawText(QRectF(left, plot.bottom() + 6.0, width, lineHeight), Qt::AlignCenter, text);
    }
    painter.setPen(kText);
    // The x title sits on the line below the tick labels.
    if (!x.title.isEmpty())
        painter.drawText(QRectF(plot.left(), plot.bottom() + 6.0 + lineHeight, plot.width(), lineHeight),
                         Qt::AlignCenter, x.title);
    if (!y.title.isEmpty()) {
        painter.save();
        // Moves the origin near the left edge at the plot's mid-height and turns -90°, so the
        // title reads bottom to top, centred on that point.
        painter.translate(layout.bounds().left() + 4.0 + lineHeight / 2.0, plot.center().y());
        painter.rotate(-90.0);
        painter.drawText(QRectF(-plot.height() / 2.0, -lineHeight / 2.0, plot.height(), lineHeight), Qt::AlignCenter,
                         y.title);
        painter.restore();
    }
}

void StripChartPainter::paintChannels(QPainter &painter, const StripChartModel &model, const StripChartLayout &layout)
{
    const QRectF plot = layout.plot();
    StripChartDecimator::Mapping mapping;
    mapping.left = plot.left();
    mapping.top = plot.top();
    mapping.width = plot.width();
    mapping.height = plot.height();
    mapping.xMinimum = model.xAxis().minimum;
    mapping.xMaximum = model.xAxis().maximum;
    mapping.yMinimum = model.yAxis().minimum;
    mapping.yMaximum = model.yAxis().maximum;

    painter.save();
    // The half-pixel inset keeps traces from painting over the frame line.
    painter.setClipRect(plot.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    for (int channel = 0; channel < model.channelCount(); ++channel) {
        const StripChartChannel &settings = model.channel(channel);
        if (!settings.visible)
            continue;
        // trace reuses the decimator's buffers, so each channel's polylines are drawn before the
        // next channel is traced.
        m_decimator.trace(model.samples(), channel, mapping);
        QPen pen(colourOf(settings.colour), settings.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        for (int i = 0; i < m_decimator.polylineCount(); ++i) {
            const StripChartDecimator::Polyline line = m_decimator.polyline(i);
            // A one-point line becomes a dot, so isolated samples stay visible.
            if (line.count == 1)
                painter.drawPoint(line.points[0]);
            else
                painter.drawPolyline(line.points, line.count);
        }
    }
    painter.restore();
}

void StripChartPainter::paintMarkers(QPainter &painter, const StripChartModel &model, const StripChartLayout &layout)
{
    const QRectF plot = layout.plot();
    const QColor cursorColour = colourOf(model.cursorColour());
    painter.save();
    // Clipped to the plot, so a time outside the x range leaves no line.
    painter.setClipRect(plot);
    painter.setPen(QPen(cursorColour, 1, Qt::DashLine));
    for (const TDateTime time : model.verticalLines()) {
        const double x = layout.xOf(time);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    const std::optional<TDateTime> cursorTime = model.cursorTime();
    // The cursor is drawn only in Cursor mode and only when the model has a cursor time.
    if (model.mode() == StripChartMode::Cursor && cursorTime) {
        const double x = layout.xOf(*cursorTime);
        painter.setPen(QPen(cursorColour, 1, Qt::SolidLine));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        QString text = FormatDayTime(model.xAxis().format, *cursorTime);
        // When the cursor's channel has a value at the cursor index, a circle marks it and the
        // value is appended to the time text.
        const std::optional<Currency> value = model.valueAt(model.cursorChannel(), model.cursorIndex());
        if (value) {
            // Converts the fixed-point raw value back to a plain number for the layout and the
            // label.
            const double numeric = double(value->raw()) / double(kFixedPointScale);
            const double y = layout.yOf(numeric);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setBrush(colourOf(model.backgroundColour()));
            painter.drawEllipse(QPointF(x, y), 4.0, 4.0);
            text += QStringLiteral("  ") + StripChartLayout::yLabel(model.yAxis(), numeric);
        }
        const QFontMetricsF metrics(painter.font());
        const double width = metrics.horizontalAdvance(text) + 8.0;
        double left = x + 4.0;
        // The readout sits right of the cursor and flips to its left when it would pass the plot's
        // right edge.
        if (left + width > plot.right())
            left = x - 4.0 - width;
        const QRectF box(left, plot.top() + 2.0, width, metrics.height() + 2.0);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(colourOf(model.backgroundColour()));
        painter.drawRect(box);
        painter.setPen(kText);
        painter.drawText(box, Qt::AlignCenter, text);
    }
    painter.restore();
}

void StripChartPainter::paintLegend(QPainter &painter, const StripChartModel &model, const StripChartLayout &layout)
{
    const QRectF box = layout.legend();
    const QFontMetricsF metrics(painter.font());
    // Each legend row is the font height plus 4 pixels.
    const double row = metrics.height() + 4.0;
    painter.save();
    // The clip is one pixel wider than the box on every side so its frame line is not cut.
    painter.setClipRect(box.adjusted(-1.0, -1.0, 1.0, 1.0));
    painter.setPen(QPen(kFrame, 0));
    painter.setBrush(colourOf(model.backgroundColour()));
    painter.drawRect(box);
    double y = box.top() + 4.0;
    for (int channel = 0; channel < model.channelCount(); ++channel) {
        const StripChartChannel &settings = model.channel(channel);
        if (!settings.visible)
            continue;
        const double mid = y + row / 2.0;
        // The sample line is capped at 4 pixels so a thick trace does not fill the row.
        painter.setPen(QPen(colourOf(settings.colour), std::min(settings.lineWidth, 4), Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(QPointF(box.left() + 6.0, mid), QPointF(box.left() + 26.0, mid));
        painter.setPen(kText);
        const QRectF textBox(box.left() + 32.0, y, box.width() - 36.0, row);
        painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(channelName(model, channel), Qt::ElideRight, textBox.width()));
        y += row;
    }
    painter.restore();
}
