// What one keypad poll cycle costs. Against the drive simulator over Modbus TCP on 127.0.0.1 (no
// delay between requests), the keypad's controller runs its cycles through the session's line
// scheduler, one tick and one dispatch each, with the motor running from the line and two monitor
// lines chosen; the figure is the median time of a cycle, with its minimum and maximum.
//
//   q740-keypad-bench [--cycles N]

#include "BenchLink.h"
#include "BenchSim.h"

#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "monitor/OperatorPanelController.h"
#include "platform/IWaiter.h"
#include "platform/IniSettingsStore.h"
#include "platform/Services.h"
#include "session/DriveSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace q740;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int cycles = 1000;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--cycles"))
            cycles = qBound(1, args[i + 1].toInt(), 100000);
    }

    QTemporaryDir home;
    IniSettingsStore store(home.filePath(QStringLiteral("Q740.ini")));
    bench::PrintingPrompt prompt("q740-keypad-bench");
    EventLoopWaiter waiter;
    ScopedServices services(&store, &prompt, &waiter);
    if (!InitializeTableBuilder()) {
        std::fprintf(stderr, "q740-keypad-bench: table build: %s\n", qPrintable(LastTableBuildError()));
        return 1;
    }

    bench::BenchSimulator sim;
    if (!sim.start({QStringLiteral("--tcp"), QStringLiteral("--units"), QStringLiteral("1"), QStringLiteral("--quiet"),
                    QStringLiteral("--cmd"), QStringLiteral("set 1 0x0002 2"), QStringLiteral("--cmd"),
                    QStringLiteral("set 1 0x0005 3"), QStringLiteral("--cmd"), QStringLiteral("set 1 0x2502 4500"),
                    QStringLiteral("--cmd"), QStringLiteral("set 1 0x2501 1")})) {
        std::fprintf(stderr, "q740-keypad-bench: the drive simulator did not start\n");
        return 1;
    }
    DriveSession session(&waiter);
    if (!session.open(bench::tcpLinkSettings(kmmModbusTcp, sim.tcpPort()))) {
        std::fprintf(stderr, "q740-keypad-bench: cannot open the link: %s\n",
                     qPrintable(session.Link().OpenErrorText()));
        return 1;
    }
    // Each dispatch runs exactly the one cycle its tick asked for.
    session.Scheduler().setTimeSlice(0);

    OperatorPanelController keypad(session, &prompt);
    keypad.SetMonitorItemCount(6);
    keypad.SetMonitorChoice(1, {1, Tables().BoundRow(deiFrequencyReference), QStringLiteral("Frequency Reference")});
    keypad.SetMonitorChoice(2, {2, Tables().BoundRow(PidOut_Addr), QStringLiteral("Output Frequency")});
    keypad.Activate();

    std::vector<double> times;
    times.reserve(std::size_t(cycles));
    int lost = 0;
    QElapsedTimer clock;
    for (int i = 0; i < cycles; ++i) {
        clock.start();
        keypad.Timer1Timer();
        session.Scheduler().dispatch();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (keypad.CommLostTimerEnabled())
            ++lost;
    }
    keypad.Deactivate();
    session.close();

    const bench::Spread cycle = bench::spreadOf(times);
    std::printf("%d keypad cycles; the drive %s\n", cycles, keypad.Running() ? "running" : "stopped");
    std::printf("median cycle: %.2f ms (%.2f-%.2f), target under 20 ms\n", cycle.median, cycle.min, cycle.max);
    if (lost)
        std::printf("cycles without an answer: %d\n", lost);
    return lost ? 1 : 0;
}
