// Times the trend recorder window's showing on an in-memory settings store: the saved settings
// read and applied, the six signal lists filled from the tables and the node lists of a scanned
// multi-drop line filled; no drive is read. Prints the median and the slowest showing against a
// target of 100 ms.
//
// Then the recorder's acquisition against the drive simulator over Modbus TCP on 127.0.0.1 (no
// delay between requests): six slots on one drive (signals of two register groups, the motor
// running from the line), one round per dispatch of the session's line scheduler, in the window.
// Printed: the median round beside the median time of the round's own requests made directly,
// "trend round / requests: R", target 1.2 or less.
//
//   q740-trend-bench [--rounds N] [--acquisition-rounds N]

#include "BenchLink.h"
#include "BenchPlatform.h"
#include "BenchSession.h"
#include "BenchSim.h"
#include "BenchTables.h"

#include "foundation/KroUiHelper.h"
#include "link/KroModbusSettings.h"
#include "model/DriveItems.h"
#include "model/TableBuildSequence.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/trend/TrenderAcquisition.h"
#include "platform/IWaiter.h"
#include "model/VarDriveState.h"
#include "monitor-trend/TrenderSignals.h"
#include "monitor/trend/TTrender.h"
#include "monitor/trend/TrenderLayout.h"
#include "platform/IPrompt.h"
#include "platform/MemorySettingsStore.h"
#include "session/DriveSession.h"
#include "monitor/units/MonitoringUnits.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double kTargetMs = 100.0;

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Answers every message with No; a showing asks none here.
class SilentPrompt : public q740::IPrompt
{
public:
    q740::PromptButton askNow(const q740::PromptRequest &) override { return q740::PromptButton::No; }
    QString openFileNameNow(const q740::FileDialogRequest &) override { return {}; }
    QString saveFileNameNow(const q740::FileDialogRequest &) override { return {}; }
};

// Six slots of one drive read round after round by the recorder's loop, against the same rounds'
// requests made directly.
int acquisitionBench(int rounds)
{
    using namespace q740;
    MemorySettingsStore store;
    bench::PrintingPrompt prompt("q740-trend-bench");
    EventLoopWaiter waiter;
    MonitoringUnitsState units;
    if (!bench::buildMonitoringTables("q740-trend-bench", units))
        return 1;
    bench::BenchSimulator sim;
    DriveSession session(waiter, prompt);
    if (!bench::openOnSimulator(sim, session, bench::kRunningMotor, "q740-trend-bench"))
        return 1;
    session.Scheduler().setTimeSlice(0);
    QTemporaryDir folder;
    bench::CancellingPrintDialog printDialog;
    TTrender window(session, prompt, waiter, store, printDialog, units.Oscil);
    window.setRecordingFolder(folder.path());
    window.resize(1280, 720);
    window.show();

    // Six signals of groups 6 and 9.
    const TDependencyIndex signalsOfSlots[6] = {deiOutputCurrent, deiOutputVoltage, deiMotorSpeed,
                                                deiDcBusVoltage,  deiOutputPower,   deiAnalogAO1};
    // Chosen in the signal boxes, as a user does: the window hands its controllers what they show.
    for (int slot = 1; slot <= 6; ++slot) {
        if (!SelectComboTag(window.controls().Signal[size_t(slot - 1)], Tables().BoundRow(signalsOfSlots[slot - 1]))) {
            std::fprintf(stderr, "q740-trend-bench: signal %d is not offered\n", slot);
            return 1;
        }
    }
    // Rounds and their requests made directly take turns in blocks, so a machine busy with other
    // work weighs on both alike. The loop stops for the direct requests: none of its passes may
    // start inside their waits.
    TrendAcquisitionLoop &loop = window.acquisition().loop();
    constexpr int kBlocks = 5;
    std::vector<double> roundMs;
    std::vector<double> requestMs;
    int stored = 0;
    for (int block = 0; block < kBlocks; ++block) {
        const int count = rounds / kBlocks + (block < rounds % kBlocks ? 1 : 0);
        loop.StartBClick(window.acquisition().settings());
        session.Scheduler().dispatch(); // the maxima
        if (!loop.Running()) {
            std::fprintf(stderr, "q740-trend-bench: the loop did not start\n");
            return 1;
        }
        const quint16 mask = loop.TrendSlots()[0].GroupMask;
        for (int r = 0; r < count; ++r) {
            QElapsedTimer timer;
            timer.start();
            session.Scheduler().dispatch();
            roundMs.push_back(msSince(timer));
        }
        stored += window.csvRing().TrendCsvCount;
        loop.StopBClick();
        for (int r = 0; r < count; ++r) {
            QElapsedTimer timer;
            timer.start();
            ReadMonitorGroups(session.Registers(), 1, mask, nullptr);
            requestMs.push_back(msSince(timer));
        }
    }
    window.CloseBClick();
    const bench::Spread round = bench::spreadOf(roundMs);
    const bench::Spread request = bench::spreadOf(requestMs);
    std::printf("trend acquisition, %d rounds of six slots on one drive (TCP, no delay; %d rounds stored)\n", rounds,
                stored);
    std::printf("  round:        median %.3f ms (min %.3f, max %.3f)\n", round.median, round.min, round.max);
    std::printf("  its requests: median %.3f ms (min %.3f, max %.3f)\n", request.median, request.min, request.max);
    std::printf("trend round / requests: %.2f (target 1.2 or less)\n",
                request.median > 0 ? round.median / request.median : 0.0);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    using namespace q740;
    q740::bench::useOffscreenUnlessNamed();
    QApplication app(argc, argv);
    int rounds = 50;
    const QStringList arguments = QApplication::arguments();
    const qsizetype roundsAt = arguments.indexOf(QStringLiteral("--rounds"));
    if (roundsAt > 0 && roundsAt + 1 < arguments.size())
        rounds = std::max(1, arguments.at(roundsAt + 1).toInt());
    int acquisitionRounds = 500;
    const qsizetype acquisitionAt = arguments.indexOf(QStringLiteral("--acquisition-rounds"));
    if (acquisitionAt > 0 && acquisitionAt + 1 < arguments.size())
        acquisitionRounds = std::max(1, arguments.at(acquisitionAt + 1).toInt());

    test::defineTrenderSignals();
    SilentPrompt prompt;
    EventLoopWaiter waiter;
    DriveSession session(waiter, prompt);
    session.setSavedSettings([] {
        TKroModbus_Settings settings;
        settings.MultiDrop = true;
        return std::optional<TKroModbus_Settings>(settings);
    });
    LinkState &link = session.linkState();
    link.NetworkScanned = true;
    for (int address = 1; address <= kMaxNodes; address += 3)
        link.NodeTable[size_t(address)].NODE_ID = true;
    link.CurrentDeviceAddress = 7;
    MemorySettingsStore settings;
    OscilUnitState oscil;
    bench::CancellingPrintDialog printDialog;
    TTrender window(session, prompt, waiter, settings, printDialog, oscil);
    window.setRecordingFolder(QStringLiteral("/nonexistent"));
    window.resize(1280, 720);
    // Once so the settings exist, as after the first closing.
    window.show();
    window.CloseBClick();

    std::vector<double> times;
    times.reserve(size_t(rounds));
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        window.FormShow();
        window.FormActivate();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        window.FormClose();
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("trend window show (settings, 6 signal lists, 6 node lists of %d nodes): median %.2f ms, slowest "
                "%.2f ms over %d showings (median/target %.2f, target %.0f ms)\n",
                int(window.controls().Node[0]->count()), median, times.back(), rounds, median / kTargetMs,
                kTargetMs);
    return acquisitionBench(acquisitionRounds);
}
