// What one poll of the status and fault diagnosis costs, and one refresh of its window. Against the
// drive simulator over Modbus TCP on 127.0.0.1 (no delay between requests) the diagnosis loop runs
// its passes through the session's line scheduler, its 250 ms rest between passes on a manual
// clock of the scheduler; each pass is set beside the same requests sent on their own (the scaling references and the
// nine monitor groups). Then RefreshStatusDisplay with the repaint of the window, offscreen.
//
//   q740-diagnosis-bench [--polls N]

#include "BenchLink.h"
#include "BenchSession.h"
#include "BenchSim.h"
#include "BenchTables.h"

#include "model/DriveItems.h"
#include "model/SignalValues.h"
#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/diagnosis/StatusDiagnosisController.h"
#include "monitor/diagnosis/TStatFault.h"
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

// The event history's pause, without its time.
class NoPause : public IWaiter
{
public:
    WaitEnd wait(quint32, const bool *, const std::function<bool()> &done, const IdleStep &) override
    {
        return done && done() ? WaitEnd::Done : WaitEnd::Deadline;
    }
    qint64 nowMs() const override { return 0; }
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int polls = 200;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--polls"))
            polls = qBound(1, args[i + 1].toInt(), 100000);
    }

    QTemporaryDir home;
    qputenv("Q740_DATA_DIR", home.path().toLocal8Bit());
    IniSettingsStore store(home.filePath(QStringLiteral("Q740.ini")));
    bench::PrintingPrompt prompt("q740-diagnosis-bench");
    EventLoopWaiter waiter;
    MonitoringUnitsState units;
    if (!bench::buildMonitoringTables("q740-diagnosis-bench", units))
        return 1;

    bench::BenchSimulator sim;
    DriveSession session(waiter, prompt);
    if (!bench::openOnSimulator(sim, session, {QStringLiteral("fault 1 21")}, "q740-diagnosis-bench"))
        return 1;
    session.Scheduler().setTimeSlice(0);

    // The requests alone.
    std::vector<double> requestTimes;
    QElapsedTimer clock;
    TableState &tables = Tables();
    for (int i = 0; i < polls; ++i) {
        clock.start();
        ReadScalingReferences(session.Registers(), 1, tables.MonitorTable, tables.ParameterTable, nullptr);
        ReadMonitorGroups(session.Registers(), 1, StatusDiagnosisController::kAllMonitorGroups, nullptr);
        requestTimes.push_back(double(clock.nsecsElapsed()) / 1e6);
    }

    // The loop's passes.
    NoPause pause;
    bench::CancellingPrintDialog printDialog;
    TStatFault window(session, prompt, pause, printDialog, units.Status);
    StatusDiagnosisController &diag = window.controller();
    qint64 lineClock = 0;
    session.Scheduler().setClock([&lineClock] { return lineClock; });
    diag.StartStatClick();
    std::vector<double> pollTimes;
    for (int i = 0; i < polls; ++i) {
        lineClock += StatusDiagnosisController::kPollPauseMs;
        clock.start();
        session.Scheduler().dispatch();
        pollTimes.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    const bool greyed = diag.Display().Greyed;
    diag.STOPBClick();

    // The refresh and the paint of what changed, alternating between two states.
    window.resize(1100, 640);
    window.show();
    app.processEvents();
    std::vector<double> refreshTimes;
    for (int i = 0; i < polls; ++i) {
        for (int row = 1; row <= tables.MonitorTable.count(); ++row) {
            if (const PRM_REC *record = tables.MonitorTable.row(row); record && record->PRMADDR == 0x2520)
                RegisterToSignal(tables.MonitorTable, row, i % 2 ? 0x0085 : 0x7008);
        }
        clock.start();
        diag.RefreshStatusDisplay();
        // The controls that changed paint now.
        app.processEvents();
        refreshTimes.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    window.close();
    session.close();

    const bench::Spread requests = bench::spreadOf(requestTimes);
    const bench::Spread poll = bench::spreadOf(pollTimes);
    const bench::Spread refresh = bench::spreadOf(refreshTimes);
    std::printf("%d status polls%s\n", polls, greyed ? " (the last one failed)" : "");
    std::printf("median requests alone: %.2f ms (%.2f-%.2f)\n", requests.median, requests.min, requests.max);
    std::printf("median poll: %.2f ms (%.2f-%.2f), %.2f x the requests' time, target under 1.2 x\n", poll.median,
                poll.min, poll.max, requests.median > 0 ? poll.median / requests.median : 0.0);
    std::printf("median refresh with repaint: %.3f ms (%.3f-%.3f), target under 2 ms\n", refresh.median, refresh.min,
                refresh.max);
    return greyed ? 1 : 0;
}
