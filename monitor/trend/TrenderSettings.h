#pragma once

// The trend recorder's saved settings: what the window reads when it is shown and writes when it
// closes, with the rule each value is read by. Values live under the window's settings key
// ("SOFTWARE\ZEMO\Q740\OSC\SETTINGS"), one section each ("OSC", "COLORS", "SIGNAL1".."SIGNAL6",
// "SCALE", "Osc"); section names do not depend on case. The colours are read here but written
// only when one is chosen.

#include "model/Currency.h"
#include "monitor/trendfile/TrendFileFormat.h"

#include <QString>

#include <array>
#include <functional>

class TCustomRegistry;

namespace q740 {

inline constexpr int kGridStyleCount = 6;   // "Solid" .. "Dash Dot Dot", "None"
inline constexpr int kYScaleCount = 2;      // "0 - 120%", "-120% to 120%"
inline constexpr int kLineWidthCount = 4;   // "1X" .. "4X"
inline constexpr int kDefaultTimeBase = 1;  // "20 s"
inline constexpr int kDefaultTimeBaseKnob = 50;
// Custom scale limits are kept inside ±2000.00.
inline constexpr Currency kTrendSettingsScaleLimit = 2000_cy;

// Red, blue, black, green, purple, aqua (red in the low byte).
inline constexpr std::array<quint32, kTrendSignalCount> kDefaultSignalColours{255u,     16711680u, 0u,
                                                                              32768u,   8388736u,  16776960u};

struct TrenderSettings
{
    bool Legend = false;
    bool AmPm = false; // the program's 24-hour time unless the user asks for am/pm
    int Grid = 0;
    std::array<quint32, kTrendSignalCount> Colours = kDefaultSignalColours;
    int YScale = 0;
    int TimeBase = kDefaultTimeBase;
    int TimeBaseKnob = kDefaultTimeBaseKnob;
    bool AutoY = true;
    bool MaxY = true;
    bool MinY = false;
    bool RealVal = false;
    std::array<int, kTrendSignalCount> LineWidth{1, 1, 1, 1, 1, 1}; // item index 0..3
    // Custom limits as stored: "." as decimal point, no grouping ("-2000.00").
    std::array<QString, kTrendSignalCount> ScaleMin;
    std::array<QString, kTrendSignalCount> ScaleMax;
    std::array<bool, kTrendSignalCount> ScaleActive{};
    std::array<QString, kTrendSignalCount> Unit;
    int LongTermFrequency = 0; // tag of the interval item, -1 for none
    QString LongTermFile;
    bool LongTerm = false;

    TrenderSettings();
};

// Line width of both channels of a slot for the width item 0..3.
inline constexpr int TrendLineWidth(int item) { return 2 * (item + 1); }

// Whether a folder exists (QDir unless replaced by a test).
using FolderExists = std::function<bool(const QString &folder)>;

// Reads every value by its rule. Three values out of range are written back corrected at once:
// "YSCALE" (0), "TIMEBASE" (1) and "TIMEBASE_KNB" (50, which also selects time base 1). A colour
// that is no colour number, a line width outside 0..3, a grid style outside 0..5 and a limit that
// is no number give their defaults; limits are kept inside ±2000.00; a long-term file whose
// folder is gone is forgotten.
TrenderSettings ReadTrenderSettings(TCustomRegistry &reg, const FolderExists &folderExists = {});

// Writes every value but the colours.
void WriteTrenderSettings(TCustomRegistry &reg, const TrenderSettings &settings);

} // namespace q740
