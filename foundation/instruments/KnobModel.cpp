#include "foundation/instruments/KnobModel.h"

#include <algorithm>
#include <cmath>

namespace q740 {

void KnobModel::setRange(double minimum, double maximum)
{
    m_minimum = InstrumentRange::sanitized(minimum);
    m_maximum = InstrumentRange::sanitized(maximum);
    setValue(m_value);
}

void KnobModel::setDecimals(int decimals)
{
    m_decimals = std::clamp(decimals, 0, kMaxDecimals);
    setValue(m_value);
}

double KnobModel::scale() const
{
    return std::pow(10.0, m_decimals);
}

bool KnobModel::stepsAreExact() const
{
    return (m_maximum - m_minimum) * scale() <= double(kMaxSteps);
}

int KnobModel::stepCount() const
{
    if (range().isEmpty())
        return 0;
    if (!stepsAreExact())
        return kMaxSteps;
    // Floor with a little slack: a maximum that is not a whole step from the minimum ends the
    // range on the last whole step below it.
    return int(std::floor((m_maximum - m_minimum) * scale() + 1e-6));
}

int KnobModel::stepOf(double value) const
{
    const int count = stepCount();
    if (count == 0 || std::isnan(value))
        return 0;
    const double stepsPerUnit = stepsAreExact() ? scale() : count / (m_maximum - m_minimum);
    const double step = std::round((range().clamp(value) - m_minimum) * stepsPerUnit);
    return std::clamp(int(step), 0, count);
}

double KnobModel::valueAt(int step) const
{
    const int count = stepCount();
    step = std::clamp(step, 0, count);
    if (count == 0)
        return m_minimum;
    if (!stepsAreExact())
        return m_minimum + (m_maximum - m_minimum) * step / count;
    // Divided by 100 rather than multiplied by 0.01 (which has no exact binary form), so step
    // 5025 reads back as exactly 50.25.
    return m_minimum + step / scale();
}

} // namespace q740
