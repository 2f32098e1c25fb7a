#pragma once

// What a seven-segment display shows: a number with a fixed count of decimals on a fixed count
// of digit places, in one segment colour. The decimal point sits between two places and takes
// none of its own; a minus sign takes one.
//
// A number that needs more places than the display has (or is not a number) shows a dash on every
// place: cutting off digits or letting them wrap would show a wrong value that looks right.

#include "foundation/instruments/ColorValues.h"

#include <QString>

namespace q740 {

class SevenSegmentModel
{
public:
    static constexpr int kMaxDigits = 20;

    int digitCount() const { return m_digitCount; }
    void setDigitCount(int count);
    int precision() const { return m_precision; }
    void setPrecision(int precision);
    double value() const { return m_value; }
    void setValue(double value) { m_value = value; }
    ColorValue colour() const { return m_colour; }
    void setColour(ColorValue colour) { m_colour = colour; }

    // The text for the display: digits, "-" and "."; all dashes when the number does not fit.
    QString text() const;
    bool overflows() const;

    bool operator==(const SevenSegmentModel &) const = default;

private:
    QString numberText() const;

    int m_digitCount = 5;
    int m_precision = 0;
    double m_value = 0.0;
    ColorValue m_colour = Colors::kLime;
};

} // namespace q740
