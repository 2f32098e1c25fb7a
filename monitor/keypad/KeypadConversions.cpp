#include "monitor/keypad/KeypadConversions.h"

#include <algorithm>

namespace q740 {

namespace {

// To the nearest 0.01, halves to even.
Currency toHundredths(Currency value)
{
    return Currency::fromRaw(DivideHalfEven(value.raw(), 100) * 100);
}

} // namespace

Currency KnobFraction(Currency position)
{
    // position × 100 rounded to a whole number is the fraction in ten-thousandths.
    const qint64 tenThousandths = (position * Currency::fromWhole(100)).roundedHalfEven();
    return Currency::fromRaw(tenThousandths);
}

Currency ReferenceMaximum(Currency signalMaximum, const std::function<std::optional<Currency>()> &readMaximum)
{
    if (signalMaximum > Currency())
        return signalMaximum;
    if (readMaximum) {
        const std::optional<Currency> read = readMaximum();
        if (read && *read > Currency())
            return *read;
    }
    return kFallbackReferenceMaximum;
}

Currency KnobToReference(Currency position, Currency maximum, Currency signalMinimum, Currency signalMaximum)
{
    Currency value = toHundredths(KnobFraction(position) * maximum);
    // A signal without a range of its own (maximum 0) is held by the knob's maximum alone.
    const Currency upper = signalMaximum > Currency() ? signalMaximum : maximum;
    const Currency lower = std::min(signalMinimum, upper);
    return std::clamp(value, lower, upper);
}

Currency ReferenceToKnob(Currency value, Currency maximum)
{
    if (maximum.isZero())
        return value / kFallbackReferenceMaximum * Currency::fromWhole(100);
    // value ÷ maximum × 10000, rounded: the position in hundredths of a percent.
    const qint64 hundredths = DivideHalfEven(TInt128(value.raw()) * 10000, maximum.raw());
    return Currency::fromRaw(hundredths * 100);
}

int StepMonitorItem(int current, int count, bool up)
{
    if (count < 2)
        return current;
    const int last = count - 1;
    if (up)
        return current >= last ? 1 : current + 1;
    return current <= 1 ? last : current - 1;
}

} // namespace q740
