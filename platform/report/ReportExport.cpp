/*
 * Runs an export end to end: the export dialog settles the file name and options on a copy, an
 * optional question guards against replacing the files the format will write, and then the format
 * picks its writer. Picture formats write one file per chosen page, so both the replace check and
 * the writer go through the page list.
 */
#include "platform/report/ReportExport.h"

#include "platform/report/ReportHtmlWriter.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportPictureWriter.h"
#include "platform/report/ReportRtfWriter.h"
#include "platform/report/ReportXlsxWriter.h"

namespace q740 {

ReportOutcome ReportExport::exportReport(ReportFormat format, const LaidOutReport &report,
                                         const ReportOutputOptions &options, IPrompt &prompt)
{
    ReportOutputOptions chosen = options;
    const QString fileName = ReportOutput::exportDialog(format, report.pageCount(), chosen, prompt);
    // An empty name means the dialog was cancelled, reported as a cancel rather than a failure.
    if (fileName.isEmpty())
        return ReportOutcome::cancelled();
    // The question covers every file written, so a three-page JPEG export asks once about all
    // three files.
    if (chosen.askOverwrite && !ReportOutput::confirmReplace(targetFiles(format, report, fileName, chosen), prompt))
        return ReportOutcome::cancelled();
    ReportOutcome outcome = write(format, report, fileName, chosen);
    // The caller learns where the export went, whichever writer wrote it.
    if (outcome.ok() && outcome.fileName.isEmpty())
        outcome.fileName = fileName;
    return outcome;
}

QStringList ReportExport::targetFiles(ReportFormat format, const LaidOutReport &report, const QString &fileName,
                                      const ReportOutputOptions &options)
{
    switch (format) {
    case ReportFormat::Jpg:
    case ReportFormat::Gif:
    case ReportFormat::Bmp:
    case ReportFormat::Tiff: {
        // A picture per page: the first under the chosen name, the others as NAME_2 and on.
        QStringList files;
        // Only the chosen pages, with file names taken from each page's own number rather than its
        // index.
        for (int index : ReportOutput::pageIndexes(options, report.pageCount()))
            files << ReportPictureWriter::pageFileName(fileName, report.pages[index].number);
        return files;
    }
    default:
        return {fileName};
    }
}

ReportOutcome ReportExport::write(ReportFormat format, const LaidOutReport &report, const QString &fileName,
                                  const ReportOutputOptions &options)
{
    switch (format) {
    case ReportFormat::Pdf:
        return ReportPdfWriter::write(report, fileName, options);
    case ReportFormat::Xls:
        return ReportXlsxWriter::write(report, fileName, options);
    case ReportFormat::Rtf:
        return ReportRtfWriter::write(report, fileName, options);
    case ReportFormat::Html:
        return ReportHtmlWriter::write(report, fileName, options);
    case ReportFormat::Jpg:
    case ReportFormat::Gif:
    case ReportFormat::Bmp:
    case ReportFormat::Tiff:
        return ReportPictureWriter::write(format, report, fileName, options);
    }
    // Reached only by a format value outside the listed cases.
    return ReportOutcome::failed(ReportStatus::Failed, QStringLiteral("Unknown export format."));
}

} // namespace q740
