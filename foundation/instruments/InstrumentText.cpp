/*
 * Formats instrument numbers, turning a value that rounds to zero at the given decimals into 0.0
 * before FormatNumber prints it.
 */
#include "foundation/instruments/InstrumentText.h"

#include "foundation/KroShared.h"

#include <algorithm>
#include <cmath>

namespace q740 {

QString instrumentNumberText(double value, int decimals, bool plain)
{
    if (std::isnan(value))
        return QString();
    decimals = std::clamp(decimals, 0, 9);
    const double scale = std::pow(10.0, decimals);
    // With 2 decimals, -0.004 scales to 0.4, below 0.5, so it becomes 0.0.
    if (std::isfinite(value) && std::fabs(value) * scale < 0.5)
        value = 0.0;
    return FormatNumber(0, decimals, plain, value);
}

} // namespace q740
