/*
 * Draws a bar of lamps from its model: a dark rounded panel, then one rectangle per segment from
 * segmentRect, the first litSegments() of them shaded bright and the rest dark, each in
 * segmentColour(i). The position lives in the model and is set through changeModel. The
 * orientation is widget state: changing it swaps the size hints and flips the fill direction, so
 * it asks for a new layout as well as a repaint.
 */
#include "foundation/instruments/LedBar.h"

#include "foundation/instruments/ColorConversion.h"
#include "foundation/instruments/InstrumentPaint.h"

#include <QLinearGradient>
#include <QPainter>

namespace q740 {

LedBar::LedBar(QWidget *parent) : InstrumentWidget(parent)
{
}

void LedBar::setPosition(double position)
{
    changeModel([position](LedBarModel &model) { model.setPosition(position); });
}

void LedBar::setOrientation(Qt::Orientation orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    // The size hints depend on the orientation, so the layout must query them again.
    updateGeometry();
    update();
}

QSize LedBar::sizeHint() const
{
    return m_orientation == Qt::Horizontal ? QSize(200, 22) : QSize(22, 200);
}

QSize LedBar::minimumSizeHint() const
{
    return m_orientation == Qt::Horizontal ? QSize(30, 8) : QSize(8, 30);
}

QRectF LedBar::panelRect() const
{
    // The half-pixel inset puts the panel's 1 px border on pixel centres inside the widget.
    return QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
}

QRectF LedBar::segmentRect(int index) const
{
    const QRectF panel = panelRect();
    const bool horizontal = m_orientation == Qt::Horizontal;
    const qreal across = horizontal ? panel.height() : panel.width();
    // With the default 200x22 horizontal hint and 20 segments, the panel is 199x21, the inset is
    // 3.36, the inside is 192.28 long, the pitch is 9.61 and the gap is min(2.40, 2.52) = 2.40.
    // The count is never zero: the model clamps it to at least 1.
    const qreal inset = std::max<qreal>(1.5, across * 0.16);
    const QRectF inside = panel.adjusted(inset, inset, -inset, -inset);
    const int n = m_model.segmentCount();
    const qreal length = horizontal ? inside.width() : inside.height();
    const qreal pitch = length / n;
    // The gap never takes more than a quarter of a pitch, so a segment keeps at least three
    // quarters of its cell.
    const qreal gap = std::min(pitch * 0.25, std::max<qreal>(1.0, across * 0.12));
    if (horizontal)
        return QRectF(inside.left() + index * pitch + gap / 2, inside.top(), pitch - gap, inside.height());
    // Vertical bars fill from the bottom up.
    return QRectF(inside.left(), inside.bottom() - (index + 1) * pitch + gap / 2, inside.width(), pitch - gap);
}

void LedBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    InstrumentPaint::prepare(painter);
    const QRectF panel = panelRect();
    // Too small for bezel and lamps: nothing is drawn.
    if (panel.width() < 4 || panel.height() < 4)
        return;
    const qreal across = std::min(panel.width(), panel.height());
    painter.setPen(QPen(QColor(95, 98, 104), 1.0));
    painter.setBrush(QColor(14, 15, 16));
    painter.drawRoundedRect(panel, across * 0.12, across * 0.12);

    const bool horizontal = m_orientation == Qt::Horizontal;
    // A disabled bar shows every segment dark.
    const int lit = isEnabled() ? m_model.litSegments() : 0;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < m_model.segmentCount(); ++i) {
        const QRectF segment = segmentRect(i);
        // A bar much thicker than it is long can have a negative inside length. Such segments are
        // skipped.
        if (segment.width() <= 0 || segment.height() <= 0)
            continue;
        const QColor colour = colorFromValue(m_model.segmentColour(i));
        if (i < lit) {
            // Lit: the colour, a touch brighter along the middle.
            QLinearGradient shade(segment.topLeft(), horizontal ? segment.bottomLeft() : segment.topRight());
            shade.setColorAt(0.0, colour.darker(125));
            shade.setColorAt(0.5, InstrumentPaint::mix(colour, Qt::white, 0.25));
            shade.setColorAt(1.0, colour.darker(125));
            painter.setBrush(shade);
        } else {
            painter.setBrush(InstrumentPaint::unlit(colour));
        }
        painter.drawRect(segment);
    }
}

} // namespace q740
