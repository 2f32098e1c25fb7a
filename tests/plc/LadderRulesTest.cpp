/*
 * Tests the free rule functions that work on a LadderModel or a whole PlcState. ApplySymbol
 * spreads a symbol to every cell of the same element on one side of the ladder. FixConnectors
 * rewrites the connectors beside a new contact. ClearRung and the clearing helpers reset cells,
 * usage flags and symbol tables, and UpdateAvailability derives free and used counts. place()
 * seeds cells directly, and LadderNotices counts the change notices.
 */
#include "PlcTestUtil.h"

#include "plc/ladder/LadderRules.h"
#include "plc/ladder/VarPlc.h"

#include <gtest/gtest.h>

using namespace q740;
using q740::test::LadderNotices;
using q740::test::place;

namespace {

// ---- ApplySymbol -----------------------------------------------------------------------------------

class ApplySymbolCoilTest : public ::testing::TestWithParam<quint8>
{
};

// In the coil column the four codes 0x00, 0x40, 0x80 and 0xC0 share one element, so whichever of
// them is passed, all four rungs numbered 9 get the symbol. Relay 10, M9 and the contact in column
// 5 keep no symbol.
TEST_P(ApplySymbolCoilTest, ASymbolOfRelayNineReachesAllFourOptionsOfThatRelayOnly)
{
    LadderModel ladder;
    place(ladder, 1, 7, 0x00, 9);
    place(ladder, 2, 7, 0x40, 9);
    place(ladder, 3, 7, 0x80, 9);
    place(ladder, 4, 7, 0xC0, 9);
    place(ladder, 5, 7, 0x40, 10);  // another relay
    place(ladder, 6, 7, 0x10, 9);   // M9, another kind
    place(ladder, 7, 5, 0x70, 1);   // the relay's contact belongs to the contact side
    ladder.setLadderModified(false);
    LadderNotices notices(ladder);

    ASSERT_TRUE(ApplySymbol(ladder, GetParam(), 9, QStringLiteral("Pump"), 7));

    for (int rung = 1; rung <= 4; ++rung)
        EXPECT_EQ(ladder.cell(rung, 7).CellSymbol, QStringLiteral("Pump")) << rung;
    EXPECT_TRUE(ladder.cell(5, 7).CellSymbol.isEmpty());
    EXPECT_TRUE(ladder.cell(6, 7).CellSymbol.isEmpty());
    EXPECT_TRUE(ladder.cell(7, 5).CellSymbol.isEmpty());
    EXPECT_TRUE(ladder.LadderModified());
    // All the symbol writes arrive as a single notice.
    EXPECT_EQ(notices.notices.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Options, ApplySymbolCoilTest, ::testing::Values(0x00, 0x40, 0x80, 0xC0));

// On the coil side 0x10, 0x50, 0x90 and 0xD0 with the same number count as one auxiliary coil;
// number 11 is another coil and is left alone.
TEST(ApplySymbol, AnAuxiliarySymbolReachesEveryOptionOfTheSameNumber)
{
    LadderModel ladder;
    place(ladder, 1, 7, 0x10, 12);
    place(ladder, 2, 7, 0x50, 12);
    place(ladder, 3, 7, 0x90, 12);
    place(ladder, 4, 7, 0xD0, 11);
    ApplySymbol(ladder, 0xD0, 12, QStringLiteral("Ready"), 7);
    EXPECT_EQ(ladder.cell(1, 7).CellSymbol, QStringLiteral("Ready"));
    EXPECT_EQ(ladder.cell(2, 7).CellSymbol, QStringLiteral("Ready"));
    EXPECT_EQ(ladder.cell(3, 7).CellSymbol, QStringLiteral("Ready"));
    EXPECT_TRUE(ladder.cell(4, 7).CellSymbol.isEmpty());
}

class ApplySymbolContactTest : public ::testing::TestWithParam<int>
{
};

// Columns 1, 3 and 5 all select the contact side. There 0x90 is kept apart from 0x10, and the
// coil-column cell with the same code and number is skipped.
TEST_P(ApplySymbolContactTest, InputThreeNormallyOpenLeavesItsNormallyClosedContacts)
{
    LadderModel ladder;
    place(ladder, 1, 1, 0x10, 3);
    place(ladder, 1, 3, 0x90, 3);
    place(ladder, 2, 5, 0x10, 3);
    place(ladder, 3, 1, 0x10, 4);
    place(ladder, 4, 7, 0x10, 3);  // the coil M3 has the same code and number in the coil column

    ASSERT_TRUE(ApplySymbol(ladder, 0x10, 3, QStringLiteral("Start"), GetParam()));

    EXPECT_EQ(ladder.cell(1, 1).CellSymbol, QStringLiteral("Start"));
    EXPECT_EQ(ladder.cell(2, 5).CellSymbol, QStringLiteral("Start"));
    EXPECT_TRUE(ladder.cell(1, 3).CellSymbol.isEmpty());
    EXPECT_TRUE(ladder.cell(3, 1).CellSymbol.isEmpty());
    EXPECT_TRUE(ladder.cell(4, 7).CellSymbol.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sides, ApplySymbolContactTest, ::testing::Values(1, 3, 5));

// The input is 30 characters, the quoted text 26 plus four x's; only its first 25 characters are
// kept.
TEST(ApplySymbol, ThirtyCharactersAreStoredAsTheFirst25)
{
    LadderModel ladder;
    place(ladder, 10, 7, 0x20, 2);
    const QString text = QStringLiteral("Conveyor belt start delay!");  // 26
    ApplySymbol(ladder, 0x20, 2, text + QStringLiteral("xxxx"), 7);
    EXPECT_EQ(ladder.cell(10, 7).CellSymbol, text.left(25));
}

// A text holding a semicolon is refused: the call returns false, the old symbol stays, and no flag
// or notice is raised.
TEST(ApplySymbol, ARefusedTextChangesNothing)
{
    LadderModel ladder;
    place(ladder, 1, 1, 0x10, 1);
    ApplySymbol(ladder, 0x10, 1, QStringLiteral("old"), 1);
    ladder.setLadderModified(false);
    LadderNotices notices(ladder);
    EXPECT_FALSE(ApplySymbol(ladder, 0x10, 1, QStringLiteral("a;b"), 1));
    EXPECT_EQ(ladder.cell(1, 1).CellSymbol, QStringLiteral("old"));
    EXPECT_FALSE(ladder.LadderModified());
    EXPECT_TRUE(notices.notices.empty());
}

// A call with an accepted text returns true and marks the ladder even when no cell carries that
// code and number.
TEST(ApplySymbol, TheLadderCountsAsChangedEvenWhenNoCellMatches)
{
    LadderModel ladder;
    EXPECT_TRUE(ApplySymbol(ladder, 0x20, 5, QStringLiteral("T5"), 7));
    EXPECT_TRUE(ladder.LadderModified());
}

// ---- FixConnectors ---------------------------------------------------------------------------------

struct FixCase
{
    const char *name;
    int column;          // of the new contact
    // The codes are the connector types written beside the contact before the call.
    quint8 left, right;  // connector codes beside it before (255: the neighbour is not set)
    quint8 leftAfter, rightAfter;
};

// In column 1 only the right neighbour is rewritten, for example 29 becomes 31 and 30 becomes 20,
// while 1 and 23 stay. From column 3 on both sides change, for example 23 on the left and 25 on
// the right both become 22.
const FixCase kFixCases[] = {
    {"Column1VerticalGainsLeft", 1, 255, 29, 255, 31},
    {"Column1CornerGainsLeft", 1, 255, 25, 255, 22},
    {"Column1UpRightGainsLeft", 1, 255, 26, 255, 21},
    {"Column1TeeBecomesCross", 1, 255, 30, 255, 20},
    {"Column1LineStays", 1, 255, 1, 255, 1},
    {"Column1DownLeftStays", 1, 255, 23, 255, 23},
    {"Column5BothSides", 5, 23, 25, 22, 22},
    {"Column5Verticals", 5, 29, 29, 30, 31},
    {"Column5CrossesAndTees", 5, 31, 30, 20, 20},
    {"Column5UpLeftAndUpRight", 5, 24, 26, 21, 21},
    {"Column5NothingToChange", 5, 1, 20, 1, 20},
    {"Column3", 3, 24, 30, 21, 20},
};

class FixConnectorsTest : public ::testing::TestWithParam<FixCase>
{
};

TEST_P(FixConnectorsTest, ConnectorsBesideANewContactGainTheirBranch)
{
    const FixCase &c = GetParam();
    LadderModel ladder;
    const int rung = 12;
    // Only neighbours given a code are placed; the others stay default, so their expected type is
    // what an untouched cell reads.
    if (c.left != 255) {
        place(ladder, rung, c.column - 1, c.left, 0);
    }
    if (c.right != 255) {
        place(ladder, rung, c.column + 1, c.right, 0);
    }
    // A connector two columns away is never looked at.
    if (c.column >= 3) {
        place(ladder, rung, c.column - 2, 0x10, 1);
    }
    // The contact is placed last, so FixConnectors sees the neighbours as they were before it.
    place(ladder, rung, c.column, 0x10, 2);

    FixConnectors(ladder, rung, c.column);

    EXPECT_EQ(ladder.cell(rung, c.column - 1).CellType, c.leftAfter);
    EXPECT_EQ(ladder.cell(rung, c.column + 1).CellType, c.rightAfter);
    EXPECT_EQ(ladder.cell(rung, c.column).CellType, 0x10);
    if (c.column >= 3) {
        EXPECT_EQ(ladder.cell(rung, c.column - 2).CellType, 0x10);
    }
    // The cell above and right must stay Empty, showing that the rewrite stays on the contact's
    // own rung.
    EXPECT_EQ(ladder.cell(rung - 1, c.column + 1).CellType, PlcCode::Empty);
}

INSTANTIATE_TEST_SUITE_P(Cases, FixConnectorsTest, ::testing::ValuesIn(kFixCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Both vertical connectors around column 5 are rewritten with number 0, and the change is
// announced once as the block from (2,4) to (2,6).
TEST(FixConnectors, ARewrittenConnectorCarriesNumberZeroAndIsAnnouncedOnce)
{
    LadderModel ladder;
    place(ladder, 2, 4, 29, 0);
    place(ladder, 2, 6, 29, 0);
    LadderNotices notices(ladder);
    FixConnectors(ladder, 2, 5);
    EXPECT_EQ(ladder.cell(2, 4).ElementNumber, 0);
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0], (LadderNotices::Notice{2, 4, 2, 6}));
}

// ---- ClearRung, usage flags, symbol tables ------------------------------------------------------------

TEST(ClearRung, FreesTheBlockOfTheCoilColumnOnly)
{
    // Rung 3 holds contact T3, two lines and counter C2; timer T3 itself sits on rung 4. Flags C2,
    // C5 and T3 are set by hand.
    PlcState state;
    LadderModel &ladder = state.LadderCells;
    place(ladder, 3, 1, 0x20, 3);  // contact T3
    place(ladder, 3, 2, 1, 0);
    place(ladder, 3, 3, 1, 0);
    place(ladder, 3, 7, 0x60, 2);  // counter C2
    place(ladder, 4, 7, 0x20, 3);  // the timer T3 itself
    state.FunctionBlockUsed[PlcBlockRow::Timer][3] = true;
    state.FunctionBlockUsed[PlcBlockRow::Counter][2] = true;
    state.FunctionBlockUsed[PlcBlockRow::Counter][5] = true;
    LadderNotices notices(ladder);

    ClearRung(state, 3);

    // Every column of the cleared rung ends as Empty with number 0.
    for (int column = 1; column <= 7; ++column) {
        EXPECT_EQ(ladder.cell(3, column).CellType, PlcCode::Empty) << column;
        EXPECT_EQ(ladder.cell(3, column).ElementNumber, 0) << column;
    }
    EXPECT_EQ(ladder.cell(4, 7).CellType, 0x20);
    // Only the coil column's block is freed: the T3 contact leaves the timer flag set, and C5 on
    // no rung keeps its flag. The free counts are then recomputed, giving 8 - 1 = 7 counters and 7
    // timers.
    EXPECT_TRUE(state.FunctionBlockUsed[PlcBlockRow::Timer][3]);
    EXPECT_FALSE(state.FunctionBlockUsed[PlcBlockRow::Counter][2]);
    EXPECT_TRUE(state.FunctionBlockUsed[PlcBlockRow::Counter][5]);
    EXPECT_EQ(state.FreeElementCount[FreeElement::Counter], 7);
    EXPECT_EQ(state.FreeElementCount[FreeElement::Timer], 7);
    EXPECT_EQ(notices.notices.size(), 1u);
}

// Timer number 16 is past the flags that are checked, so the cell is emptied and the usage table
// stays equal to its copy.
TEST(ClearRung, ABlockNumberedBeyondTheFlagsIsEmptiedWithoutTouchingThem)
{
    PlcState state;
    place(state.LadderCells, 80, 7, 0x20, 16);
    const FunctionBlockUsage before = state.FunctionBlockUsed;
    ClearRung(state, 80);
    EXPECT_EQ(state.LadderCells.cell(80, 7).CellType, PlcCode::Empty);
    EXPECT_EQ(state.FunctionBlockUsed, before);
}

// Rungs 0 and 81 are off the ladder and produce no notice.
TEST(ClearRung, RungsOutsideTheLadderChangeNothing)
{
    PlcState state;
    LadderNotices notices(state.LadderCells);
    ClearRung(state, 0);
    ClearRung(state, 81);
    EXPECT_TRUE(notices.notices.empty());
}

// Numbers 1 to 15 of every row are cleared and entry 0 keeps its value. The timer row's entry 0 is
// set false first to show it is left alone rather than reset.
TEST(ClearFunctionBlockUsage, ClearsTheNumbersAndKeepsEntryZero)
{
    PlcState state;
    state.FunctionBlockUsed[PlcBlockRow::Timer][0] = false;
    for (auto &row : state.FunctionBlockUsed)
        std::fill(row.begin() + 1, row.end(), true);
    ClearFunctionBlockUsage(state);
    for (int row = 0; row < PlcBlockRow::Count; ++row) {
        EXPECT_EQ(state.FunctionBlockUsed[row][0], row != PlcBlockRow::Timer) << row;
        for (int n = 1; n <= 15; ++n)
            EXPECT_FALSE(state.FunctionBlockUsed[row][n]);
    }
}

// Input symbols and output kinds Relay to Operation are emptied. The AddSubtract and MultDiv
// symbols are kept, but the MultDiv usage flag is still cleared, and the backup taken before the
// call keeps the old text.
TEST(ClearSymbolTables, EmptiesEverythingButTheArithmeticBlockSymbols)
{
    PlcState state;
    for (int kind = 0; kind < PlcSymbolTable::kKindCount; ++kind) {
        state.InputSymbols.setText(kind, 1, QStringLiteral("in"));
        state.OutputSymbols.setText(kind, 4, QStringLiteral("out"));
    }
    state.FunctionBlockUsed[PlcBlockRow::MultDiv][2] = true;
    // The backup must be taken before clearing; the last check reads the timer text back from it.
    state.BackupOutputSymbols();

    ClearSymbolTables(state);

    for (int kind = 0; kind < PlcSymbolTable::kKindCount; ++kind)
        EXPECT_TRUE(state.InputSymbols.text(kind, 1).isEmpty()) << kind;
    for (int kind = OutputSymbolKind::Relay; kind <= OutputSymbolKind::Operation; ++kind)
        EXPECT_TRUE(state.OutputSymbols.text(kind, 4).isEmpty()) << kind;
    EXPECT_EQ(state.OutputSymbols.text(OutputSymbolKind::AddSubtract, 4), QStringLiteral("out"));
    EXPECT_EQ(state.OutputSymbols.text(OutputSymbolKind::MultDiv, 4), QStringLiteral("out"));
    EXPECT_FALSE(state.FunctionBlockUsed[PlcBlockRow::MultDiv][2]);
    EXPECT_EQ(state.OutputSymbolsBackup.text(OutputSymbolKind::Timer, 4), QStringLiteral("out"));
}

// ---- Availability ------------------------------------------------------------------------------------

TEST(UpdateAvailability, AnEmptyLadderHasEveryElementFree)
{
    // With no flags and no coils, each free count equals its total and each used count is 0: 3
    // relays, 15 auxiliary coils and 4 add/subtract blocks.
    PlcState state;
    UpdateAvailability(state);
    for (int entry = 0; entry < FreeElement::Count; ++entry) {
        EXPECT_EQ(state.FreeElementCount[entry], FreeElement::Totals[entry]) << entry;
        EXPECT_EQ(UsedElementCount(state, entry), 0) << entry;
    }
    EXPECT_EQ(state.FreeElementCount[FreeElement::Relay], 3);
    EXPECT_EQ(state.FreeElementCount[FreeElement::Auxiliary], 15);
    EXPECT_EQ(state.FreeElementCount[FreeElement::AddSubtract], 4);
}

// Counts come from the flags numbered 1 up to each kind's total. AddSubtract flags 1 and 4 leave 2
// of 4 free, while flag 5 of AddSubtract and flag 9 of Counter are past their totals and are
// ignored.
TEST(UpdateAvailability, AllEightTimersPlacedLeaveNoneFree)
{
    PlcState state;
    for (int n = 1; n <= 8; ++n)
        state.FunctionBlockUsed[PlcBlockRow::Timer][n] = true;
    state.FunctionBlockUsed[PlcBlockRow::AddSubtract][1] = true;
    state.FunctionBlockUsed[PlcBlockRow::AddSubtract][4] = true;
    // Flags beyond a kind's count do not count.
    state.FunctionBlockUsed[PlcBlockRow::AddSubtract][5] = true;
    state.FunctionBlockUsed[PlcBlockRow::Counter][9] = true;
    UpdateAvailability(state);
    EXPECT_EQ(state.FreeElementCount[FreeElement::Timer], 0);
    EXPECT_EQ(UsedElementCount(state, FreeElement::Timer), 8);
    EXPECT_EQ(state.FreeElementCount[FreeElement::AddSubtract], 2);
    EXPECT_EQ(state.FreeElementCount[FreeElement::Counter], 8);
}

// Relays 9 and 11 count once each although 9 is in two options, giving 2 used and 1 free.
// Auxiliary coils 1 and 15 give 2 used and 13 free. The 0x00 cell numbered 0, number 16 and the
// contact in column 1 are not counted.
TEST(UpdateAvailability, RelaysAndAuxiliaryCoilsCountOncePerNumberInAnyOption)
{
    PlcState state;
    LadderModel &ladder = state.LadderCells;
    place(ladder, 1, 7, 0x00, 9);
    place(ladder, 2, 7, 0x40, 9);
    place(ladder, 3, 7, 0xC0, 11);
    place(ladder, 4, 7, 0x10, 1);
    place(ladder, 5, 7, 0x90, 1);
    place(ladder, 6, 7, 0x50, 15);
    place(ladder, 7, 7, 0x00, 0);   // an empty coil cell
    place(ladder, 8, 7, 0x10, 16);  // beyond the auxiliary coils
    place(ladder, 9, 1, 0x70, 2);   // a relay contact uses no relay
    UpdateAvailability(state);
    EXPECT_EQ(state.FreeElementCount[FreeElement::Relay], 1);
    EXPECT_EQ(UsedElementCount(state, FreeElement::Relay), 2);
    EXPECT_EQ(state.FreeElementCount[FreeElement::Auxiliary], 13);
    EXPECT_EQ(UsedElementCount(state, FreeElement::Auxiliary), 2);
}

} // namespace
