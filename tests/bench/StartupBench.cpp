// Start-up time of the program: runs it several times with its hidden "--exit-when-ready" option
// and prints the median time from starting the process to the ready flag (every window created),
// and to the end of the main window's first show. Each run gets a fresh settings file and data
// folder, so it starts like a first start and touches nothing of the user's.
//
//   q740-startup-bench [runs] [path of q740]     (default: 9 runs, bin/q740 beside this program)
//
// Without a display it uses the offscreen platform; run it under xvfb-run to include an X server.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr double kTargetMs = 500.0;

struct Run
{
    double toReadyMs = 0;      // process start to the ready line, seen from outside
    double toShownMs = 0;      // process start to the line after the first show
    double insideReadyMs = 0;  // as the program measures it from its main()
    double insideShownMs = 0;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

bool runOnce(const QString &program, Run &run)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("WAYLAND_DISPLAY"))
        && !env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("Q740_SETTINGS_FILE"), home.filePath(QStringLiteral("Q740.ini")));
    env.insert(QStringLiteral("Q740_DATA_DIR"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());

    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    process.start(program, {QStringLiteral("--exit-when-ready")});
    if (!process.waitForStarted(5000)) {
        std::fprintf(stderr, "cannot start %s\n", qPrintable(program));
        return false;
    }
    static const QRegularExpression ready(QStringLiteral(R"(ready (\d+) ms)"));
    static const QRegularExpression shown(QStringLiteral(R"(shown (\d+) ms)"));
    QByteArray out;
    bool haveReady = false;
    while (clock.elapsed() < 20000) {
        process.waitForReadyRead(5);
        out += process.readAllStandardOutput();
        const QString text = QString::fromLatin1(out);
        if (!haveReady) {
            if (const QRegularExpressionMatch m = ready.match(text); m.hasMatch()) {
                run.toReadyMs = double(clock.nsecsElapsed()) / 1e6;
                run.insideReadyMs = m.captured(1).toDouble();
                haveReady = true;
            }
        }
        if (const QRegularExpressionMatch m = shown.match(text); haveReady && m.hasMatch()) {
            run.toShownMs = double(clock.nsecsElapsed()) / 1e6;
            run.insideShownMs = m.captured(1).toDouble();
            process.waitForFinished(10000);
            return true;
        }
        if (process.state() == QProcess::NotRunning)
            break;
    }
    std::fprintf(stderr, "no ready line; output: %s\nerrors: %s\n", out.constData(),
                 process.readAllStandardError().constData());
    process.kill();
    process.waitForFinished(2000);
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = args.size() > 1 ? std::max(1, args.at(1).toInt()) : 9;
    const QString program = args.size() > 2 ? args.at(2)
                                             : QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("q740"));

    // One run first, not counted: it fills the file-system cache the way a user's second start finds it.
    Run warmUp;
    if (!runOnce(program, warmUp))
        return 1;

    std::vector<double> outside;
    std::vector<double> outsideShown;
    std::vector<double> insideReady;
    std::vector<double> insideShown;
    for (int i = 0; i < runs; ++i) {
        Run run;
        if (!runOnce(program, run))
            return 1;
        outside.push_back(run.toReadyMs);
        outsideShown.push_back(run.toShownMs);
        insideReady.push_back(run.insideReadyMs);
        insideShown.push_back(run.insideShownMs);
        std::printf("run %d: ready %.1f ms, first show done %.1f ms after the process start "
                    "(main() to ready %.0f ms, to shown %.0f ms)\n",
                    i + 1, run.toReadyMs, run.toShownMs, run.insideReadyMs, run.insideShownMs);
    }
    const double result = median(outside);
    std::printf("\nmedian of %d runs\n", runs);
    std::printf("  process start to the ready flag:                     %.1f ms\n", result);
    std::printf("  process start to the end of the main window's show:  %.1f ms\n", median(outsideShown));
    std::printf("  main() to the ready flag:                            %.1f ms\n", median(insideReady));
    std::printf("  main() to the end of the main window's show:         %.1f ms\n", median(insideShown));
    std::printf("  target: under %.0f ms -> %s\n", kTargetMs, result < kTargetMs ? "met" : "NOT met");
    return 0;
}
