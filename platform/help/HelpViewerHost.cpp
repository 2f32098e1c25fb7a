/*
 * Creates the help window on first use and gives it the URL opener. On every request it reparents
 * the window to the active modal window, or to none, before showing the page.
 */
#include "platform/help/HelpViewerHost.h"

#include <QApplication>

namespace q740 {

HelpViewerHost::HelpViewerHost(QObject *parent)
    : QObject(parent)
{
}

HelpViewerHost::~HelpViewerHost()
{
    // A help window parented to a dialog goes with that dialog; an own one goes with the host.
    if (m_viewer && !m_viewer->parentWidget())
        delete m_viewer.data();
}

void HelpViewerHost::setUrlOpener(HelpViewer::UrlOpener opener)
{
    m_opener = std::move(opener);
    // An empty opener leaves the current window's opener as it is.
    if (m_viewer && m_opener)
        m_viewer->setUrlOpener(m_opener);
}

bool HelpViewerHost::showHelpPage(const QString &helpFolder, const QString &page)
{
    if (!m_viewer) {
        m_viewer = new HelpViewer;
        if (m_opener)
            m_viewer->setUrlOpener(m_opener);
    }
    QWidget *modal = QApplication::activeModalWidget();
    // The help window itself may be the active modal widget, and it cannot be its own parent.
    if (modal == m_viewer)
        modal = nullptr;
    if (m_viewer->parentWidget() != modal) {
        // Changing the parent hides the widget, so a window already on screen gets its position
        // back before show() below.
        const bool keepPosition = m_viewer->isVisible();
        const QPoint position = m_viewer->pos();
        m_viewer->setParent(modal, Qt::Window);
        if (keepPosition)
            m_viewer->move(position);
    }
    m_viewer->setHelpFolder(helpFolder);
    if (!m_viewer->showPage(page))
        return false;
    m_viewer->show();
    m_viewer->raise();
    m_viewer->activateWindow();
    return true;
}

} // namespace q740
