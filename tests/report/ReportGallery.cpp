// Writes the sample report as PDF, HTML, RTF, spreadsheet, JPG and GIF, and pictures of its preview, of the
// export dialog and of the HTML export in a text browser into a folder, for looking at:
//   q740-report-gallery OUTPUT_FOLDER
#include "platform/QtPrompt.h"
#include "platform/report/QtPrintDialog.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportExportDialog.h"
#include "platform/report/ReportLayouter.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportPreviewDialog.h"
#include "report/ReportSample.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QPrintPreviewWidget>
#include <QTimer>

#include <cstdio>

using namespace q740;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The output folder is the first argument, or else the working directory. mkpath's result is
    // not checked, so a folder that cannot be made only shows up in the writers' outcomes printed
    // below.
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(folder);

    const ReportDocument doc = test::ReportSample::parameterList(70, 1);
    // The document is laid out once here for the file writers. The preview dialog further down is
    // given the document itself, not this layout.
    const ReportLayoutResult laid = ReportLayouter::layout(doc);
    // Every writer needs the laid-out pages, so a failed layout ends the run with exit code 1
    // before any file is written.
    if (!laid.outcome.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(laid.outcome.text));
        return 1;
    }
    ReportOutputOptions options;
    const ReportOutcome pdf = ReportPdfWriter::write(laid.report, folder + QStringLiteral("/sample.pdf"), options);
    // Outcomes are printed, not checked, so one failed format stops neither the other formats nor
    // the pictures.
    std::printf("PDF: %s %s\n", qPrintable(pdf.fileName), qPrintable(pdf.text));
    const QList<std::pair<ReportFormat, QString>> exports{{ReportFormat::Html, QStringLiteral("sample.htm")},
                                                          {ReportFormat::Rtf, QStringLiteral("sample.rtf")},
                                                          {ReportFormat::Xls, QStringLiteral("sample.xlsx")},
                                                          {ReportFormat::Jpg, QStringLiteral("sample.jpg")},
                                                          {ReportFormat::Gif, QStringLiteral("sample.gif")}};
    for (const auto &[format, name] : exports) {
        const ReportOutcome written = ReportExport::write(format, laid.report, folder + QLatin1Char('/') + name, options);
        std::printf("%s: %s %s\n", qPrintable(ReportFormatInfo::of(format).caption), qPrintable(written.fileName),
                    qPrintable(written.text));
    }

    QtPrompt prompt;
    ReportExportDialog htmlDialog(ReportFormat::Html, laid.report.pageCount(), options, prompt);
    // The page range 1-2 is typed into the HTML dialog so its picture shows the range choice
    // filled in. Neither dialog is executed; both are only shown and grabbed.
    htmlDialog.rangeButton()->setChecked(true);
    htmlDialog.rangeEdit()->setText(QStringLiteral("1-2"));
    htmlDialog.show();
    ReportExportDialog jpgDialog(ReportFormat::Jpg, laid.report.pageCount(), options, prompt);
    jpgDialog.move(400, 0);
    jpgDialog.show();

    QTextBrowser browser;
    QFile html(folder + QStringLiteral("/sample.htm"));
    // If sample.htm was not written or cannot be opened, the browser stays empty and both browser
    // pictures show nothing.
    if (html.open(QIODevice::ReadOnly))
        browser.setHtml(QString::fromUtf8(html.readAll()));
    browser.resize(900, 850);
    browser.show();

    QtPrintDialog printDialog;
    ReportPreviewDialog preview(doc, ReportLayoutOptions{}, printDialog, prompt);
    preview.prepare();
    preview.resize(1300, 850);
    preview.show();
    // The grabs are chained through timers: after 800 ms the search runs, after 800 ms more the
    // first grab is taken, then fitInView, then after 500 ms the rest. The lambdas capture by
    // reference, which holds because every widget lives in main until app.exec returns.
    QTimer::singleShot(800, [&] {
        preview.findNext(QStringLiteral("Group 02"));
        QTimer::singleShot(800, [&] {
            preview.grab().save(folder + QStringLiteral("/preview.png"));
            preview.previewWidget()->fitInView();
            QTimer::singleShot(500, [&] {
                preview.grab().save(folder + QStringLiteral("/preview-page.png"));
                htmlDialog.grab().save(folder + QStringLiteral("/export-dialog.png"));
                jpgDialog.grab().save(folder + QStringLiteral("/export-dialog-picture.png"));
                browser.grab().save(folder + QStringLiteral("/html-in-browser.png"));
                browser.verticalScrollBar()->setValue(browser.verticalScrollBar()->maximum());
                browser.grab().save(folder + QStringLiteral("/html-in-browser-end.png"));
                // Quitting ends app.exec, whose result becomes the program's exit code.
                app.quit();
            });
        });
    });
    return app.exec();
}
