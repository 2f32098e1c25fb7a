#include "foundation/instruments/InstrumentRange.h"

#include <algorithm>
#include <cmath>

namespace q740 {

InstrumentRange::InstrumentRange(double minimum, double maximum)
    : m_minimum(sanitized(minimum)), m_maximum(sanitized(maximum))
{
}

double InstrumentRange::sanitized(double value, double fallback)
{
    if (std::isnan(value))
        return fallback;
    return std::clamp(value, -kLimit, kLimit);
}

double InstrumentRange::clamp(double value) const
{
    if (isEmpty() || std::isnan(value))
        return m_minimum;
    return std::clamp(value, m_minimum, m_maximum);
}

double InstrumentRange::fraction(double value) const
{
    if (isEmpty())
        return 0.0;
    return (clamp(value) - m_minimum) / (m_maximum - m_minimum);
}

double InstrumentRange::niceStep(double span, int maxIntervals)
{
    if (!(span > 0.0) || !std::isfinite(span))
        return 1.0;
    maxIntervals = std::max(1, maxIntervals);
    const double raw = span / maxIntervals;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double base : {1.0, 2.0, 5.0, 10.0}) {
        // A little slack so that 100 / 10 is one step of 10, not two of 20 after rounding.
        if (base * magnitude >= raw * (1.0 - 1e-9))
            return base * magnitude;
    }
    return 10.0 * magnitude;
}

InstrumentRange::Ticks InstrumentRange::ticks(int maxIntervals) const
{
    Ticks result;
    if (isEmpty()) {
        result.major.append(m_minimum);
        return result;
    }
    const double span = m_maximum - m_minimum;
    const double step = niceStep(span, maxIntervals);
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    // Minor ticks split a step of 1 or 5 into fifths and a step of 2 into quarters.
    const int minorPerMajor = std::abs(mantissa - 2.0) < 1e-6 ? 4 : 5;
    const double minorStep = step / minorPerMajor;
    const double slack = span * 1e-9;

    result.decimals = step >= 1.0 ? 0 : int(std::ceil(-std::log10(step) - 1e-9));

    // Counted from an integer index, not by adding steps, so no drift piles up over the scale.
    const double first = std::ceil((m_minimum - slack) / minorStep);
    const double last = std::floor((m_maximum + slack) / minorStep);
    // A span tiny beside its distance from zero leaves the index beyond exact integers (where
    // counting up would stand still); such a scale gets ticks at its two ends only.
    constexpr double kExactIndex = 1e15;
    if (std::fabs(first) > kExactIndex || std::fabs(last) > kExactIndex || last < first) {
        result.major = {m_minimum, m_maximum};
        return result;
    }
    for (double i = first; i <= last; i += 1.0) {
        const double value = i * minorStep;
        const bool isMajor = std::fmod(std::fabs(i), double(minorPerMajor)) < 0.5;
        (isMajor ? result.major : result.minor).append(value == 0.0 ? 0.0 : value);
    }
    return result;
}

} // namespace q740
