// The reference for the start-up benchmark: a minimal QMainWindow program that prints
// "painted N ms" (milliseconds since main() began) at its first frame, just after "peak-rss N kB"
// (the most memory the process held so far), and ends. Started alone without a display, it draws
// offscreen.

#include "BenchPlatform.h"

#include "app/FirstFrameProbe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

#include <cstdio>

#include <sys/resource.h>

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    q740::bench::useOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.setCentralWidget(new QLabel(QStringLiteral("Q740")));
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    window.resize(1024, 700);
    q740::FirstFrameProbe probe(window, [&] {
        rusage usage{};
        std::printf("peak-rss %ld kB\n", getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0L);
        std::printf("painted %lld ms\n", static_cast<long long>(sinceStart.elapsed()));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
    window.show();
    return app.exec();
}
