// KroShared: the system's number format.

#include "foundation/KroShared.h"

namespace {

KroNumberFormat &numberFormat()
{
    static KroNumberFormat format;
    return format;
}

} // namespace

const KroNumberFormat &NumberFormat()
{
    return numberFormat();
}

void SetNumberFormat(const KroNumberFormat &format)
{
    KroNumberFormat used = format;
    // Numbers could not be read back if both separators were the same character.
    if (used.DecimalSeparator == used.ThousandSeparator) {
        used.DecimalSeparator = QLatin1Char('.');
        used.ThousandSeparator = QLatin1Char(',');
    }
    numberFormat() = used;
}

void SetNumberFormatFromLocale(const QLocale &locale)
{
    KroNumberFormat format;
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    format.DecimalSeparator = decimal.isEmpty() ? QLatin1Char('.') : decimal.at(0);
    format.ThousandSeparator = group.isEmpty() ? QLatin1Char(',') : group.at(0);
    SetNumberFormat(format);
}
