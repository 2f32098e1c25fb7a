/*
 * Builds the drive's register image from the ladder in four passes over the rungs (coil bytes,
 * block settings, contact bytes, then join bits) into an image that starts all zero, so unwritten
 * bytes and absent blocks stay 0. Block words pack DataBytes pairs high byte first, the reverse of
 * the decoder's unpacking. The three usage scans only read cells, yet each marks the ladder
 * modified before it searches.
 */
#include "plc/ladder/PlcImageEncoder.h"

#include "plc/ladder/LadderModel.h"
#include "plc/ladder/PlcWiring.h"

using q740::LadderModel;

namespace {

constexpr int kRungs = LadderModel::kRungCount;
constexpr int kCoil = LadderModel::kCoilColumn;

// Rungs 1 to 4 share block 0; rung 80 falls in block 19.
LadderData &blockOf(PlcImage &image, int rung)
{
    return image.LadderBlocks[(rung - 1) / PlcImage::kRungsPerBlock];
}

int rungInBlock(int rung)
{
    return (rung - 1) % PlcImage::kRungsPerBlock;
}

quint8 coilByte(const PlcCell &cell)
{
    if (cell.CellType == PlcCode::Empty)
        return 0xFF;
    if (!PlcCode::IsCoilCode(cell.CellType))
        return 0x00;
    // E.g. code 0x20 with number 11 gives 0x2A, which DecodeCoil splits back into 0x20 and 11;
    // codes that are no coil give 0x00.
    return quint8(cell.CellType + cell.ElementNumber - 1);
}

quint8 contactByte(const PlcCell &cell)
{
    switch (cell.CellType) {
    case PlcCode::ContactNone:
    case PlcCode::Empty: return 0x00;
    case PlcCode::Line:
    case PlcCode::ConnectorCross:
    case PlcCode::ConnectorUpRightLeft:
    // Lines and connectors with both side branches give 0x01, so the decoder sees a neighbour on
    // each side.
    case PlcCode::ConnectorRightDownLeft: return 0x01;
    case PlcCode::DifferentialOpen: return 0x08;
    case PlcCode::DifferentialClosed: return 0x09;
    // Contacts: code plus number minus 1, e.g. 0x10 with number 4 gives 0x13.
    default: return quint8(cell.CellType + cell.ElementNumber - 1);
    }
}

template <std::size_t N>
std::array<quint16, N> settingsWords(const std::array<quint8, 12> &bytes)
{
    std::array<quint16, N> words{};
    for (std::size_t i = 0; i < N; ++i)
        words[i] = SettingsWord(bytes, int(i));
    return words;
}

// Stores the words of a block cell whose number the drive has; other numbers store nothing.
void encodeBlock(PlcImage &image, const PlcCell &cell)
{
    const int n = cell.ElementNumber;
    // Numbers 0 or past the code's block count would index outside the buffers.
    if (n < 1 || n > PlcCode::FunctionBlockCount(cell.CellType))
        return;
    const int i = n - 1;
    switch (cell.CellType) {
    case PlcCode::TimerBlock: {
        image.TimerBlocks[i] = settingsWords<PlcImage::kTimerWords>(cell.DataBytes);
        // The timer's OFF-source bit goes into the shared word; the other timers' bits stay.
        const quint16 bit = quint16(1u << i);
        // E.g. timer 3: bit 0x04 comes from DataBytes[10]; the word's other bits stay as earlier
        // timers set them.
        image.TimerSharedWord = quint16((image.TimerSharedWord & ~bit) | (cell.DataBytes[10] & bit));
        break;
    }
    case PlcCode::CounterBlock: image.CounterBlocks[i] = settingsWords<PlcImage::kCounterWords>(cell.DataBytes); break;
    case PlcCode::ComparatorBlock: image.ComparatorBlocks[i] = ComparatorDriveWords(cell.DataBytes); break;
    case PlcCode::OperationBlock:
        image.OperationBlocks[i] = settingsWords<PlcImage::kOperationWords>(cell.DataBytes);
        break;
    case PlcCode::AddSubtractBlock:
        image.AddSubtractBlocks[i] = settingsWords<PlcImage::kAddSubtractWords>(cell.DataBytes);
        break;
    case PlcCode::MultDivBlock: image.MultDivBlocks[i] = settingsWords<PlcImage::kMultDivWords>(cell.DataBytes); break;
    default: break;
    }
}

bool refersToInput(quint8 contactByte, int n)
{
    const int kind = contactByte & 0xF0;
    // E.g. 0x13 refers to terminal 4: kind 0x10, low nibble 3.
    return (kind == PlcCode::InputOpen || kind == PlcCode::InputClosed) && (contactByte & 0x0F) == n - 1;
}

bool timerHasResetContact(const PlcCell &cell)
{
    // Mode is bits 0 to 2 of DataBytes[0], e.g. 0x0A gives mode 2.
    const int mode = cell.DataBytes[0] & 0x07;
    return mode == 2 || mode == 4 || mode == 6;
}

} // namespace

quint16 SettingsWord(const std::array<quint8, 12> &bytes, int i)
{
    // E.g. bytes 0x12, 0x34 give 0x1234; i runs 0 to 5 over the 12 bytes.
    return quint16(bytes[2 * i] << 8 | bytes[2 * i + 1]);
}

// Chosen, awaiting confirmation on a drive: the limits are not scaled by the drive's maximum
// frequency, since a drive gives them back as it stores them and a scaled limit would come back
// changed after every write and read.
std::array<quint16, PlcImage::kComparatorWords> ComparatorDriveWords(const std::array<quint8, 12> &bytes)
{
    return settingsWords<PlcImage::kComparatorWords>(bytes);
}

PlcImage EncodePlcImage(const LadderModel &ladder)
{
    PlcImage image;
    // Join bits are OR-ed in below, so the image must start at zero.
    ClearPlcImage(image);
    for (int rung = 1; rung <= kRungs; ++rung)
        blockOf(image, rung)[PlcImage::kCoilByte + rungInBlock(rung)] = coilByte(ladder.cell(rung, kCoil));
    for (int rung = 1; rung <= kRungs; ++rung) {
        const PlcCell &cell = ladder.cell(rung, kCoil);
        if (PlcCode::IsFunctionBlockCode(cell.CellType))
            encodeBlock(image, cell);
    }
    for (int rung = 1; rung <= kRungs; ++rung)
        for (int column = 1; column <= 5; column += 2)
            blockOf(image, rung)[4 * (column / 2) + rungInBlock(rung)] = contactByte(ladder.cell(rung, column));
    // Stops before the last rung, which has no rung below; e.g. rung 7, column 4 sets bit 6 of
    // block 1's byte 17.
    for (int rung = 1; rung < kRungs; ++rung)
        for (int column = 2; column <= 6; column += 2)
            if (LinksVertically(ladder.cell(rung, column).CellType, ladder.cell(rung + 1, column).CellType))
                blockOf(image, rung)[PlcImage::kJoinByte + column / 2 - 1] |= quint8(1u << (4 + rungInBlock(rung)));
    return image;
}

bool ContactInUse(LadderModel &ladder, quint8 code, quint8 number)
{
    // Marked modified even when the result is false.
    ladder.markModified();
    for (int rung = 1; rung <= kRungs; ++rung)
        for (int column = 1; column < kCoil; ++column) {
            const PlcCell &cell = ladder.cell(rung, column);
            if (cell.CellType == code && cell.ElementNumber == number)
                return true;
        }
    return false;
}

bool InputUsedByBlock(LadderModel &ladder, quint8 code, int n)
{
    ladder.markModified();
    // Only these three block kinds have input bytes; any other code gives false.
    if (code != PlcCode::TimerBlock && code != PlcCode::OperationBlock && code != PlcCode::CounterBlock)
        return false;
    for (int rung = 1; rung <= kRungs; ++rung) {
        const PlcCell &cell = ladder.cell(rung, kCoil);
        if (cell.CellType != code)
            continue;
        if (code == PlcCode::TimerBlock) {
            // A timer's DataBytes[1] counts only in the modes with a reset contact.
            if (timerHasResetContact(cell) && refersToInput(cell.DataBytes[1], n))
                return true;
        } else if (refersToInput(cell.DataBytes[2], n) || refersToInput(cell.DataBytes[3], n)) {
            return true;
        }
    }
    return false;
}

bool RelayCoilUsed(LadderModel &ladder, int n)
{
    ladder.markModified();
    for (int rung = 1; rung <= kRungs; ++rung) {
        const PlcCell &cell = ladder.cell(rung, kCoil);
        if (PlcCode::IsRelayCoilCode(cell.CellType) && cell.ElementNumber == n)
            return true;
    }
    return false;
}
