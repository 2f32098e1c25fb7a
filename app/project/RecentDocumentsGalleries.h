#pragma once

#include "app/project/TRecentDocumentsController.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace q740 {

class BackstageGallery;

// Shows the recent projects and folders in the backstage view's galleries and takes the user's
// edits there back into the lists: an entry removed through the gallery's context menu, a pin
// toggled.
class RecentDocumentsGalleries : public QObject
{
    Q_OBJECT

public:
    RecentDocumentsGalleries(TRecentDocumentsController &controller, BackstageGallery *documents,
                             BackstageGallery *paths, QObject *parent = nullptr);

    // Fills both galleries from the lists.
    void refresh();

    // The texts of the About tab below aboutPage: "lblProgramName", "lblVersion01" and
    // "lblLegalNotice".
    static void SetLinks(QWidget *aboutPage);

private:
    void bind(BackstageGallery *gallery, TRecentDocumentsController::Gallery which);
    void fill(BackstageGallery *gallery, const RecentDocumentList &list);

    TRecentDocumentsController &m_controller;
    // The window may go before the lists do.
    QPointer<BackstageGallery> m_documents;
    QPointer<BackstageGallery> m_paths;
    bool m_filling = false;
};

} // namespace q740
