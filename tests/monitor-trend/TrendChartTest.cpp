// The recorder's chart rules: the channel banks, the percent of a plotted value and its way
// back under the cursor, the slot labels, the y range each bank reaches, and the custom limits.

#include "FakeChartView.h"
#include "TrendFixture.h"
#include "model/VarDriveNumbers.h"
#include "monitor/stripchart/StripChartModel.h"
#include "monitor/trend/TrendChartController.h"

#include <QSignalSpy>

namespace q740::test {
namespace {

// Time of sample 0 as a TDateTime day number; kSecond is one second in days.
constexpr TDateTime kStart = 46095.5;
constexpr double kSecond = 1.0 / 86400.0;

class TrendChartTest : public TrendTest
{
protected:
    // Clears the unit fields, attaches the view, routes unit changes into the fields and sends the
    // view's first options.
    TrendChartTest()
    {
        m_host.units = {};
        m_view.attach(m_ctrl);
        // The unit fields take what the controller puts in them.
        QObject::connect(&m_ctrl, &TrendChartController::unitChanged, &m_ctrl,
                         [this](int slot, const QString &unit) { m_host.units[size_t(slot - 1)] = unit; });
        send();
    }

    // Hands the controller the view's options, as the window does when the user changes one.
    void send() { m_ctrl.setSettings(m_view.settings(m_host.rows, m_host.units)); }

    // A new chart sample for the next Plot_Array calls.
    int addSample()
    {
        // Sample n is timed kStart plus n seconds; the returned index is where the following
        // Plot_Array calls write.
        const StripChartAdd added = m_chart.addSample(kStart + m_chart.count() * kSecond);
        EXPECT_TRUE(added.ok());
        return added.index;
    }

    // An empty point reads as -1, so it can't be mistaken for a plotted 0.
    Currency plotted(int channel, int index) const { return m_chart.valueAt(channel, index).value_or(-1_cy); }

    StripChartModel m_chart{kTrendChannelCount};
    FakeChartView m_view;
    TrendChartController m_ctrl{m_chart, m_writer, m_reader, m_prompt};
};

// ---- Percent -----------------------------------------------------------------------------

struct PercentCase
{
    // The slot's limits, the plotted value and the percent expected on its percent channel.
    const char *name;
    Currency minimum;
    Currency maximum;
    Currency value;
    Currency percent;
};

class TrendPercentTest : public TrendChartTest, public ::testing::WithParamInterface<PercentCase>
{
};

// Slot 3 writes its value to channel 2 and its percent to channel 8, keeps the value as current
// sample 2 and leaves the limits in the writer's scale arrays.
TEST_P(TrendPercentTest, PlotsTheValueAndItsPercent)
{
    const PercentCase &c = GetParam();
    const int index = addSample();
    m_ctrl.Plot_Array(1, c.minimum, c.maximum, c.value, 3, 0);
    EXPECT_EQ(plotted(2, index), c.value);
    EXPECT_EQ(plotted(8, index), c.percent);
    EXPECT_EQ(m_ctrl.CurrentSample[2], c.value);
    EXPECT_EQ(m_writer.TrendMinScale[2], c.minimum);
    EXPECT_EQ(m_writer.TrendMaxScale[2], c.maximum);
}

// In the symmetric cases the value is taken against the maximum and rounded to a whole percent,
// half to even: 25 of 50 is 50, 33.3 of 200 is 16.65 so 17, 5 of 200 is 2.5 so 2. Otherwise it is
// taken against the span to four decimals: 30 over 20..60 is 30/40 so 75, 1 over 0..3 is 33.3333.
// No span gives 0.
const PercentCase kPercentCases[] = {
    {"SymmetricWholePercent", -50_cy, 50_cy, 25_cy, 50_cy},
    {"SymmetricRoundsToWhole", -200_cy, 200_cy, 33.3_cy, 17_cy},
    {"SymmetricHalfGoesToEven", -200_cy, 200_cy, 5_cy, 2_cy},
    {"FromZeroHalf", 0_cy, 60_cy, 30_cy, 50_cy},
    {"FromZeroQuarter", 0_cy, 80_cy, 20_cy, 25_cy},
    {"OffsetRangeDividesBySpan", 20_cy, 60_cy, 30_cy, 75_cy},
    {"FourDecimals", 0_cy, 3_cy, 1_cy, 33.3333_cy},
    {"EmptyRange", 5_cy, 5_cy, 5_cy, 0_cy},
    {"ZeroScale", 0_cy, 0_cy, 7_cy, 0_cy},
};

INSTANTIATE_TEST_SUITE_P(Ranges, TrendPercentTest, ::testing::ValuesIn(kPercentCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Slots 7 and 0 lie outside 1 to 6: no channel gets a point and CurrentSample stays default.
TEST_F(TrendChartTest, SlotOutsideTheSixPlotsNothing)
{
    const int index = addSample();
    m_ctrl.Plot_Array(1, 0_cy, 60_cy, 30_cy, 7, 1);
    m_ctrl.Plot_Array(1, 0_cy, 60_cy, 30_cy, 0, 1);
    for (int channel = 0; channel < kTrendChannelCount; ++channel)
        EXPECT_FALSE(m_chart.valueAt(channel, index).has_value()) << channel;
    EXPECT_EQ(m_ctrl.CurrentSample, TrendValues{});
}

// ---- Labels ------------------------------------------------------------------------------

struct LabelCase
{
    // mode and m1 are Plot_Array's first and last arguments.
    const char *name;
    int mode;
    int m1;
    bool valueShown;
};

class TrendLabelTest : public TrendChartTest, public ::testing::WithParamInterface<LabelCase>
{
};

// The scale label is written in every case; the value label and unit field only when mode is 1 or
// m1 is 1.
TEST_P(TrendLabelTest, ValueLabelAndUnitFieldFollowTheCall)
{
    const LabelCase &c = GetParam();
    addSample();
    m_ctrl.Plot_Array(c.mode, 0_cy, 599_cy, 30_cy, 1, c.m1);
    EXPECT_EQ(m_view.scaleLabels[0], QStringLiteral("100% = 599 Hz"));
    if (c.valueShown) {
        EXPECT_EQ(m_view.slotLabels[0], QStringLiteral("1: 30 Hz"));
        EXPECT_EQ(m_host.units[0], QStringLiteral("Hz"));
    } else {
        EXPECT_EQ(m_view.slotLabels[0], QStringLiteral("1:"));
        EXPECT_EQ(m_host.units[0], QString());
    }
}

const LabelCase kLabelCases[] = {
    {"LiveLoop", 1, 0, true},
    {"Playback", 0, 1, true},
    {"ScaleOnly", 0, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Calls, TrendLabelTest, ::testing::ValuesIn(kLabelCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TrendChartTest, LabelIsRewrittenOnlyWhenItsTextChanges)
{
    addSample();
    m_ctrl.Plot_Array(1, 0_cy, 599_cy, 30_cy, 1, 0);
    m_ctrl.Plot_Array(1, 0_cy, 599_cy, 30_cy, 1, 0);
    // The same text twice gives one write each; a new value rewrites only the value label.
    EXPECT_EQ(m_view.slotLabelWrites[0], 1);
    EXPECT_EQ(m_view.scaleLabelWrites[0], 1);
    m_ctrl.Plot_Array(1, 0_cy, 599_cy, 31_cy, 1, 0);
    EXPECT_EQ(m_view.slotLabelWrites[0], 2);
    EXPECT_EQ(m_view.slotLabels[0], QStringLiteral("1: 31 Hz"));
    EXPECT_EQ(m_view.scaleLabelWrites[0], 1);
}

TEST_F(TrendChartTest, SpecialScalingTakesTheUnitFieldAndKeepsIt)
{
    // Special scaling on slot 3 is sent first, then the typed unit, which Plot_Array uses for both
    // labels and does not overwrite.
    m_view.special[2] = true;
    send();
    m_host.units[2] = QStringLiteral("m/min");
    send();
    addSample();
    m_ctrl.Plot_Array(1, 0_cy, 100_cy, 12_cy, 3, 0);
    EXPECT_EQ(m_view.slotLabels[2], QStringLiteral("3: 12 m/min"));
    EXPECT_EQ(m_view.scaleLabels[2], QStringLiteral("100% = 100 m/min"));
    EXPECT_EQ(m_host.units[2], QStringLiteral("m/min"));
}

TEST_F(TrendChartTest, PlaybackShowsTheFileUnit)
{
    // While a file is loaded the file's unit wins; otherwise slot 1 shows its signal's Hz.
    m_ctrl.TrendFileLoaded = true;
    m_reader.TrendFileUnits[0] = QStringLiteral("rpm");
    addSample();
    m_ctrl.Plot_Array(0, 0_cy, 1800_cy, 900_cy, 1, 1);
    EXPECT_EQ(m_view.slotLabels[0], QStringLiteral("1: 900 rpm"));
    EXPECT_EQ(m_ctrl.GetSlotUnitText(1), QStringLiteral("rpm"));
    m_ctrl.TrendFileLoaded = false;
    EXPECT_EQ(m_ctrl.GetSlotUnitText(1), QStringLiteral("Hz"));
}

TEST_F(TrendChartTest, SettingsRecordInLabelsRecordOut)
{
    TrendChartSettings settings;
    // Slot 1 chosen on the frequency row, the others -1, with real values on, so the actual bank
    // is on display.
    settings.signalIndex = {1, -1, -1, -1, -1, -1};
    settings.signalRow = {TrendRow::Frequency, 0, 0, 0, 0, 0};
    settings.realValues = true;
    m_ctrl.setSettings(settings);
    m_ctrl.UpdateChannelBase();
    EXPECT_EQ(m_ctrl.channelBase(), kActualBank);
    EXPECT_TRUE(m_ctrl.SlotHasSignal(1));
    EXPECT_FALSE(m_ctrl.SlotHasSignal(3)) << "the record, not an earlier choice, decides";
    EXPECT_EQ(m_ctrl.GetSlotRow(1), TrendRow::Frequency);

    QSignalSpy changed(&m_ctrl, &TrendChartController::labelsChanged);
    addSample();
    m_ctrl.Plot_Array(1, 0_cy, 599_cy, 30_cy, 1, 0);
    // The first plot emits labelsChanged twice with slot 1, the value label then the scale label;
    // a repeat emits nothing and slot 7 is ignored.
    ASSERT_EQ(changed.count(), 2) << "the value label, then the scale label";
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
    EXPECT_EQ(m_ctrl.labels().value[0], QStringLiteral("1: 30 Hz"));
    EXPECT_EQ(m_ctrl.labels().scale[0], QStringLiteral("100% = 599 Hz"));
    m_ctrl.Plot_Array(1, 0_cy, 599_cy, 30_cy, 1, 0);
    EXPECT_EQ(changed.count(), 2) << "an unchanged label is not sent again";
    m_ctrl.setSlotLabel(7, QStringLiteral("7: 1 Hz"));
    EXPECT_EQ(changed.count(), 2) << "no seventh slot";
}

// ---- Y range -----------------------------------------------------------------------------

struct RangeCase
{
    const char *name;
    bool autoScale;
    bool maxAdjust;
    bool minAdjust;
    Currency value; // plotted in slot 1, range 0..60
    double chartMinimum;
    double chartMaximum;
};

class TrendRangeTest : public TrendChartTest, public ::testing::WithParamInterface<RangeCase>
{
};

TEST_P(TrendRangeTest, TrackedRangeWidensByOneMinorTickAndTheChartFollowsTheOptions)
{
    const RangeCase &c = GetParam();
    m_view.autoScale = c.autoScale;
    m_view.maxAdjust = c.maxAdjust;
    m_view.minAdjust = c.minAdjust;
    send();
    // A reset puts the percent bank at 0..120.
    m_ctrl.UpdateYAxisRange(true);
    ASSERT_EQ(m_ctrl.yAxisMax(kPercentBank), 120.0);
    ASSERT_EQ(m_ctrl.yAxisMin(kPercentBank), 0.0);
    // 7 major ticks with one minor tick between: a minor tick is a twelfth of the range.
    EXPECT_DOUBLE_EQ(m_ctrl.Osc1_MinorRange(kPercentBank), 10.0);
    addSample();
    m_ctrl.Plot_Array(1, 0_cy, 60_cy, c.value, 1, 0);
    // raw is in ten-thousandths, so 90 over 0..60 is 150 percent.
    const double percent = double(c.value.raw()) / 10000.0 / 60.0 * 100.0;
    // The tracked range widens one minor tick past the value: 150 gives 160, and -30 (-50 percent)
    // gives -60.
    EXPECT_DOUBLE_EQ(m_ctrl.yAxisMax(kPercentBank), std::max(120.0, percent + 10.0));
    EXPECT_DOUBLE_EQ(m_ctrl.yAxisMin(kPercentBank), std::min(0.0, percent - 10.0));
    EXPECT_DOUBLE_EQ(m_chart.yAxis().minimum, c.chartMinimum);
    EXPECT_DOUBLE_EQ(m_chart.yAxis().maximum, c.chartMaximum);
}

// The chart takes the widened maximum only with auto scaling and maximum adjust both on, and the
// widened minimum only with auto scaling and minimum adjust; 30 is 50 percent, inside 0..120.
const RangeCase kRangeCases[] = {
    {"AboveWithAdjust", true, true, false, 90_cy, 0.0, 160.0},
    {"AboveWithoutAutoScaling", false, true, false, 90_cy, 0.0, 120.0},
    {"AboveWithoutMaximumAdjust", true, false, false, 90_cy, 0.0, 120.0},
    {"BelowWithMinimumAdjust", true, false, true, -30_cy, -60.0, 120.0},
    {"BelowWithoutMinimumAdjust", true, true, false, -30_cy, 0.0, 120.0},
    {"InsideChangesNothing", true, true, true, 30_cy, 0.0, 120.0},
};

INSTANTIATE_TEST_SUITE_P(Options, TrendRangeTest, ::testing::ValuesIn(kRangeCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TrendChartTest, ActualBankWidensFromItsOwnRange)
{
    m_ctrl.UpdateYAxisRange(true);
    addSample();
    m_ctrl.Plot_Array(1, 0_cy, 60_cy, 30_cy, 1, 0);
    // The bank's range was empty: no widening for the first value.
    EXPECT_DOUBLE_EQ(m_ctrl.yAxisMax(kActualBank), 30.0);
    EXPECT_DOUBLE_EQ(m_ctrl.yAxisMin(kActualBank), 0.0);
    m_ctrl.Plot_Array(1, 0_cy, 60_cy, 36_cy, 1, 0);
    // 36 lies outside the bank's 0..30, so it widens by a twelfth of that range, 2.5, to 38.5.
    EXPECT_DOUBLE_EQ(m_ctrl.yAxisMax(kActualBank), 36.0 + 30.0 / 12.0);
}

TEST_F(TrendChartTest, ResetRangeFollowsTheRangingChoiceAndTitle)
{
    // Ranging 1 with minimum adjust resets to -120..120, ranging 0 back to a 0 minimum; the
    // percent bank's title is %.
    m_view.ranging = 1;
    m_view.minAdjust = true;
    send();
    m_ctrl.UpdateYAxisRange(true);
    EXPECT_EQ(m_chart.yAxis().minimum, -120.0);
    EXPECT_EQ(m_chart.yAxis().maximum, 120.0);
    EXPECT_EQ(m_chart.yAxis().title, QStringLiteral("%"));
    m_view.ranging = 0;
    send();
    m_ctrl.UpdateYAxisRange(true);
    EXPECT_EQ(m_chart.yAxis().minimum, 0.0);

    m_view.realVal = true;
    send();
    m_ctrl.UpdateChannelBase();
    addSample();
    m_ctrl.Plot_Array(1, 0_cy, 60_cy, 30_cy, 1, 0);
    m_ctrl.Plot_Array(1, 0_cy, 60_cy, 48_cy, 1, 0);
    // Without a reset the real-value chart shows the actual bank's tracked range.
    m_ctrl.UpdateYAxisRange(false);
    EXPECT_EQ(m_chart.yAxis().title, QStringLiteral("Actual Values"));
    EXPECT_DOUBLE_EQ(m_chart.yAxis().maximum, m_ctrl.yAxisMax(kActualBank));
    EXPECT_DOUBLE_EQ(m_chart.yAxis().minimum, m_ctrl.yAxisMin(kActualBank));
}

// ---- Cursor read-back --------------------------------------------------------------------

struct ReadBackCase
{
    const char *name;
    int slot;
    Currency minimum;
    Currency maximum;
    Currency value;
};

class TrendReadBackTest : public TrendChartTest, public ::testing::WithParamInterface<ReadBackCase>
{
};

TEST_P(TrendReadBackTest, ChannelValueUndoesThePlotInBothBanks)
{
    const ReadBackCase &c = GetParam();
    // A file loaded earlier with other limits must not be used for live values.
    m_reader.TrendFileMaxScale.fill(250_cy);
    m_reader.TrendFileMinScale.fill(-250_cy);
    const int index = addSample();
    m_ctrl.Plot_Array(1, c.minimum, c.maximum, c.value, c.slot, 0);
    m_view.realVal = false;
    send();
    m_ctrl.UpdateChannelBase();
    // GetChannelValue turns the plotted point back into the value, with the percent bank and with
    // the actual bank alike.
    EXPECT_EQ(m_ctrl.GetChannelValue(c.slot, index), c.value);
    m_view.realVal = true;
    send();
    m_ctrl.UpdateChannelBase();
    EXPECT_EQ(m_ctrl.GetChannelValue(c.slot, index), c.value);
}

// Slots 1, 3 and 4 with from-zero, offset and symmetric limits; each value must come back exactly.
const ReadBackCase kReadBackCases[] = {
    {"SignalScaleFromZero", 1, 0_cy, 599_cy, 59.9_cy},
    {"SignalScaleSymmetric", 4, -200_cy, 200_cy, -50_cy},
    {"FileScaleFromZero", 1, 0_cy, 80_cy, 20_cy},
    {"FileScaleOffset", 3, 20_cy, 60_cy, 30_cy},
    {"FileScaleSymmetric", 3, -50_cy, 50_cy, 25_cy},
};

INSTANTIATE_TEST_SUITE_P(Scalings, TrendReadBackTest, ::testing::ValuesIn(kReadBackCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TrendChartTest, PlaybackReadsBackWithTheFileScaling)
{
    m_ctrl.TrendFileLoaded = true;
    m_reader.TrendFileMaxScale[0] = 250_cy;
    const int index = addSample();
    // Playback plots with the file's limits, not the signal's 0..599.
    m_ctrl.Plot_Array(0, 0_cy, 250_cy, 100_cy, 1, 1);
    // 100 over 0..250 plots as 40 percent and reads back as 100.
    EXPECT_EQ(plotted(6, index), 40_cy);
    EXPECT_EQ(m_ctrl.GetChannelValue(1, index), 100_cy);
}

TEST_F(TrendChartTest, ChannelValueWithoutASampleIsZero)
{
    addSample();
    // Index 0 has no point, index 5 no sample and slot 0 no channel; each reads as 0.
    EXPECT_EQ(m_ctrl.GetChannelValue(1, 0), 0_cy);
    EXPECT_EQ(m_ctrl.GetChannelValue(1, 5), 0_cy);
    EXPECT_EQ(m_ctrl.GetChannelValue(0, 0), 0_cy);
}

// ---- Channels and bracket ----------------------------------------------------------------

TEST_F(TrendChartTest, SlotChannelsFollowTheBankOnDisplay)
{
    // In the percent bank slot n shows channel n+5 and hides n-1; in the actual bank the two swap;
    // slot 7 gets -1.
    m_view.realVal = false;
    send();
    m_ctrl.UpdateChannelBase();
    EXPECT_EQ(m_ctrl.channelBase(), kPercentBank);
    EXPECT_EQ(m_ctrl.GetSlotChannels(1).shown, 6);
    EXPECT_EQ(m_ctrl.GetSlotChannels(1).hidden, 0);
    EXPECT_EQ(m_ctrl.GetSlotChannels(6).shown, 11);
    m_view.realVal = true;
    send();
    m_ctrl.UpdateChannelBase();
    EXPECT_EQ(m_ctrl.channelBase(), kActualBank);
    EXPECT_EQ(m_ctrl.GetSlotChannels(1).shown, 0);
    EXPECT_EQ(m_ctrl.GetSlotChannels(1).hidden, 6);
    EXPECT_EQ(m_ctrl.GetSlotChannels(7).shown, -1);
}

TEST_F(TrendChartTest, SetupShowsSlotsWithASignalOnly)
{
    // With the fixture's rows, slot 1 is the frequency 0..599 and slot 4 runs -200..200; the
    // percent channel is shown and the actual one hidden.
    m_ctrl.UpdateChannelBase();
    const TrendSlotSetup frequency = m_ctrl.SetupSlotChannels(1);
    EXPECT_TRUE(frequency.hasSignal);
    EXPECT_EQ(frequency.maximum, 599_cy);
    EXPECT_EQ(m_chart.channel(6).title, QStringLiteral("Output Frequency"));
    EXPECT_EQ(m_chart.channel(0).title, QStringLiteral("Output Frequency"));
    EXPECT_TRUE(m_chart.channel(6).visible);
    EXPECT_FALSE(m_chart.channel(0).visible);

    const TrendSlotSetup torque = m_ctrl.SetupSlotChannels(4);
    EXPECT_EQ(torque.minimum, -200_cy);
    EXPECT_EQ(m_ctrl.TrendSignalMin[3], -200_cy);
    EXPECT_EQ(m_ctrl.TrendSignalMax[3], 200_cy);

    // Empty slots get a maximum of 0, the title "-" and both channels hidden; slot 5 then has row
    // -1.
    for (const int slot : {2, 5}) {
        const TrendSlotSetup none = m_ctrl.SetupSlotChannels(slot);
        EXPECT_FALSE(none.hasSignal) << slot;
        EXPECT_EQ(none.maximum, 0_cy);
        EXPECT_EQ(m_chart.channel(slot + 5).title, QStringLiteral("-"));
        EXPECT_FALSE(m_chart.channel(slot + 5).visible);
        EXPECT_FALSE(m_chart.channel(slot - 1).visible);
    }
    EXPECT_EQ(m_ctrl.GetSlotRow(5), -1);
    EXPECT_EQ(m_ctrl.GetSlotRow(3), TrendRow::Current);
}

TEST_F(TrendChartTest, LineWidthsOfTheFourItems)
{
    // Items 0 to 3 give widths 2, 4, 6 and 8 on both of slot 2's channels, 1 and 7; after -1 the
    // width reads 8.
    for (int item = 0; item < 4; ++item) {
        m_ctrl.ApplyChannelLineWidth(2, item);
        EXPECT_EQ(m_chart.channel(1).lineWidth, 2 * item + 2);
        EXPECT_EQ(m_chart.channel(7).lineWidth, 2 * item + 2);
    }
    m_ctrl.ApplyChannelLineWidth(2, -1);
    EXPECT_EQ(m_chart.channel(1).lineWidth, 8);
}

TEST_F(TrendChartTest, VisibilityAndColourReachTheRightChannels)
{
    m_ctrl.UpdateChannelBase();
    // Hiding slot 3 touches only its shown channel 8, while its colour goes to both 2 and 8.
    m_ctrl.ApplyChannelVisible(3, false);
    EXPECT_FALSE(m_chart.channel(8).visible);
    EXPECT_TRUE(m_chart.channel(2).visible);
    m_ctrl.setSlotColour(3, 0xFF123456);
    EXPECT_EQ(m_chart.channel(2).colour, 0xFF123456u);
    EXPECT_EQ(m_chart.channel(8).colour, 0xFF123456u);
}

TEST_F(TrendChartTest, NestedUpdatesRepaintOnceAtTheOutermostEnd)
{
    QSignalSpy changed(&m_chart, &StripChartModel::changed);
    // Two Begin calls need two End calls before changed fires, once; a third End keeps the depth
    // at 0, and clearing fires changed again.
    m_ctrl.Osc1_BeginUpdate();
    m_ctrl.Osc1_BeginUpdate();
    addSample();
    m_ctrl.Plot_Array(1, 0_cy, 60_cy, 30_cy, 1, 0);
    m_ctrl.Osc1_EndUpdate();
    EXPECT_EQ(changed.count(), 0);
    m_ctrl.Osc1_EndUpdate();
    EXPECT_EQ(changed.count(), 1);
    m_ctrl.Osc1_EndUpdate();
    EXPECT_EQ(m_chart.updateDepth(), 0);
    m_ctrl.Osc1_ClearData();
    EXPECT_EQ(m_chart.count(), 0);
    EXPECT_EQ(changed.count(), 2);
}

// ---- Custom limits -----------------------------------------------------------------------

struct LimitCase
{
    const char *name;
    bool isMinimum;
    const char *typed;
    bool accepted;
    Currency stored;
    const char *message; // empty: none
};

class TrendLimitTest : public TrendChartTest, public ::testing::WithParamInterface<LimitCase>
{
};

// Slot 2's limits sit at index 1, preset to -10..100; the prompt expects the message only when the
// case has one.
TEST_P(TrendLimitTest, LimitIsCheckedClampedAndShown)
{
    const LimitCase &c = GetParam();
    m_ctrl.TrendCustomMin[1] = -10_cy;
    m_ctrl.TrendCustomMax[1] = 100_cy;
    if (*c.message)
        m_prompt.expect(QLatin1String(c.message), PromptButton::Ok);
    const TrendScaleLimit limit = m_ctrl.ApplyScaleLimit(2, QLatin1String(c.typed), c.isMinimum);
    EXPECT_EQ(limit.accepted, c.accepted);
    EXPECT_EQ(limit.value, c.stored);
    // The text is the stored value with two decimals, whether or not the typed text was taken.
    EXPECT_EQ(limit.text, FormatCurrency(0, 2, false, c.stored));
    EXPECT_EQ(c.isMinimum ? m_ctrl.TrendCustomMin[1] : m_ctrl.TrendCustomMax[1], c.stored);
    EXPECT_EQ(c.isMinimum ? m_ctrl.TrendCustomMax[1] : m_ctrl.TrendCustomMin[1], c.isMinimum ? 100_cy : -10_cy);
}

// Values past ±2000 are clamped and taken; "1,234.5" is read with its thousands separator; a
// refused entry keeps the old limit and shows its message.
const LimitCase kLimitCases[] = {
    {"MaximumClampedTo2000", false, "5000", true, 2000_cy, ""},
    {"MinimumClampedToMinus2000", true, "-5000", true, -2000_cy, ""},
    {"MaximumTaken", false, "1,234.5", true, 1234.5_cy, ""},
    {"MinimumAboveMaximumRefused", true, "150", false, -10_cy, "Minimum level exceeds maximum level."},
    {"MaximumBelowMinimumRefused", false, "-20", false, 100_cy, "Minimum level exceeds maximum level."},
    {"NotANumberRefused", false, "12a", false, 100_cy, "\"12a\" is not a number."},
    {"EmptyRefused", true, "", false, -10_cy, "is not a number."},
};

INSTANTIATE_TEST_SUITE_P(Typed, TrendLimitTest, ::testing::ValuesIn(kLimitCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace q740::test
