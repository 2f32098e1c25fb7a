#include "foundation/KroShared.h"

#include <gtest/gtest.h>

namespace {

TKroBuffer hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

struct ChecksumCase
{
    const char *name;
    TKroBuffer frame;
    int start;
    int end;
    quint16 crc;
    quint8 lrc;
};

void PrintTo(const ChecksumCase &c, std::ostream *os)
{
    *os << c.name;
}

class Checksum : public ::testing::TestWithParam<ChecksumCase>
{
};

TEST_P(Checksum, CrcAndLrcOverTheResolvedRange)
{
    const ChecksumCase &c = GetParam();
    EXPECT_EQ(Crc16Modbus(c.frame, c.start, c.end), c.crc);
    EXPECT_EQ(Lrc(c.frame, c.start, c.end), c.lrc);
}

// Reference values: the published CRC-16/MODBUS check value and request frames as they go on
// the wire (CRC low byte first); LRC as in Modbus ASCII.
INSTANTIATE_TEST_SUITE_P(
    KnownFrames, Checksum,
    ::testing::Values(
        ChecksumCase{"CheckString", TKroBuffer("123456789"), 1, 0, 0x4B37, 0x23},
        ChecksumCase{"Read10Registers", hex("01 03 00 00 00 0A"), 1, 0, 0xCDC5, 0xF2},
        ChecksumCase{"WriteSingle", hex("01 06 00 01 00 03"), 1, 0, 0x0B98, 0xF5},
        ChecksumCase{"ReadSlave17", hex("11 03 00 6B 00 03"), 1, 0, 0x8776, 0x7E},
        ChecksumCase{"WriteMultiple", hex("01 10 00 01 00 02 04 00 00 00 00"), 1, 0, 0x6332, 0xE8},
        // -2 leaves out the CRC already appended to a frame.
        ChecksumCase{"FrameWithoutItsCrc", hex("01 03 00 00 00 0A C5 CD"), 1, -2, 0xCDC5, 0xF2},
        // A frame followed by its own CRC leaves a residue of 0.
        ChecksumCase{"WholeFrameResidue", hex("01 03 00 00 00 0A C5 CD"), 1, 0, 0x0000, 0x60},
        // Start 0 means the first byte; start -1 skips one byte.
        ChecksumCase{"StartZeroIsFirst", hex("01 03 00 00 00 0A"), 0, 0, 0xCDC5, 0xF2},
        ChecksumCase{"StartMinusOneSkipsAddress", hex("FF 11 03 00 6B 00 03"), -1, 0, 0x8776, 0x7E},
        ChecksumCase{"MiddleRange", hex("AA 11 03 00 6B 00 03 BB"), 2, 7, 0x8776, 0x7E},
        // An end beyond the length is the last byte; a start beyond the end moves to the end.
        ChecksumCase{"EndBeyondLength", hex("11 03 00 6B 00 03"), 1, 99, 0x8776, 0x7E},
        ChecksumCase{"StartBeyondEnd", hex("00 00 11 22"), 9, 3, Crc16Modbus(hex("11")), 0xEF},
        // Empty ranges.
        ChecksumCase{"EmptyBuffer", TKroBuffer(), 1, 0, 0xFFFF, 0x00},
        ChecksumCase{"EndCutsEverything", hex("01 03"), 1, -2, 0xFFFF, 0x00},
        ChecksumCase{"EndCutsMoreThanAll", hex("01 03"), 1, -5, 0xFFFF, 0x00}),
    [](const ::testing::TestParamInfo<ChecksumCase> &info) { return std::string(info.param.name); });

TEST(ChecksumRange, ResolvesStartAndEnd)
{
    const TKroBuffer frame = hex("01 02 03 04 05");
    EXPECT_EQ(ResolveEndIndex(frame, 0), 5);
    EXPECT_EQ(ResolveEndIndex(frame, -2), 3);
    EXPECT_EQ(ResolveEndIndex(frame, -9), 0);
    EXPECT_EQ(ResolveEndIndex(frame, 7), 5);
    EXPECT_EQ(ResolveStartIndex(frame, 0, 5), 1);
    EXPECT_EQ(ResolveStartIndex(frame, -1, 5), 2);
    EXPECT_EQ(ResolveStartIndex(frame, 4, 3), 3);
    EXPECT_EQ(ResolveStartIndex(frame, -3, 0), 1);
}

TEST(ByteString, WordsAreBigEndianUnlessSwapped)
{
    TKroBuffer buffer;
    AppendByte(buffer, 0x01);
    AppendWord(buffer, 0x1234);
    AppendWord(buffer, 0x1234, true);
    AppendHexByte(buffer, 0xAF);
    AppendBytes(buffer, hex("FE"));
    EXPECT_EQ(buffer, hex("01 12 34 34 12") + QByteArray("AF") + hex("FE"));

    int position = 2;
    quint16 word = 0;
    ASSERT_TRUE(ReadFrameWord(buffer, position, word));
    EXPECT_EQ(word, 0x1234);
    EXPECT_EQ(position, 4);
    EXPECT_FALSE(ExpectWord(buffer, position, 0x1234)); // the swapped word does not match
    EXPECT_EQ(position, 4);
    EXPECT_TRUE(ExpectWord(buffer, position, 0x3412));
    quint8 byte = 0;
    ASSERT_TRUE(ReadFrameHexByte(buffer, position, byte));
    EXPECT_EQ(byte, 0xAF);
    ASSERT_TRUE(ReadFrameByte(buffer, position, byte));
    EXPECT_EQ(byte, 0xFE);
    EXPECT_FALSE(ReadFrameByte(buffer, position, byte));
    EXPECT_EQ(byte, 0);
}

TEST(ByteString, MasksAndSets)
{
    EXPECT_EQ(ByteMask(1), 0xFFu);
    EXPECT_EQ(ByteMask(2), 0xFFFFu);
    EXPECT_EQ(ByteMask(4), 0xFFFFFFFFu);
    EXPECT_EQ(ClearBits(0x1234FFFF, 0x0F, 2), 0xFFF0u);
    EXPECT_EQ(JoinBytes(0x12, 0x34), 0x1234);
    EXPECT_EQ(SwapBytes(0x1234), 0x3412);
    const KroCharSet digits = CharSetOf("0123456789");
    EXPECT_TRUE(ByteInSet('7', digits));
    EXPECT_FALSE(ByteInSet('a', digits));
    EXPECT_FALSE(ByteInSet(0x100 + '7', digits)); // codes above 255 are never in a set
}

} // namespace
