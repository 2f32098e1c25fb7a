#pragma once

#include <QList>
#include <QString>

namespace q740 {

// One gallery of recently used files or folders, newest first: at most kMaxEntries entries, each
// a full path and a pinned flag. Paths are compared as the file system compares them (with case),
// so two files whose names differ only in case stay two entries and each opens its own file.
class RecentDocumentList
{
public:
    static constexpr int kMaxEntries = 10;
    // Also the image index of the gallery's entries.
    enum class Kind { Document = 0, Folder = 1 };

    struct Entry
    {
        QString path;
        bool pinned = false;
        bool operator==(const Entry &) const = default;
    };

    explicit RecentDocumentList(Kind kind) : m_kind(kind) {}

    Kind kind() const { return m_kind; }
    int count() const { return int(m_entries.size()); }
    const QList<Entry> &entries() const { return m_entries; }
    Entry entry(int index) const { return m_entries.value(index); }
    QStringList paths() const;
    // Position of the entry of path; -1 when there is none.
    int indexOf(const QString &path) const;

    // Puts path first, keeping the pin of its entry when it already has one. Beyond kMaxEntries
    // the oldest entry that is not pinned goes (the oldest of all when every entry is pinned), so
    // a pin keeps its entry in the list. An empty path is ignored.
    void add(const QString &path);
    // Appends path at the end, as the list is read back from its file; false (nothing changed)
    // for an empty path, a path already listed or a full list.
    bool append(const QString &path, bool pinned);
    bool removeAt(int index);
    bool setPinned(int index, bool pinned);
    void clear() { m_entries.clear(); }

    // The texts a gallery shows for a path: the file name (for a folder its last name, "/" for
    // the root) and the path with each separator shown as " » ".
    static QString caption(const QString &path);
    static QString description(const QString &path);
    // The folder a file lies in, without a trailing separator except for the root itself.
    static QString folderOf(const QString &filePath);

private:
    Kind m_kind;
    QList<Entry> m_entries;
};

} // namespace q740
