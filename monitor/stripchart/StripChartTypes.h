#pragma once

// Value types of the strip chart: outcomes, modes, grid styles, channel and axis settings.
// Colours are 0xAARRGGBB words (as QRgb holds them) so the chart model needs no QtGui.

#include "foundation/KroShared.h"

#include <QString>
#include <QtGlobal>

using ChartRgb = quint32;

inline constexpr ChartRgb kChartBlack = 0xFF000000;
inline constexpr ChartRgb kChartWhite = 0xFFFFFFFF;
inline constexpr ChartRgb kChartGrey = 0xFFC0C0C0;
inline constexpr ChartRgb kChartCursorBlue = 0xFF0060C0;

// A Windows colour word as the settings keep it (0x00BBGGRR) to an opaque chart colour.
constexpr ChartRgb ChartRgbFromColorRef(quint32 colorRef)
{
    return 0xFF000000u | ((colorRef & 0xFFu) << 16) | (colorRef & 0xFF00u) | ((colorRef >> 16) & 0xFFu);
}

// What became of a chart call that can be refused. A refused call changes nothing.
enum class StripChartOutcome {
    Ok,
    BufferFull,
    IndexOutOfRange,
    NoSuchChannel,
    NoValue,
    EmptyRange,
    InvertedRange,
    NotFinite,
};

QString StripChartOutcomeText(StripChartOutcome outcome);

// The outcome of adding a sample and, when it was added, its data index.
struct StripChartAdd
{
    StripChartOutcome outcome = StripChartOutcome::Ok;
    int index = -1;
    bool ok() const { return outcome == StripChartOutcome::Ok; }
};

enum class StripChartMode {
    Plot,    // plain display; a left click switches to the cursor
    Cursor,  // a left click moves the cursor, the right button returns to plot
    Scroll,  // dragging with the left button moves both axes
    ZoomBox, // the right button draws the box that becomes the new axis ranges
};

enum class GridLineStyle { Solid, Dash, Dot, DashDot, DashDotDot };

struct StripChartChannel
{
    ChartRgb colour = kChartBlack;
    int lineWidth = 2; // pixels, 1..8
    bool visible = true;
    QString title;
};

struct StripChartXAxis
{
    TDateTime minimum = 0.0; // day values
    TDateTime maximum = 5.0;
    QString format = QStringLiteral("hh:nn:ss.zzz");
    QString title = QStringLiteral("Time");
    int majorTicks = 6; // labelled ticks, both ends included
};

struct StripChartYAxis
{
    double minimum = 0.0;
    double maximum = 120.0;
    QString title = QStringLiteral("%");
    int majorTicks = 7;
    int minorTicks = 1; // between two major ticks
    int decimals = 2;
};
