#pragma once

// A rotary control's value range laid onto whole steps, as a dial counts: the value moves in
// steps of 10^-decimals from the minimum (hundredths for a percentage with two decimals, 0.01 V
// on a 0..10 V input, 4..20 mA on a current input). Step s is minimum + s / 10^decimals, computed
// by division so that a value read back from its step is the decimal it was.

#include "foundation/instruments/InstrumentRange.h"

namespace q740 {

class KnobModel
{
public:
    static constexpr int kMaxDecimals = 6;
    // A dial counts in int; a range that would need more steps is cut into this many equal steps.
    static constexpr int kMaxSteps = 100'000'000;

    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    // An inverted range is empty: one step, at the minimum.
    void setRange(double minimum, double maximum);
    InstrumentRange range() const { return {m_minimum, m_maximum}; }
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals);

    // Steps from minimum to maximum; 0 for an empty range.
    int stepCount() const;
    // The step nearest to value, held inside 0..stepCount.
    int stepOf(double value) const;
    // The value of step (held inside 0..stepCount).
    double valueAt(int step) const;

    double value() const { return m_value; }
    // Held inside the range and moved to the nearest step.
    void setValue(double value) { m_value = valueAt(stepOf(value)); }
    int step() const { return stepOf(m_value); }

    bool operator==(const KnobModel &) const = default;

private:
    double scale() const;
    bool stepsAreExact() const;

    double m_minimum = 0.0;
    double m_maximum = 100.0;
    int m_decimals = 0;
    double m_value = 0.0;
};

} // namespace q740
