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
                             "pace on|off", "badcrc"})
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

} // namespace
} // namespace q740::test
