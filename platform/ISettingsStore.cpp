/*
 * Puts a settings key path into the one form the stores use to compare keys.
 */
#include "platform/ISettingsStore.h"

#include <QStringList>

namespace q740 {

QString ISettingsStore::normalizeKey(const QString &key)
{
    QString path = key;
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // Empty parts are dropped, so "/a//b\" becomes "A\B".
    const QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('\\')).toUpper();
}

} // namespace q740
