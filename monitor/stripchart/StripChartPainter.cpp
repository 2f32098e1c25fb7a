/*
 * Paints a strip chart in layers: background, optional grid, axes and labels, channel traces,
 * markers and cursor, then the legend, so each later layer lies over the earlier ones. One layout
 * built from the model, the bounds and the painter's font serves every pass. Each channel is
 * traced by the decimator into spans and polylines. Dense spans are rasterised here into one-pixel
 * lines plus points graded by coverage, while polylines are stroked with the channel's pen in
 * short pieces. The line and point buffers are members, refilled for each channel and frame.
 */
#include "monitor/stripchart/StripChartPainter.h"

#include "monitor/DayTime.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

const QColor kFrame(96, 96, 96);
// Points per drawn polyline piece; neighbouring pieces share an end point, so each piece starts 15
// points after the one before.
constexpr int kPieceLength = 16;
const QColor kText(0, 0, 0);

// A value outside the listed styles falls through to a solid line.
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

QColor colourOf(ChartRgb rgb)
{
    // ChartRgb is already 0xAARRGGBB, so fromRgba keeps the alpha as well as the colour.
    return QColor::fromRgba(rgb);
}

QString channelName(const StripChartModel &model, int channel)
{
    const QString &title = model.channel(channel).title;
    // An empty title gives a one-based name, so channel index 2 reads "Channel 3".
    return title.isEmpty() ? QStringLiteral("Channel %1").arg(channel + 1) : title;
}

// The whole rows of a pixel column as a line, and its partly covered end rows as points by
// coverage, which is how the column edges are antialiased without a costly wide pen. Both take
// whole-pixel coordinates: lines and points without antialiasing round a half differently.
void addPixelColumn(double x, double top, double bottom, std::vector<QLineF> &lines,
                    std::array<std::vector<QPointF>, 4> &edges)
{
    const auto addEdge = [&](double row, double coverage) {
        // Coverage 0.3 gives 1.7, so step 1, a quarter; coverage below 0.125 rounds to 0 and draws
        // nothing; min caps the step at 4, whole.
        const int step = int(coverage * 4.0 + 0.5); // nearest quarter
        if (step > 0)
            edges[size_t(std::min(step, 4) - 1)].emplace_back(x, row);
    };
    const double firstRow = std::floor(top);
    const double lastRow = std::floor(bottom);
    // Top and bottom in one row become a single point: top 5.2, bottom 5.7 gives coverage 0.5,
    // step 2, the half-alpha set.
    if (firstRow == lastRow) {
        addEdge(firstRow, bottom - top);
        return;
    }
    // Top 3.25 and bottom 7.5 give row 3 at coverage 0.75 and row 7 at 0.5, with rows 4 to 6 drawn
    // as a line; rows 3 and 4 alone would have no middle.
    addEdge(firstRow, firstRow + 1.0 - top);
    addEdge(lastRow, bottom - lastRow);
    // A line of no length draws nothing: a single whole row is a point.
    if (lastRow - firstRow == 2.0)
        edges[3].emplace_back(x, firstRow + 1.0);
    else if (lastRow - firstRow > 2.0)
        lines.emplace_back(x, firstRow + 1.0, x, lastRow - 1.0);
}

// The pixel columns that draw a chain of spans with a pen `width` pixels wide: each span
// widened by half the pen above and below and spread over `width` pixel columns, and each pixel
// column covering what the spans spread over it cover. Spans of one chain follow one another
// column by column, each joined to the one before, so what they cover in a pixel column is one
// stretch.
void spanPixels(const std::vector<StripChartDecimator::Span> &spans, double left, int width,
                std::vector<QLineF> &lines, std::array<std::vector<QPointF>, 4> &edges)
{
    lines.clear();
    for (std::vector<QPointF> &points : edges)
        points.clear();
    // A span at column c spreads over pixels c - before to c + after: width 3 gives 1 and 1, width
    // 2 gives 0 and 1, and half is the vertical widening on each side.
    const int before = (width - 1) / 2;
    const int after = width / 2;
    const double half = width / 2.0;
    size_t chain = 0;
    // The loop runs to spans.size() so the last chain is closed too; a chain ends where the next
    // span is not joined or skips a column. No spans means no iteration.
    for (size_t i = 1; i <= spans.size(); ++i) {
        if (i < spans.size() && spans[i].joined && spans[i].column == spans[i - 1].column + 1)
            continue;
        const int firstColumn = spans[chain].column;
        const int lastColumn = spans[i - 1].column;
        // Pixel p takes the columns p - after to p + before, clamped to the chain. From the first
        // to the last pixel of this range, from never exceeds to.
        for (int pixel = firstColumn - before; pixel <= lastColumn + after; ++pixel) {
            const int from = std::max(firstColumn, pixel - after);
            const int to = std::min(lastColumn, pixel + before);
            // Indexing by column offset relies on a chain holding exactly one span per consecutive
            // column.
            double low = spans[chain + size_t(from - firstColumn)].low;
            double high = spans[chain + size_t(from - firstColumn)].high;
            for (int column = from + 1; column <= to; ++column) {
                low = std::min(low, spans[chain + size_t(column - firstColumn)].low);
                high = std::max(high, spans[chain + size_t(column - firstColumn)].high);
            }
            addPixelColumn(left + pixel, low - half, high + half, lines, edges);
        }
        chain = i;
    }
}

} // namespace

void StripChartPainter::paint(QPainter &painter, const StripChartModel &model, const QRectF &bounds)
{
    // Every pass changes pens, brushes or hints; restore hands the caller its painter state back.
    painter.save();
    painter.fillRect(bounds, colourOf(model.backgroundColour()));
    const StripChartLayout layout(model, bounds, QFontMetricsF(painter.font()));
    // Grid, axes and frame use zero-width cosmetic pens drawn without antialiasing; channels and
    // markers switch it on where they need it.
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (model.gridShown())
        paintGrid(painter, model, layout);
    paintAxes(painter, model, layout);
    paintChannels(painter, model, layout);
    paintMarkers(painter, model, layout);
    if (!layout.legend().isNull())
        paintLegend(painter, model, layout);
    painter.restore();
}

void StripChartPainter::paintGrid(QPainter &painter, const StripChartModel &model, const StripChartLayout &layout)
{
    QPen pen(colourOf(model.gridColour()), 0, penStyle(model.gridStyle()));
    painter.setPen(pen);
    const QRectF plot = layout.plot();
    const int xTicks = model.xAxis().majorTicks;
    // Only the inner lines are drawn, since the frame covers both ends: 6 ticks across 500 pixels
    // give lines at 100, 200, 300 and 400.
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
    // With 7 major ticks and 1 minor tick between them there are 12 steps; every even step is
    // major and gets a label.
    const int yMinorSteps = (y.majorTicks - 1) * (y.minorTicks + 1);
    for (int i = 0; i <= yMinorSteps; ++i) {
        const double py = plot.bottom() - plot.height() * i / yMinorSteps;
        const bool major = i % (y.minorTicks + 1) == 0;
        painter.setPen(QPen(kFrame, 0));
        painter.drawLine(QPointF(plot.left() - (major ? 4.0 : 2.0), py), QPointF(plot.left(), py));
        if (!major)
            continue;
        // Integer division turns the step into the major tick number, 0 at the bottom.
        const QString text = StripChartLayout::yLabel(y, StripChartLayout::tick(y.minimum, y.maximum,
                                                                                i / (y.minorTicks + 1), y.majorTicks));
        painter.setPen(kText);
        // The label box is right-aligned and ends 8 pixels left of the plot, clear of the 4-pixel
        // major tick.
        const QRectF box(plot.left() - 8.0 - layout.yLabelWidth(), py - lineHeight / 2.0, layout.yLabelWidth(), lineHeight);
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, text);
    }

    const StripChartXAxis &x = model.xAxis();
    // On a narrow chart only every n-th tick is labelled, so the labels never overlap.
    const double labelWidth = metrics.horizontalAdvance(FormatDayTime(x.format, x.maximum)) + 8.0;
    // The label of the axis maximum stands for the widest label: 80 pixels against 100-pixel tick
    // spacing gives a step of 1; at 50-pixel spacing the step is 2, so only every other tick is
    // labelled.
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
        // The outer max keeps the clamp's upper limit at or above its lower one when a label is
        // wider than the whole bounds.
        left = std::clamp(left, layout.bounds().left(), std::max(layout.bounds().left(), layout.bounds().right() - width));
        painter.setPen(kText);
        painter.drawText(QRectF(left, plot.bottom() + 6.0, width, lineHeight), Qt::AlignCenter, text);
    }
    painter.setPen(kText);
    if (!x.title.isEmpty())
        painter.drawText(QRectF(plot.left(), plot.bottom() + 6.0 + lineHeight, plot.width(), lineHeight),
                         Qt::AlignCenter, x.title);
    if (!y.title.isEmpty()) {
        painter.save();
        // The origin moves to the middle of the title column left of the axis; after the -90° turn
        // the box centred on it runs along the plot's height.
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
    // The half-pixel inset keeps traces off the frame line drawn by paintAxes.
    painter.setClipRect(plot.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    for (int channel = 0; channel < model.channelCount(); ++channel) {
        const StripChartChannel &settings = model.channel(channel);
        if (!settings.visible)
            continue;
        // The trace replaces the decimator's spans and polylines, so they are drawn here before
        // the next channel is traced.
        m_decimator.trace(model.samples(), channel, mapping);
        const QColor colour = colourOf(settings.colour);
        const double width = settings.lineWidth;
        // Dense data: pixel columns that together are the wide line.
        spanPixels(m_decimator.spans(), plot.left(), settings.lineWidth, m_lines, m_edges);
        // Whole rows go out as 1-pixel lines without antialiasing; the square cap makes a line
        // from row 4 to row 6 cover all three rows.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(colour, 1, Qt::SolidLine, Qt::SquareCap));
        painter.drawLines(m_lines.data(), int(m_lines.size()));
        for (size_t step = 0; step < m_edges.size(); ++step) {
            QColor edge = colour;
            // Point set 0 is drawn at a quarter of the channel's alpha, set 3 at its full alpha,
            // so a translucent channel stays translucent at its edges.
            edge.setAlphaF(colour.alphaF() * double(step + 1) / 4.0);
            painter.setPen(QPen(edge, 1, Qt::SolidLine, Qt::SquareCap));
            painter.drawPoints(m_edges[step].data(), int(m_edges[step].size()));
        }
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (int i = 0; i < m_decimator.polylineCount(); ++i) {
            const StripChartDecimator::Polyline line = m_decimator.polyline(i);
            if (line.count == 1) {
                // A one-point polyline is drawn as a point, which the round-cap wide pen shows as
                // a dot.
                painter.drawPoint(line.points[0]);
                continue;
            }
            // A wide pen strokes a polyline as one outline, and a long zigzag makes that outline
            // very costly to fill; short pieces sharing their end points look the same.
            for (int from = 0; from + 1 < line.count; from += kPieceLength - 1)
                painter.drawPolyline(line.points + from, std::min(kPieceLength, line.count - from));
        }
    }
    painter.restore();
}

void StripChartPainter::paintMarkers(QPainter &painter, const StripChartModel &model, const StripChartLayout &layout)
{
    const QRectF plot = layout.plot();
    const QColor cursorColour = colourOf(model.cursorColour());
    painter.save();
    // Markers and the cursor are clipped to the plot, so times outside the x range draw nothing.
    painter.setClipRect(plot);
    painter.setPen(QPen(cursorColour, 1, Qt::DashLine));
    for (const TDateTime time : model.verticalLines()) {
        const double x = layout.xOf(time);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    const std::optional<TDateTime> cursorTime = model.cursorTime();
    // The cursor shows only in cursor mode with a cursor time set; vertical lines show in every
    // mode.
    if (model.mode() == StripChartMode::Cursor && cursorTime) {
        const double x = layout.xOf(*cursorTime);
        painter.setPen(QPen(cursorColour, 1, Qt::SolidLine));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        QString text = FormatDayTime(model.xAxis().format, *cursorTime);
        const std::optional<Currency> value = model.valueAt(model.cursorChannel(), model.cursorIndex());
        if (value) {
            // Values are stored scaled by kFixedPointScale; dividing gives the axis value used for
            // the y position and the label.
            const double numeric = double(value->raw()) / double(kFixedPointScale);
            const double y = layout.yOf(numeric);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setBrush(colourOf(model.backgroundColour()));
            // Filled with the background, the circle is drawn as a ring over the trace at the
            // cursor value.
            painter.drawEllipse(QPointF(x, y), 4.0, 4.0);
            text += QStringLiteral("  ") + StripChartLayout::yLabel(model.yAxis(), numeric);
        }
        const QFontMetricsF metrics(painter.font());
        const double width = metrics.horizontalAdvance(text) + 8.0;
        double left = x + 4.0;
        // A box that would run past the plot's right edge is moved to the left of the cursor line.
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
    const double row = metrics.height() + 4.0;
    painter.save();
    // The clip is one pixel larger than the box so the frame on its edge is not cut off.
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
        // The sample stroke is at most 4 pixels wide so wide channels fit the legend row.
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
