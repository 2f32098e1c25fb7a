/*
 * Shows a list of backstage entries held in the view's own QStandardItemModel, each entry storing
 * its caption, hint (as the tooltip), description, image index and pinned flag in item roles.
 * GalleryDelegate paints each row as the icon taken from the gallery's image list, one or two
 * lines of text and, when pinning is on, a pushpin. pinRect is shared by painting and
 * mouseReleaseEvent, so the click area is exactly where the pin is drawn. Clicks are reported as
 * row numbers through entryClicked, pinToggled and contextMenuRequested.
 */
#include "platform/ribbon/BackstageGallery.h"

#include "platform/ribbon/RibbonSkin.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <algorithm>

namespace q740 {

namespace {

void paintPin(QPainter &p, const QRect &r, bool pinned, const QColor &color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(r.center());
    // An unpinned pin is drawn turned on its side and in outline only; a pinned one points down
    // and is filled.
    if (!pinned)
        p.rotate(90);
    QPen pen(color, 1.3);
    p.setPen(pen);
    p.setBrush(pinned ? color : Qt::transparent);
    // Head, body and needle of a pushpin pointing down.
    p.drawRect(QRectF(-3.5, -7, 7, 2));
    p.drawRect(QRectF(-2.5, -5, 5, 6));
    p.drawLine(QPointF(-5, 1), QPointF(5, 1));
    p.drawLine(QPointF(0, 1), QPointF(0, 7));
    p.restore();
}

class GalleryDelegate : public QStyledItemDelegate
{
public:
    explicit GalleryDelegate(BackstageGallery *gallery)
        : QStyledItemDelegate(gallery)
        , m_gallery(gallery)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QFontMetrics fm(option.font);
        const bool described = !index.data(BackstageGallery::DescriptionRole).toString().isEmpty();
        // Two text lines with a 4 px gap when there is a description, otherwise one line.
        const int textHeight = described ? fm.height() * 2 + 4 : fm.height();
        // Fixed width, with height set by the taller of the icon and the text plus 14 px padding:
        // a 15 px font with a description gives 34 px of text, and with a 32 px icon the row is 48
        // px high.
        return {200, std::max(m_gallery->imageSize(), textHeight) + 14};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const RibbonSkin &skin = RibbonSkin::current();
        const QRect r = option.rect;
        p->save();
        const bool selected = option.state & QStyle::State_Selected;
        const bool hovered = option.state & QStyle::State_MouseOver;
        if (selected)
            p->fillRect(r, skin.gallerySelected);
        else if (hovered)
            p->fillRect(r, skin.galleryHover);

        const int size = m_gallery->imageSize();
        const QRect iconRect(r.left() + 10, r.top() + (r.height() - size) / 2, size, size);
        m_gallery->image(index.data(BackstageGallery::ImageIndexRole).toInt()).paint(p, iconRect);

        const bool pinnable = m_gallery->isPinnable();
        const QRect pin = BackstageGallery::pinRect(r);
        const int textLeft = iconRect.right() + 12;
        // Text stops 6 px short of the pin area when pins are possible, even on rows that do not
        // show a pin, so the text never moves when hovering.
        const int textRight = pinnable ? pin.left() - 6 : r.right() - 8;
        QFont captionFont = option.font;
        const QString description = index.data(BackstageGallery::DescriptionRole).toString();
        const QFontMetrics fm(captionFont);
        p->setPen(skin.text);
        p->setFont(captionFont);
        if (description.isEmpty()) {
            p->drawText(QRect(textLeft, r.top(), textRight - textLeft, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                        fm.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textRight - textLeft));
        } else {
            // Centres the caption-and-description block vertically within the row.
            const int top = r.top() + (r.height() - (fm.height() * 2 + 4)) / 2;
            p->drawText(QRect(textLeft, top, textRight - textLeft, fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                        fm.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textRight - textLeft));
            QFont small = option.font;
            // The description uses a font one pixel smaller than the caption, but never below 9
            // px, and is elided in the middle.
            small.setPixelSize(std::max(9, QFontInfo(option.font).pixelSize() - 1));
            p->setFont(small);
            p->setPen(skin.secondaryText);
            const QFontMetrics sfm(small);
            p->drawText(QRect(textLeft, top + fm.height() + 4, textRight - textLeft, sfm.height()),
                        Qt::AlignLeft | Qt::AlignVCenter,
                        sfm.elidedText(description, Qt::ElideMiddle, textRight - textLeft));
        }
        if (pinnable) {
            const bool pinned = index.data(BackstageGallery::PinnedRole).toBool();
            // The pin appears only on pinned rows or under the mouse, so unpinned rows stay plain
            // until hovered.
            if (pinned || hovered)
                paintPin(*p, pin, pinned, pinned ? skin.accent : skin.secondaryText);
        }
        p->restore();
    }

private:
    BackstageGallery *m_gallery;
};

} // namespace

BackstageGallery::BackstageGallery(const QString &objectName, QWidget *parent)
    : QListView(parent)
    , m_model(new QStandardItemModel(this))
{
    setObjectName(objectName);
    setModel(m_model);
    setItemDelegate(new GalleryDelegate(this));
    // Mouse tracking together with WA_Hover on the viewport is what delivers State_MouseOver to
    // the delegate for the hover fill and the pin.
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    viewport()->setAttribute(Qt::WA_Hover);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // Over empty space indexAt gives an invalid index, whose row() is -1, so listeners receive
        // -1 for "no entry".
        emit contextMenuRequested(indexAt(pos).row(), viewport()->mapToGlobal(pos));
    });
}

void BackstageGallery::setImages(const QList<QIcon> &images)
{
    m_images = images;
    // Only a repaint is needed here, since row sizes do not depend on the images.
    viewport()->update();
}

void BackstageGallery::setPinnable(bool pinnable)
{
    m_pinnable = pinnable;
    viewport()->update();
}

void BackstageGallery::setImageSize(int pixels)
{
    m_imageSize = pixels;
    // Relayout, because the image size enters every row's size hint.
    doItemsLayout();
}

int BackstageGallery::count() const
{
    return m_model->rowCount();
}

BackstageGallery::Entry BackstageGallery::entry(int row) const
{
    const QStandardItem *item = m_model->item(row);
    // An out-of-range row gives a default-constructed Entry.
    if (!item)
        return {};
    return {item->data(Qt::DisplayRole).toString(), item->data(Qt::ToolTipRole).toString(),
            item->data(DescriptionRole).toString(), item->data(ImageIndexRole).toInt(),
            item->data(PinnedRole).toBool()};
}

void BackstageGallery::insertEntry(int row, const Entry &entry)
{
    auto *item = new QStandardItem;
    item->setData(entry.caption, Qt::DisplayRole);
    item->setData(entry.hint, Qt::ToolTipRole);
    item->setData(entry.description, DescriptionRole);
    item->setData(entry.imageIndex, ImageIndexRole);
    item->setData(entry.pinned, PinnedRole);
    // The row is clamped, so a negative row inserts first and a row past the end appends.
    m_model->insertRow(std::clamp(row, 0, count()), item);
}

void BackstageGallery::removeEntry(int row)
{
    if (row >= 0 && row < count())
        m_model->removeRow(row);
}

void BackstageGallery::moveEntry(int from, int to)
{
    if (from < 0 || from >= count() || from == to)
        return;
    const QList<QStandardItem *> items = m_model->takeRow(from);
    // The target is clamped against the count after removal: in 5 rows, moving 0 to 4 (or to 99)
    // puts the entry last.
    m_model->insertRow(std::clamp(to, 0, count()), items);
}

void BackstageGallery::clear()
{
    m_model->removeRows(0, m_model->rowCount());
}

void BackstageGallery::setPinned(int row, bool pinned)
{
    if (QStandardItem *item = m_model->item(row))
        item->setData(pinned, PinnedRole);
}

int BackstageGallery::indexOfHint(const QString &hint, Qt::CaseSensitivity cs) const
{
    for (int row = 0; row < count(); ++row) {
        // Returns the first row whose hint matches, or -1 when none does.
        if (m_model->item(row)->data(Qt::ToolTipRole).toString().compare(hint, cs) == 0)
            return row;
    }
    return -1;
}

void BackstageGallery::setEntryHidden(int row, bool hidden)
{
    setRowHidden(row, hidden);
}

bool BackstageGallery::isEntryHidden(int row) const
{
    return isRowHidden(row);
}

int BackstageGallery::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void BackstageGallery::selectRow(int row)
{
    if (row < 0 || row >= count()) {
        clearSelection();
        return;
    }
    // Under single selection, making the row current also selects it and clears any other
    // selection.
    setCurrentIndex(m_model->index(row, 0));
}

QRect BackstageGallery::pinRect(const QRect &itemRect)
{
    // A 20×20 square, vertically centred and ending about 10 px before the item's right edge.
    return {itemRect.right() - 30, itemRect.top() + (itemRect.height() - 20) / 2, 20, 20};
}

void BackstageGallery::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    // Releases of other buttons and releases over empty space get the standard handling and emit
    // nothing.
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        QListView::mouseReleaseEvent(event);
        return;
    }
    // A release on the pin toggles it and returns without the base handler, so it emits no
    // entryClicked.
    if (m_pinnable && pinRect(visualRect(index)).contains(pos)) {
        const bool pinned = !index.data(PinnedRole).toBool();
        setPinned(index.row(), pinned);
        emit pinToggled(index.row(), pinned);
        return;
    }
    QListView::mouseReleaseEvent(event);
    emit entryClicked(index.row());
}

} // namespace q740
