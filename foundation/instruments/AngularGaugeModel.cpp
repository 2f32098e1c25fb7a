/*
 * The model counts the read-out's decimal places from the value format, formats the value with
 * them, and keeps the major interval count within bounds.
 */
#include "foundation/instruments/AngularGaugeModel.h"

#include "foundation/instruments/InstrumentText.h"

#include <algorithm>

namespace q740 {

int AngularGaugeModel::decimals() const
{
    // Only '0' and '#' directly after the first point are counted. For example, "0.00" gives 2 and
    // "0" gives 0. The count is capped at kMaxDecimals.
    const qsizetype point = m_valueFormat.indexOf(QLatin1Char('.'));
    if (point < 0)
        return 0;
    int count = 0;
    for (qsizetype i = point + 1; i < m_valueFormat.size(); ++i) {
        const QChar c = m_valueFormat.at(i);
        if (c != QLatin1Char('0') && c != QLatin1Char('#'))
            break;
        ++count;
    }
    return std::min(count, kMaxDecimals);
}

QString AngularGaugeModel::valueText() const
{
    return instrumentNumberText(m_value, decimals(), false);
}

void AngularGaugeModel::setMajorIntervals(int count)
{
    // A count below 1 becomes 1, and a count above 50 becomes 50.
    m_majorIntervals = std::clamp(count, 1, 50);
}

} // namespace q740
