// Shows the trend recorder window with six signals plotted through the window's own Plot_Array
// and saves pictures of its "Trender" and "Setup" pages, of measure mode with two cursors set and
// of the "Signal Colors" dialog (for looking at them; not a test):
//
//   q740-trender-screenshot --out-dir DIR [--hold SECONDS]
//
// With --hold the window stays on the screen that long after the pictures are saved, so that a
// capture of the display (under Xvfb) shows it as the window system draws it.

#include "foundation/KroUiHelper.h"
#include "foundation/instruments/ColorConversion.h"
#include "monitor-trend/TrenderSignals.h"
#include "model/VarDriveState.h"
#include "monitor/stripchart/StripChart.h"
#include "monitor/trend/TSigColor.h"
#include "monitor/trend/TTrender.h"
#include "platform/report/QtPrintDialog.h"
#include "monitor/trend/TrenderDisplay.h"
#include "session/DriveSession.h"
#include "platform/IWaiter.h"
#include "platform/IPrompt.h"
#include "platform/MemorySettingsStore.h"
#include "support/screenshot/PrintingPrompt.h"
#include "monitor/units/MonitoringUnits.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>

#include <cmath>
#include <cstdio>

namespace {

using namespace q740;

constexpr double kSecond = 1.0 / 86400.0;
constexpr TDateTime kStart = 46095.5; // 14 March 2026, noon

// Slot n's value at sample i: a ramp with ripple, steps, noise and slow drifts.
Currency value(int slot, int i, Currency maximum)
{
    const double t = i * 0.05;
    const double full = double(maximum.raw()) / 10000.0;
    double share = 0.0;
    switch (slot) {
    case 1:
        share = std::min(1.0, t / 8.0) * 0.83 + 0.01 * std::sin(t * 9.0);
        break;
    case 2:
        share = 0.35 + (t < 8.0 ? 0.25 * t / 8.0 : 0.25) + 0.03 * std::sin(t * 13.0);
        break;
    case 3:
        share = 0.80 + 0.02 * std::sin(t * 3.0) + ((i * 7919) % 100) / 5000.0;
        break;
    case 4:
        share = std::min(1.0, t / 8.0) * 0.9;
        break;
    case 5:
        share = std::min(1.0, t / 8.5) * 0.82;
        break;
    default:
        share = 0.30 + t / 200.0;
        break;
    }
    return Currency::fromRaw(std::llround(share * full * 10000.0));
}

void fill(TTrender &window)
{
    TrenderLayout &ui = window.controls();
    const quint32 colours[6] = {255, 16711680, 0, 32768, 8388736, 16776960};
    for (int i = 0; i < kTrendSlotCount; ++i) {
        test::fillTrenderSignalBox(ui.Signal[size_t(i)]);
        ui.Signal[size_t(i)]->setCurrentIndex(i + 1);
        window.applySlotColour(i + 1, colorFromValue(colours[i]));
    }
    ui.AutoScaleCheckBox->setChecked(true);
    ui.MaxScaleAdjust->setChecked(true);
    window.UpdateChannelBase();
    std::array<TrendSlotSetup, kTrendSlotCount> setups{};
    for (int i = 0; i < kTrendSlotCount; ++i)
        setups[size_t(i)] = window.SetupSlotChannels(i + 1, ui.SCC[size_t(i)], true, ui.SC[size_t(i)]);
    window.UpdateYAxisRange(true);

    StripChartModel &chart = ui.OSC1->model();
    constexpr int kSamples = 400; // 20 s at 20 samples a second
    chart.setFollowNewest(false);
    chart.setXRange(kStart, kStart + 20.0 * kSecond);
    window.Osc1_BeginUpdate();
    for (int i = 0; i < kSamples; ++i) {
        chart.addSample(kStart + i * 0.05 * kSecond);
        for (int slot = 1; slot <= kTrendSlotCount; ++slot) {
            const TrendSlotSetup &setup = setups[size_t(slot - 1)];
            window.Plot_Array(1, setup.minimum, setup.maximum, value(slot, i, setup.maximum), slot, 0);
        }
    }
    window.Osc1_EndUpdate();
    chart.setCursorIndex(kSamples * 3 / 4);
}

bool save(QWidget &window, const QString &fileName)
{
    const bool ok = window.grab().save(fileName);
    std::printf("%s %s\n", ok ? "saved" : "could not save", qPrintable(fileName));
    std::fflush(stdout);
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption outDir(QStringLiteral("out-dir"), QStringLiteral("Folder of the pictures."),
                                    QStringLiteral("dir"), QStringLiteral("."));
    const QCommandLineOption hold(QStringLiteral("hold"), QStringLiteral("Seconds to stay shown."),
                                  QStringLiteral("seconds"), QStringLiteral("0"));
    parser.addOptions({outDir, hold});
    parser.addHelpOption();
    parser.process(app);
    const QDir dir(parser.value(outDir));

    test::defineTrenderSignals();
    q740::test::PrintingPrompt prompt;
    EventLoopWaiter waiter;
    DriveSession session{waiter, prompt};
    MemorySettingsStore settings;
    OscilUnitState oscil;
    QtPrintDialog printDialog;
    TTrender window(session, prompt, waiter, settings, printDialog, oscil);
    window.resize(1280, 720);
    window.move(40, 20);
    window.show();
    QElapsedTimer timer;
    timer.start();
    fill(window);
    std::printf("plotted 400 rounds of 6 slots in %.1f ms\n", double(timer.nsecsElapsed()) / 1e6);
    std::fflush(stdout);
    app.processEvents();

    bool ok = save(window, dir.filePath(QStringLiteral("trender.png")));
    window.controls().MainPageControl->setCurrentIndex(1);
    app.processEvents();
    ok = save(window, dir.filePath(QStringLiteral("setup.png"))) && ok;
    window.controls().MainPageControl->setCurrentIndex(0);

    // Measure mode: the first cursor on sample 100, the second on sample 300, the mean calculated.
    TrenderDisplay &display = window.display();
    StripChartModel &chart = window.controls().OSC1->model();
    display.EnterMeasureMode();
    chart.setCursorIndex(100);
    display.SelectMeasureCursor(false);
    chart.setCursorIndex(300);
    display.bibMeasMode_CalcClick();
    app.processEvents();
    ok = save(window, dir.filePath(QStringLiteral("measure.png"))) && ok;

    TSigColor colours(window, settings, &window);
    colours.show();
    app.processEvents();
    ok = save(colours, dir.filePath(QStringLiteral("sigcolor.png"))) && ok;
    const int holdSeconds = parser.value(hold).toInt();
    if (holdSeconds > 0) {
        QTimer::singleShot(holdSeconds * 1000, &app, &QApplication::quit);
        app.exec();
    }
    return ok ? 0 : 1;
}
