#pragma once

// The trend window's chart options as the chart rules take them (one settings record), and their
// slot labels drawn as the window draws them, counting every redraw so that tests can tell a
// rewrite from an unchanged label.

#include "monitor/trend/TrendChartController.h"
#include "monitor/trendfile/TrendFileFormat.h"

#include <QObject>

#include <array>

namespace q740::test {

class FakeChartView
{
public:
    // Draws the labels the controller sends from now on.
    void attach(TrendChartController &controller)
    {
        QObject::connect(&controller, &TrendChartController::labelsChanged, &controller, [this, &controller](int slot) {
            const size_t i = size_t(slot - 1);
            if (slotLabels[i] != controller.labels().value[i]) {
                slotLabels[i] = controller.labels().value[i];
                ++slotLabelWrites[i];
            }
            if (scaleLabels[i] != controller.labels().scale[i]) {
                scaleLabels[i] = controller.labels().scale[i];
                ++scaleLabelWrites[i];
            }
        });
    }

    // The options set here, with the monitor-table rows the signal boxes' items stand for and the
    // unit fields.
    TrendChartSettings settings(const std::array<int, kTrendSignalCount> &rows, const TrendTexts &units = {}) const
    {
        TrendChartSettings s;
        s.units = units;
        s.signalIndex = indexes;
        s.signalRow = rows;
        s.specialScaling = special;
        s.realValues = realVal;
        s.autoScaling = autoScale;
        s.maxScaleAdjust = maxAdjust;
        s.minScaleAdjust = minAdjust;
        s.yAxisRanging = ranging;
        return s;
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
