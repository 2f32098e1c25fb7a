/*
 * Unit tests for the instrument models, run without any widget. Each model is given a range or
 * span and a value, and the tests check the fractions, ticks, bands, lit segments, text and knob
 * steps a widget would draw from. Parameterised suites feed ordinary, out-of-range, empty,
 * inverted, NaN and infinite inputs. Plain tests cover state that changes over a sequence of
 * calls, such as held maxima and section colours. Tests that format numbers use NumberFormatScope
 * so the separators are known and restored afterwards.
 */
#include "FoundationTestUtil.h"
#include "foundation/instruments/AngularGaugeModel.h"
#include "foundation/instruments/KnobModel.h"
#include "foundation/instruments/LedBarModel.h"
#include "foundation/instruments/LinearGaugeModel.h"
#include "foundation/instruments/SevenSegmentModel.h"
#include "foundation/instruments/SlidingScaleModel.h"
#include "foundation/instruments/ValueDisplayModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace q740;
using q740::test::NumberFormatScope;
using q740::test::Separators;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Turns a case name into the std::string that gtest's name generator must return; each name here
// is a plain identifier, as gtest requires.
std::string caseName(const char *name)
{
    return name;
}

// ---- Angular gauge ------------------------------------------------------------------------------

struct GaugeCase
{
    const char *name;
    double minimum, maximum, value, maxHold;
    // Where each needle must sit, from 0 at the minimum to 1 at the maximum.
    double valueFraction, maxHoldFraction;
};

void PrintTo(const GaugeCase &c, std::ostream *os)
{
    *os << c.name;
}

class AngularGaugeModelTest : public ::testing::TestWithParam<GaugeCase>
{
};

// Every case must give at least one major tick, at most 300 ticks in all and finite tick
// positions. So even a degenerate range yields a drawable scale of bounded size.
TEST_P(AngularGaugeModelTest, NeedlesStayOnTheScale)
{
    const GaugeCase &c = GetParam();
    AngularGaugeModel model;
    model.setRange(c.minimum, c.maximum);
    model.setValue(c.value);
    model.setMaxHold(c.maxHold);
    EXPECT_DOUBLE_EQ(model.valueFraction(), c.valueFraction);
    EXPECT_DOUBLE_EQ(model.maxHoldFraction(), c.maxHoldFraction);
    const InstrumentRange::Ticks ticks = model.ticks();
    ASSERT_FALSE(ticks.major.isEmpty());
    EXPECT_LE(ticks.major.size() + ticks.minor.size(), 300);
    for (const double tick : ticks.major) {
        EXPECT_TRUE(std::isfinite(tick));
        EXPECT_TRUE(std::isfinite(model.range().fraction(tick)));
    }
}

// Inside traced: 15 on 0..60 is 15 / 60 = 0.25, and 45 is 0.75. Out-of-range and infinite values
// clamp to 0 or 1, while empty, inverted and NaN inputs give 0. An infinite or NaN range puts both
// needles at 0.5.
INSTANTIATE_TEST_SUITE_P(Cases, AngularGaugeModelTest,
                         ::testing::Values(GaugeCase{"Inside", 0, 60, 15, 45, 0.25, 0.75},
                                           GaugeCase{"Negative", -50, 50, -25, 0, 0.25, 0.5},
                                           GaugeCase{"BelowMinimum", 0, 100, -40, -1, 0, 0},
                                           GaugeCase{"AboveMaximum", 0, 100, 250, 1e9, 1, 1},
                                           GaugeCase{"EmptyRange", 10, 10, 10, 12, 0, 0},
                                           GaugeCase{"InvertedRange", 100, 0, 50, 50, 0, 0},
                                           GaugeCase{"NaNValue", 0, 100, kNaN, kNaN, 0, 0},
                                           GaugeCase{"InfiniteValue", 0, 100, kInf, -kInf, 1, 0},
                                           GaugeCase{"InfiniteRange", -kInf, kInf, 0, 0, 0.5, 0.5},
                                           GaugeCase{"NaNRange", kNaN, 100, 50, 50, 0.5, 0.5},
                                           GaugeCase{"TinySpanFarFromZero", 1e12 - 1e-3, 1e12, 1e12, 0, 1, 0}),
                         [](const auto &info) { return caseName(info.param.name); });

// setValue never moves the held maximum in either direction; only setMaxHold and resetMax do.
// resetMax puts it at the range's minimum, -20 here, not at the current value.
TEST(AngularGaugeModel, MaxHoldMovesOnlyWhenTheCallerMovesIt)
{
    AngularGaugeModel model;
    model.setRange(0, 100);
    model.setMaxHold(40);
    model.setValue(90);
    EXPECT_EQ(model.maxHold(), 40);
    model.setValue(10);
    EXPECT_EQ(model.maxHold(), 40);
    model.setMaxHold(90);
    EXPECT_EQ(model.maxHold(), 90);
    model.setRange(-20, 100);
    model.resetMax();
    EXPECT_EQ(model.maxHold(), -20);
}

TEST(AngularGaugeModel, ValueFormatGivesTheReadOutsDecimals)
{
    const NumberFormatScope english(Separators::English);
    // The decimals come from the zeros after the point in the format. No point, nothing after it,
    // or a format that does not start with 0 all give 0 decimals, and "0.0x0" stops at the x,
    // giving 1. English separators put a comma every three digits.
    const std::pair<const char *, const char *> cases[] = {
        {"0", "1,235"}, {"0.0", "1,234.6"}, {"0.00", "1,234.56"}, {"0.000", "1,234.560"},
        {"", "1,235"},  {"abc", "1,235"},   {"0.", "1,235"},      {"0.0x0", "1,234.6"},
    };
    AngularGaugeModel model;
    model.setValue(1234.56);
    for (const auto &[format, text] : cases) {
        model.setValueFormat(QString::fromUtf8(format));
        EXPECT_EQ(model.valueText(), QString::fromUtf8(text)) << format;
    }
    // A second scope inside the first: German swaps the marks to 1.234,56, and on leaving the test
    // the scopes restore in reverse order.
    const NumberFormatScope german(Separators::German);
    model.setValueFormat(QStringLiteral("0.00"));
    EXPECT_EQ(model.valueText(), QStringLiteral("1.234,56"));
}

TEST(AngularGaugeModel, TicksFallOnRoundSteps)
{
    // Steps are round numbers. 0..420 steps by 50 and stops at 400, short of the end. 0..1.5 steps
    // by 0.2 with one decimal and stops at 1.4. The empty range 7..7 gives the single tick 7.
    const struct
    {
        double minimum, maximum;
        QList<double> major;
        int decimals;
    } cases[] = {
        {0, 60, {0, 10, 20, 30, 40, 50, 60}, 0},
        {-50, 50, {-50, -40, -30, -20, -10, 0, 10, 20, 30, 40, 50}, 0},
        {0, 420, {0, 50, 100, 150, 200, 250, 300, 350, 400}, 0},
        {0, 1.5, {0, 0.2, 0.4, 0.6, 0.8, 1.0, 1.2, 1.4}, 1},
        {7, 7, {7}, 0},
    };
    for (const auto &c : cases) {
        AngularGaugeModel model;
        model.setRange(c.minimum, c.maximum);
        const InstrumentRange::Ticks ticks = model.ticks();
        ASSERT_EQ(ticks.major.size(), c.major.size()) << c.minimum << ".." << c.maximum;
        for (qsizetype i = 0; i < ticks.major.size(); ++i)
            EXPECT_NEAR(ticks.major.at(i), c.major.at(i), 1e-9);
        EXPECT_EQ(ticks.decimals, c.decimals);
    }
}

// ---- Sliding scale ------------------------------------------------------------------------------

struct SlidingCase
{
    const char *name;
    double span, position;
    // The range shown around the pointer; empty says whether that range has no width.
    double visibleMinimum, visibleMaximum;
    bool empty;
};

void PrintTo(const SlidingCase &c, std::ostream *os)
{
    *os << c.name;
}

class SlidingScaleModelTest : public ::testing::TestWithParam<SlidingCase>
{
};

TEST_P(SlidingScaleModelTest, ShowsHalfTheSpanOnEachSideOfThePointer)
{
    const SlidingCase &c = GetParam();
    SlidingScaleModel model;
    model.setSpan(c.span);
    model.setPosition(c.position);
    const InstrumentRange visible = model.visibleRange();
    EXPECT_EQ(visible.isEmpty(), c.empty);
    EXPECT_DOUBLE_EQ(visible.minimum(), c.visibleMinimum);
    EXPECT_DOUBLE_EQ(visible.maximum(), c.visibleMaximum);
    // Even an empty visible range must yield major ticks.
    EXPECT_FALSE(model.ticks().major.isEmpty());
}

// Moved traced: half of 120 is 60, so 42.5 shows -17.5..102.5. A zero, negative or NaN span
// collapses to an empty range at the position, and a NaN position centres the scale on 0.
INSTANTIATE_TEST_SUITE_P(Cases, SlidingScaleModelTest,
                         ::testing::Values(SlidingCase{"AtZero", 200, 0, -100, 100, false},
                                           SlidingCase{"Moved", 120, 42.5, -17.5, 102.5, false},
                                           SlidingCase{"Negative", 300, -200, -350, -50, false},
                                           SlidingCase{"ZeroSpan", 0, 7, 7, 7, true},
                                           SlidingCase{"NegativeSpan", -5, 7, 7, 7, true},
                                           SlidingCase{"NaNSpan", kNaN, 3, 3, 3, true},
                                           SlidingCase{"NaNPosition", 20, kNaN, -10, 10, false}),
                         [](const auto &info) { return caseName(info.param.name); });

// ---- Linear gauge -------------------------------------------------------------------------------

struct LinearCase
{
    const char *name;
    double minimum, maximum;
    // sections are the band ends and colours as set; bands are the from, to and colour the model
    // derives from them.
    QList<InstrumentSection> sections;
    QList<InstrumentBand> bands;
};

void PrintTo(const LinearCase &c, std::ostream *os)
{
    *os << c.name;
}

class LinearGaugeModelTest : public ::testing::TestWithParam<LinearCase>
{
};

TEST_P(LinearGaugeModelTest, SectionsBecomeBandsInsideTheScale)
{
    const LinearCase &c = GetParam();
    LinearGaugeModel model;
    model.setRange(c.minimum, c.maximum);
    model.setSections(c.sections);
    const QList<InstrumentBand> bands = model.bands();
    ASSERT_EQ(bands.size(), c.bands.size());
    for (qsizetype i = 0; i < bands.size(); ++i) {
        EXPECT_DOUBLE_EQ(bands.at(i).from, c.bands.at(i).from) << i;
        EXPECT_DOUBLE_EQ(bands.at(i).to, c.bands.at(i).to) << i;
        EXPECT_EQ(bands.at(i).colour, c.bands.at(i).colour) << i;
    }
}

using namespace q740::Colors;

// Each band runs from the previous end, or the minimum, to its section's end, and the last kept
// band runs to the maximum, so FiveEnds' last end of 0 is ignored. At most five bands are kept:
// SixEndsKeepFive stretches aqua to 60 and drops purple. An end below the previous one is raised
// to it, giving the band 50..50. Ends outside the scale are clamped to it. An empty or inverted
// range yields no bands.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinearGaugeModelTest,
    ::testing::Values(
        LinearCase{"ThreeEnds", 0, 100, {{80, kGreen}, {90, kYellow}, {100, kRed}},
                   {{0, 80, kGreen}, {80, 90, kYellow}, {90, 100, kRed}}},
        LinearCase{"FiveEnds", -50, 50, {{-45, kRed}, {-40, kYellow}, {40, kGreen}, {45, kYellow}, {0, kRed}},
                   {{-50, -45, kRed}, {-45, -40, kYellow}, {-40, 40, kGreen}, {40, 45, kYellow}, {45, 50, kRed}}},
        LinearCase{"SixEndsKeepFive", 0, 60,
                   {{10, kRed}, {20, kYellow}, {30, kGreen}, {40, kBlue}, {50, kAqua}, {60, kPurple}},
                   {{0, 10, kRed}, {10, 20, kYellow}, {20, 30, kGreen}, {30, 40, kBlue}, {40, 60, kAqua}}},
        LinearCase{"EndsOutOfOrder", 0, 100, {{50, kGreen}, {20, kYellow}, {100, kRed}},
                   {{0, 50, kGreen}, {50, 50, kYellow}, {50, 100, kRed}}},
        LinearCase{"EndsBeyondTheScale", 0, 100, {{-30, kGreen}, {250, kYellow}, {300, kRed}},
                   {{0, 0, kGreen}, {0, 100, kYellow}, {100, 100, kRed}}},
        LinearCase{"NoSections", 0, 100, {}, {}},
        LinearCase{"EmptyRange", 5, 5, {{80, kGreen}, {90, kYellow}, {100, kRed}}, {}},
        LinearCase{"InvertedRange", 100, 0, {{80, kGreen}, {90, kYellow}, {100, kRed}}, {}}),
    [](const auto &info) { return caseName(info.param.name); });

// The drawn position clamps into 0..1, while maxPointer keeps the highest raw position ever set,
// 400 even after -400. resetMaxPointer moves it to the current position, 20, whose fraction is (20
// + 50) / 100 = 0.7.
TEST(LinearGaugeModel, PositionIsDrawnClampedAndThePointerHoldsTheHighest)
{
    LinearGaugeModel model;
    model.setRange(-50, 50);
    // Each pair is a position and the max pointer expected after setting it.
    const std::pair<double, double> steps[] = {{-10, -10}, {30, 30}, {5, 30}, {400, 400}, {-400, 400}};
    for (const auto &[position, pointer] : steps) {
        model.setPosition(position);
        EXPECT_EQ(model.maxPointer(), pointer) << position;
        EXPECT_GE(model.positionFraction(), 0.0);
        EXPECT_LE(model.positionFraction(), 1.0);
    }
    EXPECT_EQ(model.positionFraction(), 0.0);
    EXPECT_EQ(model.maxPointerFraction(), 1.0);
    model.setPosition(20);
    model.resetMaxPointer();
    EXPECT_EQ(model.maxPointer(), 20);
    EXPECT_DOUBLE_EQ(model.maxPointerFraction(), 0.7);
}

// ---- LED bar ------------------------------------------------------------------------------------

struct LedBarCase
{
    const char *name;
    double minimum, maximum, position;
    int segments;
    // fraction is the filled part of the range in 0..1, and lit is the number of segments it
    // lights.
    double fraction;
    int lit;
};

void PrintTo(const LedBarCase &c, std::ostream *os)
{
    *os << c.name;
}

class LedBarModelTest : public ::testing::TestWithParam<LedBarCase>
{
};

TEST_P(LedBarModelTest, LightsTheFilledSegments)
{
    const LedBarCase &c = GetParam();
    LedBarModel model;
    model.setRange(c.minimum, c.maximum);
    model.setSegmentCount(c.segments);
    model.setPosition(c.position);
    EXPECT_DOUBLE_EQ(model.fraction(), c.fraction);
    EXPECT_EQ(model.litSegments(), c.lit);
}

INSTANTIATE_TEST_SUITE_P(Cases, LedBarModelTest,
                         ::testing::Values(LedBarCase{"Percent", 0, 100, 75, 20, 0.75, 15},
                                           LedBarCase{"PollStep", 0, 2, 1, 20, 0.5, 10},
                                           LedBarCase{"PollDone", 0, 1, 1, 20, 1, 20},
                                           LedBarCase{"BelowMinimum", 0, 100, -5, 20, 0, 0},
                                           LedBarCase{"AboveMaximum", 0, 100, 500, 20, 1, 20},
                                           LedBarCase{"MinimumEqualsMaximum", 5, 5, 5, 20, 0, 0},
                                           LedBarCase{"ZeroRangeAtZero", 0, 0, 0, 20, 0, 0},
                                           LedBarCase{"Inverted", 10, 0, 5, 20, 0, 0},
                                           LedBarCase{"NaN", 0, 100, kNaN, 20, 0, 0},
                                           LedBarCase{"RoundsToNearestSegment", 0, 100, 52, 10, 0.52, 5},
                                           LedBarCase{"SegmentCountHeldAtOne", 0, 100, 60, 0, 0.6, 1}),
                         [](const auto &info) { return caseName(info.param.name); });

// Each segment is coloured by its middle, (i + 0.5) / 20, so segment 13 at 67.5 % is still lime
// and segment 14 at 72.5 % is yellow. setFirstSectionColour recolours only the first section.
// After the sections are cleared, it creates one, and that single section colours every segment.
TEST(LedBarModel, SegmentsTakeTheColourOfTheirSection)
{
    LedBarModel model;
    model.setSegmentCount(20);
    EXPECT_EQ(model.segmentColour(0), kLime);
    EXPECT_EQ(model.segmentColour(13), kLime);  // middle at 67.5 %
    EXPECT_EQ(model.segmentColour(14), kYellow); // middle at 72.5 %
    EXPECT_EQ(model.segmentColour(19), kRed);
    model.setFirstSectionColour(kRed);
    EXPECT_EQ(model.segmentColour(0), kRed);
    EXPECT_EQ(model.segmentColour(19), kRed);
    model.setFirstSectionColour(kLime);
    EXPECT_EQ(model.segmentColour(0), kLime);
    model.setSections({});
    model.setFirstSectionColour(kGreen);
    EXPECT_EQ(model.sections().size(), 1);
    EXPECT_EQ(model.segmentColour(19), kGreen);
}

// ---- Seven-segment display ----------------------------------------------------------------------

struct SegmentCase
{
    const char *name;
    double value;
    int precision;
    int digits;
    // The exact display string; a run of dashes as long as the digit count means overflow.
    const char *text;
};

void PrintTo(const SegmentCase &c, std::ostream *os)
{
    *os << c.name;
}

class SevenSegmentModelTest : public ::testing::TestWithParam<SegmentCase>
{
};

TEST_P(SevenSegmentModelTest, ShowsTheNumberOrDashes)
{
    const SegmentCase &c = GetParam();
    const NumberFormatScope german(Separators::German); // the display's point never follows the locale
    SevenSegmentModel model;
    model.setDigitCount(c.digits);
    model.setPrecision(c.precision);
    model.setValue(c.value);
    EXPECT_EQ(model.text(), QString::fromUtf8(c.text));
    // overflows() must be true exactly when the text is all dashes, one per digit.
    EXPECT_EQ(model.overflows(), QString::fromUtf8(c.text) == QString(c.digits, QLatin1Char('-')));
}

INSTANTIATE_TEST_SUITE_P(Cases, SevenSegmentModelTest,
                         ::testing::Values(SegmentCase{"TwoDecimals", 47.25, 2, 5, "47.25"},
                                           SegmentCase{"Negative", -1234, 0, 5, "-1234"},
                                           SegmentCase{"Fills", 12345, 0, 5, "12345"},
                                           SegmentCase{"TooLong", 123456, 0, 5, "-----"},
                                           SegmentCase{"TooLongWithSign", -12345, 0, 5, "-----"},
                                           SegmentCase{"RoundsIntoOverflow", 99999.5, 0, 5, "-----"},
                                           SegmentCase{"DecimalsOverflow", 1234.5, 2, 5, "-----"},
                                           SegmentCase{"NoNegativeZero", -0.001, 2, 5, "0.00"},
                                           SegmentCase{"NaN", kNaN, 0, 5, "-----"},
                                           SegmentCase{"Infinite", kInf, 1, 4, "----"},
                                           SegmentCase{"OneDigit", 7, 0, 1, "7"},
                                           SegmentCase{"OneDigitOverflow", 10, 0, 1, "-"},
                                           SegmentCase{"SampleCount", 49999, 0, 5, "49999"}),
                         [](const auto &info) { return caseName(info.param.name); });

// ---- Knob ---------------------------------------------------------------------------------------

struct KnobCase
{
    const char *name;
    double minimum, maximum;
    int decimals;
    double value;
    int stepCount;
    // stepCount is the number of whole steps across the range, step is where the value falls, and
    // valueBack is the value that step reads as.
    int step;
    double valueBack;
};

void PrintTo(const KnobCase &c, std::ostream *os)
{
    *os << c.name;
}

class KnobModelTest : public ::testing::TestWithParam<KnobCase>
{
};

TEST_P(KnobModelTest, MapsValuesOntoWholeStepsAndBack)
{
    const KnobCase &c = GetParam();
    KnobModel model;
    model.setRange(c.minimum, c.maximum);
    model.setDecimals(c.decimals);
    EXPECT_EQ(model.stepCount(), c.stepCount);
    EXPECT_EQ(model.stepOf(c.value), c.step);
    // Exact, not near: a knob position must read back as the decimal it stands for.
    EXPECT_EQ(model.valueAt(c.step), c.valueBack);
    // setValue snaps the same way, so the stored value is the step's value, not the input.
    model.setValue(c.value);
    EXPECT_EQ(model.value(), c.valueBack);
    EXPECT_EQ(model.step(), c.step);
}

// Steps are the range times 10 to the power of the decimals, so 0..100 with 2 decimals is 100 x
// 100 = 10,000 steps. There 50.25 is step 5025, and 33.3333 snaps to 3333, read back as 33.33.
// Values outside the range clamp to the nearest end, so 0 mA is step 0, which reads 4. Empty and
// inverted ranges have 0 steps and read back the minimum as set, 20 for 20..4. 1e12 with 6
// decimals would be 1e18 steps, so the count is capped at kMaxSteps, and 5e11 lands on half of it.
INSTANTIATE_TEST_SUITE_P(Cases, KnobModelTest,
                         ::testing::Values(KnobCase{"PercentAt0", 0, 100, 2, 0, 10000, 0, 0},
                                           KnobCase{"PercentAt50_25", 0, 100, 2, 50.25, 10000, 5025, 50.25},
                                           KnobCase{"PercentAt100", 0, 100, 2, 100, 10000, 10000, 100},
                                           KnobCase{"PercentRoundsToHundredths", 0, 100, 2, 33.3333, 10000, 3333,
                                                    33.33},
                                           KnobCase{"MilliampereAt4", 4, 20, 2, 4, 1600, 0, 4},
                                           KnobCase{"MilliampereAt12", 4, 20, 2, 12, 1600, 800, 12},
                                           KnobCase{"MilliampereAt20", 4, 20, 2, 20, 1600, 1600, 20},
                                           KnobCase{"MilliampereBelow", 4, 20, 2, 0, 1600, 0, 4},
                                           KnobCase{"VoltAt7_5", 0, 10, 2, 7.5, 1000, 750, 7.5},
                                           KnobCase{"VoltAbove", 0, 10, 2, 12, 1000, 1000, 10},
                                           KnobCase{"EmptyRange", 5, 5, 2, 5, 0, 0, 5},
                                           KnobCase{"InvertedRange", 20, 4, 2, 12, 0, 0, 20},
                                           KnobCase{"NaN", 0, 100, 2, kNaN, 10000, 0, 0},
                                           KnobCase{"HugeRangeCapped", 0, 1e12, 6, 5e11, KnobModel::kMaxSteps,
                                                    KnobModel::kMaxSteps / 2, 5e11}),
                         [](const auto &info) { return caseName(info.param.name); });

// ---- Value display ------------------------------------------------------------------------------

TEST(ValueDisplayModel, NumberWithPrecisionAndUnits)
{
    const NumberFormatScope english(Separators::English);
    // -0.0001 at 2 decimals drops its sign, and a negative precision acts as 0, so 2.6 gives 3.
    // NaN gives empty text with no units. 1e15 is written in full with group separators, not in
    // exponent form.
    const struct
    {
        double value;
        int precision;
        const char *units;
        const char *text;
    } cases[] = {
        {12345.678, 2, " Hz", "12,345.68 Hz"}, {-3.14159, 3, "", "-3.142"}, {-0.0001, 2, " A", "0.00 A"},
        {2.6, -1, "", "3"},                    {kNaN, 2, " V", ""},          {1e15, 0, "", "1,000,000,000,000,000"},
    };
    for (const auto &c : cases) {
        ValueDisplayModel model;
        model.setValue(c.value);
        model.setPrecision(c.precision);
        model.setUnitsText(QString::fromUtf8(c.units));
        EXPECT_EQ(model.text(), QString::fromUtf8(c.text)) << c.value;
    }
}

} // namespace
