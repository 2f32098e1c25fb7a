/*
 * Writes the chosen pages of a laid-out report as one PDF. The whole PDF is built in a memory
 * buffer, each page drawn by the page painter at the writer's resolution. The bytes then go to
 * ReportOutput::saveFile, which writes the file and opens it when asked. The optional progress
 * sees one step per page and can cancel; a cancelled run writes nothing. The title, creator and
 * creation time also go into an XMP metadata packet.
 */
#include "platform/report/ReportPdfWriter.h"

#include "platform/IPrompt.h"
#include "platform/report/ReportPagePainter.h"

#include <QBuffer>
#include <QDateTime>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace q740 {

namespace {

QString xmlEscaped(const QString &text)
{
    // toHtmlEscaped replaces <, >, & and ", which is enough for text placed in the packet's
    // element content.
    return text.toHtmlEscaped();
}

// Qt writes no author into the document information; the metadata stream carries it instead.
QByteArray metadata(const QString &title)
{
    // The current local time, converted to its own UTC offset, so the ISO string carries that
    // offset as XMP dates expect.
    const QString now = QDateTime::currentDateTime().toOffsetFromUtc(QDateTime::currentDateTime().offsetFromUtc())
                            .toString(Qt::ISODate);
    const QString xmp =
        QStringLiteral("<?xpacket begin=\"%4\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                       "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                       "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
                       " xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
                       "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>\n"
                       "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
                       "<xmp:CreatorTool>%2</xmp:CreatorTool>\n"
                       "<xmp:CreateDate>%3</xmp:CreateDate>\n"
                       "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>")
            .arg(xmlEscaped(title), xmlEscaped(ReportPdfWriter::kCreator), now, QString(QChar(0xFEFF)));
    // The packet is given to the PDF writer as UTF-8.
    return xmp.toUtf8();
}

} // namespace

ReportOutcome ReportPdfWriter::write(const LaidOutReport &report, const QString &fileName,
                                     const ReportOutputOptions &options)
{
    const QList<int> pages = ReportOutput::pageIndexes(options, report.pageCount());
    // An empty range stops the export before any buffer or writer is made.
    if (pages.isEmpty())
        return ReportOutput::noPageOutcome();

    // Made in memory and saved whole: the PDF writer does not look at what its writes return, so a
    // disk that fills up on the way would go unnoticed until the file is read.
    QByteArray bytes;
    QBuffer file(&bytes);
    // Opening a QBuffer for writing cannot fail here, so its result goes unchecked.
    file.open(QIODevice::WriteOnly);

    IReportProgress *progress = options.progress;
    bool cancelled = false;
    {
        // The writer lives in this inner scope. It is gone, and painter.end() has finished the
        // document, before the buffer is closed and its bytes are saved.
        QPdfWriter writer(&file);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
        writer.setResolution(kResolution);
        writer.setTitle(report.name);
        writer.setCreator(kCreator);
        writer.setDocumentXmpMetadata(metadata(report.name));
        // For landscape, pageSizeMm is transposed and the orientation is set to Landscape. For
        // example, 297×210 becomes a 210×297 paper turned to landscape, which the painter still
        // sees as 297 mm wide.
        const QSizeF paper = report.landscape ? report.pageSizeMm.transposed() : report.pageSizeMm;
        QPageLayout layout(QPageSize(paper, QPageSize::Millimeter), report.landscape ? QPageLayout::Landscape
                                                                                     : QPageLayout::Portrait,
                           report.marginsMm, QPageLayout::Millimeter);
        // Full-page mode puts the painter's origin at the paper's corner, which the page painter
        // needs. The margins are kept only as page information.
        layout.setMode(QPageLayout::FullPageMode);
        writer.setPageLayout(layout);

        QPainter painter;
        if (!painter.begin(&writer)) {
            return ReportOutcome::failed(ReportStatus::Failed, QStringLiteral("The PDF writer could not be started."));
        }
        if (progress)
            progress->begin(QStringLiteral("Exporting %1").arg(report.name), int(pages.size()));
        // 1200 / 25.4 ≈ 47.24 device dots per millimetre.
        const double perMm = kResolution / 25.4;
        QImage raster;
        for (qsizetype i = 0; i < pages.size(); ++i) {
            // Every page after the first starts a new PDF page; the writer opens the first page
            // itself.
            if (i > 0)
                writer.newPage();
            // One raster is shared by all pages, so drawn pictures do not each take a fresh
            // page-sized image.
            ReportPagePainter::paint(painter, report.pages[pages[i]], perMm, {}, &raster);
            // Progress hears about a page only after it has been drawn. A false return stops the
            // loop, and the painter and progress are still ended below.
            if (progress && !progress->advance(int(i + 1))) {
                cancelled = true;
                break;
            }
        }
        painter.end();
        if (progress)
            progress->end();
    }
    if (cancelled)
        return ReportOutput::cancelledExport();
    file.close();
    return ReportOutput::saveFile(fileName, bytes, options);
}

} // namespace q740
