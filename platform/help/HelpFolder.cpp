/*
 * Holds the path rules that help display relies on: turning a topic into a page name, checking
 * that a file lies in the help folder, and deciding which files are pages.
 */
#include "platform/help/HelpFolder.h"

#include <QDir>
#include <QFileInfo>

namespace q740 {

QString HelpFolder::pageFileName(const QString &topic)
{
    const qsizetype segmentStart = topic.lastIndexOf(QLatin1Char('/')) + 1;
    // The dot counts only in the last segment: "v1.2/page" gives "v1.2/page.htm".
    const qsizetype dot = topic.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot >= segmentStart ? topic.left(dot) : topic;
    return stem + QStringLiteral(".htm");
}

QString HelpFolder::fileInside(const QString &folder, const QString &path)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty() || path.isEmpty())
        return {};
    const QString absolute = QDir::isRelativePath(path) ? QDir(root).absoluteFilePath(path) : path;
    const QFileInfo file(absolute);
    const QString canonical = file.canonicalFilePath();
    if (canonical.isEmpty() || !QFileInfo(canonical).isFile())
        return {};
    // Both paths are canonical, so links and ".." are already resolved. The added "/" stops
    // "/help2/x" from passing as inside "/help".
    const QString inside = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return canonical.startsWith(inside) ? canonical : QString();
}

bool HelpFolder::isPage(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    return suffix.compare(QLatin1String("htm"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String("html"), Qt::CaseInsensitive) == 0;
}

} // namespace q740
