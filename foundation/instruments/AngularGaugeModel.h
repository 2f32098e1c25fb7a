#pragma once

// What a pointer gauge shows: a value on a scale from minimum to maximum, a second needle that
// holds a maximum, the text on the dial and the format of the value's read-out.
//
// The second needle moves only when the caller moves it (setMaxHold, resetMax); the gauge never
// raises it by itself, so the caller decides what counts as a new maximum.

#include "foundation/instruments/ScaleBounds.h"

#include <QString>

namespace q740 {

class AngularGaugeModel : public ScaleBounds
{
public:
    static constexpr int kMaxDecimals = 6;

    double value() const { return m_value; }
    void setValue(double value) { m_value = InstrumentRange::sanitized(value, m_minimum); }
    double maxHold() const { return m_maxHold; }
    void setMaxHold(double value) { m_maxHold = InstrumentRange::sanitized(value, m_minimum); }
    // The second needle back to the minimum.
    void resetMax() { m_maxHold = m_minimum; }
    bool maxHoldVisible() const { return m_maxHoldVisible; }
    void setMaxHoldVisible(bool visible) { m_maxHoldVisible = visible; }

    // Where the needles stand: 0 at the minimum, 1 at the maximum, held inside the scale.
    double valueFraction() const { return range().fraction(m_value); }
    double maxHoldFraction() const { return range().fraction(m_maxHold); }

    QString dialText() const { return m_dialText; }
    void setDialText(const QString &text) { m_dialText = text; }

    // "0", "0.0", "0.00", ...: the number of places after the point is the read-out's decimals.
    QString valueFormat() const { return m_valueFormat; }
    void setValueFormat(const QString &format) { m_valueFormat = format; }
    int decimals() const;
    // The value (not clamped) in the system's number format with the format's decimals.
    QString valueText() const;

    // At most this many intervals between labelled ticks.
    int majorIntervals() const { return m_majorIntervals; }
    void setMajorIntervals(int count);
    InstrumentRange::Ticks ticks() const { return range().ticks(m_majorIntervals); }

    bool operator==(const AngularGaugeModel &) const = default;

private:
    double m_value = 0.0;
    double m_maxHold = 0.0;
    bool m_maxHoldVisible = true;
    QString m_dialText;
    QString m_valueFormat = QStringLiteral("0");
    int m_majorIntervals = 10;
};

} // namespace q740
