#include "platform/report/ReportDrawing.h"

#include <QPainter>

namespace q740 {

QSize ReportDrawing::pixelSize() const
{
    return QSize(qRound(size.width() * scale), qRound(size.height() * scale));
}

void ReportDrawing::renderInto(QImage &image) const
{
    const QSize pixels = pixelSize();
    // A raster someone else still holds (a print preview keeps what it was given) is left to
    // them: taking new memory is cheaper than copying theirs only to paint over it.
    if (image.size() != pixels || image.format() != QImage::Format_RGB32 || !image.isDetached())
        image = QImage(pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    if (isNull())
        return;
    QPainter painter(&image);
    paint(painter);
}

QImage ReportDrawing::render() const
{
    QImage image;
    renderInto(image);
    return image;
}

void ReportDrawing::drawInto(QPainter &painter, const QRectF &target) const
{
    painter.save();
    painter.fillRect(target, Qt::white);
    if (!isNull()) {
        // The raster's extent in logical pixels, so that the picture spans target as it would.
        const QSizeF logical = QSizeF(pixelSize()) / scale;
        painter.translate(target.topLeft());
        painter.scale(target.width() / logical.width(), target.height() / logical.height());
        painter.setClipRect(QRectF(QPointF(0, 0), logical), Qt::IntersectClip);
        // What a painter new on the raster starts with.
        painter.setPen(QPen());
        painter.setBrush(Qt::NoBrush);
        paint(painter);
    }
    painter.restore();
}

} // namespace q740
