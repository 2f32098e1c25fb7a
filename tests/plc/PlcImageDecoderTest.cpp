/*
 * Checks how DecodePlcImage turns a drive image into ladder cells, block usage flags, free counts
 * and cell symbols. Each test starts from the cleared-drive image, sets a few bytes or words, and
 * decodes through decode(), which clears the state first. As the tests place them, ladder block b
 * holds rungs 4b+1 to 4b+4. Rung k of a block has its column 1, 3 and 5 contacts at byte
 * 4*(column/2)+k and its coil at byte 12+k. Bits 4+k of byte 16, 17 and 18 join rung k to the rung
 * below in column 2, 4 or 6.
 */
#include "PlcTestUtil.h"

#include "plc/ladder/PlcImageDecoder.h"
#include "plc/ladder/PlcWiring.h"
#include "plc/ladder/VarPlc.h"

#include <gtest/gtest.h>

#include <random>

using namespace q740;
using q740::test::LadderNotices;

namespace {

// The image a drive holds after its PLC was cleared: coil bytes 0xFF, all else 0.
PlcImage clearedDriveImage()
{
    PlcImage image;
    // Four coil bytes per block, one for each of its rungs, start at kCoilByte; every other byte
    // keeps the image's default.
    for (LadderData &block : image.LadderBlocks)
        for (int k = 0; k < 4; ++k)
            block[PlcImage::kCoilByte + k] = 0xFF;
    return image;
}

void decode(PlcState &state, const PlcImage &image)
{
    // The ladder is cleared before decoding, so the cells and usage flags seen afterwards come
    // from this image alone.
    ClearLadder(state);
    DecodePlcImage(state, image);
}

void expectCell(const LadderModel &ladder, int rung, int column, quint8 code, quint8 number)
{
    // The rung and column are streamed into each failure so a mismatch names its cell.
    EXPECT_EQ(ladder.cell(rung, column).CellType, code) << "rung " << rung << " column " << column;
    EXPECT_EQ(ladder.cell(rung, column).ElementNumber, number) << "rung " << rung << " column " << column;
}

TEST(DecodePlcImage, AClearedDriveGivesAnEmptyLadder)
{
    PlcState state;
    // Timer 4 is marked used beforehand; decoding the cleared image must drop the mark.
    state.FunctionBlockUsed[PlcBlockRow::Timer][4] = true;
    decode(state, clearedDriveImage());
    for (int rung = 1; rung <= 80; ++rung) {
        for (int column = 1; column <= 6; ++column)
            expectCell(state.LadderCells, rung, column, 0, 0);
        expectCell(state.LadderCells, rung, 7, 255, 0);
    }
    for (const auto &row : state.FunctionBlockUsed) {
        // Slot 0 of every usage row reads as used after decoding, and no numbered slot does.
        EXPECT_TRUE(row[0]);
        EXPECT_EQ(std::count(row.begin() + 1, row.end(), true), 0);
    }
    EXPECT_EQ(state.FreeElementCount[FreeElement::Timer], 8);
}

TEST(DecodePlcImage, Block0GivesInputLineTimerAndRelayCoil)
{
    PlcState state;
    PlcImage image = clearedDriveImage();
    LadderData &block = image.LadderBlocks[0];
    // Bytes 0, 4 and 8 are rung 1's contacts in columns 1, 3 and 5, and byte 12 is its coil. 0x21
    // reads as timer code 0x20 with number 0x1 + 1 = 2.
    block[0] = 0x10;
    block[4] = 0x01;
    block[8] = 0x21;
    block[12] = 0x08;
    decode(state, image);
    const LadderModel &ladder = state.LadderCells;
    expectCell(ladder, 1, 1, 0x10, 1);
    // Columns 2, 4 and 6 get connector 1 with number 0 because the cells on both sides are filled.
    expectCell(ladder, 1, 2, 1, 0);
    expectCell(ladder, 1, 3, 1, 2);  // a line read from the drive carries number 2
    expectCell(ladder, 1, 4, 1, 0);
    expectCell(ladder, 1, 5, 0x20, 2);
    expectCell(ladder, 1, 6, 1, 0);
    // Coil byte 0x08 reads as relay coil code 0x00 with number 9, and the raw byte is kept in
    // DataBytes[0].
    expectCell(ladder, 1, 7, 0x00, 9);
    EXPECT_EQ(ladder.cell(1, 7).DataBytes[0], 0x08);
}

TEST(DecodePlcImage, AContactWithNothingToItsRightGetsNoConnector)
{
    PlcState state;
    PlcImage image = clearedDriveImage();
    image.LadderBlocks[0][0] = 0x10;
    decode(state, image);
    expectCell(state.LadderCells, 1, 1, 0x10, 1);
    // Column 3 is empty, so column 2 beside contact I1 stays 0.
    expectCell(state.LadderCells, 1, 2, 0, 0);
}

struct JoinCase
{
    const char *name;
    // Fields give the contact bytes to the left and right of the join, then the connector codes
    // expected in rungs 4 and 5 of column 2.
    quint8 leftOfRung4;   // contact byte of rung 4, column 1
    quint8 rightOfRung5;  // contact byte of rung 5, column 3
    quint8 rung4, rung5;  // connector codes of column 2
};

class JoinAcrossBlocksTest : public ::testing::TestWithParam<JoinCase>
{
};

TEST_P(JoinAcrossBlocksTest, Rung4JoinsRung5InColumn2)
{
    const JoinCase &c = GetParam();
    PlcState state;
    PlcImage image = clearedDriveImage();
    // Rung 4 is the last rung of block 0 and rung 5 the first of block 1. So the join is bit 7 of
    // byte 16 in block 0, the column 1 contact of rung 4 is byte 3 of block 0, and the column 3
    // contact of rung 5 is byte 4 of block 1.
    image.LadderBlocks[0][16] = 0x80;  // rung 4 joins rung 5 in column 2
    image.LadderBlocks[0][3] = c.leftOfRung4;
    image.LadderBlocks[1][4] = c.rightOfRung5;
    decode(state, image);
    expectCell(state.LadderCells, 4, 2, c.rung4, 0);
    expectCell(state.LadderCells, 5, 2, c.rung5, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, JoinAcrossBlocksTest,
                         ::testing::Values(JoinCase{"NoContacts", 0x00, 0x00, 0, 0},
                                           JoinCase{"ContactLeftAbove", 0x10, 0x00, 23, 0},
                                           JoinCase{"ContactsOnBothEnds", 0x10, 0x11, 23, 26}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DecodePlcImage, TimerSixteenHasNoSettingsAndNoUsageFlag)
{
    PlcState state;
    PlcImage image = clearedDriveImage();
    // Byte 12 of block 2 is rung 9's coil: 0x2F reads as code 0x20 with number 0xF + 1 = 16. The
    // filled TimerBlocks[7] must not reach its settings.
    image.LadderBlocks[2][12] = 0x2F;
    image.TimerBlocks[7] = {1, 2, 3, 4, 5};
    decode(state, image);
    expectCell(state.LadderCells, 9, 7, 0x20, 16);
    EXPECT_EQ(state.LadderCells.cell(9, 7).DataBytes, (std::array<quint8, 12>{}));
    for (int n = 1; n <= 15; ++n)
        EXPECT_FALSE(state.FunctionBlockUsed[PlcBlockRow::Timer][n]);
}

TEST(DecodePlcImage, TheLastRungNeverJoinsDown)
{
    PlcState state;
    PlcImage image = clearedDriveImage();
    // Block 19 holds rungs 77 to 80, so bit 7 of byte 16 would join rung 80 downward. Even with
    // contacts on both sides, column 2 gets only connector 1.
    image.LadderBlocks[19][16] = 0x80;
    image.LadderBlocks[19][3] = 0x10;  // rung 80, column 1
    image.LadderBlocks[19][7] = 0x11;  // rung 80, column 3
    decode(state, image);
    expectCell(state.LadderCells, 80, 2, 1, 0);
}

// ---- Byte classes -------------------------------------------------------------------------------------

struct DecodeCase
{
    const char *name;
    quint8 byte;
    quint8 code;
    quint8 number;
};

// Contacts read as high nibble for the code and low nibble plus one for the number: 0x27 gives
// 0x20 with number 8, and 0x1F gives 0x10 with 16. Byte 0x01 reads as a line numbered 2. 0x08 and
// 0x09 give codes 9 and 10 numbered 1. The other 0x0? bytes, 0x80 to 0x8F and 0xFF read as 0.
const DecodeCase kContactClasses[] = {
    {"Empty00", 0x00, 0, 0},         {"Line01", 0x01, 1, 2},           {"Nothing02", 0x02, 0, 0},
    {"Nothing07", 0x07, 0, 0},       {"DifferentialOpen08", 0x08, 9, 1}, {"DifferentialClosed09", 0x09, 10, 1},
    {"Nothing0A", 0x0A, 0, 0},       {"Nothing0F", 0x0F, 0, 0},        {"InputOne10", 0x10, 0x10, 1},
    {"InputSixteen1F", 0x1F, 0x10, 16}, {"TimerEight27", 0x27, 0x20, 8}, {"Counter30", 0x30, 0x30, 1},
    {"Auxiliary4E", 0x4E, 0x40, 15}, {"Operation57", 0x57, 0x50, 8},   {"Compare60", 0x60, 0x60, 1},
    {"Relay72", 0x72, 0x70, 3},      {"NoKind80", 0x80, 0, 0},         {"NoKind8F", 0x8F, 0, 0},
    {"InputClosed95", 0x95, 0x90, 6}, {"TimerClosedA7", 0xA7, 0xA0, 8}, {"CounterClosedB0", 0xB0, 0xB0, 1},
    {"AuxiliaryClosedCE", 0xCE, 0xC0, 15}, {"OperationClosedD7", 0xD7, 0xD0, 8},
    {"CompareClosedE0", 0xE0, 0xE0, 1}, {"RelayClosedF2", 0xF2, 0xF0, 3}, {"RelayClosedFE", 0xFE, 0xF0, 15},
    {"NothingFF", 0xFF, 0, 0},
};

class ContactClassTest : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(ContactClassTest, EveryContactColumnReadsTheByteTheSameWay)
{
    const DecodeCase &c = GetParam();
    for (int column : {1, 3, 5}) {
        PlcState state;
        PlcImage image = clearedDriveImage();
        // Rung 23 is the third rung (k = 2) of block 5, so columns 1, 3 and 5 use bytes 2, 6 and
        // 10.
        image.LadderBlocks[5][4 * (column / 2) + 2] = c.byte;  // rung 23
        decode(state, image);
        expectCell(state.LadderCells, 23, column, c.code, c.number);
        // A decoded contact never carries settings bytes.
        EXPECT_EQ(state.LadderCells.cell(23, column).DataBytes, (std::array<quint8, 12>{}));
    }
}

INSTANTIATE_TEST_SUITE_P(Bytes, ContactClassTest, ::testing::ValuesIn(kContactClasses),
                         [](const auto &info) { return std::string(info.param.name); });

// Relay coils accept low nibbles 8 to 0xA only, read as numbers 9 to 11 with option bits 0x00,
// 0x40, 0x80 or 0xC0; 0x47, 0x0B and 0xCF fall outside and give 255. Auxiliary coils 0x10 to 0x1F
// number 1 to 16 under the same options. The block kinds take the low nibble plus one; 0xE5, 0xF0
// and 0xFF give an empty coil.
const DecodeCase kCoilClasses[] = {
    {"RelayNumberOne00", 0x00, 255, 0},  {"RelayNumberEight07", 0x07, 255, 0}, {"RelayQ1Normal08", 0x08, 0x00, 9},
    {"RelayQ3Normal0A", 0x0A, 0x00, 11}, {"RelayNumberTwelve0B", 0x0B, 255, 0}, {"RelayQ1Set48", 0x48, 0x40, 9},
    {"RelaySetTooLow47", 0x47, 255, 0},  {"RelayQ2Reset89", 0x89, 0x80, 10},   {"RelayQ3PulseCA", 0xCA, 0xC0, 11},
    {"RelayPulseTooHighCF", 0xCF, 255, 0}, {"AuxiliaryM1_10", 0x10, 0x10, 1},  {"AuxiliaryM15Set5E", 0x5E, 0x50, 15},
    {"AuxiliaryM16Reset9F", 0x9F, 0x90, 16}, {"AuxiliaryPulseD0", 0xD0, 0xD0, 1}, {"TimerT1_20", 0x20, 0x20, 1},
    {"OperationF8_37", 0x37, 0x30, 8},   {"CounterC1_60", 0x60, 0x60, 1},     {"AddSubtractAS4_73", 0x73, 0x70, 4},
    {"AddSubtractAS5_74", 0x74, 0x70, 5}, {"ComparatorG1_A0", 0xA0, 0xA0, 1}, {"MultDivMD4_B3", 0xB3, 0xB0, 4},
    {"NoCoilE5", 0xE5, 255, 0},          {"NoCoilF0", 0xF0, 255, 0},          {"ClearedFF", 0xFF, 255, 0},
};

class CoilClassTest : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(CoilClassTest, ReadsTheCoilOrAnEmptyCell)
{
    const DecodeCase &c = GetParam();
    PlcState state;
    PlcImage image = clearedDriveImage();
    // Rung 44 is the fourth rung (k = 3) of block 10, which covers rungs 41 to 44.
    image.LadderBlocks[10][PlcImage::kCoilByte + 3] = c.byte;  // rung 44
    decode(state, image);
    expectCell(state.LadderCells, 44, 7, c.code, c.number);
    // Only relay and auxiliary coils keep their raw byte in DataBytes[0]. A coil whose code has a
    // usage row must mark its number as used.
    const bool relayOrAuxiliary = PlcCode::IsRelayCoilCode(c.code) || PlcCode::IsAuxiliaryCoilCode(c.code);
    EXPECT_EQ(state.LadderCells.cell(44, 7).DataBytes[0], relayOrAuxiliary ? c.byte : 0);
    const int row = PlcCode::FunctionBlockRow(c.code);
    if (row >= 0) {
        EXPECT_TRUE(state.FunctionBlockUsed[row][c.number]);
    }
}

INSTANTIATE_TEST_SUITE_P(Bytes, CoilClassTest, ::testing::ValuesIn(kCoilClasses),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Connectors from their neighbours ---------------------------------------------------------------------

class ConnectorSumTest : public ::testing::TestWithParam<int>
{
};

TEST_P(ConnectorSumTest, TheConnectorOfRung6Column4FollowsItsNeighbours)
{
    const int sum = GetParam();
    PlcState state;
    PlcImage image = clearedDriveImage();
    // The four bits of the parameter pick the neighbours: 1 and 4 set join bits 4 and 5 of byte 17
    // (column 4, rungs 5 and 6). 2 puts a contact at byte 8+1 (column 5), and 8 puts one at byte
    // 4+1 (column 3), both on rung 6.
    LadderData &block = image.LadderBlocks[1];  // rungs 5 to 8; rung 6 is k = 1
    if (sum & 1)
        block[17] |= 0x10;  // rung 5 joins rung 6 in column 4
    if (sum & 2)
        block[8 + 1] = 0x41;  // M2 right of the connector (column 5)
    if (sum & 4)
        block[17] |= 0x20;  // rung 6 joins rung 7
    if (sum & 8)
        block[4 + 1] = 0x92;  // I3 closed left of it (column 3)
    decode(state, image);
    // Indexed by the neighbour bits. A join from above plus a right contact (3) gives 26. A join
    // below plus a left contact (12) gives 23. Both contacts without joins (10) give 1, and all
    // four (15) give 20. A lone contact (2 or 8) gives 0.
    constexpr quint8 kExpected[16] = {0, 0, 0, 26, 0, 29, 25, 30, 0, 24, 1, 21, 23, 31, 22, 20};
    expectCell(state.LadderCells, 6, 4, kExpected[sum], 0);
}

// 0 to 15 covers every combination of the four neighbours.
INSTANTIATE_TEST_SUITE_P(Sums, ConnectorSumTest, ::testing::Range(0, 16));

// ---- Settings, symbols and notices -------------------------------------------------------------------------

TEST(DecodePlcImage, BlockSettingsComeFromTheImageAndMarkTheirNumbersUsed)
{
    PlcState state;
    PlcImage image = clearedDriveImage();
    // Coil bytes 12 to 15 of block 0 are rungs 1 to 4, and bytes 12 and 13 of block 1 are rungs 5
    // and 6. The code plus the low nibble plus one gives each block number.
    LadderData &block = image.LadderBlocks[0];
    block[12] = 0x21;  // T2
    block[13] = 0x67;  // C8
    block[14] = 0xA2;  // G3
    block[15] = 0x33;  // F4
    image.LadderBlocks[1][12] = 0x70;  // AS1
    image.LadderBlocks[1][13] = 0xB3;  // MD4
    image.TimerBlocks[1] = {0x0102, 0x0304, 0x0506, 0x0708, 0x090A};
    image.TimerSharedWord = 0x00A2;
    image.CounterBlocks[7] = {0x1112, 0x1314, 0x1516, 0x1718};
    image.ComparatorBlocks[2] = {0x0335, 0xFDE8, 0x04E2};
    image.OperationBlocks[3] = {0x2122, 0x2324, 0x2526, 0x2728, 0x292A, 0x2B2C};
    image.AddSubtractBlocks[0] = {0x3132, 0x3334, 0x3536, 0x3738, 0x393A};
    image.MultDivBlocks[3] = {0x4142, 0x4344, 0x4546, 0x4748, 0x494A};
    decode(state, image);
    const LadderModel &ladder = state.LadderCells;
    // Each word goes into the cell's settings high byte first, word 0x0102 becoming bytes 1, 2.
    // Timers fill ten bytes and take the shared word's low byte 0xA2 into byte 10. Counters fill 8
    // bytes, comparators 6, operations 12, and add-subtract and multiply-divide 10 each.
    EXPECT_EQ(ladder.cell(1, 7).DataBytes, (std::array<quint8, 12>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0xA2, 0}));
    EXPECT_EQ(ladder.cell(2, 7).DataBytes, (std::array<quint8, 12>{0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18}));
    EXPECT_EQ(ladder.cell(3, 7).DataBytes, (std::array<quint8, 12>{0x03, 0x35, 0xFD, 0xE8, 0x04, 0xE2}));
    EXPECT_EQ(ladder.cell(4, 7).DataBytes,
              (std::array<quint8, 12>{0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C}));
    EXPECT_EQ(ladder.cell(5, 7).DataBytes,
              (std::array<quint8, 12>{0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A}));
    EXPECT_EQ(ladder.cell(6, 7).DataBytes,
              (std::array<quint8, 12>{0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A}));
    EXPECT_TRUE(state.FunctionBlockUsed[PlcBlockRow::Timer][2]);
    EXPECT_TRUE(state.FunctionBlockUsed[PlcBlockRow::Counter][8]);
    EXPECT_TRUE(state.FunctionBlockUsed[PlcBlockRow::Comparator][3]);
    EXPECT_TRUE(state.FunctionBlockUsed[PlcBlockRow::Operation][4]);
    EXPECT_TRUE(state.FunctionBlockUsed[PlcBlockRow::AddSubtract][1]);
    EXPECT_TRUE(state.FunctionBlockUsed[PlcBlockRow::MultDiv][4]);
    // No digital comparator appears in the image, so its first slot stays unused.
    EXPECT_FALSE(state.FunctionBlockUsed[PlcBlockRow::DigitalComparator][1]);
    // With MD4 decoded as used, the multiply-divide free count is 3.
    EXPECT_EQ(state.FreeElementCount[FreeElement::MultDiv], 3);
}

TEST(DecodePlcImage, ElementsShowTheSymbolsOfTheProjectAndTheTablesStay)
{
    PlcState state;
    state.InputSymbols.setText(InputSymbolKind::Input, 1, QStringLiteral("Start"));
    state.InputSymbols.setText(InputSymbolKind::Differential, 1, QStringLiteral("Edge"));
    state.OutputSymbols.setText(OutputSymbolKind::Relay, 1, QStringLiteral("Pump"));
    state.OutputSymbols.setText(OutputSymbolKind::Timer, 2, QStringLiteral("Delay"));
    // A symbol left in a cell by an earlier ladder does not stay with the new element.
    ASSERT_TRUE(state.LadderCells.setCellSymbol(1, 3, QStringLiteral("stale")));
    // Copies of both tables, to show that decoding only reads symbols and never writes them.
    const PlcSymbolTable inputs = state.InputSymbols;
    const PlcSymbolTable outputs = state.OutputSymbols;
    PlcImage image = clearedDriveImage();
    image.LadderBlocks[0][0] = 0x10;  // I1
    image.LadderBlocks[0][4] = 0x01;  // line
    image.LadderBlocks[0][8] = 0x08;  // D1
    image.LadderBlocks[0][12] = 0x48; // Q1(S)
    image.LadderBlocks[0][13] = 0x21; // T2
    decode(state, image);
    const LadderModel &ladder = state.LadderCells;
    // Each cell takes the symbol for its kind and number. I1 reads input symbol 1 and D1
    // differential symbol 1. Relay coil number 9 reads relay symbol 1, and T2 reads output timer
    // symbol 2. The line in column 3 is left with no symbol.
    EXPECT_EQ(ladder.cell(1, 1).CellSymbol, QStringLiteral("Start"));
    EXPECT_TRUE(ladder.cell(1, 3).CellSymbol.isEmpty());
    EXPECT_EQ(ladder.cell(1, 5).CellSymbol, QStringLiteral("Edge"));
    EXPECT_EQ(ladder.cell(1, 7).CellSymbol, QStringLiteral("Pump"));
    EXPECT_EQ(ladder.cell(2, 7).CellSymbol, QStringLiteral("Delay"));
    EXPECT_EQ(state.InputSymbols, inputs);
    EXPECT_EQ(state.OutputSymbols, outputs);
}

TEST(DecodePlcImage, ViewsHearOnceAndTheLadderCountsAsModified)
{
    PlcState state;
    ClearLadder(state);
    // Modified is reset after clearing, so any modified state seen afterwards comes from decoding
    // alone.
    state.LadderCells.setLadderModified(false);
    LadderNotices notices(state.LadderCells);
    DecodePlcImage(state, clearedDriveImage());
    ASSERT_EQ(notices.notices.size(), 1u);
    // Decoding sends exactly one notice, {1, 1, 80, 7}, and marks the ladder modified even though
    // the image matches the cleared ladder.
    EXPECT_EQ(notices.notices[0], (LadderNotices::Notice{1, 1, 80, 7}));
    EXPECT_TRUE(state.LadderCells.LadderModified());
}

TEST(ClearLadder, EmptiesCellsAndUsageButKeepsSymbolsAndSettings)
{
    PlcState state;
    PlcCell timer = test::makeCell(0x20, 4);
    timer.DataBytes[3] = 9;
    timer.CellSymbol = QStringLiteral("Delay");
    ASSERT_TRUE(state.LadderCells.setCell(7, 7, timer));
    state.FunctionBlockUsed[PlcBlockRow::Timer][4] = true;
    state.FunctionBlockUsed[PlcBlockRow::Timer][0] = false;
    state.OutputSymbols.setText(OutputSymbolKind::Timer, 4, QStringLiteral("Delay"));
    LadderNotices notices(state.LadderCells);

    ClearLadder(state);

    // ClearLadder sets even a coil cell to code 0 and number 0. It keeps the settings bytes and
    // symbol, resets usage to slot 0 only, leaves the symbol tables, and sends one notice.
    expectCell(state.LadderCells, 7, 7, 0, 0);
    EXPECT_EQ(state.LadderCells.cell(7, 7).DataBytes[3], 9);
    EXPECT_EQ(state.LadderCells.cell(7, 7).CellSymbol, QStringLiteral("Delay"));
    EXPECT_TRUE(state.FunctionBlockUsed[PlcBlockRow::Timer][0]);
    EXPECT_FALSE(state.FunctionBlockUsed[PlcBlockRow::Timer][4]);
    EXPECT_EQ(state.OutputSymbols.text(OutputSymbolKind::Timer, 4), QStringLiteral("Delay"));
    EXPECT_EQ(notices.notices.size(), 1u);
}

// ---- Any image ---------------------------------------------------------------------------------------------

TEST(DecodePlcImage, RandomImagesGiveOnlyCodesOfTheirColumns)
{
    // 200 fixed seeds keep each run repeatable. Every ladder byte is random, as are the timer,
    // shared and comparator words; the other blocks stay at their defaults.
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> byte(0, 255);
        PlcImage image;
        for (LadderData &block : image.LadderBlocks)
            for (quint8 &b : block)
                b = quint8(byte(random));
        for (auto &words : image.TimerBlocks)
            for (quint16 &w : words)
                w = quint16(byte(random) << 8 | byte(random));
        image.TimerSharedWord = quint16(byte(random) << 8 | byte(random));
        for (auto &words : image.ComparatorBlocks)
            for (quint16 &w : words)
                w = quint16(byte(random) << 8 | byte(random));

        PlcState state;
        decode(state, image);
        const LadderModel &ladder = state.LadderCells;
        for (int rung = 1; rung <= 80; ++rung)
            for (int column = 1; column <= 7; ++column) {
                const PlcCell &cell = ladder.cell(rung, column);
                SCOPED_TRACE(testing::Message() << "seed " << seed << " rung " << rung << " column " << column);
                // Every cell must be valid for its column. The coil column holds 255 or a coil
                // code, and even columns hold 0 or a connector other than 27 and 28. Odd columns
                // hold 0, 1 or a contact code.
                ASSERT_TRUE(PlcCode::IsValidCell(column, cell.CellType, cell.ElementNumber));
                if (column == 7) {
                    ASSERT_TRUE(cell.CellType == 255 || PlcCode::IsCoilCode(cell.CellType));
                } else if (column % 2 == 0) {
                    ASSERT_TRUE(cell.CellType == 0 || (PlcCode::IsConnectorCode(cell.CellType)
                                                       && cell.CellType != 27 && cell.CellType != 28));
                } else {
                    ASSERT_TRUE(cell.CellType <= 1 || PlcCode::IsContactCode(cell.CellType));
                }
            }
        // Slot 0 of every usage row stays used whatever the image holds.
        for (int row = 0; row < PlcBlockRow::Count; ++row)
            ASSERT_TRUE(state.FunctionBlockUsed[row][0]);
    }
}

} // namespace
