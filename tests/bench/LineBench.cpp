// What the line scheduler costs. Against the drive simulator over Modbus TCP on 127.0.0.1, a
// loop of 10-register reads runs through the session's scheduler with the keypad ticking every
// 10 ms beside it (a 2-register read per cycle), for a fixed time. The same mix of requests is
// then sent back to back without the scheduler, and the figure is the ratio of the two request
// rates. Meanwhile a 5 ms timer notes the longest gap of the event loop during the scheduled run.
// Each round runs the mix twice: plainly, and inside a window command under a drive window that
// polls (as the monitor panel, trend recorder, diagnosis and PLC editor are shown), each against
// its own back-to-back run. Each figure is the median of the rounds with its minimum and maximum.
//
//   q740-line-bench [--rounds R] [--seconds S]

#include "BenchLink.h"
#include "BenchSession.h"
#include "BenchSim.h"

#include "platform/IPrompt.h"
#include "platform/IWaiter.h"
#include "platform/IniSettingsStore.h"
#include "session/DriveSession.h"
#include "session/LineScheduler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <array>
#include <cstdio>

using namespace q740;
using q740::bench::spreadOf;

namespace {

struct Requests
{
    int loop = 0;
    int keypad = 0;
    int failed = 0;
};

bool readBlock(DriveSession &session, quint16 first, int count)
{
    std::array<quint16, 10> words{};
    return session.Registers().ReadHoldingRegisters(1, first, std::span<quint16>(words.data(), std::size_t(count)),
                                                    TKroModbus_Options(kmoAutoIgnoreError), nullptr);
}

struct ScheduledRun
{
    Requests requests;
    double seconds = 0;
    double longestGapMs = 0;
};

// The loop and the ticking keypad through the scheduler for ms; inDriveWindow: from the event loop
// of a drive window shown modally inside a window command.
ScheduledRun scheduledRun(DriveSession &session, int ms, bool inDriveWindow)
{
    ScheduledRun run;
    LineScheduler &scheduler = session.Scheduler();
    if (inDriveWindow) {
        // The line is idle: the window command runs now.
        scheduler.enqueue("drive window", [&] {
            const LineScheduler::PollingWindow shown(scheduler);
            run = scheduledRun(session, ms, false);
        }, LineScheduler::CommandKind::Window);
        return run;
    }
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 longest = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    QTimer keypadTimer;
    keypadTimer.setInterval(10);
    QObject::connect(&keypadTimer, &QTimer::timeout, [&scheduler] { scheduler.keypadTick(); });

    scheduler.startKeypad([&] {
        ++run.requests.keypad;
        if (!readBlock(session, 0x2501, 2))
            ++run.requests.failed;
    });
    scheduler.startLoop(LineScheduler::LoopKind::Monitor, [&] {
        ++run.requests.loop;
        if (!readBlock(session, 0x2100, 10))
            ++run.requests.failed;
    });
    ticker.start();
    keypadTimer.start();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    scheduler.stopLoop(LineScheduler::LoopKind::Monitor);
    scheduler.stopKeypad();
    keypadTimer.stop();
    run.seconds = double(clock.nsecsElapsed()) / 1e9;
    longest = std::max(longest, clock.nsecsElapsed() - last);
    run.longestGapMs = double(longest) / 1e6;
    return run;
}

// The same requests back to back, in the order the scheduler sent them; seconds taken.
double backToBack(DriveSession &session, const Requests &requests, int &failed)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < std::max(requests.loop, requests.keypad); ++i) {
        if (i < requests.keypad && !readBlock(session, 0x2501, 2))
            ++failed;
        if (i < requests.loop && !readBlock(session, 0x2100, 10))
            ++failed;
    }
    return double(clock.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int rounds = 5;
    int seconds = 2;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--rounds"))
            rounds = qBound(1, args[i + 1].toInt(), 1000);
        else if (args[i] == QLatin1String("--seconds"))
            seconds = qBound(1, args[i + 1].toInt(), 60);
    }

    QTemporaryDir home;
    IniSettingsStore store(home.filePath(QStringLiteral("Q740.ini")));
    bench::PrintingPrompt prompt("q740-line-bench");
    EventLoopWaiter waiter;

    bench::BenchSimulator sim;
    DriveSession session(waiter, prompt);
    if (!bench::openOnSimulator(sim, session, {}, "q740-line-bench"))
        return 1;

    struct Case
    {
        const char *name;
        bool inDriveWindow;
        std::vector<double> ratios;
        std::vector<double> gaps;
        std::vector<double> rates;
    };
    Case cases[] = {{"plain", false, {}, {}, {}}, {"inside a drive window", true, {}, {}, {}}};
    int failed = 0;
    for (int round = 0; round < rounds; ++round) {
        for (Case &c : cases) {
            const ScheduledRun run = scheduledRun(session, seconds * 1000, c.inDriveWindow);
            failed += run.requests.failed;
            const int total = run.requests.loop + run.requests.keypad;
            const double plainSeconds = backToBack(session, run.requests, failed);
            const double scheduledRate = total / run.seconds;
            const double plainRate = total / plainSeconds;
            c.rates.push_back(scheduledRate);
            c.ratios.push_back(scheduledRate / plainRate);
            c.gaps.push_back(run.longestGapMs);
            std::printf("round %d, %s: %d loop and %d keypad requests in %.2f s (%.0f/s); back to back %.0f/s; "
                        "ratio %.3f; longest event-loop gap %.1f ms\n",
                        round + 1, c.name, run.requests.loop, run.requests.keypad, run.seconds, scheduledRate,
                        plainRate, scheduledRate / plainRate, run.longestGapMs);
        }
    }
    for (const Case &c : cases) {
        const bench::Spread ratio = spreadOf(c.ratios);
        const bench::Spread gap = spreadOf(c.gaps);
        const bench::Spread rate = spreadOf(c.rates);
        std::printf("%s: scheduled requests per second: %.0f (%.0f-%.0f)\n", c.name, rate.median, rate.min, rate.max);
        std::printf("%s: ratio to back-to-back requests: %.3f (%.3f-%.3f), target at least 0.95\n", c.name,
                    ratio.median, ratio.min, ratio.max);
        std::printf("%s: longest event-loop stall: %.1f ms (%.1f-%.1f), target at most 20 ms\n", c.name, gap.median,
                    gap.min, gap.max);
    }
    if (failed)
        std::printf("failed requests: %d\n", failed);
    session.close();
    return failed ? 1 : 0;
}
