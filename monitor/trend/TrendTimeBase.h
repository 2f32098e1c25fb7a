#pragma once

// The trend recorder's time bases: the twenty items of the time base list, each with the span of
// the X axis in days at full knob, and the labels the set-up page shows for a knob position. The
// span at a knob position p (1..100) is the item's span × p ÷ 100.

#include <QString>

#include <array>

namespace q740 {

inline constexpr int kTimeBaseCount = 20;
inline constexpr int kTimeBaseKnobMin = 1;
inline constexpr int kTimeBaseKnobMax = 100;
// The span in days without a time base item.
inline constexpr double kNoTimeBaseDays = 0.000034722;

struct TrendTimeBaseItem
{
    const char *Text;  // the list item
    double Days;       // span at knob 100; rounded fractions of a day, used with exactly these digits
    const char *Unit;  // unit of the labels
    int LabelScale;    // label value = position × LabelScale ÷ 100
};

inline constexpr std::array<TrendTimeBaseItem, kTimeBaseCount> kTrendTimeBases{{
    {"10 s", 0.00011574, " s", 10},      {"20 s", 0.00023148, " s", 20},
    {"30 s", 0.00034722, " s", 30},      {"1 min", 0.00069444, " min", 1},
    {"2 min", 0.00138888, " min", 2},    {"3 min", 0.00208332, " min", 3},
    {"4 min", 0.00277776, " min", 4},    {"5 min", 0.0034722, " min", 5},
    {"10 min", 0.0069444, " min", 10},   {"20 min", 0.0138888, " min", 20},
    {"30 min", 0.0208332, " min", 30},   {"40 min", 0.0277776, " min", 40},
    {"50 min", 0.034722, " min", 50},    {"1 hr", 0.0416664, " hr", 1},
    {"2 hrs", 0.0833328, " hr", 2},      {"3 hrs", 0.1249992, " hr", 3},
    {"4 hrs", 0.1666656, " hr", 4},      {"5 hrs", 0.208332, " hr", 5},
    {"10 hrs", 0.416664, " hr", 10},     {"24 hrs", 0.9999936, " hr", 24},
}};

// What the time base and knob give.
struct TrendTimeSpan
{
    double Days = kNoTimeBaseDays; // width of the X axis
    QString Label;                 // the span at the knob position ("10.00 s"); empty without an item
    QString MinimumLabel;          // the span at knob position 1
};

// item outside 0..19: no time base (the fixed span, no labels). The labels have two decimals in
// the system's number format.
TrendTimeSpan TrendTimeSpanOf(int item, int position);

} // namespace q740
