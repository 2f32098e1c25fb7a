/*
 * A QIconEngine that draws its callback into a premultiplied ARGB image of the requested size
 * times the device pixel ratio. paint, pixmap and scaledPixmap all go through render, and Disabled
 * mode greys the finished image.
 */
#include "platform/ribbon/PaintedIcon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace q740 {

namespace {

// Grey and fade a rendered icon for the disabled state.
void greyOut(QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = line[x];
            const int a = qAlpha(px);
            // Fully transparent pixels stay as they are, which also avoids dividing by zero alpha.
            if (a == 0)
                continue;
            // Premultiplied: undo it, grey, lighten towards white, fade, premultiply again.
            const int r = qRed(px) * 255 / a;
            const int g = qGreen(px) * 255 / a;
            const int b = qBlue(px) * 255 / a;
            // Weights 11, 16 and 5 add to 32, so grey stays within 0 to 255.
            const int grey = std::min(255, (r * 11 + g * 16 + b * 5) / 32);
            // Maps grey 0 to 255 onto 128 to 255, so disabled icons look pale.
            const int light = 128 + grey / 2;
            const int fade = a * 3 / 5;
            // For an opaque white pixel, light is 255 and fade is 153, so each channel becomes
            // 153, premultiplied by the faded alpha.
            line[x] = qRgba(light * fade / 255, light * fade / 255, light * fade / 255, fade);
        }
    }
}

} // namespace

QIcon PaintedIcon::make(Drawing drawing)
{
    return QIcon(new PaintedIcon(std::move(drawing)));
}

PaintedIcon::PaintedIcon(Drawing drawing)
    : m_drawing(std::move(drawing))
{
}

QImage PaintedIcon::render(const QSize &size, qreal scale, QIcon::Mode mode, QIcon::State state) const
{
    // Device pixels, rounded, at least 1 per side; 16×16 at scale 1.5 gives 24×24.
    const QSize pixels(std::max(1, int(std::lround(size.width() * scale))),
                       std::max(1, int(std::lround(size.height() * scale))));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const qreal side = std::min(pixels.width(), pixels.height());
        p.translate((pixels.width() - side) / 2.0, (pixels.height() - side) / 2.0);
        // The drawing's kDesignSize square maps onto the centred square of the image; for 48 px
        // the scale is 1.5.
        p.scale(side / kDesignSize, side / kDesignSize);
        if (m_drawing)
            m_drawing(p, side, state);
    }
    if (mode == QIcon::Disabled)
        greyOut(image);
    // The ratio makes the image lay out at its logical size.
    image.setDevicePixelRatio(scale);
    return image;
}

void PaintedIcon::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    // Uses the painter's device ratio when there is a device, otherwise 1.
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawImage(rect, render(rect.size(), scale, mode, state));
}

QPixmap PaintedIcon::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return QPixmap::fromImage(render(size, 1.0, mode, state));
}

QPixmap PaintedIcon::scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    // QIcon::pixmap(size, ratio) hands over the size already multiplied by the ratio, so
    // size is in device pixels here.
    QImage image = render(size, 1.0, mode, state);
    image.setDevicePixelRatio(scale);
    return QPixmap::fromImage(image);
}

QSize PaintedIcon::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    // Any requested size is served exactly, since the icon is drawn at that size.
    return size;
}

QList<QSize> PaintedIcon::availableSizes(QIcon::Mode, QIcon::State)
{
    return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64)};
}

QString PaintedIcon::key() const
{
    return QStringLiteral("q740-painted");
}

QIconEngine *PaintedIcon::clone() const
{
    // The copy gets its own copy of the drawing function.
    return new PaintedIcon(m_drawing);
}

} // namespace q740
