#pragma once

// The state of one strip chart: channels, samples, axes, look, interaction mode, cursor and
// vertical marker lines. The view (StripChart) draws it and turns mouse input into calls here;
// everything a caller reads back (values under the cursor, times) comes from here, as plotted.
// Changes inside a begin/end update bracket produce one changed() at the outermost end.

#include "monitor/stripchart/StripChartSamples.h"

#include <QList>
#include <QObject>

#include <array>
#include <functional>

class StripChartModel : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultCapacity = 99999;
    static constexpr int kMaxChannels = 32;
    static constexpr int kMaxUpdateDepth = 65535;
    static constexpr int kMinLineWidth = 1;
    static constexpr int kMaxLineWidth = 8;
    using Clock = std::function<TDateTime()>;

    explicit StripChartModel(int channelCount, int capacity = kDefaultCapacity, QObject *parent = nullptr);

    // The source of "now" for addSampleNow (the local wall clock unless replaced).
    void setClock(Clock clock);

    // ---- Channels ----
    int channelCount() const { return m_samples.channelCount(); }
    // Unchecked: 0 <= index < channelCount().
    const StripChartChannel &channel(int index) const { return m_channels[size_t(index)]; }
    StripChartOutcome setChannelColour(int index, ChartRgb colour);
    // Widths outside 1..8 are clamped.
    StripChartOutcome setChannelLineWidth(int index, int width);
    StripChartOutcome setChannelVisible(int index, bool visible);
    StripChartOutcome setChannelTitle(int index, const QString &title);

    // ---- Samples ----
    const StripChartSamples &samples() const { return m_samples; }
    int capacity() const { return m_samples.capacity(); }
    int count() const { return m_samples.count(); }
    int nextIndex() const { return m_samples.nextIndex(); }
    StripChartAdd addSample(TDateTime time);
    StripChartAdd addSampleNow();
    // For charts that run without end: when the buffer is full, the samples older than the span
    // before the new one go first, and when that leaves it more than half full the samples are
    // thinned evenly over the span, each stretch keeping its extremes, so the whole span stays
    // drawn in bounded memory.
    StripChartAdd addSampleInSpan(TDateTime time, TDateTime span);
    StripChartOutcome setNextIndex(int index);
    std::optional<TDateTime> timeAt(int index) const;
    StripChartOutcome setValue(int channel, int index, Currency value);
    // Nothing when the channel holds no value there (callers then use 0).
    std::optional<Currency> valueAt(int channel, int index) const;
    // Removes every sample; the cursor loses its index. Axes, channels and lines stay.
    void clear();

    void beginUpdate();
    void endUpdate();
    int updateDepth() const { return m_updateDepth; }

    // ---- X axis (day values) ----
    const StripChartXAxis &xAxis() const { return m_x; }
    StripChartOutcome setXRange(TDateTime minimum, TDateTime maximum);
    // Moves the window by a signed amount of days, keeping its width.
    StripChartOutcome scrollX(TDateTime delta);
    void setXFormat(const QString &format);
    void setXTitle(const QString &title);
    void setXMajorTicks(int count);
    // While set, a sample beyond the window's end moves the window so that it ends at that sample.
    bool followsNewest() const { return m_followNewest; }
    void setFollowNewest(bool follow);

    // ---- Y axis ----
    const StripChartYAxis &yAxis() const { return m_y; }
    StripChartOutcome setYRange(double minimum, double maximum);
    StripChartOutcome scrollY(double delta);
    void setYTitle(const QString &title);
    void setYMajorTicks(int count);
    void setYMinorTicks(int count);
    void setYDecimals(int decimals);

    // ---- Look ----
    bool legendShown() const { return m_legendShown; }
    void setLegendShown(bool shown);
    int legendWidth() const { return m_legendWidth; }
    void setLegendWidth(int pixels);
    bool gridShown() const { return m_gridShown; }
    void setGridShown(bool shown);
    GridLineStyle gridStyle() const { return m_gridStyle; }
    void setGridStyle(GridLineStyle style);
    ChartRgb backgroundColour() const { return m_background; }
    void setBackgroundColour(ChartRgb colour);
    ChartRgb gridColour() const { return m_gridColour; }
    void setGridColour(ChartRgb colour);
    ChartRgb cursorColour() const { return m_cursorColour; }
    void setCursorColour(ChartRgb colour);

    // ---- Modes and hints ----
    StripChartMode mode() const { return m_mode; }
    void setMode(StripChartMode mode);
    QString modeHint(StripChartMode mode) const;
    void setModeHint(StripChartMode mode, const QString &hint);
    QString currentHint() const { return m_hintsShown ? modeHint(m_mode) : QString(); }
    bool hintsShown() const { return m_hintsShown; }
    void setHintsShown(bool shown);

    // ---- Cursor ----
    int cursorChannel() const { return m_cursorChannel; }
    StripChartOutcome setCursorChannel(int channel);
    // -1 while the cursor has no sample.
    int cursorIndex() const { return m_cursorIndex; }
    // Refused outside 0..count() - 1.
    StripChartOutcome setCursorIndex(int index);
    std::optional<TDateTime> cursorTime() const { return timeAt(m_cursorIndex); }

    // ---- Vertical lines ----
    StripChartOutcome addVerticalLine(TDateTime time);
    void clearVerticalLines();
    const QList<TDateTime> &verticalLines() const { return m_verticalLines; }

signals:
    // Something visible changed: the view repaints.
    void changed();
    void modeChanged(StripChartMode mode);
    void cursorMoved(int index);

private:
    void touch();
    bool validChannel(int index) const { return index >= 0 && index < channelCount(); }
    void follow(TDateTime time);
    // Refused ranges and scrolls leave both ends as they were.
    StripChartOutcome applyRange(double &minimum, double &maximum, double newMinimum, double newMaximum);
    StripChartOutcome applyScroll(double &minimum, double &maximum, double delta);
    void moveCursorTo(int index);

    StripChartSamples m_samples;
    std::vector<StripChartChannel> m_channels;
    Clock m_clock;
    int m_updateDepth = 0;
    bool m_dirty = false;

    StripChartXAxis m_x;
    StripChartYAxis m_y;
    bool m_followNewest = true;

    bool m_legendShown = false;
    int m_legendWidth = 150;
    bool m_gridShown = true;
    GridLineStyle m_gridStyle = GridLineStyle::Solid;
    ChartRgb m_background = kChartWhite;
    ChartRgb m_gridColour = kChartGrey;
    ChartRgb m_cursorColour = kChartCursorBlue;

    StripChartMode m_mode = StripChartMode::Plot;
    std::array<QString, 4> m_hints;
    bool m_hintsShown = true;
    int m_cursorChannel = 0;
    int m_cursorIndex = -1;
    QList<TDateTime> m_verticalLines;
};
