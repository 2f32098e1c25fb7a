#pragma once

// The minimum and maximum of a model with a fixed scale, kept finite (see InstrumentRange).

#include "foundation/instruments/InstrumentRange.h"

namespace q740 {

class ScaleBounds
{
public:
    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    void setMinimum(double minimum) { m_minimum = InstrumentRange::sanitized(minimum); }
    void setMaximum(double maximum) { m_maximum = InstrumentRange::sanitized(maximum); }
    void setRange(double minimum, double maximum)
    {
        setMinimum(minimum);
        setMaximum(maximum);
    }
    InstrumentRange range() const { return {m_minimum, m_maximum}; }

    bool operator==(const ScaleBounds &) const = default;

protected:
    double m_minimum = 0.0;
    double m_maximum = 100.0;
};

} // namespace q740
