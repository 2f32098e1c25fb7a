/*
 * Keeps one ordered, bounded list of recent paths with pin flags, and derives a gallery's caption,
 * description and folder from a path, always working with forward slashes whatever separator the
 * input used.
 */
#include "app/project/RecentDocumentList.h"

#include <QDir>
#include <QStringList>

namespace q740 {

QStringList RecentDocumentList::paths() const
{
    QStringList result;
    for (const Entry &e : m_entries)
        result << e.path;
    return result;
}

int RecentDocumentList::indexOf(const QString &path) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_entries[i].path == path)
            return i;
    }
    return -1;
}

void RecentDocumentList::add(const QString &path)
{
    if (path.isEmpty())
        return;
    const int existing = indexOf(path);
    if (existing >= 0) {
        m_entries.move(existing, 0);
        return;
    }
    m_entries.prepend({path, false});
    while (count() > kMaxEntries) {
        // Starts at the oldest entry, which is used when every entry after the first is pinned;
        // e.g. with 11 entries where 9 and 10 are pinned and 8 is not, entry 8 goes.
        int victim = count() - 1;
        for (int i = count() - 1; i >= 1; --i) { // never the entry just added
            if (!m_entries[i].pinned) {
                victim = i;
                break;
            }
        }
        m_entries.removeAt(victim);
    }
}

bool RecentDocumentList::append(const QString &path, bool pinned)
{
    if (path.isEmpty() || count() >= kMaxEntries || indexOf(path) >= 0)
        return false;
    m_entries.append({path, pinned});
    return true;
}

bool RecentDocumentList::removeAt(int index)
{
    if (index < 0 || index >= count())
        return false;
    m_entries.removeAt(index);
    return true;
}

bool RecentDocumentList::setPinned(int index, bool pinned)
{
    if (index < 0 || index >= count())
        return false;
    m_entries[index].pinned = pinned;
    return true;
}

QString RecentDocumentList::caption(const QString &path)
{
    QString clean = QDir::fromNativeSeparators(path);
    // Trailing slashes go first so a folder yields its last name: "C:\a\b\" becomes "C:/a/b" and
    // gives "b"; a path with no slash is returned whole.
    while (clean.size() > 1 && clean.endsWith(QLatin1Char('/')))
        clean.chop(1);
    if (clean == QLatin1String("/"))
        return clean;
    return clean.mid(clean.lastIndexOf(QLatin1Char('/')) + 1);
}

QString RecentDocumentList::description(const QString &path)
{
    QString text = QDir::fromNativeSeparators(path);
    text.replace(QLatin1Char('/'), QStringLiteral(" \u00bb "));
    return text;
}

QString RecentDocumentList::folderOf(const QString &filePath)
{
    const QString clean = QDir::fromNativeSeparators(filePath);
    const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
    // "a.txt" gives an empty folder, which add ignores; "/a.txt" gives "/", and "/home/u/a.txt"
    // gives "/home/u".
    if (slash < 0)
        return QString();
    if (slash == 0)
        return QStringLiteral("/");
    return clean.left(slash);
}

} // namespace q740
