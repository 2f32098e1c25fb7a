#include "foundation/KroShared.h"
#include "platform/IWaiter.h"
#include "support/ManualWaiter.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using q740::test::ManualWaiter;

TEST(WaitMs, GoesToTheGivenWaiter)
{
    ManualWaiter waiter;
    WaitMs(waiter, 0);
    WaitMs(waiter, 250, nullptr);
    EXPECT_EQ(waiter.waits, QList<quint32>({0, 250}));
    EXPECT_EQ(waiter.nowMs(), 250);
}

TEST(WaitMs, CancelFlagIsHandedOn)
{
    ManualWaiter waiter;
    const bool cancelled = true;
    WaitMs(waiter, 10000, &cancelled);
    EXPECT_EQ(waiter.waits, QList<quint32>({10000}));
    EXPECT_EQ(waiter.nowMs(), 0); // ended by the flag, not by the deadline

    bool cancel = false;
    waiter.onWait = [&](quint32) { cancel = true; }; // set by a handler while waiting
    WaitMs(waiter, 5000, &cancel);
    EXPECT_EQ(waiter.nowMs(), 0);
}

TEST(WaitMs, IsCancelled)
{
    const bool yes = true;
    const bool no = false;
    EXPECT_TRUE(IsCancelled(&yes));
    EXPECT_FALSE(IsCancelled(&no));
    EXPECT_FALSE(IsCancelled(nullptr));
}

// On the real wait: a zero or an already cancelled wait lets the application process what is
// pending, and returns without sleeping its time-out.
TEST(WaitMs, RealZeroWaitProcessesMessagesOnce)
{
    q740::EventLoopWaiter waiter;

    bool delivered = false;
    QTimer::singleShot(0, [&] { delivered = true; });
    WaitMs(waiter, 0);
    EXPECT_TRUE(delivered);

    const bool cancelled = true;
    const qint64 start = waiter.nowMs();
    WaitMs(waiter, 60000, &cancelled);
    EXPECT_LT(waiter.nowMs() - start, 1000);
}

} // namespace
