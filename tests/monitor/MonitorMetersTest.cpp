// The meters' logic without a window: the automatic scale maximum, the linear gauge's sections,
// the LED bar, custom scaling, the update of every kind of a meter, and the meter settings kept in
// the registry.

#include "foundation/uReg.h"
#include "monitor/panel/MonitorMeters.h"
#include "monitor/units/MonitoringUnits.h"
#include "platform/MemorySettingsStore.h"

#include <gtest/gtest.h>

namespace q740::test {
namespace {

// Builds a Currency from ten-thousandths: cy(600000) is 60 and cy(450000) is 45.
Currency cy(qint64 tenThousandths)
{
    return Currency::fromRaw(tenThousandths);
}

struct ScaleCase
{
    // Input maximum in ten-thousandths; scale is the expected automatic scale maximum.
    qint64 maximum; // × 10000
    double scale;
};

class ScaleMaximum : public ::testing::TestWithParam<ScaleCase>
{
};

// For example, 10.4 rounds to 10 and stays there, while 10.6 rounds to 11 and then goes up to 20.
// 4.5 rounds to the even 4 and then goes up to 10, and 25.5 rounds to 26 and then goes up to 30.
TEST_P(ScaleMaximum, RoundsHalfToEvenThenUpToTens)
{
    EXPECT_EQ(AutomaticScaleMaximum(cy(GetParam().maximum)), GetParam().scale)
        << "maximum " << GetParam().maximum / 10000.0;
}

INSTANTIATE_TEST_SUITE_P(Cases, ScaleMaximum,
                         ::testing::Values(ScaleCase{600000, 60}, ScaleCase{660000, 70}, ScaleCase{104000, 10},
                                           ScaleCase{106000, 20}, ScaleCase{45000, 10}, ScaleCase{255000, 30},
                                           ScaleCase{0, 10}, ScaleCase{4150000, 420}, ScaleCase{3000, 0},
                                           ScaleCase{604000, 60}, ScaleCase{606000, 70}));

// On 0..100 the bands end at 80, 90 and 100, that is at 80%, 90% and 100% of the range.
TEST(MeterSections, PositiveRangeHasThreeBands)
{
    const QList<InstrumentSection> expected = {
        {80, Colors::kGreen}, {90, Colors::kYellow}, {100, Colors::kRed}};
    EXPECT_EQ(LinearGaugeSections(0, 100), expected);
}

// A range that goes below zero mirrors the bands around zero: 40 and 45 are 80% and 90% of the
// half span 50, on each side.
TEST(MeterSections, RangeBelowZeroHasFiveBands)
{
    const QList<InstrumentSection> expected = {{-45, Colors::kRed},  {-40, Colors::kYellow}, {40, Colors::kGreen},
                                               {45, Colors::kYellow}, {50, Colors::kRed}};
    EXPECT_EQ(LinearGaugeSections(-50, 50), expected);
}

// 45 of 60 is 75%; a maximum of zero or below gives 0 instead of a division.
TEST(MeterBar, PercentOfTheScaleMaximum)
{
    EXPECT_DOUBLE_EQ(LedBarPercent(45, 60), 75);
    EXPECT_DOUBLE_EQ(LedBarPercent(45, 0), 0) << "an empty scale shows nothing";
    EXPECT_DOUBLE_EQ(LedBarPercent(45, -10), 0);
}

// Span index 0 is 1 s and index 26 is 24 h; TimeSpanDays multiplies the span's seconds by
// 1.1574e-05, so index 15, 10 minutes, gives 600 times that factor.
TEST(MeterTimeSpans, TableAndTexts)
{
    EXPECT_EQ(TimeSpanText(0), QStringLiteral("1 sec"));
    EXPECT_EQ(TimeSpanText(2), QStringLiteral("3 sec"));
    EXPECT_EQ(TimeSpanText(10), QStringLiteral("1 min"));
    EXPECT_EQ(TimeSpanText(20), QStringLiteral("1 hr"));
    EXPECT_EQ(TimeSpanText(21), QStringLiteral("2 hrs"));
    EXPECT_EQ(TimeSpanText(26), QStringLiteral("24 hrs"));
    EXPECT_DOUBLE_EQ(TimeSpanDays(26), 86400 * 1.1574e-05);
    EXPECT_DOUBLE_EQ(TimeSpanDays(0), 1.1574e-05);
    EXPECT_DOUBLE_EQ(TimeSpanDays(15), 600 * 1.1574e-05);
}

// LED colour indexes run from 0 to 3 and trace colour indexes from 0 to 4; an index past either
// end falls back to its first colour, lime or black.
TEST(MeterColours, OutOfRangeIndexesShowTheFirstColour)
{
    EXPECT_EQ(MeterLedColourValue(0), Colors::kLime);
    EXPECT_EQ(MeterLedColourValue(3), Colors::kYellow);
    EXPECT_EQ(MeterLedColourValue(4), Colors::kLime);
    EXPECT_EQ(MeterTraceColourValue(0), Colors::kBlack);
    EXPECT_EQ(MeterTraceColourValue(4), Colors::kLime);
    EXPECT_EQ(MeterTraceColourValue(5), Colors::kBlack);
    EXPECT_EQ(MeterTraceChartColour(1), 0xFFFF0000u) << "red in the chart's form";
}

// A prepared value of 45 on a scale 0..60 with one decimal.
PreparedSignal prepared45()
{
    PreparedSignal p;
    p.SignalMinimum = 0;
    p.SignalMaximum = 60;
    p.SignalDecimals = 1;
    p.SignalValue = cy(450000);
    p.SignalValueText = QStringLiteral("45.0");
    return p;
}

TEST(MeterUpdate, EveryKindShowsTheValue)
{
    MeterInstruments meter;
    meter.UnitText = QStringLiteral("Hz");
    PreparedSignal p = prepared45();
    // CustomScale{} is inactive, so the scale comes from SignalMaximum 60; TimeSpanDays(2) gives
    // the chart a 3 s span.
    UpdateMeter(meter, p, CustomScale{}, 46000.5, TimeSpanDays(2));
    EXPECT_EQ(meter.Gauge.value(), 45);
    EXPECT_EQ(meter.Gauge.maxHold(), 45) << "the extra needle holds the highest value";
    EXPECT_EQ(meter.Gauge.maximum(), 60);
    EXPECT_EQ(meter.Gauge.valueFormat(), QStringLiteral("0.0"));
    EXPECT_EQ(meter.Gauge.dialText(), QStringLiteral("Hz"));
    EXPECT_EQ(meter.Value.unitsText(), QStringLiteral(" Hz"));
    EXPECT_EQ(meter.Value.precision(), 1);
    EXPECT_EQ(meter.Digits.value(), 45);
    EXPECT_EQ(meter.Digits.precision(), 1);
    // The bar shows 45 of 60 as 75%.
    EXPECT_DOUBLE_EQ(meter.Bar.position(), 75);
    EXPECT_EQ(meter.Sliding.position(), 45);
    // The sliding scale's span is twice the maximum: 2 × 60.
    EXPECT_EQ(meter.Sliding.span(), 120);
    EXPECT_EQ(meter.Linear.position(), 45);
    // The linear gauge uses the same bands that LinearGaugeSections gives for the 0..60 scale.
    EXPECT_EQ(meter.Linear.sections(), LinearGaugeSections(0, 60));
    EXPECT_EQ(meter.Chart->count(), 1);
    EXPECT_EQ(meter.Chart->valueAt(0, 0), cy(450000));
    EXPECT_EQ(meter.Chart->yAxis().maximum, 60);

    PreparedSignal lower = prepared45();
    lower.SignalValue = cy(100000);
    // A second update with the lower value 10.
    UpdateMeter(meter, lower, CustomScale{}, 46000.6, TimeSpanDays(2));
    EXPECT_EQ(meter.Gauge.maxHold(), 45) << "a lower value leaves the extra needle";
    // ResetMaxHold sets the extra needle back to 0.
    ResetMaxHold(meter);
    EXPECT_EQ(meter.Gauge.maxHold(), 0);
}

TEST(MeterUpdate, NothingToShowDisablesTheDisplays)
{
    MeterInstruments meter;
    PreparedSignal p = prepared45();
    // An empty value text means there is nothing to show: the value, linear and sliding displays
    // are turned off and no point is added to the chart.
    p.SignalValueText.clear();
    UpdateMeter(meter, p, CustomScale{}, 46000.5, TimeSpanDays(2));
    EXPECT_FALSE(meter.ValueEnabled);
    EXPECT_FALSE(meter.LinearEnabled);
    EXPECT_FALSE(meter.SlidingEnabled);
    EXPECT_EQ(meter.Chart->count(), 0);
}

TEST(MeterUpdate, CustomScaleKeepsTheSignOfTheLastMinimum)
{
    // An active custom scale with a maximum of 150 replaces the signal's own maximum of 60.
    const CustomScale custom{true, 150};
    {
        MeterInstruments meter;
        PreparedSignal p = prepared45();
        UpdateMeter(meter, p, custom, 46000.5, TimeSpanDays(2));
        EXPECT_EQ(meter.Gauge.maximum(), 150);
        EXPECT_EQ(meter.Gauge.minimum(), 0) << "a minimum at 0 stays";
        EXPECT_EQ(meter.Linear.maximum(), 150);
        EXPECT_EQ(meter.Linear.minimum(), 0);
        // Twice 150; the bar shows 45 of 150 as 30%.
        EXPECT_EQ(meter.Sliding.span(), 300);
        EXPECT_EQ(p.SignalMaximum, 150) << "the gauge's scale is fed back";
        EXPECT_DOUBLE_EQ(meter.Bar.position(), 30);
    }
    {
        MeterInstruments meter;
        // Negative minimums left on the meter from before make the custom scale mirror its
        // maximum, so the range becomes -150..150.
        meter.Gauge.setMinimum(-10);
        meter.Linear.setMinimum(-10);
        PreparedSignal p = prepared45();
        UpdateMeter(meter, p, custom, 46000.5, TimeSpanDays(2));
        EXPECT_EQ(meter.Gauge.minimum(), -150);
        EXPECT_EQ(meter.Linear.minimum(), -150);
        EXPECT_EQ(meter.Chart->yAxis().minimum, -150);
        EXPECT_EQ(meter.Linear.sections(), LinearGaugeSections(-150, 150));
    }
}

class MeterRegistry : public ::testing::Test
{
protected:
    // The settings key joins the settings path and the section with a backslash, matching where
    // ReadMeterSettings and WriteMeterSettings store the values.
    QString key() const
    {
        return QString::fromLatin1(kMeterSettingsPath) + u'\\' + QString::fromLatin1(kMeterSettingsSection);
    }
    void put(const QString &name, int value) { store.writeText(key(), name, QString::number(value)); }
    std::optional<QString> stored(const QString &name) const { return store.readText(key(), name); }

    MemorySettingsStore store;
    TReg registry{store};

    // The registry wrapper is pointed at the meter settings path before each test.
    void SetUp() override { registry.setPath(QString::fromLatin1(kMeterSettingsPath)); }
};

TEST_F(MeterRegistry, DefaultsWithNothingStored)
{
    MeterSettings settings;
    // Kinds preset to 3 show that reading overwrites them with the default 0 when nothing is
    // stored.
    settings.MeterKind = {3, 3, 3, 3};
    ReadMeterSettings(registry, settings);
    for (int n = 0; n < kMeterCount; ++n) {
        EXPECT_EQ(settings.MeterKind[std::size_t(n)], 0);
        EXPECT_EQ(settings.MeterLedColour[std::size_t(n)], 0);
        EXPECT_EQ(settings.MeterTraceColour[std::size_t(n)], 0);
        EXPECT_EQ(settings.MeterTimeSpan[std::size_t(n)], 2) << "3 sec";
    }
    EXPECT_FALSE(stored(QStringLiteral("MONITORMTR1"))) << "defaults are not written";
}

TEST_F(MeterRegistry, OutOfRangeValuesAreKeptInRangeAndWrittenBack)
{
    // Out-of-range kinds, 7 and -1, fall to 0, while the time span 40 is lowered to the last index
    // 26. The LED colour 9 and the trace colour 5 are both lowered to 4.
    put(QStringLiteral("MONITORMTR3"), 7);
    put(QStringLiteral("MONITORMTR2"), -1);
    put(QStringLiteral("MONITORMTR1"), 4);
    put(QStringLiteral("MONITORintTB1"), 40);
    put(QStringLiteral("MONITORLEDC2"), 9);
    put(QStringLiteral("MONITORSIGC4"), 5);
    MeterSettings settings;
    ReadMeterSettings(registry, settings);
    // Only meter 1 keeps its stored kind, 4, which is in range.
    EXPECT_EQ(settings.MeterKind, (std::array<int, 4>{4, 0, 0, 0}));
    EXPECT_EQ(settings.MeterTimeSpan[0], 26);
    EXPECT_EQ(settings.MeterLedColour[1], 4);
    EXPECT_EQ(settings.MeterTraceColour[3], 4);
    // Each corrected value is written back over the bad one.
    EXPECT_EQ(stored(QStringLiteral("MONITORMTR3")), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("MONITORMTR2")), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("MONITORintTB1")), QStringLiteral("26"));
    EXPECT_EQ(stored(QStringLiteral("MONITORLEDC2")), QStringLiteral("4"));
    EXPECT_EQ(stored(QStringLiteral("MONITORSIGC4")), QStringLiteral("4"));
    EXPECT_EQ(stored(QStringLiteral("MONITORMTR1")), QStringLiteral("4")) << "a value in range is left";
}

TEST_F(MeterRegistry, SetupWritesTheFourValuesOfItsMeter)
{
    MeterSettings settings;
    settings.MeterKind = {0, 3, 0, 0};
    settings.MeterLedColour = {0, 2, 0, 0};
    settings.MeterTraceColour = {0, 1, 0, 0};
    settings.MeterTimeSpan = {2, 15, 2, 2};
    // The meter number counts from 1, so meter 2 writes index 1's kind, LED colour, trace colour
    // and time span.
    WriteMeterSettings(registry, settings, 2);
    EXPECT_EQ(stored(QStringLiteral("MONITORMTR2")), QStringLiteral("3"));
    EXPECT_EQ(stored(QStringLiteral("MONITORLEDC2")), QStringLiteral("2"));
    EXPECT_EQ(stored(QStringLiteral("MONITORSIGC2")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("MONITORintTB2")), QStringLiteral("15"));
    EXPECT_FALSE(stored(QStringLiteral("MONITORMTR1"))) << "only meter 2 is written";
    MeterSettings back;
    // Reading the store back gives the values that were written.
    ReadMeterSettings(registry, back);
    EXPECT_EQ(back.MeterKind[1], 3);
    EXPECT_EQ(back.MeterTimeSpan[1], 15);
}

TEST(MeterStartValues, TheUnitsStartFromTheirStartValues)
{
    MonitoringUnitsState units;
    units.MoniSet.Meters.SelectedMeter = 3;
    // Values set before initialisation show that InitializeMonitoringUnits overwrites each of
    // them.
    units.MoniSet.Meters.MeterKind = {4, 4, 4, 4};
    units.MoniSet.Meters.MeterTimeSpan = {9, 9, 9, 9};
    units.Monitor.LastFilledFlashNo = 12;
    units.Monitor.ScaleMaximum = 5;
    units.Monitor.NodeIndex = {1, 2, 3, 4};
    InitializeMonitoringUnits(units);
    EXPECT_EQ(units.MoniSet.Meters.SelectedMeter, 1);
    EXPECT_EQ(units.MoniSet.Meters.MeterKind, (std::array<int, 4>{}));
    // The spans start at 0, not at the default 2 that ReadMeterSettings gives when nothing is
    // stored.
    EXPECT_EQ(units.MoniSet.Meters.MeterTimeSpan, (std::array<int, 4>{})) << "\"1 sec\" until the registry is read";
    EXPECT_EQ(units.Monitor.LastFilledFlashNo, 1000);
    EXPECT_EQ(units.Monitor.ScaleMaximum, 0.0);
    EXPECT_EQ(units.Monitor.NodeIndex, (std::array<int, 4>{}));
    EXPECT_TRUE(units.Monitor.ShowMeterDialog);
}

} // namespace
} // namespace q740::test
