/*
 * Paints an indicator lamp, round or square, with optional text, and emits clicked on a
 * left-button press and release inside the widget. Each look is kept as an InstrumentCache picture
 * keyed on lit state, colours, shape, text, enabled state and font, so paintEvent only copies it.
 * bezelRect and lensRect work out the geometry from the widget rectangle: a square lamp fills it,
 * and a round one takes the centred square on the shorter side.
 */
#include "foundation/instruments/Led.h"

#include "foundation/instruments/ColorConversion.h"
#include "foundation/instruments/InstrumentPaint.h"

#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>

namespace q740 {

Led::Led(QWidget *parent) : InstrumentWidget(parent)
{
}

void Led::setLit(bool lit)
{
    // Goes through setModel, so an unchanged lit state causes no repaint.
    LedModel next = m_model;
    next.lit = lit;
    setModel(next);
}

QSize Led::sizeHint() const
{
    // A round lamp asks for a small square, and a square one asks for a wide area with room for
    // text.
    return m_model.shape == LedShape::Round ? QSize(22, 22) : QSize(60, 26);
}

QSize Led::minimumSizeHint() const
{
    return {8, 8};
}

QRectF Led::bezelRect() const
{
    // The half-pixel inset puts the 1 px outline on pixel centres.
    const QRectF all = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_model.shape == LedShape::Square)
        return all;
    const qreal side = std::min(all.width(), all.height());
    // A round lamp in a 60x26 widget gets a 25x25 square in the middle.
    return QRectF(all.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
}

QRectF Led::lensRect() const
{
    const QRectF bezel = bezelRect();
    // The inset is 14% of the bezel's shorter side, at least 1.5 px. A 22 px widget gives a 21 px
    // bezel and an inset of about 2.9.
    const qreal inset = std::max<qreal>(1.5, std::min(bezel.width(), bezel.height()) * 0.14);
    return bezel.adjusted(inset, inset, -inset, -inset);
}

void Led::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                            .arg(m_model.lit)
                            .arg(m_model.onColour)
                            .arg(int(m_model.shape))
                            .arg(m_model.text)
                            .arg(m_model.textColour)
                            .arg(isEnabled())
                            .arg(font().key());
    painter.drawPixmap(0, 0, m_pictures.picture(key, size(), devicePixelRatioF(), [&](QPainter &painter) {
        paintLamp(painter);
    }));
}

void Led::paintLamp(QPainter &painter) const
{
    const QRectF bezel = bezelRect();
    const QRectF lens = lensRect();
    // A widget too small for a lens leaves the picture transparent.
    if (lens.width() < 1 || lens.height() < 1)
        return;
    const bool round = m_model.shape == LedShape::Round;
    const qreal small = std::min(bezel.width(), bezel.height());
    const auto drawShape = [&](const QRectF &r, qreal radius) {
        if (round)
            painter.drawEllipse(r);
        else
            painter.drawRoundedRect(r, radius, radius);
    };

    // Bezel: a black ring with a metal rim.
    QLinearGradient rim(bezel.topLeft(), bezel.bottomRight());
    rim.setColorAt(0.0, QColor(150, 153, 158));
    rim.setColorAt(0.5, QColor(55, 57, 60));
    rim.setColorAt(1.0, QColor(25, 26, 28));
    painter.setPen(QPen(QColor(12, 12, 14), 1.0));
    painter.setBrush(rim);
    // A square lamp's corner radius is 18% of the shorter side.
    drawShape(bezel, small * 0.18);

    // Lens: flat colour at the middle, deeper toward the rim; a lit lamp glows past the rim.
    const QColor on = colorFromValue(m_model.onColour);
    // A disabled lamp shows the unlit colour even when lit.
    const QColor colour = m_model.lit && isEnabled() ? on : InstrumentPaint::unlit(on);
    const qreal lensRadius = std::max(lens.width(), lens.height()) / 2.0;
    QRadialGradient body(lens.center(), lensRadius);
    body.setColorAt(0.0, colour);
    // The colour is flat out to 55% (round) or 70% (square) of the radius, then darkens toward the
    // rim. A lit lamp darkens more (160 against 130), so its middle stands out.
    body.setColorAt(round ? 0.55 : 0.7, colour);
    body.setColorAt(1.0, colour.darker(m_model.lit ? 160 : 130));
    painter.setPen(QPen(QColor(0, 0, 0, 160), std::max<qreal>(0.8, small * 0.03)));
    painter.setBrush(body);
    drawShape(lens, small * 0.1);

    // A highlight in the upper left, clear of the middle.
    const QRectF shine(lens.left() + lens.width() * 0.16, lens.top() + lens.height() * 0.08, lens.width() * 0.38,
                       lens.height() * 0.3);
    QRadialGradient gloss(shine.center(), std::max(shine.width(), shine.height()) / 2);
    // The highlight is brighter on a lit lamp, alpha 190 against 90.
    gloss.setColorAt(0.0, QColor(255, 255, 255, m_model.lit ? 190 : 90));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gloss);
    painter.drawEllipse(shine);

    if (!m_model.text.isEmpty()) {
        // Text starts at 55% of the lens height and shrinks to fit 72% (round) or 88% (square) of
        // the lens width.
        const qreal px = InstrumentPaint::fittingPixelSize(font(), {m_model.text}, lens.height() * 0.55,
                                                           lens.width() * (round ? 0.72 : 0.88));
        painter.setFont(InstrumentPaint::sizedFont(font(), px, QFont::Bold));
        painter.setPen(isEnabled() ? colorFromValue(m_model.textColour) : InstrumentPaint::disabledInk());
        painter.drawText(lens, Qt::AlignCenter, m_model.text);
    }
}

void Led::mousePressEvent(QMouseEvent *event)
{
    // Only a left-button press arms a click; any other press disarms it.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void Led::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs an armed press, a left release and the cursor still inside the widget, so
    // dragging out before letting go cancels it.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Disarmed on every release, so a later release without a press does not emit.
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

} // namespace q740
