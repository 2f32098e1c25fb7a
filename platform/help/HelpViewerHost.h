#pragma once

#include "platform/help/HelpViewer.h"
#include "platform/help/IHelpDisplay.h"

#include <QObject>
#include <QPointer>

namespace q740 {

// Keeps the one help window and shows pages in it. Asked while a modal window is open, it makes
// the help window a child window of that modal window, since any other window would be blocked
// from input until the modal one closes; otherwise the help window stands on its own, non-modal.
class HelpViewerHost : public QObject, public IHelpDisplay
{
    Q_OBJECT

public:
    explicit HelpViewerHost(QObject *parent = nullptr);
    ~HelpViewerHost() override;

    bool showHelpPage(const QString &helpFolder, const QString &page) override;

    // The help window, or null before the first page (or after its modal parent was destroyed).
    HelpViewer *viewer() const { return m_viewer; }
    // Used for every help window made from now on, and the current one.
    void setUrlOpener(HelpViewer::UrlOpener opener);

private:
    QPointer<HelpViewer> m_viewer;
    HelpViewer::UrlOpener m_opener;
};

} // namespace q740
