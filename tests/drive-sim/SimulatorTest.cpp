// The simulator's own start-up options and control socket, which the other tests do not reach.

#include "support/SimFixture.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace q740::test {
namespace {

// Empty fixture: each test starts its own simulator through SimFixture's startSim with the
// arguments it needs, and reads back through the fixture's helpers.
class SimulatorTest : public SimFixture
{
};

// A presets line is an optional unit (a number or *) followed by address and value; with no unit
// it applies to every unit. Here 0x0D01 becomes 111 on units 1..3, only unit 2 gets model 36 at
// 0x0D00 (unit 1 keeps the default model 1), and -1 is stored as the 16-bit 0xFFFF.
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
    // 0x6004 is the two not-from-line bits 0x6000 plus ready 0x0004, as MotorTest names them.
    EXPECT_EQ(simRegisters(3, 0x2520), QList<quint16>{0x6004}) << "defaults stay where the file is silent";
}

// Each unit's ladder is checked at its first block (0xA000) and at 0xA0BE, 190 registers on, the
// twentieth block of ten; 0xA0C8, just past those 200 registers, reads 0.
TEST_F(SimulatorTest, PlcProgramStartsCleared)
{
    ASSERT_TRUE(startSim({QStringLiteral("--tcp"), QStringLiteral("--units"), QStringLiteral("1,2")}));
    // A cleared ten-register block: all 0 except the seventh and eighth words, which are 0xFFFF.
    const QList<quint16> clearedBlock = {0, 0, 0, 0, 0, 0, 0xFFFF, 0xFFFF, 0, 0};
    for (int unit : {1, 2}) {
        EXPECT_EQ(simRegisters(unit, 0xA000, 10), clearedBlock) << "first ladder block of unit " << unit;
        EXPECT_EQ(simRegisters(unit, 0xA0BE, 10), clearedBlock) << "last ladder block of unit " << unit;
        EXPECT_EQ(simRegisters(unit, 0xA0C8, 1), QList<quint16>{0}) << "after the ladder";
        EXPECT_EQ(simRegisters(unit, 0xA200, 5), (QList<quint16>{0, 0, 0, 0, 0}));
        EXPECT_EQ(simRegisters(unit, 0xA2B8, 1), QList<quint16>{0});
        EXPECT_EQ(simRegisters(unit, 0xA600, 1), QList<quint16>{0});
    }
}

// Runs the binary directly with QProcess rather than startSim, so that exit code and standard
// error can be read. A refused start must exit non-zero, name its reason and never print READY.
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
    // SCOPED_TRACE tags any failure with the expected message. The last case, --bogus with nothing
    // after it, is refused by parse's missing-value branch, whose text still contains "unknown
    // option".
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        QProcess sim;
        sim.start(simBinary(), c.arguments);
        // A simulator that started instead of refusing would keep running, so this 10 s wait fails
        // instead of blocking.
        ASSERT_TRUE(sim.waitForFinished(10000));
        EXPECT_NE(sim.exitCode(), 0);
        EXPECT_NE(QString::fromUtf8(sim.readAllStandardError()).indexOf(QLatin1String(c.message)), -1);
        EXPECT_EQ(QString::fromUtf8(sim.readAllStandardOutput()).indexOf(QLatin1String("READY")), -1);
    }
}

// --help must exit with 0 and put the text on standard output; each listed word is a substring the
// help text has to contain.
TEST_F(SimulatorTest, HelpDescribesTheCommands)
{
    QProcess sim;
    sim.start(simBinary(), {QStringLiteral("--help")});
    ASSERT_TRUE(sim.waitForFinished(10000));
    EXPECT_EQ(sim.exitCode(), 0);
    const QString help = QString::fromUtf8(sim.readAllStandardOutput());
    for (const char *word : {"--rtu-tcp", "--presets", "exception CODE", "silent next", "split GAP_MS", "drop next",
                             "pace on|off", "badcrc", "badcount N", "echo N", "replay N", "delay MS [next=N]", "identity UNIT", "run UNIT", "resets UNIT", "fault UNIT|* CODE",
                             "ramp HZ_PER_S", "clock step MS", "clock real|manual", "--model CODE",
                             "--software NUMBER", "--parameters factory|zero"})
        EXPECT_NE(help.indexOf(QLatin1String(word)), -1) << word;
}

// A second TCP client on the control port gets the same command set as standard input, one answer
// line per command line.
TEST_F(SimulatorTest, ControlSocketTakesTheSameCommands)
{
    ASSERT_TRUE(startSim({QStringLiteral("--tcp")}));
    QTcpSocket control;
    control.connectToHost(QHostAddress::LocalHost, controlPort());
    ASSERT_TRUE(control.waitForConnected(5000));
    // ask sends one line and waits until a whole answer line is buffered. If nothing comes within
    // 5 s the loop ends and readLine gives an empty string, so the comparison fails instead of
    // hanging.
    const auto ask = [&control](const QByteArray &line) {
        control.write(line + '\n');
        control.waitForBytesWritten(5000);
        while (!control.canReadLine() && control.waitForReadyRead(5000)) {
        }
        return QString::fromUtf8(control.readLine()).trimmed();
    };
    // The number after "OK set" is how many registers were written: two values from 0x1000.
    EXPECT_EQ(ask("set 2 0x1000 7 8"), QStringLiteral("OK set 2"));
    EXPECT_EQ(ask("get 2 0x1000 2"), QStringLiteral("OK 0x0007 0x0008"));
    EXPECT_EQ(ask("get 9 0x1000"), QStringLiteral("ERR unknown unit 9"));
    EXPECT_TRUE(ask("frobnicate").startsWith(QLatin1String("ERR unknown command")));
    EXPECT_EQ(simRegisters(2, 0x1000, 2), (QList<quint16>{7, 8})) << "one register map behind both channels";
}

TEST_F(SimulatorTest, DriveIdentityAndRunningStateSetTheirRegisters)
{
    // identity 2 36 111 runs as a --cmd at start-up, so unit 2 is already model 36 when the first
    // read comes.
    ASSERT_TRUE(startSim({QStringLiteral("--tcp"), QStringLiteral("--cmd"), QStringLiteral("identity 2 36 111")}));
    // A stopped 230 V drive: ready, run and reference not from the line, 60.00 Hz reference, no
    // output, 311.0 V on the DC bus.
    EXPECT_EQ(simRegisters(1, 0x0D00, 2), (QList<quint16>{1, 125}));
    EXPECT_EQ(simRegisters(1, 0x2520), QList<quint16>{0x6004});
    EXPECT_EQ(simRegisters(1, 0x0C10, 7), (QList<quint16>{6000, 0, 0, 0, 3110, 0, 0}));
    // The 460 V drive of the start-up command shows it in status bit 6 and on its DC bus.
    EXPECT_EQ(simRegisters(2, 0x0D00, 2), (QList<quint16>{36, 111}));
    // 0x6044 is the stopped word 0x6004 plus bit 0x0040; the DC bus at 0x0C14 doubles from 3110 to
    // 6220.
    EXPECT_EQ(simRegisters(2, 0x2520), QList<quint16>{0x6044});
    EXPECT_EQ(simRegisters(2, 0x0C14), QList<quint16>{6220});

    // run on puts unit 2 straight at its 60.00 Hz reference. Status 0x61C5 adds running 0x0001 and
    // the two agree bits 0x0180 to 0x6044, and the command word 0x2501 reads 1.
    EXPECT_EQ(simCommand(QStringLiteral("run 2 on")), QStringLiteral("OK run on"));
    EXPECT_EQ(simRegisters(2, 0x2520), QList<quint16>{0x61C5});
    EXPECT_EQ(simRegisters(2, 0x0C10, 7), (QList<quint16>{6000, 6000, 21, 4400, 6220, 7, 1800}));
    EXPECT_EQ(simRegisters(2, 0x2501), QList<quint16>{1});
    EXPECT_EQ(simRegisters(1, 0x0C11), QList<quint16>{0}) << "the other drive stays stopped";

    // identity * changes every unit while unit 2 keeps running: bit 0x0040 goes (0x6185), and the
    // output voltage 0x0C13 halves from 4400 to 2200.
    EXPECT_EQ(simCommand(QStringLiteral("identity * 4 100")), QStringLiteral("OK identity 4 100"));
    EXPECT_EQ(simRegisters(2, 0x2520), QList<quint16>{0x6185}) << "still running, now a 230 V drive";
    EXPECT_EQ(simRegisters(2, 0x0C13), QList<quint16>{2200});
    // run * off brings unit 2 back to the stopped word and zeroes output, current, voltage, power
    // and speed, keeping only the 3110 DC bus.
    EXPECT_EQ(simCommand(QStringLiteral("run * off")), QStringLiteral("OK run off"));
    EXPECT_EQ(simRegisters(2, 0x2520), QList<quint16>{0x6004});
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
    // Each refused command answers ERR with either its usage or the value it could not take.
    for (const auto &c : refused)
        EXPECT_EQ(simCommand(QString::fromLatin1(c.command)), QString::fromLatin1(c.answer));
}

// Writes the reset command register 0x0D08 over Modbus TCP with function 16 and then function 6,
// and checks that the simulator keeps the codes per unit in the order written.
TEST_F(SimulatorTest, ResetCommandWritesAreCarriedOutAndRecorded)
{
    ASSERT_TRUE(startSim({QStringLiteral("--tcp")}));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, tcpPort());
    ASSERT_TRUE(socket.waitForConnected(5000));
    // Waits for 12 bytes: the 7-byte MBAP header with unit id plus the 5-byte reply to a register
    // write.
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
    // resets answers the count and then the codes in the order written: two, code 3 then code 1.
    // Unit 2 had none.
    EXPECT_EQ(simCommand(QStringLiteral("resets 1")), QStringLiteral("OK resets 2 3 1"));
    EXPECT_EQ(simCommand(QStringLiteral("resets 2")), QStringLiteral("OK resets 0"));
    EXPECT_EQ(simRegisters(1, 0x0D08), QList<quint16>{0}) << "the command register reads 0 once carried out";
    EXPECT_NE(simLog().indexOf(QLatin1String("reset unit=1 code=3")), -1);
}

// Fills both units' program registers, then writes 1 to 0xA601 on unit 1 only. On that unit the
// ladder, 0xA200 and 0xA2B8 must return to their cleared values while 0xA600 keeps its value, and
// unit 2 keeps its whole program.
TEST_F(SimulatorTest, PlcClearCommandClearsTheProgramOfThatUnitOnly)
{
    ASSERT_TRUE(startSim({QStringLiteral("--tcp"), QStringLiteral("--units"), QStringLiteral("1,2")}));
    // command() is the fixture helper that sends each control line; set * writes all units.
    for (const char *line : {"set * 0xA000 0x1020", "set * 0xA006 0x2000", "set * 0xA200 0x0105",
                             "set * 0xA2B8 0x0003", "set * 0xA600 1"})
        command(QString::fromLatin1(line));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, tcpPort());
    ASSERT_TRUE(socket.waitForConnected(5000));
    // Function 16, 0xA601 := 1 (MBAP header, unit 1).
    socket.write(QByteArray::fromHex("000100000009" "0110a601000102" "0001"));
    socket.waitForBytesWritten(5000);
    QByteArray reply;
    while (reply.size() < 12 && socket.waitForReadyRead(5000))
        reply += socket.readAll();
    // Function 16 answers with its address and quantity rather than the data, so the reply carries
    // 0xA601 and a count of 1.
    EXPECT_EQ(reply.toHex(), QByteArray("0001000000060110a6010001"));

    EXPECT_EQ(simRegisters(1, 0xA000, 10), (QList<quint16>{0, 0, 0, 0, 0, 0, 0xFFFF, 0xFFFF, 0, 0}));
    EXPECT_EQ(simRegisters(1, 0xA200, 1), QList<quint16>{0});
    EXPECT_EQ(simRegisters(1, 0xA2B8, 1), QList<quint16>{0});
    EXPECT_EQ(simRegisters(1, 0xA601, 1), QList<quint16>{0}) << "the command register reads 0 once carried out";
    EXPECT_EQ(simRegisters(1, 0xA600, 1), QList<quint16>{1}) << "the run state stays";
    EXPECT_EQ(simRegisters(2, 0xA000, 1), QList<quint16>{0x1020}) << "another drive keeps its program";
    EXPECT_EQ(simRegisters(2, 0xA006, 1), QList<quint16>{0x2000});
    EXPECT_NE(simLog().indexOf(QLatin1String("plc-clear unit=1")), -1);
    EXPECT_EQ(simLog().indexOf(QLatin1String("plc-clear unit=2")), -1);
}


// The motor of a drive, driven by Modbus requests on the simulator's clock, moved on by steps.
class MotorTest : public SimFixture
{
protected:
    // Bits of the status word 0x2520 as these tests read them. kAgree and kNotFromLine each span
    // two bits, and a drive whose run and reference both come from the line shows neither bit of
    // 0x6000.
    static constexpr quint16 kRunning = 0x0001;
    static constexpr quint16 kReverse = 0x0002;
    static constexpr quint16 kReady = 0x0004;
    static constexpr quint16 kFault = 0x0008;
    static constexpr quint16 kZeroSpeed = 0x0020;
    static constexpr quint16 kAgree = 0x0180; // frequency agree and set frequency agree
    static constexpr quint16 kBaseblock = 0x1000;
    static constexpr quint16 kNotFromLine = 0x6000;

    // clock manual at start-up means the motor moves only by step(). Units 1 and 2 let tests check
    // that one drive's commands leave the other alone.
    void SetUp() override
    {
        ASSERT_TRUE(startSim({QStringLiteral("--tcp"), QStringLiteral("--units"), QStringLiteral("1,2"),
                              QStringLiteral("--cmd"), QStringLiteral("clock manual")}));
        m_socket.connectToHost(QHostAddress::LocalHost, tcpPort());
        ASSERT_TRUE(m_socket.waitForConnected(5000));
    }

    // One request (unit, function and data) and its reply's function and data.
    QByteArray exchange(int unit, const QByteArray &pdu)
    {
        QByteArray frame;
        QDataStream out(&frame, QIODevice::WriteOnly);
        // MBAP header: a new transaction id per request, protocol 0, and a length of the PDU plus
        // one for the unit byte.
        out << quint16(++m_transaction) << quint16(0) << quint16(pdu.size() + 1) << quint8(unit);
        frame += pdu;
        m_socket.write(frame);
        m_socket.waitForBytesWritten(5000);
        QByteArray reply;
        // Reads until the 7-byte header is in and the length field (bytes 4 and 5) plus the 6
        // bytes before it are all buffered; a 5 s silence ends the wait with whatever came.
        while ((reply.size() < 7 || reply.size() < 6 + ((quint8(reply[4]) << 8) | quint8(reply[5])))
               && m_socket.waitForReadyRead(5000))
            reply += m_socket.readAll();
        EXPECT_GE(reply.size(), 8) << "no reply to " << pdu.toHex().toStdString();
        // Drops the MBAP header so callers compare only function and data; fewer than 8 bytes
        // means not even a function code arrived.
        return reply.mid(7);
    }

    // Function 3 read. The reply's data start at byte 2, after function code and byte count, two
    // big-endian bytes per register. The loop stops at count words and never reads beyond the
    // reply, so a short or missing reply gives fewer words and fails the size check.
    QList<quint16> read(int address, int count = 1, int unit = 1)
    {
        QByteArray pdu;
        QDataStream(&pdu, QIODevice::WriteOnly) << quint8(3) << quint16(address) << quint16(count);
        const QByteArray reply = exchange(unit, pdu);
        QList<quint16> words;
        for (int i = 0; i + 3 < reply.size() && i / 2 < count; i += 2)
            words << quint16((quint8(reply[2 + i]) << 8) | quint8(reply[3 + i]));
        EXPECT_EQ(words.size(), count) << "reply " << reply.toHex().toStdString();
        return words;
    }
    // A failed read returns 0xDEAD, which no test expects, so the caller's comparison fails as
    // well.
    quint16 word(int address, int unit = 1) { return read(address, 1, unit).value(0, 0xDEAD); }

    void write(int address, quint16 value, int unit = 1)
    {
        QByteArray pdu;
        QDataStream(&pdu, QIODevice::WriteOnly) << quint8(6) << quint16(address) << value;
        // A function 6 reply echoes the request PDU, so any other reply counts as a failed write.
        EXPECT_EQ(exchange(unit, pdu), pdu) << "write of " << value << " to " << address;
    }

    void step(int ms)
    {
        // A failed ASSERT here ends only this helper, not the calling test.
        const QString answer = simCommand(QStringLiteral("clock step %1").arg(ms));
        ASSERT_TRUE(answer.startsWith(QLatin1String("OK clock step"))) << answer.toStdString();
    }

    // Run and reference from the line, reference in hundredths of a hertz.
    void serialControl(quint16 reference, int unit = 1)
    {
        // Run source 2 at 0x0002 and frequency source 3 at 0x0005 make the command word and 0x2502
        // take effect, as the help text describes. The reference is in 0.01 Hz, so 3000 is 30 Hz.
        write(0x0002, 2, unit);
        write(0x0005, 3, unit);
        write(0x2502, reference, unit);
    }

    QTcpSocket m_socket;
    quint16 m_transaction = 0;
};

TEST_F(MotorTest, CommandWordRampsTheMotorOnTheClock)
{
    // At the default 10 Hz/s the 30 Hz reference is reached after 3000 ms of clock: 1000 after the
    // first second, agree after three.
    serialControl(3000);
    EXPECT_EQ(word(0x2520), kReady);
    write(0x2501, 0x0001);
    EXPECT_EQ(word(0x2520), kRunning | kReady | kZeroSpeed) << "running from 0 Hz";
    step(1000);
    EXPECT_EQ(word(0x0C11), 1000) << "10 Hz per second";
    EXPECT_EQ(word(0x2520), kRunning | kReady);
    step(2000);
    // Reference, output frequency, current, voltage, DC bus, power and speed at 30 Hz.
    EXPECT_EQ(read(0x0C10, 7), (QList<quint16>{3000, 3000, 29, 1100, 3110, 4, 900}));
    EXPECT_EQ(word(0x2520), kRunning | kReady | kAgree);
    EXPECT_EQ(word(0x2529), 0x0003) << "relays: ready and running";
    EXPECT_EQ(word(0x252A), 500) << "analog output 1: the output frequency, 50 % of the maximum";

    // Reverse: down through 0 and up again the other way.
    write(0x2501, 0x0003);
    // Reverse is written at clock 3000. After 2000 ms the motor has slowed from 30 to 10 Hz and
    // still turns forward; after 2000 more it has passed 0 and reached 10 Hz reverse; after
    // another 2000 it runs at 30 Hz reverse with agree (clock 9000).
    step(2000);
    EXPECT_EQ(word(0x0C11), 1000);
    EXPECT_EQ(word(0x2520) & kReverse, 0) << "still turning forward";
    step(2000);
    EXPECT_EQ(word(0x0C11), 1000);
    EXPECT_EQ(word(0x2520), kRunning | kReverse | kReady);
    step(2000);
    EXPECT_EQ(word(0x2520), kRunning | kReverse | kReady | kAgree);

    // Stop comes at clock 9000. 30 Hz at 10 Hz/s needs 3000 ms, so 2999 ms leave 0.01 Hz and the
    // last millisecond stops it at clock 12000, the times the log lines below carry.
    write(0x2501, 0x0000);
    EXPECT_EQ(word(0x2520) & kRunning, kRunning) << "decelerating";
    step(2999);
    EXPECT_EQ(word(0x0C11), 1);
    step(1);
    EXPECT_EQ(read(0x0C11, 6), (QList<quint16>{0, 0, 0, 3110, 0, 0}));
    EXPECT_EQ(word(0x2520), kReady);
    EXPECT_EQ(word(0x0C11, 2), 0) << "the other drive did not move";

    const QString log = simLog();
    for (const char *event : {"run unit=1 clock=0", "reverse unit=1 clock=3000", "stop unit=1 clock=9000",
                              "stopped unit=1 clock=12000"})
        EXPECT_NE(log.indexOf(QLatin1String(event)), -1) << event;
}

TEST_F(MotorTest, RampRateIsSetByCommand)
{
    // 2.5 Hz/s for 4 s gives 10 Hz (1000); at 50 Hz/s the remaining 50 Hz to the 60 Hz reference
    // take exactly 1 s.
    serialControl(6000);
    EXPECT_EQ(simCommand(QStringLiteral("ramp 2.5")), QStringLiteral("OK ramp 2.5"));
    write(0x2501, 0x0001);
    step(4000);
    EXPECT_EQ(word(0x0C11), 1000);
    EXPECT_EQ(simCommand(QStringLiteral("ramp 50")), QStringLiteral("OK ramp 50"));
    step(1000);
    EXPECT_EQ(word(0x0C11), 6000);
}

TEST_F(MotorTest, CommandWordActsOnlyWhileTheRunSourceIsTheLine)
{
    // Run source 0 while the frequency source is the line: the command word 0x0009 (run plus
    // reset) is stored but not acted on, and only the 0x4000 not-from-line bit shows.
    write(0x0002, 0);
    write(0x0005, 3);
    write(0x2502, 3000);
    write(0x2501, 0x0009);
    step(5000);
    EXPECT_EQ(word(0x0C11), 0);
    EXPECT_EQ(word(0x2520), kReady | 0x4000) << "sequence not from the line; no run";
    EXPECT_EQ(word(0x2501), 0x0009) << "nor is the reset bit taken";
    // The test's switch still runs it, at once.
    EXPECT_EQ(simCommand(QStringLiteral("run 1 on")), QStringLiteral("OK run on"));
    EXPECT_EQ(word(0x0C11), 3000);
}

// Each case writes the maximum 0x0102 before the reference; a 0 maximum acts as 60 Hz, so 90 Hz is
// held at 6000. The 10 s steps cover the longest ramp, 6 s up to 60 Hz at 10 Hz/s, and the stop
// between cases brings the output back to 0 for the next case.
TEST_F(MotorTest, ReferenceIsHeldAtTheMaximumFrequency)
{
    const struct
    {
        const char *name;
        quint16 maximum;   // 0x0102, 0.01 Hz
        quint16 reference; // 0x2502
        quint16 output;
    } cases[] = {
        {"50 Hz maximum", 5000, 7000, 5000},
        {"no maximum set: 60 Hz", 0, 9000, 6000},
        {"below the maximum", 5000, 4500, 4500},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        write(0x0102, c.maximum);
        serialControl(c.reference);
        write(0x2501, 0x0001);
        step(10000);
        EXPECT_EQ(read(0x0C10, 2), (QList<quint16>{c.output, c.output}));
        EXPECT_EQ(word(0x2520), kRunning | kReady | kAgree);
        EXPECT_EQ(word(0x2502), c.reference) << "the command stays as written";
        write(0x2501, 0x0000);
        step(10000);
    }
}

TEST_F(MotorTest, FaultsTripTheMotorAndResetsClearThem)
{
    const struct
    {
        const char *name;
        quint16 reference; // 0: stopped when the faults come
        QList<int> faults;
        bool resetEach;    // a read-modify-write of the command word with bit 3 after each fault
        QList<quint16> log; // 0x0C2D..0x0C31 at the end
    } cases[] = {
        {"one fault while running", 3000, {21}, false, {21, 12, 4, 0, 0}},
        {"a second fault while the first is active", 0, {5, 7}, false, {7, 5, 12, 4, 0}},
        {"two faults, each reset", 3000, {5, 7}, true, {0, 7, 5, 12, 4}},
    };
    // Each case starts a fresh one-unit simulator so its fault log begins from the same entries.
    // The socket opened in SetUp belongs to the earlier process, so it is aborted before
    // connecting to the new port.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(startSim({QStringLiteral("--tcp"), QStringLiteral("--units"), QStringLiteral("1"),
                              QStringLiteral("--cmd"), QStringLiteral("clock manual")}));
        m_socket.abort();
        m_socket.connectToHost(QHostAddress::LocalHost, tcpPort());
        ASSERT_TRUE(m_socket.waitForConnected(5000));
        // A 0 reference leaves the motor stopped; otherwise 3 s at 10 Hz/s bring it to 30 Hz,
        // speed 900 at 0x0C16.
        serialControl(c.reference);
        if (c.reference) {
            write(0x2501, 0x0001);
            step(3000);
            ASSERT_EQ(word(0x0C16), 900);
        }
        for (int code : c.faults) {
            EXPECT_EQ(simCommand(QStringLiteral("fault 1 %1").arg(code)), QStringLiteral("OK fault %1").arg(code));
            // A trip shows only fault and baseblock in the status word, with the new code at the
            // head of the log, 0x0C2D.
            EXPECT_EQ(word(0x2520), kFault | kBaseblock);
            EXPECT_EQ(word(0x0C2D), code);
            EXPECT_EQ(word(0x2529), 0x0004) << "relay 3: fault";
            EXPECT_EQ(word(0x2501) & 0x0001, 0) << "a trip drops the run command";
            // Only the first fault of a running case starts from speed. At half of 10 Hz/s, that
            // is 5 Hz/s, the speed falls from 30 to 25 Hz in 1 s (900 to 750) and reaches 0 within
            // the next 5 s.
            if (c.reference && code == c.faults.first()) {
                // The output is off at once; the shaft coasts down at half the ramp rate.
                EXPECT_EQ(read(0x0C11, 2), (QList<quint16>{0, 0}));
                step(1000);
                EXPECT_EQ(word(0x0C16), 750);
                step(6000);
                EXPECT_EQ(word(0x0C16), 0);
            }
            // The read-modify-write adds bit 3 to whatever the word holds. Since the trip cleared
            // bit 0, the reset alone leaves the motor stopped.
            if (c.resetEach) {
                const quint16 command = word(0x2501);
                write(0x2501, quint16(command | 0x0008));
                EXPECT_EQ(word(0x2520), kReady);
                EXPECT_EQ(word(0x2501) & 0x0008, 0) << "the drive took the reset bit back";
                step(1000);
                EXPECT_EQ(word(0x0C11), 0) << "a reset does not start the motor";
            }
        }
        // Newest first: each new code pushes earlier entries down one place. In the reset case the
        // newest place reads 0 after the last reset.
        EXPECT_EQ(read(0x0C2D, 5), c.log);
        EXPECT_NE(simLog().indexOf(QStringLiteral("fault code=%1 unit=1").arg(c.faults.last())), -1);
        // fault-reset is logged only in the case that wrote resets.
        EXPECT_EQ(simLog().indexOf(QLatin1String("fault-reset")) != -1, c.resetEach);
    }
}

TEST_F(MotorTest, BadMotorCommandsChangeNothing)
{
    // Takes snapshots of 34 monitor registers from 0x0C10, 14 status registers from 0x2520 and the
    // clock answer, then sends commands that must all be refused. The snapshots must still match
    // afterwards, and the motor must still ramp at 10 Hz/s: one more second moves it from 10 to 20
    // Hz.
    serialControl(3000);
    write(0x2501, 0x0001);
    step(1000);
    const QList<quint16> before = read(0x0C10, 0x22);
    const QList<quint16> statusBefore = read(0x2520, 14);
    const QString clockBefore = simCommand(QStringLiteral("clock"));
    const struct
    {
        const char *command;
        const char *answer;
    } cases[] = {
        {"fault 9 21", "ERR unknown unit 9"},
        {"fault 1 0", "ERR bad fault code 0 (1..45)"},
        {"fault 1 46", "ERR bad fault code 46 (1..45)"},
        {"fault 1 x", "ERR bad fault code x (1..45)"},
        {"fault 1", "ERR fault <unit>|* <code 1..45>"},
        {"ramp -5", "ERR ramp <Hz per second, above 0>"},
        {"ramp 0", "ERR ramp <Hz per second, above 0>"},
        {"ramp fast", "ERR ramp <Hz per second, above 0>"},
        {"clock step -1", "ERR clock step <milliseconds, 0 or more>"},
        {"clock step soon", "ERR clock step <milliseconds, 0 or more>"},
        {"clock sideways", "ERR clock | clock real|manual | clock step <ms>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(simCommand(QString::fromLatin1(c.command)), QString::fromLatin1(c.answer));
    EXPECT_EQ(read(0x0C10, 0x22), before);
    EXPECT_EQ(read(0x2520, 14), statusBefore);
    EXPECT_EQ(simCommand(QStringLiteral("clock")), clockBefore);
    step(1000);
    EXPECT_EQ(word(0x0C11), 2000) << "still ramping at 10 Hz/s";
}

TEST_F(MotorTest, SlowSignalsMoveWithinTheirRanges)
{
    // Over 60 one-second steps at 60 Hz, several checks hold. The analog values 0x252A..0x252D
    // stay within 0..1000, and the inputs 0x252C and 0x252D move above 500 and below 200. Terminal
    // bit 0x0020 of 0x2522 closes at least once, warning code 4 appears at 0x2528, and status bit
    // 0x0010 is set exactly when that warning word is non-zero.
    serialControl(6000);
    write(0x2501, 0x0001);
    const QList<quint16> inputs = read(0x252C, 2);
    EXPECT_EQ(inputs, (QList<quint16>{500, 200}));
    EXPECT_EQ(word(0x2522), 0x0080) << "S8 closed";
    QList<quint16> seenInputs = inputs;
    bool s6Closed = false;
    bool warned = false;
    for (int second = 1; second <= 60; ++second) {
        step(1000);
        const QList<quint16> analog = read(0x252A, 4);
        for (quint16 value : analog)
            EXPECT_LE(value, 1000);
        seenInputs << analog[2] << analog[3];
        s6Closed = s6Closed || (word(0x2522) & 0x0020);
        const quint16 warning = word(0x2528);
        EXPECT_EQ(bool(word(0x2520) & 0x0010), warning != 0);
        warned = warned || warning == 4;
    }
    EXPECT_GT(*std::max_element(seenInputs.begin(), seenInputs.end()), 500);
    EXPECT_LT(*std::min_element(seenInputs.begin(), seenInputs.end()), 200);
    EXPECT_TRUE(s6Closed);
    EXPECT_TRUE(warned) << "a warm drive warns after 50 s of running";
}

TEST_F(SimulatorTest, RealTimeClockMovesTheMotorUntilSwitchedOff)
{
    ASSERT_TRUE(startSim({QStringLiteral("--tcp"), QStringLiteral("--units"), QStringLiteral("1"), QStringLiteral("--cmd"),
                          QStringLiteral("ramp 100000")}));
    // Writes four registers from 0x0002 (run source 2, 0x0003 and 0x0004 as 0, frequency source
    // 3), hence "OK set 4"; the default 60.00 Hz reference then applies.
    EXPECT_EQ(simCommand(QStringLiteral("set 1 2 2 0 0 3")), QStringLiteral("OK set 4"));
    EXPECT_EQ(simCommand(QStringLiteral("set 1 0x2501 1")), QStringLiteral("OK set 1"));
    // Within a few of its 100 ms turns the real clock has the motor at its reference.
    QList<quint16> output;
    // At 100000 Hz/s a single real-time turn reaches the reference; the loop polls for up to 5 s.
    const QDeadlineTimer deadline(5000);
    while (output != QList<quint16>{6000} && !deadline.hasExpired())
        output = simRegisters(1, 0x0C11);
    EXPECT_EQ(output, QList<quint16>{6000});
    EXPECT_TRUE(simCommand(QStringLiteral("clock")).startsWith(QLatin1String("OK clock real t=")));
    // Once the clock is manual, a stop written to the command word leaves the output at 6000 and
    // the clock reading unchanged.
    EXPECT_EQ(simCommand(QStringLiteral("clock manual")), QStringLiteral("OK clock manual"));
    const QString stopped = simCommand(QStringLiteral("clock"));
    EXPECT_EQ(simCommand(QStringLiteral("set 1 0x2501 0")), QStringLiteral("OK set 1"));
    EXPECT_EQ(simRegisters(1, 0x0C11), QList<quint16>{6000}) << "no motion without the real clock";
    EXPECT_EQ(simCommand(QStringLiteral("clock")), stopped);
}

// Factory mode fills the parameter registers from built-in tables chosen by model and software;
// zero mode, or a software number with no tables, leaves them at 0. The reference monitor 0x0C10
// reads 6000 in every case, even when the maximum frequency register is 0.
TEST_F(SimulatorTest, ParameterRegistersStartAtTheFactoryValues)
{
    // The tables of software 1.25 give model 55 a rated current (02-01) of 46.5 A; 00-03 and the
    // maximum frequency 01-02 have the same default on every model.
    const struct
    {
        const char *name;
        QStringList arguments;
        QList<quint16> identity;
        quint16 ratedCurrent;
        quint16 alternativeRunSource;
        quint16 maximumFrequency;
    } cases[] = {
        {"factory values", {QStringLiteral("--parameters"), QStringLiteral("factory"), QStringLiteral("--model"),
                            QStringLiteral("55"), QStringLiteral("--software"), QStringLiteral("125")},
         {55, 125}, 4650, 2, 6000},
        {"zeros on request", {QStringLiteral("--parameters"), QStringLiteral("zero"), QStringLiteral("--model"),
                              QStringLiteral("55")},
         {55, 125}, 0, 0, 0},
        {"no tables for the software: zeros", {QStringLiteral("--parameters"), QStringLiteral("factory"),
                                               QStringLiteral("--software"), QStringLiteral("999")},
         {1, 999}, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(startSim(QStringList{QStringLiteral("--tcp"), QStringLiteral("--units"), QStringLiteral("1")}
                             + c.arguments));
        EXPECT_EQ(simRegisters(1, 0x0D00, 2), c.identity);
        EXPECT_EQ(simRegisters(1, 0x0201), QList<quint16>{c.ratedCurrent});
        EXPECT_EQ(simRegisters(1, 0x0003), QList<quint16>{c.alternativeRunSource});
        EXPECT_EQ(simRegisters(1, 0x0102), QList<quint16>{c.maximumFrequency});
        EXPECT_EQ(simRegisters(1, 0x0C10), QList<quint16>{6000}) << "monitor signals are the drive's own";
    }
}

} // namespace
} // namespace q740::test
