#pragma once

#include "plc/grid/LadderGrid.h"
#include "plc/grid/LadderPainter.h"
#include "plc/ladder/VarPlc.h"
#include "support/PaintCounter.h"


#include <gtest/gtest.h>

#include <memory>

namespace q740::test {

// A PLC state of its own with a grid over its ladder and the painter on both; offline until
// online is set.
class LadderGridTest : public ::testing::Test
{
protected:
    LadderGridTest()
        : grid(std::make_unique<LadderGrid>(state.LadderCells)),
          painter(std::make_unique<LadderPainter>(*grid, state, [this] { return online; }))
    {
    }

    // Stores an element (or connector) into the ladder and draws it where it stands, as an edit does.
    void placeAndPaint(int rung, int column, quint8 code, quint8 number, const QString &symbol = {})
    {
        ASSERT_TRUE(state.LadderCells.setElement(rung, column, code, number)) << rung << "/" << column;
        if (!symbol.isEmpty()) {
            ASSERT_TRUE(state.LadderCells.setCellSymbol(rung, column, symbol));
        }
        ASSERT_TRUE(grid->setCurrentCell(rung, column));
        painter->PaintCell(code, number, column == 7);
    }

    PlcState state;
    bool online = false;
    std::unique_ptr<LadderGrid> grid;
    std::unique_ptr<LadderPainter> painter;
};

} // namespace q740::test
