#include "platform/IWaiter.h"

#include <QList>
#include <QTimer>
#include <gtest/gtest.h>

namespace q740 {
namespace {

constexpr qint64 kNsPerMs = 1000000;

// The wait on a virtual clock: the idle moves the clock by what it is allowed to block, and every
// pump notes when it ran. A test may let something happen at a given time through atMs.
class VirtualPlatform
{
public:
    EventLoopWaiter::Platform platform()
    {
        return {[this] { return m_nowNs; },
                [this](qint64 maxNs) {
                    idles << maxNs;
                    advanceNs(maxNs);
                },
                [this] {
                    pumps << m_nowNs / kNsPerMs;
                    if (onPump)
                        onPump();
                }};
    }

    // Moves the clock by ms, but stops at the event of atMs when it falls inside (and runs it).
    void advance(int ms) { advanceNs(ms * kNsPerMs); }
    void advanceNs(qint64 ns)
    {
        const qint64 target = m_nowNs + ns;
        if (event && atMs * kNsPerMs > m_nowNs && atMs * kNsPerMs <= target) {
            m_nowNs = atMs * kNsPerMs;
            std::exchange(event, {})();
            return;
        }
        m_nowNs = target;
    }

    qint64 nowMs() const { return m_nowNs / kNsPerMs; }
    qint64 nowNs() const { return m_nowNs; }

    QList<qint64> idles; // what each idle was allowed to block, in ns
    QList<qint64> pumps; // when each pump ran, in ms
    std::function<void()> onPump;
    qint64 atMs = 0;
    std::function<void()> event;

private:
    qint64 m_nowNs = 5 * kNsPerMs; // not at 0, so nothing relies on a clock that starts with the wait
};

TEST(EventLoopWaiter, ZeroWaitProcessesMessagesOnceWithoutBlocking)
{
    VirtualPlatform clock;
    EventLoopWaiter waiter(clock.platform());
    int steps = 0;
    EXPECT_EQ(waiter.wait(0, nullptr, {}, [&](int) { ++steps; }), WaitEnd::Deadline);
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(clock.idles.isEmpty());
    EXPECT_EQ(clock.pumps, QList<qint64>({5}));
}

TEST(EventLoopWaiter, CancelBeforeTheWaitEndsItWithoutBlocking)
{
    VirtualPlatform clock;
    EventLoopWaiter waiter(clock.platform());
    const bool cancelled = true;
    EXPECT_EQ(waiter.wait(10000, &cancelled), WaitEnd::Cancelled);
    EXPECT_TRUE(clock.idles.isEmpty());
    EXPECT_EQ(clock.pumps, QList<qint64>({5}));
    // A reply that is complete wins over the cancel.
    EXPECT_EQ(waiter.wait(10000, &cancelled, [] { return true; }), WaitEnd::Done);
}

TEST(EventLoopWaiter, CancelSetByAMessageDuringTheWaitEndsItAtThatPump)
{
    VirtualPlatform clock;
    EventLoopWaiter waiter(clock.platform());
    bool cancel = false;
    clock.onPump = [&] { cancel = clock.nowMs() >= 45; };
    EXPECT_EQ(waiter.wait(10000, &cancel), WaitEnd::Cancelled);
    EXPECT_EQ(clock.nowMs(), 45);
}

TEST(EventLoopWaiter, MessagesRunEvery10MsAndTheDurationIsHonoured)
{
    struct Case
    {
        quint32 timeoutMs;
        bool deviceStep; // blocks in a transport's idle step instead of on the event loop
    };
    for (const Case c : {Case{1000, false}, Case{1000, true}, Case{25, true}, Case{7, false}}) {
        VirtualPlatform clock;
        EventLoopWaiter waiter(clock.platform());
        QList<int> steps;
        const auto step = [&](int maxMs) {
            steps << maxMs;
            clock.advance(maxMs);
        };
        EXPECT_EQ(waiter.wait(c.timeoutMs, nullptr, {}, c.deviceStep ? IWaiter::IdleStep(step) : IWaiter::IdleStep()),
                  WaitEnd::Deadline);
        EXPECT_EQ(clock.nowMs(), 5 + c.timeoutMs) << c.timeoutMs;
        ASSERT_FALSE(clock.pumps.isEmpty());
        EXPECT_EQ(clock.pumps.last(), 5 + qint64(c.timeoutMs)) << "and once after the wait";
        qint64 previous = 5;
        for (const qint64 at : clock.pumps) {
            EXPECT_LE(at - previous, EventLoopWaiter::kPumpIntervalMs) << c.timeoutMs;
            previous = at;
        }
        EXPECT_EQ(c.deviceStep ? clock.idles.size() : steps.size(), 0);
        QList<qint64> blocksNs;
        for (const int maxMs : steps)
            blocksNs << maxMs * kNsPerMs;
        for (const qint64 maxNs : c.deviceStep ? blocksNs : clock.idles) {
            EXPECT_GE(maxNs, kNsPerMs);
            EXPECT_LE(maxNs, EventLoopWaiter::kPumpIntervalMs * kNsPerMs);
        }
    }
}

TEST(EventLoopWaiter, AWaitOnTheEventLoopEndsOnItsMarkWhenMessagesTakeTime)
{
    // Each pump takes 0.3 ms, so the slices between them do not fall on whole milliseconds; a
    // transmission delay before every request must not grow by the rounding.
    VirtualPlatform clock;
    EventLoopWaiter waiter(clock.platform());
    clock.onPump = [&] { clock.advanceNs(300000); };
    const qint64 start = clock.nowNs();
    EXPECT_EQ(waiter.wait(25, nullptr), WaitEnd::Deadline);
    EXPECT_EQ(clock.nowNs(), start + 25 * kNsPerMs + 300000) << "the deadline, and the pump after the wait";
}

TEST(EventLoopWaiter, ReplyWaitEndsWhenTheFirstByteArrivesNotAtTheNextStep)
{
    VirtualPlatform clock;
    EventLoopWaiter waiter(clock.platform());
    int available = 0;
    clock.atMs = 5 + 23; // the byte comes in 3 ms into the third slice of the device wait
    clock.event = [&] { available = 1; };
    const auto step = [&](int maxMs) { clock.advance(maxMs); }; // returns when the byte arrives
    EXPECT_EQ(waiter.wait(1000, nullptr, [&] { return available >= 1; }, step), WaitEnd::Done);
    EXPECT_EQ(clock.nowMs(), 5 + 23);
}

// On the real event loop.
TEST(EventLoopWaiter, PumpsMessagesSoACancelCanArriveFromAnEvent)
{
    EventLoopWaiter waiter;
    bool cancel = false;
    QTimer::singleShot(20, [&] { cancel = true; });
    const qint64 start = waiter.nowMs();
    EXPECT_EQ(waiter.wait(10000, &cancel), WaitEnd::Cancelled);
    EXPECT_LT(waiter.nowMs() - start, 5000);
}

TEST(EventLoopWaiter, RunsToItsDeadlineOnTheMonotonicClock)
{
    EventLoopWaiter waiter;
    const qint64 start = waiter.nowMs();
    EXPECT_EQ(waiter.wait(30, nullptr), WaitEnd::Deadline);
    EXPECT_GE(waiter.nowMs() - start, 30);
}

} // namespace
} // namespace q740
