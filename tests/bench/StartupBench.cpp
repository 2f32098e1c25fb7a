// Start-up time of the program to its first painted frame: runs q740-startup-probe several times,
// the program's own start-up built from its libraries, which ends once the main window's first
// frame is on the screen (an expose followed by a completed paint, observed in the process), and
// in turns with it a minimal QMainWindow program built beside this benchmark that does the same. Prints, for each,
// the median, minimum and maximum time from starting the process to that frame, and the ratio of
// the two within each round, and the same for the peak resident memory at that frame (as each
// process reports it). Each run of the program gets a fresh settings file and data folder,
// so it touches nothing of the user's; the settings are those after the first start with the
// update check on, its server a local one that accepts the connection and never answers (the
// window must not wait for the network).
//
//   q740-startup-bench [runs] [path of the probe] (default: 11 runs, bin/q740-startup-probe beside
//                                                  this program)
//   q740-startup-bench --seed FILE               (writes those settings to FILE, for a run by hand:
//                                                 Q740_SETTINGS_FILE=FILE q740-startup-probe)
//
// With Q740_BENCH_STEPS set (and QT_LOGGING_RULES="q740.app.startup.debug=true"), prints what the
// program logs of its start-up steps after each run.
//
// Without a display it uses the offscreen platform; run it under xvfb-run to include an X server:
//   xvfb-run -a -s '-screen 0 1400x900x24' build/bin/q740-startup-bench

#include "BenchSim.h"
#include "platform/IniSettingsStore.h"
#include "platform/update/UpdateSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using q740::bench::Spread;
using q740::bench::spreadOf;

namespace {

constexpr double kTargetRatio = 2.0;
constexpr double kTargetMemoryRatio = 1.6;

struct Run
{
    double toPaintedMs = 0;   // process start to the "painted" line, seen from outside
    double insideReadyMs = 0; // main() to the ready flag, as the program measures it (0: not printed)
    double insidePaintedMs = 0;
    double peakRssMiB = 0; // at the first frame
};

// Accepts every connection on 127.0.0.1 and never sends a byte; the connections stay open.
class StallingServer
{
public:
    bool listen()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++m_held;
                socket->setParent(&m_server);
            }
        });
        return m_server.listen(QHostAddress::LocalHost);
    }
    QString infoUrl() const
    {
        return QStringLiteral("https://127.0.0.1:%1/update/KVRQ/Q740LINKP/Q740LINKP.INF").arg(m_server.serverPort());
    }
    int held() const { return m_held; }

private:
    QTcpServer m_server;
    int m_held = 0;
};

// The settings after the first start, with the update check on and its server the stalling one.
void seedSettings(const QString &fileName, const StallingServer &updateServer)
{
    q740::IniSettingsStore ini(fileName);
    q740::UpdateSettings update(ini);
    update.setFirstTimeStartId(update.server().startKey);
    update.setUpdateNotification(true);
    ini.writeText(update.keyPath() + QStringLiteral("\\") + QLatin1String(q740::UpdateSettings::kServerSection),
                  QStringLiteral("URL"), updateServer.infoUrl());
}

bool runOnce(const QString &program, const QStringList &arguments, const StallingServer &updateServer, Run &run)
{
    QTemporaryDir home;
    seedSettings(home.filePath(QStringLiteral("Q740.ini")), updateServer);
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
    process.start(program, arguments);
    if (!process.waitForStarted(5000)) {
        std::fprintf(stderr, "cannot start %s\n", qPrintable(program));
        return false;
    }
    static const QRegularExpression ready(QStringLiteral(R"(ready (\d+) ms)"));
    static const QRegularExpression painted(QStringLiteral(R"(painted (\d+) ms)"));
    static const QRegularExpression peakRss(QStringLiteral(R"(peak-rss (\d+) kB)"));
    QByteArray out;
    while (clock.elapsed() < 20000) {
        process.waitForReadyRead(2);
        QCoreApplication::processEvents(); // the stalling server accepts
        out += process.readAllStandardOutput();
        const QString text = QString::fromLatin1(out);
        if (const QRegularExpressionMatch m = painted.match(text); m.hasMatch()) {
            run.toPaintedMs = double(clock.nsecsElapsed()) / 1e6;
            run.insidePaintedMs = m.captured(1).toDouble();
            if (const QRegularExpressionMatch r = ready.match(text); r.hasMatch())
                run.insideReadyMs = r.captured(1).toDouble();
            if (const QRegularExpressionMatch r = peakRss.match(text); r.hasMatch())
                run.peakRssMiB = r.captured(1).toDouble() / 1024.0;
            process.waitForFinished(10000);
            if (qEnvironmentVariableIsSet("Q740_BENCH_STEPS"))
                std::fputs(process.readAllStandardError().constData(), stdout);
            return true;
        }
        if (process.state() == QProcess::NotRunning)
            break;
    }
    std::fprintf(stderr, "%s: no painted line; output: %s\nerrors: %s\n", qPrintable(program), out.constData(),
                 process.readAllStandardError().constData());
    process.kill();
    process.waitForFinished(2000);
    return false;
}

void print(const char *name, const std::vector<double> &values)
{
    const Spread s = spreadOf(values);
    std::printf("  %-52s %7.1f ms  (min %.1f, max %.1f)\n", name, s.median, s.min, s.max);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = args.size() > 1 ? std::max(1, args.at(1).toInt()) : 11;
    const QDir binDir(QCoreApplication::applicationDirPath());
    const QString program = args.size() > 2 ? args.at(2) : binDir.filePath(QStringLiteral("q740-startup-probe"));
    const QString minimal = binDir.filePath(QStringLiteral("q740-minimal-window"));
    const QStringList programArguments;
    StallingServer updateServer;
    if (!updateServer.listen()) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1\n");
        return 1;
    }
    if (args.size() == 3 && args.at(1) == QLatin1String("--seed")) {
        seedSettings(args.at(2), updateServer); // for a run by hand, under a profiler
        return 0;
    }

    // One run of each first, not counted: it fills the file-system cache the way a user's second
    // start finds it.
    Run warmUp;
    if (!runOnce(program, programArguments, updateServer, warmUp) || !runOnce(minimal, {}, updateServer, warmUp))
        return 1;

    std::vector<double> programPainted, minimalPainted, ratios, insideReady, insidePainted;
    std::vector<double> programRss, minimalRss, rssRatios;
    for (int i = 0; i < runs; ++i) {
        Run own;
        Run reference;
        if (!runOnce(program, programArguments, updateServer, own) || !runOnce(minimal, {}, updateServer, reference))
            return 1;
        programPainted.push_back(own.toPaintedMs);
        minimalPainted.push_back(reference.toPaintedMs);
        ratios.push_back(own.toPaintedMs / reference.toPaintedMs);
        insideReady.push_back(own.insideReadyMs);
        insidePainted.push_back(own.insidePaintedMs);
        programRss.push_back(own.peakRssMiB);
        minimalRss.push_back(reference.peakRssMiB);
        rssRatios.push_back(reference.peakRssMiB > 0 ? own.peakRssMiB / reference.peakRssMiB : 0);
        std::printf("run %d: q740 first frame %.1f ms (main() to ready %.0f ms, to first frame %.0f ms, peak RSS "
                    "%.1f MiB); minimal QMainWindow %.1f ms (peak RSS %.1f MiB)\n",
                    i + 1, own.toPaintedMs, own.insideReadyMs, own.insidePaintedMs, own.peakRssMiB,
                    reference.toPaintedMs, reference.peakRssMiB);
    }
    std::printf("\nprocess start to the first painted frame of the main window, %d runs (%s)\n", runs,
                qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "X display");
    print("q740", programPainted);
    print("  of which main() to the ready flag", insideReady);
    print("  of which main() to the first frame", insidePainted);
    print("minimal QMainWindow program", minimalPainted);
    std::printf("  update check on at every start: %d connection(s) held unanswered by the local server\n",
                updateServer.held());
    const Spread ratio = spreadOf(ratios);
    std::printf("  ratio q740 / minimal: %.2f (min %.2f, max %.2f)  target <= %.1f: %s\n", ratio.median, ratio.min,
                ratio.max, kTargetRatio, ratio.median <= kTargetRatio ? "met" : "NOT met");
    const Spread own = spreadOf(programRss);
    const Spread reference = spreadOf(minimalRss);
    const Spread memory = spreadOf(rssRatios);
    std::printf("\npeak resident memory at the first painted frame, %d runs\n", runs);
    std::printf("  %-52s %7.1f MiB (min %.1f, max %.1f)\n", "q740", own.median, own.min, own.max);
    std::printf("  %-52s %7.1f MiB (min %.1f, max %.1f)\n", "minimal QMainWindow program", reference.median,
                reference.min, reference.max);
    std::printf("  peak RSS q740 / minimal: %.2f (min %.2f, max %.2f)  target <= %.1f: %s\n", memory.median, memory.min,
                memory.max, kTargetMemoryRatio, memory.median <= kTargetMemoryRatio ? "met" : "NOT met");
    return 0;
}
