#pragma once

// Numbers as the instruments print them.

#include <QString>

namespace q740 {

// value with `decimals` places; plain: "." and no thousands separators (for seven-segment
// digits), otherwise the system's number format with thousands separators. A value that rounds
// to zero prints without a minus sign; NaN prints as an empty text.
QString instrumentNumberText(double value, int decimals, bool plain);

} // namespace q740
