/*
 * Parses dotted version strings into their numbers and orders versions numerically, part by part.
 */
#include "platform/update/UpdateVersion.h"

#include <QRegularExpression>

namespace q740 {

std::optional<UpdateVersion> UpdateVersion::parse(const QString &text)
{
    // At most nine digits per part keeps each value below 2^32, so toUInt cannot overflow; leading
    // zeros pass, so "01.2" equals "1.2".
    static const QRegularExpression shape(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9}){0,3}$"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    UpdateVersion version;
    version.m_text = text;
    for (const QString &part : text.split(QLatin1Char('.')))
        version.m_numbers.append(part.toUInt());
    return version;
}

std::strong_ordering UpdateVersion::operator<=>(const UpdateVersion &other) const
{
    const qsizetype count = std::max(m_numbers.size(), other.m_numbers.size());
    for (qsizetype i = 0; i < count; ++i) {
        const quint32 mine = m_numbers.value(i, 0);
        const quint32 theirs = other.m_numbers.value(i, 0);
        if (mine != theirs)
            return mine <=> theirs;
    }
    return std::strong_ordering::equal;
}

} // namespace q740
