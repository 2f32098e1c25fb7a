// The meters' refresh limiter: the first request refreshes at once, a burst within the interval
// is gathered into one refresh at its end, and flush runs a gathered refresh at once.

#include "monitor/RefreshLimiter.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace q740;

namespace {

struct Counted
{
    int refreshes = 0;
    qint64 now = 1000;
};

TEST(RefreshLimiterTest, QuietIntervalRefreshesAtOnce)
{
    Counted c;
    RefreshLimiter limiter([&c] { ++c.refreshes; }, 40, [&c] { return c.now; });
    limiter.request();
    EXPECT_EQ(c.refreshes, 1);
    c.now += 40;
    limiter.request();
    EXPECT_EQ(c.refreshes, 2);
    // A clock that goes back never holds a refresh.
    c.now = 10;
    limiter.request();
    EXPECT_EQ(c.refreshes, 3);
    EXPECT_FALSE(limiter.pending());
}

TEST(RefreshLimiterTest, BurstIsGatheredIntoOneRefreshAtTheIntervalsEnd)
{
    Counted c;
    RefreshLimiter limiter([&c] { ++c.refreshes; }, 40, [&c] { return c.now; });
    limiter.request();
    c.now += 5;
    for (int i = 0; i < 100; ++i)
        limiter.request();
    EXPECT_EQ(c.refreshes, 1);
    EXPECT_TRUE(limiter.pending());
    EXPECT_TRUE(QTest::qWaitFor([&limiter] { return !limiter.pending(); }, 2000));
    EXPECT_EQ(c.refreshes, 2);
}

TEST(RefreshLimiterTest, FlushRunsAGatheredRefreshOnly)
{
    Counted c;
    RefreshLimiter limiter([&c] { ++c.refreshes; }, 40, [&c] { return c.now; });
    limiter.flush();
    EXPECT_EQ(c.refreshes, 0) << "nothing gathered";
    limiter.request();
    c.now += 1;
    limiter.request();
    limiter.flush();
    EXPECT_EQ(c.refreshes, 2);
    EXPECT_FALSE(limiter.pending());
}

} // namespace
