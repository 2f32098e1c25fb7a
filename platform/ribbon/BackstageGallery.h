#pragma once

#include <QIcon>
#include <QListView>

class QStandardItemModel;

namespace q740 {

// A gallery of the backstage view: a list of entries, each with a caption, a hint (shown as
// tool tip), a description under the caption, an image from the gallery's image list and,
// where the gallery allows it, a pin that the user toggles by clicking it. A click elsewhere
// on an entry reports the entry; a right click asks for its context menu.
class BackstageGallery : public QListView
{
    Q_OBJECT

public:
    enum Role { DescriptionRole = Qt::UserRole + 1, ImageIndexRole, PinnedRole };

    struct Entry
    {
        QString caption;
        QString hint;
        QString description;
        int imageIndex = 0;
        bool pinned = false;
    };

    explicit BackstageGallery(const QString &objectName, QWidget *parent = nullptr);

    void setImages(const QList<QIcon> &images);
    QIcon image(int index) const { return m_images.value(index); }
    void setPinnable(bool pinnable);
    bool isPinnable() const { return m_pinnable; }
    // Icon size in pixels (32 by default) and whether descriptions are shown.
    void setImageSize(int pixels);
    int imageSize() const { return m_imageSize; }

    int count() const;
    Entry entry(int row) const;
    void insertEntry(int row, const Entry &entry);
    void appendEntry(const Entry &entry) { insertEntry(count(), entry); }
    void removeEntry(int row);
    void moveEntry(int from, int to);
    void clear();
    void setPinned(int row, bool pinned);
    // The first entry whose hint equals hint, or -1.
    int indexOfHint(const QString &hint, Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;
    void setEntryHidden(int row, bool hidden);
    bool isEntryHidden(int row) const;

    int selectedRow() const;
    void selectRow(int row);

    // Where the pin of the entry shown in itemRect is drawn.
    static QRect pinRect(const QRect &itemRect);

signals:
    void entryClicked(int row);
    void pinToggled(int row, bool pinned);
    void contextMenuRequested(int row, const QPoint &globalPos);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QStandardItemModel *m_model;
    QList<QIcon> m_images;
    bool m_pinnable = false;
    int m_imageSize = 32;
};

} // namespace q740
