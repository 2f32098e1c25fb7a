/*
 * Exports the chosen pages as one picture file per page. Each page is rendered by the page painter
 * into a single reused image, encoded (GIF by its own encoder, other formats by QImageWriter) and
 * written to a QSaveFile beside its target. Every file is first written in full and flushed. Only
 * after the last page are all of them committed. A failure or cancel before that point cancels the
 * pending files. Progress, when given, sees one step per page and is ended on every return.
 */
#include "platform/report/ReportPictureWriter.h"

#include "platform/FileWrite.h"
#include "platform/report/ReportGifEncoder.h"
#include "platform/report/ReportPagePainter.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include <memory>
#include <vector>

namespace q740 {

namespace {

// These are QImageWriter's names for the formats. Any other format maps to empty, and encode then
// reports it as not writable.
QByteArray writerFormat(ReportFormat format)
{
    switch (format) {
    case ReportFormat::Jpg: return "jpeg";
    case ReportFormat::Bmp: return "bmp";
    case ReportFormat::Tiff: return "tiff";
    default: return {};
    }
}

} // namespace

QList<QByteArray> ReportPictureWriter::writableFormats(const ReportOutputOptions &options)
{
    return options.imageFormats ? options.imageFormats() : QImageWriter::supportedImageFormats();
}

QString ReportPictureWriter::pageFileName(const QString &fileName, int pageNumber)
{
    // Numbers 1 and below return the name unchanged, so the first page keeps the chosen file name.
    if (pageNumber <= 1)
        return fileName;
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    // Only the last suffix counts: "a.tar.gz" with page 2 becomes "a.tar_2.gz", and "Report"
    // without a suffix becomes "Report_2".
    const QString base = suffix.isEmpty() ? info.fileName() : info.fileName().chopped(suffix.size() + 1);
    const QString name = base + QStringLiteral("_%1").arg(pageNumber) + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    // A bare relative name such as "Report.jpg" has the path ".", and joining through QDir would
    // put "./" in front of it. Only a name that was written with "./" keeps that prefix.
    return info.path() == QLatin1String(".") && !fileName.startsWith(QLatin1String("./"))
               ? name
               : QDir(info.path()).filePath(name);
}

QByteArray ReportPictureWriter::encode(ReportFormat format, const QImage &page, int quality,
                                       const QList<QByteArray> &writable, QString *error)
{
    // GIF goes to its own encoder with the report palette. It skips the writable check, because
    // QImageWriter is not used for it.
    if (format == ReportFormat::Gif)
        return ReportGifEncoder::encode(page, ReportGifEncoder::reportColours(), error);
    const QByteArray kind = writerFormat(format);
    if (kind.isEmpty() || !writable.contains(kind)) {
        if (error)
            *error = format == ReportFormat::Tiff
                         ? QStringLiteral("TIFF pictures cannot be written: the Qt image formats plugin is not "
                                          "installed (package qt6-image-formats-plugins).")
                         : QStringLiteral("%1 pictures cannot be written here.").arg(ReportFormatInfo::of(format).caption);
        return {};
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, kind);
    if (format == ReportFormat::Jpg)
        writer.setQuality(qBound(1, quality, 100));
    if (format == ReportFormat::Tiff)
        writer.setCompression(1); // LZW: pages are mostly white
    if (!writer.write(page)) {
        if (error)
            *error = writer.errorString();
        return {};
    }
    return bytes;
}

ReportOutcome ReportPictureWriter::write(ReportFormat format, const LaidOutReport &report, const QString &fileName,
                                         const ReportOutputOptions &options)
{
    const QList<int> indexes = ReportOutput::pageIndexes(options, report.pageCount());
    if (indexes.isEmpty())
        return ReportOutput::noPageOutcome();
    // Out-of-range values are bounded: 20 dpi becomes 36 and 1000 dpi becomes 600.
    const double dpi = qBound(36, options.pictureDpi, 600);

    // Every page goes to a temporary beside its file; all of them replace the older files only
    // once the last page is written.
    std::vector<std::unique_ptr<QSaveFile>> files;
    // Cancels every file still pending, so no older file is replaced, and returns the failure.
    auto fail = [&](ReportStatus status, const QString &text) {
        for (auto &f : files)
            f->cancelWriting();
        return ReportOutcome::failed(status, text);
    };
    IReportProgress *progress = options.progress;
    if (progress)
        progress->begin(QStringLiteral("Exporting %1").arg(report.name), int(indexes.size()));
    // Ends progress on every return path out of this function, including each early fail.
    struct ProgressEnd
    {
        IReportProgress *p;
        ~ProgressEnd()
        {
            if (p)
                p->end();
        }
    } progressEnd{progress};
    const QList<QByteArray> writable = writableFormats(options);
    QImage page; // one page image, painted over for each page
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        const int index = indexes[i];
        // The file name uses the page's own number, not its place in the range. Exporting only
        // page 3 of "/a/R.png" therefore writes "/a/R_3.png".
        const QString name = pageFileName(fileName, report.pages[index].number);
        QString error;
        ReportPagePainter::renderInto(page, report, index, dpi);
        const QByteArray bytes = encode(format, page, options.pictureQuality, writable, &error);
        // An empty result means encoding failed, and error holds the reason.
        if (bytes.isEmpty())
            return fail(ReportStatus::Failed, error);
        auto file = std::make_unique<QSaveFile>(name);
        if (!file->open(QIODevice::WriteOnly))
            return fail(ReportStatus::CannotWrite, ReportOutput::cannotWriteText(name, file->errorString()));
        // Protection is applied right after opening, before any byte is written to the temporary.
        ReportOutput::protectIfPrivate(*file, name);
        QString reason;
        // Flushed at once: a page that did not fit on the disk is told now, with the reason.
        if (!FileWrite::write(*file, bytes, reason) || !FileWrite::flush(*file, reason)) {
            // This page's file is not yet in files, so it is cancelled here directly.
            file->cancelWriting();
            return fail(ReportStatus::CannotWrite, ReportOutput::cannotWriteText(name, reason));
        }
        files.push_back(std::move(file));
        // Cancelling after a page has been written still discards every pending file, that page's
        // included.
        if (progress && !progress->advance(int(i + 1)))
            return fail(ReportStatus::Cancelled, ReportOutput::cancelledExport().text);
    }
    // Commits only run once every page has been written and flushed. They go in page order.
    for (auto &f : files) {
        QString reason;
        if (!FileWrite::commit(*f, reason))
            return fail(ReportStatus::CannotWrite, ReportOutput::cannotWriteText(f->fileName(), reason));
    }
    const QString first = files.front()->fileName();
    // Only the first page's file is opened, and it is the file the outcome reports.
    if (options.openAfterwards)
        ReportOutput::openFile(first, options);
    return ReportOutcome::done(first);
}

} // namespace q740
