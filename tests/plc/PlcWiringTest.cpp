/*
 * Checks the ladder's connector rules against kConnectorJoins, which lists for each connector code
 * the up, right, down and left neighbours it joins. ConnectorFromNeighbours must pick the code
 * that joins exactly the neighbours present. LinksVertically, HasDownBranch and HasUpBranch must
 * agree with the table's down and up joins for every byte value. WithRightBranch and
 * WithLeftBranch must add one branch while keeping the others, and codes missing from the table
 * count as joining nothing.
 */
#include "plc/ladder/PlcCodes.h"
#include "plc/ladder/PlcWiring.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The neighbours each connector code joins, as the ladder's connector table lists them.
struct Joins
{
    quint8 code;
    bool up, right, down, left;
};

// Thirteen codes: 1 and 20 to 31. Code 27 joins only up and code 28 only down.
constexpr Joins kConnectorJoins[] = {
    {1, false, true, false, true},   {20, true, true, true, true},   {21, true, true, false, true},
    {22, false, true, true, true},   {23, false, false, true, true}, {24, true, false, false, true},
    {25, false, true, true, false},  {26, true, true, false, false}, {27, true, false, false, false},
    {28, false, false, true, false}, {29, true, false, true, false}, {30, true, true, true, false},
    {31, true, false, true, true},
};

// A linear search that returns nullptr for any code that is no connector; the tests read that as
// no joins.
const Joins *joinsOf(quint8 code)
{
    for (const Joins &j : kConnectorJoins)
        if (j.code == code)
            return &j;
    return nullptr;
}

// Raw drive bytes beside a connector: the two that mean "nothing there", and some elements.
struct RawByte
{
    quint8 value;
    bool present;
};
// Right and left neighbours are passed as raw bytes, where 0x00 and 0xFF mean empty and any other
// value means an element; the present values here are spread from 0x01 to 0xFE.
constexpr RawByte kRawBytes[] = {{0x00, false}, {0xFF, false}, {0x01, true}, {0x08, true},
                                 {0x10, true},  {0x9F, true},  {0xFE, true}};

// The sum table: up 1, right 2, down 4, left 8.
constexpr quint8 kExpectedBySum[16] = {0, 0, 0, 26, 0, 29, 25, 30, 0, 24, 1, 21, 23, 31, 22, 20};

TEST(ConnectorFromNeighbours, EveryCombinationGivesTheCodeOfItsSum)
{
    for (bool up : {false, true})
        for (bool down : {false, true})
            for (const RawByte &right : kRawBytes)
                for (const RawByte &left : kRawBytes) {
                    // Up and down are plain flags while right and left come from the raw byte
                    // table, covering 2 × 2 × 7 × 7 combinations.
                    const int sum = (up ? 1 : 0) + (right.present ? 2 : 0) + (down ? 4 : 0) + (left.present ? 8 : 0);
                    const quint8 code = ConnectorFromNeighbours(up, right.value, down, left.value);
                    SCOPED_TRACE(testing::Message() << "up " << up << " right 0x" << std::hex << int(right.value)
                                                    << " down " << down << " left 0x" << int(left.value));
                    EXPECT_EQ(code, kExpectedBySum[sum]);
                    // Code 0 is allowed only when at most one neighbour is present; every other
                    // combination must give a table code whose joins match.
                    if (code == 0) {
                        EXPECT_LE(int(up) + int(right.present) + int(down) + int(left.present), 1);
                        continue;
                    }
                    // The code joins exactly the neighbours that are there.
                    const Joins *joins = joinsOf(code);
                    ASSERT_NE(joins, nullptr);
                    EXPECT_EQ(joins->up, up);
                    EXPECT_EQ(joins->right, right.present);
                    EXPECT_EQ(joins->down, down);
                    EXPECT_EQ(joins->left, left.present);
                }
}

TEST(ConnectorFromNeighbours, NeverGivesASingleStub)
{
    for (int sum = 0; sum < 16; ++sum) {
        // Drives each sum with 0x10 for a present horizontal neighbour and 0 for an absent one.
        const quint8 code = ConnectorFromNeighbours(sum & 1, (sum & 2) ? 0x10 : 0, sum & 4, (sum & 8) ? 0x10 : 0);
        EXPECT_NE(code, PlcCode::ConnectorUp);
        EXPECT_NE(code, PlcCode::ConnectorDown);
    }
}

TEST(LinksVertically, JoinsWhenTheUpperGoesDownAndTheLowerUp)
{
    // These sets are the codes whose table entry joins down and up respectively. All 65,536 pairs
    // are checked, and ASSERT stops at the first mismatch.
    const std::set<int> down = {20, 22, 23, 25, 28, 29, 30, 31};
    const std::set<int> up = {20, 21, 24, 26, 27, 29, 30, 31};
    for (int upper = 0; upper < 256; ++upper)
        for (int lower = 0; lower < 256; ++lower)
            ASSERT_EQ(LinksVertically(quint8(upper), quint8(lower)), down.count(upper) && up.count(lower))
                << upper << " over " << lower;
}

TEST(LinksVertically, BranchSetsFollowTheJoinsOfEachCode)
{
    // Covers every byte value, so codes outside the table must report neither branch.
    for (int code = 0; code < 256; ++code) {
        const Joins *joins = joinsOf(quint8(code));
        EXPECT_EQ(HasDownBranch(quint8(code)), joins && joins->down) << code;
        EXPECT_EQ(HasUpBranch(quint8(code)), joins && joins->up) << code;
    }
}

struct BranchCase
{
    quint8 before;
    quint8 withRight;
    quint8 withLeft;
};

TEST(ConnectorRewrites, ANewNeighbourAddsItsBranchAndNothingElse)
{
    // Each case lists a code and its two rewrites: 23 gains a right branch to become 22, and 29
    // becomes 30 with right or 31 with left. Codes that already have the branch stay the same, as
    // 25 does with right, and so do 0 and 255, which are no connectors.
    const BranchCase cases[] = {
        {23, 22, 23}, {24, 21, 24}, {29, 30, 31}, {31, 20, 31}, {25, 25, 22}, {26, 26, 21}, {30, 30, 20},
        {0, 0, 0},    {1, 1, 1},    {20, 20, 20}, {21, 21, 21}, {22, 22, 22}, {27, 27, 27}, {28, 28, 28},
        {255, 255, 255},
    };
    for (const BranchCase &c : cases) {
        EXPECT_EQ(WithRightBranch(c.before), c.withRight) << int(c.before);
        EXPECT_EQ(WithLeftBranch(c.before), c.withLeft) << int(c.before);
        // A rewrite keeps every branch the code had and adds the one asked for.
        if (c.withRight != c.before) {
            const Joins *a = joinsOf(c.before), *b = joinsOf(c.withRight);
            ASSERT_TRUE(a && b);
            EXPECT_TRUE(!a->right && b->right && a->up == b->up && a->down == b->down && a->left == b->left);
        }
        if (c.withLeft != c.before) {
            const Joins *a = joinsOf(c.before), *b = joinsOf(c.withLeft);
            ASSERT_TRUE(a && b);
            EXPECT_TRUE(!a->left && b->left && a->up == b->up && a->down == b->down && a->right == b->right);
        }
    }
}

} // namespace
