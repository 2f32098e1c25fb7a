/*
 * Tests SerialTransport against the simulator started with --rtu on a pseudo-terminal. The tests
 * cover the link vanishing before a send or during a wait, reopening, stable by-id names, RS-485
 * fallback, paced replies and refused settings. Further tests check the error texts for a missing
 * device and a denied open. Static helpers are tested without a simulator: COM name resolution and
 * wire-time calculation. Each transport is built over the fixture's EventLoopWaiter, which its
 * waits run on.
 */
#include "RawFrames.h"

#include "platform/IWaiter.h"
#include "platform/transport/SerialTransport.h"
#include "support/SimFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gmock/gmock.h>

#include <sys/stat.h>
#include <unistd.h>

using ::testing::HasSubstr;

namespace q740::test {
namespace {

class SerialTransportTest : public SimFixture
{
protected:
    // Only the medium, port and baud rate are set here; every other field keeps LinkParams'
    // default.
    LinkParams ptyParams() const
    {
        LinkParams params;
        params.medium = LinkMedium::Serial;
        params.portName = ptyPath();
        params.baudRate = 19200;
        return params;
    }

    // Reads the model code of unit 1; the reply is 7 bytes.
    QByteArray readModelCode(SerialTransport &transport)
    {
        // Transaction id 0 is passed only because adu needs one; RTU frames do not contain it.
        if (!transport.send(adu(SimMedium::Rtu, 0, 1, readPdu(0x0D00, 1)))) {
            ADD_FAILURE() << "send failed: " << transport.errorText().toStdString();
            return {};
        }
        transport.waitForBytes(7, 2000, nullptr);
        return transport.read(1027);
    }

    // The reply to that read: unit 1, function 3, 2 data bytes holding 0x0001, then the CRC, 7
    // bytes in all.
    const QByteArray kModelCodeReply = withCrc(QByteArray::fromHex("01030200 01"));
    EventLoopWaiter m_waiter;
};

TEST_F(SerialTransportTest, PseudoTerminalGoneMakesTheLinkInactiveAndSendsFail)
{
    ASSERT_TRUE(startSim({QStringLiteral("--rtu")}));
    SerialTransport transport(m_waiter);
    ASSERT_TRUE(transport.open(ptyParams())) << transport.errorText().toStdString();
    EXPECT_EQ(readModelCode(transport), kModelCodeReply);

    killSim();
    // The short wait runs events so the transport can notice that the pty has gone before the send
    // is tried.
    m_waiter.wait(100, nullptr);
    EXPECT_FALSE(transport.send(adu(SimMedium::Rtu, 0, 1, readPdu(0x0D00, 1))));
    EXPECT_FALSE(transport.isActive());
    EXPECT_THAT(transport.errorText().toStdString(), HasSubstr("no longer available"));
    EXPECT_THAT(transport.errorText().toStdString(), HasSubstr(ptyPath().toStdString()));
}

TEST_F(SerialTransportTest, PseudoTerminalGoneDuringAWaitEndsIt)
{
    ASSERT_TRUE(startSim({QStringLiteral("--rtu"), QStringLiteral("--cmd"), QStringLiteral("silent unit 1")}));
    SerialTransport transport(m_waiter);
    ASSERT_TRUE(transport.open(ptyParams()));
    ASSERT_TRUE(transport.send(adu(SimMedium::Rtu, 0, 1, readPdu(0x0D00, 1))));
    // Unit 1 is silent, so without the kill the wait would run to 8000 ms. The wait ends with
    // Deadline rather than a separate result, well under 4000 ms.
    QTimer::singleShot(100, [this] { killSim(); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(transport.waitForBytes(7, 8000, nullptr), WaitEnd::Deadline);
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_FALSE(transport.isActive());
    EXPECT_EQ(transport.bytesAvailable(), 0);
}

TEST_F(SerialTransportTest, ReopensAfterClose)
{
    ASSERT_TRUE(startSim({QStringLiteral("--rtu")}));
    SerialTransport transport(m_waiter);
    ASSERT_TRUE(transport.open(ptyParams()));
    transport.close();
    EXPECT_FALSE(transport.isActive());
    // A send on a closed transport fails without reopening it.
    EXPECT_FALSE(transport.send(adu(SimMedium::Rtu, 0, 1, readPdu(0x0D00, 1))));
    ASSERT_TRUE(transport.open(ptyParams())) << transport.errorText().toStdString();
    EXPECT_EQ(readModelCode(transport), kModelCodeReply);
}

TEST_F(SerialTransportTest, StableByIdNameLeadsToTheDevice)
{
    ASSERT_TRUE(startSim({QStringLiteral("--rtu")}));
    QTemporaryDir byId;
    ASSERT_TRUE(byId.isValid());
    const QString link = byId.filePath(QStringLiteral("usb-FTDI_FT232R_USB_UART_A10K3XYZ-if00-port0"));
    ASSERT_TRUE(QFile::link(ptyPath(), link));
    // The second link points at /dev/null, so stableName must pick the link whose target is the
    // pty, not just any entry.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), byId.filePath(QStringLiteral("usb-other-if00"))));

    EXPECT_EQ(SerialTransport::stableName(ptyPath(), byId.path()), link);
    // A device with no link in the directory comes back under its own name.
    EXPECT_EQ(SerialTransport::stableName(QStringLiteral("/dev/zero"), byId.path()), QStringLiteral("/dev/zero"));

    SerialTransport transport(m_waiter);
    LinkParams params = ptyParams();
    params.portName = link;
    ASSERT_TRUE(transport.open(params)) << transport.errorText().toStdString();
    // Opened through the link, the transport reports the pty's canonical path as its location.
    EXPECT_EQ(transport.deviceLocation(), QFileInfo(ptyPath()).canonicalFilePath());
    EXPECT_EQ(readModelCode(transport), kModelCodeReply);
}

// A global list, because the Qt message handler is a plain function that receives no context.
QStringList g_messages;
void collectMessages(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_messages.append(text);
}

TEST_F(SerialTransportTest, Rs485WithoutDirectionControlStillOpensAndSaysSoOnce)
{
    ASSERT_TRUE(startSim({QStringLiteral("--rtu")}));
    SerialTransport transport(m_waiter);
    LinkParams params = ptyParams();
    params.rs485Direction = true;
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectMessages);
    const bool first = transport.open(params);
    transport.close();
    const bool second = transport.open(params);
    // The previous handler is put back before any ASSERT, since a failing ASSERT returns at once
    // and would leave collectMessages installed.
    qInstallMessageHandler(previous);

    ASSERT_TRUE(first);
    ASSERT_TRUE(second) << transport.errorText().toStdString();
    // A pseudo-terminal has neither the driver's RS-485 mode nor an RTS line.
    EXPECT_EQ(transport.directionControl(), SerialTransport::DirectionControl::None);
    // The two opens together produce only one RS-485 message.
    EXPECT_EQ(g_messages.filter(QStringLiteral("RS-485")).size(), 1) << g_messages.join(u'\n').toStdString();
    EXPECT_EQ(readModelCode(transport), kModelCodeReply);
}

TEST_F(SerialTransportTest, PacedRtuReplyTakesItsTimeOnTheLine)
{
    // 7 bytes at 1200 baud, 8E1 (11 bits a character): 64 ms before the last byte is in.
    ASSERT_TRUE(startSim({QStringLiteral("--rtu"), QStringLiteral("--pace"), QStringLiteral("--baud"),
                          QStringLiteral("1200"), QStringLiteral("--format"), QStringLiteral("8E1")}));
    SerialTransport transport(m_waiter);
    LinkParams params = ptyParams();
    params.baudRate = 1200;
    params.parity = LinkParity::Even;
    ASSERT_TRUE(transport.open(params));
    ASSERT_TRUE(transport.send(adu(SimMedium::Rtu, 0, 1, readPdu(0x0D00, 1))));
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(transport.waitForBytes(7, 2000, nullptr), WaitEnd::Done);
    // The bound of 55 ms lies under the 64 ms that the line needs for the whole reply.
    EXPECT_GE(clock.elapsed(), 55);
    EXPECT_EQ(transport.read(1027), kModelCodeReply);
}

TEST_F(SerialTransportTest, MissingDeviceSaysSo)
{
    SerialTransport transport(m_waiter);
    LinkParams params;
    params.portName = QStringLiteral("/dev/ttyQ740-not-there");
    // Needs no simulator. A path that does not exist, a COM name that does not resolve and a blank
    // name each give their own message.
    EXPECT_FALSE(transport.open(params));
    EXPECT_FALSE(transport.isActive());
    EXPECT_EQ(transport.errorText(), QStringLiteral("The serial port /dev/ttyQ740-not-there does not exist."));
    params.portName = QStringLiteral("COM200");
    EXPECT_FALSE(transport.open(params));
    EXPECT_THAT(transport.errorText().toStdString(), HasSubstr("The serial port COM200 does not exist ("));
    // The blank name counts as no port, which shows it is trimmed first.
    params.portName = QStringLiteral("  ");
    EXPECT_FALSE(transport.open(params));
    EXPECT_EQ(transport.errorText(), QStringLiteral("No serial port is selected."));
}

TEST_F(SerialTransportTest, UnsupportedFrameSettingsAreRefused)
{
    ASSERT_TRUE(startSim({QStringLiteral("--rtu")}));
    struct Case
    {
        int baud, dataBits, stopBits;
    };
    for (const Case c : {Case{0, 8, 1}, Case{19200, 6, 1}, Case{19200, 8, 3}}) {
        // The trace packs the case into one number: baud 19200, 6 data bits and 1 stop bit give
        // 1920061.
        SCOPED_TRACE(c.baud * 100 + c.dataBits * 10 + c.stopBits);
        SerialTransport transport(m_waiter);
        LinkParams params = ptyParams();
        params.baudRate = c.baud;
        params.dataBits = c.dataBits;
        params.stopBits = c.stopBits;
        EXPECT_FALSE(transport.open(params));
        EXPECT_THAT(transport.errorText().toStdString(), HasSubstr("cannot be set to"));
    }
}

// Opens a device node we may not use, as an unprivileged user would meet /dev/ttyUSB0.
TEST_F(SerialTransportTest, PermissionDeniedNamesTheDialoutGroup)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Mode 0755 lets another user reach the file inside the directory, so the open fails on the
    // file's own 0600 mode, not on the path.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
    const QString device = dir.filePath(QStringLiteral("ttyUSB7"));
    {
        QFile file(device);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(::chmod(QFile::encodeName(device).constData(), 0600), 0);

    // Root may open anything; take the rights of "nobody" for the open and give them back after.
    const bool root = ::geteuid() == 0;
    if (root) {
        // The group is changed before the user, because after seteuid to 65534 the process could
        // no longer change its group; the restore below does the reverse for the same reason.
        ASSERT_EQ(::setegid(65534), 0);
        ASSERT_EQ(::seteuid(65534), 0);
    }
    SerialTransport transport(m_waiter);
    LinkParams params;
    params.portName = device;
    const bool opened = transport.open(params);
    if (root) {
        ASSERT_EQ(::seteuid(0), 0);
        ASSERT_EQ(::setegid(0), 0);
    }
    EXPECT_FALSE(opened);
    EXPECT_THAT(transport.errorText().toStdString(), HasSubstr("not allowed to open the serial port"));
    EXPECT_THAT(transport.errorText().toStdString(), HasSubstr("\"dialout\" group"));
    EXPECT_THAT(transport.errorText().toStdString(), HasSubstr(device.toStdString()));
}

TEST(SerialPortNames, ComNumbersCountThroughTheDeviceList)
{
    // Only the first field of each entry matters for the COM cases below: COM1 yields the by-id
    // path of entry one.
    const QList<SerialDevice> devices = {
        {QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R-if00-port0"), QStringLiteral("/dev/ttyUSB0"), {}, {}, {}},
        {QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyS0"), {}, {}, {}},
    };
    const struct
    {
        const char *name;
        // COMn counts from 1 through the list, regardless of letter case. COM3 lies past the end
        // and gives an empty result, while COM0 is treated as a plain name under /dev. A full path
        // is kept, a bare name is trimmed and put under /dev/, and an empty name stays empty.
        const char *device;
    } cases[] = {
        {"COM1", "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0"},
        {"com2", "/dev/ttyS0"},
        {"COM3", ""},
        {"COM0", "/dev/COM0"},
        {"/dev/pts/4", "/dev/pts/4"},
        {" ttyACM0 ", "/dev/ttyACM0"},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SerialTransport::resolvePortName(QString::fromLatin1(c.name), devices), QString::fromLatin1(c.device));
    }
}

struct WireCase
{
    const char *name;
    int count;
    int baud;
    LinkParity parity;
    int stopBits;
    int dataBits;
    quint32 expectedMs;
};

TEST(SerialWireTime, CountsStartDataParityAndStopBits)
{
    // Each character costs 1 start bit, the data bits, one bit for either parity kind and the stop
    // bits; the time is rounded up to whole milliseconds. For example, 13 bytes at 11 bits give
    // 143 bits, 119.2 ms at 1200 baud, so 120.
    const WireCase cases[] = {
        {"8N1 at 9600: 10 bits a byte", 8, 9600, LinkParity::None, 1, 8, 9},     // 80 bits = 8.33 ms
        {"8E1 at 1200: 11 bits a byte", 13, 1200, LinkParity::Even, 1, 8, 120},  // 143 bits = 119.2 ms
        {"8N2 at 19200", 256, 19200, LinkParity::None, 2, 8, 147},              // 2816 bits = 146.7 ms
        {"7E1 at 38400 (ASCII)", 17, 38400, LinkParity::Odd, 1, 7, 5},          // 170 bits = 4.4 ms
        {"nothing to send", 0, 9600, LinkParity::None, 1, 8, 0},
    };
    for (const WireCase &c : cases) {
        SCOPED_TRACE(c.name);
        LinkParams params;
        params.baudRate = c.baud;
        params.parity = c.parity;
        params.stopBits = c.stopBits;
        params.dataBits = c.dataBits;
        EXPECT_EQ(SerialTransport::wireTimeMs(c.count, params), c.expectedMs);
    }
}

} // namespace
} // namespace q740::test
