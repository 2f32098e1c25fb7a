#include "model/tables/TableData.h"

namespace q740 {

QString SoftwareVersion::formatted(const QString &pattern, QChar decimalSeparator) const
{
    if (!number)
        return pattern;
    // The reader allows at most two decimals, so hundredths are exact.
    const qint64 hundredths = *number / (kTableFixedScale / 100);
    const QString text = QString::number(hundredths / 100) + decimalSeparator
        + QStringLiteral("%1").arg(hundredths % 100, 2, 10, QLatin1Char('0'));
    QString result = pattern;
    return result.replace(QLatin1String("%p1%"), text);
}

} // namespace q740
