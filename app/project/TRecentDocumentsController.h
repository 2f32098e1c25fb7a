#pragma once

#include "app/project/RecentDocumentList.h"

#include <QObject>
#include <QString>

namespace q740 {

// The recently used projects and their folders, as the backstage view's galleries show them, and
// the file that keeps them between runs ("Q740LINK_RecentDocuments.ini" in the user's data
// folder, sections "RecentDocuments" and "RecentPaths"). The current-folder gallery has no
// command that fills it, so its list stays empty. No widgets: RecentDocumentsGalleries mirrors the
// lists into the galleries and reports the user's edits back.
class TRecentDocumentsController : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kIniFileName = "Q740LINK_RecentDocuments.ini";
    static constexpr const char *kDocumentsSection = "RecentDocuments";
    static constexpr const char *kPathsSection = "RecentPaths";

    // The texts of the About tab.
    static constexpr const char *kProgramName = "Q740 Link Software";
    static constexpr const char *kProgramVersion = "1.8.0.2";
    static const QString kLegalNotice;

    enum class Gallery { Documents, Paths, CurrentFolder };

    explicit TRecentDocumentsController(QObject *parent = nullptr);

    // The recent-documents file in the user's data folder.
    static QString defaultIniFileName();

    const RecentDocumentList &list(Gallery gallery) const;
    const RecentDocumentList &recentDocuments() const { return m_documents; }
    const RecentDocumentList &recentPaths() const { return m_paths; }

    // AFileName first among the projects and its folder first among the folders.
    void Add(const QString &AFileName);
    // Both lists from the file, in the order they were saved (each list cleared first; a missing
    // file or section leaves it empty). False when the file could not be read.
    bool LoadFromIniFile(const QString &AFileName);
    // Both sections written afresh (other sections of the file kept): "Count", then per position
    // its path and "<position>Pinned" as "1" or "0". False, the old file whole, when the file
    // cannot be written; ErrorText says why.
    bool SaveToIniFile(const QString &AFileName, QString *ErrorText = nullptr) const;

    // The user's edits in the galleries.
    bool removeEntry(Gallery gallery, int index);
    bool setPinned(Gallery gallery, int index, bool pinned);

signals:
    // A list changed other than through removeEntry or setPinned.
    void changed();

private:
    RecentDocumentList &mutableList(Gallery gallery);

    RecentDocumentList m_documents{RecentDocumentList::Kind::Document};
    RecentDocumentList m_paths{RecentDocumentList::Kind::Folder};
    RecentDocumentList m_currentFolder{RecentDocumentList::Kind::Folder};
};

} // namespace q740
