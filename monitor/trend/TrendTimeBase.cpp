/*
 * Works out the X-axis span in days and its two labels for a time base item and a knob position.
 */
#include "monitor/trend/TrendTimeBase.h"

#include "model/Currency.h"
#include "model/VarDriveNumbers.h"

namespace q740 {

namespace {

// position × scale ÷ 100, exactly (in ten-thousandths).
QString spanLabel(const TrendTimeBaseItem &item, int position)
{
    // The raw value is a count of ten-thousandths. For position 50 with LabelScale 10, 50 × 10 ×
    // 100 = 50000 raw, which is 5.0000 and prints as "5.00 s".
    const Currency value = Currency::fromRaw(qint64(position) * item.LabelScale * 100);
    return FormatCurrency(0, 2, false, value) + QLatin1String(item.Unit);
}

} // namespace

TrendTimeSpan TrendTimeSpanOf(int item, int position)
{
    TrendTimeSpan span;
    // An item outside the list returns the default span, with no time base and empty labels. The
    // position is not checked.
    if (item < 0 || item >= kTimeBaseCount)
        return span;
    const TrendTimeBaseItem &base = kTrendTimeBases[size_t(item)];
    // For item "10 s" at position 50: 0.00011574 × 50 ÷ 100 = 0.00005787 days.
    span.Days = base.Days * position / 100.0;
    span.Label = spanLabel(base, position);
    // The minimum label always uses knob position 1, whatever the current position is.
    span.MinimumLabel = spanLabel(base, kTimeBaseKnobMin);
    return span;
}

} // namespace q740
