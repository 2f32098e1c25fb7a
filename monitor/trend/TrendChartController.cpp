/*
 * This controller maps the six signal slots onto twelve strip-chart channels, one in the actual
 * bank (0) and one in the percent bank (6). It plots each round's value into both banks and widens
 * the y range tracked per bank. It stretches the axis only for the bank on display, and only when
 * scale adjustment allows. Plot_Array also stores the slot's scale in the writer so that
 * GetChannelValue can later turn a plotted percent back into units. Each group of chart changes
 * sits inside a beginUpdate/endUpdate bracket, and label changes go out as signals only when their
 * text changes.
 */
#include "monitor/trend/TrendChartController.h"

#include "model/SignalValues.h"
#include "model/VarDriveNumbers.h"
#include "model/VarDriveState.h"
#include "monitor/stripchart/StripChartModel.h"
#include "monitor/trendfile/TrendFileReader.h"
#include "monitor/trendfile/TrendFileWriter.h"
#include "platform/IPrompt.h"

#include <algorithm>

namespace q740 {

namespace {

double toDouble(Currency value)
{
    // The fixed-point raw value is divided by its scale to give a plain number for the axis
    // arithmetic.
    return double(value.raw()) / double(kFixedPointScale);
}

PrmTable &monitorTable()
{
    return Tables().MonitorTable;
}

} // namespace

TrendChartController::TrendChartController(StripChartModel &chart, TrendFileWriter &writer,
                                           const TrendFileReader &reader, IPrompt &prompt)
    : m_chart(chart), m_writer(writer), m_reader(reader), m_prompt(prompt)
{
}

void TrendChartController::setSlotLabel(int slot, const QString &text)
{
    // Slot n is stored at index n - 1; an invalid slot or identical text returns before anything
    // is emitted.
    if (!validSlot(slot) || m_labels.value[size_t(slot - 1)] == text)
        return;
    m_labels.value[size_t(slot - 1)] = text;
    emit labelsChanged(slot);
}

void TrendChartController::setScaleLabel(int slot, const QString &text)
{
    if (!validSlot(slot) || m_labels.scale[size_t(slot - 1)] == text)
        return;
    m_labels.scale[size_t(slot - 1)] = text;
    emit labelsChanged(slot);
}

// ---- Channels --------------------------------------------------------------------------------

void TrendChartController::UpdateChannelBase()
{
    m_choChannelBase = m_settings.realValues ? kActualBank : kPercentBank;
}

TrendSlotChannels TrendChartController::GetSlotChannels(int slot) const
{
    if (!validSlot(slot))
        return {};
    // Traced for slot 2 with the percent base 6: shown is 2 + 6 - 1 = 7 and hidden is 1. With the
    // actual base 0: shown is 1 and hidden is 2 + 5 = 7.
    return {slot + m_choChannelBase - 1, m_choChannelBase == kPercentBank ? slot - 1 : slot + 5};
}

TrendSlotSetup TrendChartController::SetupSlotChannels(int slot)
{
    TrendSlotSetup setup;
    if (!validSlot(slot))
        return setup;
    setup.hasSignal = SlotHasSignal(slot);
    const TrendSlotChannels channels = GetSlotChannels(slot);
    // The title stays "-" when the slot has no signal or its row has no record.
    QString title = QLatin1String(TrendChartText::NoValue);
    if (setup.hasSignal) {
        const int row = GetSlotRow(slot);
        setup.minimum = GetSignalMinimum(monitorTable(), row);
        setup.maximum = GetSignalMaximum(monitorTable(), row);
        if (const PRM_REC *record = monitorTable().row(row))
            title = record->Title;
    }
    // Both channels change inside one bracket; the hidden channel is always made invisible.
    m_chart.beginUpdate();
    m_chart.setChannelTitle(channels.shown, title);
    m_chart.setChannelTitle(channels.hidden, title);
    m_chart.setChannelVisible(channels.shown, setup.hasSignal);
    m_chart.setChannelVisible(channels.hidden, false);
    m_chart.endUpdate();
    // Without a signal, the default-constructed minimum and maximum are what get stored.
    TrendSignalMin[size_t(slot - 1)] = setup.minimum;
    TrendSignalMax[size_t(slot - 1)] = setup.maximum;
    return setup;
}

void TrendChartController::ApplyChannelVisible(int slot, bool checked)
{
    m_chart.setChannelVisible(GetSlotChannels(slot).shown, checked);
}

void TrendChartController::ApplyChannelLineWidth(int slot, int itemIndex)
{
    if (!validSlot(slot) || itemIndex < 0)
        return;
    // Item 0 gives width 2 and item 3 gives width 8.
    const int width = itemIndex * 2 + 2;
    m_chart.beginUpdate();
    // Channel slot - 1 is the slot's actual-bank channel and slot + 5 its percent-bank channel, so
    // both banks draw alike.
    m_chart.setChannelLineWidth(slot - 1, width);
    m_chart.setChannelLineWidth(slot + 5, width);
    m_chart.endUpdate();
}

void TrendChartController::setSlotColour(int slot, quint32 chartRgb)
{
    if (!validSlot(slot))
        return;
    m_chart.beginUpdate();
    m_chart.setChannelColour(slot - 1, chartRgb);
    m_chart.setChannelColour(slot + 5, chartRgb);
    m_chart.endUpdate();
}

// ---- Update bracket --------------------------------------------------------------------------

void TrendChartController::Osc1_BeginUpdate()
{
    m_chart.beginUpdate();
}

void TrendChartController::Osc1_EndUpdate()
{
    m_chart.endUpdate();
}

void TrendChartController::Osc1_ClearData()
{
    Osc1_BeginUpdate();
    // Clearing is bracketed like any other batch of chart changes.
    m_chart.clear();
    Osc1_EndUpdate();
}

double TrendChartController::Osc1_MinorRange(int bank) const
{
    const StripChartYAxis &axis = m_chart.yAxis();
    // Traced: 5 major and 4 minor ticks give 4 major steps of 5 minor steps each, so a 0..120
    // range yields 120 / 4 / 5 = 6. Fewer than 2 major ticks count as one step, and a negative
    // minor count as one step.
    const int majorSteps = std::max(1, axis.majorTicks - 1);
    const int minorSteps = std::max(0, axis.minorTicks) + 1;
    return (m_dblYAxisMax[size_t(bank)] - m_dblYAxisMin[size_t(bank)]) / majorSteps / minorSteps;
}

// ---- Slots -----------------------------------------------------------------------------------

bool TrendChartController::SlotHasSignal(int slot) const
{
    // Index 0 is the "NOT USED" signal and -1 is no selection, so only a positive index counts.
    return validSlot(slot) && m_settings.signalIndex[size_t(slot - 1)] > 0;
}

int TrendChartController::GetSlotRow(int slot) const
{
    // Here index 0 passes, and only a positive row decides the result.
    if (!validSlot(slot) || m_settings.signalIndex[size_t(slot - 1)] < 0)
        return -1;
    const int row = m_settings.signalRow[size_t(slot - 1)];
    return row > 0 ? row : -1;
}

QString TrendChartController::GetSlotUnitText(int slot) const
{
    if (!validSlot(slot))
        return {};
    // During playback the unit comes from the loaded file, not from the monitor table.
    if (TrendFileLoaded)
        return m_reader.TrendFileUnits[size_t(slot - 1)];
    const int row = GetSlotRow(slot);
    return row > 0 ? GetSignalUnitText(monitorTable(), row, false) : QString();
}

// ---- Scaling ---------------------------------------------------------------------------------

bool TrendChartController::MaxScaleAdjustEnabled() const
{
    return m_settings.autoScaling && m_settings.maxScaleAdjust;
}

bool TrendChartController::MinScaleAdjustEnabled() const
{
    return m_settings.autoScaling && m_settings.minScaleAdjust;
}

TrendScaleLimit TrendChartController::ApplyScaleLimit(int slot, const QString &text, bool isMinimum)
{
    TrendScaleLimit result;
    if (!validSlot(slot))
        return result;
    // This is a reference into the stored limits, so the assignment after the checks writes
    // through.
    Currency &limit = isMinimum ? TrendCustomMin[size_t(slot - 1)] : TrendCustomMax[size_t(slot - 1)];
    // The result starts with the old limit, so every refusal returns it for the field to show
    // again.
    result.value = limit;
    result.text = FormatCurrency(0, 2, false, limit);
    Currency typed;
    if (!TryTextToCurrency(text, false, typed)) {
        m_prompt.warn(QStringLiteral("\"%1\" is not a number.").arg(text.trimmed()));
        return result;
    }
    // Equal limits are allowed; only a minimum above the maximum, or a maximum below the minimum,
    // is refused.
    const bool inverted = isMinimum ? typed > TrendCustomMax[size_t(slot - 1)]
                                    : TrendCustomMin[size_t(slot - 1)] > typed;
    if (inverted) {
        m_prompt.warn(QLatin1String(TrendChartText::MinimumAboveMaximum));
        return result;
    }
    // An accepted limit is clamped to -2000..2000 before it is stored.
    limit = std::clamp(typed, -kTrendScaleLimit, kTrendScaleLimit);
    result.accepted = true;
    result.value = limit;
    result.text = FormatCurrency(0, 2, false, limit);
    return result;
}

void TrendChartController::UpdateYAxisRange(bool reset)
{
    if (reset) {
        // Reset zeroes only the actual bank's tracked range; the percent bank's range is rewritten
        // from the chart below.
        m_dblYAxisMax[kActualBank] = 0.0;
        m_dblYAxisMin[kActualBank] = 0.0;
    }
    double maximum = m_dblYAxisMax[kPercentBank];
    double minimum = m_dblYAxisMin[kPercentBank];
    const bool actual = m_settings.realValues;
    // In percent display, or on reset, the top is 120 and the bottom is -120 or 0 by the ranging
    // item, unless the matching adjustment keeps the tracked percent bound.
    if (!actual || reset) {
        if (reset || !MaxScaleAdjustEnabled())
            maximum = 120.0;
        if (reset || !MinScaleAdjustEnabled())
            minimum = m_settings.yAxisRanging == 1 ? -120.0 : 0.0;
    } else if (m_settings.autoScaling && m_dblYAxisMin[kActualBank] != m_dblYAxisMax[kActualBank]) {
        if (MaxScaleAdjustEnabled())
            maximum = m_dblYAxisMax[kActualBank];
        if (MinScaleAdjustEnabled())
            minimum = m_dblYAxisMin[kActualBank];
    }
    // A range the chart refuses (empty, inverted) leaves its axis as it was.
    m_chart.setYRange(minimum, maximum);
    // Reading back from the chart records the range it really took, which stays the old one if
    // setYRange refused.
    if (reset) {
        m_dblYAxisMax[kPercentBank] = m_chart.yAxis().maximum;
        m_dblYAxisMin[kPercentBank] = m_chart.yAxis().minimum;
    }
    m_chart.setYTitle(QLatin1String(actual ? TrendChartText::ActualTitle : TrendChartText::PercentTitle));
}

Currency TrendChartController::GetChannelValue(int slot, int index) const
{
    if (!validSlot(slot))
        return {};
    // A missing sample reads as zero.
    const Currency value = m_chart.valueAt(GetSlotChannels(slot).shown, index).value_or(Currency());
    if (m_settings.realValues)
        return value;
    // Back with the scaling the value was plotted with: the file's in playback, the signal's live.
    const Currency maximum = m_writer.TrendMaxScale[size_t(slot - 1)];
    const Currency minimum = m_writer.TrendMinScale[size_t(slot - 1)];
    const Currency factor = Currency::fromWhole(TrendPercentFactor);
    // A symmetric range maps percent back through the maximum: with -50..50, a plotted 20 gives 50
    // * 20 / 100 = 10.
    if (minimum == -maximum)
        return maximum.isZero() ? Currency() : maximum * value / factor;
    // Traced: with 0..200, a plotted 25 gives 25 * 200 / 100 = 50.
    if (minimum != maximum)
        return value * (maximum - minimum) / factor;
    return {};
}

// ---- Plotting --------------------------------------------------------------------------------

Currency TrendChartController::PercentOf(Currency YMin, Currency YMax, Currency Vl) const
{
    if (YMin == -YMax) {
        if (YMax.isZero())
            return {};
        // Whole percent, halves to even, from the exact quotient.
        return Currency::fromWhole(DivideHalfEven(TInt128(TrendPercentFactor) * Vl.raw(), YMax.raw()));
    }
    if (YMin != YMax)
        return Currency::fromWhole(TrendPercentFactor) * Vl / (YMax - YMin);
    return {};
}

void TrendChartController::PlotChannelValue(int bank, int channel, Currency value)
{
    const double v = toDouble(value);
    const double r = Osc1_MinorRange(bank);
    // The tracked range grows by one minor tick past the value. With a tick of 6, a value of 50
    // pushes the maximum to at least 56 and the minimum to at most 44.
    m_dblYAxisMax[size_t(bank)] = std::max(m_dblYAxisMax[size_t(bank)], v + r);
    m_dblYAxisMin[size_t(bank)] = std::min(m_dblYAxisMin[size_t(bank)], v - r);
    // The value goes at the newest sample index, so the caller must already have advanced the
    // chart for this round.
    m_chart.setValue(channel, m_chart.nextIndex() - 1, value);
    // Only the bank on display may stretch the visible axis.
    if (bank != m_choChannelBase)
        return;
    bool adjusted = false;
    const StripChartYAxis &axis = m_chart.yAxis();
    if (axis.minimum > m_dblYAxisMin[size_t(bank)] && MinScaleAdjustEnabled()) {
        m_chart.setYRange(m_dblYAxisMin[size_t(bank)], axis.maximum);
        adjusted = true;
    }
    if (m_dblYAxisMax[size_t(bank)] > axis.maximum && MaxScaleAdjustEnabled()) {
        m_chart.setYRange(axis.minimum, m_dblYAxisMax[size_t(bank)]);
        adjusted = true;
    }
    // After a stretch, UpdateYAxisRange re-applies the range and the axis title without resetting
    // the tracked ranges.
    if (adjusted)
        UpdateYAxisRange(false);
}

void TrendChartController::Plot_Array(int Mode, Currency YMin, Currency YMax, Currency Vl, int SigSel, int M1)
{
    if (validSlot(SigSel)) {
        const size_t i = size_t(SigSel - 1);
        // The scale is stored per slot so GetChannelValue can undo the percent conversion later.
        m_writer.TrendMaxScale[i] = YMax;
        m_writer.TrendMinScale[i] = YMin;
        CurrentSample[i] = Vl;
        PlotChannelValue(kActualBank, SigSel - 1, Vl);
        PlotChannelValue(kPercentBank, SigSel + 5, PercentOf(YMin, YMax, Vl));
        writeSlotLabels(SigSel, YMax, Vl, Mode == 1 || M1 > 0);
    }
}

void TrendChartController::writeSlotLabels(int slot, Currency YMax, Currency Vl, bool withValue)
{
    const int row = GetSlotRow(slot);
    // Without a row the value shows 2 decimals.
    const int decimals = row > 0 ? GetSignalDecimals(monitorTable(), row) : 2;
    const bool special = m_settings.specialScaling[size_t(slot - 1)];
    // Special scaling shows the unit typed on the set-up page; otherwise the file's or the
    // signal's unit.
    const QString unit = special ? m_settings.units[size_t(slot - 1)] : GetSlotUnitText(slot);
    if (withValue) {
        QString valueText = FormatCurrency(0, decimals, false, Vl);
        if (row > 0)
            valueText = GetSignalListText(monitorTable(), row, valueText, Vl);
        setSlotLabel(slot, QString::number(slot) + QStringLiteral(": ") + valueText + QLatin1Char(' ') + unit);
        // Only a changed unit is sent, so an unchanged value costs no repaint.
        QString &field = m_settings.units[size_t(slot - 1)];
        if (!special && field != unit) {
            field = unit;
            emit unitChanged(slot, unit);
        }
    }
    // The scale label is refreshed on every plot, even when the value label is not.
    setScaleLabel(slot, QLatin1String(TrendChartText::ScalePrefix) + FormatCurrency(0, decimals, false, YMax)
                            + QLatin1Char(' ') + unit);
}

} // namespace q740
