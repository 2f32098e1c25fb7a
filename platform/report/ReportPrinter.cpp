#include "platform/report/ReportPrinter.h"

#include "platform/IPrintDialog.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/ReportPagePainter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace q740 {

void ReportPrinter::preparePrinter(const LaidOutReport &report, QPrinter &printer)
{
    printer.setDocName(report.name);
    printer.setFullPage(true);
    const QSizeF paper = report.landscape ? report.pageSizeMm.transposed() : report.pageSizeMm;
    QPageLayout layout(QPageSize(paper, QPageSize::Millimeter),
                       report.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, report.marginsMm,
                       QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    printer.setPageLayout(layout);
    printer.setFromTo(1, report.pageCount());
}

ReportOutcome ReportPrinter::print(const LaidOutReport &report, IPrintDialog &dialog, QPrinter &printer,
                                   QWidget *parent, IReportProgress *progress)
{
    if (report.pageCount() == 0)
        return ReportOutcome::failed(ReportStatus::Failed, QStringLiteral("The report has no page to print."));
    preparePrinter(report, printer);
    printer.setPrintRange(QPrinter::AllPages);
    if (!dialog.choosePrinter(printer, parent))
        return ReportOutcome::cancelled(QStringLiteral("Printing was cancelled."));
    return printPages(report, printer, progress);
}

ReportOutcome ReportPrinter::print(const LaidOutReport &report, IPrintDialog &dialog, QWidget *parent,
                                   IReportProgress *progress)
{
    QPrinter printer(QPrinter::HighResolution);
    return print(report, dialog, printer, parent, progress);
}

ReportOutcome ReportPrinter::printPages(const LaidOutReport &report, QPrinter &printer, IReportProgress *progress)
{
    ReportOutputOptions options;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        for (int p = printer.fromPage(); p <= qMax(printer.fromPage(), printer.toPage()); ++p)
            options.pages.append(p);
    } else if (printer.printRange() == QPrinter::CurrentPage && printer.fromPage() > 0) {
        options.pages.append(printer.fromPage());
    }
    const QList<int> pages = ReportOutput::pageIndexes(options, report.pageCount());
    if (pages.isEmpty())
        return ReportOutcome::failed(ReportStatus::Failed, QStringLiteral("The chosen pages are not in the report."));

    QPainter painter;
    if (!painter.begin(&printer))
        return ReportOutcome::failed(ReportStatus::Failed, QStringLiteral("The printer \"%1\" could not be started.")
                                                               .arg(printer.printerName()));
    // The page's corner is the paper's corner: full-page mode, so margins are the report's own.
    const double perMm = printer.resolution() / 25.4;
    if (progress)
        progress->begin(QStringLiteral("Printing %1").arg(report.name), int(pages.size()));
    bool cancelled = false;
    QImage raster;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return ReportOutcome::failed(ReportStatus::Failed, QStringLiteral("The printer stopped after page %1.")
                                                                   .arg(pages[i - 1] + 1));
        }
        ReportPagePainter::paint(painter, report.pages[pages[i]], perMm, {}, &raster);
        if (progress && !progress->advance(int(i + 1))) {
            printer.abort();
            cancelled = true;
            break;
        }
    }
    if (progress)
        progress->end();
    if (cancelled)
        return ReportOutcome::cancelled(QStringLiteral("Printing was cancelled."));
    if (!painter.end())
        return ReportOutcome::failed(ReportStatus::Failed, QStringLiteral("The printer could not finish the job."));
    return ReportOutcome::done(printer.outputFileName());
}

} // namespace q740
