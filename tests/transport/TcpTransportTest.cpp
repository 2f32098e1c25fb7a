/*
 * Tests a TCP transport against a simulator started by the fixture and against bare Qt servers. It
 * covers reconnecting after the peer closes, ending a wait early when the connection drops, how
 * long the waiter's idle steps may block, and refusing unreachable, non-loopback or
 * non-dotted-IPv4 hosts before any connection is made. Each test builds its own transport over an
 * event-loop waiter and opens it with loopback parameters. It sends read requests built with adu
 * and readPdu, then checks the replies, the connection counts and the error text. Two scoped
 * helpers, one setting an environment flag and one capturing the message log, put the earlier
 * state back when they end.
 */
#include "RawFrames.h"

#include "platform/IWaiter.h"
#include "platform/transport/TcpTransport.h"
#include "support/SimFixture.h"

#include <QElapsedTimer>
#include <algorithm>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace q740::test {
namespace {

// Adds to the simulator fixture a shared waiter and two helpers that the simulator tests use to
// open a transport and exchange one request.
class TcpTransportTest : public SimFixture
{
protected:
    // Builds a TCP link to the loopback address on the given port, with a 2000 ms connect limit so
    // that a refused or silent port fails the open quickly.
    LinkParams loopbackParams(quint16 port) const
    {
        LinkParams params;
        params.medium = LinkMedium::Tcp;
        params.host = QStringLiteral("127.0.0.1");
        params.tcpPort = port;
        params.connectTimeoutMs = 2000;
        return params;
    }

    // Sends a read of one register at 0x0D00 to unit 1 under the given transaction id, waits for
    // at least 11 bytes (the length of kModelCodeReply) and reads up to 1024. A failed send is
    // recorded as a test failure and returns an empty array, so any comparison after it fails too.
    // The wait's result is ignored, so a time-out shows as a short or empty read.
    QByteArray readModelCode(TcpTransport &transport, quint16 transactionId, quint32 timeoutMs = 2000)
    {
        if (!transport.send(adu(SimMedium::Tcp, transactionId, 1, readPdu(0x0D00, 1)))) {
            ADD_FAILURE() << "send failed: " << transport.errorText().toStdString();
            return {};
        }
        transport.waitForBytes(11, timeoutMs, nullptr);
        return transport.read(1024);
    }

    // Waiter shared by the fixture's transports; a test that must record idle steps makes its own
    // waiter instead.
    EventLoopWaiter m_waiter;
};

// Sets Q740_TEST_LOOPBACK_ONLY for one test and puts the old value back.
class LoopbackOnlyScope
{
public:
    // Remembers whether the variable was set and its old value before overwriting it, so the
    // destructor can tell "unset" apart from "set to empty".
    explicit LoopbackOnlyScope(const char *value)
        : m_had(qEnvironmentVariableIsSet(kName))
        , m_old(qgetenv(kName))
    {
        qputenv(kName, value);
    }
    ~LoopbackOnlyScope()
    {
        // Restores the exact earlier state: the old value if there was one, otherwise removes the
        // variable, so later tests see the environment unchanged.
        if (m_had)
            qputenv(kName, m_old);
        else
            qunsetenv(kName);
    }

private:
    // The variable TcpTransport::loopbackOnly() reads, as the test below asserts right after
    // setting it to 1.
    static constexpr const char *kName = "Q740_TEST_LOOPBACK_ONLY";
    bool m_had;
    QByteArray m_old;
};

// Whole reply expected for transaction 1. Tests that send another transaction id compare only from
// byte 2 on, leaving out the bytes that depend on that id.
const QByteArray kModelCodeReply = QByteArray::fromHex("000100000005010302 0001");

// The simulator's drop command closes the idle connection. The transport must stay active and open
// a second connection by itself on the next send, and the simulator must see the two requests
// arrive on different connections.
TEST_F(TcpTransportTest, ConnectionClosedByTheGatewayIsMadeAgainBeforeTheNextSend)
{
    ASSERT_TRUE(startSim({QStringLiteral("--tcp")}));
    TcpTransport transport(m_waiter);
    ASSERT_TRUE(transport.open(loopbackParams(tcpPort()))) << transport.errorText().toStdString();
    EXPECT_EQ(readModelCode(transport, 1), kModelCodeReply);

    ASSERT_EQ(simCommand(QStringLiteral("drop")), QStringLiteral("OK drop 1"));
    // The short wait lets the event loop deliver the disconnect, so the next send meets a socket
    // that is already closed instead of racing the close.
    m_waiter.wait(100, nullptr); // let the close reach us
    EXPECT_TRUE(transport.isActive()) << "an idle close by the gateway does not end the link";

    const QByteArray reply = readModelCode(transport, 2);
    EXPECT_EQ(reply.mid(2), kModelCodeReply.mid(2));
    // Each connection made is counted, so 2 means exactly one reconnect.
    EXPECT_EQ(transport.connectionCount(), 2);
    const QList<SimRequest> requests = simRequests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_NE(requests[0].connection, requests[1].connection);
}

// The simulator is set to drop the connection on the next request. The 8000 ms wait must end well
// within 4000 ms because the disconnect ends it, and it reports Deadline. The link is then not
// connected but still active, and the next read connects again.
TEST_F(TcpTransportTest, ConnectionDroppedDuringAWaitEndsItEarlyAndTheNextSendConnectsAgain)
{
    ASSERT_TRUE(startSim({QStringLiteral("--tcp")}));
    TcpTransport transport(m_waiter);
    ASSERT_TRUE(transport.open(loopbackParams(tcpPort())));
    ASSERT_TRUE(simCommand(QStringLiteral("drop next 1")).startsWith(QLatin1String("OK")));

    ASSERT_TRUE(transport.send(adu(SimMedium::Tcp, 1, 1, readPdu(0x0D00, 1))));
    QElapsedTimer clock;
    clock.start();
    // Deadline is reported even though the time limit was not reached; only the elapsed-time check
    // shows that the wait ended early.
    EXPECT_EQ(transport.waitForBytes(11, 8000, nullptr), WaitEnd::Deadline);
    EXPECT_LT(clock.elapsed(), 4000) << "a closed connection cannot bring a reply; the wait ends";
    EXPECT_FALSE(transport.isConnected());
    EXPECT_TRUE(transport.isActive());

    EXPECT_EQ(readModelCode(transport, 2).mid(2), kModelCodeReply.mid(2));
    EXPECT_EQ(transport.connectionCount(), 2);
}

// Passes every wait on to the event-loop wait and notes what its device steps may block.
class StepRecordingWaiter : public IWaiter
{
public:
    // Wraps a non-empty idle step so that each call logs its maxMs before running the original. An
    // empty step is passed on empty, so a wait without a step records nothing. The lambda holds
    // idleStep by reference, which works because m_inner.wait returns before this call does.
    WaitEnd wait(quint32 timeoutMs, const bool *cancel, const std::function<bool()> &done = {},
                 const IdleStep &idleStep = {}) override
    {
        IdleStep recorded;
        if (idleStep) {
            recorded = [this, &idleStep](int maxMs) {
                stepLimits << maxMs;
                idleStep(maxMs);
            };
        }
        return m_inner.wait(timeoutMs, cancel, done, recorded);
    }
    qint64 nowMs() const override { return m_inner.nowMs(); }

    // Every maxMs handed to an idle step, in order; the test clears it before the part it
    // measures.
    QList<int> stepLimits;

private:
    EventLoopWaiter m_inner;
};

// The simulator sends 3 reply bytes at once and the rest 300 ms later. The wait for 1 byte must
// end on the first chunk. The wait for 11 must spend the gap in idle steps limited to at most
// EventLoopWaiter::kPumpIntervalMs and at least 1 ms.
TEST_F(TcpTransportTest, ReplyWaitEndsOnTheFirstBytesAndBlocksOnTheSocketBetweenMessages)
{
    ASSERT_TRUE(startSim({QStringLiteral("--tcp")}));
    StepRecordingWaiter waiter;
    TcpTransport transport(waiter);
    ASSERT_TRUE(transport.open(loopbackParams(tcpPort())));
    // The first three bytes of the reply now, the rest 300 ms later.
    ASSERT_TRUE(simCommand(QStringLiteral("split 300 head=3")).startsWith(QLatin1String("OK")));

    ASSERT_TRUE(transport.send(adu(SimMedium::Tcp, 1, 1, readPdu(0x0D00, 1))));
    // Cleared after the send, so only the steps taken by the two waits are checked.
    waiter.stepLimits.clear();
    EXPECT_EQ(transport.waitForBytes(1, 8000, nullptr), WaitEnd::Done);
    EXPECT_GE(transport.bytesAvailable(), 1);
    // Fewer than 11 bytes shows the first wait returned on the 3-byte head, before the delayed
    // tail arrived.
    EXPECT_LT(transport.bytesAvailable(), 11) << "the wait ended on the first bytes, not on the whole reply";

    EXPECT_EQ(transport.waitForBytes(11, 8000, nullptr), WaitEnd::Done);
    EXPECT_EQ(transport.read(1024), kModelCodeReply);
    // The 300 ms gap was spent blocking on the socket in steps of up to 10 ms between message runs.
    ASSERT_FALSE(waiter.stepLimits.isEmpty());
    EXPECT_EQ(*std::max_element(waiter.stepLimits.begin(), waiter.stepLimits.end()), EventLoopWaiter::kPumpIntervalMs);
    EXPECT_GE(*std::min_element(waiter.stepLimits.begin(), waiter.stepLimits.end()), 1);
}

TEST_F(TcpTransportTest, RefusedConnectionSaysSo)
{
    // A server bound to port 0 gets a free port from the system; once it is destroyed, an open to
    // that port meets a refusal.
    quint16 port = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    } // closed again: nothing listens there now
    TcpTransport transport(m_waiter);
    EXPECT_FALSE(transport.open(loopbackParams(port)));
    EXPECT_FALSE(transport.isActive());
    // The error must name host:port and say "refused"; the link must stay inactive and a later
    // send must fail.
    EXPECT_THAT(transport.errorText().toStdString(), HasSubstr(QStringLiteral("127.0.0.1:%1").arg(port).toStdString()));
    EXPECT_THAT(transport.errorText().toStdString(), HasSubstr("refused"));
    EXPECT_FALSE(transport.send(QByteArray("\x01\x02", 2)));
}

// An address of this machine that is not loopback (packets to it would stay on the machine
// anyway), or one of the documentation range that no network routes.
QString otherHost()
{
    // Only IPv4 is taken, since the transport accepts dotted IPv4 alone; with no such address, the
    // fallback is 192.0.2.1.
    const QList<QHostAddress> addresses = QNetworkInterface::allAddresses();
    for (const QHostAddress &address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    }
    return QStringLiteral("192.0.2.1");
}

// With the flag at 1, each non-loopback host, one of this machine's own addresses included, is
// refused by open before a connection is counted. The error names the flag setting and the host,
// and the transport stays inactive, so sends fail.
TEST_F(TcpTransportTest, LoopbackOnlyModeRefusesEveryOtherHostBeforeConnecting)
{
    const LoopbackOnlyScope scope("1");
    ASSERT_TRUE(TcpTransport::loopbackOnly());
    const QStringList hosts = {otherHost(), QStringLiteral("192.168.1.10"), QStringLiteral("10.0.0.1")};
    for (const QString &host : hosts) {
        SCOPED_TRACE(host.toStdString());
        TcpTransport transport(m_waiter);
        // The port does not matter here: the open is refused before any connect is tried.
        LinkParams params = loopbackParams(502);
        params.host = host;
        EXPECT_FALSE(transport.open(params));
        EXPECT_FALSE(transport.isActive());
        EXPECT_EQ(transport.connectionCount(), 0);
        EXPECT_THAT(transport.errorText().toStdString(), HasSubstr("Q740_TEST_LOOPBACK_ONLY=1"));
        EXPECT_THAT(transport.errorText().toStdString(), HasSubstr(host.toStdString()));
        EXPECT_FALSE(transport.send(QByteArray("\x01\x03", 2))) << "nothing may be sent after a refused open";
    }
}

TEST_F(TcpTransportTest, LoopbackOnlyModeStillReachesTheSimulator)
{
    const LoopbackOnlyScope scope("1");
    ASSERT_TRUE(startSim({QStringLiteral("--tcp")}));
    TcpTransport transport(m_waiter);
    LinkParams params = loopbackParams(tcpPort());
    // The spaces around the address show that the host is trimmed before the loopback check and
    // parsing, so the simulator is still reached with the flag set.
    params.host = QStringLiteral(" 127.0.0.1 ");
    ASSERT_TRUE(transport.open(params)) << transport.errorText().toStdString();
    EXPECT_EQ(readModelCode(transport, 1), kModelCodeReply);
}

// With the flag at 0, only parsing decides. Names, octets over 255, three or five parts, IPv6, the
// any, broadcast and multicast addresses and a host:port form are all refused as not valid IPv4.
// The 1000 ms bound shows that no name lookup or connect ran.
TEST_F(TcpTransportTest, HostsOtherThanDottedIpv4AreRefusedWithoutALookup)
{
    const LoopbackOnlyScope scope("0");
    const char *hosts[] = {"localhost", "gateway.local", "256.1.1.1", "1.2.3", "1.2.3.4.5", "::1", "", "0.0.0.0",
                           "255.255.255.255", "224.0.0.1", "127.0.0.1:502"};
    for (const char *host : hosts) {
        SCOPED_TRACE(host);
        TcpTransport transport(m_waiter);
        LinkParams params = loopbackParams(502);
        params.host = QString::fromLatin1(host);
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(transport.open(params));
        EXPECT_EQ(transport.connectionCount(), 0);
        EXPECT_THAT(transport.errorText().toStdString(), HasSubstr("is not a valid IPv4 address"));
        EXPECT_LT(clock.elapsed(), 1000);
    }
    // Octets with leading zeros are read as decimal, not octal: 000 becomes 0 and 010 becomes 10.
    EXPECT_EQ(TcpTransport::parseIpv4(QStringLiteral("192.168.000.010")), QHostAddress(QStringLiteral("192.168.0.10")));
}

// Without an open link, send fails with "not open" and a zero-length wait returns Deadline at
// once.
TEST_F(TcpTransportTest, SendingWithoutAnOpenLinkFails)
{
    TcpTransport transport(m_waiter);
    EXPECT_FALSE(transport.send(QByteArray("\x01", 1)));
    EXPECT_THAT(transport.errorText().toStdString(), HasSubstr("not open"));
    EXPECT_EQ(transport.waitForBytes(1, 0, nullptr), WaitEnd::Deadline);
}

// With a full reply already buffered, close drops the buffered bytes, ends the link and refuses
// the second send. The 100 ms wait gives any stray send time to arrive, so the simulator's count
// of 1 means nothing more went out.
TEST_F(TcpTransportTest, CloseEndsTheConnectionAndItsInput)
{
    ASSERT_TRUE(startSim({QStringLiteral("--tcp")}));
    TcpTransport transport(m_waiter);
    ASSERT_TRUE(transport.open(loopbackParams(tcpPort())));
    ASSERT_TRUE(transport.send(adu(SimMedium::Tcp, 1, 1, readPdu(0x0D00, 1))));
    ASSERT_EQ(transport.waitForBytes(11, 2000, nullptr), WaitEnd::Done);
    transport.close();
    EXPECT_FALSE(transport.isActive());
    EXPECT_EQ(transport.bytesAvailable(), 0);
    EXPECT_FALSE(transport.send(adu(SimMedium::Tcp, 2, 1, readPdu(0x0D00, 1))));
    m_waiter.wait(100, nullptr);
    EXPECT_EQ(simRequests().size(), 1);
}

// Collects what Qt and the program write to the message log while it lives.
class MessageLog
{
public:
    // Installs collect as the Qt message handler and keeps the one it replaces. s_current points
    // collect at this instance, so only one MessageLog may live at a time, and copying is deleted.
    MessageLog()
    {
        s_current = this;
        m_previous = qInstallMessageHandler(collect);
    }
    // Puts the earlier handler back before clearing s_current, so later messages go to that
    // handler and not to a destroyed object.
    ~MessageLog()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    MessageLog(const MessageLog &) = delete;
    MessageLog &operator=(const MessageLog &) = delete;

    QStringList messages;

private:
    // Qt message handlers are plain functions, so the static s_current carries the instance; a
    // message that arrives while none is set is dropped.
    static void collect(QtMsgType, const QMessageLogContext &, const QString &text)
    {
        if (s_current)
            s_current->messages.append(text);
    }
    static inline MessageLog *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
};

// A gateway that goes away for good: the send finds its connection closed and cannot make it
// again. The link then empties and reads the transport and tries once more, as a lost link does;
// the loss is told by the send as always, and no read of the closed socket warns on the way.
TEST_F(TcpTransportTest, ALostLinkIsToldByTheSendWithoutWarningsFromTheClosedSocket)
{
    // A bare QTcpServer stands in for the gateway, so the test can accept, abort and then stop
    // listening, leaving nothing to reconnect to.
    auto server = std::make_unique<QTcpServer>();
    ASSERT_TRUE(server->listen(QHostAddress::LocalHost, 0));
    const quint16 port = server->serverPort();
    TcpTransport transport(m_waiter);
    ASSERT_TRUE(transport.open(loopbackParams(port))) << transport.errorText().toStdString();
    // Waits until the transport's connection is pending on the server, so there is a socket to
    // abort.
    m_waiter.wait(2000, nullptr, [&] { return server->hasPendingConnections(); });
    QTcpSocket *accepted = server->nextPendingConnection();
    ASSERT_NE(accepted, nullptr);
    accepted->abort();
    server.reset(); // nothing listens there any more
    // Waits for the transport to notice the abort; it must then be disconnected yet still active,
    // as after an idle close.
    m_waiter.wait(2000, nullptr, [&] { return !transport.isConnected(); });
    ASSERT_FALSE(transport.isConnected()) << "the close did not reach the transport";
    ASSERT_TRUE(transport.isActive());

    // Logging starts only now, so messages from the setup are not counted.
    MessageLog log;
    // The send tries to connect again, meets a refusal, and reports both the closed connection and
    // the refusal in one error text.
    EXPECT_FALSE(transport.send(QByteArray("\x01\x02", 2)));
    EXPECT_THAT(transport.errorText().toStdString(),
                HasSubstr(QStringLiteral("The connection to 127.0.0.1:%1 was closed and could not be made again.")
                              .arg(port)
                              .toStdString()));
    EXPECT_THAT(transport.errorText().toStdString(), HasSubstr("refused"));
    // clearInput, waitForBytes and read on the dead socket must all come back empty without the
    // "device not open" warning that is checked at the end.
    transport.clearInput();
    EXPECT_EQ(transport.bytesAvailable(), 0);
    EXPECT_EQ(transport.waitForBytes(1, 100, nullptr), WaitEnd::Deadline);
    EXPECT_TRUE(transport.read(16).isEmpty());
    // The link's attempt to connect anew fails the same way and leaves the input emptied.
    transport.close();
    EXPECT_FALSE(transport.open(loopbackParams(port)));
    EXPECT_THAT(transport.errorText().toStdString(), HasSubstr("refused"));
    transport.clearInput();
    EXPECT_TRUE(transport.read(16).isEmpty());

    EXPECT_TRUE(log.messages.filter(QStringLiteral("device not open")).isEmpty())
        << log.messages.join(u'\n').toStdString();
}

} // namespace
} // namespace q740::test
