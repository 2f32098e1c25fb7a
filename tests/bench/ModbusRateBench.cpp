// Requests per second against the drive simulator on 127.0.0.1 (its motor running up), with the
// transmission delay at 0:
// the Modbus engine on the TCP transport, the bare TCP transport with hand-built frames, and a
// plain client doing the same reads, on Modbus TCP (libmodbus) and on RTU frames over TCP (a
// blocking socket client). The kinds take turns within every round, so a load that comes and goes
// on the machine falls on all of them; each figure is the median of the rounds with its minimum
// and maximum, and the ratio of the engine to the plain client is taken within each round.
//
//   ModbusRateBench [--requests N] [--registers K] [--rounds R]

#include "BenchLink.h"
#include "BenchSim.h"

#include "link/KroModbus.h"
#include "link/ModbusFrame.h"
#include "platform/IWaiter.h"
#include "platform/transport/TcpTransport.h"
#include "platform/transport/TransportFactory.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <modbus.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using q740::bench::Spread;
using q740::bench::spreadOf;

namespace {

constexpr quint16 kFirstRegister = 0x0D00;
constexpr int kWarmUp = 200;

// Requests per second of `requests` runs of request(); failures counted.
double measure(int requests, const std::function<bool()> &request, int &failures)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < requests; ++i) {
        if (!request())
            ++failures;
    }
    const qint64 ns = clock.nsecsElapsed();
    return ns > 0 ? requests * 1e9 / double(ns) : 0.0;
}

// RTU frames over a blocking TCP socket, the way a simple gateway client does it.
class BlockingRtuClient
{
public:
    bool connect(quint16 port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0)
            return false;
        sockaddr_in target{};
        target.sin_family = AF_INET;
        target.sin_port = htons(port);
        target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int one = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        return ::connect(m_fd, reinterpret_cast<const sockaddr *>(&target), sizeof target) == 0;
    }
    ~BlockingRtuClient()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool exchange(const TKroBuffer &request, int replyLength)
    {
        if (::send(m_fd, request.constData(), size_t(request.size()), 0) != request.size())
            return false;
        char reply[300];
        int have = 0;
        while (have < replyLength) {
            const ssize_t got = ::recv(m_fd, reply + have, size_t(replyLength - have), 0);
            if (got <= 0)
                return false;
            have += int(got);
        }
        return true;
    }

private:
    int m_fd = -1;
};

TKroBuffer readRequest(TKroModbus_Medium medium, int registers)
{
    ModbusFraming framing;
    framing.medium = medium;
    TKroBuffer data;
    AppendWord(data, kFirstRegister);
    AppendWord(data, quint16(registers));
    return BuildRequestAdu(framing, 1, 3, data);
}

bool openEngine(TKroModbus &link, TKroModbus_Medium medium, quint16 port)
{
    if (!link.Open(q740::bench::tcpLinkSettings(medium, port))) {
        std::fprintf(stderr, "ModbusRateBench: %s\n", qPrintable(link.OpenErrorText()));
        return false;
    }
    return true;
}

void print(const char *name, const std::vector<double> &rates)
{
    const Spread s = spreadOf(rates);
    std::printf("  %-44s %9.0f requests/s  (min %.0f, max %.0f)  %7.1f us each\n", name, s.median, s.min, s.max,
                s.median > 0 ? 1e6 / s.median : 0.0);
}

void printRatio(const char *name, const std::vector<double> &ratios, double target)
{
    const Spread s = spreadOf(ratios);
    std::printf("  ratio %-38s %.3f  (min %.3f, max %.3f)  target >= %.2f: %s\n", name, s.median, s.min, s.max, target,
                s.median >= target ? "met" : "NOT met");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int requests = 3000;
    int registers = 2;
    int rounds = 5;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--requests"))
            requests = qBound(1, args[i + 1].toInt(), 10000000);
        else if (args[i] == QLatin1String("--registers"))
            registers = qBound(1, args[i + 1].toInt(), 125);
        else if (args[i] == QLatin1String("--rounds"))
            rounds = qBound(1, args[i + 1].toInt(), 1000);
    }

    q740::bench::BenchSimulator sim;
    // A motor ramping slowly (0.5 Hz/s towards 60 Hz) all through the measurement: its motion
    // runs in the simulator's loop and must not slow the replies.
    if (!sim.start({QStringLiteral("--tcp"), QStringLiteral("--rtu-tcp"), QStringLiteral("--units"), QStringLiteral("1"),
                    QStringLiteral("--quiet"), QStringLiteral("--cmd"), QStringLiteral("ramp 0.5"), QStringLiteral("--cmd"),
                    QStringLiteral("set 1 0x0002 2 0 0 3"), QStringLiteral("--cmd"), QStringLiteral("set 1 0x2502 6000"),
                    QStringLiteral("--cmd"), QStringLiteral("set 1 0x2501 1")})
        || sim.tcpPort() == 0 || sim.rtuTcpPort() == 0) {
        std::fprintf(stderr, "ModbusRateBench: the drive simulator did not start\n");
        return 1;
    }

    q740::EventLoopWaiter waiter;
    std::vector<quint16> values(size_t(registers), 0);
    const TKroModbus::TransportFactory factory = q740::bench::programTransports(waiter);
    TKroModbus_RequestSettings quiet = q740::bench::quietRequests();

    // The engine as the program runs it, on each framing.
    TKroModbus tcpLink(waiter);
    tcpLink.setTransportFactory(factory);
    TKroModbus rtuLink(waiter);
    rtuLink.setTransportFactory(factory);
    if (!openEngine(tcpLink, kmmModbusTcp, sim.tcpPort()) || !openEngine(rtuLink, kmmTcpIp, sim.rtuTcpPort()))
        return 1;
    const auto engineTcp = [&] { return tcpLink.ReadHoldingRegisters(1, kFirstRegister, std::span<quint16>(values), &quiet); };
    const auto engineRtu = [&] { return rtuLink.ReadHoldingRegisters(1, kFirstRegister, std::span<quint16>(values), &quiet); };

    // The bare transport: hand-built frames, the same waits, no engine.
    q740::TcpTransport transport(waiter);
    q740::LinkParams params;
    params.medium = q740::LinkMedium::Tcp;
    params.host = QStringLiteral("127.0.0.1");
    params.tcpPort = sim.tcpPort();
    if (!transport.open(params)) {
        std::fprintf(stderr, "ModbusRateBench: %s\n", qPrintable(transport.errorText()));
        return 1;
    }
    const TKroBuffer tcpFrame = readRequest(kmmModbusTcp, registers);
    const int tcpReplyLength = 9 + 2 * registers;
    const auto bare = [&] {
        if (!transport.send(tcpFrame))
            return false;
        if (transport.waitForBytes(tcpReplyLength, 1000, nullptr) != q740::WaitEnd::Done)
            return false;
        return transport.read(tcpReplyLength).size() == tcpReplyLength;
    };

    // Plain clients.
    modbus_t *client = modbus_new_tcp("127.0.0.1", sim.tcpPort());
    if (!client || modbus_connect(client) != 0) {
        std::fprintf(stderr, "ModbusRateBench: libmodbus cannot connect: %s\n", modbus_strerror(errno));
        return 1;
    }
    modbus_set_slave(client, 1);
    const auto plainTcp = [&] { return modbus_read_registers(client, kFirstRegister, registers, values.data()) == registers; };
    BlockingRtuClient rtuClient;
    if (!rtuClient.connect(sim.rtuTcpPort())) {
        std::fprintf(stderr, "ModbusRateBench: cannot connect to the RTU-over-TCP port\n");
        return 1;
    }
    const TKroBuffer rtuFrame = readRequest(kmmTcpIp, registers);
    const auto plainRtu = [&] { return rtuClient.exchange(rtuFrame, 5 + 2 * registers); };

    int failures = 0;
    for (const auto &request : {std::function<bool()>(engineTcp), std::function<bool()>(bare),
                                std::function<bool()>(plainTcp), std::function<bool()>(engineRtu),
                                std::function<bool()>(plainRtu)}) {
        int ignored = 0;
        measure(kWarmUp, request, ignored);
    }
    std::vector<double> rEngineTcp, rBare, rPlainTcp, rEngineRtu, rPlainRtu, ratioTcp, ratioBare, ratioRtu;
    for (int round = 0; round < rounds; ++round) {
        rEngineTcp.push_back(measure(requests, engineTcp, failures));
        rBare.push_back(measure(requests, bare, failures));
        rPlainTcp.push_back(measure(requests, plainTcp, failures));
        rEngineRtu.push_back(measure(requests, engineRtu, failures));
        rPlainRtu.push_back(measure(requests, plainRtu, failures));
        ratioTcp.push_back(rEngineTcp.back() / rPlainTcp.back());
        ratioBare.push_back(rBare.back() / rPlainTcp.back());
        ratioRtu.push_back(rEngineRtu.back() / rPlainRtu.back());
    }
    // The motor still running (status bit 0) and ramping (output frequency 0x0C11 above 0).
    quint16 status = 0;
    quint16 output = 0;
    const bool motorRead = tcpLink.ReadHoldingRegister(1, 0x2520, status, &quiet)
                           && tcpLink.ReadHoldingRegister(1, 0x0C11, output, &quiet);
    const bool motorRunning = motorRead && (status & 0x0001) && output > 0;
    tcpLink.Close();
    rtuLink.Close();
    transport.close();
    modbus_close(client);
    modbus_free(client);

    std::printf("Against q740-drive-sim on 127.0.0.1: reads of %d register(s), transmission delay 0 ms, "
                "%d rounds of %d requests per kind, kinds interleaved\n",
                registers, rounds, requests);
    std::printf("The drive's motor %s: status word 0x%04X, output frequency %.2f Hz at the end\n",
                motorRunning ? "ran all through" : "was NOT running", status, output / 100.0);
    std::printf("Modbus TCP\n");
    print("engine (TKroModbus on TcpTransport)", rEngineTcp);
    print("TcpTransport with hand-built frames", rBare);
    print("plain libmodbus client", rPlainTcp);
    printRatio("engine / libmodbus", ratioTcp, 0.5);
    printRatio("transport / libmodbus", ratioBare, 0.5);
    std::printf("RTU frames over TCP\n");
    print("engine (TKroModbus on TcpTransport)", rEngineRtu);
    print("plain blocking socket client", rPlainRtu);
    printRatio("engine / plain client", ratioRtu, 0.5);
    if (failures > 0)
        std::printf("  %d requests failed\n", failures);
    return failures == 0 && motorRunning ? 0 : 2;
}
