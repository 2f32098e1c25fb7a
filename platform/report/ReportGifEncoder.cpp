/*
 * Writes one picture as a single-frame GIF into memory through giflib. palette first flattens the
 * picture to RGB32, then either keeps its own colours, when there are at most 256, or builds the
 * fixed palette of kept colours, cube and grey ramp, and maps every pixel to an index. encode
 * writes the 256-entry colour map and the indexed lines, and turns a giflib failure into an error
 * text.
 */
#include "platform/report/ReportGifEncoder.h"

#include <QHash>

#include <gif_lib.h>

#include <cstring>

namespace q740 {

namespace {

constexpr int kPaletteSize = 256;
constexpr int kCubeSteps = 6; // levels 0, 51, ..., 255 per channel

// giflib's output callback: UserData is the QByteArray given to EGifOpen, so the file is built in
// memory; returning length reports every byte as written.
int appendBytes(GifFileType *gif, const GifByteType *bytes, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(bytes), length);
    return length;
}

// Squared RGB distance, used only to compare candidates, so no square root is taken.
int distance(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b);
    const int dg = qGreen(a) - qGreen(b);
    const int db = qBlue(a) - qBlue(b);
    return dr * dr + dg * dg + db * db;
}

// Up to limit + 1 distinct colours of the picture, in the order met.
QList<QRgb> distinctColours(const QImage &image, int limit)
{
    QHash<QRgb, bool> seen;
    QList<QRgb> list;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        QRgb last = 0xFFFFFFFF;
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced opaque, so pixels that differ only in alpha count as one colour.
            const QRgb c = line[x] | 0xFF000000;
            if (c == last)
                continue;
            last = c;
            if (!seen.contains(c)) {
                seen.insert(c, true);
                list.append(c);
                // Stopping at limit + 1 is enough for the caller to tell that the picture has too
                // many colours.
                if (list.size() > limit)
                    return list;
            }
        }
    }
    return list;
}

} // namespace

QList<QRgb> ReportGifEncoder::reportColours()
{
    return {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0xEB, 0xEB, 0xEB)};
}

QList<QRgb> ReportGifEncoder::palette(const QImage &source, const QList<QRgb> &kept, QImage *indexed)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    QList<QRgb> colours = distinctColours(image, kPaletteSize);
    // At 256 colours or fewer the picture's own colours become the palette, in the order met.
    const bool exact = colours.size() <= kPaletteSize;
    QList<QRgb> greys;
    if (!exact) {
        colours.clear();
        // Kept colours come first, once each, made opaque.
        for (QRgb k : kept)
            if (!colours.contains(k | 0xFF000000) && colours.size() < kPaletteSize)
                colours.append(k | 0xFF000000);
        const qsizetype cubeStart = colours.size();
        for (int r = 0; r < kCubeSteps; ++r)
            for (int g = 0; g < kCubeSteps; ++g)
                for (int b = 0; b < kCubeSteps; ++b)
                    colours.append(qRgb(r * 51, g * 51, b * 51));
        Q_ASSERT(cubeStart + kCubeSteps * kCubeSteps * kCubeSteps <= kPaletteSize);
        // The remaining entries up to 256 become a grey ramp that leaves out black and white,
        // which the cube has: with the 4 report colours, 36 greys from level 6 up to 248.
        const qsizetype greyCount = kPaletteSize - colours.size();
        for (qsizetype i = 0; i < greyCount; ++i) {
            const int level = int((i + 1) * 255 / (greyCount + 1));
            greys.append(qRgb(level, level, level));
        }
        colours += greys;
    }
    if (indexed) {
        QHash<QRgb, int> exactIndex;
        // When a colour stands twice, such as a kept colour that is also in the cube, its first
        // index wins.
        for (qsizetype i = 0; i < colours.size(); ++i)
            if (!exactIndex.contains(colours[i]))
                exactIndex.insert(colours[i], int(i));
        // Both starts are counted back from the end, matching the cube and ramp appended above.
        const int cubeStart = int(colours.size() - greys.size()) - kCubeSteps * kCubeSteps * kCubeSteps;
        const int greyStart = int(colours.size() - greys.size());
        *indexed = QImage(image.size(), QImage::Format_Indexed8);
        QHash<QRgb, uchar> memo; // most pages repeat few colours
        for (int y = 0; y < image.height(); ++y) {
            const QRgb *in = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            uchar *out = indexed->scanLine(y);
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = in[x] | 0xFF000000;
                const auto known = memo.constFind(c);
                if (known != memo.constEnd()) {
                    out[x] = *known;
                    continue;
                }
                int index = exactIndex.value(c, -1);
                // A colour not in the palette takes the nearest cube level per channel, step
                // rounding to the closest multiple of 51 (130 gives 3, level 153), and then any
                // grey of the ramp that is strictly closer.
                if (index < 0) {
                    // Nearest of the cube's corner and the grey ramp.
                    const auto step = [](int v) { return (v + 25) / 51; };
                    index = cubeStart + step(qRed(c)) * 36 + step(qGreen(c)) * 6 + step(qBlue(c));
                    for (qsizetype g = 0; g < greys.size(); ++g)
                        if (distance(c, greys[g]) < distance(c, colours[index]))
                            index = greyStart + int(g);
                }
                memo.insert(c, uchar(index));
                out[x] = uchar(index);
            }
        }
    }
    return colours;
}

QByteArray ReportGifEncoder::encode(const QImage &image, const QList<QRgb> &kept, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return QByteArray();
    };
    // GIF stores width and height in 16 bits, hence the 65535 limit.
    if (image.isNull() || image.width() > 65535 || image.height() > 65535)
        return fail(QStringLiteral("The picture is too large for a GIF."));
    QImage indexed;
    const QList<QRgb> colours = palette(image, kept, &indexed);

    int status = 0;
    QByteArray bytes;
    // Bytes go to the in-memory array through appendBytes; status receives the reason on failure.
    GifFileType *gif = EGifOpen(&bytes, appendBytes, &status);
    if (!gif)
        return fail(QString::fromUtf8(GifErrorString(status)));
    ColorMapObject *map = GifMakeMapObject(kPaletteSize, nullptr);
    if (!map) {
        EGifCloseFile(gif, &status);
        return fail(QStringLiteral("Out of memory for the GIF palette."));
    }
    // The colour map always has 256 entries; any the palette does not fill are black.
    for (int i = 0; i < kPaletteSize; ++i) {
        const QRgb c = i < colours.size() ? colours[i] : qRgb(0, 0, 0);
        map->Colors[i] = GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    }
    // Colour resolution of 8 bits and background index 0, then one non-interlaced image covering
    // the whole screen and using the global map.
    bool ok = EGifPutScreenDesc(gif, image.width(), image.height(), 8, 0, map) == GIF_OK
              && EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < indexed.height(); ++y)
        ok = EGifPutLine(gif, indexed.scanLine(y), indexed.width()) == GIF_OK;
    // The error is read before EGifCloseFile, which frees gif.
    const int lineError = gif->Error;
    GifFreeMapObject(map);
    // A close failure is reported only when writing succeeded; otherwise the earlier write error
    // is the one given.
    if (EGifCloseFile(gif, &status) != GIF_OK && ok)
        return fail(QString::fromUtf8(GifErrorString(status)));
    if (!ok)
        return fail(QString::fromUtf8(GifErrorString(lineError)));
    return bytes;
}

} // namespace q740
