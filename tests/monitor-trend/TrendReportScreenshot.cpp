// Runs the trend recorder's demonstration on the built-in tables for 20 s of simulated time, then
// saves pictures of the window with the demonstration running, of the trend report's preview and
// of the "Export / E-Mail" page (for looking at them; not a test):
//
//   q740-trend-report-screenshot --out DIR [--hold SECONDS]
//
// With --hold the preview stays on the screen that long after its picture is saved.

#include "model/TableBuildSequence.h"
#include "monitor/DayTime.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/stripchart/StripChart.h"
#include "monitor/trend/TTrender.h"
#include "monitor/trend/TrenderReport.h"
#include "platform/report/QtPrintDialog.h"
#include "platform/report/ReportPreviewDialog.h"
#include "session/DriveSession.h"
#include "support/screenshot/ScreenshotProgram.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>

namespace {

using namespace q740;

constexpr int kTicks = 200;
constexpr double kTickDays = 0.1 / 86400.0;

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    test::ScreenshotProgram program(app);
    const QCommandLineOption hold(QStringLiteral("hold"), QStringLiteral("Seconds the preview stays on screen."),
                                  QStringLiteral("s"), QStringLiteral("0"));
    if (!program.parse(QStringLiteral("folder for the pictures"), QStringLiteral("folder"), {hold}))
        return 2;
    const QDir folder(program.out());
    const int holdSeconds = program.arguments().value(hold).toInt();
    if (!InitializeTableBuilder(program.prompt()))
        return test::tableBuildFailed(LastTableBuildError());
    MonitoringUnitsState units;
    InitializeMonitoringUnits(units);
    driveState().DriveModelCode = 4;
    projectState().CurrentProjectName = QStringLiteral("Pump station 3");
    projectState().ProjectUserName = QStringLiteral("J. Smith");

    DriveSession session{program.waiter, program.prompt()};
    QtPrintDialog printDialog;
    TTrender window(session, program.qtPrompt, program.waiter, program.settings, printDialog, units.Oscil);
    MonitorHooks hooks;
    hooks.ReportInfoText = [] { return QStringLiteral("Commissioning run, pump 2\nDemonstration values"); };
    window.setHooks(hooks);
    window.resize(1200, 800);
    window.show();
    test::settle(300);

    // The demonstration's ticks at a clock of their own, 100 ms apart, so the picture shows 20 s
    // without waiting for them.
    StripChartModel &chart = window.controls().OSC1->model();
    TDateTime now = NowDayTime();
    chart.setClock([&now] { return now; });
    TrenderReport &report = window.reportCommands();
    report.demo().DemoModeClick();
    window.controls().DemoTimer->stop();
    for (int tick = 0; tick < kTicks; ++tick) {
        now += kTickDays;
        report.demo().DemoTimerTimer();
    }
    window.controls().DemoTimer->start();
    window.Timer2Timer();
    bool ok = test::saveGrab(window, folder.filePath(QStringLiteral("trend-demo-running.png")), 400);

    report.commands().setRunPreview([&](ReportPreviewDialog &preview) {
        preview.resize(1000, 900);
        preview.show();
        ok = test::saveGrab(preview, folder.filePath(QStringLiteral("trend-report-preview.png")), 600) && ok;
        test::settle(holdSeconds * 1000);
    });
    report.commands().PreviewClick();

    window.controls().DemoTimer->stop();
    window.controls().MainPageControl->setCurrentWidget(window.controls().cxTabSheet6);
    ok = test::saveGrab(window, folder.filePath(QStringLiteral("trend-export-page.png")), 300) && ok;
    window.CloseBClick();
    return ok ? 0 : 1;
}
