// Polylines of one channel: at most two points per pixel column whatever the number of samples,
// the column's extremes kept, gaps where a channel holds no value, and separate lines for a
// buffer whose next index was moved back.

#include "monitor/stripchart/StripChartDecimator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Sample times are day values, so one second is 1/86400 of a day and every time below is kStart
// plus a count of these.
constexpr double kSecond = 1.0 / 86400.0;
constexpr TDateTime kStart = 46000.25;

// With top 0, height 100 and values -100..100, a value v lands at y = 50 - v / 2, and a time t
// lands at x = 10 + (t - from) / (to - from) * width.
StripChartDecimator::Mapping mapping(double width, TDateTime from, TDateTime to)
{
    StripChartDecimator::Mapping m;
    m.left = 10.0;
    m.top = 0.0;
    m.width = width;
    m.height = 100.0;
    m.xMinimum = from;
    m.xMaximum = to;
    m.yMinimum = -100.0;
    m.yMaximum = 100.0;
    return m;
}

// Joins the points of every polyline in order, so a test can count and inspect them whatever way
// the decimator split its lines.
std::vector<QPointF> allPoints(const StripChartDecimator &decimator)
{
    std::vector<QPointF> points;
    for (int i = 0; i < decimator.polylineCount(); ++i) {
        const StripChartDecimator::Polyline line = decimator.polyline(i);
        points.insert(points.end(), line.points, line.points + line.count);
    }
    return points;
}

TEST(StripChartDecimatorTest, ManySamplesBecomeOneSpanPerColumnWithTheirExtremes)
{
    // A capacity of 99999 holds all 20000 samples without refusal.
    StripChartSamples samples(1, 99999);
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const int index = samples.add(kStart + i * 0.01 * kSecond).index;
        // A saw tooth between -90 and +90, with one spike to +99 and one dip to -99.
        qint64 whole = (i % 180) - 90;
        // Sample 7777 falls in column 7777 / 200 = 38 and sample 12345 in column 12345 / 200 = 61,
        // since each column holds 200 samples.
        if (i == 7777)
            whole = 99;
        if (i == 12345)
            whole = -99;
        samples.setValue(0, index, Currency::fromWhole(whole));
    }
    StripChartDecimator decimator;
    const int width = 100;
    // The window ends at 20000 * 0.01 s = 200 s, so each of the 100 columns covers 2 s, or 200
    // samples.
    decimator.trace(samples, 0, mapping(width, kStart, kStart + n * 0.01 * kSecond));
    const std::vector<StripChartDecimator::Span> &spans = decimator.spans();
    ASSERT_EQ(spans.size(), size_t(width));
    // With far more samples than columns the result comes only as spans, with no polylines at all.
    EXPECT_EQ(decimator.polylineCount(), 0);
    for (int c = 0; c < width; ++c) {
        EXPECT_EQ(spans[size_t(c)].column, c);
        // Low is the smaller y, so it belongs to the higher value.
        EXPECT_LE(spans[size_t(c)].low, spans[size_t(c)].high);
    }
    // y = 50 - value / 2: the spike lands at 0.5 in column 38, the dip at 99.5 in column 61;
    // every other column runs from 5 to 95.
    EXPECT_NEAR(spans[38].low, 0.5, 1e-9);
    EXPECT_NEAR(spans[61].high, 99.5, 1e-9);
    // Column 10 holds samples 2000 to 2199, which pass through every step of the saw tooth from
    // -90 to 89, so it runs from 50 - 89 / 2 = 5.5 down to 50 + 90 / 2 = 95.
    EXPECT_NEAR(spans[10].low, 5.5, 1e-9);
    EXPECT_NEAR(spans[10].high, 95.0, 1e-9);
}

TEST(StripChartDecimatorTest, NeighbouringColumnsTakeTheStepBetweenThem)
{
    StripChartSamples samples(1, 100);
    // Two samples per column: 0, 0 | 40, 40 | -40, -40.
    const qint64 wholes[] = {0, 0, 40, 40, -40, -40};
    for (int i = 0; i < 6; ++i)
        samples.setValue(0, samples.add(kStart + (0.25 + i * 0.5) * kSecond).index, Currency::fromWhole(wholes[i]));
    StripChartDecimator decimator;
    decimator.trace(samples, 0, mapping(3.0, kStart, kStart + 3 * kSecond));
    const std::vector<StripChartDecimator::Span> &spans = decimator.spans();
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_NEAR(spans[0].low, 50.0, 1e-9);
    EXPECT_NEAR(spans[0].high, 50.0, 1e-9);
    // A value of 40 maps to y 30 and 0 to y 50, so column 1 stretches to meet column 0's last
    // value; column 2 likewise runs from 30 to 70 to join 40 to -40.
    EXPECT_NEAR(spans[1].low, 30.0, 1e-9); // 40 ...
    EXPECT_NEAR(spans[1].high, 50.0, 1e-9); // ... down to the 0 before it
    EXPECT_NEAR(spans[2].low, 30.0, 1e-9);
    EXPECT_NEAR(spans[2].high, 70.0, 1e-9);
}

TEST(StripChartDecimatorTest, SparseSamplesKeepTheirExactPositions)
{
    StripChartSamples samples(1, 100);
    for (int i = 0; i < 3; ++i)
        samples.setValue(0, samples.add(kStart + i * 10 * kSecond).index, Currency::fromWhole(i * 10));
    StripChartDecimator decimator;
    // Only three samples over 200 columns, so each sample becomes a point at its own position
    // rather than a span.
    decimator.trace(samples, 0, mapping(200.0, kStart, kStart + 20 * kSecond));
    const std::vector<QPointF> points = allPoints(decimator);
    ASSERT_EQ(points.size(), 3u);
    // The sample at 10 s sits halfway across 20 s: x = 10 + 0.5 * 200 = 110, and its value 10
    // gives y = 50 - 10 / 2 = 45.
    EXPECT_NEAR(points[1].x(), 110.0, 1e-4);
    EXPECT_NEAR(points[1].y(), 45.0, 1e-9);
    EXPECT_NEAR(points[2].x(), 210.0, 1e-4);
}

TEST(StripChartDecimatorTest, ASampleWithoutValueBreaksTheLine)
{
    StripChartSamples samples(2, 100);
    for (int i = 0; i < 9; ++i) {
        const int index = samples.add(kStart + i * kSecond).index;
        // Skipping sample 4 on channel 1 leaves values on samples 0 to 3 and 5 to 8, hence two
        // lines of four points each.
        if (i != 4)
            samples.setValue(1, index, Currency::fromWhole(i));
    }
    StripChartDecimator decimator;
    decimator.trace(samples, 1, mapping(800.0, kStart, kStart + 8 * kSecond));
    ASSERT_EQ(decimator.polylineCount(), 2);
    EXPECT_EQ(decimator.polyline(0).count, 4);
    EXPECT_EQ(decimator.polyline(1).count, 4);
    // Channel 0 holds nothing at all.
    decimator.trace(samples, 0, mapping(800.0, kStart, kStart + 8 * kSecond));
    EXPECT_EQ(decimator.polylineCount(), 0);
}

TEST(StripChartDecimatorTest, OnlyTheWindowAndOneSampleOnEachSideAreTraced)
{
    StripChartSamples samples(1, 1000);
    for (int i = 0; i < 1000; ++i)
        samples.setValue(0, samples.add(kStart + i * kSecond).index, Currency::fromWhole(0));
    StripChartDecimator decimator;
    // The window covers 100 s to 110 s over 1000 pixels, 100 pixels per second, yet samples 99 and
    // 111 outside it are traced too so the line reaches both edges.
    decimator.trace(samples, 0, mapping(1000.0, kStart + 100 * kSecond, kStart + 110 * kSecond));
    const std::vector<QPointF> points = allPoints(decimator);
    ASSERT_EQ(points.size(), 13u); // 99 .. 111
    // Sample 99 lies one second left of the window: 10 - 100 = -90; sample 111 lies at 10 + 11 *
    // 100 = 1110.
    EXPECT_NEAR(points.front().x(), 10.0 - 100.0, 1e-3);
    EXPECT_NEAR(points.back().x(), 10.0 + 1100.0, 1e-3);
}

TEST(StripChartDecimatorTest, OverwrittenStartMakesSeparateLinesThatNeverRunBackwards)
{
    StripChartSamples samples(1, 10);
    for (int i = 0; i < 10; ++i)
        samples.setValue(0, samples.add(kStart + i * kSecond).index, Currency::fromWhole(i));
    // Moving the next index back to 0 makes the three following adds overwrite indexes 0 to 2 of
    // the ten-sample ring, which splits the samples into two runs.
    samples.setNextIndex(0);
    for (int i = 10; i < 13; ++i)
        samples.setValue(0, samples.add(kStart + i * kSecond).index, Currency::fromWhole(i));
    ASSERT_EQ(samples.runs().size(), 2u);
    StripChartDecimator decimator;
    decimator.trace(samples, 0, mapping(1300.0, kStart, kStart + 13 * kSecond));
    // Tracing the two runs as separate lines keeps the line from jumping back from 12 s to 3 s.
    ASSERT_EQ(decimator.polylineCount(), 2);
    for (int line = 0; line < 2; ++line) {
        const StripChartDecimator::Polyline polyline = decimator.polyline(line);
        for (int i = 1; i < polyline.count; ++i)
            EXPECT_GT(polyline.points[i].x(), polyline.points[i - 1].x());
    }
    EXPECT_EQ(decimator.polyline(0).count, 3); // 10, 11, 12 at indexes 0..2
    EXPECT_EQ(decimator.polyline(1).count, 7); // 3 .. 9
}

TEST(StripChartDecimatorTest, FarOffValuesArePulledNearThePlot)
{
    StripChartSamples samples(1, 10);
    samples.setValue(0, samples.add(kStart).index, Currency::max());
    samples.setValue(0, samples.add(kStart + kSecond).index, Currency::min());
    StripChartDecimator decimator;
    decimator.trace(samples, 0, mapping(100.0, kStart, kStart + kSecond));
    const std::vector<QPointF> points = allPoints(decimator);
    ASSERT_EQ(points.size(), 2u);
    // The largest and smallest currency values end up at four plot heights past each edge of the 0
    // to 100 plot: -400 above and 500 below.
    EXPECT_EQ(points[0].y(), -400.0);
    EXPECT_EQ(points[1].y(), 500.0);
}

} // namespace
