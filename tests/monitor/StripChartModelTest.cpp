// The chart model: the shared sample ring, values, the update bracket, axes in days, the cursor,
// vertical lines and the bounded feed of the monitor meters.

#include "monitor/stripchart/StripChartModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Sample times are day values, so one second is 1/86400 of a day.
constexpr double kSecond = 1.0 / 86400.0;
constexpr TDateTime kStart = 46000.5; // a day value around noon

// Adds n samples one second apart from start, channel 0 holding the sample number.
void fill(StripChartModel &chart, int n, TDateTime start = kStart)
{
    for (int i = 0; i < n; ++i) {
        const StripChartAdd added = chart.addSample(start + i * kSecond);
        // A failed ASSERT inside this void helper returns only from fill; the calling test keeps
        // running past it.
        ASSERT_TRUE(added.ok()) << StripChartOutcomeText(added.outcome).toStdString();
        ASSERT_EQ(chart.setValue(0, added.index, Currency::fromWhole(i)), StripChartOutcome::Ok);
    }
}

TEST(StripChartModelTest, DefaultsOfTheChart)
{
    // Given only a channel count, the model takes a capacity of 99999.
    StripChartModel chart(12);
    EXPECT_EQ(chart.capacity(), 99999);
    EXPECT_EQ(chart.backgroundColour(), kChartWhite);
    EXPECT_EQ(chart.gridColour(), kChartGrey);
    EXPECT_TRUE(chart.gridShown());
    EXPECT_EQ(chart.xAxis().title, QStringLiteral("Time"));
    EXPECT_EQ(chart.xAxis().majorTicks, 6);
    EXPECT_EQ(chart.yAxis().minimum, 0.0);
    EXPECT_EQ(chart.yAxis().maximum, 120.0);
    EXPECT_EQ(chart.yAxis().title, QStringLiteral("%"));
    EXPECT_EQ(chart.yAxis().majorTicks, 7);
    EXPECT_EQ(chart.yAxis().decimals, 2);
    EXPECT_FALSE(chart.legendShown());
    EXPECT_EQ(chart.legendWidth(), 150);
    EXPECT_EQ(chart.mode(), StripChartMode::Plot);
    EXPECT_EQ(chart.cursorIndex(), -1);
}

TEST(StripChartModelTest, SettingsColourWordsAreBlueGreenRed)
{
    // The settings word keeps red in its low byte, then green, then blue; the result is ARGB with
    // a full alpha byte, so 255 becomes 0xFFFF0000.
    EXPECT_EQ(ChartRgbFromColorRef(255), 0xFFFF0000u);      // red
    EXPECT_EQ(ChartRgbFromColorRef(16711680), 0xFF0000FFu); // blue
    EXPECT_EQ(ChartRgbFromColorRef(32768), 0xFF008000u);    // green
    EXPECT_EQ(ChartRgbFromColorRef(8388736), 0xFF800080u);  // purple
    EXPECT_EQ(ChartRgbFromColorRef(16776960), 0xFF00FFFFu); // aqua
    EXPECT_EQ(ChartRgbFromColorRef(0), kChartBlack);
}

TEST(StripChartModelTest, AddsReturnTheirIndexAndRestartWhereTheCallerSays)
{
    StripChartModel chart(2);
    fill(chart, 3);
    EXPECT_EQ(chart.count(), 3);
    EXPECT_EQ(chart.nextIndex(), 3);

    // Moving the next index back makes the following add overwrite that index instead of growing
    // the sample count.
    ASSERT_EQ(chart.setNextIndex(0), StripChartOutcome::Ok);
    const StripChartAdd again = chart.addSample(kStart + 10 * kSecond);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.index, 0);
    EXPECT_EQ(chart.count(), 3); // the older samples stay until overwritten
    EXPECT_DOUBLE_EQ(*chart.timeAt(0), kStart + 10 * kSecond);
    // The overwritten sample starts without values; its neighbour keeps its own.
    EXPECT_FALSE(chart.valueAt(0, 0).has_value());
    EXPECT_EQ(chart.valueAt(0, 1), Currency::fromWhole(1));

    // Index 4 lies past the three samples held, and a refused move leaves the next index at 1,
    // just after the overwritten sample.
    EXPECT_EQ(chart.setNextIndex(4), StripChartOutcome::IndexOutOfRange);
    EXPECT_EQ(chart.setNextIndex(-1), StripChartOutcome::IndexOutOfRange);
    EXPECT_EQ(chart.nextIndex(), 1);
}

TEST(StripChartModelTest, RecorderSequenceUpToIndex50000ThenClearIsNeverRefused)
{
    StripChartModel chart(12);
    int last = -1;
    // 50001 adds on twelve channels come back with indexes 0 to 50000 in order, all within the
    // default capacity of 99999.
    for (int i = 0; i <= 50000; ++i) {
        const StripChartAdd added = chart.addSample(kStart + i * 0.1 * kSecond);
        ASSERT_TRUE(added.ok()) << "sample " << i;
        last = added.index;
        for (int channel = 0; channel < 12; ++channel)
            ASSERT_EQ(chart.setValue(channel, added.index, Currency::fromWhole(channel)), StripChartOutcome::Ok);
    }
    EXPECT_EQ(last, 50000);
    // Clearing starts the indexes again from 0 and leaves only the new sample counted.
    chart.clear();
    const StripChartAdd first = chart.addSample(kStart + 60000 * 0.1 * kSecond);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.index, 0);
    EXPECT_EQ(chart.count(), 1);
}

TEST(StripChartModelTest, AddAtCapacityIsRefusedAndChangesNothing)
{
    // A second constructor argument sets the capacity, here four samples.
    StripChartModel chart(1, 4);
    fill(chart, 4);
    const StripChartAdd refused = chart.addSample(kStart + 100 * kSecond);
    EXPECT_EQ(refused.outcome, StripChartOutcome::BufferFull);
    EXPECT_EQ(refused.index, -1);
    EXPECT_EQ(chart.count(), 4);
    EXPECT_DOUBLE_EQ(*chart.timeAt(3), kStart + 3 * kSecond);
    EXPECT_FALSE(StripChartOutcomeText(refused.outcome).isEmpty());

    StripChartModel full(1);
    // With the default capacity the model also fills exactly to capacity before refusing.
    for (int i = 0; i < full.capacity(); ++i)
        ASSERT_TRUE(full.addSample(kStart + i * kSecond).ok());
    EXPECT_EQ(full.addSample(kStart).outcome, StripChartOutcome::BufferFull);
}

// One row of the value table: the channel and index to write, and the outcome setValue must give
// for them.
struct ValueCase
{
    const char *name;
    int channel;
    int index;
    StripChartOutcome setOutcome;
};

class StripChartValueTest : public testing::TestWithParam<ValueCase>
{
};

TEST_P(StripChartValueTest, SetAndReadAreCheckedTheSameWay)
{
    const ValueCase &c = GetParam();
    // Three channels and two samples make channels 0 to 2 and indexes 0 to 1 the only valid
    // targets.
    StripChartModel chart(3);
    chart.addSample(kStart);
    chart.addSample(kStart + kSecond);
    EXPECT_FALSE(chart.valueAt(c.channel, c.index).has_value()); // nothing set yet
    EXPECT_EQ(chart.setValue(c.channel, c.index, 12.3456_cy), c.setOutcome);
    const std::optional<Currency> read = chart.valueAt(c.channel, c.index);
    // Wherever a write is refused, reading the same place gives no value as well.
    if (c.setOutcome == StripChartOutcome::Ok)
        EXPECT_EQ(read, 12.3456_cy);
    else
        EXPECT_FALSE(read.has_value());
}

const ValueCase kValueCases[] = {
    {"Stored", 2, 1, StripChartOutcome::Ok},
    {"IndexBeyondTheSamples", 0, 2, StripChartOutcome::IndexOutOfRange},
    {"NegativeIndex", 0, -1, StripChartOutcome::IndexOutOfRange},
    {"NoSuchChannel", 3, 0, StripChartOutcome::NoSuchChannel},
    {"NegativeChannel", -1, 0, StripChartOutcome::NoSuchChannel},
};

// Each row's name becomes the test name's suffix, so names may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, StripChartValueTest, testing::ValuesIn(kValueCases),
                         [](const testing::TestParamInfo<ValueCase> &info) { return std::string(info.param.name); });

TEST(StripChartModelTest, ValuesAreKeptExactlyAsFixedPoint)
{
    StripChartModel chart(2);
    const int index = chart.addSample(kStart).index;
    chart.setValue(0, index, Currency::fromRaw(123456789012345));
    chart.setValue(1, index, -0.0001_cy);
    EXPECT_EQ(chart.valueAt(0, index)->raw(), 123456789012345);
    // -0.0001 is stored as raw -1, so one raw unit is one ten-thousandth and no rounding happens
    // on the way in or out.
    EXPECT_EQ(chart.valueAt(1, index)->raw(), -1);
}

TEST(StripChartModelTest, NestedBracketsRepaintOnceAtTheOutermostEnd)
{
    StripChartModel chart(2);
    // changed only fires once the update depth returns to zero, however many changes the bracket
    // held.
    QSignalSpy changed(&chart, &StripChartModel::changed);
    chart.beginUpdate();
    chart.beginUpdate();
    for (int i = 0; i < 10; ++i)
        chart.setValue(1, chart.addSample(kStart + i * kSecond).index, Currency::fromWhole(i));
    chart.setYRange(-10, 10);
    chart.endUpdate();
    EXPECT_EQ(changed.count(), 0);
    chart.endUpdate();
    EXPECT_EQ(changed.count(), 1);
    chart.endUpdate(); // an end without a begin does nothing
    EXPECT_EQ(chart.updateDepth(), 0);
    EXPECT_EQ(changed.count(), 1);
    // Outside a bracket every change asks for a repaint.
    chart.setValue(0, 0, 1_cy);
    EXPECT_EQ(changed.count(), 2);
}

TEST(StripChartModelTest, BracketDepthStopsAtItsLimit)
{
    StripChartModel chart(1);
    // Begins past kMaxUpdateDepth do not deepen the bracket, so kMaxUpdateDepth ends are enough to
    // close it and emit changed once.
    for (int i = 0; i < StripChartModel::kMaxUpdateDepth + 5; ++i)
        chart.beginUpdate();
    EXPECT_EQ(chart.updateDepth(), StripChartModel::kMaxUpdateDepth);
    QSignalSpy changed(&chart, &StripChartModel::changed);
    chart.addSample(kStart);
    for (int i = 0; i < StripChartModel::kMaxUpdateDepth; ++i)
        chart.endUpdate();
    EXPECT_EQ(changed.count(), 1);
}

TEST(StripChartModelTest, ScrollAndRangeCountInDays)
{
    StripChartModel chart(1);
    ASSERT_EQ(chart.setXRange(kStart, kStart + 0.00023148), StripChartOutcome::Ok);
    // X offsets are in days: scrolling by one second shifts both ends by 1/86400 and keeps the
    // width.
    ASSERT_EQ(chart.scrollX(1.0 / 86400.0), StripChartOutcome::Ok);
    EXPECT_DOUBLE_EQ(chart.xAxis().minimum, kStart + 1.0 / 86400.0);
    EXPECT_DOUBLE_EQ(chart.xAxis().maximum, kStart + 0.00023148 + 1.0 / 86400.0);
    ASSERT_EQ(chart.scrollX(-1.0 / 864000.0), StripChartOutcome::Ok);
    EXPECT_NEAR(chart.xAxis().minimum, kStart + 0.9 / 86400.0, 1e-10);
    EXPECT_NEAR(chart.xAxis().maximum - chart.xAxis().minimum, 0.00023148, 1e-10);

    ASSERT_EQ(chart.setYRange(-120, 120), StripChartOutcome::Ok);
    // The y scroll moves both ends by the same amount: -120..120 becomes -100..140.
    ASSERT_EQ(chart.scrollY(20), StripChartOutcome::Ok);
    EXPECT_EQ(chart.yAxis().minimum, -100.0);
    EXPECT_EQ(chart.yAxis().maximum, 140.0);
}

struct RangeCase
{
    const char *name;
    double minimum;
    double maximum;
    StripChartOutcome outcome;
};

class StripChartRangeTest : public testing::TestWithParam<RangeCase>
{
};

// A refused range leaves both axes as they were, the x axis at its first range and the y axis at
// its default 0 to 120.
TEST_P(StripChartRangeTest, BadRangesAreRefusedOnBothAxes)
{
    const RangeCase &c = GetParam();
    StripChartModel chart(1);
    chart.setXRange(kStart, kStart + 1);
    EXPECT_EQ(chart.setXRange(c.minimum, c.maximum), c.outcome);
    EXPECT_EQ(chart.setYRange(c.minimum, c.maximum), c.outcome);
    EXPECT_EQ(chart.xAxis().minimum, kStart);
    EXPECT_EQ(chart.xAxis().maximum, kStart + 1);
    EXPECT_EQ(chart.yAxis().minimum, 0.0);
    EXPECT_EQ(chart.yAxis().maximum, 120.0);
}

// Equal ends count as empty, a minimum above the maximum as inverted, and NaN or infinity at
// either end as not finite.
const RangeCase kRangeCases[] = {
    {"Empty", 5.0, 5.0, StripChartOutcome::EmptyRange},
    {"Inverted", 6.0, 5.0, StripChartOutcome::InvertedRange},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), 5.0, StripChartOutcome::NotFinite},
    {"Infinite", 0.0, std::numeric_limits<double>::infinity(), StripChartOutcome::NotFinite},
};

INSTANTIATE_TEST_SUITE_P(Cases, StripChartRangeTest, testing::ValuesIn(kRangeCases),
                         [](const testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.name); });

TEST(StripChartModelTest, TheWindowFollowsTheNewestSampleAndKeepsItsWidth)
{
    StripChartModel chart(1);
    const double span = 10 * kSecond;
    chart.setXRange(kStart, kStart + span);
    fill(chart, 5);
    // The five samples at 0 to 4 s lie inside the 10 s window, so the window stays put.
    EXPECT_DOUBLE_EQ(chart.xAxis().minimum, kStart); // all inside: nothing moves
    // A sample beyond the window moves its right end onto that sample and its left end by as much,
    // keeping the width.
    chart.addSample(kStart + 25 * kSecond);
    EXPECT_DOUBLE_EQ(chart.xAxis().maximum, kStart + 25 * kSecond);
    EXPECT_NEAR(chart.xAxis().maximum - chart.xAxis().minimum, span, 1e-10);

    chart.setFollowNewest(false);
    chart.addSample(kStart + 40 * kSecond);
    // With following off, later samples leave the window where it was.
    EXPECT_DOUBLE_EQ(chart.xAxis().maximum, kStart + 25 * kSecond);
}

struct WidthCase
{
    const char *name;
    int asked;
    int kept;
};

class StripChartWidthTest : public testing::TestWithParam<WidthCase>
{
};

TEST_P(StripChartWidthTest, LineWidthsAreClampedToOneToEight)
{
    StripChartModel chart(1);
    // An out-of-range width is clamped to 1..8 rather than refused, so the outcome is still Ok.
    ASSERT_EQ(chart.setChannelLineWidth(0, GetParam().asked), StripChartOutcome::Ok);
    EXPECT_EQ(chart.channel(0).lineWidth, GetParam().kept);
}

const WidthCase kWidthCases[] = {
    {"Zero", 0, 1}, {"Negative", -4, 1}, {"One", 1, 1}, {"Two", 2, 2}, {"Eight", 8, 8}, {"Nine", 9, 8}, {"Huge", 1000, 8},
};

INSTANTIATE_TEST_SUITE_P(Cases, StripChartWidthTest, testing::ValuesIn(kWidthCases),
                         [](const testing::TestParamInfo<WidthCase> &info) { return std::string(info.param.name); });

TEST(StripChartModelTest, ChannelSettingsAreCheckedAndKept)
{
    StripChartModel chart(12);
    EXPECT_EQ(chart.setChannelColour(11, 0xFF0000FF), StripChartOutcome::Ok);
    EXPECT_EQ(chart.channel(11).colour, 0xFF0000FFu);
    EXPECT_EQ(chart.setChannelVisible(3, false), StripChartOutcome::Ok);
    EXPECT_FALSE(chart.channel(3).visible);
    EXPECT_EQ(chart.setChannelTitle(0, QStringLiteral("Output Frequency")), StripChartOutcome::Ok);
    EXPECT_EQ(chart.channel(0).title, QStringLiteral("Output Frequency"));
    // With twelve channels only 0 to 11 are valid; 12 and -1 are refused by each setter.
    EXPECT_EQ(chart.setChannelColour(12, 0), StripChartOutcome::NoSuchChannel);
    EXPECT_EQ(chart.setChannelVisible(-1, true), StripChartOutcome::NoSuchChannel);
    EXPECT_EQ(chart.setChannelLineWidth(12, 2), StripChartOutcome::NoSuchChannel);
}

TEST(StripChartModelTest, CursorIndexGivesItsSampleTimeAndRefusesIndexesWithoutSample)
{
    StripChartModel chart(2);
    fill(chart, 5);
    QSignalSpy moved(&chart, &StripChartModel::cursorMoved);
    // setCursorIndex emits cursorMoved once, carrying the new index as its first argument.
    ASSERT_EQ(chart.setCursorIndex(2), StripChartOutcome::Ok);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(0).toInt(), 2);
    EXPECT_DOUBLE_EQ(*chart.cursorTime(), kStart + 2 * kSecond);

    // Only indexes 0 to 4 hold samples; a refused index keeps the cursor at 2 and emits nothing.
    EXPECT_EQ(chart.setCursorIndex(5), StripChartOutcome::IndexOutOfRange);
    EXPECT_EQ(chart.setCursorIndex(-1), StripChartOutcome::IndexOutOfRange);
    EXPECT_EQ(chart.cursorIndex(), 2);
    EXPECT_EQ(moved.count(), 1);

    EXPECT_EQ(chart.setCursorChannel(1), StripChartOutcome::Ok);
    EXPECT_EQ(chart.setCursorChannel(2), StripChartOutcome::NoSuchChannel);
    EXPECT_EQ(chart.cursorChannel(), 1);

    // Clearing the samples also puts the cursor back to -1 with no time.
    chart.clear();
    EXPECT_EQ(chart.cursorIndex(), -1);
    EXPECT_FALSE(chart.cursorTime().has_value());
}

TEST(StripChartModelTest, ModeChangesAreSignalledWithTheCallersHints)
{
    StripChartModel chart(1);
    chart.setModeHint(StripChartMode::Scroll, QStringLiteral("Hold left mouse button down to scroll"));
    QSignalSpy modes(&chart, &StripChartModel::modeChanged);
    chart.setMode(StripChartMode::Scroll);
    // Setting the mode it already has emits nothing, so two calls give one signal.
    chart.setMode(StripChartMode::Scroll);
    ASSERT_EQ(modes.count(), 1);
    EXPECT_EQ(modes.at(0).at(0).value<StripChartMode>(), StripChartMode::Scroll);
    EXPECT_EQ(chart.currentHint(), QStringLiteral("Hold left mouse button down to scroll"));
    // With hints hidden the current hint is empty whatever hint the mode has.
    chart.setHintsShown(false);
    EXPECT_TRUE(chart.currentHint().isEmpty());
}

TEST(StripChartModelTest, CursorModeWithSamplesPutsTheCursorOnTheWindowsMiddle)
{
    StripChartModel chart(1);
    chart.setXRange(kStart, kStart + 10 * kSecond);
    fill(chart, 11);
    // The window covers 0 to 10 s and samples sit at every second, so its middle at 5 s is sample
    // 5.
    chart.setMode(StripChartMode::Cursor);
    EXPECT_EQ(chart.cursorIndex(), 5);
}

TEST(StripChartModelTest, VerticalLinesStayAtTheirTimesUntilCleared)
{
    StripChartModel chart(1);
    fill(chart, 3);
    ASSERT_EQ(chart.addVerticalLine(kStart + kSecond), StripChartOutcome::Ok);
    ASSERT_EQ(chart.addVerticalLine(kStart + 2 * kSecond), StripChartOutcome::Ok);
    EXPECT_EQ(chart.addVerticalLine(std::numeric_limits<double>::infinity()), StripChartOutcome::NotFinite);
    // Clearing the samples keeps the vertical lines; only clearVerticalLines removes them.
    chart.clear();
    ASSERT_EQ(chart.verticalLines().size(), 2);
    EXPECT_DOUBLE_EQ(chart.verticalLines().at(1), kStart + 2 * kSecond);
    chart.clearVerticalLines();
    EXPECT_TRUE(chart.verticalLines().isEmpty());
}

TEST(StripChartModelTest, AFullMonitorBufferDropsSamplesOlderThanTheSpanFirst)
{
    StripChartModel chart(1, 8);
    fill(chart, 8); // 0 .. 7 s, value = seconds
    // The buffer of eight is full, so adding at 8 s with a 3 s span drops samples from before the
    // span's start at 5 s first.
    const StripChartAdd added = chart.addSampleInSpan(kStart + 8 * kSecond, 3 * kSecond);
    ASSERT_TRUE(added.ok());
    chart.setValue(0, added.index, Currency::fromWhole(8));
    // The span starts at 5 s; the sample at 4 s stays to carry the line to the left edge.
    const int kept[] = {4, 5, 6, 7, 8};
    ASSERT_EQ(chart.count(), 5);
    // The kept samples move down to indexes 0 to 4, oldest first, and the new sample takes index
    // 4.
    EXPECT_EQ(added.index, 4);
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(*chart.timeAt(i), kStart + kept[i] * kSecond, 1e-9) << "index " << i;
        EXPECT_EQ(chart.valueAt(0, i), Currency::fromWhole(kept[i])) << "index " << i;
    }
}

TEST(StripChartModelTest, AFullMonitorBufferInsideTheSpanKeepsItsEndsAndExtremes)
{
    StripChartModel chart(1, 8);
    const qint64 values[] = {10, 11, 12, 50, 13, -50, 14, 15};
    for (int i = 0; i < 8; ++i)
        chart.setValue(0, chart.addSample(kStart + (0.2 + i) * kSecond).index, Currency::fromWhole(values[i]));
    // Every sample lies within the 100 s span, so none can be dropped for age and the buffer is
    // thinned instead.
    const StripChartAdd added = chart.addSampleInSpan(kStart + 8.2 * kSecond, 100 * kSecond);
    ASSERT_TRUE(added.ok());
    EXPECT_LE(chart.count(), 5);
    EXPECT_EQ(added.index, chart.count() - 1);
    std::vector<qint64> kept;
    for (int i = 0; i + 1 < chart.count(); ++i)
        kept.push_back(chart.valueAt(0, i)->truncated());
    // Of the eight older samples only the first, the largest, the smallest and the last remain,
    // followed by the new one.
    EXPECT_EQ(kept, (std::vector<qint64>{10, 50, -50, 15}));
}

TEST(StripChartModelTest, AMonitorChartRunsForeverInBoundedMemoryShowingTheWholeSpan)
{
    StripChartModel chart(1, 1000);
    const double span = 600 * kSecond;
    // 20000 samples 0.1 s apart cover 2000 s, far more than the capacity of 1000 or the 600 s
    // span.
    for (int i = 0; i < 20000; ++i) {
        const StripChartAdd added = chart.addSampleInSpan(kStart + i * 0.1 * kSecond, span);
        ASSERT_TRUE(added.ok()) << "sample " << i;
        chart.setValue(0, added.index, Currency::fromWhole(i % 2 == 0 ? i : -i));
    }
    EXPECT_LE(chart.count(), 1000);
    EXPECT_EQ(chart.valueAt(0, chart.count() - 1), Currency::fromWhole(-19999));
    const TDateTime newest = *chart.timeAt(chart.count() - 1);
    // The oldest kept sample lies at or before the span's start, so the line still reaches the
    // left edge.
    EXPECT_LE(*chart.timeAt(0), newest - span);
    // Evenly thinned: no hole wider than two stretches of span / 250 anywhere in the span.
    double widest = 0.0;
    for (int i = 1; i < chart.count(); ++i)
        widest = std::max(widest, *chart.timeAt(i) - *chart.timeAt(i - 1));
    // Here the widest allowed gap is 2 * 600 / 250 = 4.8 s.
    EXPECT_LE(widest, 2.0 * span / 250.0);
}

} // namespace
