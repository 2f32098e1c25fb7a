/*
 * Tests LadderModel as a store of cells. It checks which code and number pairs each column takes,
 * and that an accepted write stores the cell, marks the ladder modified and sends one notice for
 * that cell. A refused write must leave cell, flag and notices untouched. Further tests cover
 * nested bulk updates, emptying, resetting and reads off the ladder. LadderNotices collects each
 * change notice as a first-rung, first-column, last-rung, last-column block, and it is built after
 * setup so only the step under test is seen.
 */
#include "PlcTestUtil.h"

#include "plc/ladder/LadderModel.h"

#include <gtest/gtest.h>

using namespace q740;
using q740::test::LadderNotices;
using q740::test::makeCell;

namespace {

// One cell write: position, type code and element number, named for the test listing.
struct CellCase
{
    const char *name;
    int rung;
    int column;
    quint8 code;
    quint8 number;
};

// Codes and numbers with a place in their column.
const CellCase kAccepted[] = {
    {"InputSixInColumn1", 1, 1, 0x10, 6},
    {"ClosedCounterInColumn5", 80, 5, 0xB0, 8},
    {"DifferentialInput", 2, 3, 9, 1},
    {"LineReadFromTheDrive", 3, 3, 1, 2},
    {"VerticalLineInColumn2", 4, 2, 29, 0},
    {"TeeInAContactColumn", 5, 1, 21, 0},
    {"EmptyContact", 6, 4, 0, 0},
    {"RelayCoilQ2Reset", 7, 7, 0x80, 10},
    {"EmptyCoilCodeZero", 8, 7, 0, 0},
    {"AuxiliaryPulse15", 9, 7, 0xD0, 15},
    {"TimerNumberedSixteenFromADrive", 10, 7, 0x20, 16},
    {"MultDivFour", 11, 7, 0xB0, 4},
    {"EmptyCell", 12, 7, 255, 0},
};

// Codes or numbers outside the tables, or places outside the ladder.
const CellCase kRefused[] = {
    {"NoKindInColumn1", 1, 1, 0x05, 0},
    {"ClosedBitAlone", 1, 3, 0x80, 1},
    {"InputNumberZero", 1, 1, 0x10, 0},
    {"InputNumberSeventeen", 1, 5, 0x10, 17},
    {"DifferentialTwo", 1, 1, 9, 2},
    {"RelayCoilNumberEight", 1, 7, 0x40, 8},
    {"RelayCoilNumberTwelve", 1, 7, 0xC0, 12},
    {"CoilCodeZeroNumberFive", 1, 7, 0x00, 5},
    {"TimerNumberZero", 1, 7, 0x20, 0},
    {"LineInTheCoilColumn", 1, 7, 1, 0},
    {"ContactCodeOnlyInCoilColumn", 1, 7, 0xE0, 1},
    {"ConnectorInTheCoilColumn", 1, 7, 29, 0},
    {"ColumnZero", 1, 0, 0x10, 1},
    {"ColumnEight", 1, 8, 0x10, 1},
    {"RungZero", 0, 1, 0x10, 1},
    {"Rung81", 81, 1, 0x10, 1},
};

class AcceptedCellTest : public ::testing::TestWithParam<CellCase>
{
};

TEST_P(AcceptedCellTest, IsStoredMarkedAndAnnounced)
{
    const CellCase &c = GetParam();
    LadderModel ladder;
    LadderNotices notices(ladder);
    ASSERT_TRUE(ladder.setElement(c.rung, c.column, c.code, c.number));
    EXPECT_EQ(ladder.cell(c.rung, c.column).CellType, c.code);
    EXPECT_EQ(ladder.cell(c.rung, c.column).ElementNumber, c.number);
    EXPECT_TRUE(ladder.LadderModified());
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0], (LadderNotices::Notice{c.rung, c.column, c.rung, c.column}));
}

INSTANTIATE_TEST_SUITE_P(Cells, AcceptedCellTest, ::testing::ValuesIn(kAccepted),
                         [](const auto &info) { return std::string(info.param.name); });

class RefusedCellTest : public ::testing::TestWithParam<CellCase>
{
};

TEST_P(RefusedCellTest, EverySetterKeepsTheCell)
{
    const CellCase &c = GetParam();
    LadderModel ladder;
    const bool inLadder = LadderModel::isCellPosition(c.rung, c.column);
    // The seed must be a cell its column accepts, since the assert below needs it. Data and symbol
    // are filled so that any partial overwrite by a refused setter shows in the comparison.
    PlcCell kept = makeCell(c.column == 7 ? 0x60 : 0x40, 3);
    kept.DataBytes[0] = 0x42;
    kept.CellSymbol = QStringLiteral("kept");
    // Positions off the ladder cannot be seeded; they are checked against the default cell that
    // such reads return.
    if (inLadder) {
        ASSERT_TRUE(ladder.setCell(c.rung, c.column, kept));
    }
    // Clearing the flag after seeding lets the check below see only what the refused writes did.
    ladder.setLadderModified(false);
    const PlcCell before = ladder.cell(c.rung, c.column);
    LadderNotices notices(ladder);

    PlcCell replacement = makeCell(c.code, c.number);
    EXPECT_FALSE(ladder.setCell(c.rung, c.column, replacement));
    EXPECT_FALSE(ladder.setElement(c.rung, c.column, c.code, c.number));
    // The symbol, data and emptying setters take no code or number, so they are expected to fail
    // only off the ladder. On the ladder they could succeed.
    if (!inLadder) {
        EXPECT_FALSE(ladder.setCellSymbol(c.rung, c.column, QStringLiteral("x")));
        EXPECT_FALSE(ladder.setDataBytes(c.rung, c.column, {}));
        EXPECT_FALSE(ladder.emptyCell(c.rung, c.column));
    }

    EXPECT_EQ(ladder.cell(c.rung, c.column), before);
    EXPECT_FALSE(ladder.LadderModified());
    EXPECT_TRUE(notices.notices.empty());
}

INSTANTIATE_TEST_SUITE_P(Cells, RefusedCellTest, ::testing::ValuesIn(kRefused),
                         [](const auto &info) { return std::string(info.param.name); });

// setCellType checks the new type against the number already in the cell. With M12 stored, 0x40 is
// refused and the type stays 0x10, while 0xD0 is accepted.
TEST(LadderModel, ATypeIsCheckedAgainstTheNumberAlreadyStored)
{
    LadderModel ladder;
    ASSERT_TRUE(ladder.setElement(3, 7, 0x10, 12));  // M12
    EXPECT_FALSE(ladder.setCellType(3, 7, 0x40));    // a relay coil cannot be numbered 12
    EXPECT_EQ(ladder.cell(3, 7).CellType, 0x10);
    EXPECT_TRUE(ladder.setCellType(3, 7, 0xD0));
    EXPECT_EQ(ladder.cell(3, 7).CellType, 0xD0);
}

// Emptying sets the type to Empty and the number to 0, but leaves the data bytes and the symbol as
// they were.
TEST(LadderModel, EmptyingKeepsSettingsAndSymbol)
{
    LadderModel ladder;
    PlcCell timer = makeCell(0x20, 3);
    timer.DataBytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    timer.CellSymbol = QStringLiteral("Delay");
    ASSERT_TRUE(ladder.setCell(9, 7, timer));
    ASSERT_TRUE(ladder.emptyCell(9, 7));
    EXPECT_EQ(ladder.cell(9, 7).CellType, PlcCode::Empty);
    EXPECT_EQ(ladder.cell(9, 7).ElementNumber, 0);
    EXPECT_EQ(ladder.cell(9, 7).DataBytes, timer.DataBytes);
    EXPECT_EQ(ladder.cell(9, 7).CellSymbol, QStringLiteral("Delay"));
}

// Notices are held until the outermost BulkUpdate ends and are then sent once as the block
// bounding every touched cell. Here the cells (5,7), (2,3), (9,4) and (1,1) give rungs 1 to 9 and
// columns 1 to 7.
TEST(LadderModel, ABulkChangeIsAnnouncedOnceWithTheBlockItTouched)
{
    LadderModel ladder;
    LadderNotices notices(ladder);
    {
        LadderModel::BulkUpdate outer(ladder);
        ladder.setElement(5, 7, 0x60, 2);
        {
            LadderModel::BulkUpdate inner(ladder);
            ladder.setElement(2, 3, 0x10, 1);
            ladder.setElement(9, 4, 29, 0);
        }
        EXPECT_TRUE(notices.notices.empty());
        ladder.setElement(1, 1, 0x10, 4);
    }
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0], (LadderNotices::Notice{1, 1, 9, 7}));
    EXPECT_TRUE(ladder.LadderModified());
}

// A refused write inside a bulk update touches no cell, so nothing is announced and the flag stays
// clear.
TEST(LadderModel, ABulkUpdateWithoutChangesAnnouncesNothing)
{
    LadderModel ladder;
    LadderNotices notices(ladder);
    {
        LadderModel::BulkUpdate update(ladder);
        EXPECT_FALSE(ladder.setElement(1, 1, 0x05, 0));
    }
    EXPECT_TRUE(notices.notices.empty());
    EXPECT_FALSE(ladder.LadderModified());
}

// The signal fires only when the flag changes value. The second write finds the ladder already
// modified and adds nothing, so exactly true then false are seen.
TEST(LadderModel, TheModifiedFlagAnnouncesItsChanges)
{
    LadderModel ladder;
    std::vector<bool> seen;
    QObject::connect(&ladder, &LadderModel::ladderModifiedChanged, &ladder, [&](bool m) { seen.push_back(m); });
    ladder.setElement(1, 1, 0x10, 1);
    ladder.setElement(1, 3, 0x10, 2);
    ladder.setLadderModified(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

// resetCells puts every cell back to default without marking the ladder. Its single notice starts
// at column 0, not 1.
TEST(LadderModel, ResettingEmptiesEveryCellWithoutMarkingTheLadder)
{
    LadderModel ladder;
    PlcCell cell = makeCell(0x70, 2);
    cell.CellSymbol = QStringLiteral("Fan");
    ladder.setCell(40, 5, cell);
    ladder.setLadderModified(false);
    LadderNotices notices(ladder);
    ladder.resetCells();
    EXPECT_EQ(ladder.cell(40, 5), PlcCell());
    EXPECT_FALSE(ladder.LadderModified());
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0], (LadderNotices::Notice{1, 0, 80, 7}));
}

// Reads at rung 0 or 81, column 8 or a negative column return a default cell instead of failing.
TEST(LadderModel, CellsOutsideTheLadderReadAsEmpty)
{
    LadderModel ladder;
    EXPECT_EQ(ladder.cell(0, 1), PlcCell());
    EXPECT_EQ(ladder.cell(81, 1), PlcCell());
    EXPECT_EQ(ladder.cell(1, 8), PlcCell());
    EXPECT_EQ(ladder.cell(1, -1), PlcCell());
}

} // namespace
