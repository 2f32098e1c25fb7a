// The simulator's own start-up options and control socket, which the other tests do not reach.

#include "support/SimFixture.h"

#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace q740::test {
namespace {

class SimulatorTest : public SimFixture
{
};

TEST_F(SimulatorTest, PresetsFileSetsRegistersPerUnit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("presets.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("# a 440 V drive at address 2, software 1.11\n"
               "0x0D01 111          # every unit\n"
               "2 0x0D00 36\n"
               "* 0x0100 -1\n");
    file.close();
    ASSERT_TRUE(startSim({QStringLiteral("--tcp"), QStringLiteral("--presets"), path}));
    EXPECT_EQ(simRegisters(1, 0x0D00, 2), (QList<quint16>{1, 111}));
    EXPECT_EQ(simRegisters(2, 0x0D00, 2), (QList<quint16>{36, 111}));
    EXPECT_EQ(simRegisters(3, 0x0100), QList<quint16>{0xFFFF});
    EXPECT_EQ(simRegisters(3, 0x2520), QList<quint16>{0x0004}) << "defaults stay where the file is silent";
}

TEST_F(SimulatorTest, BadStartUpInputIsRefusedWithItsReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString presets = dir.filePath(QStringLiteral("bad.txt"));
    QFile file(presets);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0x0D00 1\n9 0x0D00 2\n");
    file.close();
    const struct
    {
        QStringList arguments;
        const char *message;
    } cases[] = {
        {{QStringLiteral("--presets"), presets}, "bad.txt:2: unknown unit 9"},
        {{QStringLiteral("--units"), QStringLiteral("0,1")}, "unit ids are 1 to 247"},
        {{QStringLiteral("--format"), QStringLiteral("9N1")}, "bad --format"},
        {{QStringLiteral("--cmd"), QStringLiteral("exception 300 *")}, "exception <code 1..255>"},
        {{QStringLiteral("--bogus")}, "unknown option"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        QProcess sim;
        sim.start(simBinary(), c.arguments);
        ASSERT_TRUE(sim.waitForFinished(10000));
        EXPECT_NE(sim.exitCode(), 0);
        EXPECT_NE(QString::fromUtf8(sim.readAllStandardError()).indexOf(QLatin1String(c.message)), -1);
        EXPECT_EQ(QString::fromUtf8(sim.readAllStandardOutput()).indexOf(QLatin1String("READY")), -1);
    }
}

TEST_F(SimulatorTest, HelpDescribesTheCommands)
{
    QProcess sim;
    sim.start(simBinary(), {QStringLiteral("--help")});
    ASSERT_TRUE(sim.waitForFinished(10000));
    EXPECT_EQ(sim.exitCode(), 0);
    const QString help = QString::fromUtf8(sim.readAllStandardOutput());
    for (const char *word : {"--rtu-tcp", "--presets", "exception CODE", "silent next", "split GAP_MS", "drop next",
                             "pace on|off", "badcrc", "identity UNIT", "run UNIT", "resets UNIT"})
        EXPECT_NE(help.indexOf(QLatin1String(word)), -1) << word;
}

TEST_F(SimulatorTest, ControlSocketTakesTheSameCommands)
{
    ASSERT_TRUE(startSim({QStringLiteral("--tcp")}));
    QTcpSocket control;
    control.connectToHost(QHostAddress::LocalHost, controlPort());
    ASSERT_TRUE(control.waitForConnected(5000));
    const auto ask = [&control](const QByteArray &line) {
        control.write(line + '\n');
        control.waitForBytesWritten(5000);
        while (!control.canReadLine() && control.waitForReadyRead(5000)) {
        }
        return QString::fromUtf8(control.readLine()).trimmed();
    };
    EXPECT_EQ(ask("set 2 0x1000 7 8"), QStringLiteral("OK set 2"));
    EXPECT_EQ(ask("get 2 0x1000 2"), QStringLiteral("OK 0x0007 0x0008"));
    EXPECT_EQ(ask("get 9 0x1000"), QStringLiteral("ERR unknown unit 9"));
    EXPECT_TRUE(ask("frobnicate").startsWith(QLatin1String("ERR unknown command")));
    EXPECT_EQ(simRegisters(2, 0x1000, 2), (QList<quint16>{7, 8})) << "one register map behind both channels";
}

TEST_F(SimulatorTest, DriveIdentityAndRunningStateSetTheirRegisters)
{
    ASSERT_TRUE(startSim({QStringLiteral("--tcp"), QStringLiteral("--cmd"), QStringLiteral("identity 2 36 111")}));
    // A stopped 230 V drive: ready, 60.00 Hz reference, no output, 311.0 V on the DC bus.
    EXPECT_EQ(simRegisters(1, 0x0D00, 2), (QList<quint16>{1, 125}));
    EXPECT_EQ(simRegisters(1, 0x2520), QList<quint16>{0x0004});
    EXPECT_EQ(simRegisters(1, 0x0C10, 7), (QList<quint16>{6000, 0, 0, 0, 3110, 0, 0}));
    // The 460 V drive of the start-up command shows it in status bit 6 and on its DC bus.
    EXPECT_EQ(simRegisters(2, 0x0D00, 2), (QList<quint16>{36, 111}));
    EXPECT_EQ(simRegisters(2, 0x2520), QList<quint16>{0x0044});
    EXPECT_EQ(simRegisters(2, 0x0C14), QList<quint16>{6220});

    EXPECT_EQ(simCommand(QStringLiteral("run 2 on")), QStringLiteral("OK run on"));
    EXPECT_EQ(simRegisters(2, 0x2520), QList<quint16>{0x01C5});
    EXPECT_EQ(simRegisters(2, 0x0C10, 7), (QList<quint16>{6000, 6000, 21, 4400, 6220, 7, 1800}));
    EXPECT_EQ(simRegisters(2, 0x2501), QList<quint16>{1});
    EXPECT_EQ(simRegisters(1, 0x0C11), QList<quint16>{0}) << "the other drive stays stopped";

    EXPECT_EQ(simCommand(QStringLiteral("identity * 4 100")), QStringLiteral("OK identity 4 100"));
    EXPECT_EQ(simRegisters(2, 0x2520), QList<quint16>{0x0185}) << "still running, now a 230 V drive";
    EXPECT_EQ(simRegisters(2, 0x0C13), QList<quint16>{2200});
    EXPECT_EQ(simCommand(QStringLiteral("run * off")), QStringLiteral("OK run off"));
    EXPECT_EQ(simRegisters(2, 0x2520), QList<quint16>{0x0004});
    EXPECT_EQ(simRegisters(2, 0x0C11, 6), (QList<quint16>{0, 0, 0, 3110, 0, 0}));

    const struct
    {
        const char *command;
        const char *answer;
    } refused[] = {
        {"identity 9 1 100", "ERR unknown unit 9"},
        {"identity 1 x 100", "ERR bad model code x"},
        {"identity 1 1", "ERR identity <unit>|* <model code> <software number>"},
        {"run 1 fast", "ERR run <unit>|* on|off"},
        {"resets *", "ERR resets <unit>"},
    };
    for (const auto &c : refused)
        EXPECT_EQ(simCommand(QString::fromLatin1(c.command)), QString::fromLatin1(c.answer));
}

TEST_F(SimulatorTest, ResetCommandWritesAreCarriedOutAndRecorded)
{
    ASSERT_TRUE(startSim({QStringLiteral("--tcp")}));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, tcpPort());
    ASSERT_TRUE(socket.waitForConnected(5000));
    const auto exchange = [&socket](const QByteArray &request) {
        socket.write(request);
        socket.waitForBytesWritten(5000);
        QByteArray reply;
        while (reply.size() < 12 && socket.waitForReadyRead(5000))
            reply += socket.readAll();
        return reply;
    };
    // Function 16 to 0x0D08 with code 3, then function 6 with code 1 (MBAP header, unit 1).
    EXPECT_EQ(exchange(QByteArray::fromHex("00010000000901100d0800010200" "03")).toHex(),
              QByteArray("00010000000601100d080001"));
    EXPECT_EQ(exchange(QByteArray::fromHex("00020000000601060d080001")).toHex(), QByteArray("00020000000601060d080001"));
    EXPECT_EQ(simCommand(QStringLiteral("resets 1")), QStringLiteral("OK resets 2 3 1"));
    EXPECT_EQ(simCommand(QStringLiteral("resets 2")), QStringLiteral("OK resets 0"));
    EXPECT_EQ(simRegisters(1, 0x0D08), QList<quint16>{0}) << "the command register reads 0 once carried out";
    EXPECT_NE(simLog().indexOf(QLatin1String("reset unit=1 code=3")), -1);
}

} // namespace
} // namespace q740::test
