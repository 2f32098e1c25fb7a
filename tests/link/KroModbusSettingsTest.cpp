// Link settings: defaults, the text setters of the settings window, and what a transport gets.

#include "link/KroModbusSettings.h"

#include <gtest/gtest.h>

namespace {

TEST(LinkSettings, ClearGivesTheDefaults)
{
    TKroModbus_Settings s;
    s.Debugging = true;
    s.Delay.BetweenCommands = 1;
    s.MaxAttempts = 0;
    s.Medium = kmmModbusTcp;
    s.TcpHost = QStringLiteral("10.0.0.1");
    s.Clear();

    EXPECT_FALSE(s.Debugging);
    EXPECT_EQ(s.Delay.BetweenCommands, 50u);
    EXPECT_EQ(s.Delay.TransientError, 100u);
    EXPECT_EQ(s.MaxAttempts, 5);
    EXPECT_EQ(s.Medium, kmmModbusRtu);
    EXPECT_TRUE(s.Options.isEmpty());
    EXPECT_EQ(s.SerialBaud, 9600u);
    EXPECT_FALSE(s.SerialEcho);
    EXPECT_EQ(s.SerialInterface, msiRs232);
    EXPECT_EQ(s.SerialParity, mspNone);
    EXPECT_EQ(s.SerialPort, 1);
    EXPECT_EQ(s.SerialStopBits, msbOne);
    EXPECT_EQ(s.TcpHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(s.TcpPort, 502);
    EXPECT_EQ(s.Timeout.Connect, 5000u);
    EXPECT_EQ(s.Timeout.Response, 100u);
}

// Each row starts the four number fields at 7 and sends the same text to all four setters, so the
// four must parse alike. A result of 7 means the setter refused the text and kept the old value.
TEST(LinkSettings, NumberSettersKeepTheOldValueForText)
{
    struct Row
    {
        const char *text;
        quint32 expected; // starting from 7 in every field
    };
    // Spaces around the digits are accepted (" 30 " gives 30) and "0" is a real value. Letters,
    // empty text, a minus sign, trailing letters and a decimal point all leave the field at 7.
    const Row rows[] = {
        {"250", 250}, {" 30 ", 30}, {"0", 0}, {"abc", 7}, {"", 7}, {"-5", 7}, {"12x", 7}, {"1.5", 7},
    };
    for (const Row &row : rows) {
        TKroModbus_Settings s;
        s.Delay.BetweenCommands = 7;
        s.SerialBaud = 7;
        s.TcpPort = 7;
        s.Timeout.Response = 7;
        const QString text = QString::fromLatin1(row.text);
        s.SetBetweenCommandsText(text);
        s.SetSerialBaudText(text);
        s.SetTcpPortText(text);
        s.SetResponseTimeoutText(text);
        EXPECT_EQ(s.Delay.BetweenCommands, row.expected) << row.text;
        EXPECT_EQ(s.SerialBaud, row.expected) << row.text;
        EXPECT_EQ(s.TcpPort, row.expected) << row.text;
        EXPECT_EQ(s.Timeout.Response, row.expected) << row.text;
    }
}

TEST(LinkSettings, NumberSettersRefuseWhatTheFieldCannotHold)
{
    TKroModbus_Settings s;
    // 70000 is above 65535, the largest 16-bit value, so the port keeps its default 502 rather
    // than wrapping.
    s.SetTcpPortText(QStringLiteral("70000"));
    EXPECT_EQ(s.TcpPort, 502);
    s.SetResponseTimeoutText(QStringLiteral("40000")); // beyond 16 bits, fine in 32
    EXPECT_EQ(s.Timeout.Response, 40000u);
    // 4294967296 is one past the largest 32-bit value, so the previous 40000 stays.
    s.SetResponseTimeoutText(QStringLiteral("4294967296"));
    EXPECT_EQ(s.Timeout.Response, 40000u);
}

TEST(LinkSettings, ParityFromTheFirstKeywordContained)
{
    struct Row
    {
        const char *text;
        TKroModbus_SerialParity expected; // starting from mspSpace
    };
    // The match ignores case ("MARK", "space") and a keyword may sit anywhere in the text. "odd or
    // even" gives Even, so the setter's own keyword order decides, not the position in the text.
    // "nothing" gives None because it contains "no". Text with no keyword keeps mspSpace.
    const Row rows[] = {
        {"No Parity", mspNone},   {"Odd Parity", mspOdd},   {"Even Parity", mspEven}, {"MARK", mspMark},
        {"space", mspSpace},      {"odd or even", mspEven}, {"nothing", mspNone},     {"xyz", mspSpace},
        {"", mspSpace},
    };
    for (const Row &row : rows) {
        TKroModbus_Settings s;
        s.SerialParity = mspSpace;
        s.SetSerialParityText(QString::fromLatin1(row.text));
        EXPECT_EQ(s.SerialParity, row.expected) << row.text;
    }
}

TEST(LinkSettings, StopBitsFromTheFirstKeywordContained)
{
    struct Row
    {
        const char *text;
        TKroModbus_SerialStopBits expected; // starting from msbTwo
    };
    // "12" gives One because it holds "1" but not "1.5". "2 Stop Bits" has no "1", so it reaches
    // Two. "none" holds no keyword and keeps msbTwo.
    const Row rows[] = {
        {"1 Stop Bit", msbOne}, {"2 Stop Bits", msbTwo}, {"1.5 Stop Bits", msbOneAndOneHalf},
        {"12", msbOne},         {"none", msbTwo},
    };
    for (const Row &row : rows) {
        TKroModbus_Settings s;
        s.SerialStopBits = msbTwo;
        s.SetSerialStopBitsText(QString::fromLatin1(row.text));
        EXPECT_EQ(s.SerialStopBits, row.expected) << row.text;
    }
}

TEST(LinkSettings, Getters)
{
    TKroModbus_Settings s;
    // The echo flag is reported for the serial Modbus media (the default RTU and ASCII) but not
    // for kmmTcpIp, even though SerialEcho stays true.
    s.SerialEcho = true;
    EXPECT_TRUE(s.GetSerialEcho());
    s.Medium = kmmModbusAscii;
    EXPECT_TRUE(s.GetSerialEcho());
    s.Medium = kmmTcpIp;
    EXPECT_FALSE(s.GetSerialEcho());

    // Only RS-485 reports true: the default RS-232 and RS-422 both give false.
    EXPECT_FALSE(s.GetSerialInterface());
    s.SerialInterface = msiRs422;
    EXPECT_FALSE(s.GetSerialInterface());
    s.SerialInterface = msiRs485;
    EXPECT_TRUE(s.GetSerialInterface());

    s.TcpHost = QStringLiteral("  127.0.0.1 ");
    EXPECT_EQ(s.GetTcpHost(), QStringLiteral("127.0.0.1"));

    // With no SerialDevice the name is built from the port number, so 3 gives "COM3". A non-empty
    // SerialDevice replaces it.
    s.SerialPort = 3;
    EXPECT_EQ(s.GetSerialPortName(), QStringLiteral("COM3"));
    s.SerialDevice = QStringLiteral("/dev/pts/7");
    EXPECT_EQ(s.GetSerialPortName(), QStringLiteral("/dev/pts/7"));
}

TEST(LinkSettings, SerialTransportParameters)
{
    // RTU uses 8 data bits, and choosing RS-485 turns on rs485Direction in the transport
    // parameters.
    TKroModbus_Settings s;
    s.Medium = kmmModbusRtu;
    s.SerialBaud = 19200;
    s.SerialParity = mspEven;
    s.SerialStopBits = msbTwo;
    s.SerialInterface = msiRs485;
    s.SerialDevice = QStringLiteral("/dev/ttyUSB1");
    q740::LinkParams p;
    QString reason;
    ASSERT_TRUE(s.GetLinkParams(p, reason));
    EXPECT_EQ(p.medium, q740::LinkMedium::Serial);
    EXPECT_EQ(p.portName, QStringLiteral("/dev/ttyUSB1"));
    EXPECT_EQ(p.baudRate, 19200);
    EXPECT_EQ(p.parity, q740::LinkParity::Even);
    EXPECT_EQ(p.stopBits, 2);
    EXPECT_EQ(p.dataBits, 8);
    EXPECT_TRUE(p.rs485Direction);

    // ASCII framing switches to 7 data bits.
    s.Medium = kmmModbusAscii;
    s.SerialParity = mspOdd;
    ASSERT_TRUE(s.GetLinkParams(p, reason));
    EXPECT_EQ(p.dataBits, 7);
    EXPECT_EQ(p.parity, q740::LinkParity::Odd);
}

TEST(LinkSettings, SerialFormatsTheSystemCannotSet)
{
    // A default settings object is an RTU link. Mark parity and 1.5 stop bits both make
    // GetLinkParams fail, with a reason naming the setting.
    TKroModbus_Settings s;
    q740::LinkParams p;
    QString reason;
    s.SerialParity = mspMark;
    EXPECT_FALSE(s.GetLinkParams(p, reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("parity")));
    s.SerialParity = mspNone;
    s.SerialStopBits = msbOneAndOneHalf;
    EXPECT_FALSE(s.GetLinkParams(p, reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("1.5")));
}

TEST(LinkSettings, TcpTransportParameters)
{
    TKroModbus_Settings s;
    // kmmTcpIp maps to the TCP transport. The host is trimmed of its leading space and the connect
    // timeout is passed through.
    s.Medium = kmmTcpIp;
    s.TcpHost = QStringLiteral(" 127.0.0.1");
    s.TcpPort = 1502;
    s.Timeout.Connect = 750;
    q740::LinkParams p;
    QString reason;
    ASSERT_TRUE(s.GetLinkParams(p, reason));
    EXPECT_EQ(p.medium, q740::LinkMedium::Tcp);
    EXPECT_EQ(p.host, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(p.tcpPort, 1502);
    EXPECT_EQ(p.connectTimeoutMs, 750u);

    // kmmRadio has no transport, so GetLinkParams fails with this fixed reason.
    s.Medium = kmmRadio;
    EXPECT_FALSE(s.GetLinkParams(p, reason));
    EXPECT_EQ(reason, QStringLiteral("Invalid medium selected."));
}

TEST(LinkSettings, WireTime)
{
    struct Row
    {
        TKroModbus_Medium medium;
        quint32 baud;
        TKroModbus_SerialParity parity;
        TKroModbus_SerialStopBits stopBits;
        int bytes;
        quint32 ms;
    };
    // Bits per character are start bit + data bits (8 RTU, 7 ASCII) + 1 if parity + stop bits,
    // times bytes, divided by baud and rounded up to whole ms. For example, 1200 baud with even
    // parity and one stop bit gives 11 bits, and 20 bytes take 220 bits or 183.3 ms, so 184. Zero
    // bytes, zero baud and both TCP media give 0.
    const Row rows[] = {
        {kmmModbusRtu, 9600, mspNone, msbOne, 17, 18},     // 170 bits: 17.7 ms
        {kmmModbusRtu, 1200, mspEven, msbOne, 20, 184},    // 11 bits a character: 183.3 ms
        {kmmModbusRtu, 1200, mspNone, msbTwo, 43, 395},    // 473 bits: 394.2 ms
        {kmmModbusAscii, 9600, mspNone, msbOne, 96, 90},   // 9 bits a character: exactly 90 ms
        {kmmModbusRtu, 115200, mspNone, msbOne, 1, 1},     // rounded up
        {kmmModbusRtu, 9600, mspNone, msbOne, 0, 0},
        {kmmModbusRtu, 0, mspNone, msbOne, 17, 0},
        {kmmModbusTcp, 9600, mspNone, msbOne, 17, 0},
        {kmmTcpIp, 9600, mspNone, msbOne, 17, 0},
    };
    for (const Row &row : rows) {
        TKroModbus_Settings s;
        s.Medium = row.medium;
        s.SerialBaud = row.baud;
        s.SerialParity = row.parity;
        s.SerialStopBits = row.stopBits;
        EXPECT_EQ(s.WireTimeMs(row.bytes), row.ms) << int(row.medium) << " " << row.baud << " " << row.bytes;
    }
}

TEST(RequestSettings, ClearResetsEveryField)
{
    // Clear also drops the Cancel pointer, so the request no longer refers to the local flag.
    bool cancel = true;
    TKroModbus_RequestSettings rs;
    rs.Debugging = true;
    rs.Cancel = &cancel;
    rs.ErrorWasIgnored = true;
    rs.FunctionCode = 4;
    rs.MaxAttempts = 2;
    rs.Options = kmoAutoIgnoreError;
    rs.ResponseError = kmeRtu_Crc_Fatal;
    rs.ExceptionCode = 2;
    rs.ReplyRejected = true;
    rs.Clear();
    EXPECT_FALSE(rs.Debugging);
    EXPECT_EQ(rs.Cancel, nullptr);
    EXPECT_FALSE(rs.ErrorWasIgnored);
    EXPECT_EQ(rs.FunctionCode, 0);
    EXPECT_EQ(rs.MaxAttempts, 0);
    EXPECT_TRUE(rs.Options.isEmpty());
    EXPECT_EQ(rs.ResponseError, kmeNone);
    EXPECT_EQ(rs.ExceptionCode, 0);
    EXPECT_FALSE(rs.ReplyRejected);
}

} // namespace
