#pragma once

// A fixture ladder written as data: per rung its cells (column, element code and number, symbol).

#include "plc/ladder/LadderModel.h"

#include <QString>

#include <functional>
#include <vector>

namespace q740::test {

struct FixtureCell
{
    int column;
    quint8 code;
    quint8 number;
    const char *symbol;
};

// Rung n is entry n - 1.
using FixtureLadder = std::vector<std::vector<FixtureCell>>;

// Puts the fixture's cells and symbols into the ladder; placed, if given, sees each cell after it is in.
inline void placeFixture(LadderModel &ladder, const FixtureLadder &fixture,
                         const std::function<void(int rung, const FixtureCell &cell)> &placed = {})
{
    for (std::size_t r = 0; r < fixture.size(); ++r) {
        const int rung = int(r) + 1;
        for (const FixtureCell &cell : fixture[r]) {
            ladder.setElement(rung, cell.column, cell.code, cell.number);
            ladder.setCellSymbol(rung, cell.column, QString::fromLatin1(cell.symbol));
            if (placed)
                placed(rung, cell);
        }
    }
}

} // namespace q740::test
