/*
 * Builds the read-out text from the value, the clamped precision and the units text.
 */
#include "foundation/instruments/ValueDisplayModel.h"

#include "foundation/instruments/InstrumentText.h"

#include <algorithm>

namespace q740 {

void ValueDisplayModel::setPrecision(int precision)
{
    m_precision = std::clamp(precision, 0, kMaxPrecision);
}

QString ValueDisplayModel::numberText() const
{
    return instrumentNumberText(m_value, m_precision, false);
}

QString ValueDisplayModel::text() const
{
    const QString number = numberText();
    // NaN gives an empty number, and the units are then left off too.
    return number.isEmpty() ? number : number + m_unitsText;
}

} // namespace q740
