#pragma once

// The scale of an instrument: where a value sits between minimum and maximum, and which values
// get a tick. Every instrument draws through it, so a range whose minimum equals (or lies above)
// its maximum, a NaN or an infinite value never reaches the painter as a division by zero: such
// a range is empty and puts every value at its minimum.

#include <QList>

namespace q740 {

class InstrumentRange
{
public:
    // Values beyond this magnitude are held at it, so tick arithmetic stays finite and exact
    // enough for labels.
    static constexpr double kLimit = 1e12;

    InstrumentRange() = default;
    InstrumentRange(double minimum, double maximum);

    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    // Minimum not below maximum: nothing to spread values over.
    bool isEmpty() const { return !(m_maximum > m_minimum); }

    // The value held inside the range; NaN gives the minimum, and so does any value of an empty range.
    double clamp(double value) const;
    // 0 at the minimum, 1 at the maximum, clamped; 0 for an empty range.
    double fraction(double value) const;

    // Major ticks on a 1-2-5 step with at most maxIntervals intervals; an empty range has one
    // tick at its minimum.
    struct Ticks
    {
        QList<double> major;
        QList<double> minor;
        int decimals = 0; // enough to tell two neighbouring major labels apart
    };
    Ticks ticks(int maxIntervals) const;

    // The 1-2-5 step that cuts span into at most maxIntervals pieces (1 for a span of 0 or less).
    static double niceStep(double span, int maxIntervals);

    // A finite value within ±kLimit (NaN gives fallback).
    static double sanitized(double value, double fallback = 0.0);

    bool operator==(const InstrumentRange &) const = default;

private:
    double m_minimum = 0.0;
    double m_maximum = 100.0;
};

} // namespace q740
