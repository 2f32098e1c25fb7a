// The meters' repaint limiter: the first change paints at once, a burst is gathered into one
// repaint at the interval's end, and the widget is never left unable to paint.

#include "monitor/RepaintLimiter.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace q740;

namespace {

class PaintCounter : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

TEST(RepaintLimiterTest, FirstChangeAfterQuietIntervalPaintsAtOnce)
{
    PaintCounter widget;
    qint64 now = 1000;
    RepaintLimiter limiter(&widget, 40, [&now] { return now; });
    limiter.aboutToChange();
    EXPECT_FALSE(limiter.holding());
    EXPECT_TRUE(widget.updatesEnabled());
    now += 40;
    limiter.aboutToChange();
    EXPECT_FALSE(limiter.holding());
    // A clock that goes back never holds the widget.
    now = 10;
    limiter.aboutToChange();
    EXPECT_FALSE(limiter.holding());
}

TEST(RepaintLimiterTest, BurstWithinIntervalIsGatheredIntoOneRepaint)
{
    PaintCounter widget;
    widget.resize(50, 50);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    qint64 now = 1000;
    RepaintLimiter limiter(&widget, 40, [&now] { return now; });
    limiter.aboutToChange();
    now += 5;
    for (int i = 0; i < 100; ++i) {
        limiter.aboutToChange();
        widget.update();
    }
    EXPECT_TRUE(limiter.holding());
    EXPECT_FALSE(widget.updatesEnabled());
    QCoreApplication::processEvents();
    widget.paints = 0;
    EXPECT_TRUE(QTest::qWaitFor([&limiter] { return !limiter.holding(); }, 2000));
    EXPECT_TRUE(widget.updatesEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&widget] { return widget.paints > 0; }, 2000));
    QCoreApplication::processEvents();
    EXPECT_EQ(widget.paints, 1);
}

TEST(RepaintLimiterTest, DestroyedWhileHoldingLeavesWidgetPainting)
{
    PaintCounter widget;
    qint64 now = 1000;
    {
        RepaintLimiter limiter(&widget, 40, [&now] { return now; });
        limiter.aboutToChange();
        now += 1;
        limiter.aboutToChange();
        EXPECT_FALSE(widget.updatesEnabled());
    }
    EXPECT_TRUE(widget.updatesEnabled());
}

} // namespace
