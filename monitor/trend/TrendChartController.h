#pragma once

// The trend recorder's chart rules: which of the twelve chart channels belongs to which signal
// slot (slot n: channel n - 1 in actual values, channel n + 5 in percent of the slot's scale), the
// chart update bracket, the y range each bank has reached, the plotting of a slot's value with its
// labels, the read-back of a value under the cursor, and the custom scaling limits. The window hands
// it the chart settings as one value record whenever the user changes one, and draws the slot
// labels it sends back (labelsChanged) and the unit fields it fills (unitChanged); it never opens
// a message itself.

#include "model/Currency.h"
#include "monitor/trendfile/TrendFileFormat.h"

#include <QObject>
#include <QString>

#include <array>

class StripChartModel;

namespace q740 {

class IPrompt;
class TrendFileReader;
class TrendFileWriter;

inline constexpr int kTrendChannelCount = 12;
// The two channel banks: actual values and percent.
inline constexpr int kActualBank = 0;
inline constexpr int kPercentBank = 6;
// The custom scaling limits of the set-up page.
inline constexpr Currency kTrendScaleLimit = 2000_cy;

namespace TrendChartText {
inline constexpr const char *PercentTitle = "%";
inline constexpr const char *ActualTitle = "Actual Values";
inline constexpr const char *MinimumAboveMaximum = "Minimum level exceeds maximum level.";
inline constexpr const char *ScalePrefix = "100% = ";
inline constexpr const char *NoValue = "-";
} // namespace TrendChartText

// The chart channels of one slot.
struct TrendSlotChannels
{
    int shown = -1;  // in the bank on display
    int hidden = -1; // the same signal in the other bank
};

// What SetupSlotChannels found for a slot.
struct TrendSlotSetup
{
    bool hasSignal = false;
    Currency minimum;
    Currency maximum;
};

// A custom scaling limit after ApplyScaleLimit: the field's new text and whether it was taken.
struct TrendScaleLimit
{
    bool accepted = false;
    Currency value; // the limit now in force (the old one when refused)
    QString text;   // what the field shows
};

// The window's choices the chart rules work from. Per slot (index slot - 1): the item selected in
// the signal box (-1: none; 0 is the "NOT USED" signal), the monitor-table row that item stands
// for (0 or less: none), the set-up page's special-scaling box and its unit field.
struct TrendChartSettings
{
    std::array<int, kTrendSignalCount> signalIndex{-1, -1, -1, -1, -1, -1};
    std::array<int, kTrendSignalCount> signalRow{};
    std::array<bool, kTrendSignalCount> specialScaling{};
    TrendTexts units;
    // "Display Actual Values on Y-Axis".
    bool realValues = false;
    // "Automatic Scaling", "Maximum Adjust Enabled", "Minimum Adjust Enabled".
    bool autoScaling = false;
    bool maxScaleAdjust = false;
    bool minScaleAdjust = false;
    // The y-axis range item: 0 "0 - 120%", 1 "-120% to 120%".
    int yAxisRanging = 0;

    bool operator==(const TrendChartSettings &) const = default;
};

// What the slot labels show (index slot - 1): the value label ("1: 50.00 Hz") and the scale label
// ("100% = 599.00 Hz").
struct TrendSlotLabels
{
    TrendTexts value{QStringLiteral("1:"), QStringLiteral("2:"), QStringLiteral("3:"),
                     QStringLiteral("4:"), QStringLiteral("5:"), QStringLiteral("6:")};
    TrendTexts scale{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                     QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")};
};

class TrendChartController : public QObject
{
    Q_OBJECT

public:
    TrendChartController(StripChartModel &chart, TrendFileWriter &writer, const TrendFileReader &reader,
                         IPrompt &prompt);

    // ---- Settings in, labels out ----
    void setSettings(const TrendChartSettings &settings) { m_settings = settings; }
    const TrendChartSettings &settings() const { return m_settings; }
    const TrendSlotLabels &labels() const { return m_labels; }
    // A label takes a new text; labelsChanged only when the text differs, so an unchanged value
    // costs no repaint.
    void setSlotLabel(int slot, const QString &text);
    void setScaleLabel(int slot, const QString &text);

    StripChartModel &chart() { return m_chart; }

    // ---- Channels ----
    // Bank 0 with actual values on display, else 6.
    void UpdateChannelBase();
    int channelBase() const { return m_choChannelBase; }
    // The shown and the hidden channel of slot 1..6; both -1 for another slot.
    TrendSlotChannels GetSlotChannels(int slot) const;
    // Titles "-" on both channels, the hidden one invisible, the shown one visible when the slot
    // has a signal; with a signal both channels take its title and the slot's signal range is kept.
    TrendSlotSetup SetupSlotChannels(int slot);
    void ApplyChannelVisible(int slot, bool checked);
    // Line width 2, 4, 6 or 8 from the item "1X".."4X" (index 0..3).
    void ApplyChannelLineWidth(int slot, int itemIndex);
    void setSlotColour(int slot, quint32 chartRgb);

    // ---- Update bracket ----
    void Osc1_BeginUpdate();
    void Osc1_EndUpdate();
    void Osc1_ClearData();
    // One minor tick of the y axis over the range the bank has reached.
    double Osc1_MinorRange(int bank) const;

    // ---- Slots ----
    bool SlotHasSignal(int slot) const;
    // The monitor-table row of the slot's signal, -1 when none.
    int GetSlotRow(int slot) const;
    // The loaded file's unit during playback, else the unit of the slot's signal.
    QString GetSlotUnitText(int slot) const;

    // ---- Scaling and plotting ----
    bool MaxScaleAdjustEnabled() const;
    bool MinScaleAdjustEnabled() const;
    // Takes a custom minimum or maximum typed in a field (system number format). A limit below the
    // other refuses with "Minimum level exceeds maximum level.", a text that is no number with its
    // own message; either way the old limit stays and the field shows it again.
    TrendScaleLimit ApplyScaleLimit(int slot, const QString &text, bool isMinimum);
    // The chart's y range for the bank on display; Reset also starts the tracked ranges afresh.
    void UpdateYAxisRange(bool reset);
    // The value of the slot at a chart index in the signal's units (0 when there is none).
    Currency GetChannelValue(int slot, int index) const;
    // Plots Vl of slot SigSel at the chart's newest sample in both banks and refreshes the slot's
    // labels; Mode 1 (the live loop) or M1 > 0 (playback, demonstration) also shows the value.
    void Plot_Array(int Mode, Currency YMin, Currency YMax, Currency Vl, int SigSel, int M1);
    // Percent of a value in the range, as plotted.
    Currency PercentOf(Currency YMin, Currency YMax, Currency Vl) const;

    // The y range a bank has reached (widened by one minor tick each side of every value).
    double yAxisMax(int bank) const { return m_dblYAxisMax[size_t(bank)]; }
    double yAxisMin(int bank) const { return m_dblYAxisMin[size_t(bank)]; }

    // ---- State of the window ----
    quint16 TrendPercentFactor = 100;
    std::array<Currency, kTrendSignalCount> TrendCustomMin{};
    std::array<Currency, kTrendSignalCount> TrendCustomMax{100_cy, 100_cy, 100_cy, 100_cy, 100_cy, 100_cy};
    // The range of each slot's signal, as SetupSlotChannels found it.
    TrendValues TrendSignalMin{};
    TrendValues TrendSignalMax{};
    // The value of each slot in the current round.
    TrendValues CurrentSample{};
    bool TrendFileLoaded = false;
    bool TrendPanelTrigger = false;

signals:
    // Slot n's value or scale label changed (labels()).
    void labelsChanged(int slot);
    // A value shown without special scaling put its signal's unit in slot n's unit field
    // (settings().units holds it already).
    void unitChanged(int slot, const QString &unit);

private:
    static bool validSlot(int slot) { return slot >= 1 && slot <= kTrendSignalCount; }
    void PlotChannelValue(int bank, int channel, Currency value);
    void writeSlotLabels(int slot, Currency YMax, Currency Vl, bool withValue);

    StripChartModel &m_chart;
    TrendFileWriter &m_writer;
    const TrendFileReader &m_reader;
    IPrompt &m_prompt;
    TrendChartSettings m_settings;
    TrendSlotLabels m_labels;

    int m_choChannelBase = kPercentBank;
    std::array<double, 7> m_dblYAxisMax{};
    std::array<double, 7> m_dblYAxisMin{};
};

} // namespace q740
