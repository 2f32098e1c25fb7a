/*
 * Checks that a laid-out report is exported as pictures, one file per page, in JPG, BMP, TIFF and
 * GIF. The parameterised ReportPicture fixture writes the shared three-page sample report through
 * ReportExport::write. It then reads the files back to check their names, pixel sizes and colours,
 * and checks that a cancel or a bad target leaves older files as they were. Separate tests cover
 * the page-file naming rule of ReportPictureWriter::pageFileName, the GIF encoder's palette, and a
 * TIFF export when the list of image formats has no TIFF.
 */
#include "platform/report/ReportExport.h"
#include "platform/report/ReportGifEncoder.h"
#include "platform/report/ReportLayouter.h"
#include "platform/report/ReportPictureWriter.h"
#include "report/ReportSample.h"
#include "report/ReportTestDoubles.h"

#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace q740;

namespace {

// The resolution for the first test and for millimetre-to-pixel conversion: a Letter page of 8.5 x
// 11 inches comes out at 1275 x 1650 pixels.
constexpr double kDpi = 150.0;

struct PictureCase
{
    const char *name;
    ReportFormat format;
    const char *suffix;
    // Only JPG gets a nonzero value; the lossless formats must match each channel exactly.
    int tolerance; // colour difference allowed per channel (lossy JPG)
};

class ReportPicture : public test::SampleReportTest, public ::testing::WithParamInterface<PictureCase>
{
protected:
    // Names a file in the fixture's folder with the case's suffix, so "sample" becomes
    // "sample.tif" in the TIFF case.
    QString file(const QString &base) const
    {
        return dir.filePath(base + QLatin1Char('.') + QLatin1String(GetParam().suffix));
    }
    // Converts millimetres to pixels at kDpi and rounds to the nearest pixel; for example, 25.4 mm
    // becomes 150 px.
    static QPoint pixel(const QPointF &mm) { return (mm * kDpi / 25.4).toPoint(); }
    // Each of red, green and blue must be within the tolerance on its own; alpha is ignored.
    static bool near(QRgb a, QRgb b, int tolerance)
    {
        return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
               && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
    }
};

TEST_P(ReportPicture, OneFilePerPageAtTheResolutionWithTheMarkerRedAndTheShadingGrey)
{
    const PictureCase &c = GetParam();
    ReportOutputOptions options;
    options.pictureDpi = int(kDpi);
    const QString first = file(QStringLiteral("sample"));
    const ReportOutcome outcome = ReportExport::write(c.format, report, first, options);
    ASSERT_TRUE(outcome.ok()) << outcome.text.toStdString();
    EXPECT_EQ(outcome.fileName, first);
    // Page 1 keeps the given name; pages 2 and 3 get "_2" and "_3" before the suffix.
    const QStringList names{first, file(QStringLiteral("sample_2")), file(QStringLiteral("sample_3"))};
    QStringList expectedListing;
    for (const QString &n : names)
        expectedListing << QFileInfo(n).fileName();
    // The listing includes hidden files and is sorted by name, so any extra or temporary file left
    // by the export fails the check.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expectedListing);
    for (const QString &n : names) {
        QImageReader reader(n);
        EXPECT_EQ(reader.size(), QSize(1275, 1650)) << n.toStdString() << ": Letter at 150 dpi";
    }

    // Converting to RGB32 gives every format the same pixel layout for the colour checks.
    const QImage page = QImage(first).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    // The first red marker: a cell of the number column with a red span.
    const DrawOp *marker = nullptr;
    const DrawOp *shade = nullptr;
    // Only page 1 is searched. The marker is the first data-row text whose first span is red, and
    // the shade is the first data-row rectangle with a background.
    for (const DrawOp &op : report.pages[0].ops) {
        if (!marker && op.part == ReportPart::DataRow && op.kind == DrawKind::Text && !op.spans.isEmpty()
            && op.spans.first().color == QColor(Qt::red))
            marker = &op;
        if (!shade && op.part == ReportPart::DataRow && op.kind == DrawKind::Rectangle && op.background.isValid())
            shade = &op;
    }
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(shade, nullptr);
    // The loops below include the bottom and right edges of this rectangle.
    const QRect markerPixels(pixel(marker->rectMm.topLeft()), pixel(marker->rectMm.bottomRight()));
    int red = 0;
    for (int y = markerPixels.top(); y <= markerPixels.bottom(); ++y)
        for (int x = markerPixels.left(); x <= markerPixels.right(); ++x)
            red += near(page.pixel(x, y), qRgb(255, 0, 0), c.tolerance) ? 1 : 0;
    // Two pixels are enough, because the glyph is small and JPG blurs its edges.
    EXPECT_GE(red, 2) << "pixels of the red \"*\"";
    // The empty last column of a shaded line.
    const QPoint inShade = pixel(QPointF(shade->rectMm.right() - 5, shade->rectMm.center().y()));
    EXPECT_TRUE(near(page.pixel(inShade), qRgb(0xEB, 0xEB, 0xEB), c.tolerance))
        << std::hex << page.pixel(inShade);
    EXPECT_TRUE(near(page.pixel(5, 5), qRgb(255, 255, 255), c.tolerance)) << "white paper";
}

TEST_P(ReportPicture, APageRangeWritesThosePagesUnderTheirNumbers)
{
    ReportOutputOptions options;
    // Page 9 is past the last page, so only page 2 is written, and it keeps its "_2" name even
    // though it is the only file.
    options.pages = {2, 9};
    options.pictureDpi = 96;
    const ReportOutcome outcome = ReportExport::write(GetParam().format, report, file(QStringLiteral("r")), options);
    ASSERT_TRUE(outcome.ok()) << outcome.text.toStdString();
    EXPECT_EQ(outcome.fileName, file(QStringLiteral("r_2")));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(file(QStringLiteral("r_2"))).fileName()});
    // Letter at 96 dpi is 816 x 1056 pixels.
    EXPECT_EQ(QImageReader(outcome.fileName).size(), QSize(816, 1056));
}

TEST_P(ReportPicture, ACancelOrAnUnwritableFolderLeavesEveryOlderFileWhole)
{
    // These older files carry the names the export would use for pages 1 to 3, so any overwrite
    // shows in their contents.
    const QStringList names{file(QStringLiteral("keep")), file(QStringLiteral("keep_2")), file(QStringLiteral("keep_3"))};
    for (const QString &n : names)
        test::writeFile(n, "older");
    test::CancellingProgress progress(2);
    ReportOutputOptions options;
    options.progress = &progress;
    options.pictureDpi = 96;
    const ReportOutcome cancelled = ReportExport::write(GetParam().format, report, names.first(), options);
    EXPECT_EQ(cancelled.status, ReportStatus::Cancelled);
    EXPECT_TRUE(progress.ended);
    for (const QString &n : names)
        EXPECT_EQ(test::readFile(n), QByteArray("older")) << n.toStdString();
    // Still exactly three files, so the cancelled export left no temporary beside them.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);

    // An existing plain file used as a folder in the target path, so the target cannot be created
    // there.
    const QString notAFolder = dir.filePath(QStringLiteral("plain-file"));
    test::writeFile(notAFolder, "");
    const QString target = notAFolder + QStringLiteral("/page.") + QLatin1String(GetParam().suffix);
    // The progress is detached so that this write is not cancelled.
    options.progress = nullptr;
    const ReportOutcome refused = ReportExport::write(GetParam().format, report, target, options);
    EXPECT_EQ(refused.status, ReportStatus::CannotWrite);
    EXPECT_TRUE(refused.text.contains(target)) << refused.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Formats, ReportPicture,
                         ::testing::Values(PictureCase{"jpg", ReportFormat::Jpg, "jpg", 40},
                                           PictureCase{"bmp", ReportFormat::Bmp, "bmp", 0},
                                           PictureCase{"tiff", ReportFormat::Tiff, "tif", 0},
                                           PictureCase{"gif", ReportFormat::Gif, "gif", 0}),
                         [](const ::testing::TestParamInfo<PictureCase> &info) { return std::string(info.param.name); });

struct NameCase
{
    const char *name;
    QString file;
    int page;
    QString expected;
};

class ReportPictureName : public ::testing::TestWithParam<NameCase>
{
};

// The page number goes before the last suffix only, so dots in folder names and in the base name
// stay, as the "dotted_name" case shows.
TEST_P(ReportPictureName, PageOneKeepsTheNameOthersGetTheirNumber)
{
    EXPECT_EQ(ReportPictureWriter::pageFileName(GetParam().file, GetParam().page), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ReportPictureName,
    ::testing::Values(NameCase{"first", QStringLiteral("/a/Q740PROJECT Parameters.jpg"), 1,
                               QStringLiteral("/a/Q740PROJECT Parameters.jpg")},
                      NameCase{"third", QStringLiteral("/a/Q740PROJECT Parameters.jpg"), 3,
                               QStringLiteral("/a/Q740PROJECT Parameters_3.jpg")},
                      NameCase{"dotted_name", QStringLiteral("/a/v1.2/report.v2.gif"), 12,
                               QStringLiteral("/a/v1.2/report.v2_12.gif")},
                      NameCase{"relative", QStringLiteral("report.bmp"), 2, QStringLiteral("report_2.bmp")}),
    [](const ::testing::TestParamInfo<NameCase> &info) { return std::string(info.param.name); });

TEST(ReportGif, KeepsTheReportColoursExactlyInAPictureOfManyColours)
{
    // A gradient of far more than 256 colours, with the four report colours painted in.
    QImage image(300, 60, QImage::Format_RGB32);
    // Red follows x, green is y*4 (0 to 236) and blue is (x+y)%256, which gives far more than 256
    // distinct colours.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / 299, y * 4, (x + y) % 256));
    const QList<QRgb> kept = ReportGifEncoder::reportColours();
    // The report colours are written over the first pixels of row 0, so the palette must hold them
    // despite the crowd of gradient colours.
    for (qsizetype i = 0; i < kept.size(); ++i)
        image.setPixel(int(i), 0, kept[i]);
    QImage indexed;
    // The palette must be full at 256 entries, and each kept pixel's index must name its exact
    // colour with full alpha.
    const QList<QRgb> palette = ReportGifEncoder::palette(image, kept, &indexed);
    EXPECT_EQ(palette.size(), 256);
    for (qsizetype i = 0; i < kept.size(); ++i)
        EXPECT_EQ(palette[indexed.pixelIndex(int(i), 0)], kept[i] | 0xFF000000) << i;

    QString error;
    const QByteArray gif = ReportGifEncoder::encode(image, kept, &error);
    ASSERT_FALSE(gif.isEmpty()) << error.toStdString();
    // Either GIF signature is accepted.
    EXPECT_TRUE(gif.startsWith("GIF89a") || gif.startsWith("GIF87a"));
    const QImage back = QImage::fromData(gif, "GIF").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(back.size(), image.size());
    for (qsizetype i = 0; i < kept.size(); ++i)
        EXPECT_EQ(back.pixel(int(i), 0), kept[i] | 0xFF000000) << i;
    // Elsewhere the nearest palette colour: close to the original.
    const QRgb a = image.pixel(150, 30);
    const QRgb b = back.pixel(150, 30);
    // The summed difference of the three channels at the centre pixel must stay within 80.
    EXPECT_LE(qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)), 80);
}

TEST(ReportPictureTiff, WithoutTheImageFormatsPluginFailsWithAReason)
{
    QTemporaryDir dir;
    ReportLayoutResult laid = ReportLayouter::layout(test::ReportSample::parameterList(10));
    ASSERT_TRUE(laid.outcome.ok());
    ReportOutputOptions options;
    options.pictureDpi = 96;
    // The writer's real format list minus "tif" and "tiff", which makes the TIFF writer appear to
    // be missing.
    options.imageFormats = [] {
        QList<QByteArray> formats = QImageWriter::supportedImageFormats();
        formats.removeAll("tif");
        formats.removeAll("tiff");
        return formats;
    };
    const ReportOutcome outcome =
        ReportExport::write(ReportFormat::Tiff, laid.report, dir.filePath(QStringLiteral("p.tif")), options);
    // The same options are used for JPG, so the missing TIFF entry must affect only TIFF.
    const ReportOutcome jpg =
        ReportExport::write(ReportFormat::Jpg, laid.report, dir.filePath(QStringLiteral("p.jpg")), options);
    EXPECT_EQ(outcome.status, ReportStatus::Failed);
    EXPECT_TRUE(outcome.text.contains(QStringLiteral("qt6-image-formats-plugins"))) << outcome.text.toStdString();
    EXPECT_TRUE(jpg.ok()) << "the other formats are unaffected";
    // The failed TIFF export left no file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("p.jpg")});
}

} // namespace
