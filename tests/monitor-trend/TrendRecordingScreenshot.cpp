// Saves pictures of the trend recorder while it records (for looking at them; not a test): the
// "Setup" page with the long-term panel filled in, and the "Trender" page with its "Signals" tab
// after "Rec. On", a few samples written.
//
//   q740-trend-recording-screenshot --out DIR [--hold SECONDS]
//
// With --hold the window stays on the screen that long after the pictures are saved, so that a
// capture of the display (under Xvfb) shows it as the window system draws it.

#include "monitor-trend/TrenderSignals.h"
#include "monitor/trend/TTrender.h"
#include "platform/report/QtPrintDialog.h"
#include "monitor/trend/TrendRecordingCommands.h"
#include "platform/IPrompt.h"
#include "session/DriveSession.h"
#include "support/screenshot/PrintingPrompt.h"
#include "support/screenshot/ScreenshotProgram.h"
#include "monitor/units/MonitoringUnits.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineOption>
#include <QDateTimeEdit>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

using namespace q740;

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    q740::test::PrintingPrompt prompt;
    test::ScreenshotProgram program(app, false, &prompt);
    const QCommandLineOption hold(QStringLiteral("hold"), QStringLiteral("Seconds to stay shown."),
                                  QStringLiteral("seconds"), QStringLiteral("0"));
    if (!program.parse(QStringLiteral("folder for the pictures"), QStringLiteral("dir"), {hold}))
        return 2;
    const QDir dir(program.out());
    QTemporaryDir records;

    test::defineTrenderSignals();
    DriveSession session{program.waiter, program.prompt()};
    session.linkState().DriveOnline = true;
    OscilUnitState oscil;
    QtPrintDialog printDialog;
    TTrender window(session, prompt, program.waiter, program.settings, printDialog, oscil);
    window.setRecordingFolder(records.path());
    window.resize(1280, 720);
    window.move(40, 20);
    window.show();
    TrenderLayout &ui = window.controls();
    for (int i = 0; i < 3; ++i)
        ui.Signal[size_t(i)]->setCurrentIndex(i + 1);

    // The long-term panel: a base name chosen with "...", an interval, an automatic start and stop.
    ui.MainPageControl->setCurrentIndex(1);
    bool ok = test::saveGrab(window, dir.filePath(QStringLiteral("recording-setup-empty.png")), 100);
    prompt.saveName = QDir(records.path()).filePath(QStringLiteral("plant.a.b.Q7O"));
    ui.btnLongTermFile->click();
    ui.chkLongTerm->setChecked(true);
    ui.cboLongTermFreq->setCurrentIndex(2);
    ui.optLongTermStatStop_StatStop->click();
    ui.cdeLongTermStop->setDateTime(ui.cdeLongTermStat->dateTime().addSecs(3600));
    ok = test::saveGrab(window, dir.filePath(QStringLiteral("recording-setup.png")), 100) && ok;

    // A short recording armed, with a few samples in it.
    ui.chkLongTerm->setChecked(false);
    ui.MainPageControl->setCurrentIndex(0);
    ui.Recording1->click();
    for (int i = 0; i < 12; ++i)
        window.recorder().WriteTrendSample(
            {Currency::fromWhole(i), Currency::fromWhole(2 * i), Currency::fromWhole(3 * i), {}, {}, {}}, false);
    ok = test::saveGrab(window, dir.filePath(QStringLiteral("recording-signals.png")), 100) && ok;

    const int holdSeconds = program.arguments().value(hold).toInt();
    if (holdSeconds > 0) {
        QTimer::singleShot(holdSeconds * 1000, &app, [&] {
            window.recording().Turn_record_off();
            app.quit();
        });
        app.exec();
    }
    return ok ? 0 : 1;
}
