/*
 * Paints a numeric read-out: a filled box with a sunken edge, then, only when enabled, the model's
 * text right-aligned at a size fitted to the box.
 */
#include "foundation/instruments/ValueDisplay.h"

#include "foundation/instruments/ColorConversion.h"
#include "foundation/instruments/InstrumentPaint.h"

#include <QPainter>

namespace q740 {

ValueDisplay::ValueDisplay(QWidget *parent) : InstrumentWidget(parent, QSize(120, 28), QSize(30, 14))
{
}

void ValueDisplay::setValue(double value)
{
    changeModel([value](ValueDisplayModel &model) { model.setValue(value); });
}

void ValueDisplay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    InstrumentPaint::prepare(painter);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (box.width() < 4 || box.height() < 4)
        return;
    const bool enabled = isEnabled();
    const QColor background = colorFromValue(m_model.background());
    painter.setPen(Qt::NoPen);
    // Disabled, the background is blended with light grey instead of being hidden.
    painter.setBrush(enabled ? background : InstrumentPaint::mix(background, QColor(200, 200, 200), 0.7));
    painter.drawRect(box);

    // Sunken edge: dark above and left, light below and right.
    const qreal edge = std::max<qreal>(1.0, box.height() * 0.06);
    painter.setPen(QPen(QColor(90, 90, 95), edge));
    painter.drawLine(box.bottomLeft(), box.topLeft());
    painter.drawLine(box.topLeft(), box.topRight());
    painter.setPen(QPen(QColor(255, 255, 255, 200), edge));
    painter.drawLine(box.topRight(), box.bottomRight());
    painter.drawLine(box.bottomRight(), box.bottomLeft());

    if (!enabled)
        return;
    const QString text = m_model.text();
    // A quarter of the height is kept clear at each side, about 7 pixels at the default height.
    const QRectF inside = box.adjusted(box.height() * 0.25, 0, -box.height() * 0.25, 0);
    // Measured in the weight it is drawn in, or a bold number is cut at its left.
    const qreal px =
        InstrumentPaint::fittingPixelSize(font(), {text}, box.height() * 0.62, inside.width(), QFont::DemiBold);
    painter.setFont(InstrumentPaint::sizedFont(font(), px, QFont::DemiBold));
    painter.setPen(colorFromValue(m_model.textColour()));
    painter.drawText(inside, Qt::AlignRight | Qt::AlignVCenter, text);
}

} // namespace q740
