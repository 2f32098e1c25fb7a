// The program's start, from its own libraries, timed to the main window's first frame: prints
// "ready N ms" when the windows are made, "shown N ms" after the main window's first show and
// "painted N ms" once its first frame is on the screen (milliseconds since main() began), just
// after "peak-rss N kB" (the most memory the process held so far), then ends. The start-up benchmark runs it beside a minimal Qt window.
//
//   q740-startup-probe [FILE TO OPEN]
//
// It reads and writes the settings the program would ($Q740_SETTINGS_FILE points it elsewhere).
// With QT_LOGGING_RULES="q740.app.startup.debug=true" it logs the time of each start-up step.

#include "app/FirstFrameProbe.h"
#include "app/MainForm.h"
#include "app/ProgramRun.h"
#include "app/Q740Application.h"
#include "app/StartupLog.h"
#include "platform/IniSettingsStore.h"

#include <QElapsedTimer>

#include <cstdio>

#include <sys/resource.h>

namespace {

// The process's peak resident memory so far, in KiB.
long peakResidentKiB()
{
    rusage usage{};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

void report(const char *what, const QElapsedTimer &sinceStart)
{
    std::printf("%s %lld ms\n", what, static_cast<long long>(sinceStart.elapsed()));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    q740::StartupSteps steps;
    q740::Q740Application app(argc, argv);
    steps.step("application");
    q740::IniSettingsStore settings;
    q740::ProgramRun run(app, settings);
    steps.step("services");
    q740::MainForm *window = run.start(QCoreApplication::arguments().mid(1));
    steps.step("start-up sequence");
    if (!window)
        return 1;
    report("ready", sinceStart);
    q740::FirstFrameProbe probe(*window, [&sinceStart, &steps] {
        steps.step("first frame");
        std::printf("peak-rss %ld kB\n", peakResidentKiB());
        report("painted", sinceStart);
        QCoreApplication::exit(0); // not quit(): that would ask the windows to close
    });
    window->show();
    steps.step("main window shown");
    report("shown", sinceStart);
    return app.exec();
}
