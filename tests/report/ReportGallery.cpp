// Writes the sample report as PDF and a picture of its preview into a folder, for looking at:
//   q740-report-gallery OUTPUT_FOLDER
#include "platform/report/QtPrintDialog.h"
#include "platform/report/ReportLayouter.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportPreviewDialog.h"
#include "report/ReportSample.h"

#include <QApplication>
#include <QDir>
#include <QPrintPreviewWidget>
#include <QTimer>

#include <cstdio>

using namespace q740;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(folder);

    const ReportDocument doc = test::ReportSample::parameterList(70, 1);
    const ReportLayoutResult laid = ReportLayouter::layout(doc);
    if (!laid.outcome.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(laid.outcome.text));
        return 1;
    }
    ReportOutputOptions options;
    const ReportOutcome pdf = ReportPdfWriter::write(laid.report, folder + QStringLiteral("/sample.pdf"), options);
    std::printf("PDF: %s %s\n", qPrintable(pdf.fileName), qPrintable(pdf.text));

    QtPrintDialog printDialog;
    ReportPreviewDialog preview(doc, ReportLayoutOptions{}, printDialog);
    preview.prepare();
    preview.resize(1300, 850);
    preview.show();
    QTimer::singleShot(800, [&] {
        preview.findNext(QStringLiteral("Group 02"));
        QTimer::singleShot(800, [&] {
            preview.grab().save(folder + QStringLiteral("/preview.png"));
            preview.previewWidget()->fitInView();
            QTimer::singleShot(500, [&] {
                preview.grab().save(folder + QStringLiteral("/preview-page.png"));
                app.quit();
            });
        });
    });
    return app.exec();
}
