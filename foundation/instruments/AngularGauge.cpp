/*
 * The gauge is painted in two layers. The first is a cached background of bezel, face, scale arc,
 * ticks, labels, dial text, read-out window and glass sheen. The second is painted fresh each time
 * and holds the value text, the needles and the hub. The cache key combines the range, dial text,
 * major interval count, enabled state and font, and the cache is also given the size and device
 * pixel ratio. Every scale position is the model's fraction of its range, which angleOf maps onto
 * a clockwise 270° sweep starting at the lower left. setValue changes the model through
 * changeModel.
 */
#include "foundation/instruments/AngularGauge.h"

#include "foundation/instruments/InstrumentPaint.h"
#include "foundation/instruments/InstrumentText.h"

#include <QConicalGradient>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace q740 {

namespace {

using InstrumentPaint::polar;

constexpr qreal kStartDegrees = 225.0; // the minimum, lower left
constexpr qreal kSweepDegrees = 270.0; // clockwise to the maximum, lower right

// The direction of fraction f of the scale, in radians counter-clockwise from the right.
qreal angleOf(qreal f)
{
    // Examples: f = 0 gives 225° at the lower left, f = 0.5 gives 90° straight up, and f = 1 gives
    // -45° at the lower right.
    return (kStartDegrees - kSweepDegrees * f) * std::numbers::pi / 180.0;
}

// A needle from behind the hub to length, tapering to a point.
void drawNeedle(QPainter &painter, const QPointF &centre, qreal angle, qreal length, qreal width,
                const QColor &colour)
{
    // The sine is negated because screen y grows downward, while the angle runs counter-clockwise.
    const QPointF along(std::cos(angle), -std::sin(angle));
    const QPointF across(-along.y(), along.x());
    QPainterPath path;
    // The outline starts at a tail behind the hub that is 1.2 widths wide. It narrows to 1.0 width
    // at the hub and to 0.16 width at the tip, which lies at length.
    path.moveTo(centre - along * (length * 0.2) + across * (width * 0.6));
    path.lineTo(centre + across * (width * 0.5));
    path.lineTo(centre + along * length + across * (width * 0.08));
    path.lineTo(centre + along * length - across * (width * 0.08));
    path.lineTo(centre - across * (width * 0.5));
    path.lineTo(centre - along * (length * 0.2) - across * (width * 0.6));
    path.closeSubpath();
    // A soft shadow down and to the right lifts the needle off the face.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 45));
    // The shadow is the same path, offset by fractions of the needle width, so it scales with the
    // gauge.
    painter.drawPath(path.translated(width * 0.35, width * 0.5));
    painter.setBrush(colour);
    painter.drawPath(path);
}

} // namespace

AngularGauge::AngularGauge(QWidget *parent) : InstrumentWidget(parent, QSize(220, 220), QSize(60, 60))
{
}

void AngularGauge::setValue(double value)
{
    changeModel([value](AngularGaugeModel &model) { model.setValue(value); });
}

void AngularGauge::paintDial(QPainter &painter, QPointF centre, qreal r, const QRectF &window) const
{
    const bool enabled = isEnabled();
    // Bezel: a turned metal ring with a dark groove toward the face.
    QConicalGradient ring(centre, 135);
    ring.setColorAt(0.0, QColor(215, 218, 222));
    ring.setColorAt(0.25, QColor(105, 108, 114));
    ring.setColorAt(0.5, QColor(60, 62, 66));
    ring.setColorAt(0.75, QColor(120, 123, 128));
    ring.setColorAt(1.0, QColor(215, 218, 222));
    // Pen widths scale with r but never drop below about one pixel, so small gauges still show
    // their lines.
    painter.setPen(QPen(QColor(30, 30, 32), std::max<qreal>(1.0, r * 0.012)));
    painter.setBrush(ring);
    painter.drawEllipse(centre, r, r);
    const qreal faceR = r * 0.9;
    painter.setPen(QPen(QColor(25, 25, 28), std::max<qreal>(1.0, r * 0.03)));
    // The gradient's centre lies above the face and its radius is 1.3 face radii, so the face
    // darkens toward its lower edge.
    QRadialGradient face(centre - QPointF(0, faceR * 0.3), faceR * 1.3);
    const QColor faceColour = enabled ? QColor(250, 250, 246) : QColor(225, 225, 222);
    face.setColorAt(0.0, faceColour);
    face.setColorAt(1.0, faceColour.darker(112));
    painter.setBrush(face);
    painter.drawEllipse(centre, faceR, faceR);

    const QColor ink = enabled ? QColor(25, 25, 28) : InstrumentPaint::disabledInk();
    const qreal scaleR = r * 0.8;
    const InstrumentRange range = m_model.range();
    const InstrumentRange::Ticks ticks = m_model.ticks();

    // Scale arc with minor and major ticks inside it.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, std::max<qreal>(1.0, r * 0.012), Qt::SolidLine, Qt::FlatCap));
    const QRectF arcRect(centre - QPointF(scaleR, scaleR), QSizeF(2 * scaleR, 2 * scaleR));
    // Qt measures arc angles in sixteenths of a degree. The negative span runs clockwise from 225°
    // to -45°, matching angleOf.
    painter.drawArc(arcRect, int(kStartDegrees * 16), int(-kSweepDegrees * 16));
    painter.setPen(QPen(ink, std::max<qreal>(0.8, r * 0.008), Qt::SolidLine, Qt::FlatCap));
    for (const double v : ticks.minor) {
        const qreal a = angleOf(range.fraction(v));
        // Minor ticks reach 0.055 r inward from the arc. Major ticks run from 0.01 r outside the
        // arc to 0.1 r inside it.
        painter.drawLine(polar(centre, scaleR, a), polar(centre, scaleR - r * 0.055, a));
    }
    painter.setPen(QPen(ink, std::max<qreal>(1.2, r * 0.022), Qt::SolidLine, Qt::FlatCap));
    QStringList labels;
    for (const double v : ticks.major) {
        const qreal a = angleOf(range.fraction(v));
        painter.drawLine(polar(centre, scaleR + r * 0.01, a), polar(centre, scaleR - r * 0.1, a));
        labels.append(instrumentNumberText(v, ticks.decimals, false));
    }
    // Labels stand upright inside the ticks, shrunk together when the widest would crowd its neighbours.
    const qreal labelPx = InstrumentPaint::fittingPixelSize(font(), labels, r * 0.12, r * 0.3);
    painter.setFont(InstrumentPaint::sizedFont(font(), labelPx));
    // A label beside a tick at the left or right keeps its whole width clear of the tick.
    const QFontMetricsF metrics(painter.font());
    for (qsizetype i = 0; i < ticks.major.size(); ++i) {
        const qreal a = angleOf(range.fraction(ticks.major.at(i)));
        const qreal halfWidth = metrics.horizontalAdvance(labels.at(i)) / 2;
        // Near the sides, |cos a| is about 1, so half the label width is kept clear. Near the top
        // and bottom, the minimum of 0.6 label heights applies. For example, with a half width of
        // 10 and labelPx of 12, the clearance is 14.2 at 180° and 7.2 at 90°.
        const qreal clearance = std::max(labelPx * 0.6, halfWidth * std::fabs(std::cos(a)) + labelPx * 0.35);
        const QPointF at = polar(centre, scaleR - r * 0.12 - clearance, a);
        // The box is 0.6 r wide and two label heights tall around the anchor point, so centred
        // text stays on it.
        const QRectF box(at.x() - r * 0.3, at.y() - labelPx, r * 0.6, labelPx * 2);
        painter.drawText(box, Qt::AlignCenter, labels.at(i));
    }

    // Dial text under the hub, and the value in a dark read-out window near the bottom.
    if (!m_model.dialText().isEmpty()) {
        painter.setPen(ink);
        const qreal px = InstrumentPaint::fittingPixelSize(font(), {m_model.dialText()}, r * 0.11, r * 0.8);
        painter.setFont(InstrumentPaint::sizedFont(font(), px));
        painter.drawText(QRectF(centre.x() - r * 0.4, centre.y() + r * 0.14, r * 0.8, r * 0.18), Qt::AlignCenter,
                         m_model.dialText());
    }
    painter.setPen(QPen(QColor(140, 140, 140), std::max<qreal>(1.0, r * 0.01)));
    painter.setBrush(QColor(28, 30, 30));
    // The read-out window is part of the background. Only the value text inside it is painted on
    // every paint.
    painter.drawRoundedRect(window, r * 0.03, r * 0.03);
    // Glass: a faint sheen over the upper face, under the needles.
    QLinearGradient sheen(centre - QPointF(0, faceR), centre);
    sheen.setColorAt(0.0, QColor(255, 255, 255, 70));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sheen);
    painter.drawEllipse(QRectF(centre.x() - faceR * 0.8, centre.y() - faceR * 0.95, faceR * 1.6, faceR * 0.95));
}

void AngularGauge::paintEvent(QPaintEvent *)
{
    const InstrumentPaint::Round round = InstrumentPaint::roundIn(size());
    // Nothing is painted when roundIn reports that no round face fits the widget.
    if (!round.fits)
        return;
    const QPointF centre = round.centre;
    const qreal r = round.radius;
    const bool enabled = isEnabled();
    QPainter painter(this);
    InstrumentPaint::prepare(painter);

    // The key holds every input that paintDial reads from the model and widget other than
    // geometry. Changing any of them repaints the background.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(InstrumentPaint::rangeKey(m_model.minimum(), m_model.maximum()))
                            .arg(m_model.dialText())
                            .arg(m_model.majorIntervals())
                            .arg(enabled)
                            .arg(font().key());
    // The window is computed here so that the background and the value text use the same
    // rectangle.
    const QRectF window(centre.x() - r * 0.24, centre.y() + r * 0.5, r * 0.48, r * 0.18);
    painter.drawPixmap(0, 0, m_background.picture(key, size(), devicePixelRatioF(), [&](QPainter &painter) {
        paintDial(painter, centre, r, window);
    }));

    // Value read-out, needles and hub change with every value.
    if (enabled) {
        const QString text = m_model.valueText();
        const qreal px = InstrumentPaint::fittingPixelSize(font(), {text}, r * 0.13, window.width() * 0.88);
        painter.setFont(InstrumentPaint::sizedFont(font(), px, QFont::DemiBold));
        painter.setPen(QColor(120, 255, 120));
        painter.drawText(window.adjusted(0, 0, -r * 0.03, 0), Qt::AlignRight | Qt::AlignVCenter, text);
        const qreal scaleR = r * 0.8;
        // The red hold needle is drawn first, slightly shorter and thinner, so the value needle
        // lies on top of it.
        if (m_model.maxHoldVisible())
            drawNeedle(painter, centre, angleOf(m_model.maxHoldFraction()), scaleR * 0.98, r * 0.035,
                       QColor(215, 30, 30));
        drawNeedle(painter, centre, angleOf(m_model.valueFraction()), scaleR * 1.02, r * 0.05, QColor(20, 20, 22));
    }
    // Hub cap.
    QRadialGradient hub(centre - QPointF(r * 0.025, r * 0.025), r * 0.09);
    hub.setColorAt(0.0, QColor(200, 202, 206));
    hub.setColorAt(1.0, QColor(40, 42, 46));
    painter.setPen(Qt::NoPen);
    painter.setBrush(hub);
    painter.drawEllipse(centre, r * 0.07, r * 0.07);
}

} // namespace q740
