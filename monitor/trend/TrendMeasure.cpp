/*
 * Turns the trend chart's samples into the trend window's read-outs. It builds each slot's label
 * for the sample under the cursor and, in measure mode, the two cursors' marks, the inclusive
 * sample range between them, the period they span and one reduction per slot over that range.
 * Values come through TrendChartController: a slot's shown channel decides whether a sample
 * exists, and GetChannelValue gives the value in the signal's units. TrendValueReduction sums raw
 * fixed-point values in 128 bits so that a long range does not overflow, and CalculateTrendMeasure
 * gives it one slot at a time.
 */
#include "monitor/trend/TrendMeasure.h"

#include "model/SignalValues.h"
#include "model/VarDriveNumbers.h"
#include "model/VarDriveState.h"
#include "monitor/stripchart/StripChartModel.h"
#include "monitor/trend/TrendChartController.h"

#include <algorithm>
#include <cmath>

namespace q740 {

namespace {

// Decimals of a slot without a signal row.
constexpr int kDefaultDecimals = 2;
// Milliseconds per day, for turning day-valued TDateTime differences into a clock text.
constexpr qint64 kMsPerDay = 86400000;

bool validSlot(int slot)
{
    return slot >= 1 && slot <= kTrendSignalCount;
}

// n ÷ d rounded to the nearest whole number, halves away from zero (d > 0).
TInt128 roundedQuotient(TInt128 n, TInt128 d)
{
    const TInt128 half = d / 2;
    // Integer division truncates toward zero, so negatives are mirrored: with d = 2, n = 5 gives
    // (5+1)/2 = 3 and n = -5 gives -((5+1)/2) = -3.
    return n >= 0 ? (n + half) / d : -((-n + half) / d);
}

} // namespace

// ---- Cursor read-out ---------------------------------------------------------------------------

QString TrendCursorLabel(int slot, bool checked, std::optional<Currency> value, int row, const QString &unit)
{
    const QString prefix = QString::number(slot) + QStringLiteral(": ");
    if (!checked || !value)
        return prefix + QLatin1Char('-');
    const PrmTable &table = Tables().MonitorTable;
    // A row of 0 or -1 counts as no row and uses the default decimals.
    const int decimals = row > 0 ? GetSignalDecimals(table, row) : kDefaultDecimals;
    QString text = FormatCurrency(0, decimals, false, *value);
    // Gets both the formatted text and the raw value, so the row's signal may supply its own text
    // in place of the number.
    if (row > 0)
        text = GetSignalListText(table, row, text, *value);
    return prefix + text + QLatin1Char(' ') + unit;
}

std::optional<Currency> TrendSlotValueAt(TrendChartController &chart, int slot, int index)
{
    if (!validSlot(slot))
        return std::nullopt;
    // The shown channel is checked first, so GetChannelValue is asked only for an index that holds
    // a value.
    if (!chart.chart().valueAt(chart.GetSlotChannels(slot).shown, index))
        return std::nullopt;
    return chart.GetChannelValue(slot, index);
}

void ShowTrendCursorValues(TrendChartController &chart, const std::array<bool, kTrendSignalCount> &checked)
{
    const int index = chart.chart().cursorIndex();
    for (int slot = 1; slot <= kTrendSignalCount; ++slot) {
        const bool on = checked[size_t(slot - 1)];
        // A slot that is switched off skips the lookup and shows "n: -".
        const QString text = TrendCursorLabel(slot, on, on ? TrendSlotValueAt(chart, slot, index) : std::nullopt,
                                              chart.GetSlotRow(slot), chart.GetSlotUnitText(slot));
        chart.setSlotLabel(slot, text);
    }
}

// ---- Measure mode ------------------------------------------------------------------------------

TrendCursorMarks TrendMeasureMarks(int index1, int index2)
{
    const bool bothSet = index1 != kNoMeasureCursor && index2 != kNoMeasureCursor;
    // Example: cursors 5 and 5 give sameSample true and calculateEnabled false; if either cursor
    // is -1, both are false.
    return {bothSet && index1 == index2, bothSet && index1 != index2};
}

TrendMeasureRange TrendMeasureRangeOf(int index1, int index2, int sampleCount)
{
    const auto inChart = [sampleCount](int index) { return index >= 0 && index < sampleCount; };
    // The default range (both -1, so invalid) covers cursors outside the chart and equal cursors.
    // Cursor order does not matter: (9, 3) gives {3, 9}.
    if (!inChart(index1) || !inChart(index2) || index1 == index2)
        return {};
    return {std::min(index1, index2), std::max(index1, index2)};
}

QString TrendPeriodText(TDateTime first, TDateTime second)
{
    // The absolute value makes the order of the two cursors irrelevant.
    const double days = std::abs(second - first);
    // Beyond what a chart can span the period is not a time worth showing.
    if (!std::isfinite(days) || days > 1.0e6)
        return {};
    // Example: 1.125 days gives 97200000 ms, shown as "27:00:00:000", because hours are not
    // wrapped at a day.
    const qint64 ms = std::llround(days * double(kMsPerDay));
    return QStringLiteral("%1:%2:%3:%4")
        .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

QString TrendMeasureValueText(Currency value, const QString &unit)
{
    return FormatCurrency(0, 3, false, value) + QLatin1Char(' ') + unit;
}

void TrendValueReduction::add(Currency value)
{
    // The raw values are summed, so rounding happens once in result and not for each sample.
    m_sum += value.raw();
    // The members start at the opposite extremes, so the first value replaces both.
    m_minimum = std::min(m_minimum, value);
    m_maximum = std::max(m_maximum, value);
    ++m_count;
}

std::optional<Currency> TrendValueReduction::result(TrendMeasureOption option) const
{
    if (m_count == 0)
        return std::nullopt;
    switch (option) {
    case TrendMeasureOption::Mean: {
        // In thousandths, so the three decimals shown are the mean's own rounding.
        constexpr qint64 kRawPerThousandth = kFixedPointScale / 1000;
        // Dividing the raw sum by count × raw-per-thousandth gives the mean in whole thousandths,
        // which is then scaled back. Example: 1.000 and 1.001 average 1.0005, which rounds to
        // 1.001.
        const TInt128 thousandths = roundedQuotient(m_sum, TInt128(m_count) * kRawPerThousandth);
        return Currency::fromRaw(qint64(thousandths * kRawPerThousandth));
    }
    case TrendMeasureOption::Minimum:
        return m_minimum;
    case TrendMeasureOption::Maximum:
        return m_maximum;
    case TrendMeasureOption::PeakToPeak:
        // The difference is taken in 128 bits and then narrowed to qint64.
        return Currency::fromRaw(qint64(TInt128(m_maximum.raw()) - m_minimum.raw()));
    }
    // Reached only for a value outside the enum.
    return std::nullopt;
}

TrendMeasureResults CalculateTrendMeasure(TrendChartController &chart, const TrendMeasureRange &range,
                                          TrendMeasureOption option)
{
    TrendMeasureResults results{};
    // A range that ends past the chart's sample count gives nothing for every slot.
    if (!range.valid() || range.last >= chart.chart().count())
        return results;
    const StripChartSamples &samples = chart.chart().samples();
    for (int slot = 1; slot <= kTrendSignalCount; ++slot) {
        // Every slot is measured whether its box is on or off; samples without a value on the
        // shown channel are skipped.
        const int channel = chart.GetSlotChannels(slot).shown;
        TrendValueReduction reduction;
        for (int index = range.first; index <= range.last; ++index) {
            if (samples.hasValue(channel, index))
                reduction.add(chart.GetChannelValue(slot, index));
        }
        // A slot with no value in the range gives nullopt, because the reduction's count stays 0.
        results[size_t(slot - 1)] = reduction.result(option);
    }
    return results;
}

} // namespace q740
