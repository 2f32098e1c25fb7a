#pragma once

// What a numeric read-out shows: a number with a fixed count of decimals followed by a units
// text, in given digit and background colours. Whether it looks disabled is the widget's
// enabled state.

#include "foundation/instruments/ColorValues.h"

#include <QString>

namespace q740 {

class ValueDisplayModel
{
public:
    static constexpr int kMaxPrecision = 9;

    double value() const { return m_value; }
    void setValue(double value) { m_value = value; }
    int precision() const { return m_precision; }
    void setPrecision(int precision);
    // Shown right after the number, so a units text that wants a gap starts with a blank.
    QString unitsText() const { return m_unitsText; }
    void setUnitsText(const QString &text) { m_unitsText = text; }

    ColorValue background() const { return m_background; }
    void setBackground(ColorValue colour) { m_background = colour; }
    ColorValue textColour() const { return m_textColour; }
    void setTextColour(ColorValue colour) { m_textColour = colour; }

    // The number in the system's number format with thousands separators; empty for NaN.
    QString numberText() const;
    // The number and the units text; empty for NaN.
    QString text() const;

    bool operator==(const ValueDisplayModel &) const = default;

private:
    double m_value = 0.0;
    int m_precision = 0;
    QString m_unitsText;
    ColorValue m_background = Colors::kWhite;
    ColorValue m_textColour = Colors::kBlack;
};

} // namespace q740
