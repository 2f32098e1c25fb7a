// The link's sound behaviour against a misbehaving drive, through the register services on the
// real transports and the simulator's fault commands: late and replayed replies, replies that
// are refused, and a drive that refuses, loses or never answers a block.

#include "RawFrames.h"
#include "SimLinkSettings.h"

#include "link/KroModbus.h"
#include "link/LinkRegisterServices.h"
#include "link/LinkTestPrinters.h" // tests/link: results print with their texts
#include "platform/IWaiter.h"
#include "platform/transport/TransportFactory.h"
#include "support/ScriptedPrompt.h"
#include "support/SimFixture.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <array>
#include <span>

namespace q740::test {
namespace {

constexpr quint32 kResponseMs = 300;

// The program's waiter, noting every wait on the device after a request was sent that ran out its
// time without the bytes it waited for: a guard after a reply that ran to the end of the response
// time shows as one (the drain before a send does not count).
class RecordingWaiter : public EventLoopWaiter
{
public:
    WaitEnd wait(quint32 timeoutMs, const bool *cancel, const std::function<bool()> &done = {},
                 const IdleStep &idleStep = {}) override
    {
        const WaitEnd end = EventLoopWaiter::wait(timeoutMs, cancel, done, idleStep);
        // Longer than any frame's closing silence on these lines (a few ms), shorter than a guard.
        if (sent && done && end == WaitEnd::Deadline && timeoutMs >= kResponseMs / 3)
            ++longWaitsRunOut;
        return end;
    }
    bool sent = false; // set by the link's send event
    int longWaitsRunOut = 0;
};

QStringList *g_linkMessages = nullptr;

void collectLinkMessages(QtMsgType, const QMessageLogContext &context, const QString &text)
{
    if (g_linkMessages && QByteArray(context.category) == "q740.link")
        g_linkMessages->append(text);
}

// The link's messages while it is in scope.
class LinkMessages
{
public:
    LinkMessages()
    {
        g_linkMessages = &messages;
        m_previous = qInstallMessageHandler(collectLinkMessages);
    }
    ~LinkMessages()
    {
        qInstallMessageHandler(m_previous);
        g_linkMessages = nullptr;
    }
    LinkMessages(const LinkMessages &) = delete;
    LinkMessages &operator=(const LinkMessages &) = delete;
    int count(const char *part) const { return int(messages.filter(QLatin1String(part)).size()); }
    QStringList messages;

private:
    QtMessageHandler m_previous = nullptr;
};

class LinkFaultsTest : public SimFixture, public ::testing::WithParamInterface<SimMedium>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startSim());
        m_link.setTransportFactory([this](LinkMedium medium) {
            return std::shared_ptr<ILinkTransport>(createLinkTransport(medium, m_waiter));
        });
        m_services.setEventSink([this](const QString &text) { m_events.append(text); });
        m_services.setErrorPrompt([this](const QString &message, bool) {
            m_prompts.append(message);
            return meaAbort;
        });
        ASSERT_TRUE(m_link.Open(settings())) << m_link.OpenErrorText().toStdString();
        // Known words in two blocks: 0x1000.. and 0x2000..
        command(QStringLiteral("set 1 0x1000 0x1111 0x2222 0x3333"));
        command(QStringLiteral("set 1 0x2000 0x0A0A 0x0B0B 0x0C0C"));
    }

    void TearDown() override
    {
        m_link.Close();
        SimFixture::TearDown();
    }

    TKroModbus_Settings settings() const
    {
        return SimLinkSettings(GetParam(), tcpPort(), rtuTcpPort(), ptyPath(), kResponseMs);
    }

    QStringList actions(const QList<SimRequest> &requests) const
    {
        QStringList out;
        for (const SimRequest &r : requests)
            out << r.action;
        return out;
    }

    RecordingWaiter m_waiter;
    TKroModbus m_link{m_waiter};
    ScriptedPrompt m_prompt; // the error dialog is the fixture's own
    LinkRegisterServices m_services{m_link, m_prompt};
    QStringList m_events;
    QStringList m_prompts;
};

std::string mediumName(const ::testing::TestParamInfo<SimMedium> &info)
{
    return info.param == SimMedium::Tcp ? "ModbusTcp" : info.param == SimMedium::RtuTcp ? "RtuOverTcp" : "RtuOnPty";
}

// ---- Late and replayed replies ------------------------------------------------------------------

struct LateCase
{
    const char *name;
    const char *fault;    // switched on before the first request
    bool firstRead;       // the first request is a read of 0x1000..0x1001 (else a write of 0x2000)
    bool firstSucceedsRtu;
    bool firstSucceedsTcp; // Modbus TCP: a late reply carries its own transaction id
};

class LateReplies : public LinkFaultsTest
{
};

const LateCase kLateCases[] = {
    // Both attempts of the first read time out; their replies come 150 ms after each.
    // On Modbus TCP the first attempt's reply still answers the second attempt of the same read.
    {"DelayedPastBothAttempts", "delay 450 next=2", true, false, true},
    // The write's reply is the one of the write before it (another register): refused, sent again.
    {"ReplayedReplyToAWrite", "replay 1", false, true, true},
};

TEST_P(LateReplies, NeverAnswerTheNextRequest)
{
    for (const LateCase &c : kLateCases) {
        SCOPED_TRACE(c.name);
        // An earlier reply for the replay to send: a write of the words 0x1000 already holds.
        const std::array<quint16, 2> earlier{0x1111, 0x2222};
        ASSERT_TRUE(m_services.WriteMultipleRegisters(1, 0x1000, earlier));
        command(QString::fromLatin1(c.fault));
        RegisterServiceResult first;
        std::array<quint16, 2> words{};
        const std::array<quint16, 2> written{0x5151, 0x5252};
        const bool ok = c.firstRead
                            ? m_services.ReadHoldingRegisters(1, 0x1000, words, first, kmoAutoIgnoreError, nullptr)
                            : m_services.WriteMultipleRegisters(1, 0x2000, written, first, kmoAutoIgnoreError, nullptr);
        EXPECT_EQ(ok, GetParam() == SimMedium::Tcp ? c.firstSucceedsTcp : c.firstSucceedsRtu)
            << CheckResponseErrorText(first.ResponseError).toStdString();

        // The next request of the same length gets its own words.
        std::array<quint16, 2> next{};
        RegisterServiceResult second;
        EXPECT_TRUE(m_services.ReadHoldingRegisters(1, 0x2000, next, second, kmoAutoIgnoreError, nullptr))
            << CheckResponseErrorText(second.ResponseError).toStdString();
        const std::array<quint16, 2> expected = c.firstRead ? std::array<quint16, 2>{0x0A0A, 0x0B0B} : written;
        EXPECT_EQ(next, expected);
        command(QStringLiteral("clear"));
    }
}

INSTANTIATE_TEST_SUITE_P(Media, LateReplies, ::testing::Values(SimMedium::Tcp, SimMedium::RtuTcp, SimMedium::Rtu),
                         mediumName);

// ---- One reply held back past its retry's -------------------------------------------------------

class HeldReply : public LinkFaultsTest
{
};

TEST_P(HeldReply, ComesAfterTheRetrysAndNeverAnswersALaterRead)
{
    const std::array<quint16, 2> first{0x1111, 0x2222};
    const std::array<quint16, 2> second{0x0A0A, 0x0B0B};
    // How late the first attempt's reply comes, in tenths of the response time-out.
    for (int tenths : {34, 50, 100}) {
        SCOPED_TRACE(tenths);
        const int lateMs = int(kResponseMs) * tenths / 10;
        // Every reply 20 ms after its request, so that the held one comes while a later read
        // waits for its own; the first reply from now on is held back alone.
        command(QStringLiteral("delay 20"));
        command(QStringLiteral("late %1").arg(lateMs));
        newRequests();
        QElapsedTimer clock;
        clock.start();
        std::array<quint16, 2> words{};
        RegisterServiceResult result;
        EXPECT_TRUE(m_services.ReadHoldingRegisters(1, 0x1000, words, result, kmoAutoIgnoreError, nullptr))
            << CheckResponseErrorText(result.ResponseError).toStdString();
        EXPECT_EQ(words, first);

        // Reads of the same length, one after the other, until well after the held reply came:
        // each gets its own words.
        int reads = 0;
        while (clock.elapsed() < lateMs + 2 * qint64(kResponseMs)) {
            const bool odd = reads++ % 2 == 0;
            words = {};
            RegisterServiceResult next;
            EXPECT_TRUE(m_services.ReadHoldingRegisters(1, odd ? 0x2000 : 0x1000, words, next, kmoAutoIgnoreError,
                                                        nullptr))
                << "read " << reads << ": " << CheckResponseErrorText(next.ResponseError).toStdString();
            EXPECT_EQ(words, odd ? second : first) << "read " << reads;
        }
        const QList<SimRequest> requests = newRequests();
        ASSERT_GE(requests.size(), 2);
        EXPECT_TRUE(requests[0].action.contains(QLatin1String("late:"))) << requests[0].action.toStdString();
        EXPECT_EQ(requests[1].frame, requests[0].frame) << "the retry of the first read";
        EXPECT_FALSE(requests[1].action.contains(QLatin1String("late:")));
        command(QStringLiteral("clear"));
    }
}

INSTANTIATE_TEST_SUITE_P(Media, HeldReply, ::testing::Values(SimMedium::Tcp, SimMedium::RtuTcp, SimMedium::Rtu),
                         mediumName);

// ---- Replies owed by attempts given up ----------------------------------------------------------

class OwedReplies : public LinkFaultsTest
{
protected:
    // One read of 0x1000..0x1002 or 0x2000..0x2002 (or fewer), straight on the link.
    bool read(quint16 first, int count, std::array<quint16, 3> &words, quint8 maxAttempts = 2)
    {
        words.fill(0x7777);
        m_waiter.sent = false;
        m_link.setSendEvent([this](const TKroBuffer &) { m_waiter.sent = true; });
        TKroModbus_RequestSettings rs;
        rs.MaxAttempts = maxAttempts;
        rs.Options = kmoAutoIgnoreError;
        return m_link.ReadHoldingRegisters(1, first, std::span<quint16>(words.data(), size_t(count)), &rs);
    }
    static constexpr std::array<quint16, 3> kFirst{0x1111, 0x2222, 0x3333};
    static constexpr std::array<quint16, 3> kSecond{0x0A0A, 0x0B0B, 0x0C0C};
};

// The first attempt's reply is held past the time-out and comes right behind its retry's: both
// answer the same frame. One is taken, the other dropped and logged, no error is reported, and the
// next read of the same shape gets its own words.
TEST_P(OwedReplies, RetryAnsweredTwiceLosesNothing)
{
    command(QStringLiteral("late reply"));
    newRequests();
    std::array<quint16, 3> words{};
    RegisterServiceResult result;
    {
        const LinkMessages log;
        EXPECT_TRUE(m_services.ReadHoldingRegisters(1, 0x1000, words, result, {}, nullptr))
            << CheckResponseErrorText(result.ResponseError).toStdString();
        EXPECT_EQ(log.count("answered twice"), 1) << log.messages.join(u'\n').toStdString();
    }
    EXPECT_EQ(words, kFirst);
    EXPECT_TRUE(result.FailedRegisters.isEmpty());
    EXPECT_TRUE(m_events.isEmpty()) << m_events.join(u'\n').toStdString();
    EXPECT_TRUE(m_prompts.isEmpty());
    const QList<SimRequest> requests = newRequests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_TRUE(requests[0].action.contains(QLatin1String("late:reply"))) << requests[0].action.toStdString();
    EXPECT_EQ(requests[1].frame, requests[0].frame) << "the retry";
    EXPECT_EQ(m_link.LateRepliesOwed(), 0);

    RegisterServiceResult next;
    EXPECT_TRUE(m_services.ReadHoldingRegisters(1, 0x2000, words, next, {}, nullptr));
    EXPECT_EQ(words, kSecond);
    EXPECT_EQ(newRequests().size(), 1);
}

// A late reply that comes behind a later request's own, of another shape, is dropped, and the
// request takes its own reply without a guard to the end of its response time.
TEST_P(OwedReplies, LateReplyBehindAnotherShapeIsDroppedWithoutAGuard)
{
    command(QStringLiteral("late reply"));
    std::array<quint16, 3> words{};
    EXPECT_FALSE(read(0x1000, 3, words, 1)) << "its reply is held";
    ASSERT_EQ(m_link.LateRepliesOwed(), 1);
    newRequests();
    m_waiter.longWaitsRunOut = 0;

    EXPECT_TRUE(read(0x2000, 2, words));
    EXPECT_EQ(words, (std::array<quint16, 3>{0x0A0A, 0x0B0B, 0x7777}));
    EXPECT_EQ(m_waiter.longWaitsRunOut, 0);
    EXPECT_TRUE(read(0x2000, 3, words)) << "the shape of the read that gave up";
    EXPECT_EQ(words, kSecond);
    EXPECT_EQ(m_link.LateRepliesOwed(), 0);
    EXPECT_EQ(newRequests().size(), 2) << "one attempt each";
}

// A drive that never answers one request: the reads after it whose reply could not be taken for
// that one's go at their normal pace; one of its shape is still guarded while a late reply may come.
TEST_P(OwedReplies, UnansweredRequestSlowsOnlyRepliesOfItsShape)
{
    command(QStringLiteral("silent next 1"));
    std::array<quint16, 3> words{};
    EXPECT_TRUE(read(0x1000, 3, words));
    EXPECT_EQ(words, kFirst);
    EXPECT_EQ(actions(newRequests()), (QStringList{QStringLiteral("silent"), QStringLiteral("reply")}));
    ASSERT_EQ(m_link.LateRepliesOwed(), 1) << "the first attempt's reply may still come";

    m_waiter.longWaitsRunOut = 0;
    for (int count : {1, 2, 1, 2}) {
        EXPECT_TRUE(read(0x2000, count, words));
        EXPECT_EQ(words[0], 0x0A0A);
    }
    EXPECT_EQ(m_waiter.longWaitsRunOut, 0) << "no guard after replies of another length";
    EXPECT_TRUE(read(0x2000, 3, words));
    EXPECT_EQ(words, kSecond);
    EXPECT_EQ(m_waiter.longWaitsRunOut, 1) << "guarded: a late reply of that read would look the same";
    EXPECT_EQ(newRequests().size(), 5) << "one attempt each";
}

// A connection the gateway dropped instead of answering: the retry goes on a new connection, on
// which no reply of the old one can come, so nothing is watched for and the reads after it run
// one attempt each without a guard.
TEST_P(OwedReplies, DroppedConnectionLeavesNoReplyOwed)
{
    if (GetParam() != SimMedium::RtuTcp)
        GTEST_SKIP() << "only a TCP connection can be dropped";
    command(QStringLiteral("drop next 1"));
    std::array<quint16, 3> words{};
    EXPECT_TRUE(read(0x1000, 3, words));
    EXPECT_EQ(words, kFirst);
    EXPECT_EQ(actions(newRequests()), (QStringList{QStringLiteral("drop"), QStringLiteral("reply")}));
    EXPECT_EQ(m_link.LateRepliesOwed(), 0);
    EXPECT_FALSE(m_link.LateReplyWatched());
    EXPECT_FALSE(m_link.DrainPending());

    m_waiter.longWaitsRunOut = 0;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(read(i % 2 ? 0x1000 : 0x2000, 3, words));
        EXPECT_EQ(words, i % 2 ? kFirst : kSecond);
    }
    EXPECT_EQ(m_waiter.longWaitsRunOut, 0);
    EXPECT_EQ(newRequests().size(), 4);
}

// The simulator's silence after a count of answered requests.
TEST_P(OwedReplies, SilentAfterAnsweringACount)
{
    command(QStringLiteral("silent next 1 after=2"));
    newRequests();
    std::array<quint16, 3> words{};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(read(0x1000, 1, words, 1), i != 2) << i;
    EXPECT_EQ(actions(newRequests()), (QStringList{QStringLiteral("reply"), QStringLiteral("reply"),
                                                          QStringLiteral("silent"), QStringLiteral("reply")}));
}

INSTANTIATE_TEST_SUITE_P(Media, OwedReplies, ::testing::Values(SimMedium::RtuTcp, SimMedium::Rtu), mediumName);

// ---- Replies that are refused --------------------------------------------------------------------

struct RefusedCase
{
    const char *name;
    const char *fault;
    bool write; // a one-register write (function 16) of 0x2000; else a read of 0x1000..0x1002
    TKroModbus_CheckResponseError result;
};

class RefusedReplies : public LinkFaultsTest
{
};

const RefusedCase kRefusedCases[] = {
    {"WrongByteCount", "badcount 2", false, kmeByteCount_Transient},
    {"EchoOfARead", "echo 2", false, kmeEcho_Transient},
    {"EchoOfAWrite", "echo 2", true, kmeEcho_Transient},
};

TEST_P(RefusedReplies, EndWithTheirTextInTheEventAndTheDialog)
{
    for (const RefusedCase &c : kRefusedCases) {
        SCOPED_TRACE(c.name);
        m_events.clear();
        m_prompts.clear();
        newRequests();
        command(QString::fromLatin1(c.fault));
        std::array<quint16, 3> words{0x7777, 0x7777, 0x7777};
        RegisterServiceResult result;
        const bool ok = c.write ? m_services.WriteSingleRegister(1, 0x2000, 0x4242, result, {}, nullptr)
                                : m_services.ReadHoldingRegisters(1, 0x1000, words, result, {}, nullptr);
        EXPECT_FALSE(ok);
        EXPECT_EQ(result.ResponseError, c.result);
        const QString text = CheckResponseErrorText(c.result);
        EXPECT_EQ(m_prompts, QStringList{text}) << "the dialog names it";
        EXPECT_EQ(m_events, QStringList{QStringLiteral("Communication Error: ") + text});
        EXPECT_EQ(words, (std::array<quint16, 3>{0x7777, 0x7777, 0x7777})) << "nothing taken from the reply";
        EXPECT_EQ(newRequests().size(), 2) << "two attempts";

        // With errors ignored, a block is not redone register by register: the reply said
        // nothing about single registers.
        command(QString::fromLatin1(c.fault));
        RegisterServiceResult ignored;
        EXPECT_FALSE(c.write ? m_services.WriteSingleRegister(1, 0x2000, 0x4242, ignored, kmoAllowIgnoreError, nullptr)
                             : m_services.ReadHoldingRegisters(1, 0x1000, words, ignored, kmoAllowIgnoreError, nullptr));
        EXPECT_TRUE(ignored.ErrorWasIgnored);
        EXPECT_EQ(ignored.ResponseError, c.result);
        EXPECT_EQ(newRequests().size(), 2);
        command(QStringLiteral("clear"));
    }
}

INSTANTIATE_TEST_SUITE_P(Media, RefusedReplies, ::testing::Values(SimMedium::RtuTcp, SimMedium::Rtu), mediumName);

// ---- A block the drive refuses, loses or never answers -------------------------------------------

struct BlockCase
{
    const char *name;
    const char *fault;
    QStringList actions;       // what the simulator logged, in order
    bool ok;
    bool linkLost;
    QList<quint16> failed;     // registers passed over
};

class BlockFallback : public LinkFaultsTest
{
};

QStringList repeated(const char *action, int times)
{
    QStringList out;
    for (int i = 0; i < times; ++i)
        out << QString::fromLatin1(action);
    return out;
}

const BlockCase kBlockCases[] = {
    // The drive answered: the block is read register by register, the refused one passed over.
    {"ExceptionOnOneRegister", "exception 2 0x1001", {"exception:2", "reply", "exception:2", "reply"}, true, false,
     {0x1001}},
    // No reply to the block; its first register alone answers: the drive is there.
    {"BlockLostOnce", "silent next 2", repeated("silent", 2) + repeated("reply", 3), true, false, {}},
    // A wrong byte count says nothing about single registers: the block is not redone.
    {"WrongByteCount", "badcount 2", repeated("reply,bad-count", 2), false, false, {}},
    // Nothing answers the block (two attempts) nor its first register (one): lost.
    {"VanishedDrive", "silent unit 1", repeated("silent", 3), false, true, {}},
};

TEST_P(BlockFallback, RegisterByRegisterOnlyAfterTheDriveAnswered)
{
    for (const BlockCase &c : kBlockCases) {
        SCOPED_TRACE(c.name);
        newRequests();
        command(QString::fromLatin1(c.fault));
        std::array<quint16, 3> words{0x7777, 0x7777, 0x7777};
        RegisterServiceResult result;
        QElapsedTimer clock;
        clock.start();
        const bool ok = m_services.ReadHoldingRegisters(1, 0x1000, words, result, kmoAllowIgnoreError, nullptr);
        const qint64 elapsed = clock.elapsed();
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(result.LinkLost, c.linkLost);
        EXPECT_EQ(result.FailedRegisters, c.failed);
        EXPECT_EQ(actions(newRequests()), c.actions);
        if (c.ok) {
            EXPECT_EQ(words[0], 0x1111);
            EXPECT_EQ(words[2], 0x3333);
        }
        if (c.linkLost) {
            EXPECT_LT(elapsed, 3 * 2 * 2 * kResponseMs) << "given up within three requests' worth of waiting";
        }
        command(QStringLiteral("clear"));
    }
}

INSTANTIATE_TEST_SUITE_P(Media, BlockFallback, ::testing::Values(SimMedium::Tcp, SimMedium::RtuTcp, SimMedium::Rtu),
                         mediumName);

} // namespace
} // namespace q740::test
