// Reading the recorder's chart: the value labels for the sample under the cursor, and the measure
// rules between two cursors (the marks of the cursor fields, the samples between them, the period,
// and the mean, minimum, maximum and range of each slot) on a chart filled through Plot_Array.

#include "FakeChartView.h"
#include "TrendFixture.h"
#include "model/VarDriveNumbers.h"
#include "monitor/stripchart/StripChartModel.h"
#include "monitor/trend/TrendChartController.h"
#include "monitor/trend/TrendMeasure.h"

namespace q740::test {
namespace {

// Sample times are day-based TDateTime values, so one second is 1/86400 of a day and sample i sits
// at kStart plus i seconds.
constexpr TDateTime kStart = 46095.5;
constexpr double kSecond = 1.0 / 86400.0;

// Rows added to the trend tests' monitor table.
constexpr int kStateRow = 6; // a list signal: 0 "Stop", 1 "Run"
constexpr int kPowerRow = 7; // 0..100 kW, two decimals

// Adds a list row and a power row to the trend tests' monitor table, assigns a signal to each of
// the six slots, and attaches the fake view to the controller, which draws on the chart, writer
// and reader.
class TrendMeasureTest : public TrendTest
{
protected:
    TrendMeasureTest()
    {
        // The view is attached before any settings are sent, so later send() calls reach an
        // attached controller.
        m_view.attach(m_ctrl);
        PrmTable &table = Tables().MonitorTable;
        PRM_REC &state = placeRow(table, kStateRow);
        state.Index = kStateRow;
        state.Title = QStringLiteral("Drive State");
        state.EDIT_TYPE = SignalEditType::List;
        state.FLASHNO_INDEX = FlashSetRange(0, 255);
        state.Visible_M1 = {true, true, true, true, false};
        SetRangeValue(state.Range_Step, rkDivisor, 1_cy);
        SetRangeValue(state.Range_Step, rkMaximum, 1_cy);
        state.ValueSTR.AddItem(QStringLiteral("Stop"), 0, {true, true, true, true});
        state.ValueSTR.AddItem(QStringLiteral("Run"), 1, {true, true, true, true});
        PRM_REC &power = placeRow(table, kPowerRow);
        power.Index = kPowerRow;
        power.Title = QStringLiteral("Output Power");
        power.FLASHNO_INDEX = FlashSetRange(0, 255);
        power.Visible_M1 = {true, true, true, true, false};
        // A divisor of 100 gives power its two decimals; 12.3456 reads out as 12.35 kW.
        SetRangeValue(power.Range_Step, rkDivisor, 100_cy);
        SetRangeValue(power.Range_Step, rkMaximum, 100_cy);
        SetRangeUnit(power.Range_Step, QStringLiteral("kW"));
        table.setCount(kPowerRow);

        // Slot 1 output power, slot 2 "NOT USED", slot 3 current, slot 4 torque, slot 5 the
        // drive state, slot 6 "NOT USED".
        m_host.rows = {kPowerRow, TrendRow::NotUsed, TrendRow::Current, TrendRow::Torque, kStateRow, TrendRow::NotUsed};
        m_view.indexes = {6, 0, 2, 4, 5, 0};
        m_view.realVal = true;
        send();
        // Rebuilds the controller's channel bases from the settings just sent. Tests that change
        // realVal repeat send() and this call.
        m_ctrl.UpdateChannelBase();
    }

    // Hands the controller the view's options, as the window does when the user changes one.
    void send() { m_ctrl.setSettings(m_view.settings(m_host.rows, m_host.units)); }

    // A chart sample with the slots' values (nothing for a slot given none).
    void plotRound(const std::array<std::optional<Currency>, kTrendSignalCount> &values)
    {
        // The count before adding is the new sample's index, so the third round lands at kStart
        // plus 2 s.
        m_chart.addSample(kStart + m_chart.count() * kSecond);
        for (int slot = 1; slot <= kTrendSignalCount; ++slot) {
            // Each slot is scaled by its own kScales range. A slot given no value gets no
            // Plot_Array call, which leaves that sample empty for it.
            if (const std::optional<Currency> &value = values[size_t(slot - 1)])
                m_ctrl.Plot_Array(1, kScales[size_t(slot - 1)].first, kScales[size_t(slot - 1)].second, *value, slot, 0);
        }
    }

    // Slot 1 from 10 to 50, slot 3 mixed, slot 4 negative, nothing in slots 2 and 6.
    void plotFixture()
    {
        // Five samples. Slot 5 is always 1 ("Run"), so its mean, minimum and maximum are 1 and its
        // range is 0.
        const Currency slot1[] = {10_cy, 20_cy, 30_cy, 40_cy, 50_cy};
        const Currency slot3[] = {1.5_cy, -2.25_cy, 7_cy, 0_cy, 3.125_cy};
        const Currency slot4[] = {-10_cy, -20_cy, -30_cy, -40_cy, -50_cy};
        for (int i = 0; i < 5; ++i)
            plotRound({slot1[i], std::nullopt, slot3[i], slot4[i], 1_cy, std::nullopt});
    }

    // The range each slot's percent is plotted with.
    static constexpr std::array<std::pair<Currency, Currency>, kTrendSignalCount> kScales{
        {{0_cy, 100_cy}, {0_cy, 1_cy}, {0_cy, 100_cy}, {-200_cy, 200_cy}, {0_cy, 1_cy}, {0_cy, 1_cy}}};

    StripChartModel m_chart{kTrendChannelCount};
    FakeChartView m_view;
    // The writer, reader and prompt belong to the TrendTest base and are built before this member.
    TrendChartController m_ctrl{m_chart, m_writer, m_reader, m_prompt};
};

// ---- Cursor read-out ---------------------------------------------------------------------------

struct ReadoutCase
{
    const char *name;
    // Sets the view's real-value option before the bases are rebuilt.
    bool realValues;
    // When set, the controller takes units from the reader's TrendFileUnits instead of the table.
    bool fileLoaded;
    std::array<bool, kTrendSignalCount> checked;
    // The six expected label texts, one per slot.
    TrendTexts labels;
};

class TrendReadoutTest : public TrendMeasureTest, public ::testing::WithParamInterface<ReadoutCase>
{
};

// English number format is pinned so the thousands separator is a comma. The cursor sits on the
// first of two samples.
TEST_P(TrendReadoutTest, LabelsShowTheSampleUnderTheCursor)
{
    const ReadoutCase &c = GetParam();
    ScopedNumberFormat english(englishFormat());
    plotRound({12.3456_cy, std::nullopt, 1234_cy, -25_cy, 1_cy, std::nullopt});
    plotRound({99_cy, std::nullopt, 1_cy, 1_cy, 0_cy, std::nullopt});
    m_view.realVal = c.realValues;
    send();
    m_ctrl.UpdateChannelBase();
    m_ctrl.TrendFileLoaded = c.fileLoaded;
    m_reader.TrendFileUnits = {QStringLiteral("PS"), {}, QStringLiteral("mA"), QStringLiteral("Nm"), {}, {}};
    ASSERT_EQ(m_chart.setCursorIndex(0), StripChartOutcome::Ok);
    ShowTrendCursorValues(m_ctrl, c.checked);
    EXPECT_EQ(m_view.slotLabels, c.labels);
}

// 12.3456 kW shows with two decimals. Slots 2 and 6 are "NOT USED" and show "-". The list signal
// shows "Run" followed by a space, which is where its unit would go.
const ReadoutCase kReadoutCases[] = {
    {"ActualValuesWithDecimalsListTextAndNoValue", true, false, {true, true, true, true, true, true},
     {"1: 12.35 kW", "2: -", "3: 1,234 A", "4: -25 %", "5: Run ", "6: -"}},
    {"UncheckedSlotsShowADash", true, false, {true, false, false, true, false, false},
     {"1: 12.35 kW", "2: -", "3: -", "4: -25 %", "5: -", "6: -"}},
    // Percent back to the value: 1234 A is 1234 % of 0..100 A; -25 Nm of ±200 is -12 % (whole percent).
    {"PercentTurnedBackIntoTheValue", false, false, {true, true, true, true, true, true},
     {"1: 12.35 kW", "2: -", "3: 1,234 A", "4: -24 %", "5: Run ", "6: -"}},
    {"TheLoadedFilesUnits", true, true, {true, true, true, true, false, false},
     {"1: 12.35 PS", "2: -", "3: 1,234 mA", "4: -25 Nm", "5: -", "6: -"}},
};

INSTANTIATE_TEST_SUITE_P(Slots, TrendReadoutTest, ::testing::ValuesIn(kReadoutCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A second read-out at the same cursor writes no label. Moving from sample 1 to 2 changes slot 1
// (20 to 30), slot 3 (-2.25 to 7) and slot 4 (-20 to -30). Slot 5 stays "Run" and slots 2 and 6
// stay "-".
TEST_F(TrendMeasureTest, ALabelIsWrittenOnlyWhenItsTextChanges)
{
    plotFixture();
    const std::array<bool, kTrendSignalCount> all{true, true, true, true, true, true};
    ASSERT_EQ(m_chart.setCursorIndex(1), StripChartOutcome::Ok);
    ShowTrendCursorValues(m_ctrl, all);
    const std::array<int, kTrendSignalCount> written = m_view.slotLabelWrites;
    ShowTrendCursorValues(m_ctrl, all);
    EXPECT_EQ(m_view.slotLabelWrites, written);
    // Slot 5 holds "Run" on every sample: moving on rewrites the others only.
    ASSERT_EQ(m_chart.setCursorIndex(2), StripChartOutcome::Ok);
    ShowTrendCursorValues(m_ctrl, all);
    for (int slot = 1; slot <= kTrendSignalCount; ++slot) {
        const bool changes = slot == 1 || slot == 3 || slot == 4;
        EXPECT_EQ(m_view.slotLabelWrites[size_t(slot - 1)], written[size_t(slot - 1)] + (changes ? 1 : 0)) << slot;
    }
    EXPECT_EQ(m_view.slotLabels[0], QStringLiteral("1: 30.00 kW"));
}

// On an empty chart with no cursor set, every slot falls back to a dash.
TEST_F(TrendMeasureTest, WithoutASampleUnderTheCursorEverySlotShowsADash)
{
    const std::array<bool, kTrendSignalCount> all{true, true, true, true, true, true};
    ShowTrendCursorValues(m_ctrl, all);
    for (int slot = 1; slot <= kTrendSignalCount; ++slot)
        EXPECT_EQ(m_view.slotLabels[size_t(slot - 1)], QStringLiteral("%1: -").arg(slot));
}

// ---- Measure rules -----------------------------------------------------------------------------

struct MarksCase
{
    const char *name;
    // -1 means that cursor is not set.
    int index1;
    int index2;
    bool sameSample;
    bool calculate;
};

class TrendMarksTest : public ::testing::TestWithParam<MarksCase>
{
};

// Calculation is enabled only when both cursors are set on different samples. Two cursors on the
// same sample are flagged sameSample and leave it disabled.
TEST_P(TrendMarksTest, CursorFieldsAndCalculate)
{
    const MarksCase &c = GetParam();
    const TrendCursorMarks marks = TrendMeasureMarks(c.index1, c.index2);
    EXPECT_EQ(marks.sameSample, c.sameSample);
    EXPECT_EQ(marks.calculateEnabled, c.calculate);
}

const MarksCase kMarksCases[] = {
    {"NeitherSet", -1, -1, false, false},
    {"OnlyTheFirst", 4, -1, false, false},
    {"OnlyTheSecond", -1, 4, false, false},
    {"SameSampleIsRed", 4, 4, true, false},
    {"TwoSamples", 2, 4, false, true},
};

INSTANTIATE_TEST_SUITE_P(Indexes, TrendMarksTest, ::testing::ValuesIn(kMarksCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct MeasureRangeCase
{
    const char *name;
    int index1;
    int index2;
    // The chart's sample count; both indexes must be below it.
    int count;
    int first;
    int last;
};

class MeasureRangeTest : public ::testing::TestWithParam<MeasureRangeCase>
{
};

// The range runs from the smaller index to the larger. It is valid only for two distinct set
// indexes below count; otherwise both ends are -1.
TEST_P(MeasureRangeTest, FromTheSmallerToTheLargerIndex)
{
    const MeasureRangeCase &c = GetParam();
    const TrendMeasureRange range = TrendMeasureRangeOf(c.index1, c.index2, c.count);
    EXPECT_EQ(range.first, c.first);
    EXPECT_EQ(range.last, c.last);
    EXPECT_EQ(range.valid(), c.first >= 0);
}

// In "BeyondTheChart", index 10 equals the count of 10, which is past the last sample, 9.
const MeasureRangeCase kMeasureRangeCases[] = {
    {"InOrder", 3, 7, 10, 3, 7},
    {"Reversed", 7, 3, 10, 3, 7},
    {"WholeChart", 9, 0, 10, 0, 9},
    {"OneSample", 3, 3, 10, -1, -1},
    {"FirstNotSet", -1, 3, 10, -1, -1},
    {"BeyondTheChart", 0, 10, 10, -1, -1},
    {"EmptyChart", 0, 1, 0, -1, -1},
};

INSTANTIATE_TEST_SUITE_P(Indexes, MeasureRangeTest, ::testing::ValuesIn(kMeasureRangeCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct PeriodCase
{
    const char *name;
    TDateTime first;
    TDateTime second;
    const char *text;
};

class TrendPeriodTest : public ::testing::TestWithParam<PeriodCase>
{
};

// The text is the absolute difference between the two times as hours:minutes:seconds:milliseconds.
TEST_P(TrendPeriodTest, TimeBetweenTheCursors)
{
    const PeriodCase &c = GetParam();
    EXPECT_EQ(TrendPeriodText(c.first, c.second), QLatin1String(c.text));
}

// 3723.004 s is 1 h, 2 min, 3 s and 4 ms. Hours are not wrapped at 24, so 27/24 of a day shows as
// 27.
const PeriodCase kPeriodCases[] = {
    {"SameTime", kStart, kStart, "00:00:00:000"},
    {"OneAndAHalfSeconds", kStart, kStart + 1.5 * kSecond, "00:00:01:500"},
    {"SecondBeforeFirst", kStart + 1.5 * kSecond, kStart, "00:00:01:500"},
    {"HoursMinutesMilliseconds", kStart, kStart + 3723.004 * kSecond, "01:02:03:004"},
    {"BeyondADay", kStart, kStart + 27.0 / 24.0, "27:00:00:000"},
};

INSTANTIATE_TEST_SUITE_P(Times, TrendPeriodTest, ::testing::ValuesIn(kPeriodCases),
                         [](const auto &info) { return std::string(info.param.name); });

struct ReductionCase
{
    const char *name;
    std::vector<Currency> values;
    Currency mean;
    Currency minimum;
    Currency maximum;
    Currency range;
};

class TrendReductionTest : public ::testing::TestWithParam<ReductionCase>
{
};

// Values are fed one at a time, and then each of the four results is read from the same reduction.
TEST_P(TrendReductionTest, MeanMinimumMaximumAndRange)
{
    const ReductionCase &c = GetParam();
    TrendValueReduction reduction;
    for (const Currency value : c.values)
        reduction.add(value);
    EXPECT_EQ(reduction.result(TrendMeasureOption::Mean), c.mean);
    EXPECT_EQ(reduction.result(TrendMeasureOption::Minimum), c.minimum);
    EXPECT_EQ(reduction.result(TrendMeasureOption::Maximum), c.maximum);
    EXPECT_EQ(reduction.result(TrendMeasureOption::PeakToPeak), c.range);
}

const ReductionCase kReductionCases[] = {
    {"MeanToThreeDecimals", {1_cy, 2_cy, 2_cy}, 1.667_cy, 1_cy, 2_cy, 1_cy},
    {"NegativeMeanRoundsAwayFromZero", {-1_cy, -2_cy, -2_cy}, -1.667_cy, -2_cy, -1_cy, 1_cy},
    {"HalfAThousandthRoundsUp", {0.0005_cy, 0.0005_cy}, 0.001_cy, 0.0005_cy, 0.0005_cy, 0_cy},
    {"BelowHalfAThousandthIsZero", {0.0004_cy, 0.0005_cy}, 0_cy, 0.0004_cy, 0.0005_cy, 0.0001_cy},
    {"AcrossZero", {-3.5_cy, 10_cy, 1_cy}, 2.5_cy, -3.5_cy, 10_cy, 13.5_cy},
};

INSTANTIATE_TEST_SUITE_P(Values, TrendReductionTest, ::testing::ValuesIn(kReductionCases),
                         [](const auto &info) { return std::string(info.param.name); });

// With no value added, every option gives an empty result.
TEST(TrendValueReduction, NothingBeforeTheFirstValue)
{
    const TrendValueReduction reduction;
    for (const TrendMeasureOption option : {TrendMeasureOption::Mean, TrendMeasureOption::Minimum,
                                            TrendMeasureOption::Maximum, TrendMeasureOption::PeakToPeak})
        EXPECT_FALSE(reduction.result(option).has_value());
}

struct CalculateCase
{
    const char *name;
    int index1;
    int index2;
    TrendMeasureOption option;
    Currency slot1;
    Currency slot3;
    Currency slot4;
};

class TrendCalculateTest : public TrendMeasureTest, public ::testing::WithParamInterface<CalculateCase>
{
};

// Results are indexed by slot minus one. Slots 2 and 6 were never plotted.
TEST_P(TrendCalculateTest, EachSlotOverTheSamplesBetweenTheCursors)
{
    const CalculateCase &c = GetParam();
    plotFixture();
    const TrendMeasureResults results =
        CalculateTrendMeasure(m_ctrl, TrendMeasureRangeOf(c.index1, c.index2, m_chart.count()), c.option);
    EXPECT_EQ(results[0], c.slot1);
    EXPECT_FALSE(results[1].has_value()) << "slot 2 was never plotted";
    EXPECT_EQ(results[2], c.slot3);
    EXPECT_EQ(results[3], c.slot4);
    EXPECT_EQ(results[4], c.option == TrendMeasureOption::PeakToPeak ? 0_cy : 1_cy);
    EXPECT_FALSE(results[5].has_value());
}

// Samples 1 to 3: slot 1 20, 30, 40; slot 3 -2.25, 7, 0; slot 4 -20, -30, -40.
const CalculateCase kCalculateCases[] = {
    {"Mean", 1, 3, TrendMeasureOption::Mean, 30_cy, 1.583_cy, -30_cy},
    {"MeanCursorsReversed", 3, 1, TrendMeasureOption::Mean, 30_cy, 1.583_cy, -30_cy},
    {"Minimum", 1, 3, TrendMeasureOption::Minimum, 20_cy, -2.25_cy, -40_cy},
    {"MinimumCursorsReversed", 3, 1, TrendMeasureOption::Minimum, 20_cy, -2.25_cy, -40_cy},
    {"Maximum", 1, 3, TrendMeasureOption::Maximum, 40_cy, 7_cy, -20_cy},
    {"MaximumCursorsReversed", 3, 1, TrendMeasureOption::Maximum, 40_cy, 7_cy, -20_cy},
    {"PeakToPeak", 1, 3, TrendMeasureOption::PeakToPeak, 20_cy, 9.25_cy, 20_cy},
    {"PeakToPeakCursorsReversed", 3, 1, TrendMeasureOption::PeakToPeak, 20_cy, 9.25_cy, 20_cy},
    {"BothEndsIncluded", 0, 4, TrendMeasureOption::Mean, 30_cy, 1.875_cy, -30_cy},
};

INSTANTIATE_TEST_SUITE_P(Options, TrendCalculateTest, ::testing::ValuesIn(kCalculateCases),
                         [](const auto &info) { return std::string(info.param.name); });

// With the percent option, results are still given in each signal's units, so slot 1's maximum
// stays 50 and slot 3's stays 7.
TEST_F(TrendMeasureTest, PercentBankIsMeasuredInTheSignalsUnits)
{
    plotFixture();
    m_view.realVal = false;
    send();
    m_ctrl.UpdateChannelBase();
    const TrendMeasureResults results =
        CalculateTrendMeasure(m_ctrl, TrendMeasureRangeOf(0, 4, m_chart.count()), TrendMeasureOption::Maximum);
    EXPECT_EQ(results[0], 50_cy);
    EXPECT_EQ(results[2], 7_cy);
    // Torque is kept in whole percent of ±200: -10 Nm is -5 %, and -5 % is -10 again.
    EXPECT_EQ(results[3], -10_cy);
}

// A default range, a one-sample range and a range ending at 9 on a five-sample chart all give
// nothing. So does a once-valid range after the chart has been cleared.
TEST_F(TrendMeasureTest, BadRangesGiveNothingForEverySlot)
{
    plotFixture();
    for (const TrendMeasureRange range : {TrendMeasureRange{}, TrendMeasureRangeOf(2, 2, m_chart.count()),
                                          TrendMeasureRange{3, 9}}) {
        const TrendMeasureResults results = CalculateTrendMeasure(m_ctrl, range, TrendMeasureOption::Mean);
        for (const std::optional<Currency> &result : results)
            EXPECT_FALSE(result.has_value());
    }
    // Cursors set before the chart was cleared.
    m_chart.clear();
    const TrendMeasureResults results = CalculateTrendMeasure(m_ctrl, TrendMeasureRange{0, 4}, TrendMeasureOption::Mean);
    EXPECT_FALSE(results[0].has_value());
}

// Slot 1 averages only its two values: (10 + 20) / 2 = 15. Slot 3 never had a value, and slot 4 is
// (1 + 2 + 3) / 3 = 2.
TEST_F(TrendMeasureTest, SamplesWithoutAValueAreLeftOut)
{
    plotRound({10_cy, std::nullopt, std::nullopt, 1_cy, std::nullopt, std::nullopt});
    plotRound({std::nullopt, std::nullopt, std::nullopt, 2_cy, std::nullopt, std::nullopt});
    plotRound({20_cy, std::nullopt, std::nullopt, 3_cy, std::nullopt, std::nullopt});
    const TrendMeasureResults results =
        CalculateTrendMeasure(m_ctrl, TrendMeasureRangeOf(0, 2, m_chart.count()), TrendMeasureOption::Mean);
    EXPECT_EQ(results[0], 15_cy) << "not 10, as a missing sample read as 0 would give";
    EXPECT_FALSE(results[2].has_value());
    EXPECT_EQ(results[3], 2_cy);
}

// Three decimals, so 1234.5678 becomes 1234.568. Group and decimal separators come from the pinned
// format; the inner braces end the English format before the German one is set.
TEST_F(TrendMeasureTest, ResultTextHasThreeDecimalsInTheSystemsFormat)
{
    {
        ScopedNumberFormat english(englishFormat());
        EXPECT_EQ(TrendMeasureValueText(1234.5678_cy, QStringLiteral("Hz")), QStringLiteral("1,234.568 Hz"));
        EXPECT_EQ(TrendMeasureValueText(-2.25_cy, QStringLiteral("A")), QStringLiteral("-2.250 A"));
    }
    ScopedNumberFormat german(germanFormat());
    EXPECT_EQ(TrendMeasureValueText(1234.5678_cy, QStringLiteral("Hz")), QStringLiteral("1.234,568 Hz"));
    EXPECT_EQ(TrendMeasureValueText(-2.25_cy, QStringLiteral("A")), QStringLiteral("-2,250 A"));
}

} // namespace
} // namespace q740::test
