// Shows the monitor report's and the status report's previews, filled from sample windows, and
// the two windows' "Export / E-Mail" pages, and saves a picture of each into a folder. For looking
// at the reports; not a test.
//
//   q740-window-report-screenshot --out FOLDER [--hold SECONDS]
//
// With --hold each preview stays on screen that long after its picture (for a screen capture).

#include "monitor/ReportExportPage.h"
#include "monitor/WindowReportCommands.h"
#include "monitor/WindowReportSamples.h"
#include "monitor/diagnosis/StatusReport.h"
#include "monitor/panel/MonitorReport.h"
#include "platform/report/QtPrintDialog.h"
#include "platform/report/ReportPreviewDialog.h"
#include "support/screenshot/ScreenshotProgram.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>

namespace {

using namespace q740;

// Installs a preview runner that sizes, shows and grabs the preview dialog, then clicks Preview so
// the report runs it. ok stays false if the runner never runs. With holdSeconds above 0 the dialog
// stays up that long after the picture.
bool showPreview(WindowReportCommands &report, const QString &file, int holdSeconds)
{
    bool ok = false;
    report.setRunPreview([&](ReportPreviewDialog &preview) {
        preview.resize(1000, 740);
        preview.show();
        ok = test::saveGrab(preview, file, 600);
        test::settle(holdSeconds * 1000);
    });
    report.PreviewClick();
    return ok;
}

// Gives the export page a fixed size, shows it only for the grab and hides it again.
bool showPage(WindowReportCommands &report, ReportExportPage *page, const QString &file)
{
    page->resize(760, 300);
    page->show();
    const bool ok = test::saveGrab(*page, file, 300);
    page->hide();
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    test::ScreenshotProgram program(app);
    const QCommandLineOption hold(QStringLiteral("hold"), QStringLiteral("Seconds each preview stays on screen."),
                                  QStringLiteral("s"), QStringLiteral("0"));
    // A failed parse exits with 2, kept apart from the 1 of a picture that could not be saved.
    if (!program.parse(QStringLiteral("folder for the pictures"), QStringLiteral("folder"), {hold}))
        return 2;
    const QDir folder(program.out());
    // The hold option defaults to 0 seconds. Text that is not a number also gives 0, through
    // QString::toInt.
    const int holdSeconds = program.arguments().value(hold).toInt();
    QtPrintDialog printDialog;

    // Each window's commands build their report from the sample state on demand. Both share the
    // program's prompt and waiter and one print dialog.
    WindowReportCommands monitor(MonitorReport::commandTexts(),
                                 [] { return MonitorReport::prepare(test::sampleMonitorReport()); }, program.qtPrompt,
                                 program.waiter, printDialog, nullptr);
    WindowReportCommands status(StatusReport::commandTexts(),
                                [] { return StatusReport::prepare(test::sampleStatusReport()); }, program.qtPrompt,
                                program.waiter, printDialog, nullptr);

    bool ok = showPreview(monitor, folder.filePath(QStringLiteral("monitor-report-preview.png")), holdSeconds);
    // The call comes before && ok, so every picture is tried even after one fails.
    ok = showPreview(status, folder.filePath(QStringLiteral("status-report-preview.png")), holdSeconds) && ok;

    // The page is held in a unique_ptr, which deletes it at the end of main.
    const std::unique_ptr<ReportExportPage> monitorPage(monitor.buildPage());
    // The monitor page gets its mail fields filled in, and the status page is grabbed as built.
    monitorPage->mailTo()->setText(QStringLiteral("service@example.com"));
    monitorPage->mailSubject()->setText(QStringLiteral("Pump station 3"));
    monitorPage->mailBody()->setPlainText(QStringLiteral("The monitor panel during the test run."));
    ok = showPage(monitor, monitorPage.get(), folder.filePath(QStringLiteral("monitor-export-page.png"))) && ok;
    const std::unique_ptr<ReportExportPage> statusPage(status.buildPage());
    ok = showPage(status, statusPage.get(), folder.filePath(QStringLiteral("status-export-page.png"))) && ok;
    return ok ? 0 : 1;
}
