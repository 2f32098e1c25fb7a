#pragma once

// The trend recorder's signal choice as the file routines take it. Per slot (index slot - 1): the
// item selected in the signal box (-1: none; 0 is the "NOT USED" signal), its text, the
// monitor-table row it stands for (0 or less: none) and the set-up page's unit field. The window
// hands a fresh copy whenever the user changes one of them.

#include "monitor/trendfile/TrendFileFormat.h"

#include <array>

namespace q740 {

struct TrendSignalChoice
{
    std::array<int, kTrendSignalCount> index{-1, -1, -1, -1, -1, -1};
    TrendTexts texts;
    std::array<int, kTrendSignalCount> rows{};
    TrendTexts units;

    // A signal other than "NOT USED" is chosen in at least one box.
    bool anySignal() const
    {
        for (int item : index) {
            if (item > 0)
                return true;
        }
        return false;
    }

    bool operator==(const TrendSignalChoice &) const = default;
};

} // namespace q740
