// Requests per second against the drive simulator (its motor running up) over Modbus TCP on
// 127.0.0.1, with the transmission delay at 0: the Modbus engine on the TCP transport, the bare
// TCP transport with hand-built frames, and a plain libmodbus client doing the same reads. Prints the figures and
// the ratio of the engine to libmodbus.
//
//   ModbusRateBench [--requests N] [--registers K]

#include "link/KroModbus.h"
#include "platform/IWaiter.h"
#include "platform/transport/TcpTransport.h"
#include "platform/transport/TransportFactory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>

#include <modbus.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr quint16 kFirstRegister = 0x0D00;
constexpr int kWarmUp = 200;

struct Figure
{
    const char *name;
    int requests = 0;
    int failures = 0;
    qint64 elapsedNs = 0;

    double perSecond() const { return elapsedNs > 0 ? requests * 1e9 / double(elapsedNs) : 0; }
    double microsecondsEach() const { return requests > 0 ? double(elapsedNs) / requests / 1000.0 : 0; }
};

// Runs one request kWarmUp times untimed, then `requests` times timed; request() says whether it worked.
Figure measure(const char *name, int requests, const std::function<bool()> &request)
{
    for (int i = 0; i < kWarmUp; ++i)
        request();
    Figure figure{name};
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < requests; ++i) {
        if (!request())
            ++figure.failures;
    }
    figure.elapsedNs = clock.nsecsElapsed();
    figure.requests = requests;
    return figure;
}

class Simulator
{
public:
    bool start()
    {
        m_process.start(QStringLiteral(Q740_BINARY_DIR "/bin/q740-drive-sim"),
                        {QStringLiteral("--tcp"), QStringLiteral("--units"), QStringLiteral("1"), QStringLiteral("--quiet"),
                         // A motor ramping slowly all through the measurement: the motion must not
                         // slow the replies.
                         QStringLiteral("--cmd"), QStringLiteral("ramp 0.5"), QStringLiteral("--cmd"),
                         QStringLiteral("set 1 0x0002 2 0 0 3"), QStringLiteral("--cmd"),
                         QStringLiteral("set 1 0x2502 6000"), QStringLiteral("--cmd"), QStringLiteral("set 1 0x2501 1")});
        if (!m_process.waitForStarted(5000))
            return false;
        static const QRegularExpression tcp(QStringLiteral("^READY tcp 127\\.0\\.0\\.1:(\\d+)$"));
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000 && m_process.state() == QProcess::Running) {
            if (!m_process.canReadLine()) {
                m_process.waitForReadyRead(100);
                continue;
            }
            const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
            if (const auto match = tcp.match(line); match.hasMatch())
                m_port = quint16(match.captured(1).toUInt());
            if (line == QLatin1String("READY"))
                return m_port != 0;
        }
        return false;
    }

    ~Simulator()
    {
        m_process.closeWriteChannel(); // end of input ends the simulator
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }

    quint16 port() const { return m_port; }

private:
    QProcess m_process;
    quint16 m_port = 0;
};

void print(const Figure &figure)
{
    std::printf("  %-40s %9.0f requests/s  %8.1f us each  (%d failed)\n", figure.name, figure.perSecond(),
                figure.microsecondsEach(), figure.failures);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int requests = 5000;
    int registers = 2;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--requests"))
            requests = qBound(1, args[i + 1].toInt(), 10000000);
        else if (args[i] == QLatin1String("--registers"))
            registers = qBound(1, args[i + 1].toInt(), 125);
    }

    Simulator sim;
    if (!sim.start()) {
        std::fprintf(stderr, "ModbusRateBench: the drive simulator did not start\n");
        return 1;
    }

    q740::EventLoopWaiter waiter;
    std::vector<quint16> values(size_t(registers), 0);

    // The engine as the program runs it.
    TKroModbus link(&waiter);
    link.setTransportFactory([&waiter](q740::LinkMedium medium) {
        return std::shared_ptr<q740::ILinkTransport>(q740::createLinkTransport(medium, &waiter));
    });
    TKroModbus_Settings settings;
    settings.Medium = kmmModbusTcp;
    settings.TcpHost = QStringLiteral("127.0.0.1");
    settings.TcpPort = sim.port();
    settings.Delay.BetweenCommands = 0;
    settings.Timeout.Response = 1000;
    settings.MaxAttempts = 1;
    TKroModbus_RequestSettings quiet;
    quiet.Options = TKroModbus_Options(kmoAutoIgnoreError);
    if (!link.Open(settings)) {
        std::fprintf(stderr, "ModbusRateBench: %s\n", qPrintable(link.OpenErrorText()));
        return 1;
    }
    const Figure engine = measure("engine (TKroModbus on TcpTransport)", requests, [&] {
        return link.ReadHoldingRegisters(1, kFirstRegister, std::span<quint16>(values), &quiet);
    });
    link.Close();

    // The bare transport: hand-built frames, the same waits, no engine.
    q740::TcpTransport transport(&waiter);
    q740::LinkParams params;
    params.medium = q740::LinkMedium::Tcp;
    params.host = QStringLiteral("127.0.0.1");
    params.tcpPort = sim.port();
    if (!transport.open(params)) {
        std::fprintf(stderr, "ModbusRateBench: %s\n", qPrintable(transport.errorText()));
        return 1;
    }
    quint16 transactionId = 0;
    const int replyLength = 9 + 2 * registers;
    const Figure bare = measure("TcpTransport with hand-built frames", requests, [&] {
        ++transactionId;
        const char request[] = {char(transactionId >> 8), char(transactionId & 0xFF), 0, 0, 0, 6, 1, 3,
                                char(kFirstRegister >> 8), char(kFirstRegister & 0xFF), 0, char(registers)};
        if (!transport.send(QByteArray(request, sizeof request)))
            return false;
        if (transport.waitForBytes(replyLength, 1000, nullptr) != q740::WaitEnd::Done)
            return false;
        return transport.read(replyLength).size() == replyLength;
    });
    transport.close();

    // A plain libmodbus client.
    modbus_t *client = modbus_new_tcp("127.0.0.1", sim.port());
    if (!client || modbus_connect(client) != 0) {
        std::fprintf(stderr, "ModbusRateBench: libmodbus cannot connect: %s\n", modbus_strerror(errno));
        return 1;
    }
    modbus_set_slave(client, 1);
    const Figure plain = measure("plain libmodbus client", requests, [&] {
        return modbus_read_registers(client, kFirstRegister, registers, values.data()) == registers;
    });
    modbus_close(client);
    modbus_free(client);

    std::printf("Modbus TCP on 127.0.0.1 against q740-drive-sim: %d reads of %d register(s), transmission delay 0 ms\n",
                requests, registers);
    print(engine);
    print(bare);
    print(plain);
    std::printf("  ratio engine / libmodbus: %.3f   (transport / libmodbus: %.3f)\n",
                plain.perSecond() > 0 ? engine.perSecond() / plain.perSecond() : 0.0,
                plain.perSecond() > 0 ? bare.perSecond() / plain.perSecond() : 0.0);
    return engine.failures + bare.failures + plain.failures == 0 ? 0 : 2;
}
