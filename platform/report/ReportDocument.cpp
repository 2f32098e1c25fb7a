/*
 * Builds report items and reaches named items across a document so callers can fill them in before
 * layout. The factories share one helper for kind, name and frame, then set their kind's own
 * field. Each by-name setter runs through the counting forEachItem, which visits the title, page
 * header, page footer, column headers, then each free page and its footer; data band rows are not
 * items and are never visited.
 */
#include "platform/report/ReportDocument.h"

namespace q740 {

namespace {

ReportItem itemOf(ReportItemKind kind, const QString &name, const QRectF &frameMm)
{
    ReportItem item;
    item.kind = kind;
    item.name = name;
    item.frameMm = frameMm;
    return item;
}

} // namespace

ReportItem ReportItem::textItem(const QString &name, const QRectF &frameMm, const QString &text)
{
    ReportItem item = itemOf(ReportItemKind::Text, name, frameMm);
    item.text = text;
    return item;
}

ReportItem ReportItem::pictureItem(const QString &name, const QRectF &frameMm, const QImage &picture)
{
    ReportItem item = itemOf(ReportItemKind::Picture, name, frameMm);
    item.picture = picture;
    return item;
}

ReportItem ReportItem::drawingItem(const QString &name, const QRectF &frameMm, const ReportDrawing &drawing)
{
    // The kind stays Picture: a drawing item is a picture item whose picture is left empty.
    ReportItem item = itemOf(ReportItemKind::Picture, name, frameMm);
    item.drawing = drawing;
    return item;
}

ReportItem ReportItem::rectangleItem(const QString &name, const QRectF &frameMm, const QColor &fill)
{
    ReportItem item = itemOf(ReportItemKind::Rectangle, name, frameMm);
    item.background = fill;
    return item;
}

ReportItem ReportItem::lineItem(const QString &name, const QLineF &lineMm)
{
    // The line's two points become the frame's corners, so a line from (10,5) to (60,5) gives a
    // frame 50 wide and 0 high.
    return itemOf(ReportItemKind::Line, name, QRectF(lineMm.p1(), lineMm.p2()));
}

std::function<bool(int)> ReportDataBand::everySecondLine()
{
    return [](int line) { return line % 2 == 0; };
}

QSizeF ReportPageSetup::pageSizeMm() const
{
    // Landscape swaps width and height: the default 215.9 x 279.4 paper becomes 279.4 x 215.9.
    if (orientation == ReportOrientation::Landscape)
        return paperMm.transposed();
    return paperMm;
}

QRectF ReportPageSetup::printableRectMm() const
{
    // With the default 10 mm margins on portrait Letter this is 195.9 x 259.4 mm at (10, 10).
    return QRectF(QPointF(0, 0), pageSizeMm()).marginsRemoved(marginsMm);
}

void ReportDocument::forEachItem(const std::function<void(ReportItem &)> &fn)
{
    for (ReportBand *band : {&title, &pageHeader, &pageFooter})
        for (ReportItem &item : band->items)
            fn(item);
    for (ReportColumn &c : columns)
        fn(c.header);
    for (ReportFreePage &page : freePages) {
        for (ReportItem &item : page.items)
            fn(item);
        for (ReportItem &item : page.footer.items)
            fn(item);
    }
}

void ReportDocument::forEachItem(const std::function<void(const ReportItem &)> &fn) const
{
    // The const overload reuses the mutable walk; fn only gets a const reference, so nothing is
    // changed through it.
    const_cast<ReportDocument *>(this)->forEachItem([&](ReportItem &item) { fn(item); });
}

int ReportDocument::forEachItem(const QString &name, Qt::CaseSensitivity cs,
                                const std::function<void(ReportItem &)> &fn)
{
    int count = 0;
    forEachItem([&](ReportItem &item) {
        // compare returns 0 on a match under the given case rule, so with Qt::CaseInsensitive
        // "Total" also matches "TOTAL".
        if (item.name.compare(name, cs) == 0) {
            fn(item);
            ++count;
        }
    });
    return count;
}

int ReportDocument::setText(const QString &name, const QString &text, Qt::CaseSensitivity cs)
{
    return forEachItem(name, cs, [&](ReportItem &item) { item.text = text; });
}

int ReportDocument::setVisible(const QString &name, bool visible, Qt::CaseSensitivity cs)
{
    int count = forEachItem(name, cs, [&](ReportItem &item) { item.visible = visible; });
    // A column also counts on its fieldName here, besides any item of that name, so one name can
    // count twice for a single column.
    for (ReportColumn &c : columns) {
        if (c.fieldName.compare(name, cs) == 0) {
            c.visible = visible;
            ++count;
        }
    }
    return count;
}

int ReportDocument::setPicture(const QString &name, const QImage &picture, Qt::CaseSensitivity cs)
{
    return forEachItem(name, cs, [&](ReportItem &item) { item.picture = picture; });
}

int ReportDocument::setFillColor(const QString &name, const QColor &colour, Qt::CaseSensitivity cs)
{
    return forEachItem(name, cs, [&](ReportItem &item) { item.background = colour; });
}

ReportColumn *ReportDocument::column(const QString &fieldName, Qt::CaseSensitivity cs)
{
    for (ReportColumn &c : columns)
        if (c.fieldName.compare(fieldName, cs) == 0)
            return &c;
    return nullptr;
}

} // namespace q740
