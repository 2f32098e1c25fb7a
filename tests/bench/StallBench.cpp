// How long the window's thread goes without running its event loop while the link waits. A 5 ms
// timer in that thread notes the time of each tick; the figure is the longest gap between the start
// of an operation, its ticks and its end. Measured for a plain event loop (the reference), for a
// request to a silent TCP peer until its time-out, for a run of reads over RTU paced at 19200 baud
// with the program's default transmission delay, and for going online through the link window's
// Accept. Each is the median of the rounds with its minimum and maximum.
//
//   q740-stall-bench [--rounds R]
//
// Without a display it uses the offscreen platform.

#include "BenchLink.h"
#include "BenchPlatform.h"
#include "BenchSim.h"

#include "link/KroModbus.h"
#include "session/SerialSetup.h"
#include "session/DriveSession.h"
#include "platform/IPrompt.h"
#include "platform/IWaiter.h"
#include "platform/IniSettingsStore.h"
#include "platform/transport/TransportFactory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace q740;
using q740::bench::spreadOf;

namespace {

// The longest gap, in ms, between ticks of a 5 ms timer while operation() runs.
double longestGap(const std::function<void()> &operation)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(5);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    ticker.start();
    last = clock.nsecsElapsed();
    operation();
    longest = std::max(longest, clock.nsecsElapsed() - last);
    return double(longest) / 1e6;
}

TKroModbus_Settings pacedRtuSettings(const QString &pty)
{
    TKroModbus_Settings settings;
    settings.Medium = kmmModbusRtu;
    settings.SerialDevice = pty;
    settings.SerialBaud = 19200;
    settings.Delay.BetweenCommands = 25;
    settings.Timeout.Response = 1000;
    settings.MaxAttempts = 1;
    return settings;
}

bool report(const char *name, const std::vector<double> &gaps, double targetMs)
{
    const q740::bench::Spread s = spreadOf(gaps);
    const bool met = targetMs <= 0 || s.median <= targetMs;
    std::printf("  %-58s %7.1f ms  (min %.1f, max %.1f)", name, s.median, s.min, s.max);
    if (targetMs > 0)
        std::printf("  target <= %.0f ms: %s", targetMs, met ? "met" : "NOT met");
    std::printf("\n");
    return met;
}

} // namespace

int main(int argc, char **argv)
{
    q740::bench::useOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    int rounds = 5;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--rounds"))
            rounds = qBound(1, args[i + 1].toInt(), 1000);
    }

    QTemporaryDir home;
    IniSettingsStore store(home.filePath(QStringLiteral("Q740.ini")));
    bench::PrintingPrompt prompt("q740-stall-bench");
    EventLoopWaiter waiter;

    // Unit 1 answers; unit 9 is not there, so its requests meet silence.
    bench::BenchSimulator tcpSim;
    bench::BenchSimulator rtuSim;
    if (!tcpSim.start({QStringLiteral("--tcp"), QStringLiteral("--units"), QStringLiteral("1"), QStringLiteral("--quiet")})
        || !rtuSim.start({QStringLiteral("--rtu"), QStringLiteral("--units"), QStringLiteral("1"), QStringLiteral("--quiet"),
                          QStringLiteral("--pace"), QStringLiteral("--baud"), QStringLiteral("19200")})) {
        std::fprintf(stderr, "q740-stall-bench: the drive simulator did not start\n");
        return 1;
    }
    const TKroModbus::TransportFactory factory = bench::programTransports(waiter);
    TKroModbus_RequestSettings quiet = bench::quietRequests();

    TKroModbus tcpLink(waiter);
    tcpLink.setTransportFactory(factory);
    TKroModbus rtuLink(waiter);
    rtuLink.setTransportFactory(factory);
    if (!tcpLink.Open(bench::tcpLinkSettings(kmmModbusTcp, tcpSim.tcpPort())) || !rtuLink.Open(pacedRtuSettings(rtuSim.pty()))) {
        std::fprintf(stderr, "q740-stall-bench: cannot open the links: %s %s\n", qPrintable(tcpLink.OpenErrorText()),
                     qPrintable(rtuLink.OpenErrorText()));
        return 1;
    }

    // The link window on the Ethernet page, pointed at the simulator.
    bench::writeLoopbackTcpLink(store, tcpSim.tcpPort());
    store.writeText(bench::linkSettingsKey(), QStringLiteral("ADDRESS"), QStringLiteral("1"));
    DriveSession session(waiter, prompt);
    session.setTransportFactory(factory);
    TSerialSetup window(session, nullptr, store);
    window.ensureBuilt(); // clicked while hidden: the controls are built at first show otherwise
    auto *accept = window.findChild<QPushButton *>(QStringLiteral("OkBtn"));
    if (!accept) {
        std::fprintf(stderr, "q740-stall-bench: the link window has no Accept button\n");
        return 1;
    }

    constexpr int kReads = 40;
    constexpr int kRegisters = 10;
    std::vector<double> plain, silent, paced, online;
    int failures = 0;
    for (int round = 0; round < rounds; ++round) {
        plain.push_back(longestGap([] {
            QEventLoop loop;
            QTimer::singleShot(1000, &loop, &QEventLoop::quit);
            loop.exec();
        }));
        silent.push_back(longestGap([&] {
            quint16 value = 0;
            if (tcpLink.ReadHoldingRegister(9, 0x0D00, value, &quiet))
                ++failures; // a silent unit cannot answer
        }));
        paced.push_back(longestGap([&] {
            quint16 values[kRegisters] = {};
            for (int i = 0; i < kReads; ++i) {
                if (!rtuLink.ReadHoldingRegisters(1, quint16(0x0100 + i * kRegisters), values, &quiet))
                    ++failures;
            }
        }));
        window.show();
        QCoreApplication::processEvents();
        online.push_back(longestGap([&] { accept->click(); }));
        if (window.isVisible()) {
            std::fprintf(stderr, "q740-stall-bench: Accept did not go online\n");
            ++failures;
            window.hide();
        }
    }
    tcpLink.Close();
    rtuLink.Close();

    std::printf("Longest gap between the ticks of a 5 ms timer in the window's thread, %d rounds\n", rounds);
    report("plain event loop for 1 s (reference)", plain, 0);
    bool met = report("(a) request to a silent TCP peer until its 1 s time-out", silent, 20);
    met = report("(b) 40 reads of 10 registers, RTU paced at 19200 baud", paced, 20) && met;
    met = report("(c) going online through the link window's Accept", online, 50) && met;
    if (failures > 0)
        std::printf("  %d operations failed\n", failures);
    return failures == 0 ? 0 : 2;
}
