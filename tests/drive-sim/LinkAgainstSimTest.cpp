// The Modbus engine on the serial and TCP transports against the drive simulator: Modbus TCP,
// RTU frames over TCP and RTU on a pseudo-terminal, with the simulator's faults switched on.

#include "RawFrames.h"
#include "SimLinkSettings.h"

#include "link/KroModbus.h"
#include "link/LinkTestPrinters.h" // tests/link: results print with their texts
#include "platform/IWaiter.h"
#include "platform/transport/TransportFactory.h"
#include "support/SimFixture.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <numeric>

namespace q740::test {
namespace {

// Response time-out handed to the link settings. The silent-drive test relies on it: two attempts
// that go unanswered must take at least 2 × 300 = 600 ms.
constexpr quint32 kResponseMs = 300;
// Attempts per request. A transient result shows up as this many requests in the simulator's log,
// and a fatal one as a single request.
constexpr quint8 kAttempts = 2;

// Runs each test once per medium. SetUp starts the simulator and opens the link on it, so every
// test body begins with a link that is already open.
class LinkAgainstSimTest : public SimFixture, public ::testing::WithParamInterface<SimMedium>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startSim());
        // Every transport the link creates is built for the medium it asks for and shares
        // `m_waiter` with the link, so waits inside the transport run the same event loop.
        m_link.setTransportFactory([this](LinkMedium medium) {
            return std::shared_ptr<ILinkTransport>(createLinkTransport(medium, m_waiter));
        });
        // Records every error event. The event is answered with the next queued answer, or with
        // `meaAbort` once `m_answers` is empty, which lets a test script a retry ahead of time.
        m_link.setErrorEvent([this](TKroModbus_CheckResponseError error, const QString &, bool,
                                    TKroModbus_ErrorEventAction &action) {
            m_errors.append(error);
            action = m_answers.isEmpty() ? meaAbort : m_answers.takeFirst();
        });
        // An ASSERT in SetUp ends the test before its body runs, with the link's open error as the
        // message.
        ASSERT_TRUE(m_link.Open(settings())) << m_link.OpenErrorText().toStdString();
    }

    // The link is closed first, so it is not left talking to a simulator that the fixture's
    // TearDown is about to stop.
    void TearDown() override
    {
        m_link.Close();
        SimFixture::TearDown();
    }

    TKroModbus_Settings settings() const
    {
        // Builds the address for the chosen medium from the simulator's ports and pseudo-terminal
        // path. Only the attempt count is overridden here.
        TKroModbus_Settings s = SimLinkSettings(GetParam(), tcpPort(), rtuTcpPort(), ptyPath(), kResponseMs);
        s.MaxAttempts = kAttempts;
        return s;
    }

    // Declared before `m_link` because `m_link` is constructed with a reference to it; members are
    // initialised in declaration order.
    EventLoopWaiter m_waiter;
    TKroModbus m_link{m_waiter};
    QList<TKroModbus_CheckResponseError> m_errors;
    QList<TKroModbus_ErrorEventAction> m_answers;
};

// Seven requests in all: one identity read, a write and read-back on unit 2, a single write on
// unit 3, a status read, and the longest write and read on unit 1.
TEST_P(LinkAgainstSimTest, ReadsAndWritesHoldingRegistersOfSeveralDrives)
{
    std::array<quint16, 2> identity{};
    ASSERT_TRUE(m_link.ReadHoldingRegisters(1, 0x0D00, identity));
    EXPECT_EQ(identity, (std::array<quint16, 2>{0x0001, 125}));

    const std::array<quint16, 3> written{0x1111, 0x2222, 0xFFFF};
    ASSERT_TRUE(m_link.WriteMultipleRegisters(2, 0x1000, written));
    EXPECT_EQ(simRegisters(2, 0x1000, 3), (QList<quint16>{0x1111, 0x2222, 0xFFFF}));
    std::array<quint16, 3> back{};
    ASSERT_TRUE(m_link.ReadHoldingRegisters(2, 0x1000, back));
    EXPECT_EQ(back, written);

    ASSERT_TRUE(m_link.WriteMultipleRegisters(3, 0xA600, quint16(1)));
    EXPECT_EQ(simRegisters(3, 0xA600), QList<quint16>{1});
    EXPECT_EQ(simRegisters(1, 0xA600), QList<quint16>{0}) << "another drive is not touched";
    quint16 status = 0;
    ASSERT_TRUE(m_link.ReadHoldingRegister(3, 0x2520, status));
    EXPECT_EQ(status, 0x6004) << "ready, run and reference not from the line";

    // The longest frames each way: 123 registers written, 125 read.
    std::array<quint16, 123> ramp{};
    std::iota(ramp.begin(), ramp.end(), quint16(0x4000));
    ASSERT_TRUE(m_link.WriteMultipleRegisters(1, 0xFF00, ramp));
    std::array<quint16, 125> wide{};
    ASSERT_TRUE(m_link.ReadHoldingRegisters(1, 0xFF00, wide));
    EXPECT_TRUE(std::equal(ramp.begin(), ramp.end(), wide.begin()));
    // The 124th word lies past the 123 written, so it is expected to read 0.
    EXPECT_EQ(wide[123], 0);

    EXPECT_TRUE(m_errors.isEmpty());
    // `newRequests()` gives the simulator's log since the previous call. Calling it alone, as
    // other tests do, throws earlier requests away.
    const QList<SimRequest> requests = newRequests();
    ASSERT_EQ(requests.size(), 7) << "one request each, no retries";
    for (const SimRequest &request : requests) {
        EXPECT_EQ(request.via.toStdString(), simMediumName(GetParam()));
        EXPECT_EQ(request.action, QStringLiteral("reply"));
    }
    // The second request is the three-register write to unit 2.
    EXPECT_EQ(requests[1].function, 16);
    EXPECT_EQ(requests[1].unit, 2);
    EXPECT_EQ(requests[1].address, 0x1000);
    EXPECT_EQ(requests[1].count, 3);
}

// One exception code the simulator is told to send, with the result the link is expected to report
// for it.
struct ExceptionCase
{
    quint8 code;
    TKroModbus_CheckResponseError result;
};

TEST_P(LinkAgainstSimTest, EveryExceptionCodeGivesItsResult)
{
    // Codes 9, 12 and 0xFF have no named result of their own and are expected to give the generic
    // fatal exception result.
    const ExceptionCase cases[] = {
        {1, kmeIllegalFunction_Fatal},
        {2, kmeIllegalDataAddress_Fatal},
        {3, kmeIllegalDataValue_Fatal},
        {4, kmeSlaveDeviceFailure_Fatal},
        {5, kmeData_Fatal}, // "acknowledge" is read as a normal reply, and this one has no data
        {6, kmeSlaveDeviceBusy_Transient},
        {7, kmeNegativeAcknowledge_Transient},
        {8, kmeMemoryParityError_Transient},
        {9, kmeExceptionCode_Fatal},
        {10, kmeGatewayPathUnavailable_Transient},
        {11, kmeGatewayTargetDeviceFailedToRespond_Transient},
        {12, kmeExceptionCode_Fatal},
        {0xFF, kmeExceptionCode_Fatal},
    };
    for (const ExceptionCase &c : cases) {
        SCOPED_TRACE(int(c.code));
        // Exception rules add up in the simulator, so the previous case's rule is switched off
        // before the next one is set.
        command(QStringLiteral("exception off"));
        command(QStringLiteral("exception %1 0x3000-0x300F").arg(c.code));
        m_errors.clear();
        // Clears the log so that the count below sees only this case's requests.
        newRequests();

        TKroModbus_RequestSettings rs;
        // Sentinel value: it must survive the failed read unchanged.
        quint16 value = 0xBEEF;
        EXPECT_FALSE(m_link.ReadHoldingRegister(1, 0x3008, value, &rs));
        EXPECT_EQ(value, 0xBEEF) << "a failed read leaves the value alone";
        EXPECT_EQ(rs.ResponseError, c.result);
        EXPECT_EQ(rs.ExceptionCode, c.code);
        EXPECT_EQ(m_errors, QList<TKroModbus_CheckResponseError>{c.result}) << "one error event";
        // A fatal result is reported at once; a transient one is tried again first.
        EXPECT_EQ(newRequests().size(), IsFatalResponseError(c.result) ? 1 : kAttempts);
    }
    command(QStringLiteral("exception off"));
    quint16 value = 0;
    EXPECT_TRUE(m_link.ReadHoldingRegister(1, 0x3008, value));
}

TEST_P(LinkAgainstSimTest, SilentDriveTimesOutThenRaisesTheErrorEvent)
{
    // Requests to unit 2 are received but never answered.
    command(QStringLiteral("silent unit 2"));
    TKroModbus_RequestSettings rs;
    quint16 value = 0x1234;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(m_link.ReadHoldingRegister(2, 0x0D00, value, &rs));
    // Each attempt waits out the full response time: at least 2 × 300 ms.
    EXPECT_GE(clock.elapsed(), qint64(kAttempts * kResponseMs));
    EXPECT_EQ(rs.ResponseError, kmeReceiveResponse_Transient);
    EXPECT_EQ(m_errors, QList<TKroModbus_CheckResponseError>{kmeReceiveResponse_Transient});
    EXPECT_EQ(value, 0x1234);
    const QList<SimRequest> requests = newRequests();
    ASSERT_EQ(requests.size(), kAttempts);
    EXPECT_EQ(requests[0].action, QStringLiteral("silent"));

    // The other drives still answer.
    EXPECT_TRUE(m_link.ReadHoldingRegister(1, 0x0D00, value));
    EXPECT_EQ(value, 1);
}

// Unit 7 is not configured in the simulator. With `kmoAutoIgnoreError` the error is marked ignored
// and no error event is raised, yet both attempts are still made.
TEST_P(LinkAgainstSimTest, AnUnknownAddressIsSilentToo)
{
    TKroModbus_RequestSettings rs;
    rs.Options = TKroModbus_Options(kmoAutoIgnoreError);
    quint16 value = 0;
    EXPECT_FALSE(m_link.ReadHoldingRegister(7, 0x0D00, value, &rs));
    EXPECT_EQ(rs.ResponseError, kmeReceiveResponse_Transient);
    EXPECT_TRUE(rs.ErrorWasIgnored);
    EXPECT_TRUE(m_errors.isEmpty());
    EXPECT_EQ(newRequests().size(), kAttempts);
}

TEST_P(LinkAgainstSimTest, SplitRepliesAreAccumulated)
{
    // `split 80` sends replies in two pieces 80 ms apart, cut at half the reply by default. The
    // setting stays on until changed, so the later write is split as well, there with a two-byte
    // head.
    command(QStringLiteral("split 80"));
    std::array<quint16, 2> identity{};
    ASSERT_TRUE(m_link.ReadHoldingRegisters(1, 0x0D00, identity));
    EXPECT_EQ(identity, (std::array<quint16, 2>{0x0001, 125}));
    command(QStringLiteral("split 80 head=2"));
    ASSERT_TRUE(m_link.WriteMultipleRegisters(1, 0x0100, quint16(77)));
    EXPECT_TRUE(m_errors.isEmpty());
    // Two requests mean neither split reply caused a retry.
    EXPECT_EQ(newRequests().size(), 2);
}

TEST_P(LinkAgainstSimTest, LateReplyIsNotTakenForTheNextOne)
{
    command(QStringLiteral("delay 450"));
    TKroModbus_RequestSettings rs;
    rs.MaxAttempts = 1;
    quint16 value = 0;
    EXPECT_FALSE(m_link.ReadHoldingRegister(1, 0x0D00, value, &rs));
    EXPECT_EQ(rs.ResponseError, kmeReceiveResponse_Transient);
    command(QStringLiteral("delay 0"));
    m_waiter.wait(300, nullptr); // the late reply to 0x0D00 (model code 1) comes in meanwhile

    EXPECT_TRUE(m_link.ReadHoldingRegister(1, 0x0D01, value));
    EXPECT_EQ(value, 125);
}

TEST_P(LinkAgainstSimTest, CancelDuringAWaitEndsTheRequest)
{
    // The link is reopened with an 8000 ms response time, so only the cancel flag can end the wait
    // within the 4000 ms checked below.
    TKroModbus_Settings slow = settings();
    slow.Timeout.Response = 8000;
    ASSERT_TRUE(m_link.Open(slow));
    command(QStringLiteral("silent unit 1"));
    bool cancel = false;
    // Fires from the event loop that the link's waiter runs while the request waits; the link sees
    // the flag about 80 ms in.
    QTimer::singleShot(80, [&cancel] { cancel = true; });
    TKroModbus_RequestSettings rs;
    rs.Cancel = &cancel;
    quint16 value = 0;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(m_link.ReadHoldingRegister(1, 0x0D00, value, &rs));
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_EQ(rs.ResponseError, kmeCancelled);
    // Cancelling raises no error event, sends no retry and leaves the link open.
    EXPECT_TRUE(m_errors.isEmpty());
    EXPECT_EQ(newRequests().size(), 1);
    EXPECT_TRUE(m_link.IsLinkActive());
}

TEST_P(LinkAgainstSimTest, CommandWordReadModifyWriteRunsAndResetsTheDrive)
{
    // Simulated time moves only on `clock step`, so the status and output read below depend on
    // that one step and not on how long the test takes.
    command(QStringLiteral("clock manual"));
    // Set-up writes on unit 2 before the run bit is set. The value written to 0x2502 is the value
    // 0x0C11 is expected to show after the step.
    ASSERT_TRUE(m_link.WriteMultipleRegisters(2, 0x0002, quint16(2)));
    ASSERT_TRUE(m_link.WriteMultipleRegisters(2, 0x0005, quint16(3)));
    ASSERT_TRUE(m_link.WriteMultipleRegisters(2, 0x2502, quint16(2500)));
    // The keypad's way: read the command word, set or clear bits, write it back; the reset bit is
    // never cleared by the master.
    const auto setBits = [this](quint16 bits) {
        quint16 word = 0;
        EXPECT_TRUE(m_link.ReadHoldingRegister(2, 0x2501, word));
        EXPECT_TRUE(m_link.WriteMultipleRegisters(2, 0x2501, quint16(word | bits)));
    };
    quint16 status = 0;
    quint16 output = 0;
    setBits(0x0001);
    command(QStringLiteral("clock step 2500"));
    ASSERT_TRUE(m_link.ReadHoldingRegister(2, 0x2520, status));
    ASSERT_TRUE(m_link.ReadHoldingRegister(2, 0x0C11, output));
    EXPECT_EQ(status, 0x0185);
    EXPECT_EQ(output, 2500);
    // Each trip code in turn: the trip must set status bit 0x0008, and setting command bit 0x0008
    // must bring status back to 0x0004.
    for (int code : {14, 29}) {
        command(QStringLiteral("fault 2 %1").arg(code));
        ASSERT_TRUE(m_link.ReadHoldingRegister(2, 0x2520, status));
        EXPECT_EQ(status & 0x0008, 0x0008) << code;
        setBits(0x0008);
        ASSERT_TRUE(m_link.ReadHoldingRegister(2, 0x2520, status));
        EXPECT_EQ(status, 0x0004) << "reset " << code;
        quint16 word = 0;
        ASSERT_TRUE(m_link.ReadHoldingRegister(2, 0x2501, word));
        EXPECT_EQ(word, 0) << "run dropped by the trip, reset bit taken back";
    }
    std::array<quint16, 3> log{};
    ASSERT_TRUE(m_link.ReadHoldingRegisters(2, 0x0C2D, log));
    // The three words starting at 0x0C2D are expected to hold 0, 29 and 14 after the two trips.
    EXPECT_EQ(log, (std::array<quint16, 3>{0, 29, 14}));
    EXPECT_TRUE(m_errors.isEmpty());
}

// Runs every test above on all three media, named readably in the test output.
INSTANTIATE_TEST_SUITE_P(Media, LinkAgainstSimTest, ::testing::Values(SimMedium::Tcp, SimMedium::RtuTcp, SimMedium::Rtu),
                         [](const ::testing::TestParamInfo<SimMedium> &info) {
                             return std::string(info.param == SimMedium::Tcp      ? "ModbusTcp"
                                                : info.param == SimMedium::RtuTcp ? "RtuOverTcp"
                                                                                  : "RtuOnPty");
                         });

// Faults only RTU framing has.
class RtuFramedLinkTest : public LinkAgainstSimTest
{
};

// `badcrc 1` corrupts the CRC of the next reply only. The queued `meaRetry` makes the link read
// again and succeed; for the second bad CRC the queue is empty, so the event is answered with
// Abort.
TEST_P(RtuFramedLinkTest, BadCrcIsFatalAndRetryReadsAgain)
{
    command(QStringLiteral("badcrc 1"));
    m_answers = {meaRetry};
    TKroModbus_RequestSettings rs;
    quint16 value = 0;
    EXPECT_TRUE(m_link.ReadHoldingRegister(1, 0x0D01, value, &rs));
    EXPECT_EQ(value, 125);
    // A single event, even though the read was retried.
    EXPECT_EQ(m_errors, QList<TKroModbus_CheckResponseError>{kmeRtu_Crc_Fatal});
    const QList<SimRequest> requests = newRequests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].action, QStringLiteral("reply,bad-crc"));

    command(QStringLiteral("badcrc 1"));
    EXPECT_FALSE(m_link.ReadHoldingRegister(1, 0x0D01, value, &rs)) << "answered Abort";
    EXPECT_EQ(rs.ResponseError, kmeRtu_Crc_Fatal);
}

// Only media that frame replies as RTU carry a CRC.
INSTANTIATE_TEST_SUITE_P(Media, RtuFramedLinkTest, ::testing::Values(SimMedium::RtuTcp, SimMedium::Rtu),
                         [](const ::testing::TestParamInfo<SimMedium> &info) {
                             return std::string(info.param == SimMedium::RtuTcp ? "RtuOverTcp" : "RtuOnPty");
                         });

// Faults of a TCP connection.
class TcpLinkTest : public LinkAgainstSimTest
{
};

TEST_P(TcpLinkTest, DroppedConnectionIsMadeAgain)
{
    quint16 value = 0;
    ASSERT_TRUE(m_link.ReadHoldingRegister(1, 0x0D00, value));
    command(QStringLiteral("drop"));
    // Gives the link time to see the close before its state is checked.
    m_waiter.wait(100, nullptr);
    EXPECT_TRUE(m_link.IsLinkActive());
    ASSERT_TRUE(m_link.ReadHoldingRegister(1, 0x0D01, value));
    EXPECT_EQ(value, 125);

    // Closed on receipt of the request: that attempt gets nothing, the next one connects again.
    command(QStringLiteral("drop next 1"));
    TKroModbus_RequestSettings rs;
    ASSERT_TRUE(m_link.ReadHoldingRegister(1, 0x2520, value, &rs));
    EXPECT_EQ(value, 0x6004);
    EXPECT_TRUE(m_errors.isEmpty());

    const QList<SimRequest> requests = newRequests();
    ASSERT_EQ(requests.size(), 4);
    EXPECT_EQ(requests[2].action, QStringLiteral("drop"));
    EXPECT_NE(requests[0].connection, requests[1].connection);
    EXPECT_NE(requests[2].connection, requests[3].connection);
}

INSTANTIATE_TEST_SUITE_P(Media, TcpLinkTest, ::testing::Values(SimMedium::Tcp, SimMedium::RtuTcp),
                         [](const ::testing::TestParamInfo<SimMedium> &info) {
                             return std::string(info.param == SimMedium::Tcp ? "ModbusTcp" : "RtuOverTcp");
                         });

class ModbusTcpLinkTest : public LinkAgainstSimTest
{
};

// `badtid 1` gives the next reply a wrong transaction id. The link tries again without raising an
// event, and both frames start with the same two-byte transaction id.
TEST_P(ModbusTcpLinkTest, WrongTransactionIdIsTriedAgainWithoutAnEvent)
{
    command(QStringLiteral("badtid 1"));
    quint16 value = 0;
    EXPECT_TRUE(m_link.ReadHoldingRegister(1, 0x0D01, value));
    EXPECT_EQ(value, 125);
    EXPECT_TRUE(m_errors.isEmpty());
    const QList<SimRequest> requests = newRequests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].frame.left(2), requests[1].frame.left(2)) << "the same transaction id in every attempt";
}

// Only Modbus TCP carries a transaction id.
INSTANTIATE_TEST_SUITE_P(Media, ModbusTcpLinkTest, ::testing::Values(SimMedium::Tcp));

// The pseudo-terminal vanishing, as an unplugged USB adapter does.
class PtyLinkTest : public LinkAgainstSimTest
{
};

// `killSim()` makes the pseudo-terminal vanish. The next request must fail as a closed link, not
// as a time-out, and the link must report itself inactive.
TEST_P(PtyLinkTest, DeviceGoneClosesTheLink)
{
    quint16 value = 0;
    ASSERT_TRUE(m_link.ReadHoldingRegister(1, 0x0D00, value));
    killSim();
    m_waiter.wait(50, nullptr);
    TKroModbus_RequestSettings rs;
    EXPECT_FALSE(m_link.ReadHoldingRegister(1, 0x0D00, value, &rs));
    EXPECT_EQ(rs.ResponseError, kmeLinkClosed_Fatal);
    EXPECT_FALSE(m_link.IsLinkActive());
}

TEST_P(PtyLinkTest, DeviceGoneDuringAWaitEndsTheRequest)
{
    TKroModbus_Settings slow = settings();
    slow.Timeout.Response = 8000;
    ASSERT_TRUE(m_link.Open(slow));
    command(QStringLiteral("silent unit 1"));
    // The simulator is killed 100 ms into an 8000 ms wait. The request must end well before the
    // wait would have run out.
    QTimer::singleShot(100, [this] { killSim(); });
    TKroModbus_RequestSettings rs;
    quint16 value = 0;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(m_link.ReadHoldingRegister(1, 0x0D00, value, &rs));
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_EQ(rs.ResponseError, kmeLinkClosed_Fatal);
    EXPECT_FALSE(m_link.IsLinkActive());
}

INSTANTIATE_TEST_SUITE_P(Media, PtyLinkTest, ::testing::Values(SimMedium::Rtu));

} // namespace
} // namespace q740::test
