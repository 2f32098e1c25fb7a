/*
 * Rebuilds ladder cells, coil settings bytes, block usage flags and cell symbols from a PlcImage.
 * DecodePlcImage first decodes each rung's contacts and coil, and derives each connector from its
 * side bytes and from the join bits of its own rung and the rung above. A second pass, run once
 * every cell's code is set, copies block words into DataBytes, sets usage flags and looks up
 * symbols. All cell writes fall inside one BulkUpdate, and UpdateAvailability runs after the flags
 * change.
 */
#include "plc/ladder/PlcImageDecoder.h"

#include "plc/ladder/LadderModel.h"
#include "plc/ladder/LadderRules.h"
#include "plc/ladder/PlcWiring.h"
#include "plc/ladder/VarPlc.h"

using q740::LadderModel;

namespace {

constexpr int kCoil = LadderModel::kCoilColumn;

// Works on a copy so the cell's other fields keep their values; Q_UNUSED keeps release builds,
// where the assert vanishes, free of an unused-variable warning.
void setCell(LadderModel &ladder, int rung, int column, quint8 code, quint8 number)
{
    PlcCell cell = ladder.cell(rung, column);
    cell.CellType = code;
    cell.ElementNumber = number;
    cell.DataBytes = {};
    const bool stored = ladder.setCell(rung, column, cell);
    Q_ASSERT(stored);
    Q_UNUSED(stored);
}

// The symbol an element cell shows: its entry in the symbol table of its side.
QString symbolOf(const PlcState &state, const PlcCell &cell, int column)
{
    if (column == kCoil) {
        const int kind = PlcCode::CoilSymbolKind(cell.CellType);
        if (kind < 0 || (cell.CellType == PlcCode::RelayNormal && cell.ElementNumber == 0))
            return {};
        // Relay entries start at 1 for the first relay coil: if FirstRelayCoil is 9, relay 10
        // reads entry 2; other coil kinds use the number directly.
        const int entry = kind == OutputSymbolKind::Relay ? cell.ElementNumber - (PlcCode::FirstRelayCoil - 1)
                                                          : cell.ElementNumber;
        return state.OutputSymbols.text(kind, entry);
    }
    const int kind = PlcCode::ContactSymbolKind(cell.CellType);
    return kind < 0 ? QString() : state.InputSymbols.text(kind, cell.ElementNumber);
}

template <std::size_t N>
void wordsToBytes(const std::array<quint16, N> &words, std::array<quint8, 12> &bytes)
{
    // High byte first, so word 0x1234 becomes bytes 0x12, 0x34; bytes past 2N keep the caller's
    // zeros.
    for (std::size_t i = 0; i < N; ++i) {
        bytes[2 * i] = quint8(words[i] >> 8);
        bytes[2 * i + 1] = quint8(words[i] & 0xFF);
    }
}

// The settings of a decoded coil cell from the image, and its usage flag.
void decodeSettings(PlcState &state, const PlcImage &image, int rung, quint8 coilByte)
{
    LadderModel &ladder = state.LadderCells;
    const PlcCell &cell = ladder.cell(rung, kCoil);
    std::array<quint8, 12> bytes{};
    const int n = cell.ElementNumber;
    // Only numbers the drive has for this block code take words from the image; others leave all
    // 12 bytes zero.
    const bool hasData = n >= 1 && n <= PlcCode::FunctionBlockCount(cell.CellType);
    if (PlcCode::IsRelayCoilCode(cell.CellType) || PlcCode::IsAuxiliaryCoilCode(cell.CellType)) {
        if (cell.CellType == PlcCode::RelayNormal && n == 0)
            return;  // an empty coil cell
        // Relay and auxiliary coils keep their raw coil byte as their only setting.
        bytes[0] = coilByte;
    } else if (!PlcCode::IsFunctionBlockCode(cell.CellType)) {
        return;
    } else if (hasData) {
        const int i = n - 1;
        switch (cell.CellType) {
        case PlcCode::TimerBlock:
            wordsToBytes(image.TimerBlocks[i], bytes);
            // Byte 10 gets the whole low byte, every timer's OFF-source bit; the encoder takes
            // back only bit n - 1.
            bytes[10] = quint8(image.TimerSharedWord & 0xFF);
            break;
        case PlcCode::OperationBlock: wordsToBytes(image.OperationBlocks[i], bytes); break;
        case PlcCode::CounterBlock: wordsToBytes(image.CounterBlocks[i], bytes); break;
        case PlcCode::AddSubtractBlock: wordsToBytes(image.AddSubtractBlocks[i], bytes); break;
        case PlcCode::ComparatorBlock: wordsToBytes(image.ComparatorBlocks[i], bytes); break;
        case PlcCode::MultDivBlock: wordsToBytes(image.MultDivBlocks[i], bytes); break;
        default: break;
        }
    }
    ladder.setDataBytes(rung, kCoil, bytes);
    const int row = PlcCode::FunctionBlockRow(cell.CellType);
    if (row >= 0 && n <= 15)
        state.FunctionBlockUsed[row][n] = true;
}

} // namespace

void ClearLadder(PlcState &state)
{
    LadderModel &ladder = state.LadderCells;
    {
        // The braces end the bulk update before the flags are reset and the counts recounted.
        LadderModel::BulkUpdate update(ladder);
        for (int rung = 1; rung <= LadderModel::kRungCount; ++rung)
            for (int column = 1; column <= kCoil; ++column)
                ladder.setElement(rung, column, 0, 0);
    }
    for (auto &row : state.FunctionBlockUsed) {
        row.fill(false);
        row[0] = true;
    }
    UpdateAvailability(state);
}

void DecodeContact(LadderModel &ladder, quint8 byte, int rung, int column)
{
    // 0xFF keeps whatever the cell held, e.g. what ClearLadder left.
    if (byte == 0xFF)
        return;
    // Bytes up to Line are codes as they stand; above it the high nibble is the code and the low
    // nibble plus 1 the number: 0x13 gives code 0x10, number 4.
    quint8 code = byte <= PlcCode::Line ? byte : quint8(byte & 0xF0);
    quint8 number = quint8((byte & 0x0F) + 1);
    if (code == PlcCode::ContactNone) {
        // With high nibble 0, only 0x08 and 0x09 name an element (number 1); other small bytes get
        // number 0.
        if (byte == 0x08 || byte == 0x09) {
            code = byte == 0x08 ? PlcCode::DifferentialOpen : PlcCode::DifferentialClosed;
            number = 1;
        } else {
            number = 0;
        }
    } else if (code == PlcCode::NormallyClosed) {
        code = PlcCode::ContactNone;
        number = 0;
    }
    setCell(ladder, rung, column, code, number);
}

void DecodeCoil(LadderModel &ladder, quint8 byte, int rung)
{
    // E.g. 0x2A gives code 0x20, number 11; 0xFF gives code 0xF0 and so an empty cell.
    quint8 code = quint8(byte & 0xF0);
    quint8 number = quint8((byte & 0x0F) + 1);
    const bool relayOutOfRange = PlcCode::IsRelayCoilCode(code)
        && (number < PlcCode::FirstRelayCoil || number > PlcCode::LastRelayCoil);
    if (relayOutOfRange || code == 0xE0 || code == 0xF0) {
        code = PlcCode::Empty;
        number = 0;
    }
    setCell(ladder, rung, kCoil, code, number);
}

void PlaceConnector(LadderModel &ladder, quint8 code, int rung, int column)
{
    setCell(ladder, rung, column, code, 0);
}

void DecodePlcImage(PlcState &state, const PlcImage &image)
{
    LadderModel &ladder = state.LadderCells;
    LadderModel::BulkUpdate update(ladder);
    // The join to the rung below, per connector column 2, 4 and 6, of the rung decoded last.
    std::array<bool, 3> joinsDown{};
    for (int b = 0; b < PlcImage::kLadderBlockCount; ++b) {
        const LadderData &block = image.LadderBlocks[b];
        for (int k = 0; k < PlcImage::kRungsPerBlock; ++k) {
            // Rungs number from 1 across blocks: block 2, k 1 is rung 10.
            const int rung = b * PlcImage::kRungsPerBlock + k + 1;
            // The previous rung's join bits, carried across blocks too, are this rung's upward
            // branches; rung 1 starts with none.
            const std::array<bool, 3> up = joinsDown;
            for (int j = 0; j < 3; ++j)
                joinsDown[j] = (block[PlcImage::kJoinByte + j] >> (4 + k)) & 1;
            // The last rung has no rung below to join.
            if (rung == LadderModel::kRungCount)
                joinsDown = {};
            for (int j = 0; j < 3; ++j) {
                const quint8 left = block[4 * j + k];
                // For j 2 the index 12 + k is the coil byte, so the column 6 connector sees the
                // coil as its right neighbour.
                const quint8 right = block[4 * (j + 1) + k];
                DecodeContact(ladder, left, rung, 2 * j + 1);
                PlaceConnector(ladder, ConnectorFromNeighbours(up[j], right, joinsDown[j], left), rung, 2 * j + 2);
            }
            DecodeCoil(ladder, block[PlcImage::kCoilByte + k], rung);
        }
    }
    for (int rung = 1; rung <= LadderModel::kRungCount; ++rung) {
        // The byte DecodeCoil read: rung 10 is block 2, byte 12 + 1.
        const quint8 coilByte = image.LadderBlocks[(rung - 1) / 4][PlcImage::kCoilByte + (rung - 1) % 4];
        decodeSettings(state, image, rung, coilByte);
        for (int column = 1; column <= kCoil; ++column)
            ladder.setCellSymbol(rung, column, symbolOf(state, ladder.cell(rung, column), column));
    }
    // Recounts from the flags decodeSettings set; the bulk update ends when the function returns,
    // after markModified.
    UpdateAvailability(state);
    ladder.markModified();
}
