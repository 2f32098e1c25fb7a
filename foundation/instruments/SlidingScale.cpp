#include "foundation/instruments/SlidingScale.h"

#include "foundation/instruments/InstrumentPaint.h"
#include "foundation/instruments/InstrumentText.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace q740 {

SlidingScale::SlidingScale(QWidget *parent) : QWidget(parent)
{
}

void SlidingScale::setModel(const SlidingScaleModel &model)
{
    if (model == m_model)
        return;
    m_model = model;
    update();
}

void SlidingScale::setPosition(double position)
{
    SlidingScaleModel next = m_model;
    next.setPosition(position);
    setModel(next);
}

QSize SlidingScale::sizeHint() const
{
    return {90, 220};
}

QSize SlidingScale::minimumSizeHint() const
{
    return {30, 50};
}

void SlidingScale::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    InstrumentPaint::prepare(painter);
    const QRectF all = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (all.width() < 8 || all.height() < 8)
        return;
    const qreal unit = std::min(all.width(), all.height() / 2.5);
    const QRectF window = InstrumentPaint::drawFrame(painter, all, std::max<qreal>(3.0, unit * 0.08), unit * 0.06);
    if (window.width() < 2 || window.height() < 2)
        return;
    const bool enabled = isEnabled();
    InstrumentPaint::drawFace(painter, window, enabled ? QColor(248, 246, 238) : QColor(215, 215, 212));

    const QColor ink = enabled ? QColor(25, 25, 28) : InstrumentPaint::disabledInk();
    const qreal centreY = window.center().y();
    const InstrumentRange visible = m_model.visibleRange();
    // Scale units to pixels: the span fills the window's height; an empty span puts every tick
    // on the pointer.
    const qreal pixelsPerUnit = visible.isEmpty() ? 0.0 : window.height() / (visible.maximum() - visible.minimum());
    const auto yOf = [&](double v) { return centreY - (v - m_model.position()) * pixelsPerUnit; };

    if (enabled) {
        painter.save();
        painter.setClipRect(window);
        const InstrumentRange::Ticks ticks = m_model.ticks();
        const qreal x0 = window.left();
        const qreal majorLength = window.width() * 0.28;
        painter.setPen(QPen(ink, std::max<qreal>(0.8, unit * 0.012), Qt::SolidLine, Qt::FlatCap));
        for (const double v : ticks.minor)
            painter.drawLine(QPointF(x0, yOf(v)), QPointF(x0 + majorLength * 0.5, yOf(v)));
        painter.setPen(QPen(ink, std::max<qreal>(1.2, unit * 0.025), Qt::SolidLine, Qt::FlatCap));
        QStringList labels;
        for (const double v : ticks.major) {
            painter.drawLine(QPointF(x0, yOf(v)), QPointF(x0 + majorLength, yOf(v)));
            labels.append(instrumentNumberText(v, ticks.decimals, false));
        }
        const qreal labelArea = window.width() - majorLength * 1.25;
        const qreal px = InstrumentPaint::fittingPixelSize(font(), labels, unit * 0.2, labelArea * 0.92);
        painter.setFont(InstrumentPaint::sizedFont(font(), px, QFont::DemiBold));
        for (qsizetype i = 0; i < labels.size(); ++i) {
            const QRectF box(x0 + majorLength * 1.2, yOf(ticks.major.at(i)) - px, labelArea, px * 2);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, labels.at(i));
        }
        painter.restore();
    }

    // The drum curves away at the top and bottom of the window.
    QLinearGradient drum(window.topLeft(), window.bottomLeft());
    drum.setColorAt(0.0, QColor(0, 0, 0, 150));
    drum.setColorAt(0.18, QColor(0, 0, 0, 0));
    drum.setColorAt(0.82, QColor(0, 0, 0, 0));
    drum.setColorAt(1.0, QColor(0, 0, 0, 150));
    painter.fillRect(window, drum);

    // The fixed pointer: a red hairline across the window and a wedge on each side.
    const QColor red(210, 25, 25);
    painter.setPen(QPen(red, std::max<qreal>(1.0, unit * 0.02)));
    painter.drawLine(QPointF(window.left(), centreY), QPointF(window.right(), centreY));
    const qreal wedge = std::max<qreal>(3.0, unit * 0.09);
    painter.setPen(Qt::NoPen);
    painter.setBrush(red);
    QPainterPath left;
    left.moveTo(window.left(), centreY - wedge * 0.6);
    left.lineTo(window.left() + wedge, centreY);
    left.lineTo(window.left(), centreY + wedge * 0.6);
    left.closeSubpath();
    painter.drawPath(left);
    QPainterPath right;
    right.moveTo(window.right(), centreY - wedge * 0.6);
    right.lineTo(window.right() - wedge, centreY);
    right.lineTo(window.right(), centreY + wedge * 0.6);
    right.closeSubpath();
    painter.drawPath(right);
}

} // namespace q740
