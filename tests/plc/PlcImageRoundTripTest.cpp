/*
 * Checks that EncodePlcImage and DecodePlcImage are inverses on a fixture ladder of contacts,
 * connectors, coils and function blocks in rungs 1 to 80. buildFixture blanks every rung and lays
 * the kRungs cells over it. It gives coil-column cells their setting bytes, looks up each cell's
 * symbol in the state's tables and marks the function blocks used. One test decodes the encoded
 * image into a fresh state and compares it cell by cell. The other rewrites connector lines the
 * way the editor stores them and expects the same image.
 */
#include "PlcTestUtil.h"

#include "plc/ladder/PlcImageDecoder.h"
#include "plc/ladder/PlcImageEncoder.h"
#include "plc/ladder/VarPlc.h"

#include <gtest/gtest.h>

using namespace q740;

namespace {

// One rung of a fixture: the seven cells as code and number; 255 in column 7 for no coil.
struct FixtureRung
{
    int rung;
    // Columns 1 to 7 in order; each pair is the cell code and the element number, the two values
    // test::makeCell takes.
    std::array<std::pair<quint8, quint8>, 7> cells;
};

// Well-formed ladders as a drive gives them back: every connector joins the neighbours that are
// there and at least two of them, lines carry number 2, contacts carry no settings. Parallel
// branches run across block boundaries (rungs 4/5, 40/41), three rungs deep and through a cross.
const FixtureRung kRungs[] = {
    {1, {{{0x10, 1}, {22, 0}, {0x20, 1}, {1, 0}, {0xC0, 2}, {22, 0}, {0x00, 9}}}},
    {2, {{{0x90, 2}, {24, 0}, {0, 0}, {0, 0}, {0, 0}, {26, 0}, {0x50, 1}}}},
    {3, {{{9, 1}, {1, 0}, {1, 2}, {1, 0}, {1, 2}, {1, 0}, {0x20, 1}}}},
    {4, {{{0x30, 1}, {1, 0}, {0x60, 1}, {22, 0}, {0x50, 1}, {1, 0}, {0x60, 1}}}},
    {5, {{{0x10, 3}, {1, 0}, {0x10, 4}, {24, 0}, {0, 0}, {0, 0}, {255, 0}}}},
    {6, {{{0x70, 2}, {1, 0}, {1, 2}, {1, 0}, {1, 2}, {1, 0}, {0xA0, 1}}}},
    {7, {{{0x40, 15}, {1, 0}, {1, 2}, {1, 0}, {10, 1}, {1, 0}, {0x30, 1}}}},
    {8, {{{0xA0, 8}, {1, 0}, {1, 2}, {1, 0}, {1, 2}, {1, 0}, {0x70, 1}}}},
    {9, {{{0xB0, 8}, {1, 0}, {0xD0, 8}, {1, 0}, {0xE0, 8}, {1, 0}, {0xB0, 4}}}},
    {10, {{{0xF0, 3}, {1, 0}, {1, 2}, {1, 0}, {1, 2}, {1, 0}, {0x80, 10}}}},
    {11, {{{0x10, 6}, {1, 0}, {1, 2}, {1, 0}, {1, 2}, {1, 0}, {0xC0, 11}}}},
    {12, {{{0x10, 5}, {1, 0}, {1, 2}, {1, 0}, {1, 2}, {1, 0}, {0xD0, 15}}}},
    {13, {{{0x20, 8}, {1, 0}, {1, 2}, {1, 0}, {1, 2}, {1, 0}, {0x20, 8}}}},
    {20, {{{0x10, 5}, {22, 0}, {0x10, 6}, {1, 0}, {1, 2}, {1, 0}, {0x10, 3}}}},
    {21, {{{0, 0}, {29, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {255, 0}}}},
    {22, {{{0x90, 1}, {24, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {255, 0}}}},
    {40, {{{0x10, 1}, {1, 0}, {1, 2}, {1, 0}, {1, 2}, {22, 0}, {0x00, 11}}}},
    {41, {{{0x10, 2}, {1, 0}, {1, 2}, {1, 0}, {0x40, 4}, {24, 0}, {255, 0}}}},
    {50, {{{0x10, 1}, {22, 0}, {0x20, 2}, {1, 0}, {1, 2}, {1, 0}, {0x20, 2}}}},
    {51, {{{0x10, 3}, {20, 0}, {0x10, 4}, {0, 0}, {0, 0}, {0, 0}, {255, 0}}}},
    {52, {{{0x90, 5}, {24, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {255, 0}}}},
    {60, {{{0x10, 1}, {1, 0}, {1, 2}, {23, 0}, {0, 0}, {0, 0}, {255, 0}}}},
    {61, {{{0, 0}, {0, 0}, {0, 0}, {30, 0}, {0x30, 2}, {1, 0}, {0x60, 2}}}},
    {62, {{{0, 0}, {0, 0}, {0, 0}, {26, 0}, {0x40, 5}, {1, 0}, {0x10, 5}}}},
    {63, {{{0, 0}, {25, 0}, {0x10, 3}, {1, 0}, {1, 2}, {1, 0}, {0x40, 9}}}},
    {64, {{{0x10, 4}, {31, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {255, 0}}}},
    {65, {{{0x10, 5}, {21, 0}, {1, 2}, {1, 0}, {1, 2}, {1, 0}, {0x90, 6}}}},
    {80, {{{0x10, 6}, {1, 0}, {1, 2}, {1, 0}, {1, 2}, {1, 0}, {0xB0, 1}}}},
};

// Builds setting bytes that differ for each code and number, so a round trip that drops or shifts
// a byte shows up. Only the first 2 × words bytes are filled and the rest stay zero. Example: code
// 0x60 with number 2 gives four words, bytes 0..7 = 0x80..0x87 and bytes 8..11 = 0. The sum wraps
// in quint8, so code 0xB0 with number 8 starts at 0x30.
std::array<quint8, 12> settingsFor(quint8 code, quint8 number)
{
    std::array<quint8, 12> bytes{};
    const int words = code == 0x20 ? 5 : code == 0x60 ? 4 : code == 0xA0 ? 3 : code == 0x30 ? 6 : 5;
    for (int i = 0; i < 2 * words; ++i)
        bytes[i] = quint8(code + number * 16 + i);
    // Every timer carries the same OFF-source byte, as the shared word gives it back to each.
    if (code == 0x20)
        bytes[10] = 0x81;
    return bytes;
}

void buildFixture(PlcState &state)
{
    LadderModel &ladder = state.LadderCells;
    ClearLadder(state);
    // Every rung is set first, so rungs absent from kRungs are still defined: code 0 in columns 1
    // to 6 and 255, no coil, in column 7.
    for (int rung = 1; rung <= 80; ++rung)
        for (int column = 1; column <= 7; ++column)
            ladder.setElement(rung, column, column == 7 ? 255 : 0, 0);
    for (const FixtureRung &r : kRungs)
        for (int column = 1; column <= 7; ++column) {
            const auto [code, number] = r.cells[column - 1];
            PlcCell cell = test::makeCell(code, number);
            // Function block coils get full settings. Any other coil code except 255 gets one
            // byte, code + number - 1; for example 0x00 with number 9 gives 8. Contacts and
            // connectors keep the bytes makeCell gives.
            if (column == 7 && PlcCode::IsFunctionBlockCode(code)) {
                cell.DataBytes = settingsFor(code, number);
            } else if (column == 7 && code != 255) {
                cell.DataBytes[0] = quint8(code + number - 1);  // relay and auxiliary coils keep their byte
            }
            // In a void helper a failing ASSERT returns only from buildFixture; the failure is
            // still recorded, and the streamed rung/column names the cell that setCell refused.
            ASSERT_TRUE(ladder.setCell(r.rung, column, cell)) << r.rung << "/" << column;
        }
    // Symbols as the project's tables give them.
    state.InputSymbols.setText(InputSymbolKind::Input, 1, QStringLiteral("Start"));
    state.InputSymbols.setText(InputSymbolKind::Timer, 1, QStringLiteral("Delay done"));
    state.OutputSymbols.setText(OutputSymbolKind::Relay, 1, QStringLiteral("Pump"));
    state.OutputSymbols.setText(OutputSymbolKind::Counter, 1, QStringLiteral("Pieces"));
    for (int rung = 1; rung <= 80; ++rung)
        for (int column = 1; column <= 7; ++column) {
            const PlcCell &cell = ladder.cell(rung, column);
            QString symbol;
            // Relay coils numbered 9 and up read relay symbol number - 8. Rung 1's coil 0x00
            // number 9 reads relay 1, "Pump", while rung 40's number 11 reads relay 3, which has
            // no text, hence the empty symbol the test expects.
            if (column == 7 && PlcCode::IsRelayCoilCode(cell.CellType) && cell.ElementNumber >= 9)
                symbol = state.OutputSymbols.text(OutputSymbolKind::Relay, cell.ElementNumber - 8);
            else if (column == 7)
                symbol = state.OutputSymbols.text(PlcCode::CoilSymbolKind(cell.CellType), cell.ElementNumber);
            else
                symbol = state.InputSymbols.text(PlcCode::ContactSymbolKind(cell.CellType), cell.ElementNumber);
            ladder.setCellSymbol(rung, column, symbol);
        }
    // Each column-7 code with a function block row marks [row][number] as used; the decoded state
    // must end with the same table.
    for (int rung = 1; rung <= 80; ++rung) {
        const PlcCell &coil = ladder.cell(rung, 7);
        const int row = PlcCode::FunctionBlockRow(coil.CellType);
        if (row >= 0)
            state.FunctionBlockUsed[row][coil.ElementNumber] = true;
    }
}

TEST(PlcImageRoundTrip, DecodingTheEncodedLadderGivesItBack)
{
    PlcState original;
    buildFixture(original);
    const PlcImage image = EncodePlcImage(original.LadderCells);

    // The read state gets the original's symbol tables but no cells. Only LadderCells went into
    // the image, so every cell, symbol and used flag it ends with comes from decoding.
    PlcState read;
    read.InputSymbols = original.InputSymbols;
    read.OutputSymbols = original.OutputSymbols;
    ClearLadder(read);
    DecodePlcImage(read, image);

    for (int rung = 1; rung <= 80; ++rung)
        for (int column = 1; column <= 7; ++column) {
            const PlcCell &want = original.LadderCells.cell(rung, column);
            const PlcCell &got = read.LadderCells.cell(rung, column);
            EXPECT_EQ(got.CellType, want.CellType) << "rung " << rung << " column " << column;
            EXPECT_EQ(got.ElementNumber, want.ElementNumber) << "rung " << rung << " column " << column;
            EXPECT_EQ(got.DataBytes, want.DataBytes) << "rung " << rung << " column " << column;
            EXPECT_EQ(got.CellSymbol, want.CellSymbol) << "rung " << rung << " column " << column;
        }
    EXPECT_EQ(read.FunctionBlockUsed, original.FunctionBlockUsed);
    EXPECT_EQ(read.LadderCells.cell(1, 1).CellSymbol, QStringLiteral("Start"));
    EXPECT_EQ(read.LadderCells.cell(40, 7).CellSymbol, QString());
    EXPECT_EQ(read.LadderCells.cell(1, 7).CellSymbol, QStringLiteral("Pump"));

    // Re-encoding the decoded ladder must give the same image, so decoding keeps everything the
    // encoder writes.
    EXPECT_EQ(EncodePlcImage(read.LadderCells), image);
}

// In kRungs, lines in columns 3 and 5 carry number 2 as read from the drive, while lines in
// columns 2, 4 and 6 already carry 0. Rewriting the former as element 1 with number 0, as the
// editor draws a line, must not change the image, so the encoder ignores a line's number.
TEST(PlcImageRoundTrip, AnEditorLineEncodesAsALineReadFromTheDrive)
{
    PlcState state;
    buildFixture(state);
    const PlcImage image = EncodePlcImage(state.LadderCells);
    for (const FixtureRung &r : kRungs)
        for (int column : {3, 5})
            if (r.cells[column - 1].first == 1) {
                ASSERT_TRUE(state.LadderCells.setElement(r.rung, column, 1, 0));
            }
    EXPECT_EQ(EncodePlcImage(state.LadderCells), image);
}

} // namespace
