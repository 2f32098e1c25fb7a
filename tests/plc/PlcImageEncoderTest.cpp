/*
 * Checks EncodePlcImage, which turns a LadderModel into a drive image, along with the register map
 * of the image and the scans ContactInUse, InputUsedByBlock and RelayCoilUsed. Each test places a
 * few cells with place, encodes, and compares the ladder bytes or parameter words it expects. The
 * byte layout is the one the decoder reads: four rungs per block, contacts at 4*(column/2)+k,
 * coils from kCoilByte, and join bits in bytes 16 and up. Contact and coil bytes are mostly the
 * code plus the number minus one.
 */
#include "PlcTestUtil.h"

#include "plc/ladder/PlcImageEncoder.h"

#include <gtest/gtest.h>

using namespace q740;
using q740::test::place;

namespace {

std::array<quint8, 12> countingBytes(quint8 first)
{
    // The bytes count up from first: 0x41 gives 0x41 to 0x4C, so every word's expected value
    // follows from its index.
    std::array<quint8, 12> bytes{};
    for (int i = 0; i < 12; ++i)
        bytes[i] = quint8(first + i);
    return bytes;
}

// ---- The empty ladder and the block layout ------------------------------------------------------------

class EmptyLadderTest : public ::testing::TestWithParam<quint8>
{
};

TEST_P(EmptyLadderTest, EncodesCoilBytesFFAndEverythingElseZero)
{
    LadderModel ladder;
    for (int rung = 1; rung <= 80; ++rung)
        for (int column = 1; column <= 7; ++column)
            ASSERT_TRUE(ladder.setElement(rung, column, GetParam(), 0));
    const PlcImage image = EncodePlcImage(ladder);
    PlcImage expected;
    for (LadderData &block : expected.LadderBlocks)
        for (int k = 0; k < 4; ++k)
            block[PlcImage::kCoilByte + k] = 0xFF;
    EXPECT_EQ(image, expected);
}

// 255 as the editor leaves an empty ladder, 0 as a cleared ladder holds it.
INSTANTIATE_TEST_SUITE_P(EmptyCodes, EmptyLadderTest, ::testing::Values(quint8(255), quint8(0)));

TEST(PlcImageLayout, RegistersOfEachBlockFollowTheMap)
{
    // Ladder blocks are 10 registers apart, with block 19 at 0xA000 + 190 = 0xA0BE. Timers are 5
    // apart (0xA200 + 7*5 = 0xA223), counters 4, comparators 3 and operations 6. Add-subtract and
    // multiply-divide blocks are 5 apart, matching each kind's word count.
    EXPECT_EQ(PlcImage::LadderBlockRegister(0), 0xA000);
    EXPECT_EQ(PlcImage::LadderBlockRegister(19), 0xA0BE);
    EXPECT_EQ(PlcImage::TimerRegister(1), 0xA200);
    EXPECT_EQ(PlcImage::TimerRegister(8), 0xA223);
    EXPECT_EQ(PlcImage::CounterRegister(1), 0xA228);
    EXPECT_EQ(PlcImage::CounterRegister(8), 0xA244);
    EXPECT_EQ(PlcImage::ComparatorRegister(1), 0xA248);
    EXPECT_EQ(PlcImage::ComparatorRegister(8), 0xA25D);
    EXPECT_EQ(PlcImage::OperationRegister(1), 0xA260);
    EXPECT_EQ(PlcImage::OperationRegister(8), 0xA28A);
    EXPECT_EQ(PlcImage::AddSubtractRegister(1), 0xA290);
    EXPECT_EQ(PlcImage::AddSubtractRegister(4), 0xA29F);
    EXPECT_EQ(PlcImage::MultDivRegister(1), 0xA2A4);
    EXPECT_EQ(PlcImage::MultDivRegister(4), 0xA2B3);
    EXPECT_EQ(PlcImage::kTimerSharedRegister, 0xA2B8);
    // Each block ends where the next kind begins.
    EXPECT_EQ(PlcImage::TimerRegister(9), PlcImage::kCounterRegister);
    EXPECT_EQ(PlcImage::CounterRegister(9), PlcImage::kComparatorRegister);
    EXPECT_EQ(PlcImage::MultDivRegister(5), PlcImage::kTimerSharedRegister);
}

TEST(EncodePlcImage, AContactInRung80LandsInTheLastBytesOfBlock19)
{
    LadderModel ladder;
    // Rung 80 is k = 3 of block 19, so columns 1, 3 and 5 land in bytes 3, 7 and 11: 0xB0 + 8 - 1
    // = 0xB7 and 0x70 + 3 - 1 = 0x72. Byte 2 belongs to rung 79.
    place(ladder, 80, 1, 0x10, 1);
    place(ladder, 80, 3, 0xB0, 8);
    place(ladder, 80, 5, 0x70, 3);
    const PlcImage image = EncodePlcImage(ladder);
    const LadderData &block = image.LadderBlocks[19];
    EXPECT_EQ(block[3], 0x10);
    EXPECT_EQ(block[7], 0xB7);
    EXPECT_EQ(block[11], 0x72);
    EXPECT_EQ(block[2], 0x00);
}

TEST(EncodePlcImage, AVerticalLineFromRung40To41InColumn4SetsBit7OfByte17OfBlock9)
{
    LadderModel ladder;
    // Rung 40 is k = 3 of block 9, so its column 4 join is bit 7 of byte 17. Rung 41 writes no
    // join of its own, and code 20 alone in column 6 of rung 53 sets nothing.
    place(ladder, 40, 4, 22, 0);
    place(ladder, 41, 4, 24, 0);
    place(ladder, 53, 6, 20, 0);  // a cross with nothing below
    const PlcImage image = EncodePlcImage(ladder);
    EXPECT_EQ(image.LadderBlocks[9][17], 0x80);
    EXPECT_EQ(image.LadderBlocks[9][16], 0x00);
    EXPECT_EQ(image.LadderBlocks[9][18], 0x00);
    EXPECT_EQ(image.LadderBlocks[10][17], 0x00);
    EXPECT_EQ(image.LadderBlocks[13][18], 0x00);
    EXPECT_EQ(image.LadderBlocks[13][19], 0x00);
}

TEST(EncodePlcImage, JoinBitsFollowTheRungInTheBlock)
{
    LadderModel ladder;
    for (int rung = 1; rung <= 80; ++rung)
        place(ladder, rung, 2, 29, 0);
    const PlcImage image = EncodePlcImage(ladder);
    for (int b = 0; b < 19; ++b)
        EXPECT_EQ(image.LadderBlocks[b][16], 0xF0) << b;
    EXPECT_EQ(image.LadderBlocks[19][16], 0x70);  // rung 80 has no rung below
}

// ---- Contact and coil bytes ----------------------------------------------------------------------

struct ByteCase
{
    const char *name;
    quint8 code;
    quint8 number;
    quint8 byte;
};

const ByteCase kContactBytes[] = {
    {"InputThreeOpen", 0x10, 3, 0x12},   {"InputSixClosed", 0x90, 6, 0x95},
    {"TimerEightClosed", 0xA0, 8, 0xA7}, {"CounterEightClosed", 0xB0, 8, 0xB7},
    {"CounterOneOpen", 0x30, 1, 0x30},   {"AuxiliaryFifteen", 0x40, 15, 0x4E},
    {"AuxiliaryOneClosed", 0xC0, 1, 0xC0}, {"OperationEightClosed", 0xD0, 8, 0xD7},
    {"OperationOne", 0x50, 1, 0x50},     {"CompareOne", 0x60, 1, 0x60},
    {"CompareEightClosed", 0xE0, 8, 0xE7}, {"RelayContactQ1", 0x70, 1, 0x70},
    {"RelayContactQ3Closed", 0xF0, 3, 0xF2}, {"DifferentialOpen", 9, 1, 0x08},
    {"DifferentialClosed", 10, 1, 0x09}, {"LineFromEditor", 1, 0, 0x01},
    {"LineFromDrive", 1, 2, 0x01},       {"CrossPassesThrough", 20, 0, 0x01},
    {"TeeUpPassesThrough", 21, 0, 0x01}, {"TeeDownPassesThrough", 22, 0, 0x01},
    {"VerticalOutOfPlace", 29, 0, 0x1C}, {"EmptyContact", 0, 0, 0x00},
    {"EmptyCell", 255, 0, 0x00},
};

class ContactByteTest : public ::testing::TestWithParam<ByteCase>
{
};

TEST_P(ContactByteTest, EveryContactColumnGivesTheSameByte)
{
    const ByteCase &c = GetParam();
    for (int column : {1, 3, 5}) {
        LadderModel ladder;
        place(ladder, 7, column, c.code, c.number);
        const PlcImage image = EncodePlcImage(ladder);
        const LadderData &block = image.LadderBlocks[1];
        // Rung 7 is k = 2 of block 1, so columns 1, 3 and 5 use bytes 2, 6 and 10.
        EXPECT_EQ(block[4 * (column / 2) + 2], c.byte) << "column " << column;
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, ContactByteTest, ::testing::ValuesIn(kContactBytes),
                         [](const auto &info) { return std::string(info.param.name); });

// Coils follow code + number - 1 as well: 0x80 + 10 - 1 = 0x89 for Q2 reset, and 0x20 + 9 - 1 =
// 0x28 for T9. An empty cell, coded 255 or 0, gives 0xFF.
const ByteCase kCoilBytes[] = {
    {"RelayQ1Normal", 0x00, 9, 0x08},    {"RelayQ1Set", 0x40, 9, 0x48},
    {"RelayQ2Reset", 0x80, 10, 0x89},    {"RelayQ3Pulse", 0xC0, 11, 0xCA},
    {"AuxiliaryM1Normal", 0x10, 1, 0x10}, {"AuxiliaryM8Set", 0x50, 8, 0x57},
    {"AuxiliaryM1Reset", 0x90, 1, 0x90}, {"AuxiliaryM15Pulse", 0xD0, 15, 0xDE},
    {"TimerT1", 0x20, 1, 0x20},          {"TimerT9", 0x20, 9, 0x28},
    {"OperationF8", 0x30, 8, 0x37},      {"CounterC1", 0x60, 1, 0x60},
    {"AddSubtractAS4", 0x70, 4, 0x73},   {"ComparatorG8", 0xA0, 8, 0xA7},
    {"MultDivMD4", 0xB0, 4, 0xB3},       {"EmptyCell", 255, 0, 0xFF},
    {"ClearedCell", 0, 0, 0xFF},
};

class CoilByteTest : public ::testing::TestWithParam<ByteCase>
{
};

TEST_P(CoilByteTest, IsTheCodePlusTheNumberMinusOne)
{
    const ByteCase &c = GetParam();
    LadderModel ladder;
    place(ladder, 62, 7, c.code, c.number);
    // Rung 62 is k = 1 of block 15, which holds rungs 61 to 64.
    EXPECT_EQ(EncodePlcImage(ladder).LadderBlocks[15][PlcImage::kCoilByte + 1], c.byte);
}

INSTANTIATE_TEST_SUITE_P(Codes, CoilByteTest, ::testing::ValuesIn(kCoilBytes),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Block settings -----------------------------------------------------------------------------------

struct BlockCase
{
    const char *name;
    quint8 code;
    quint8 number;
};

// The first and last number of each block kind, so both ends of every parameter array are written.
const BlockCase kBlocks[] = {
    {"Timer1", 0x20, 1},       {"Timer8", 0x20, 8},       {"Counter1", 0x60, 1},  {"Counter8", 0x60, 8},
    {"Comparator1", 0xA0, 1},  {"Comparator8", 0xA0, 8},  {"Operation1", 0x30, 1}, {"Operation8", 0x30, 8},
    {"AddSubtract1", 0x70, 1}, {"AddSubtract4", 0x70, 4}, {"MultDiv1", 0xB0, 1},   {"MultDiv4", 0xB0, 4},
};

// The words of block number of a kind in the image, with the register of its first word.
std::vector<quint16> wordsOf(const PlcImage &image, quint8 code, int n, quint16 &reg)
{
    // Picks the array for the kind and index n - 1 and reports the first register through reg. Any
    // code other than those listed falls to multiply-divide.
    const int i = n - 1;
    auto vec = [](const auto &a) { return std::vector<quint16>(a.begin(), a.end()); };
    switch (code) {
    case 0x20: reg = PlcImage::TimerRegister(n); return vec(image.TimerBlocks[i]);
    case 0x60: reg = PlcImage::CounterRegister(n); return vec(image.CounterBlocks[i]);
    case 0xA0: reg = PlcImage::ComparatorRegister(n); return vec(image.ComparatorBlocks[i]);
    case 0x30: reg = PlcImage::OperationRegister(n); return vec(image.OperationBlocks[i]);
    case 0x70: reg = PlcImage::AddSubtractRegister(n); return vec(image.AddSubtractBlocks[i]);
    default: reg = PlcImage::MultDivRegister(n); return vec(image.MultDivBlocks[i]);
    }
}

class BlockWordsTest : public ::testing::TestWithParam<BlockCase>
{
};

TEST_P(BlockWordsTest, WordsAreConsecutiveSettingPairsHighByteFirst)
{
    const BlockCase &c = GetParam();
    LadderModel ladder;
    place(ladder, 33, 7, c.code, c.number, countingBytes(0x41));
    const PlcImage image = EncodePlcImage(ladder);
    quint16 reg = 0;
    const std::vector<quint16> words = wordsOf(image, c.code, c.number, reg);
    // Word i is bytes 2i and 2i+1 with the high byte first, word 0 being 0x4142. Kinds with fewer
    // words use only the leading bytes.
    for (std::size_t i = 0; i < words.size(); ++i)
        EXPECT_EQ(words[i], quint16((0x41 + 2 * i) << 8 | (0x42 + 2 * i))) << "word " << i;

    // Nothing else of the parameter area is written (the timer's shared bit aside).
    PlcImage others = image;
    // With the ladder blocks, shared word and tested block cleared, the rest must match a default
    // image.
    others.LadderBlocks = {};
    others.TimerSharedWord = 0;
    quint16 unused = 0;
    auto clear = [&](auto &blocks) { blocks[c.number - 1] = {}; };
    switch (c.code) {
    case 0x20: clear(others.TimerBlocks); break;
    case 0x60: clear(others.CounterBlocks); break;
    case 0xA0: clear(others.ComparatorBlocks); break;
    case 0x30: clear(others.OperationBlocks); break;
    case 0x70: clear(others.AddSubtractBlocks); break;
    default: clear(others.MultDivBlocks); break;
    }
    EXPECT_EQ(others, PlcImage());
    // Comparators hold 3 words, counters 4, operations 6 and the others 5, matching the register
    // strides.
    EXPECT_EQ(wordsOf(image, c.code, c.number, unused).size(), std::size_t(c.code == 0xA0   ? 3
                                                                           : c.code == 0x60 ? 4
                                                                           : c.code == 0x30 ? 6
                                                                                            : 5));
}

INSTANTIATE_TEST_SUITE_P(Kinds, BlockWordsTest, ::testing::ValuesIn(kBlocks),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(EncodePlcImage, ComparatorLimitsGoAsTheCellHoldsThem)
{
    LadderModel ladder;
    // Mode 3 on signal 5 (a frequency), upper limit 650.00 and lower limit 12.50.
    place(ladder, 2, 7, 0xA0, 3, {0x03, 0x35, 0xFD, 0xE8, 0x04, 0xE2});
    const PlcImage image = EncodePlcImage(ladder);
    // The six settings bytes pair up unchanged into words, 0x03 and 0x35 forming 0x0335.
    EXPECT_EQ(image.ComparatorBlocks[2], (std::array<quint16, 3>{0x0335, 0xFDE8, 0x04E2}));
}

TEST(EncodePlcImage, BlockNumbersTheDriveHasNotWriteOnlyTheirCoilByte)
{
    LadderModel ladder;
    // T9, AS5, MD16 and C16 lie beyond their parameter arrays. Only their coil bytes are written:
    // 0x28, 0x74, 0xBF and 0x6F.
    place(ladder, 1, 7, 0x20, 9, countingBytes(1));
    place(ladder, 2, 7, 0x70, 5, countingBytes(1));
    place(ladder, 3, 7, 0xB0, 16, countingBytes(1));
    place(ladder, 4, 7, 0x60, 16, countingBytes(1));
    const PlcImage image = EncodePlcImage(ladder);
    EXPECT_EQ(image.LadderBlocks[0][12], 0x28);
    EXPECT_EQ(image.LadderBlocks[0][13], 0x74);
    EXPECT_EQ(image.LadderBlocks[0][14], 0xBF);
    EXPECT_EQ(image.LadderBlocks[0][15], 0x6F);
    PlcImage parameters = image;
    parameters.LadderBlocks = {};
    EXPECT_EQ(parameters, PlcImage());
}

TEST(EncodePlcImage, TheLaterRungWinsWhenABlockStandsTwice)
{
    LadderModel ladder;
    std::array<quint8, 12> early = countingBytes(0x10);
    early[10] = 0x04;
    std::array<quint8, 12> late = countingBytes(0x60);
    late[10] = 0x00;
    // Both rung 5 and rung 60 hold T3; rung 60's words 0x6061 onward end up in the block.
    place(ladder, 5, 7, 0x20, 3, early);
    place(ladder, 60, 7, 0x20, 3, late);
    const PlcImage image = EncodePlcImage(ladder);
    EXPECT_EQ(image.TimerBlocks[2], (std::array<quint16, 5>{0x6061, 0x6263, 0x6465, 0x6667, 0x6869}));
    // Byte 10 of the early cell has T3's own bit 2 set, but the later cell's zero leaves the
    // shared word 0.
    EXPECT_EQ(image.TimerSharedWord, 0);
}

TEST(EncodePlcImage, TheSharedTimerWordTakesEachTimersOwnOffSourceBit)
{
    LadderModel ladder;
    std::array<quint8, 12> t1{}, t3{}, t8{};
    t1[10] = 0x01;
    // Each timer contributes only bit n - 1 of its byte 10. T1 gives bit 0, T3's 0xFB lacks bit 2
    // and so adds nothing, and T8 gives bit 7, for 0x0081 in all.
    t3[10] = 0xFB;  // every bit but its own
    t8[10] = 0x80;
    place(ladder, 10, 7, 0x20, 1, t1);
    place(ladder, 11, 7, 0x20, 3, t3);
    place(ladder, 12, 7, 0x20, 8, t8);
    EXPECT_EQ(EncodePlcImage(ladder).TimerSharedWord, 0x0081);
}

// ---- Usage scans --------------------------------------------------------------------------------------

TEST(ContactInUse, FindsTheExactContactInTheContactColumnsOnly)
{
    LadderModel ladder;
    place(ladder, 3, 1, 0x10, 2);
    place(ladder, 50, 5, 0x90, 5);
    place(ladder, 80, 3, 0x70, 3);
    place(ladder, 9, 7, 0x10, 4);  // the coil M4 carries the code of input contacts
    ladder.setLadderModified(false);
    // Code and number must both match, so open I2 and closed I5 are each found only under their
    // own code. The M4 coil in column 7 is never counted as contact I4.
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(ContactInUse(ladder, 0x10, quint8(n)), n == 2) << "I" << n << " open";
        EXPECT_EQ(ContactInUse(ladder, 0x90, quint8(n)), n == 5) << "I" << n << " closed";
    }
    EXPECT_TRUE(ContactInUse(ladder, 0x70, 3));
    EXPECT_TRUE(ladder.LadderModified());
}

struct InputCase
{
    const char *name;
    quint8 code;
    std::array<quint8, 12> bytes;
    int input;
    bool used;
};

// Counters test settings bytes 2 and 3: 0x93 is input 4 and 0x94 input 5. Operations read 0x10 in
// byte 2 as input 1 and 0x15 in byte 3 as input 6, but not 0x45. Timers test byte 1 only when byte
// 0 is 0x12, 0x14, 0x16 or 0x1A; 0x12 or 0x92 gives input 3. Comparators never match.
const InputCase kInputCases[] = {
    {"CounterDirectionI4", 0x60, {0, 0x01, 0x93}, 4, true},
    {"CounterDirectionNotI3", 0x60, {0, 0x01, 0x93}, 3, false},
    {"CounterResetClosedI5", 0x60, {0, 0x01, 0x00, 0x94}, 5, true},
    {"OperationSelectionI1", 0x30, {0, 0, 0x10}, 1, true},
    {"OperationDirectionI6", 0x30, {0, 0, 0x40, 0x15}, 6, true},
    {"OperationAuxiliaryIsNoInput", 0x30, {0, 0, 0x40, 0x45}, 6, false},
    {"TimerMode2Reset", 0x20, {0x12, 0x12}, 3, true},
    {"TimerMode4Reset", 0x20, {0x14, 0x92}, 3, true},
    {"TimerMode6Reset", 0x20, {0x16, 0x12}, 3, true},
    {"TimerMode2PresetFromSource", 0x20, {0x1A, 0x12}, 3, true},
    {"TimerMode1HasNoReset", 0x20, {0x11, 0x12}, 3, false},
    {"TimerMode7HasNoReset", 0x20, {0x17, 0x12}, 3, false},
    {"TimerBytesTwoAndThreeNotTested", 0x20, {0x12, 0x00, 0x12, 0x12}, 3, false},
    {"ComparatorHasNoInputs", 0xA0, {0x01, 0x12, 0x12, 0x12}, 3, false},
};

class InputUsedByBlockTest : public ::testing::TestWithParam<InputCase>
{
};

TEST_P(InputUsedByBlockTest, FindsTheInputTerminalOfABlock)
{
    const InputCase &c = GetParam();
    LadderModel ladder;
    // Each block sits as number 2 in the coil column of rung 70.
    place(ladder, 70, 7, c.code, 2, c.bytes);
    EXPECT_EQ(InputUsedByBlock(ladder, c.code, c.input), c.used);
    // Another kind of block never matches.
    EXPECT_FALSE(InputUsedByBlock(ladder, c.code == 0x60 ? 0x30 : 0x60, c.input));
}

INSTANTIATE_TEST_SUITE_P(Blocks, InputUsedByBlockTest, ::testing::ValuesIn(kInputCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(RelayCoilUsed, FindsEachRelayInAnyOption)
{
    LadderModel ladder;
    // Relay coils number 9 to 11, as in the coil byte tables. Q1 set and Q3 pulse are both found.
    // Auxiliary coil M10 does not count as relay 10, and neither does a relay contact in column 5.
    place(ladder, 1, 7, 0x40, 9);
    place(ladder, 80, 7, 0xC0, 11);
    place(ladder, 2, 7, 0x10, 10);  // M10, no relay
    place(ladder, 3, 5, 0x70, 2);   // the relay's contact, no coil
    ladder.setLadderModified(false);
    EXPECT_TRUE(RelayCoilUsed(ladder, 9));
    EXPECT_FALSE(RelayCoilUsed(ladder, 10));
    EXPECT_TRUE(RelayCoilUsed(ladder, 11));
    EXPECT_TRUE(ladder.LadderModified());
}

} // namespace
