#pragma once

// What a sliding scale shows: a scale that moves under a fixed pointer. The pointer always
// stands at the position; the scale shows `span` units around it, half above and half below.

#include "foundation/instruments/InstrumentRange.h"

namespace q740 {

class SlidingScaleModel
{
public:
    double span() const { return m_span; }
    // A span of 0 or less (or NaN) shows no scale around the pointer, only its reading.
    void setSpan(double span) { m_span = InstrumentRange::sanitized(span); }
    double position() const { return m_position; }
    void setPosition(double position) { m_position = InstrumentRange::sanitized(position); }

    // The part of the scale in view; empty when the span is.
    InstrumentRange visibleRange() const;
    InstrumentRange::Ticks ticks() const { return visibleRange().ticks(m_majorIntervals); }
    int majorIntervals() const { return m_majorIntervals; }
    void setMajorIntervals(int count);

    bool operator==(const SlidingScaleModel &) const = default;

private:
    double m_span = 200.0;
    double m_position = 0.0;
    int m_majorIntervals = 8;
};

} // namespace q740
