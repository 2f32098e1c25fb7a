// What a round of the monitor panel's loop costs. Against the drive simulator over Modbus TCP on
// 127.0.0.1 (no delay between requests), the panel polls four meters on one drive (signals of two
// register groups, the motor running from the line), one pass per dispatch of the session's line
// scheduler. Printed: the median round (four passes) beside the median time of the round's own
// requests made directly, the meters' updates of a round without requests, and the median
// repaint of the four meters (which the panel gathers to at most 25 a second); then the window's
// show with its signal boxes refilled, and one demonstration tick with the repaint of its meter.
//
//   q740-monitor-bench [--rounds N]
//
// Targets: a round within 1.2 × its requests, a repaint under 5 ms, a show under 100 ms, a
// demonstration tick under 2 ms.

#include "BenchLink.h"
#include "BenchPlatform.h"
#include "BenchSession.h"
#include "BenchSim.h"
#include "BenchTables.h"

#include "model/DriveItems.h"
#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/panel/TMoni.h"
#include "platform/IWaiter.h"
#include "platform/IniSettingsStore.h"
#include "session/DriveSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace q740;

namespace {

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    q740::bench::useOffscreenUnlessNamed();
    QApplication app(argc, argv);
    int rounds = 200;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--rounds"))
            rounds = qBound(1, args[i + 1].toInt(), 100000);
    }

    QTemporaryDir home;
    IniSettingsStore store(home.filePath(QStringLiteral("Q740.ini")));
    bench::PrintingPrompt prompt("q740-monitor-bench");
    EventLoopWaiter waiter;
    MonitoringUnitsState units;
    if (!bench::buildMonitoringTables("q740-monitor-bench", units))
        return 1;

    bench::BenchSimulator sim;
    DriveSession session(waiter, prompt);
    if (!bench::openOnSimulator(sim, session, bench::kRunningMotor, "q740-monitor-bench"))
        return 1;
    session.Scheduler().setTimeSlice(0);

    bench::CancellingPrintDialog printDialog;
    TMoni window(session, prompt, waiter, store, printDialog, monitorPanelUnits(units));
    window.resize(1000, 720);
    window.show();
    const TDependencyIndex meterSignals[4] = {deiOutputCurrent, deiOutputVoltage, deiMotorSpeed, deiDcBusVoltage};
    for (int n = 1; n <= 4; ++n) {
        window.SelectSignal(n, Tables().BoundRow(meterSignals[n - 1]));
        window.settings().MeterKind[std::size_t(n - 1)] = n - 1;
        window.MonitorSetup(n);
    }
    window.loop().StartBClick();
    session.Scheduler().dispatch(); // the preparation
    if (!window.loop().Running()) {
        std::fprintf(stderr, "q740-monitor-bench: the loop did not start\n");
        return 1;
    }
    const quint16 mask = window.loop().MonitorSlots()[0].GroupMask;
    window.loop().STOPBClick();

    // The round's requests alone, with nothing else wanting the line.
    std::vector<double> requestMs;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        ReadMonitorGroups(session.Registers(), 1, mask, nullptr);
        requestMs.push_back(msSince(timer));
    }

    window.loop().StartBClick();
    session.Scheduler().dispatch(); // the preparation
    std::vector<double> roundMs;
    std::vector<double> repaintMs;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        for (int pass = 0; pass < 4; ++pass)
            session.Scheduler().dispatch();
        roundMs.push_back(msSince(timer));
    }
    if (!window.loop().Running())
        std::fprintf(stderr, "q740-monitor-bench: the loop ended early\n");
    window.loop().STOPBClick();

    // The meters' repaints are gathered to screen rates: let the last of them through first.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 200)
        QCoreApplication::processEvents();
    // What one repaint of the four meters costs, forced, as the screen sees it at most 25 times a second.
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        for (int n = 1; n <= 4; ++n)
            window.kindWidget(n, n - 1)->repaint();
        repaintMs.push_back(msSince(timer));
    }

    // The loop's own work in a round without its requests: the four values prepared and shown.
    std::vector<double> updateMs;
    for (int r = 0; r < rounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        for (int n = 1; n <= 4; ++n) {
            window.ShowUnitTexts();
            PreparedSignal prepared = LoadSignalValue(Tables().MonitorTable, window.GetNum(n), false);
            window.UpdateMeter(n, prepared);
        }
        updateMs.push_back(msSince(timer));
    }

    const bench::Spread round = bench::spreadOf(roundMs);
    const bench::Spread request = bench::spreadOf(requestMs);
    const bench::Spread repaint = bench::spreadOf(repaintMs);
    const bench::Spread update = bench::spreadOf(updateMs);
    std::printf("monitor loop, %d rounds of four meters on one drive (TCP, no delay)\n", rounds);
    std::printf("  round:            median %.3f ms (min %.3f, max %.3f)\n", round.median, round.min, round.max);
    std::printf("  its requests:     median %.3f ms (min %.3f, max %.3f)\n", request.median, request.min,
                request.max);
    std::printf("  round / requests: %.2f (target 1.2 or less)\n",
                request.median > 0 ? round.median / request.median : 0.0);
    std::printf("  meter updates:    median %.3f ms (min %.3f, max %.3f; the round's work besides its requests)\n",
                update.median, update.min, update.max);
    std::printf("  repaint of four:  median %.3f ms (min %.3f, max %.3f; target under 5 ms)\n", repaint.median,
                repaint.min, repaint.max);

    // The window's show with the signal boxes refilled (another software version each time), and
    // one demonstration tick with the repaint of its meter.
    mainFormState().MainFormReady = true;
    std::vector<double> showMs;
    for (int r = 0; r < rounds; ++r) {
        units.Monitor.LastFilledFlashNo = 1000;
        QElapsedTimer timer;
        timer.start();
        window.FormShow();
        showMs.push_back(msSince(timer));
    }
    window.DemoModeClick();
    std::vector<double> tickMs;
    for (int r = 0; r < rounds; ++r) {
        const int meter = window.demo().DemoSlot();
        QElapsedTimer timer;
        timer.start();
        window.DemoTimerTimer();
        window.kindWidget(meter, meter - 1)->repaint();
        tickMs.push_back(msSince(timer));
    }
    window.DemoModeClick();
    const bench::Spread show = bench::spreadOf(showMs);
    const bench::Spread tick = bench::spreadOf(tickMs);
    std::printf("monitor window, %d showings and demonstration ticks\n", rounds);
    std::printf("  show with refill: median %.3f ms (min %.3f, max %.3f; target under 100 ms)\n", show.median,
                show.min, show.max);
    std::printf("  demo tick:        median %.3f ms (min %.3f, max %.3f; target under 2 ms)\n", tick.median,
                tick.min, tick.max);
    return 0;
}
