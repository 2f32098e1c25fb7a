/*
 * Table-driven test of the four cursor moves over the ladder grid of rungs 1 to 80 and columns 1
 * to 7. Each case gives a move, a start cell, the auto-advance option, the expected cell and
 * whether cell information must be refreshed. The one parameterized test switches on the move and
 * compares both results.
 */
#include "plc/ladder/LadderCursor.h"

#include <gtest/gtest.h>

namespace {

enum class Move { Advance, Retreat, Down, Up };

struct CursorCase
{
    const char *name;
    Move move;
    LadderCursor from;
    bool option;
    LadderCursor to;
    // Down and Up return only a position, so the test body pairs them with false and their cases
    // must expect false here.
    bool refresh;  // horizontal moves only
};

// Advance goes one column right and wraps from column 7 to column 1 of the next rung, so {1, 7}
// becomes {2, 1}; Retreat mirrors this. {80, 7} and {1, 1} are the ends and stay put. With the
// option off, a horizontal move stays and asks for a refresh, while a vertical move just stays.
const CursorCase kCursorCases[] = {
    {"AdvanceNextColumn", Move::Advance, {1, 1}, true, {1, 2}, false},
    {"AdvanceWrapsToNextRung", Move::Advance, {1, 7}, true, {2, 1}, false},
    {"AdvanceToLastCell", Move::Advance, {80, 6}, true, {80, 7}, false},
    {"AdvanceStaysOnRung80Column7", Move::Advance, {80, 7}, true, {80, 7}, false},
    {"AdvanceOffStaysAndRefreshes", Move::Advance, {5, 3}, false, {5, 3}, true},
    {"RetreatPreviousColumn", Move::Retreat, {80, 7}, true, {80, 6}, false},
    {"RetreatWrapsToRungAbove", Move::Retreat, {2, 1}, true, {1, 7}, false},
    {"RetreatStaysOnRung1Column1", Move::Retreat, {1, 1}, true, {1, 1}, false},
    {"RetreatOffStaysAndRefreshes", Move::Retreat, {1, 1}, false, {1, 1}, true},
    {"DownNextRung", Move::Down, {1, 2}, true, {2, 2}, false},
    {"DownStaysOnRung80", Move::Down, {80, 4}, true, {80, 4}, false},
    {"DownOffStays", Move::Down, {1, 2}, false, {1, 2}, false},
    {"UpRungAbove", Move::Up, {80, 6}, true, {79, 6}, false},
    {"UpFromRung2", Move::Up, {2, 4}, true, {1, 4}, false},
    {"UpStaysOnRung1", Move::Up, {1, 4}, true, {1, 4}, false},
    {"UpOffStays", Move::Up, {40, 6}, false, {40, 6}, false},
};

class LadderCursorTest : public ::testing::TestWithParam<CursorCase>
{
};

TEST_P(LadderCursorTest, MovesByTheAutoAdvanceOptions)
{
    const CursorCase &c = GetParam();
    LadderCursorMove result;
    switch (c.move) {
    case Move::Advance: result = AdvanceCursor(c.from, c.option); break;
    case Move::Retreat: result = RetreatCursor(c.from, c.option); break;
    case Move::Down: result = {AdvanceCursorDown(c.from, c.option), false}; break;
    case Move::Up: result = {AdvanceCursorUp(c.from, c.option), false}; break;
    }
    EXPECT_EQ(result.To, c.to);
    EXPECT_EQ(result.RefreshCellInformation, c.refresh);
}

// The name generator turns each case's name into the test name, so case names must stay unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Moves, LadderCursorTest, ::testing::ValuesIn(kCursorCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
