/*
 * Draws laid-out pages onto any painter: paint scales the painter to millimetres and walks a
 * page's draw operations in order, each getting its background, then its content (text, picture or
 * line), then its frame. Text goes through drawText and frames through drawFrame, both file-local
 * helpers. render and renderInto turn one page into a white RGB image at a given resolution.
 * renderInto reuses the caller's image buffer, and gives paint a local raster for the page's drawn
 * pictures.
 */
#include "platform/report/ReportPagePainter.h"

#include "platform/report/ReportFonts.h"

#include <QPainter>
#include <QtMath>

namespace q740 {

namespace {

// Frame edges are a Qt::Edge bit set. No edge bits or an invalid colour means no frame at all. A
// flat cap ends each edge exactly at the rectangle's corner instead of reaching past it by half
// the pen width.
void drawFrame(QPainter &painter, const DrawOp &op)
{
    if (!op.frameLines || !op.frameColor.isValid())
        return;
    painter.setPen(QPen(op.frameColor, op.frameWidthMm, Qt::SolidLine, Qt::FlatCap));
    const QRectF r = op.rectMm;
    if (op.frameLines & Qt::TopEdge)
        painter.drawLine(r.topLeft(), r.topRight());
    if (op.frameLines & Qt::BottomEdge)
        painter.drawLine(r.bottomLeft(), r.bottomRight());
    if (op.frameLines & Qt::LeftEdge)
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (op.frameLines & Qt::RightEdge)
        painter.drawLine(r.topRight(), r.bottomRight());
}

void drawText(QPainter &painter, const DrawOp &op)
{
    // An operation without fragments draws nothing, and it skips the save/restore pair as well.
    if (op.fragments.isEmpty())
        return;
    painter.save();
    // The clip is intersected with any clip already set. The restore below removes it again, so it
    // never leaks into the next operation.
    if (op.clip)
        painter.setClipRect(op.rectMm, Qt::IntersectClip);
    // Fragments carry fonts sized in layout units: draw them in that unit.
    painter.scale(1.0 / ReportUnits::kPerMm, 1.0 / ReportUnits::kPerMm);
    for (const TextFragment &f : op.fragments) {
        painter.setFont(f.font);
        painter.setPen(f.color);
        // Origins are stored in millimetres, so they are multiplied back into layout units to
        // match the scale set above.
        painter.drawText(f.originMm * ReportUnits::kPerMm, f.text);
    }
    painter.restore();
}

} // namespace

void ReportPagePainter::paint(QPainter &painter, const LaidOutPage &page, double pixelsPerMm, const QRectF &highlightMm,
                              QImage *raster)
{
    painter.save();
    // The painter's state is saved and restored around the whole page. The render hints and the
    // millimetre scale therefore go no further than this call.
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.scale(pixelsPerMm, pixelsPerMm);
    for (const DrawOp &op : page.ops) {
        // Lines have no fill area; every other kind gets its background before its content, so the
        // content draws over it.
        if (op.kind != DrawKind::Line && op.background.isValid())
            painter.fillRect(op.rectMm, op.background);
        switch (op.kind) {
        case DrawKind::Text:
            drawText(painter, op);
            break;
        case DrawKind::Picture:
            // Drawn from the full picture: a PDF keeps its every pixel, a printer scales it itself.
            if (!op.image.isNull()) {
                painter.drawImage(op.imageRectMm, op.image);
            } else if (!op.drawing.isNull() && raster) {
                op.drawing.renderInto(*raster);
                painter.drawImage(op.imageRectMm, *raster);
            } else if (!op.drawing.isNull()) {
                op.drawing.drawInto(painter, op.imageRectMm);
            }
            break;
        case DrawKind::Rectangle:
            // A rectangle is only its background fill and its frame, both drawn outside this
            // switch.
            break;
        case DrawKind::Line:
            painter.setPen(QPen(op.lineColor, op.lineWidthMm, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(op.lineMm);
            break;
        }
        // Frames are drawn last, so they lie over the fill and the content of their own operation.
        drawFrame(painter, op);
    }
    if (!highlightMm.isEmpty()) {
        // The find mark goes over everything on the page: a translucent yellow fill with an orange
        // outline. The outline's width of 0.4 is in millimetres, since the painter is still
        // scaled.
        painter.fillRect(highlightMm, QColor(255, 230, 0, 90));
        painter.setPen(QPen(QColor(230, 120, 0), 0.4));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(highlightMm);
    }
    painter.restore();
}

QImage ReportPagePainter::render(const LaidOutReport &report, int pageIndex, double dpi)
{
    QImage image;
    renderInto(image, report, pageIndex, dpi);
    return image;
}

void ReportPagePainter::renderInto(QImage &image, const LaidOutReport &report, int pageIndex, double dpi)
{
    const double perMm = dpi / 25.4;
    // The small subtraction keeps a product that is whole except for rounding noise from growing
    // by a pixel. For example, 210 mm at 150 dpi is 1240.16 pixels, giving 1241, while 25.4 mm at
    // 100 dpi stays 100.
    const QSize size(qCeil(report.pageSizeMm.width() * perMm - 1e-6), qCeil(report.pageSizeMm.height() * perMm - 1e-6));
    // A new buffer is made only when the size or format differs from the caller's image. Otherwise
    // the same memory is painted over.
    if (image.size() != size || image.format() != QImage::Format_RGB32)
        image = QImage(size, QImage::Format_RGB32);
    // 150 dpi gives 150 / 0.0254 = 5905.5, rounded to 5906 dots per metre, so the file records the
    // resolution it was drawn at.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    // The image is filled before the index check, so a page index outside the report yields a
    // blank white page of the right size.
    if (pageIndex < 0 || pageIndex >= report.pageCount())
        return;
    QPainter painter(&image);
    QImage raster;
    paint(painter, report.pages[pageIndex], perMm, {}, &raster);
}

} // namespace q740
