// Lays out a 900-row, six-column report with heading rows and marked rows, then writes it as PDF,
// HTML, RTF and spreadsheet, and its first ten pages as JPG and GIF at 150 dpi; prints the time of
// each step (targets: layout under 0.3 s, each document under 1 s, pictures under 0.2 s a page).
// Then fills and lays out the parameter report's program values for the largest built-in table
// (target under 0.5 s), and exports every page of it as JPG, GIF, BMP and TIFF at the export's
// standard resolution, in a process set up as the program is (nothing changed in its allocator),
// printing the time and the page faults of each (target for the whole JPG export: under 0.5 s).
// Then fills and lays out the monitor report and the status report (target under 0.1 s each),
// and the PLC report of a full 80-rung ladder (layout under 0.1 s, PDF under 1 s, its preview's
// first paint and a Find in it under 0.1 s each).
#include "BenchPlatform.h"
#include "BenchServices.h"
#include "PlcReportBench.h"
#include "WindowReportBench.h"
#include "app/report/ParameterReport.h"
#include "model/ModelEvents.h"
#include "model/TableBuildSequence.h"
#include "model/TableBuilder.h"
#include "model/VarDriveState.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportLayouter.h"
#include "platform/report/ReportPdfWriter.h"
#include "report/ReportSample.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

#include <sys/resource.h>

using namespace q740;

namespace {

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Every page of the report as pictures of each kind, as the report window's export writes them.
int exportPictures(const LaidOutReport &report)
{
    QTemporaryDir dir;
    for (const ReportFormat format : {ReportFormat::Jpg, ReportFormat::Gif, ReportFormat::Bmp, ReportFormat::Tiff}) {
        const ReportFormatInfo &info = ReportFormatInfo::of(format);
        const QString target = dir.filePath(QStringLiteral("report.") + info.suffix);
        const long faultsBefore = minorFaults();
        QElapsedTimer timer;
        timer.start();
        const ReportOutcome written = ReportExport::write(format, report, target, ReportOutputOptions{});
        const double seconds = timer.nsecsElapsed() / 1e9;
        const long faults = minorFaults() - faultsBefore;
        if (!written.ok()) {
            std::fprintf(stderr, "%s export failed: %s\n", qPrintable(info.caption), qPrintable(written.text));
            return 1;
        }
        std::printf("parameter report as %s, %d pages at %d dpi: %.3f s, %ld page faults%s\n", qPrintable(info.caption),
                    report.pageCount(), ReportOutputOptions{}.pictureDpi, seconds, faults,
                    format == ReportFormat::Jpg ? " (target < 0.5 s)" : "");
    }
    return 0;
}

// The parameter report of the software version with the most parameter rows, every model of it
// alike in row count: Initialize_Print_Overview and the layout, twice.
int parameterReportCase()
{
    StateEvents().setExitHandler([](int exitCode) {
        std::fprintf(stderr, "table build failed: %s\n", qPrintable(LastTableBuildError()));
        std::exit(exitCode);
    });
    bench::PrintingPrompt prompt("q740-report-bench");
    if (!InitializeTableBuilder(prompt))
        return 1;
    int largest = 0;
    int rows = -1;
    for (int version = 0; version < Tables().FlashVersionCount; ++version) {
        DriveState &drive = driveState();
        drive.SoftwareVersionIndex = version;
        drive.SelectedFlashNo = quint16(Tables().FlashVersionTable[size_t(version)]->FlashNum);
        if (!BuildAllTables(1, prompt))
            return 1;
        if (Tables().ParameterCount > rows) {
            rows = Tables().ParameterCount;
            largest = version;
        }
    }
    driveState().SoftwareVersionIndex = largest;
    driveState().SelectedFlashNo = quint16(Tables().FlashVersionTable[size_t(largest)]->FlashNum);
    if (!BuildAllTables(1, prompt))
        return 1;
    projectState().ReportType = 0;
    for (int round = 1; round <= 2; ++round) {
        QElapsedTimer timer;
        timer.start();
        const ReportDocument report = ParameterReport::prepare({}, {});
        const double fillS = timer.nsecsElapsed() / 1e9;
        const ReportLayoutResult laid = ReportLayouter::layout(report);
        const double totalS = timer.nsecsElapsed() / 1e9;
        if (!laid.outcome.ok()) {
            std::fprintf(stderr, "parameter report layout failed: %s\n", qPrintable(laid.outcome.text));
            return 1;
        }
        std::printf("round %d: parameter report of %d table rows: %d report rows, %d pages: fill %.3f s, "
                    "fill and layout %.3f s (target < 0.5 s)\n",
                    round, rows, projectState().ReportRowCount, laid.report.pageCount(), fillS, totalS);
        if (round == 2)
            return exportPictures(laid.report);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    q740::bench::useOffscreenUnlessNamed();
    // A widgets application: the PLC report's preview is a dialog.
    QApplication app(argc, argv);
    const ReportDocument doc = test::ReportSample::parameterList(900);

    // The first layout also loads the fonts; time a second one as well.
    for (int round = 1; round <= 2; ++round) {
        QElapsedTimer timer;
        timer.start();
        const ReportLayoutResult laid = ReportLayouter::layout(doc);
        const double layoutS = timer.nsecsElapsed() / 1e9;
        if (!laid.outcome.ok()) {
            std::fprintf(stderr, "layout failed: %s\n", qPrintable(laid.outcome.text));
            return 1;
        }
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("bench.pdf"));
        timer.restart();
        const ReportOutcome pdf = ReportPdfWriter::write(laid.report, file, ReportOutputOptions{});
        const double pdfS = timer.nsecsElapsed() / 1e9;
        if (!pdf.ok()) {
            std::fprintf(stderr, "PDF failed: %s\n", qPrintable(pdf.text));
            return 1;
        }
        std::printf("round %d: %d rows, %d pages: layout %.3f s (target < 0.3 s), PDF %.3f s (target < 1 s), %lld bytes\n",
                    round, doc.data.rows.rowCount, laid.report.pageCount(), layoutS, pdfS,
                    static_cast<long long>(QFileInfo(file).size()));
        const QList<std::pair<ReportFormat, QString>> exports{{ReportFormat::Html, QStringLiteral("bench.htm")},
                                                              {ReportFormat::Rtf, QStringLiteral("bench.rtf")},
                                                              {ReportFormat::Xls, QStringLiteral("bench.xlsx")}};
        for (const auto &[format, name] : exports) {
            const QString target = dir.filePath(name);
            timer.restart();
            const ReportOutcome written = ReportExport::write(format, laid.report, target, ReportOutputOptions{});
            const double seconds = timer.nsecsElapsed() / 1e9;
            if (!written.ok()) {
                std::fprintf(stderr, "%s failed: %s\n", qPrintable(name), qPrintable(written.text));
                return 1;
            }
            std::printf("round %d: %s %.3f s (target < 1 s), %lld bytes\n", round,
                        qPrintable(ReportFormatInfo::of(format).caption), seconds,
                        static_cast<long long>(QFileInfo(target).size()));
        }
        ReportOutputOptions pictures;
        pictures.pictureDpi = 150;
        for (int p = 1; p <= 10; ++p)
            pictures.pages.append(p);
        for (const ReportFormat format : {ReportFormat::Jpg, ReportFormat::Gif}) {
            const QString target = dir.filePath(QStringLiteral("bench.") + ReportFormatInfo::of(format).suffix);
            timer.restart();
            const ReportOutcome written = ReportExport::write(format, laid.report, target, pictures);
            const double seconds = timer.nsecsElapsed() / 1e9;
            if (!written.ok()) {
                std::fprintf(stderr, "%s failed: %s\n", qPrintable(target), qPrintable(written.text));
                return 1;
            }
            std::printf("round %d: %s, 10 pages at 150 dpi: %.3f s, %.3f s a page (target < 0.2 s)\n", round,
                        qPrintable(ReportFormatInfo::of(format).caption), seconds, seconds / 10);
        }
    }
    if (windowReportCases() != 0)
        return 1;
    if (plcReportCase() != 0)
        return 1;
    return parameterReportCase();
}
