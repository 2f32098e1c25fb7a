/*
 * Runs the same hand-built Modbus exchanges over three media: Modbus TCP, RTU over TCP and RTU on
 * the simulator's pseudo-terminal. SetUp starts the simulator and opens the transport that suits
 * the medium. Each test builds request frames with the RawFrames helpers, sends them, waits for a
 * given byte count and compares the bytes read with the expected frame. The simulator is steered
 * through simCommand, and its request log is then checked. request and expected share a
 * transaction counter, so expected must follow the request it answers.
 */
#include "RawFrames.h"

#include "platform/IWaiter.h"
#include "platform/transport/SerialTransport.h"
#include "platform/transport/TcpTransport.h"
#include "support/SimFixture.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gmock/gmock.h>

namespace q740::test {
namespace {

// The same raw exchanges over Modbus TCP, RTU over TCP and RTU on the pseudo-terminal.
class RawExchangeTest : public SimFixture, public ::testing::WithParamInterface<SimMedium>
{
protected:
    // A failed ASSERT here ends the test before its body runs; TearDown still closes whatever
    // transport was made.
    void SetUp() override
    {
        ASSERT_TRUE(startSim());
        LinkParams params;
        if (GetParam() == SimMedium::Rtu) {
            params.medium = LinkMedium::Serial;
            params.portName = ptyPath();
            // For RTU on the pseudo-terminal the transport is a SerialTransport on the simulator's
            // pty path.
            m_transport = std::make_unique<SerialTransport>(m_waiter);
        } else {
            params.medium = LinkMedium::Tcp;
            params.host = QStringLiteral("127.0.0.1");
            // Both TCP media use TcpTransport and differ only in the simulator port they reach.
            params.tcpPort = GetParam() == SimMedium::Tcp ? tcpPort() : rtuTcpPort();
            params.connectTimeoutMs = 2000;
            m_transport = std::make_unique<TcpTransport>(m_waiter);
        }
        ASSERT_TRUE(m_transport->open(params)) << m_transport->errorText().toStdString();
        ASSERT_TRUE(m_transport->isActive());
    }

    // The transport is closed before the fixture stops the simulator.
    void TearDown() override
    {
        if (m_transport)
            m_transport->close();
        SimFixture::TearDown();
    }

    // The counter is incremented before use, so the first request carries transaction id 1;
    // expected reuses the current id and so describes the answer to the latest request. For RTU
    // media the id does not appear in the frame.
    QByteArray request(quint8 unit, const QByteArray &pdu) { return adu(GetParam(), ++m_transactionId, unit, pdu); }
    QByteArray expected(quint8 unit, const QByteArray &pdu) const { return adu(GetParam(), m_transactionId, unit, pdu); }

    // Sends one request and takes in a reply of replyLength bytes (or what came until the deadline).
    QByteArray exchange(quint8 unit, const QByteArray &pdu, int replyLength, quint32 timeoutMs = 2000)
    {
        if (!m_transport->send(request(unit, pdu))) {
            ADD_FAILURE() << "send failed: " << m_transport->errorText().toStdString();
            return {};
        }
        // The wait's result is ignored: read returns whatever came, up to 1024 bytes, so a short
        // or missing reply shows up in the caller's comparison.
        m_transport->waitForBytes(replyLength, timeoutMs, nullptr);
        return m_transport->read(1024);
    }

    // Expected reply size: for Modbus TCP the 7-byte header (transaction id, protocol, length,
    // unit) precedes the PDU; for RTU one address byte comes before it and two CRC bytes after. A
    // 4-byte PDU gives 11 or 7 bytes.
    int replyLength(int pduLength) const { return GetParam() == SimMedium::Tcp ? 7 + pduLength : 3 + pduLength; }

    EventLoopWaiter m_waiter;
    std::unique_ptr<ILinkTransport> m_transport;
    quint16 m_transactionId = 0;
};

struct ExchangeCase
{
    const char *name;
    quint8 unit;
    QByteArray pdu;
    QByteArray replyPdu;
};

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

TEST_P(RawExchangeTest, ReadsAndWritesHoldingRegistersOfSeveralUnits)
{
    QByteArray wideRead = hex("03FA");
    // A function 3 reply to 125 registers has byte count 0xFA (250) followed by 125 words, of
    // which only the word at address 2 is 1.
    for (int address = 0; address < 125; ++address)
        wideRead += address == 0x0002 ? hex("0001") : hex("0000");
    // The order matters: the write to unit 2 must come before its read back, and the unit 1 read
    // checks that the write did not reach unit 1.
    const ExchangeCase cases[] = {
        {"model code and software number of unit 1", 1, readPdu(0x0D00, 2), hex("0304 0001 007D")},
        {"status word of unit 3", 3, readPdu(0x2520, 1), hex("0302 6004")},
        {"two registers written to unit 2", 2, writePdu(0x1000, {0x1234, 0xABCD}), hex("10 1000 0002")},
        {"read back from unit 2", 2, readPdu(0x1000, 2), hex("0304 1234 ABCD")},
        {"unit 1 keeps its own registers", 1, readPdu(0x1000, 2), hex("0304 0000 0000")},
        {"one register written with function 16", 1, writePdu(0xA600, {0x0001}), hex("10 A600 0001")},
        {"PLC state read back", 1, readPdu(0xA600, 1), hex("0302 0001")},
        {"125 registers in one reply", 2, readPdu(0x0000, 125), wideRead},
        {"126 registers are refused", 1, readPdu(0x0000, 126), hex("83 03")},
    };
    for (const ExchangeCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray reply = exchange(c.unit, c.pdu, replyLength(int(c.replyPdu.size())));
        EXPECT_EQ(reply, expected(c.unit, c.replyPdu));
    }

    EXPECT_EQ(simRegisters(2, 0x1000, 2), (QList<quint16>{0x1234, 0xABCD}));
    const QList<SimRequest> requests = simRequests();
    // Every case, the refused 126-register read included, leaves exactly one entry in the
    // simulator's log.
    ASSERT_EQ(requests.size(), qsizetype(std::size(cases)));
    for (int i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].via.toStdString(), simMediumName(GetParam()));
        EXPECT_EQ(requests[i].unit, cases[i].unit);
        // The ith logged frame carries id i+1 because ids start at 1 and each exchange increments
        // the counter once.
        EXPECT_EQ(requests[i].frame, adu(GetParam(), quint16(i + 1), cases[i].unit, cases[i].pdu));
    }
}

TEST_P(RawExchangeTest, AnUnconfiguredUnitLeavesTheWaitToItsDeadline)
{
    ASSERT_TRUE(m_transport->send(request(9, readPdu(0x0D00, 1))));
    QElapsedTimer clock;
    clock.start();
    // Unit 9 is not configured, so nothing is sent back and the wait can only end at its 300 ms
    // deadline.
    EXPECT_EQ(m_transport->waitForBytes(replyLength(4), 300, nullptr), WaitEnd::Deadline);
    EXPECT_GE(clock.elapsed(), 300);
    EXPECT_EQ(m_transport->bytesAvailable(), 0);
    ASSERT_EQ(simRequests().size(), 1);
    EXPECT_EQ(simRequests().first().action, QStringLiteral("other-unit"));
}

TEST_P(RawExchangeTest, SilenceForOneRequestThenAnswersAgain)
{
    ASSERT_EQ(simCommand(QStringLiteral("silent next 1")), QStringLiteral("OK silent next 1"));
    // The 200 ms timeout keeps the silenced exchange short; an empty result shows that no bytes
    // came.
    EXPECT_TRUE(exchange(1, readPdu(0x0D01, 1), replyLength(4), 200).isEmpty());
    const QByteArray reply = exchange(1, readPdu(0x0D01, 1), replyLength(4));
    EXPECT_EQ(reply, expected(1, hex("0302007D")));

    const QList<SimRequest> requests = simRequests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].action, QStringLiteral("silent"));
    EXPECT_EQ(requests[1].action, QStringLiteral("reply"));
}

TEST_P(RawExchangeTest, ExceptionRepliesForAnAddressRange)
{
    // Unit 1 answers exception 2 for addresses 0x3000-0x30FF, and unit 3 answers exception 6 for
    // every address.
    ASSERT_TRUE(simCommand(QStringLiteral("exception 2 0x3000-0x30FF unit=1")).startsWith(QLatin1String("OK")));
    ASSERT_TRUE(simCommand(QStringLiteral("exception 6 * unit=3")).startsWith(QLatin1String("OK")));
    // The write of two registers at 0x2FFF covers 0x2FFF-0x3000, so it reaches into the range and
    // draws the exception reply 0x90 (0x80 | 16).
    const ExchangeCase cases[] = {
        {"inside the range", 1, readPdu(0x3010, 1), hex("8302")},
        {"overlapping its start", 1, writePdu(0x2FFF, {1, 2}), hex("9002")},
        {"just before it", 1, readPdu(0x2FFF, 1), hex("03020000")},
        {"another unit", 2, readPdu(0x3010, 1), hex("03020000")},
        {"a busy unit", 3, readPdu(0x0D00, 1), hex("8306")},
    };
    for (const ExchangeCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray reply = exchange(c.unit, c.pdu, replyLength(int(c.replyPdu.size())));
        EXPECT_EQ(reply, expected(c.unit, c.replyPdu));
    }
    EXPECT_EQ(simRegisters(1, 0x2FFF, 2), (QList<quint16>{0, 0})) << "a refused write changes nothing";
}

TEST_P(RawExchangeTest, SplitReplyIsAccumulatedUntilComplete)
{
    ASSERT_TRUE(simCommand(QStringLiteral("split 250 head=3")).startsWith(QLatin1String("OK")));
    const int length = replyLength(6);
    // The 6-byte reply PDU gives a length of 13 bytes over Modbus TCP and 9 bytes over RTU.
    ASSERT_TRUE(m_transport->send(request(1, readPdu(0x0D00, 2))));
    // The first part alone, while the rest is still held back by the simulator.
    ASSERT_EQ(m_transport->waitForBytes(3, 2000, nullptr), WaitEnd::Done);
    // Exactly 3 bytes are available: the wait returns once its count is met and does not gather
    // more.
    EXPECT_EQ(m_transport->bytesAvailable(), 3);
    ASSERT_EQ(m_transport->waitForBytes(length, 2000, nullptr), WaitEnd::Done);
    EXPECT_EQ(m_transport->read(1024), expected(1, hex("0304 0001 007D")));
}

TEST_P(RawExchangeTest, CancelEndsAWaitForASilentDrive)
{
    ASSERT_TRUE(simCommand(QStringLiteral("silent unit 1")).startsWith(QLatin1String("OK")));
    ASSERT_TRUE(m_transport->send(request(1, readPdu(0x0D00, 1))));
    bool cancel = false;
    // The timer can fire only because waitForBytes processes events while it waits; the flag is
    // read through the pointer handed to the wait.
    QTimer::singleShot(60, [&cancel] { cancel = true; });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(m_transport->waitForBytes(replyLength(4), 10000, &cancel), WaitEnd::Cancelled);
    // The bound lies far below the 10000 ms deadline, so only the cancel can have ended the wait.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(m_transport->isActive());
}

TEST_P(RawExchangeTest, StaleInputIsDroppedJustBeforeSending)
{
    // A reply that comes too late must not be taken for the answer to the next request.
    ASSERT_TRUE(simCommand(QStringLiteral("delay 150")).startsWith(QLatin1String("OK")));
    ASSERT_TRUE(m_transport->send(request(1, readPdu(0x0D00, 1))));
    // The 20 ms wait ends before the delayed reply, leaving that reply to arrive later.
    EXPECT_EQ(m_transport->waitForBytes(replyLength(4), 20, nullptr), WaitEnd::Deadline);
    ASSERT_TRUE(simCommand(QStringLiteral("delay 0")).startsWith(QLatin1String("OK")));
    // After these 400 ms the late reply sits unread in the transport's input.
    m_waiter.wait(400, nullptr); // the late reply arrives meanwhile

    const QByteArray reply = exchange(1, readPdu(0x0D01, 1), replyLength(4));
    // Only the fresh reply, with the new transaction id, is read, and nothing stays buffered after
    // it.
    EXPECT_EQ(reply, expected(1, hex("0302 007D")));
    EXPECT_EQ(m_transport->bytesAvailable(), 0);
}

// The lambda's strings become the suffix of each test name; "Unknown" is reached only for a value
// outside the three enumerators.
INSTANTIATE_TEST_SUITE_P(Media, RawExchangeTest, ::testing::Values(SimMedium::Tcp, SimMedium::RtuTcp, SimMedium::Rtu),
                         [](const ::testing::TestParamInfo<SimMedium> &info) {
                             switch (info.param) {
                             case SimMedium::Tcp:
                                 return "ModbusTcp";
                             case SimMedium::RtuTcp:
                                 return "RtuOverTcp";
                             case SimMedium::Rtu:
                                 return "RtuOnPty";
                             }
                             return "Unknown";
                         });

} // namespace
} // namespace q740::test
