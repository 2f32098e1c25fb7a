/*
 * Mirrors the controller's two recent lists into two backstage galleries and routes gallery edits
 * back to the controller. The constructor binds each gallery's removal and pin signals, then
 * subscribes refresh to the controller's changed signal and fills once. Each refresh clears and
 * refills both galleries, with m_filling set so that the removals the clearing itself causes are
 * not taken as user edits.
 */
#include "app/project/RecentDocumentsGalleries.h"

#include "platform/ribbon/BackstageGallery.h"

#include <QAbstractItemModel>
#include <QLabel>

namespace q740 {

RecentDocumentsGalleries::RecentDocumentsGalleries(TRecentDocumentsController &controller,
                                                   BackstageGallery *documents, BackstageGallery *paths,
                                                   QObject *parent)
    : QObject(parent), m_controller(controller), m_documents(documents), m_paths(paths)
{
    bind(m_documents, TRecentDocumentsController::Gallery::Documents);
    bind(m_paths, TRecentDocumentsController::Gallery::Paths);
    connect(&m_controller, &TRecentDocumentsController::changed, this, &RecentDocumentsGalleries::refresh);
    refresh();
}

void RecentDocumentsGalleries::bind(BackstageGallery *gallery, TRecentDocumentsController::Gallery which)
{
    if (!gallery)
        return;
    // The gallery removes an entry itself (its context menu); the list follows.
    connect(gallery->model(), &QAbstractItemModel::rowsRemoved, this, [this, which](const QModelIndex &, int first, int last) {
        if (m_filling)
            return;
        // Rows are removed from last to first so the positions of those still to go do not shift:
        // rows 2 to 4 remove list entries 4, 3, then 2.
        for (int row = last; row >= first; --row)
            m_controller.removeEntry(which, row);
    });
    // removeEntry and setPinned do not emit changed, so a gallery edit updates the list without
    // refilling the gallery that made it.
    connect(gallery, &BackstageGallery::pinToggled, this,
            [this, which](int row, bool pinned) { m_controller.setPinned(which, row, pinned); });
}

void RecentDocumentsGalleries::refresh()
{
    fill(m_documents, m_controller.recentDocuments());
    fill(m_paths, m_controller.recentPaths());
}

void RecentDocumentsGalleries::fill(BackstageGallery *gallery, const RecentDocumentList &list)
{
    // A null QPointer here means the gallery has already been destroyed.
    if (!gallery)
        return;
    m_filling = true;
    gallery->clear();
    for (const RecentDocumentList::Entry &e : list.entries()) {
        gallery->appendEntry({RecentDocumentList::caption(e.path), e.path, RecentDocumentList::description(e.path),
                              int(list.kind()), e.pinned});
    }
    m_filling = false;
}

void RecentDocumentsGalleries::SetLinks(QWidget *aboutPage)
{
    if (!aboutPage)
        return;
    const struct
    {
        const char *name;
        QString text;
    } labels[] = {
        {"lblProgramName", QString::fromLatin1(TRecentDocumentsController::kProgramName)},
        {"lblVersion01", QString::fromLatin1(TRecentDocumentsController::kProgramVersion)},
        {"lblLegalNotice", TRecentDocumentsController::kLegalNotice},
    };
    for (const auto &label : labels) {
        // A label the page lacks is skipped.
        if (auto *widget = aboutPage->findChild<QLabel *>(QString::fromLatin1(label.name)))
            widget->setText(label.text);
    }
}

} // namespace q740
