// Records 40 s of six signals into the recorder's recording file, plays it back through the
// "Trend File" choice and saves pictures of the source chooser, the load window and the played-back
// recording moved along by the slide bar (for looking at them; not a test):
//
//   q740-trend-playback-screenshot --out DIR [--hold SECONDS] [--samples COUNT]
//
// With --hold the played-back window stays on the screen that long after the pictures are saved,
// so that a capture of the display (under Xvfb) shows it as the window system draws it.

#include "foundation/instruments/ColorConversion.h"
#include "monitor-trend/TrenderSignals.h"
#include "monitor/DayTime.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/stripchart/StripChart.h"
#include "monitor/trend/TLoadTrendWindow.h"
#include "monitor/trend/TOscTransfer.h"
#include "monitor/trend/TTrender.h"
#include "platform/report/QtPrintDialog.h"
#include "monitor/trend/TrenderPlayback.h"
#include "session/DriveSession.h"
#include "support/screenshot/ScreenshotProgram.h"

#include <QEventLoop>
#include <QApplication>
#include <QCommandLineParser>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <cstdio>

namespace {

using namespace q740;

constexpr const char *kSaveIds[] = {"NotUsd", "OtpFrq", "OtpCur", "DcBusV", "OtpVlt", "MtrSpd", "HsTemp"};

// Slot n's share of its full scale at second t: a ramp to speed, a load step, ripple and drift.
double share(int slot, double t)
{
    const double ramp = std::min(1.0, t / 8.0);
    switch (slot) {
    case 1:
        return ramp * 0.83 + (t > 24.0 ? -0.25 * std::min(1.0, (t - 24.0) / 6.0) : 0.0);
    case 2:
        return 0.30 + 0.25 * ramp + (t > 15.0 && t < 20.0 ? 0.2 : 0.0) + 0.02 * std::sin(t * 7.0);
    case 3:
        return 0.82 + 0.02 * std::sin(t * 3.0) - (t > 15.0 && t < 20.0 ? 0.04 : 0.0);
    case 4:
        return ramp * 0.9 + (t > 24.0 ? -0.27 * std::min(1.0, (t - 24.0) / 6.0) : 0.0);
    case 5:
        return std::min(1.0, t / 8.5) * 0.82 + (t > 24.0 ? -0.24 * std::min(1.0, (t - 24.0) / 6.0) : 0.0);
    default:
        return 0.30 + t / 200.0;
    }
}

// The recording file of the window's recorder: Samples at 20 a second (800: 40 s).
bool record(TTrender &window, int samples)
{
    TrenderLayout &ui = window.controls();
    for (int row = 1; row <= 7; ++row)
        Tables().MonitorTable.row(row)->SaveId = QLatin1String(kSaveIds[row - 1]);
    window.playback().RefillTrendSignalBoxes();
    for (int i = 0; i < kTrendSlotCount; ++i)
        ui.Signal[size_t(i)]->setCurrentIndex(i + 1);
    TrendFileWriter &writer = window.recorder();
    QDateTime now(QDate(2026, 3, 14), QTime(14, 2, 0));
    writer.setClock([&now] { return now; });
    TrendValues maxima{};
    for (int slot = 1; slot <= kTrendSlotCount; ++slot) {
        const test::TrenderSignal &signal = test::kTrenderSignals[slot];
        maxima[size_t(slot - 1)] = signal.maximum;
        writer.TrendMaxScale[size_t(slot - 1)] = signal.maximum;
        window.controls().SIGUNIT[size_t(slot - 1)]->setText(QLatin1String(signal.unit));
    }
    const QString file = QDir(window.recordingFolder()).filePath(QLatin1String(TrenderText::RecordingTempFile));
    if (!writer.WriteTrendHeader(file))
        return false;
    for (int i = 0; i < samples; ++i) {
        now = QDateTime(QDate(2026, 3, 14), QTime(14, 2, 0)).addMSecs(i * 50);
        TrendValues values{};
        for (int slot = 1; slot <= kTrendSlotCount; ++slot) {
            const double full = double(maxima[size_t(slot - 1)].raw()) / 10000.0;
            values[size_t(slot - 1)] = Currency::fromRaw(std::llround(share(slot, i * 0.05) * full * 100.0) * 100);
        }
        writer.WriteTrendSample(values, false);
    }
    return writer.CloseTrendFile();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    test::ScreenshotProgram program(app, false);
    const QCommandLineOption hold(QStringLiteral("hold"), QStringLiteral("Seconds to stay shown."),
                                  QStringLiteral("seconds"), QStringLiteral("0"));
    const QCommandLineOption samples(QStringLiteral("samples"), QStringLiteral("Samples recorded."),
                                     QStringLiteral("count"), QStringLiteral("800"));
    if (!program.parse(QStringLiteral("Folder of the pictures"), QStringLiteral("dir"), {hold, samples}))
        return 2;
    const QCommandLineParser &parser = program.arguments();
    const QDir dir(program.out());

    test::defineTrenderSignals();
    MonitoringUnitsState units;
    InitializeMonitoringUnits(units);
    QTemporaryDir data;
    DriveSession session{program.waiter, program.prompt()};
    QtPrintDialog printDialog;
    TTrender window(session, program.qtPrompt, program.waiter, program.settings, printDialog, units.Oscil);
    window.setRecordingFolder(data.path());
    window.resize(1280, 720);
    window.move(40, 20);
    window.show();
    const quint32 colours[6] = {255, 16711680, 0, 32768, 8388736, 16776960};
    for (int slot = 1; slot <= kTrendSlotCount; ++slot)
        window.applySlotColour(slot, colorFromValue(colours[slot - 1]));
    const int sampleCount = std::clamp(parser.value(samples).toInt(), 1, 60000);
    if (!record(window, sampleCount)) {
        std::printf("could not record\n");
        return 1;
    }

    // The source chooser, as "&Playback" shows it.
    TOscTransfer chooser(&window);
    chooser.show();
    bool ok = test::saveGrab(chooser, dir.filePath(QStringLiteral("trend-source.png")), 100);
    chooser.hide();

    // The load window part-way.
    TLoadTrendWindow loading(&window);
    window.playback().setLoadWindowFinder([&loading] { return &loading; });
    loading.ShowLoadWindow();
    loading.setProgress(40);
    ok = test::saveGrab(loading, dir.filePath(QStringLiteral("trend-loading.png")), 100) && ok;
    loading.HideLoadWindow();

    // "Playback last recording", with a 10 s window moved a quarter along.
    window.controls().TimeBase->setCurrentIndex(1);
    window.controls().PKNOB->setValue(50);
    window.playback().setSourceChooser([] { return 1; });
    QElapsedTimer timer;
    timer.start();
    {
        // The load runs in steps on the event loop until it has ended.
        QEventLoop loop;
        QObject::connect(&window.playback(), &TrenderPlayback::trendFileOpened, &loop, &QEventLoop::quit);
        window.playback().PlaybackClick();
        if (window.playback().loading())
            loop.exec();
    }
    std::printf("played back %d samples of 6 slots in %.1f ms\n", sampleCount, double(timer.nsecsElapsed()) / 1e6);
    window.controls().PLAYBACKBAR->setValue(sampleCount / 4);
    ok = test::saveGrab(window, dir.filePath(QStringLiteral("trend-playback.png")), 100) && ok;

    const int holdSeconds = parser.value(hold).toInt();
    if (holdSeconds > 0) {
        QTimer::singleShot(holdSeconds * 1000, &app, &QApplication::quit);
        app.exec();
    }
    return ok ? 0 : 1;
}
