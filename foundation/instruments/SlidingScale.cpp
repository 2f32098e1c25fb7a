/*
 * Paints a sliding scale in three layers: a cached back picture with frame and face, the live
 * ticks and labels drawn from the model, and a cached front picture with the drum's shading and
 * the fixed pointer. Both cached pictures are keyed by the enabled state and drawn at the widget's
 * size, so only the middle layer is worked out again from the model's position, span and ticks on
 * each paint. setPosition hands the new position to the model through changeModel.
 */
#include "foundation/instruments/SlidingScale.h"

#include "foundation/instruments/InstrumentPaint.h"
#include "foundation/instruments/InstrumentText.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace q740 {

SlidingScale::SlidingScale(QWidget *parent) : InstrumentWidget(parent, QSize(90, 220), QSize(30, 50))
{
}

void SlidingScale::setPosition(double position)
{
    changeModel([position](SlidingScaleModel &model) { model.setPosition(position); });
}

void SlidingScale::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    InstrumentPaint::prepare(painter);
    const QRectF all = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (all.width() < 8 || all.height() < 8)
        return;
    // At the default 90 by 220 size the inner rect is 89 by 219, so unit is min(89, 87.6) = 87.6
    // and the frame is max(3, 7.0) = 7 pixels.
    const qreal unit = std::min(all.width(), all.height() / 2.5);
    const qreal frameWidth = std::max<qreal>(3.0, unit * 0.08);
    const QRectF window = all.adjusted(frameWidth, frameWidth, -frameWidth, -frameWidth);
    if (window.width() < 2 || window.height() < 2)
        return;
    const bool enabled = isEnabled();
    // QString::number of a bool gives "1" or "0", so each cache holds one picture per enabled
    // state.
    const QString key = QString::number(enabled);

    // Behind the scale: frame and face.
    painter.drawPixmap(0, 0, m_back.picture(key, size(), devicePixelRatioF(), [&](QPainter &painter) {
        InstrumentPaint::drawFrame(painter, all, frameWidth, unit * 0.06);
        InstrumentPaint::drawFace(painter, window, enabled ? QColor(248, 246, 238) : QColor(215, 215, 212));
    }));

    // The scale, moved so that the position stands at the middle.
    const QColor ink(25, 25, 28);
    const qreal centreY = window.center().y();
    const InstrumentRange visible = m_model.visibleRange();
    // Scale units to pixels: the span fills the window's height; an empty span puts every tick
    // on the pointer.
    const qreal pixelsPerUnit = visible.isEmpty() ? 0.0 : window.height() / (visible.maximum() - visible.minimum());
    // Values above the position go up: with position 50 and a 200-pixel window over a span of 200,
    // one unit is one pixel and tick 100 lands 50 pixels above the pointer.
    const auto yOf = [&](double v) { return centreY - (v - m_model.position()) * pixelsPerUnit; };
    if (enabled) {
        painter.save();
        // Keeps ticks and labels that fall outside the window off the frame.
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
            // Labels are collected first so that one font size can be chosen to fit all of them.
            labels.append(instrumentNumberText(v, ticks.decimals, false));
        }
        const qreal labelArea = window.width() - majorLength * 1.25;
        const qreal px = InstrumentPaint::fittingPixelSize(font(), labels, unit * 0.2, labelArea * 0.92);
        painter.setFont(InstrumentPaint::sizedFont(font(), px, QFont::DemiBold));
        for (qsizetype i = 0; i < labels.size(); ++i) {
            // A box two pixel sizes tall centred on the tick, so the vertically centred label sits
            // level with its line.
            const QRectF box(x0 + majorLength * 1.2, yOf(ticks.major.at(i)) - px, labelArea, px * 2);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, labels.at(i));
        }
        painter.restore();
    }

    // In front of the scale: the drum's curve and the fixed pointer.
    painter.drawPixmap(0, 0, m_front.picture(key, size(), devicePixelRatioF(), [&](QPainter &painter) {
        // Darkens the top and bottom 18 percent toward the edges and leaves the middle clear.
        QLinearGradient drum(window.topLeft(), window.bottomLeft());
        drum.setColorAt(0.0, QColor(0, 0, 0, 150));
        drum.setColorAt(0.18, QColor(0, 0, 0, 0));
        drum.setColorAt(0.82, QColor(0, 0, 0, 0));
        drum.setColorAt(1.0, QColor(0, 0, 0, 150));
        painter.fillRect(window, drum);
        paintPointer(painter, window, unit);
    }));
}

void SlidingScale::paintPointer(QPainter &painter, const QRectF &window, qreal unit) const
{
    // A red hairline across the window and a wedge on each side.
    const qreal centreY = window.center().y();
    const QColor red(210, 25, 25);
    painter.setPen(QPen(red, std::max<qreal>(1.0, unit * 0.02)));
    painter.drawLine(QPointF(window.left(), centreY), QPointF(window.right(), centreY));
    const qreal wedge = std::max<qreal>(3.0, unit * 0.09);
    painter.setPen(Qt::NoPen);
    painter.setBrush(red);
    for (const qreal side : {window.left(), window.right()}) {
        // Each wedge points inward from its edge toward the hairline.
        const qreal inward = side == window.left() ? wedge : -wedge;
        QPainterPath path;
        path.moveTo(side, centreY - wedge * 0.6);
        path.lineTo(side + inward, centreY);
        path.lineTo(side, centreY + wedge * 0.6);
        path.closeSubpath();
        painter.drawPath(path);
    }
}

} // namespace q740
