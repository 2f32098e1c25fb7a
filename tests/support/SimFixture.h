#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace q740::test {

// One request as the drive simulator logged it.
struct SimRequest
{
    QString via;        // "tcp", "rtutcp" or "rtu"
    int connection = -1; // 0 is the pseudo-terminal; TCP connections count from 1
    int unit = -1;
    int function = -1;
    int address = -1;
    int count = 0;
    QString action;     // "reply", "silent", "exception:2", "other-unit", "drop", "bad-crc", ...
    QByteArray frame;   // the request as received
    QByteArray reply;   // what was sent back (after any injected fault), empty when nothing
};

// Base of tests that talk to a drive: starts the drive simulator (tests/drive-sim) with the
// options a test gives, waits a bounded time for it to report READY, sends it control commands on
// its standard input and reads its request log. TearDown stops it (terminate, then kill, bounded).
class SimFixture : public ::testing::Test
{
protected:
    void TearDown() override;

    // Starts the simulator with extra command-line arguments (e.g. {"--units", "1,2"}). Its
    // parameter registers start at 0 unless the arguments say "--parameters factory".
    // Failures are reported to GoogleTest; the result says whether it runs.
    [[nodiscard]] bool startSim(const QStringList &arguments = {});
    void stopSim();
    // Kills it at once, the way an unplugged adapter vanishes: its pseudo-terminal goes away.
    void killSim();
    bool simRunning() const;

    quint16 tcpPort() const { return m_tcpPort; }
    quint16 rtuTcpPort() const { return m_rtuTcpPort; }
    quint16 controlPort() const { return m_controlPort; }
    QString ptyPath() const { return m_ptyPath; }

    // Runs one control command and returns its answer ("OK ..." or "ERR ..."); a command that is
    // not answered within 5 s fails the test and returns an empty text.
    QString simCommand(const QString &line);
    // Holding registers of a unit, read through the control channel.
    QList<quint16> simRegisters(int unit, int address, int count = 1);
    // Runs one control command; anything but "OK ..." fails the test, with the answer.
    void command(const QString &line);
    // Every request logged so far, in order.
    QList<SimRequest> simRequests() const;
    // The requests logged since the last call (since the start for the first one).
    QList<SimRequest> newRequests();
    // The requests of one Modbus function among requests, in order.
    static QList<SimRequest> withFunction(const QList<SimRequest> &requests, int function);
    QString simLog() const;

    static QString simBinary();

private:
    bool readLine(QString &line, int timeoutMs);

    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_sim;
    QByteArray m_stdout;
    quint16 m_tcpPort = 0;
    quint16 m_rtuTcpPort = 0;
    quint16 m_controlPort = 0;
    QString m_ptyPath;
    int m_requestsSeen = 0;
};

} // namespace q740::test
