/*
 * Implements a hyperlink label that checks a link text before handing it to an injected opener.
 * allowedTarget accepts web, mail and local document targets, with local paths resolved and
 * confined to the program folder by allowedLocalFile; Click opens the result, emits clicked for an
 * empty link, or logs and emits linkFailed. Hover and mouse events swap colour and cursor and turn
 * a left press and release inside the label into a Click.
 */
#include "foundation/uLink.h"

#include "foundation/KroShared.h"
#include "platform/AppFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>

namespace {

constexpr int kInitialWidth = 50;

bool isDocument(const QFileInfo &file)
{
    static const QStringList kDocumentSuffixes = {QStringLiteral("pdf"), QStringLiteral("chm"),
                                                  QStringLiteral("htm"), QStringLiteral("html"),
                                                  QStringLiteral("txt")};
    return kDocumentSuffixes.contains(file.suffix(), Qt::CaseInsensitive);
}

// A local document when it exists, is a document and lies inside the program folder once links
// and ".." are resolved.
QUrl allowedLocalFile(const QString &path)
{
    const QString programFolder = QFileInfo(q740::AppFolders::programFolder()).canonicalFilePath();
    if (programFolder.isEmpty() || path.isEmpty())
        return {};
    // A relative path is taken from the program folder, not the working directory.
    const QString absolute = QDir::isRelativePath(path) ? QDir(programFolder).absoluteFilePath(path) : path;
    const QFileInfo file(absolute);
    // Empty when the file does not exist; otherwise links and ".." are resolved, so the later
    // checks see the real file.
    const QString canonical = file.canonicalFilePath();
    // The suffix is tested on the resolved path, so a link named like a document that leads
    // elsewhere is judged by its target.
    if (canonical.isEmpty() || !file.isFile() || !isDocument(QFileInfo(canonical)))
        return {};
    // The trailing slash stops a sibling such as /app2 from passing a prefix test against /app.
    const QString inside = programFolder.endsWith(QLatin1Char('/')) ? programFolder
                                                                     : programFolder + QLatin1Char('/');
    if (!canonical.startsWith(inside))
        return {};
    return QUrl::fromLocalFile(canonical);
}

} // namespace

TLink::TLink(QWidget *parent)
    : TLink(QString(), parent)
{
}

TLink::TLink(const QString &text, QWidget *parent)
    : QLabel(text, parent), FHoverColor(Qt::red)
{
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setTextColor(Qt::blue);
    resize(kInitialWidth, height());
}

void TLink::setUrlOpener(UrlOpener opener)
{
    m_opener = std::move(opener);
}

QUrl TLink::allowedTarget(const QString &link)
{
    const QString text = link.trimmed();
    if (text.isEmpty())
        return {};
    if (text.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return allowedTarget(QStringLiteral("http://") + text);

    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return url.isValid() && !url.host().isEmpty() ? url : QUrl();
    if (scheme == QLatin1String("mailto"))
        return url.isValid() && !url.path().isEmpty() ? url : QUrl();
    if (scheme == QLatin1String("file"))
        return url.isValid() && url.host().isEmpty() ? allowedLocalFile(url.toLocalFile()) : QUrl();
    if (scheme.isEmpty())
        return allowedLocalFile(text);
    return {};
}

void TLink::Click()
{
    if (FLink.isEmpty()) {
        emit clicked();
        return;
    }
    const QUrl target = allowedTarget(FLink);
    if (target.isEmpty()) {
        qCWarning(lcFoundation).noquote() << "link refused:" << FLink;
        emit linkFailed(FLink);
        return;
    }
    if (!m_opener || !m_opener(target)) {
        qCWarning(lcFoundation).noquote() << "link could not be opened:" << target.toString();
        emit linkFailed(FLink);
    }
}

QColor TLink::textColor() const
{
    return palette().color(QPalette::WindowText);
}

void TLink::setTextColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void TLink::enterEvent(QEnterEvent *event)
{
    // The guard keeps a second enter from saving the hover colour as the colour to restore.
    if (!m_hovered) {
        m_hovered = true;
        PrevColor = textColor();
        // Remembers whether a cursor was set explicitly, so leaving restores it or falls back to
        // the inherited one.
        m_hadCursor = testAttribute(Qt::WA_SetCursor);
        PrevCursor = cursor();
        setTextColor(FHoverColor);
        setCursor(Qt::PointingHandCursor);
    }
    QLabel::enterEvent(event);
}

void TLink::leaveEvent(QEvent *event)
{
    if (m_hovered) {
        m_hovered = false;
        setTextColor(PrevColor);
        if (m_hadCursor)
            setCursor(PrevCursor);
        else
            unsetCursor();
    }
    QLabel::leaveEvent(event);
}

void TLink::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TLink::mouseReleaseEvent(QMouseEvent *event)
{
    // A click needs a left press and a left release inside the label; a release after dragging out
    // does nothing.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared on every release, so one press can produce at most one click.
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        Click();
}
