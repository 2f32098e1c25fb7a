/*
 * Formats the value with the chosen precision. text() replaces it with one dash per place whenever
 * it needs more places than the display has.
 */
#include "foundation/instruments/SevenSegmentModel.h"

#include "foundation/instruments/InstrumentText.h"

#include <algorithm>
#include <cmath>

namespace q740 {

void SevenSegmentModel::setDigitCount(int count)
{
    m_digitCount = std::clamp(count, 1, kMaxDigits);
}

void SevenSegmentModel::setPrecision(int precision)
{
    // The number of decimals is capped at kMaxDigits.
    m_precision = std::clamp(precision, 0, kMaxDigits);
}

QString SevenSegmentModel::numberText() const
{
    // A NaN or infinite value gives an empty string, which overflows() treats as too long, so it
    // shows dashes.
    if (!std::isfinite(m_value))
        return QString();
    return instrumentNumberText(m_value, m_precision, true);
}

bool SevenSegmentModel::overflows() const
{
    const QString number = numberText();
    if (number.isEmpty())
        return true;
    // Decimal points take no place of their own. "-12.34" needs 5 places, so on 4 digits it shows
    // "----".
    const qsizetype places = number.size() - number.count(QLatin1Char('.'));
    return places > m_digitCount;
}

QString SevenSegmentModel::text() const
{
    return overflows() ? QString(m_digitCount, QLatin1Char('-')) : numberText();
}

} // namespace q740
