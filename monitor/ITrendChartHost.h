#pragma once

// What the trend recorder's chart rules read from and write to the window besides the trend file
// texts: the signal boxes' selections, the display and scaling options of the set-up page and the
// two labels of each slot. The window implements it; tests use a plain recording double.

#include <QString>

namespace q740 {

class ITrendChartHost
{
public:
    virtual ~ITrendChartHost() = default;

    // Slots are numbered 1 to 6.
    // The item selected in the slot's signal box (-1: none; 0 is the "NOT USED" signal).
    virtual int signalIndex(int slot) const = 0;
    // The slot's special-scaling box on the set-up page is checked.
    virtual bool specialScaling(int slot) const = 0;

    // "Display Actual Values on Y-Axis".
    virtual bool realValues() const = 0;
    // "Automatic Scaling", "Maximum Adjust Enabled", "Minimum Adjust Enabled".
    virtual bool autoScaling() const = 0;
    virtual bool maxScaleAdjust() const = 0;
    virtual bool minScaleAdjust() const = 0;
    // The item chosen for the y-axis range: 0 "0 - 120%", 1 "-120% to 120%".
    virtual int yAxisRanging() const = 0;

    // The slot's value label ("1: 50.00 Hz") and scale label ("100% = 599.00 Hz").
    virtual QString slotLabel(int slot) const = 0;
    virtual void setSlotLabel(int slot, const QString &text) = 0;
    virtual QString scaleLabel(int slot) const = 0;
    virtual void setScaleLabel(int slot, const QString &text) = 0;
};

} // namespace q740
