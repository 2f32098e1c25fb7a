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
#include "support/SimFixture.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <array>

namespace q740::test {
namespace {

constexpr quint32 kResponseMs = 300;

class LinkFaultsTest : public SimFixture, public ::testing::WithParamInterface<SimMedium>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startSim());
        m_link.setTransportFactory([this](LinkMedium medium) {
            return std::shared_ptr<ILinkTransport>(createLinkTransport(medium, &m_waiter));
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

    EventLoopWaiter m_waiter;
    TKroModbus m_link{&m_waiter};
    LinkRegisterServices m_services{m_link};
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
