#pragma once

// What the benchmark programs share: the drive simulator as a child process, the program's link
// settings pointed at it, and the median, minimum and maximum of a figure measured over several
// rounds.

#include "platform/ISettingsStore.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace q740::bench {

// The drive simulator beside the benchmark, on 127.0.0.1 and pseudo-terminals only. It ends when
// its standard input closes.
class BenchSimulator
{
public:
    BenchSimulator() = default;
    BenchSimulator(const BenchSimulator &) = delete;
    BenchSimulator &operator=(const BenchSimulator &) = delete;

    ~BenchSimulator() { stop(); }

    // Starts it with these arguments and waits (bounded) for its READY lines.
    bool start(const QStringList &arguments)
    {
        m_process.start(QStringLiteral(Q740_BINARY_DIR "/bin/q740-drive-sim"), arguments);
        if (!m_process.waitForStarted(5000))
            return false;
        static const QRegularExpression listener(QStringLiteral("^READY (\\w+) (?:127\\.0\\.0\\.1:)?(\\S+)$"));
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000 && m_process.state() == QProcess::Running) {
            if (!m_process.canReadLine()) {
                m_process.waitForReadyRead(100);
                continue;
            }
            const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
            if (line == QLatin1String("READY"))
                return true;
            if (const auto match = listener.match(line); match.hasMatch()) {
                const QString kind = match.captured(1);
                if (kind == QLatin1String("tcp"))
                    m_tcpPort = quint16(match.captured(2).toUInt());
                else if (kind == QLatin1String("rtutcp"))
                    m_rtuTcpPort = quint16(match.captured(2).toUInt());
                else if (kind == QLatin1String("rtu"))
                    m_pty = match.captured(2);
            }
        }
        std::fprintf(stderr, "%s", m_process.readAllStandardError().constData());
        return false;
    }

    // Starts it on Modbus TCP with one unit, running these control commands ("set 1 0x0002 3")
    // first.
    bool startTcpUnit(const QStringList &commands = {})
    {
        QStringList arguments = {QStringLiteral("--tcp"), QStringLiteral("--units"), QStringLiteral("1"),
                                 QStringLiteral("--quiet")};
        for (const QString &line : commands)
            arguments << QStringLiteral("--cmd") << line;
        return start(arguments);
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }

    // A control command on the simulator's standard input (its answer goes to its output).
    void command(const QString &line)
    {
        m_process.write((line + QLatin1Char('\n')).toUtf8());
        m_process.waitForBytesWritten(1000);
    }

    quint16 tcpPort() const { return m_tcpPort; }
    quint16 rtuTcpPort() const { return m_rtuTcpPort; }
    QString pty() const { return m_pty; }

private:
    QProcess m_process;
    quint16 m_tcpPort = 0;
    quint16 m_rtuTcpPort = 0;
    QString m_pty;
};

// Where the program keeps its link settings.
inline QString linkSettingsKey()
{
    return QStringLiteral("SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS\\SETUP");
}

// The link settings as the link window leaves them for Modbus TCP to a drive on 127.0.0.1 at port.
inline void writeLoopbackTcpLink(ISettingsStore &store, quint16 port)
{
    const QString key = linkSettingsKey();
    store.writeText(key, QStringLiteral("MEDIUM"), QStringLiteral("1"));
    store.writeText(key, QStringLiteral("ModbusTcp_Host"), QStringLiteral("127.0.0.1"));
    store.writeText(key, QStringLiteral("ModbusTcp_Port"), QString::number(port));
}

// A figure over rounds.
struct Spread
{
    double median = 0;
    double min = 0;
    double max = 0;
};

inline Spread spreadOf(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
    return {median, values.front(), values.back()};
}

} // namespace q740::bench
