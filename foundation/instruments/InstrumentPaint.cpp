/*
 * Painting helpers that the instruments share: points on a circle, the largest round area in a
 * widget, colour mixing, the metal frame and the face, and font sizes for labels. drawFrame and
 * drawFace save and restore the painter, so the caller's pen, brush and font survive them. prepare
 * leaves its render hints set on the painter.
 */
#include "foundation/instruments/InstrumentPaint.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace q740::InstrumentPaint {

void prepare(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
}

QPointF polar(const QPointF &centre, qreal radius, qreal angle)
{
    // The sine is negated because screen y grows downward. From centre (50,50), radius 10 at angle
    // π/2 gives (50,40), straight up.
    return centre + QPointF(radius * std::cos(angle), -radius * std::sin(angle));
}

Round roundIn(QSize size)
{
    const qreal side = std::min(size.width(), size.height());
    // A 100x60 widget gives centre (50,30) and radius 29, one pixel inside the shorter side. Any
    // side under 8 px sets fits to false.
    return {QPointF(size.width() / 2.0, size.height() / 2.0), side / 2.0 - 1.0, side >= 8};
}

QString rangeKey(double minimum, double maximum)
{
    // Seventeen significant digits in 'g' format are enough to tell any two doubles apart, so
    // ranges that differ only in the last bit get different keys.
    return QStringLiteral("%1..%2").arg(minimum, 0, 'g', 17).arg(maximum, 0, 'g', 17);
}

QColor mix(const QColor &a, const QColor &b, qreal t)
{
    // t is clamped first, so 1.5 gives b. All four channels, alpha included, move linearly in
    // floating-point RGB.
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor unlit(const QColor &on)
{
    // Moves 78% of the way to a near-black. Pure red keeps about 255·0.22 + 18·0.78 ≈ 70 of its
    // red.
    return mix(on, QColor(18, 20, 18), 0.78);
}

QRectF drawFrame(QPainter &painter, const QRectF &rect, qreal width, qreal radius)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    QLinearGradient metal(rect.topLeft(), rect.bottomLeft());
    metal.setColorAt(0.0, QColor(112, 116, 122));
    metal.setColorAt(0.45, QColor(62, 65, 70));
    metal.setColorAt(1.0, QColor(38, 40, 44));
    painter.setBrush(metal);
    painter.drawRoundedRect(rect, radius, radius);
    // A bright rim on the outer top edge and a dark groove around the opening.
    painter.setBrush(Qt::NoBrush);
    // Each pen is at least 1 px wide, so a thin frame still shows its rim and groove.
    painter.setPen(QPen(QColor(255, 255, 255, 60), std::max<qreal>(1.0, width * 0.12)));
    painter.drawRoundedRect(rect.adjusted(width * 0.1, width * 0.1, -width * 0.1, -width * 0.1), radius, radius);
    // The opening is rect inset by width on every side. The groove is drawn 0.12·width outside
    // that edge, so it lies on the metal.
    const QRectF inner = rect.adjusted(width, width, -width, -width);
    painter.setPen(QPen(QColor(15, 15, 17), std::max<qreal>(1.0, width * 0.25)));
    // Inner corners are 0.6·width tighter than the outer ones. They are held at 0, so a small
    // radius gives square inner corners instead of a negative radius.
    const qreal innerRadius = std::max<qreal>(0.0, radius - width * 0.6);
    painter.drawRoundedRect(inner.adjusted(-width * 0.12, -width * 0.12, width * 0.12, width * 0.12), innerRadius,
                            innerRadius);
    painter.restore();
    return inner;
}

void drawFace(QPainter &painter, const QRectF &rect, const QColor &colour)
{
    painter.save();
    QLinearGradient shade(rect.topLeft(), rect.bottomLeft());
    shade.setColorAt(0.0, colour.darker(104));
    shade.setColorAt(1.0, colour.darker(112));
    painter.fillRect(rect, shade);
    // The top shadow is 3.5% of the face height, at least 2 px. It fades from alpha 70 to clear.
    const qreal edge = std::max<qreal>(2.0, rect.height() * 0.035);
    QLinearGradient shadow(rect.topLeft(), rect.topLeft() + QPointF(0, edge));
    shadow.setColorAt(0.0, QColor(0, 0, 0, 70));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter.fillRect(QRectF(rect.topLeft(), QSizeF(rect.width(), edge)), shadow);
    painter.restore();
}

QFont sizedFont(const QFont &base, qreal pixelSize, int weight)
{
    QFont font(base);
    // The size is rounded, then raised to at least 5: both 4.4 and 2 give 5 px.
    font.setPixelSize(std::max(5, qRound(pixelSize)));
    font.setWeight(QFont::Weight(weight));
    return font;
}

qreal fittingPixelSize(const QFont &base, const QStringList &texts, qreal pixelSize, qreal width, int weight)
{
    // With no width to fit into, the size is returned unchanged.
    if (width <= 0.0)
        return pixelSize;
    const QFontMetricsF metrics(sizedFont(base, pixelSize, weight));
    qreal widest = 0.0;
    for (const QString &text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    // Assumes width grows in proportion to pixel size. If the widest label is 80 px at 20 px size
    // and must fit into 50, the result is 20·50/80 = 12.5.
    return widest > width ? pixelSize * width / widest : pixelSize;
}

QColor disabledInk()
{
    return QColor(150, 150, 150);
}

} // namespace q740::InstrumentPaint
