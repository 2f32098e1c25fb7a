// What the cell data view shows of a cell: hexadecimal and binary forms of its bytes.

#include "PlcTestUtil.h"

#include "plc/grid/CellViewFormat.h"

#include <gtest/gtest.h>

namespace q740::test {
namespace {

// Four binary digits, most significant first and padded with zeros: 5 gives "0101".
TEST(CellViewFormatTest, NibbleToBits)
{
    EXPECT_EQ(NibbleToBits(0), QStringLiteral("0000"));
    EXPECT_EQ(NibbleToBits(5), QStringLiteral("0101"));
    EXPECT_EQ(NibbleToBits(15), QStringLiteral("1111"));
}

// FormatCellView at row 12, column 7. Row and column appear as plain decimals. Block id, number
// and the twelve data bytes appear as "Hex " plus two uppercase digits. Each binary form is "B"
// plus two four-bit groups split by a space.
TEST(CellViewFormatTest, Cells)
{
    struct Case
    {
        const char *name;
        PlcCell cell;
        const char *blockId, *number, *hex1, *binary1, *info;
    };
    // makeCell's two arguments show up as the block id and the number: 0xA0 as "Hex A0", 3 as "Hex
    // 03".
    PlcCell timer = makeCell(0xA0, 3);
    timer.DataBytes[0] = 0xA2;
    PlcCell low = makeCell(0x20, 1);
    low.DataBytes[0] = 0x0F;
    low.CellSymbol = QStringLiteral("Delay");
    const Case cases[] = {
        {"closed contact T3", timer, "Hex A0", "Hex 03", "Hex A2", "B1010 0010", ""},
        {"byte 0x0F", low, "Hex 20", "Hex 01", "Hex 0F", "B0000 1111", "Delay"},
        {"empty cell", PlcCell(), "Hex FF", "Hex 00", "Hex 00", "B0000 0000", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CellViewValues v = FormatCellView(12, 7, c.cell);
        EXPECT_EQ(v.Row, QStringLiteral("12"));
        EXPECT_EQ(v.Col, QStringLiteral("7"));
        EXPECT_EQ(v.BlockId, QString::fromLatin1(c.blockId));
        EXPECT_EQ(v.Number, QString::fromLatin1(c.number));
        EXPECT_EQ(v.Hex[0], QString::fromLatin1(c.hex1));
        EXPECT_EQ(v.Binary[0], QString::fromLatin1(c.binary1));
        // Only byte 0 is set in every case, so bytes 1 to 11 must read as zero.
        for (std::size_t i = 1; i < 12; ++i) {
            EXPECT_EQ(v.Hex[i], QStringLiteral("Hex 00"));
            EXPECT_EQ(v.Binary[i], QStringLiteral("B0000 0000"));
        }
        EXPECT_EQ(v.Info, QString::fromLatin1(c.info));
    }
}

} // namespace
} // namespace q740::test
