// A whole parameter write and a whole parameter read against the drive simulator on Modbus RTU,
// with the simulator pacing the line at 19200 baud, 8N1: for each, the requests, the bytes on the
// line, the wall time, and its ratio to the floor. The floor is what the line and the transfer's
// own rules cost: every request and reply at the line's speed (bits per character from the frame
// format), the configured transmission delay before every request, and the transfer's prescribed
// waits (250 ms at the end of each page, counted as the transfer makes them; the running-state
// read of each page is a request and is in the line time).
//
//   q740-transfer-bench [--version INDEX] [--model CODE] [--delay UNITS] [--baud N] [--format 8N1] [--rounds R]
//
// --delay is the link window's transmission delay in units of 25 ms (the program's default is 1).
//
// Beside each transfer a plain client replays the same requests on the same pseudo-terminal: it
// writes each whole and blocks until its reply is in, nothing else. What that takes beyond the line
// time is the simulator's and the pseudo-terminal's own turnaround (its wake-ups and the tty
// layer's hand-over), which no master on this line can avoid; the replay plus the transfer's
// prescribed waits is a second floor, and the ratio to it is the engine's own overhead.
//
// Then a drive that vanishes during a whole read: the link reopened with a response time-out of
// 300 ms, the simulator falls silent after 20 requests of the read, and the time from then until
// the read ends with the lost link is printed against its target, 3 x (2 attempts x 2 x 300 ms).
// Last, a whole read at that time-out as it is, and again with one reply lost (the simulator silent
// for one request): the time the lost reply costs beyond its own retry; and the same through the
// simulator's RTU-over-TCP gateway, with the connection dropped once in place of an answer.

#include "session/SerialSetupController.h"
#include "BenchSerialLine.h"
#include "BenchSession.h"
#include "session/DriveSession.h"
#include "model-transfer/SimParameterFiles.h"
#include "model/StatusWinController.h"
#include "model/TableBuildSequence.h"
#include "model/TransferState.h"
#include "session/Transmit.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "model/VarDriveValues.h"
#include "model/VersionDefinitions.h"
#include "platform/IPrompt.h"
#include "platform/IWaiter.h"
#include "platform/MemorySettingsStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace q740;

namespace {

// One request of a transfer as it went on the line, and how long its reply was.
struct Exchange
{
    QByteArray request;
    qsizetype replyBytes = 0;
};

struct LineCount
{
    std::vector<Exchange> exchanges;
    int requests = 0;
    qint64 requestBytes = 0;
    qint64 replyBytes = 0;
    double exchangeMs = 0; // from each request handed to the line to its reply taken in whole
    qint64 sentAtNs = -1;
};

// Counts the transfer's page waits as they happen (a wait of the page's finishing time), and
// times every wait by kind, so that the time over the floor can be told apart: waits that overran,
// waits on the device, and the work between them.
class TimingWaiter : public IWaiter
{
public:
    struct Times
    {
        int pageWaits = 0;
        double pageMs = 0;   // in the page waits
        int delays = 0;
        double delayMs = 0;  // in the transmission delays
        double deviceMs = 0; // on the device: the request leaving, the reply arriving
        double otherMs = 0;  // in other waits (a 0 ms wait lets messages run once)
    };

    explicit TimingWaiter(IWaiter &inner) : m_inner(inner) { m_clock.start(); }
    WaitEnd wait(quint32 timeoutMs, const bool *cancel, const std::function<bool()> &done = {},
                 const IdleStep &idleStep = {}) override
    {
        const qint64 start = m_clock.nsecsElapsed();
        const WaitEnd end = m_inner.wait(timeoutMs, cancel, done, idleStep);
        const double ms = double(m_clock.nsecsElapsed() - start) / 1e6;
        if (idleStep)
            times.deviceMs += ms;
        else if (!done && timeoutMs == Transmit::kFinishWaitMs) {
            ++times.pageWaits;
            times.pageMs += ms;
        } else if (!done && timeoutMs > 0 && int(timeoutMs) == delayMs) {
            ++times.delays;
            times.delayMs += ms;
        } else
            times.otherMs += ms;
        return end;
    }
    qint64 nowMs() const override { return m_inner.nowMs(); }
    Times times;
    int delayMs = -1;

private:
    IWaiter &m_inner;
    QElapsedTimer m_clock;
};

PrmTable &params()
{
    return Tables().ParameterTable;
}

struct Figures
{
    const char *name = "";
    LineCount line;
    double wallMs = 0;
    TimingWaiter::Times waits;
    bool ok = false;
    double replayMs = -1; // the plain client's time for the same requests; < 0 when it failed
};

// Replays the exchanges on the pseudo-terminal with plain blocking calls and returns the time they
// took in ms, or -1 when a reply did not come whole within a second.
double replayMs(const QString &pty, const std::vector<Exchange> &exchanges)
{
    const int fd = ::open(QFile::encodeName(pty).constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    termios raw{};
    if (::tcgetattr(fd, &raw) == 0) {
        ::cfmakeraw(&raw);
        ::tcsetattr(fd, TCSANOW, &raw);
    }
    ::tcflush(fd, TCIOFLUSH);
    bool ok = true;
    QElapsedTimer clock;
    clock.start();
    for (const Exchange &exchange : exchanges) {
        if (::write(fd, exchange.request.constData(), size_t(exchange.request.size())) != exchange.request.size()) {
            ok = false;
            break;
        }
        qsizetype got = 0;
        char buffer[512];
        while (ok && got < exchange.replyBytes) {
            pollfd ready{fd, POLLIN, 0};
            const ssize_t count = ::poll(&ready, 1, 1000) > 0 ? ::read(fd, buffer, sizeof buffer) : -1;
            if (count <= 0)
                ok = false;
            else
                got += count;
        }
        if (!ok)
            break;
    }
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    ::close(fd);
    return ok ? ms : -1;
}

struct Ratios
{
    double line = 0;   // to the line floor
    double replay = 0; // to the floor with the plain client's turnaround; 0 without a replay
};

// Prints a transfer's figures and returns its ratios to the floors.
Ratios print(const Figures &f, int baud, int bitsPerChar, int delayMs)
{
    const double lineMs = double(f.line.requestBytes + f.line.replyBytes) * bitsPerChar * 1000.0 / baud;
    const double delaysMs = double(f.line.requests) * delayMs;
    const double waitsMs = double(f.waits.pageWaits) * Transmit::kFinishWaitMs;
    const double floorMs = lineMs + delaysMs + waitsMs;
    const TimingWaiter::Times &w = f.waits;
    const double outsideMs = f.wallMs - w.pageMs - w.delayMs - w.deviceMs - w.otherMs;
    std::printf("%-6s %s: %d requests, %lld bytes on the line (%lld out, %lld in), wall %.1f ms\n", f.name,
                f.ok ? "ok" : "FAILED", f.line.requests, f.line.requestBytes + f.line.replyBytes, f.line.requestBytes,
                f.line.replyBytes, f.wallMs);
    std::printf("       floor %.1f ms = line %.1f + transmission delays %.1f + %d page wait(s) %.1f; ratio %.3f\n",
                floorMs, lineMs, delaysMs, w.pageWaits, waitsMs, floorMs > 0 ? f.wallMs / floorMs : 0.0);
    std::printf("       spent: %d transmission delays %.1f ms, page waits %.1f ms, on the device %.1f ms (request "
                "sent to reply in %.1f, line %.1f), other waits %.1f ms, outside waits %.1f ms\n",
                w.delays, w.delayMs, w.pageMs, w.deviceMs, f.line.exchangeMs, lineMs, w.otherMs, outsideMs);
    Ratios ratios;
    ratios.line = floorMs > 0 ? f.wallMs / floorMs : 0.0;
    if (f.replayMs < 0) {
        std::printf("       plain client replaying the same requests: FAILED\n");
        return ratios;
    }
    const double replayFloorMs = f.replayMs + delaysMs + waitsMs;
    const int requests = qMax(1, int(f.line.exchanges.size()));
    std::printf("       plain client replaying the same %d requests: %.1f ms (line %.1f, turnaround %.1f = %.0f us a "
                "request); floor with it %.1f ms; ratio %.3f\n",
                int(f.line.exchanges.size()), f.replayMs, lineMs, f.replayMs - lineMs,
                (f.replayMs - lineMs) * 1000.0 / requests, replayFloorMs, f.wallMs / replayFloorMs);
    ratios.replay = f.wallMs / replayFloorMs;
    return ratios;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int versionIndex = 13;
    int modelCode = 40;
    bench::LineArguments options;
    options.rounds = 5;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--version"))
            versionIndex = qBound(0, args[i + 1].toInt(), kMaxFlashVersions - 1);
        else if (args[i] == QLatin1String("--model"))
            modelCode = args[i + 1].toInt();
        else
            options.take(args[i], args[i + 1]);
    }
    const std::optional<bench::SerialLine> serial = bench::serialLine(options, "q740-transfer-bench");
    if (!serial)
        return 2;
    const int bitsPerChar = serial->bitsPerChar;

    MemorySettingsStore store;
    bench::CountingPrompt prompt("q740-transfer-bench", PromptButton::Yes);
    EventLoopWaiter loopWaiter;
    TimingWaiter waiter(loopWaiter);

    if (!InitializeTableBuilder(prompt)) {
        std::fprintf(stderr, "q740-transfer-bench: table build: %s\n", qPrintable(LastTableBuildError()));
        return 1;
    }
    DriveState &drive = driveState();
    drive.SoftwareVersionIndex = versionIndex;
    drive.SelectedFlashNo = quint16(Tables().FlashVersionTable[size_t(versionIndex)]->FlashNum);
    drive.DriveModelCode = modelCode;
    drive.DriveModelIndex = FindModelIndex(modelCode, 1) - 1;
    if (!BuildAllTables(1, prompt)) {
        std::fprintf(stderr, "q740-transfer-bench: table build: %s\n", qPrintable(LastTableBuildError()));
        return 1;
    }
    q740::test::SetProgramValuesAwayFromDefaults();

    QTemporaryDir dir;
    bench::BenchSimulator sim;
    if (!dir.isValid()
        || !sim.start(bench::pacedRtuArguments(
            options, {QStringLiteral("--rtu-tcp"), QStringLiteral("--presets"),
                      q740::test::WriteSimPresets(dir.filePath(QStringLiteral("defaults.txt"))), QStringLiteral("--cmd"),
                      QStringLiteral("identity 1 %1 %2").arg(modelCode).arg(drive.SelectedFlashNo)}))) {
        std::fprintf(stderr, "q740-transfer-bench: the drive simulator did not start\n");
        return 1;
    }

    DriveSession session(waiter, prompt);
    SerialSetupController controller(session, store);
    if (!bench::goOnlineToPacedSimulator(controller, store, *serial, sim, options.delayUnits, "q740-transfer-bench"))
        return 1;
    const int delayMs = int(session.Link().Settings().Delay.BetweenCommands);
    waiter.delayMs = delayMs;

    LineCount line;
    QElapsedTimer lineClock;
    lineClock.start();
    session.Link().setSendEvent([&line, &lineClock](const TKroBuffer &request) {
        line.exchanges.push_back({request, 0});
        ++line.requests;
        line.requestBytes += request.size();
        line.sentAtNs = lineClock.nsecsElapsed();
    });
    session.Link().setReceiveEvent([&line, &lineClock](const TKroBuffer &reply) {
        line.replyBytes += reply.size();
        if (!line.exchanges.empty())
            line.exchanges.back().replyBytes = reply.size();
        if (line.sentAtNs >= 0)
            line.exchangeMs += double(lineClock.nsecsElapsed() - line.sentAtNs) / 1e6;
        line.sentAtNs = -1;
    });

    StatusWinController status(prompt);
    Transmit transmit(session, status, prompt, waiter);
    const quint8 column = driveState().ControlModeColumn;

    const auto run = [&](Figures &f, const std::function<bool()> &transfer) {
        line = {};
        waiter.times = {};
        QElapsedTimer clock;
        clock.start();
        f.ok = transfer();
        f.wallMs = double(clock.nsecsElapsed()) / 1e6;
        f.line = line;
        f.waits = waiter.times;
        // The port is handed to the plain client and back; the program's link is closed meanwhile.
        controller.Close_Communications();
        f.replayMs = replayMs(sim.pty(), f.line.exchanges);
        if (!controller.GoOnlineWithoutWindow())
            std::fprintf(stderr, "q740-transfer-bench: cannot open %s again\n", qPrintable(sim.pty()));
    };
    std::printf("Whole parameter transfer, software version index %d, model code %d, RTU on the simulator paced at "
                "%d baud %s (%d bits a character), transmission delay %d ms, %d rounds\n",
                versionIndex, modelCode, options.baud, qPrintable(options.format), bitsPerChar, delayMs,
                options.rounds);
    bool allOk = true;
    int mismatches = 0;
    std::vector<Ratios> writeRatios, readRatios;
    for (int round = 0; round < options.rounds; ++round) {
        Figures write;
        write.name = "write";
        run(write, [&] { return transmit.TransmitAllParameters(params(), column, TransmitMode::AllRows).succeeded(); });
        Figures read;
        read.name = "read";
        run(read, [&] { return transmit.ReceiveAllParameters(params(), column).succeeded(); });
        std::printf("round %d\n", round + 1);
        writeRatios.push_back(print(write, options.baud, bitsPerChar, delayMs));
        readRatios.push_back(print(read, options.baud, bitsPerChar, delayMs));
        allOk = allOk && write.ok && read.ok && write.replayMs >= 0 && read.replayMs >= 0;
        for (int row = 1; row <= params().count(); ++row) {
            const PRM_REC &record = *params().row(row);
            if (IsParameterEnabled(params(), row, column, 1)
                && record.Value_Index[kDriveValueColumn] != record.Value_Index[column])
                ++mismatches;
        }
    }

    // A drive that vanishes during a whole read.
    constexpr quint16 kLostTimeoutMs = 300;
    constexpr int kRequestsBeforeSilence = 20;
    constexpr double kLostTargetMs = 3.0 * (2 * 2 * kLostTimeoutMs);
    TKroModbus_Settings slow = session.Link().Settings();
    slow.Timeout.Response = kLostTimeoutMs;
    bool lostOk = session.open(slow);
    QElapsedTimer silentSince;
    line = {};
    session.Link().setSendEvent([&](const TKroBuffer &) {
        if (++line.requests == kRequestsBeforeSilence) {
            sim.command(QStringLiteral("silent unit 1"));
            silentSince.start();
        }
    });
    const int promptsBefore = prompt.count;
    const TransferReport lost = lostOk ? transmit.ReceiveAllParameters(params(), column) : TransferReport();
    const qint64 lostMs = silentSince.isValid() ? silentSince.elapsed() : -1;
    // The one message of the lost link is expected here.
    prompt.count = promptsBefore;
    lostOk = lostOk && !lost.completed() && lostMs >= 0;
    std::printf("vanished drive during a whole read (time-out %u ms): %s after %lld ms, %d requests in all; target < "
                "%.0f ms: %s\n",
                unsigned(kLostTimeoutMs), lostOk ? "declared lost" : "NOT declared lost", lostMs, line.requests,
                kLostTargetMs, lostOk && lostMs < kLostTargetMs ? "met" : "NOT met");
    allOk = allOk && lostOk;

    // One reply lost during a whole read, on the same link: the retry answers it, and what follows
    // should not wait for a late answer to the lost request that cannot be taken for its own.
    sim.command(QStringLiteral("silent off"));
    bool onceOk = session.open(slow);
    // dropAt: after that many requests the gateway is told to drop the connection instead of
    // answering the next one.
    const auto timedRead = [&](const QString &fault, int dropAt = 0) {
        if (!fault.isEmpty())
            sim.command(fault);
        line = {};
        session.Link().setSendEvent([&, dropAt](const TKroBuffer &request) {
            ++line.requests;
            line.exchanges.push_back({request, 0});
            if (line.requests == dropAt)
                sim.command(QStringLiteral("drop next 1"));
        });
        QElapsedTimer clock;
        clock.start();
        const bool ok = session.Link().IsOpen() && transmit.ReceiveAllParameters(params(), column).succeeded();
        return std::pair{ok, double(clock.nsecsElapsed()) / 1e6};
    };
    const auto [cleanOk, cleanMs] = timedRead({});
    const int cleanRequests = line.requests;
    const auto [lossOk, lossMs] = timedRead(QStringLiteral("silent next 1 after=%1").arg(kRequestsBeforeSilence));
    onceOk = onceOk && cleanOk && lossOk && line.requests == cleanRequests + 1;
    // Requests after the lost one whose reply has its shape (function and register count): a late
    // reply of the lost request could be taken for theirs.
    int alike = 0;
    const auto shape = [](const TKroBuffer &request) { return request.mid(1, 1) + request.mid(4, 2); };
    if (line.exchanges.size() > std::size_t(kRequestsBeforeSilence + 1)) {
        const TKroBuffer lostShape = shape(line.exchanges[kRequestsBeforeSilence].request);
        for (std::size_t i = kRequestsBeforeSilence + 2; i < line.exchanges.size(); ++i)
            alike += shape(line.exchanges[i].request) == lostShape ? 1 : 0;
    }
    std::printf("whole read (time-out %u ms): %.1f ms, %d requests; with one lost reply (request %d): %s, %.1f ms, %d "
                "requests (%d after the retry of the lost one with its reply's shape), %.1f ms more\n",
                unsigned(kLostTimeoutMs), cleanMs, cleanRequests, kRequestsBeforeSilence + 1, onceOk ? "ok" : "FAILED",
                lossMs, line.requests, alike, lossMs - cleanMs);
    allOk = allOk && onceOk;

    // The same through an Ethernet gateway (RTU frames over TCP) that drops its connection once in
    // place of an answer: the retry goes on a new connection, on which no late reply can come.
    TKroModbus_Settings gateway = slow;
    gateway.Medium = kmmTcpIp;
    gateway.TcpHost = QStringLiteral("127.0.0.1");
    gateway.TcpPort = sim.rtuTcpPort();
    bool gatewayOk = session.open(gateway);
    const auto [gatewayCleanOk, gatewayCleanMs] = timedRead({});
    const int gatewayRequests = line.requests;
    const auto [droppedOk, droppedMs] = timedRead({}, kRequestsBeforeSilence);
    gatewayOk = gatewayOk && gatewayCleanOk && droppedOk && line.requests == gatewayRequests + 1;
    std::printf("RTU over TCP whole read (time-out %u ms): %.1f ms, %d requests; with one dropped connection: %s, "
                "%.1f ms, %d requests, %.1f ms more\n",
                unsigned(kLostTimeoutMs), gatewayCleanMs, gatewayRequests, gatewayOk ? "ok" : "FAILED", droppedMs,
                line.requests, droppedMs - gatewayCleanMs);
    allOk = allOk && gatewayOk;
    controller.Close_Communications();

    const double target = delayMs == 0 ? 1.05 : 1.03;
    for (const auto &[name, ratios] : {std::pair{"write", writeRatios}, std::pair{"read", readRatios}}) {
        std::vector<double> line, replay;
        for (const Ratios &r : ratios) {
            line.push_back(r.line);
            replay.push_back(r.replay);
        }
        const bench::Spread s = bench::spreadOf(line);
        const bench::Spread e = bench::spreadOf(replay);
        std::printf("%-6s wall / floor: %.3f (min %.3f, max %.3f)  target <= %.2f: %s; wall / floor with the plain "
                    "client's turnaround: %.3f (min %.3f, max %.3f)\n",
                    name, s.median, s.min, s.max, target, s.median <= target ? "met" : "NOT met", e.median, e.min,
                    e.max);
    }
    std::printf("rows read back different from the written value: %d; prompts: %d\n", mismatches, prompt.count);
    return allOk && mismatches == 0 && prompt.count == 0 ? 0 : 3;
}
