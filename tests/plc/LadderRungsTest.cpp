// Inserting and deleting rungs: the refusals and questions, whole cells moving with their symbols
// and settings, the rung that falls off, the usage flags of the blocks, and one change notice.

#include "PlcTestUtil.h"

#include "plc/ladder/LadderRungs.h"
#include "plc/ladder/PlcFile.h"
#include "plc/ladder/VarPlc.h"

#include <gtest/gtest.h>

namespace q740::test {
namespace {

// Rung r: an input contact numbered from the rung, a symbol naming the rung, and for rungs 1 to 8
// timer block r with settings.
void fill(PlcState &state)
{
    LadderModel &l = state.LadderCells;
    for (int rung = 1; rung <= 80; ++rung) {
        // 1 + rung % 6 keeps input numbers in 1 to 6; rung 5 gives 6 and rung 6 gives 1.
        place(l, rung, 1, 0x10, quint8(1 + rung % 6));
        // The symbol "R" plus the rung number marks where each rung's cells end up after a shift.
        ASSERT_TRUE(l.setCellSymbol(rung, 1, QStringLiteral("R%1").arg(rung)));
        place(l, rung, 2, 1, 0);
    }
    for (int rung = 1; rung <= 8; ++rung) {
        // The first and last data bytes hold the rung number, so moved settings can be traced.
        place(l, rung, 7, 0x20, quint8(rung), {quint8(rung), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, quint8(rung)});
        // The flags are set to match the placed timers, since place() writes only cells.
        state.FunctionBlockUsed[PlcBlockRow::Timer][rung] = true;
    }
}

QString symbolAt(const PlcState &state, int rung)
{
    // Reads the column 1 symbol, which fill() uses as the rung's marker.
    return state.LadderCells.cell(rung, 1).CellSymbol;
}

TEST(LadderRungsTest, InsertRefusals)
{
    // Rungs 0 and 81 are out of range. Rung 80 is refused because there is nothing below it to
    // shift into, and 79 is the last allowed position.
    EXPECT_EQ(InsertRungRefusal(0), QStringLiteral("Row selected out of range!"));
    EXPECT_EQ(InsertRungRefusal(81), QStringLiteral("Row selected out of range!"));
    EXPECT_EQ(InsertRungRefusal(80), QStringLiteral("Not possible to insert rung at this position!"));
    EXPECT_TRUE(InsertRungRefusal(79).isEmpty());
    PlcState state;
    fill(state);
    // The snapshot is indexed by rung and column from 1, the same way the model is addressed.
    const PlcCellGrid before = [&] {
        PlcCellGrid cells{};
        for (int r = 1; r <= 80; ++r)
            for (int c = 1; c <= 7; ++c)
                cells[std::size_t(r)][std::size_t(c)] = state.LadderCells.cell(r, c);
        return cells;
    }();
    // A refused insert must leave every cell exactly as it was.
    EXPECT_FALSE(InsertRung(state, 80));
    for (int r = 1; r <= 80; ++r)
        for (int c = 1; c <= 7; ++c)
            ASSERT_EQ(state.LadderCells.cell(r, c), before[std::size_t(r)][std::size_t(c)]);
}

TEST(LadderRungsTest, InsertMovesWholeCellsDownAndDropsRungEighty)
{
    PlcState state;
    fill(state);
    LadderNotices notices(state.LadderCells);
    // After inserting at 3, rung 3 is emptied but keeps its symbol and data, old rung 3 moves
    // whole to rung 4, and old rung 79 becomes rung 80. Rung 80 had no timer, so all eight timers
    // stay used and none is free.
    ASSERT_TRUE(InsertRung(state, 3));
    EXPECT_EQ(notices.notices.size(), 1u) << "one refresh";
    EXPECT_EQ(symbolAt(state, 2), QStringLiteral("R2"));
    EXPECT_EQ(state.LadderCells.cell(3, 1).CellType, PlcCode::Empty);
    EXPECT_EQ(state.LadderCells.cell(3, 1).ElementNumber, 0);
    EXPECT_EQ(symbolAt(state, 3), QStringLiteral("R3")) << "an emptied cell keeps its symbol";
    EXPECT_EQ(state.LadderCells.cell(3, 7).CellType, PlcCode::Empty);
    EXPECT_EQ(state.LadderCells.cell(3, 7).DataBytes[0], 3) << "and its settings";
    EXPECT_EQ(symbolAt(state, 4), QStringLiteral("R3"));
    EXPECT_EQ(state.LadderCells.cell(4, 7), (PlcCell{0x20, 3, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3}, QString()}));
    EXPECT_EQ(symbolAt(state, 80), QStringLiteral("R79"));
    for (int timer = 1; timer <= 8; ++timer)
        EXPECT_TRUE(state.FunctionBlockUsed[PlcBlockRow::Timer][timer]) << "moved blocks stay used: T" << timer;
    EXPECT_EQ(state.FreeElementCount[FreeElement::Timer], 0);
}

TEST(LadderRungsTest, InsertAt79LosesRungEightyAndFreesItsBlock)
{
    PlcState state;
    fill(state);
    // This moves T8 to rung 80 and empties its old cell, so only the rung that falls off holds a
    // block.
    place(state.LadderCells, 80, 7, 0x20, 8); // T8 moved to the last rung
    place(state.LadderCells, 8, 7, PlcCode::Empty, 0);
    EXPECT_TRUE(InsertRungLosesCoil(state));
    // Inserting at 79 drops rung 80; its T8 flag is cleared and one timer becomes free.
    ASSERT_TRUE(InsertRung(state, 79));
    EXPECT_EQ(symbolAt(state, 80), QStringLiteral("R79"));
    EXPECT_EQ(state.LadderCells.cell(79, 1).CellType, PlcCode::Empty);
    EXPECT_EQ(state.LadderCells.cell(80, 7).CellType, PlcCode::Empty);
    EXPECT_FALSE(state.FunctionBlockUsed[PlcBlockRow::Timer][8]) << "the lost T8 is free";
    EXPECT_EQ(state.FreeElementCount[FreeElement::Timer], 1);
}

TEST(LadderRungsTest, OnlyACoilCodeOnTheLostRungIsAsked)
{
    PlcState state;
    fill(state);
    // After fill() rung 80 has only a contact and a line in its first columns, so no coil is lost.
    EXPECT_FALSE(InsertRungLosesCoil(state)) << "contacts and connectors only";
    for (const quint8 code : {quint8(0x00), quint8(0x40), quint8(0x10), quint8(0xB0)}) {
        const quint8 number = code == 0x00 || code == 0x40 ? 9 : 1;
        place(state.LadderCells, 80, 7, code, number);
        EXPECT_TRUE(InsertRungLosesCoil(state)) << int(code);
        EXPECT_TRUE(DeleteRungLosesCoil(state, 80)) << int(code);
    }
    // An emptied ladder's coil cells read type 0: a relay code, so asked as well.
    place(state.LadderCells, 80, 7, 0x00, 0);
    EXPECT_TRUE(InsertRungLosesCoil(state));
    // Rung 20 has no coil placed and rung 0 is off the ladder, so neither is asked.
    EXPECT_FALSE(DeleteRungLosesCoil(state, 20));
    EXPECT_FALSE(DeleteRungLosesCoil(state, 0));
}

TEST(LadderRungsTest, DeleteMovesUpFreesTheDeletedBlockAndEmptiesRungEighty)
{
    PlcState state;
    fill(state);
    // Deleting rung 3 moves rungs 4 to 80 up by one with their numbers. Rung 80 is then emptied
    // but keeps its old symbol R80, and T3 of the deleted rung is freed.
    ASSERT_TRUE(DeleteRung(state, 3));
    EXPECT_EQ(symbolAt(state, 2), QStringLiteral("R2"));
    EXPECT_EQ(symbolAt(state, 3), QStringLiteral("R4"));
    EXPECT_EQ(state.LadderCells.cell(3, 7).ElementNumber, 4) << "T4 moved up with its number";
    EXPECT_EQ(symbolAt(state, 79), QStringLiteral("R80"));
    EXPECT_EQ(state.LadderCells.cell(80, 1).CellType, PlcCode::Empty);
    EXPECT_EQ(symbolAt(state, 80), QStringLiteral("R80")) << "emptied, its symbol kept";
    EXPECT_FALSE(state.FunctionBlockUsed[PlcBlockRow::Timer][3]) << "the deleted T3 is free";
    EXPECT_TRUE(state.FunctionBlockUsed[PlcBlockRow::Timer][4]);
    EXPECT_EQ(state.FreeElementCount[FreeElement::Timer], 1);
}

TEST(LadderRungsTest, DeleteFirstAndLastRung)
{
    PlcState state;
    fill(state);
    // Deleting the last rung only empties it, while deleting rung 1 shifts everything up. Rung 81
    // is refused.
    ASSERT_TRUE(DeleteRung(state, 80));
    EXPECT_EQ(state.LadderCells.cell(80, 1).CellType, PlcCode::Empty);
    EXPECT_EQ(symbolAt(state, 79), QStringLiteral("R79"));
    ASSERT_TRUE(DeleteRung(state, 1));
    EXPECT_EQ(symbolAt(state, 1), QStringLiteral("R2"));
    EXPECT_FALSE(DeleteRung(state, 81));
}

TEST(LadderRungsTest, SymbolTablesNeverChange)
{
    PlcState state;
    fill(state);
    state.InputSymbols.setText(InputSymbolKind::Input, 2, QStringLiteral("Start"));
    state.OutputSymbols.setText(OutputSymbolKind::Timer, 3, QStringLiteral("Delay"));
    const PlcSymbolTable inputs = state.InputSymbols;
    const PlcSymbolTable outputs = state.OutputSymbols;
    // Insert and delete move only ladder cells; both symbol tables must compare equal to the
    // copies taken before.
    ASSERT_TRUE(InsertRung(state, 1));
    ASSERT_TRUE(DeleteRung(state, 5));
    EXPECT_EQ(state.InputSymbols, inputs);
    EXPECT_EQ(state.OutputSymbols, outputs);
}

} // namespace
} // namespace q740::test
