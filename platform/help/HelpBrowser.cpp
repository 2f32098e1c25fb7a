#include "platform/help/HelpBrowser.h"

#include "platform/help/HelpFolder.h"

namespace q740 {

HelpBrowser::HelpBrowser(QWidget *parent)
    : QTextBrowser(parent)
{
    // Links are followed by the viewer, which decides what may open and where.
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    const QUrl url = source().isValid() ? source().resolved(name) : name;
    if (!url.isLocalFile() && !url.scheme().isEmpty())
        return {};
    const QString path = url.isLocalFile() ? url.toLocalFile() : url.path();
    if (HelpFolder::fileInside(m_folder, path).isEmpty())
        return {};
    return QTextBrowser::loadResource(type, url);
}

} // namespace q740
