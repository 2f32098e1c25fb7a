#pragma once

#include <QImage>
#include <QSize>

#include <functional>

class QPainter;
class QRectF;

namespace q740 {

// A picture a report holds as the means to draw it rather than as pixels: it is drawn when a page
// is painted, into a raster of its size times its scale, or straight onto the page's painter, and
// lands on the page as that raster would. A report of many page-sized pictures then holds no
// page-sized memory of its own.
struct ReportDrawing
{
    QSize size;        // logical pixels
    qreal scale = 1.0; // raster pixels per logical pixel
    // Draws the picture in logical pixels on white, setting the pen, brush and font it draws
    // with; it must not keep the painter.
    std::function<void(QPainter &)> paint;

    bool isNull() const { return !paint || size.isEmpty(); }
    QSize pixelSize() const;
    // Draws into image, reusing its memory when it already has the raster's size and format and
    // is not shared.
    void renderInto(QImage &image) const;
    QImage render() const;
    // Draws the picture straight onto painter where its raster would land: target filled white,
    // the picture stretched over it and clipped to it. The painter's state is left as it was.
    void drawInto(QPainter &painter, const QRectF &target) const;
};

} // namespace q740
