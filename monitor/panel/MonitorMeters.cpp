/*
 * Turns prepared signal values into the state of a meter's instruments (readout, digits, gauges,
 * sliding scale, LED bar and strip chart) and keeps four registry settings per meter.
 * LoadSignalValue reads a row's range, decimals and value into a PreparedSignal; UpdateMeter then
 * pushes it to a MeterInstruments, taking the range from a custom scale or from the signal.
 * ReadMeterSettings clamps stored values and writes a clamped one back.
 */
#include "monitor/panel/MonitorMeters.h"

#include "foundation/uReg.h"
#include "model/SignalValues.h"
#include "model/VarDrive.h"
#include "model/VarDriveNumbers.h"

namespace q740 {

namespace {

// The two tables run in parallel, one entry per span index; index 2, the default span, is 3 sec.
constexpr std::array<int, kTimeSpanCount> kSpanSeconds = {
    1,   2,    3,    4,    5,    10,    20,    30,    40,    50,    60,    120,   180,  240,
    300, 600, 1200, 1800, 2400, 3000, 3600, 7200, 10800, 14400, 18000, 36000, 86400};
constexpr std::array<const char *, kTimeSpanCount> kSpanTexts = {
    "1 sec", "2 sec",  "3 sec",  "4 sec",  "5 sec",  "10 sec", "20 sec", "30 sec", "40 sec",
    "50 sec", "1 min", "2 min",  "3 min",  "4 min",  "5 min",  "10 min", "20 min", "30 min",
    "40 min", "50 min", "1 hr",  "2 hrs",  "3 hrs",  "4 hrs",  "5 hrs",  "10 hrs", "24 hrs"};
// Spans go from seconds to days because the chart's time axis adds them to a TDateTime: 3 s times
// 1.1574e-05 is about 3.47e-05 days.
constexpr double kDaysPerSecond = 1.1574e-05;

int spanIndex(int index)
{
    // Clamps rather than failing: -1 reads as 1 sec and 30 as 24 hrs.
    return index < 0 ? 0 : (index >= kTimeSpanCount ? kTimeSpanCount - 1 : index);
}

double toDouble(Currency value)
{
    return double(value.raw()) / double(kFixedPointScale);
}

ChartRgb chartRgbOf(ColorValue colour)
{
    // ColorValue keeps red in its low byte and blue in the third; the chart wants opaque ARGB with
    // red high, so 0x0000FF becomes 0xFFFF0000.
    const quint32 red = colour & 0xFFu;
    const quint32 green = (colour >> 8) & 0xFFu;
    const quint32 blue = (colour >> 16) & 0xFFu;
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

QString key(const char *name, int meter)
{
    return QString::fromLatin1(name) + QString::number(meter);
}

// Reads one value and keeps it in [low, high]: below low gives lowResult, above high gives
// highResult; a value changed so is written back.
int readKept(TCustomRegistry &registry, const QString &name, int fallback, int low, int lowResult, int high,
             int highResult)
{
    const QString section = QString::fromLatin1(kMeterSettingsSection);
    const int value = registry.ReadInteger(section, name, fallback);
    int kept = value;
    if (value < low)
        kept = lowResult;
    else if (value > high)
        kept = highResult;
    // Only a changed value is written back, so a valid setting causes no write.
    if (kept != value)
        registry.WriteInteger(section, name, kept);
    return kept;
}

} // namespace

double TimeSpanDays(int index)
{
    return kSpanSeconds[std::size_t(spanIndex(index))] * kDaysPerSecond;
}

QString TimeSpanText(int index)
{
    return QString::fromLatin1(kSpanTexts[std::size_t(spanIndex(index))]);
}

ColorValue MeterLedColourValue(int index)
{
    // Index 0 and anything past 3 fall to lime, so the stored default 0 shows as lime.
    switch (index) {
    case 1: return Colors::kRed;
    case 2: return Colors::kBlue;
    case 3: return Colors::kYellow;
    default: return Colors::kLime;
    }
}

ColorValue MeterTraceColourValue(int index)
{
    switch (index) {
    case 1: return Colors::kRed;
    case 2: return Colors::kBlue;
    case 3: return Colors::kYellow;
    case 4: return Colors::kLime;
    // Unlike the LED colours, 0 and values past 4 give black here.
    default: return Colors::kBlack;
    }
}

ChartRgb MeterTraceChartColour(int index)
{
    return chartRgbOf(MeterTraceColourValue(index));
}

void ReadMeterSettings(TCustomRegistry &Registry, MeterSettings &Settings)
{
    // A meter kind above 4 is reset to 0, not 4; a missing key reads as 0.
    for (int n = 1; n <= kMeterCount; ++n)
        Settings.MeterKind[std::size_t(n - 1)] = readKept(Registry, key("MONITORMTR", n), 0, 0, 0, 4, 0);
    // Below 0 has no stated rule for the others: it is kept to the first entry.
    for (int n = 1; n <= kMeterCount; ++n)
        Settings.MeterLedColour[std::size_t(n - 1)] = readKept(Registry, key("MONITORLEDC", n), 0, 0, 0, 4, 4);
    // A missing span reads as 2 (3 sec); above 26 it is kept at 26, the last table entry.
    for (int n = 1; n <= kMeterCount; ++n)
        Settings.MeterTimeSpan[std::size_t(n - 1)] = readKept(Registry, key("MONITORintTB", n), 2, 0, 0, 26, 26);
    for (int n = 1; n <= kMeterCount; ++n)
        Settings.MeterTraceColour[std::size_t(n - 1)] = readKept(Registry, key("MONITORSIGC", n), 0, 0, 0, 4, 4);
}

void WriteMeterSettings(TCustomRegistry &Registry, const MeterSettings &Settings, int Meter)
{
    // A meter outside 1..kMeterCount writes nothing.
    if (Meter < 1 || Meter > kMeterCount)
        return;
    const QString section = QString::fromLatin1(kMeterSettingsSection);
    const std::size_t i = std::size_t(Meter - 1);
    Registry.WriteInteger(section, key("MONITORMTR", Meter), Settings.MeterKind[i]);
    Registry.WriteInteger(section, key("MONITORLEDC", Meter), Settings.MeterLedColour[i]);
    Registry.WriteInteger(section, key("MONITORSIGC", Meter), Settings.MeterTraceColour[i]);
    Registry.WriteInteger(section, key("MONITORintTB", Meter), Settings.MeterTimeSpan[i]);
}

double AutomaticScaleMaximum(Currency Maximum)
{
    // A zero maximum gives 10 so the scale is never empty.
    if (Maximum.isZero())
        return 10.0;
    // Rounds half-even to a whole number, then up to the next multiple of ten: 47.5 rounds to 48,
    // 4 tens plus one for the remainder 8, so 50; 40 stays 40.
    const qint64 rounded = Maximum.roundedHalfEven();
    qint64 tens = rounded / 10;
    if (rounded % 10 > 0)
        ++tens;
    return double(10 * tens);
}

PreparedSignal LoadSignalValue(PrmTable &Table, int Row, bool Simulate)
{
    PreparedSignal prepared;
    prepared.SignalValueText.clear();
    prepared.SignalMinimum = toDouble(GetSignalMinimum(Table, Row));
    prepared.SignalMaximum = AutomaticScaleMaximum(GetSignalMaximum(Table, Row));
    prepared.SignalDecimals = GetSignalDecimals(Table, Row);
    prepared.SignalValue = GetSignalValue(Table, Row, Simulate);
    prepared.SignalValueText = FormatCurrency(0, prepared.SignalDecimals, false, prepared.SignalValue);
    return prepared;
}

QList<InstrumentSection> LinearGaugeSections(double Minimum, double Maximum)
{
    // Min 0, max 50 gives band ends 40 green, 45 yellow, 50 red; min -50, max 50 gives -45, -40,
    // 40, 45 and 50, mirrored about zero.
    if (Minimum >= 0) {
        const double span = Maximum - Minimum;
        return {{0.8 * span, Colors::kGreen}, {0.9 * span, Colors::kYellow}, {Maximum, Colors::kRed}};
    }
    return {{0.9 * Minimum, Colors::kRed},
            {0.8 * Minimum, Colors::kYellow},
            {0.8 * Maximum, Colors::kGreen},
            {0.9 * Maximum, Colors::kYellow},
            {Maximum, Colors::kRed}};
}

double LedBarPercent(double Value, double Maximum)
{
    // Value 25 of maximum 50 gives 50 percent; a maximum of 0 or below gives 0 rather than
    // dividing.
    return Maximum > 0 ? Value / Maximum * 100.0 : 0.0;
}

MeterInstruments::MeterInstruments(StripChartModel *chart)
{
    // Without a shared chart the instruments own one, so Chart is never null afterwards.
    if (!chart) {
        OwnChart = std::make_unique<StripChartModel>(1);
        chart = OwnChart.get();
    }
    Chart = chart;
    Digits.setDigitCount(5);
    Bar.setRange(0, 100);
    Chart->setFollowNewest(true);
}

void UpdateMeter(MeterInstruments &Meter, PreparedSignal &Prepared, const CustomScale &Custom, TDateTime Now,
                 TDateTime Span)
{
    QString format = QStringLiteral("0");
    if (Prepared.SignalDecimals > 0)
        format += QLatin1Char('.') + QString(Prepared.SignalDecimals, QLatin1Char('0'));
    // An empty text hides the value, linear and sliding instruments and returns before the chart,
    // so no sample is added and Stale keeps its value.
    if (Prepared.SignalValueText.isEmpty()) {
        Meter.ValueEnabled = false;
        Meter.LinearEnabled = false;
        Meter.SlidingEnabled = false;
        return;
    }
    const double value = toDouble(Prepared.SignalValue);
    Meter.Stale = false;
    Meter.ValueEnabled = true;
    Meter.Value.setValue(value);
    Meter.Value.setUnitsText(QLatin1Char(' ') + Meter.UnitText);
    Meter.Gauge.setDialText(Meter.UnitText);
    Meter.Digits.setValue(value);
    Meter.Gauge.setValue(value);
    if (Meter.Value.value() > Meter.Gauge.maxHold())
        Meter.Gauge.setMaxHold(Meter.Value.value());
    Meter.Value.setPrecision(Prepared.SignalDecimals);
    Meter.LinearEnabled = true;
    Meter.Linear.setPosition(value);
    Meter.SlidingEnabled = true;
    Meter.Sliding.setPosition(value);

    StripChartModel &chart = *Meter.Chart;
    chart.beginUpdate();
    const StripChartAdd added = chart.addSampleInSpan(Now, Span);
    if (added.outcome == StripChartOutcome::Ok)
        chart.setValue(0, added.index, Prepared.SignalValue); // a refused value is left out
    chart.endUpdate();

    // A custom scale sets only the maximum; the minimum becomes its negative only when the gauge
    // already has a negative minimum, so a 0-based gauge stays 0-based.
    if (Custom.Active) {
        Meter.Gauge.setMaximum(Custom.Maximum);
        if (Meter.Gauge.minimum() < 0)
            Meter.Gauge.setMinimum(-Custom.Maximum);
        Meter.Linear.setMaximum(Custom.Maximum);
        if (Meter.Linear.minimum() < 0)
            Meter.Linear.setMinimum(-Custom.Maximum);
        Meter.Sliding.setSpan(2 * Custom.Maximum);
    } else {
        Meter.Gauge.setRange(Prepared.SignalMinimum, Prepared.SignalMaximum);
        Meter.Linear.setRange(Prepared.SignalMinimum, Prepared.SignalMaximum);
        Meter.Sliding.setSpan(2 * Prepared.SignalMaximum);
    }
    // The chart's vertical range and Prepared's range are copied from the gauge after that choice,
    // so the linear bands and LED bar percent use the effective range and the caller sees it.
    chart.setYRange(Meter.Gauge.minimum(), Meter.Gauge.maximum());
    Prepared.SignalMinimum = Meter.Gauge.minimum();
    Prepared.SignalMaximum = Meter.Gauge.maximum();
    Meter.Value.setPrecision(Prepared.SignalDecimals);
    Meter.Digits.setPrecision(Prepared.SignalDecimals);
    Meter.Gauge.setValueFormat(format);
    Meter.Linear.setSections(LinearGaugeSections(Prepared.SignalMinimum, Prepared.SignalMaximum));
    Meter.Bar.setPosition(LedBarPercent(value, Prepared.SignalMaximum));
}

void ResetMeter(MeterInstruments &Meter)
{
    // A meter marked stale keeps its last reading; otherwise needle, slide, digits and readout go
    // to 0.
    if (Meter.Stale)
        return;
    Meter.Gauge.setValue(0);
    Meter.Sliding.setPosition(0);
    Meter.Digits.setValue(0);
    Meter.Value.setValue(0);
}

void ResetMaxHold(MeterInstruments &Meter)
{
    Meter.Gauge.resetMax();
}

void SetChartTimeAxis(StripChartModel &Chart, int SpanIndex, TDateTime Now)
{
    // The axis starts at Now and runs one span forward in days.
    Chart.setXRange(Now, Now + TimeSpanDays(SpanIndex));
    Chart.setXTitle(QStringLiteral("Time Span: ") + TimeSpanText(SpanIndex));
}


} // namespace q740
