#pragma once

#include "foundation/instruments/ColorValues.h"

namespace q740 {

// One coloured band of a scale: it runs from where the band before it ends (or the scale's start)
// to `end`, in the unit the owning model states.
struct InstrumentSection
{
    double end = 0.0;
    ColorValue colour = Colors::kLime;

    bool operator==(const InstrumentSection &) const = default;
};

// A band as drawn: both ends inside the scale, from <= to.
struct InstrumentBand
{
    double from = 0.0;
    double to = 0.0;
    ColorValue colour = Colors::kLime;

    bool operator==(const InstrumentBand &) const = default;
};

} // namespace q740
