// What one keypad poll cycle costs, and what the keypad window's display update costs. Against the
// drive simulator over Modbus TCP on 127.0.0.1 (no delay between requests), the keypad window's
// controller runs its cycles through the session's line scheduler, one tick and one dispatch each,
// with the motor running from the line and the window's five monitor lines on their defaults. The
// figures are the median time of a cycle and of the window's update after it (LEDs, labels,
// monitor lines and an offscreen repaint), each with its minimum and maximum.
//
//   q740-keypad-bench [--cycles N] [--pictures FOLDER]
//
// With --pictures the window is also saved as keypad-running.png, keypad-fault.png and
// keypad-offline.png in FOLDER.

#include "BenchLink.h"
#include "BenchPlatform.h"
#include "BenchSim.h"

#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "monitor/units/MonitoringUnits.h"
#include "monitor/keypad/TOperatorPanel.h"
#include "platform/IWaiter.h"
#include "platform/IniSettingsStore.h"
#include "session/DriveSession.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

using namespace q740;

namespace {

QStringList simArguments(bool fault)
{
    QStringList arguments{QStringLiteral("--tcp"), QStringLiteral("--units"), QStringLiteral("1"),
                          QStringLiteral("--quiet"), QStringLiteral("--cmd"), QStringLiteral("set 1 0x0002 2"),
                          QStringLiteral("--cmd"), QStringLiteral("set 1 0x0005 3"), QStringLiteral("--cmd"),
                          QStringLiteral("set 1 0x2502 4500"), QStringLiteral("--cmd"), QStringLiteral("set 1 0x2501 1")};
    if (fault)
        arguments << QStringLiteral("--cmd") << QStringLiteral("fault 1 21");
    return arguments;
}

void runCycles(TOperatorPanel &panel, DriveSession &session, int cycles)
{
    for (int i = 0; i < cycles; ++i) {
        panel.controller().Timer1Timer();
        session.Scheduler().dispatch();
    }
}

bool save(TOperatorPanel &panel, const QString &folder, const char *name)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    if (!panel.grab().save(path)) {
        std::fprintf(stderr, "q740-keypad-bench: cannot save %s\n", qPrintable(path));
        return false;
    }
    std::printf("saved %s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    q740::bench::useOffscreenUnlessNamed();
    QApplication app(argc, argv);
    int cycles = 1000;
    QString pictures;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--cycles"))
            cycles = qBound(1, args[i + 1].toInt(), 100000);
        else if (args[i] == QLatin1String("--pictures"))
            pictures = args[i + 1];
    }

    QTemporaryDir home;
    IniSettingsStore store(home.filePath(QStringLiteral("Q740.ini")));
    bench::PrintingPrompt prompt("q740-keypad-bench");
    EventLoopWaiter waiter;
    if (!InitializeTableBuilder(prompt)) {
        std::fprintf(stderr, "q740-keypad-bench: table build: %s\n", qPrintable(LastTableBuildError()));
        return 1;
    }

    auto sim = std::make_unique<bench::BenchSimulator>();
    if (!sim->start(simArguments(false))) {
        std::fprintf(stderr, "q740-keypad-bench: the drive simulator did not start\n");
        return 1;
    }
    DriveSession session(waiter, prompt);
    if (!session.open(bench::tcpLinkSettings(kmmModbusTcp, sim->tcpPort()))) {
        std::fprintf(stderr, "q740-keypad-bench: cannot open the link: %s\n",
                     qPrintable(session.Link().OpenErrorText()));
        return 1;
    }
    // Each dispatch runs exactly the one cycle its tick asked for.
    session.Scheduler().setTimeSlice(0);

    PanelUnitState unit;
    TOperatorPanel panel(session, prompt, unit);
    panel.resize(panel.sizeHint());
    panel.show();
    // The cycles are the benchmark's, not the window's timer's.
    panel.Timer1.stop();
    OperatorPanelController &keypad = panel.controller();

    // The window's update is timed on its own: the display changes of a cycle are painted after it.
    bool changed = false;
    QObject::disconnect(&keypad, &OperatorPanelController::displayChanged, &panel, nullptr);
    QObject::connect(&keypad, &OperatorPanelController::displayChanged, &panel, [&changed] { changed = true; });

    std::vector<double> cycleTimes;
    std::vector<double> updateTimes;
    cycleTimes.reserve(std::size_t(cycles));
    int lost = 0;
    QElapsedTimer clock;
    for (int i = 0; i < cycles; ++i) {
        changed = false;
        clock.start();
        runCycles(panel, session, 1);
        cycleTimes.push_back(double(clock.nsecsElapsed()) / 1e6);
        clock.start();
        panel.applyDisplay();
        panel.repaint();
        if (changed)
            updateTimes.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (keypad.CommLostTimerEnabled())
            ++lost;
    }
    QObject::connect(&keypad, &OperatorPanelController::displayChanged, &panel, &TOperatorPanel::applyDisplay);

    const bench::Spread cycle = bench::spreadOf(cycleTimes);
    std::printf("%d keypad cycles; the drive %s\n", cycles, keypad.Running() ? "running" : "stopped");
    std::printf("median cycle: %.2f ms (%.2f-%.2f), target under 20 ms\n", cycle.median, cycle.min, cycle.max);
    if (!updateTimes.empty()) {
        const bench::Spread update = bench::spreadOf(updateTimes);
        std::printf("median window update with repaint (%d cycles that changed it): %.2f ms (%.2f-%.2f), target "
                    "under 2 ms\n",
                    int(updateTimes.size()), update.median, update.min, update.max);
    }
    if (lost)
        std::printf("cycles without an answer: %d\n", lost);

    bool saved = true;
    if (!pictures.isEmpty()) {
        saved = save(panel, pictures, "keypad-running.png");
        // A drive with a fault.
        session.close();
        sim = std::make_unique<bench::BenchSimulator>();
        if (sim->start(simArguments(true)) && session.open(bench::tcpLinkSettings(kmmModbusTcp, sim->tcpPort()))) {
            runCycles(panel, session, 7);
            saved = save(panel, pictures, "keypad-fault.png") && saved;
        } else {
            saved = false;
        }
        // Offline: the static window.
        panel.closeWindow();
        session.close();
        session.setOfflineDemoMode(true);
        panel.show();
        std::printf("offline: %s, maximum %s\n", qPrintable(panel.windowTitle()), qPrintable(panel.MaxFreqLabel->text()));
        saved = save(panel, pictures, "keypad-offline.png") && saved;
    }
    panel.closeWindow();
    session.close();
    return lost || !saved ? 1 : 0;
}
