#pragma once

// What a lamp shows: lit or dark in its on-colour, round or square, with an optional text in
// its centre. A lamp has no timer: a caller that wants it to blink toggles `lit` on its own
// schedule, so the phase is always the caller's.

#include "foundation/instruments/ColorValues.h"

#include <QString>

namespace q740 {

enum class LedShape { Round, Square };

struct LedModel
{
    bool lit = false;
    ColorValue onColour = Colors::kLime;
    LedShape shape = LedShape::Round;
    QString text;
    ColorValue textColour = Colors::kBlack;

    bool operator==(const LedModel &) const = default;
};

} // namespace q740
