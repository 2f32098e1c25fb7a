#pragma once

// The trend recorder's reading of its chart: the six value labels for the sample under the
// cursor, and the measure mode's rules between two cursors (which marks the cursor fields get,
// the time between them, and the mean, minimum, maximum or range of each slot over the samples
// from one cursor to the other). Plain rules over the chart rules; the window shows the results.

#include "model/Currency.h"
#include "monitor/trendfile/TrendFileFormat.h"

#include <QString>

#include <array>
#include <optional>

namespace q740 {

class TrendChartController;

// ---- Cursor read-out ---------------------------------------------------------------------------

// What slot n's value label shows for a sample: "n: value unit" with the signal's decimals in the
// system's number format (a list signal's item text instead of the number), or "n: -" for a slot
// whose box is off or that holds no value at the sample. row: the slot's monitor-table row
// (-1 none).
QString TrendCursorLabel(int slot, bool checked, std::optional<Currency> value, int row, const QString &unit);

// The value of a slot at a chart index in its signal's units; nothing when the slot's shown
// channel holds no value there (a sample the chart does not have, or one never plotted).
std::optional<Currency> TrendSlotValueAt(TrendChartController &chart, int slot, int index);

// Gives the chart rules the six value labels for the sample under the chart's cursor (each one sent
// back only when its text changes). checked: the slots' On boxes.
void ShowTrendCursorValues(TrendChartController &chart, const std::array<bool, kTrendSignalCount> &checked);

// ---- Measure mode ------------------------------------------------------------------------------

inline constexpr int kNoMeasureCursor = -1;

// The choices of "Calculate", in the order the page lists them.
enum class TrendMeasureOption { Mean, Minimum, Maximum, PeakToPeak };

// How the two cursor fields and "Calculate" look for two cursor indexes.
struct TrendCursorMarks
{
    bool sameSample = false;       // both set and equal: both fields in red
    bool calculateEnabled = false; // both set and different
};
TrendCursorMarks TrendMeasureMarks(int index1, int index2);

// The samples from the smaller to the larger cursor index, both included. Invalid unless both
// indexes are set, differ and lie within the chart's sampleCount samples.
struct TrendMeasureRange
{
    int first = kNoMeasureCursor;
    int last = kNoMeasureCursor;
    bool valid() const { return first >= 0 && last > first; }
};
TrendMeasureRange TrendMeasureRangeOf(int index1, int index2, int sampleCount);

// The time between two cursors as "hh:mm:ss:zzz" (hours beyond a day keep counting: "27:00:00:000").
QString TrendPeriodText(TDateTime first, TDateTime second);

// A measured value as the slot's field shows it: three decimals in the system's number format, a
// blank and the unit.
QString TrendMeasureValueText(Currency value, const QString &unit);

// Reduces a run of values to their mean (rounded to three decimals, halves away from zero),
// smallest, largest or range (largest − smallest).
class TrendValueReduction
{
public:
    void add(Currency value);
    int count() const { return m_count; }
    // Nothing before the first value.
    std::optional<Currency> result(TrendMeasureOption option) const;

private:
    TInt128 m_sum = 0;
    Currency m_minimum = Currency::max();
    Currency m_maximum = Currency::min();
    int m_count = 0;
};

using TrendMeasureResults = std::array<std::optional<Currency>, kTrendSignalCount>;

// Each slot's option over the range, in its signal's units; a slot without any value in the range
// gives nothing, and an invalid range nothing for every slot. Slots that are switched off are
// measured as well.
TrendMeasureResults CalculateTrendMeasure(TrendChartController &chart, const TrendMeasureRange &range,
                                          TrendMeasureOption option);

} // namespace q740
