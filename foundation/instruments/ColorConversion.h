#pragma once

// The one conversion between the colour integers of the settings and files (red in the low
// byte, then green, then blue) and QColor. Every window that shows such a colour goes through it.

#include "foundation/instruments/ColorValues.h"

#include <QColor>

namespace q740 {

// Bits above the low 24 are dropped (see colorValueOf), so any integer gives an opaque colour.
QColor colorFromValue(qint64 value);
// The colour's red, green and blue; alpha is dropped and an invalid colour gives black.
ColorValue colorToValue(const QColor &color);

} // namespace q740
