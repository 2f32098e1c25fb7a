#pragma once

// The keypad's conversions between the reference knob (a position of 0 to 100 %) and the
// frequency reference, and the stepping of its main monitor line. Pure functions on Currency: no
// floating point, no drive access (a read of the drive's maximum comes in as a function).

#include "model/Currency.h"

#include <functional>
#include <optional>

namespace q740 {

// The frequency used as the knob's 100 % when neither the reference signal nor the drive gives one.
inline constexpr Currency kFallbackReferenceMaximum = Currency::fromWhole(60);

// The knob's position (percent, 0 to 100) as a fraction in ten-thousandths: 50 % gives 0.5000.
Currency KnobFraction(Currency position);

// The knob's 100 %: the reference signal's maximum; when that is not above 0 the drive's maximum
// frequency (readMaximum; nullopt when the read failed); when that is not above 0 either, 60.
Currency ReferenceMaximum(Currency signalMaximum, const std::function<std::optional<Currency>()> &readMaximum);

// The reference the knob stands for: fraction × maximum to 0.01 Hz, held within minimum and
// maximum of the reference signal.
Currency KnobToReference(Currency position, Currency maximum, Currency signalMinimum, Currency signalMaximum);

// The knob position of a reference: value ÷ maximum in hundredths of a percent (15 of 60 gives
// 25.00 %); for a maximum of 0 the value ÷ 60 as a percent.
Currency ReferenceToKnob(Currency value, Currency maximum);

// The next item of the main monitor list, whose items 1 to count - 1 are signals (item 0 is "NOT
// USED"): UP from the last item (or beyond) goes to item 1, DOWN from item 1 (or 0) to the last.
// A list without signals keeps current.
int StepMonitorItem(int current, int count, bool up);

} // namespace q740
