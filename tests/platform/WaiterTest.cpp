#include "platform/IWaiter.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace q740 {
namespace {

TEST(EventLoopWaiter, ZeroAndCancelledWaitsStillTakeOneStep)
{
    EventLoopWaiter waiter;
    int steps = 0;
    const auto step = [&] { ++steps; };
    EXPECT_EQ(waiter.wait(0, nullptr, {}, step), WaitEnd::Deadline);
    EXPECT_EQ(steps, 1);

    const bool cancelled = true;
    steps = 0;
    EXPECT_EQ(waiter.wait(10000, &cancelled, {}, step), WaitEnd::Cancelled);
    EXPECT_EQ(steps, 1);
}

TEST(EventLoopWaiter, DoneWinsOverCancelAndEndsEarly)
{
    EventLoopWaiter waiter;
    const bool cancelled = true;
    const qint64 start = waiter.nowMs();
    EXPECT_EQ(waiter.wait(10000, &cancelled, [] { return true; }), WaitEnd::Done);
    EXPECT_LT(waiter.nowMs() - start, 1000);
}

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
