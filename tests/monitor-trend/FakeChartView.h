#pragma once

// The trend window's options and slot labels as the chart rules see them, recording every label
// written so that tests can tell a rewrite from an unchanged label.

#include "monitor/ITrendChartHost.h"
#include "monitor/TrendFileFormat.h"

#include <array>

namespace q740::test {

class FakeChartHost : public ITrendChartHost
{
public:
    int signalIndex(int slot) const override { return indexes[size_t(slot - 1)]; }
    bool specialScaling(int slot) const override { return special[size_t(slot - 1)]; }
    bool realValues() const override { return realVal; }
    bool autoScaling() const override { return autoScale; }
    bool maxScaleAdjust() const override { return maxAdjust; }
    bool minScaleAdjust() const override { return minAdjust; }
    int yAxisRanging() const override { return ranging; }
    QString slotLabel(int slot) const override { return slotLabels[size_t(slot - 1)]; }
    void setSlotLabel(int slot, const QString &text) override
    {
        slotLabels[size_t(slot - 1)] = text;
        ++slotLabelWrites[size_t(slot - 1)];
    }
    QString scaleLabel(int slot) const override { return scaleLabels[size_t(slot - 1)]; }
    void setScaleLabel(int slot, const QString &text) override
    {
        scaleLabels[size_t(slot - 1)] = text;
        ++scaleLabelWrites[size_t(slot - 1)];
    }

    // Matches the rows of FakeTrendHost: slot 2 and 6 hold "NOT USED", slot 5 nothing.
    std::array<int, kTrendSignalCount> indexes{1, 0, 2, 4, -1, 0};
    std::array<bool, kTrendSignalCount> special{};
    bool realVal = false;
    bool autoScale = true;
    bool maxAdjust = true;
    bool minAdjust = false;
    int ranging = 0;
    TrendTexts slotLabels{QStringLiteral("1:"), QStringLiteral("2:"), QStringLiteral("3:"),
                          QStringLiteral("4:"), QStringLiteral("5:"), QStringLiteral("6:")};
    TrendTexts scaleLabels{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"),
                           QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")};
    std::array<int, kTrendSignalCount> slotLabelWrites{};
    std::array<int, kTrendSignalCount> scaleLabelWrites{};
};

} // namespace q740::test
