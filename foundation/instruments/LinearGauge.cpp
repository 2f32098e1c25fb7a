/*
 * Paints the gauge in two layers. paintScale draws the frame, face, ticks, labels, section strip
 * and channel into m_background under a key built from every model input it reads. Each paint then
 * draws the bar and the maximum pointer over that picture. layout() derives all rectangles from
 * the widget size for both layers. Both layers use the same yOf mapping: the minimum sits at
 * l.bottom and the maximum at l.top.
 */
#include "foundation/instruments/LinearGauge.h"

#include "foundation/instruments/ColorConversion.h"
#include "foundation/instruments/InstrumentPaint.h"
#include "foundation/instruments/InstrumentText.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace q740 {

namespace {

// The bar's colour when the model has no sections.
const QColor kBarWithoutSections(40, 130, 215);

// A lit stretch of the bar: the colour with a rounded, tube-like shade across it.
void fillTube(QPainter &painter, const QRectF &rect, const QColor &colour)
{
    // The shade runs across the bar's width: dark edges, with a highlight left of centre at 0.4.
    QLinearGradient tube(rect.topLeft(), rect.topRight());
    tube.setColorAt(0.0, colour.darker(150));
    tube.setColorAt(0.4, InstrumentPaint::mix(colour, Qt::white, 0.35));
    tube.setColorAt(1.0, colour.darker(135));
    painter.fillRect(rect, tube);
}

} // namespace

LinearGauge::LinearGauge(QWidget *parent) : InstrumentWidget(parent, QSize(110, 240), QSize(40, 60))
{
}

void LinearGauge::setPosition(double position)
{
    changeModel([position](LinearGaugeModel &model) { model.setPosition(position); });
}

LinearGauge::Layout LinearGauge::layout() const
{
    Layout l;
    l.frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Height counts as 2.2 widths, so a tall widget keeps its proportions. At the default 110x240
    // the frame is 109x239 and the unit is min(109, 108.6) = 108.6.
    l.unit = std::min(l.frame.width(), l.frame.height() / 2.2);
    const qreal frameWidth = std::max<qreal>(3.0, l.unit * 0.06);
    l.face = l.frame.adjusted(frameWidth, frameWidth, -frameWidth, -frameWidth);
    const qreal labelPx = l.unit * 0.13;
    // The margins above the maximum and below the minimum leave room for half a label. Each is at
    // least the label size or 5 % of the face height.
    l.top = l.face.top() + std::max<qreal>(labelPx, l.face.height() * 0.05);
    l.bottom = l.face.bottom() - std::max<qreal>(labelPx, l.face.height() * 0.05);
    const qreal w = l.face.width();
    const qreal pad = w * 0.06;
    // From left to right across the face: a 6 % pad, 38 % labels, a 14 % tick gap, 2 %, a 7 %
    // strip, 5 % and a 20 % channel.
    l.labels = QRectF(l.face.left() + pad, l.top, w * 0.38, l.bottom - l.top);
    l.tickRight = l.labels.right() + w * 0.14;
    l.strip = QRectF(l.tickRight + w * 0.02, l.top, w * 0.07, l.bottom - l.top);
    l.channel = QRectF(l.strip.right() + w * 0.05, l.top, w * 0.2, l.bottom - l.top);
    return l;
}

QRectF LinearGauge::sectionStripRect() const
{
    return layout().strip;
}

void LinearGauge::paintScale(QPainter &painter, const Layout &l) const
{
    const bool enabled = isEnabled();
    InstrumentPaint::drawFrame(painter, l.frame, l.face.left() - l.frame.left(), l.unit * 0.05);
    InstrumentPaint::drawFace(painter, l.face, enabled ? QColor(246, 246, 242) : QColor(215, 215, 212));
    const QColor ink = enabled ? QColor(25, 25, 28) : InstrumentPaint::disabledInk();

    const InstrumentRange range = m_model.range();
    const auto yOf = [&](double v) { return l.bottom - range.fraction(v) * (l.bottom - l.top); };

    // Ticks and labels.
    const InstrumentRange::Ticks ticks = m_model.ticks();
    // The tick gap sets the tick lengths: minor ticks take 45 % of it and major ticks 80 %.
    const qreal tickLength = l.tickRight - l.labels.right();
    painter.setPen(QPen(ink, std::max<qreal>(0.8, l.unit * 0.01), Qt::SolidLine, Qt::FlatCap));
    for (const double v : ticks.minor)
        painter.drawLine(QPointF(l.tickRight - tickLength * 0.45, yOf(v)), QPointF(l.tickRight, yOf(v)));
    painter.setPen(QPen(ink, std::max<qreal>(1.2, l.unit * 0.02), Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(l.tickRight, l.top), QPointF(l.tickRight, l.bottom));
    QStringList labels;
    for (const double v : ticks.major) {
        painter.drawLine(QPointF(l.tickRight - tickLength * 0.8, yOf(v)), QPointF(l.tickRight, yOf(v)));
        // The labels are gathered first so that one pixel size can be chosen for all of them.
        labels.append(instrumentNumberText(v, ticks.decimals, false));
    }
    const qreal px = InstrumentPaint::fittingPixelSize(font(), labels, l.unit * 0.13, l.labels.width());
    painter.setFont(InstrumentPaint::sizedFont(font(), px));
    // Label i belongs to ticks.major[i] because both come from the same loop.
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const qreal y = yOf(ticks.major.at(i));
        // Each label box is 2 px tall, centred on its tick, and right-aligned a little short of
        // the tick gap.
        painter.drawText(QRectF(l.labels.left(), y - px, l.labels.width() - tickLength * 0.1, px * 2),
                         Qt::AlignRight | Qt::AlignVCenter, labels.at(i));
    }

    // The strip of sections, always in full colour: it tells the zones apart.
    const QList<InstrumentBand> bands = m_model.bands();
    for (const InstrumentBand &band : bands) {
        const QColor colour = enabled ? colorFromValue(band.colour) : InstrumentPaint::disabledInk();
        // Larger values lie higher, so a band's top is yOf(band.to) and its height is
        // yOf(band.from) - yOf(band.to).
        painter.fillRect(QRectF(l.strip.left(), yOf(band.to), l.strip.width(), yOf(band.from) - yOf(band.to)), colour);
    }

    // The channel the bar runs in.
    painter.setPen(QPen(QColor(10, 10, 12), std::max<qreal>(1.0, l.unit * 0.012)));
    // The channel is shaded from dark on the left to lighter on the right.
    QLinearGradient channel(l.channel.topLeft(), l.channel.topRight());
    channel.setColorAt(0.0, QColor(20, 22, 24));
    channel.setColorAt(1.0, QColor(58, 60, 64));
    painter.setBrush(channel);
    painter.drawRect(l.channel);
}

void LinearGauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    InstrumentPaint::prepare(painter);
    const Layout l = layout();
    // Nothing is drawn when the widget is too small or leaves no height for the scale.
    if (l.frame.width() < 8 || l.frame.height() < 8 || l.bottom <= l.top)
        return;
    const bool enabled = isEnabled();
    // The key must hold every input paintScale reads, or a stale picture is shown. Section ends
    // use 17 significant digits so that distinct doubles give distinct keys. Size and pixel ratio
    // are passed to picture() separately.
    QString key = QStringLiteral("%1|%2|%3|%4")
                      .arg(InstrumentPaint::rangeKey(m_model.minimum(), m_model.maximum()))
                      .arg(m_model.majorIntervals())
                      .arg(enabled)
                      .arg(font().key());
    for (const InstrumentSection &section : m_model.sections())
        key += QStringLiteral("|%1:%2").arg(section.end, 0, 'g', 17).arg(section.colour);
    painter.drawPixmap(0, 0, m_background.picture(key, size(), devicePixelRatioF(), [&](QPainter &painter) {
        paintScale(painter, l);
    }));

    // The bar and the maximum pointer change with every value.
    const InstrumentRange range = m_model.range();
    const auto yOf = [&](double v) { return l.bottom - range.fraction(v) * (l.bottom - l.top); };
    const QList<InstrumentBand> bands = m_model.bands();
    // The bar runs from the origin (zero, or the end of the scale nearer to it) to the position.
    if (enabled && !range.isEmpty()) {
        // The bar is 12 % narrower than the channel on each side.
        const QRectF inside = l.channel.adjusted(l.channel.width() * 0.12, 0, -l.channel.width() * 0.12, 0);
        // On 20..100 the origin is 20, and on -50..50 it is 0. Clamping the position keeps the bar
        // inside the channel.
        const double origin = range.clamp(0.0);
        const double position = range.clamp(m_model.position());
        const double low = std::min(origin, position);
        const double high = std::max(origin, position);
        // Each band is clipped to low..high. On 0..100 with bands at 0–70, 70–90 and 90–100, a
        // position of 80 fills 0–70 and 70–80, and the last band stays empty.
        const auto fillBetween = [&](double from, double to, const QColor &colour) {
            from = std::max(from, low);
            to = std::min(to, high);
            if (to > from)
                fillTube(painter, QRectF(inside.left(), yOf(to), inside.width(), yOf(from) - yOf(to)), colour);
        };
        if (bands.isEmpty()) {
            fillBetween(range.minimum(), range.maximum(), kBarWithoutSections);
        } else {
            for (const InstrumentBand &band : bands)
                fillBetween(band.from, band.to, colorFromValue(band.colour));
        }
    }

    // Maximum pointer: a red wedge pointing at the channel from its right.
    if (enabled && m_model.maxPointerVisible()) {
        const qreal y = yOf(m_model.maxPointer());
        const qreal size = std::max<qreal>(4.0, l.unit * 0.09);
        QPainterPath wedge;
        // The wedge's tip touches the channel 1 px to its right. Its base lies one size further
        // right and is 1.1 sizes tall.
        wedge.moveTo(l.channel.right() + 1.0, y);
        wedge.lineTo(l.channel.right() + 1.0 + size, y - size * 0.55);
        wedge.lineTo(l.channel.right() + 1.0 + size, y + size * 0.55);
        wedge.closeSubpath();
        painter.setPen(QPen(QColor(90, 10, 10), 1.0));
        painter.setBrush(QColor(215, 30, 30));
        painter.drawPath(wedge);
    }
}

} // namespace q740
