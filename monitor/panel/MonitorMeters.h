#pragma once

// The monitor panel's meters without their widgets: the five kinds a meter can show, the value of
// a signal prepared for them, the update of every kind of one meter from it, and the meter
// settings kept in the registry. Each meter holds the models of its instruments; the window draws
// them.

#include "foundation/KroShared.h"
#include "foundation/instruments/AngularGaugeModel.h"
#include "foundation/instruments/ColorValues.h"
#include "foundation/instruments/InstrumentSection.h"
#include "foundation/instruments/LedBarModel.h"
#include "foundation/instruments/LinearGaugeModel.h"
#include "foundation/instruments/SevenSegmentModel.h"
#include "foundation/instruments/SlidingScaleModel.h"
#include "foundation/instruments/ValueDisplayModel.h"
#include "model/Currency.h"
#include "monitor/stripchart/StripChartModel.h"

#include <QList>
#include <QString>

#include <array>
#include <memory>

class TCustomRegistry;
class PrmTable;

namespace q740 {

inline constexpr int kMeterCount = 4;

enum TMeterKind { mkAngularGauge = 0, mkSlidingScale = 1, mkLedDisplay = 2, mkStripChart = 3, mkLinearGauge = 4 };
inline constexpr int kMeterKindCount = 5;

// ---- Time spans of the strip charts ------------------------------------------------------------

inline constexpr int kTimeSpanCount = 27;
// Index 0..26 to the span in days (seconds × 1.1574e-05); an index outside gives the last span.
double TimeSpanDays(int index);
// "1 sec" .. "24 hrs".
QString TimeSpanText(int index);

// ---- Settings of the meters --------------------------------------------------------------------

// Meter n's settings at [n - 1].
struct MeterSettings
{
    int SelectedMeter = 1; // the meter the meter selection dialog edits
    std::array<int, kMeterCount> MeterKind{};
    std::array<int, kMeterCount> MeterLedColour{};
    std::array<int, kMeterCount> MeterTraceColour{};
    std::array<int, kMeterCount> MeterTimeSpan{};
};

// Segment colour of the LED display: 0 lime, 1 red, 2 blue, 3 yellow, anything else lime.
ColorValue MeterLedColourValue(int index);
// Trace colour of the strip chart: 0 black, 1 red, 2 blue, 3 yellow, 4 lime, anything else black.
ColorValue MeterTraceColourValue(int index);
// The same colour in the chart's form.
ChartRgb MeterTraceChartColour(int index);

// Where the meter settings are kept (section "MENU" of this key).
inline constexpr const char *kMeterSettingsPath = "SOFTWARE\\ZEMO\\Q740\\MON\\SETTINGS";
inline constexpr const char *kMeterSettingsSection = "MENU";

// Reads the four settings of every meter: "MONITORMTR1".."4" (default 0; outside 0..4 becomes 0),
// "MONITORLEDC1".."4" and "MONITORSIGC1".."4" (default 0; above 4 becomes 4) and "MONITORintTB1".."4"
// (default 2; above 26 becomes 26). A value put back in range is written back at once.
void ReadMeterSettings(TCustomRegistry &Registry, MeterSettings &Settings);
// Writes the four settings of meter Meter (1 to 4).
void WriteMeterSettings(TCustomRegistry &Registry, const MeterSettings &Settings, int Meter);

// ---- The prepared value ------------------------------------------------------------------------

struct PreparedSignal
{
    double SignalMinimum = 0.0;
    double SignalMaximum = 100.0;
    int SignalDecimals = 0;
    Currency SignalValue;
    QString SignalValueText = QStringLiteral("0"); // empty: nothing to show
};

// The scale maximum for a signal maximum: rounded half to even, then up to the next multiple of
// 10; exactly 0 gives 10 (60 stays 60, 60.6 gives 70, 0.3 gives 0).
double AutomaticScaleMaximum(Currency Maximum);
// The signal of Row prepared: its minimum, its automatic scale maximum, its decimals, its value
// (a simulated one stored first with Simulate) and the value's text in the locale's format with
// thousands separators.
PreparedSignal LoadSignalValue(PrmTable &Table, int Row, bool Simulate);

// ---- One meter ---------------------------------------------------------------------------------

// The linear gauge's sections for min and max: with min >= 0 three ending at 0.8 and 0.9 of the
// span and at max (green, yellow, red); with min < 0 five ending at 0.9 min, 0.8 min, 0.8 max,
// 0.9 max and max (red, yellow, green, yellow, red).
QList<InstrumentSection> LinearGaugeSections(double Minimum, double Maximum);
// The LED bar's percent of max; 0 when max <= 0.
double LedBarPercent(double Value, double Maximum);

struct CustomScale
{
    bool Active = false;
    double Maximum = 100.0;
};

// The instruments of one meter. Every kind is updated each time; only the chosen one is shown.
struct MeterInstruments
{
    // chart: the model of the meter's chart widget; null: the meter keeps a chart model of its own.
    explicit MeterInstruments(StripChartModel *chart = nullptr);

    AngularGaugeModel Gauge;      // L1..
    SlidingScaleModel Sliding;    // LS1..
    SevenSegmentModel Digits;     // DIG1..
    LedBarModel Bar;              // DIG1B..
    std::unique_ptr<StripChartModel> OwnChart;
    StripChartModel *Chart = nullptr; // CHART01..
    LinearGaugeModel Linear;      // LN1..
    ValueDisplayModel Value;      // V1..
    bool ValueEnabled = true;
    bool LinearEnabled = true;
    bool SlidingEnabled = true;
    // The link was lost after the values were drawn: every kind is shown disabled (greyed or
    // blank) until the next value is drawn, and a reset leaves the old values alone.
    bool Stale = false;
    QString UnitText;             // the unit label beside the signal box
};

// Draws Prepared on every kind of the meter. The scale the gauge ends with is fed back into
// Prepared (its SignalMinimum and SignalMaximum), which the sections and the LED bar use. Now and
// Span: where the chart's sample goes and the span it keeps.
void UpdateMeter(MeterInstruments &Meter, PreparedSignal &Prepared, const CustomScale &Custom, TDateTime Now,
                 TDateTime Span);
// Values of the gauge, the sliding scale, the digits and the value display to 0; a stale meter
// keeps its values, since zeros would read as a stopped drive.
void ResetMeter(MeterInstruments &Meter);
// "Reset Max": the gauge's extra needle back to its minimum.
void ResetMaxHold(MeterInstruments &Meter);
// The chart's time axis from Now over the span of index SpanIndex, titled "Time Span: " + its text.
void SetChartTimeAxis(StripChartModel &Chart, int SpanIndex, TDateTime Now);

} // namespace q740
