#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

namespace q740 {

// Encodes a picture as a GIF with giflib (Qt has no GIF writer). A picture of at most 256 colours
// keeps them all; any other is reduced to a fixed palette that holds the kept colours exactly, a
// 6 x 6 x 6 colour cube and a grey ramp for the soft edges of text.
class ReportGifEncoder
{
public:
    // Black, white, the marker red and the report's shading grey.
    static QList<QRgb> reportColours();

    // Empty, with the reason in error, when giflib fails.
    static QByteArray encode(const QImage &image, const QList<QRgb> &kept, QString *error = nullptr);
    // The palette and the picture as indexes into it (what encode writes).
    static QList<QRgb> palette(const QImage &image, const QList<QRgb> &kept, QImage *indexed);
};

} // namespace q740
