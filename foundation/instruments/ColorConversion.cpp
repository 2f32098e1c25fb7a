/*
 * Converts between colour integers that hold red in the low byte, green next and blue above, and
 * QColor, in both directions.
 */
#include "foundation/instruments/ColorConversion.h"

namespace q740 {

QColor colorFromValue(qint64 value)
{
    const ColorValue v = colorValueOf(value);
    // The value 255 unpacks to red 255 with green and blue 0.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

ColorValue colorToValue(const QColor &color)
{
    if (!color.isValid())
        return Colors::kBlack;
    const QColor rgb = color.toRgb();
    return ColorValue(rgb.red()) | (ColorValue(rgb.green()) << 8) | (ColorValue(rgb.blue()) << 16);
}

} // namespace q740
