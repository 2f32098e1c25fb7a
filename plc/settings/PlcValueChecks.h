#pragma once

// The checks the coil dialog's number boxes run when they are left, and their key filters, as
// pure functions: a text is read in the system's number format (thousands separators ignored, a
// per-box value for text that is no number), clamped to the box's range and written back with the
// box's decimals, at most 10 characters. Everything is fixed point.

#include "model/Currency.h"

#include <QChar>
#include <QString>

namespace q740 {

struct PlcValueRange
{
    Currency minimum;
    Currency maximum;
    int decimals = 0;
    Currency notANumber;  // what text that is no number reads as
};

// The ranges of the dialog's boxes.
namespace PlcValueRanges {
inline constexpr PlcValueRange Frequency{0_cy, 400_cy, 2, 0_cy};
inline constexpr PlcValueRange AccelDecel{0.1_cy, 6000_cy, 1, 0_cy};
// Timer presets with the 0.1 s base, and with the 1 s or 1 min base.
inline constexpr PlcValueRange TimerTenths{0_cy, 999.9_cy, 1, 1_cy};
inline constexpr PlcValueRange TimerWhole{0_cy, 9999_cy, 0, 1_cy};
inline constexpr PlcValueRange CounterPreset{0_cy, 9999_cy, 0, 0_cy};
inline constexpr PlcValueRange UpperLimit{0.01_cy, 650_cy, 2, 0_cy};
inline constexpr PlcValueRange LowerLimit{0_cy, 649.99_cy, 2, 0_cy};
// Operands of the add/subtract and multiply/divide blocks.
inline constexpr PlcValueRange Operand{0_cy, 65535_cy, 0, 0_cy};
} // namespace PlcValueRanges

// The value of a box's text: read in the system's number format, the range's default when the
// text is no number.
Currency PlcBoxValue(const PlcValueRange &range, const QString &text);
// The text a box shows after it was left: its value clamped into the range (above the maximum the
// maximum, else below the minimum the minimum), formatted with the range's decimals and cut to 10
// characters.
QString CheckedBoxText(const PlcValueRange &range, const QString &text);
// The arithmetic operand boxes: the value clamped to 0..65535 and rounded to a whole number,
// halves away from zero (as the block's store rounds it), shown without decimals.
QString AS_MD_Value_Exit(const QString &text);
// A number formatted for a box: the system's number format with thousands separators, cut to 10
// characters.
QString PlcBoxText(int decimals, Currency value);

// Key filters: whether a typed character reaches the box. Backspace and the digits always do;
// KEYLOCK also lets the system's decimal separator through (never a character above 255).
bool KEYLOCK(QChar key);
bool KEYLOCK2(QChar key);
bool AS_ValueKeyPress(QChar key);

} // namespace q740
