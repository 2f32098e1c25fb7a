/*
 * Reads and writes the drive PLC's register image block by block. blockSequence lays the image out
 * as 61 blocks, each a register plus either a ladder block or a span of words inside the image,
 * and moveBlocks walks them with one lambda per direction, emitting the progress signals and
 * stopping at the first failed block or at an abort. A read fills a cleared copy and hands it back
 * only when complete. A write adds up the registers the drive refused, for IncompleteWriteMessage
 * to list.
 */
#include "plc/PlcTransfer.h"

#include "session/DriveSession.h"

#include <span>
#include <vector>

using q740::RegisterServiceResult;

namespace {

// One block of the sequence: a ladder block or a run of parameter words of the image.
struct BlockRef
{
    // The register handed to the PLC services for this block.
    quint16 reg = 0;
    // Exactly one of ladder and words is used: ladder is set only for the ladder blocks, and all
    // other blocks leave it null.
    LadderData *ladder = nullptr;
    // Points into the image given to blockSequence, so the image must outlive the returned vector.
    std::span<quint16> words;
};

// The 61 blocks in the order the drive takes them.
std::vector<BlockRef> blockSequence(PlcImage &image)
{
    std::vector<BlockRef> blocks;
    blocks.reserve(PlcTransfer::kBlockCount);
    for (int b = 0; b < PlcImage::kLadderBlockCount; ++b)
        blocks.push_back({PlcImage::LadderBlockRegister(b), &image.LadderBlocks[std::size_t(b)], {}});
    for (int n = 1; n <= PlcImage::kBlockCount; ++n)
        blocks.push_back({PlcImage::TimerRegister(n), nullptr, image.TimerBlocks[std::size_t(n - 1)]});
    // A one-word span over the image's own field, so a read stores straight into TimerSharedWord.
    blocks.push_back({PlcImage::kTimerSharedRegister, nullptr, std::span<quint16>(&image.TimerSharedWord, 1)});
    for (int n = 1; n <= PlcImage::kBlockCount; ++n)
        blocks.push_back({PlcImage::CounterRegister(n), nullptr, image.CounterBlocks[std::size_t(n - 1)]});
    for (int n = 1; n <= PlcImage::kBlockCount; ++n)
        blocks.push_back({PlcImage::ComparatorRegister(n), nullptr, image.ComparatorBlocks[std::size_t(n - 1)]});
    // The add/subtract and multiply/divide blocks lie one after the other from 0xA290, five words each.
    for (int n = 1; n <= PlcImage::kArithmeticBlockCount; ++n)
        blocks.push_back({PlcImage::AddSubtractRegister(n), nullptr, image.AddSubtractBlocks[std::size_t(n - 1)]});
    for (int n = 1; n <= PlcImage::kArithmeticBlockCount; ++n)
        blocks.push_back({PlcImage::MultDivRegister(n), nullptr, image.MultDivBlocks[std::size_t(n - 1)]});
    for (int n = 1; n <= PlcImage::kBlockCount; ++n)
        blocks.push_back({PlcImage::OperationRegister(n), nullptr, image.OperationBlocks[std::size_t(n - 1)]});
    // The per-kind counts come from PlcImage; changing one of them also needs kBlockCount changed,
    // or this fires.
    Q_ASSERT(int(blocks.size()) == PlcTransfer::kBlockCount);
    return blocks;
}

QString hexRegister(quint16 reg)
{
    // Four hex digits, zero-padded and upper-cased, plus "h": 0xA0B4 gives "A0B4h", and 0x030B
    // gives "030Bh".
    return QStringLiteral("%1").arg(reg, 4, 16, QLatin1Char('0')).toUpper() + QLatin1Char('h');
}

} // namespace

const QString PlcTransfer::kReadOffline =
    QStringLiteral("You are currently OFFLINE, please go ONLINE to read the PLC data from the drive.");

PlcTransfer::PlcTransfer(q740::DriveSession &session, QObject *parent) : QObject(parent), m_session(session) {}

template <typename Move>
PlcTransferOutcome PlcTransfer::moveBlocks(PlcImage &image, Move move)
{
    PlcTransferOutcome outcome;
    // Shown before the first block with the full count as maximum; the position then equals the
    // number of whole blocks.
    emit barShown(kBlockCount);
    bool success = true;
    for (const BlockRef &block : blockSequence(image)) {
        // Checked only between blocks, so a request that has started always finishes first.
        if (!success || m_aborted)
            break;
        // The lambda may also add to outcome, as the write does with refused registers.
        success = move(block, outcome);
        if (success) {
            ++outcome.blocks;
            emit barMoved(outcome.blocks);
        }
    }
    // Hidden on every end, including failed and aborted transfers.
    emit barHidden();
    // Abort pressed during the last block still counts: the user asked to stop.
    if (!success)
        outcome.end = PlcTransferEnd::Failed;
    else if (m_aborted)
        outcome.end = PlcTransferEnd::Aborted;
    return outcome;
}

PlcTransferOutcome PlcTransfer::ReadPlcImage(PlcImage &image)
{
    // No progress signals and no blocks; the caller shows the message.
    if (!m_session.linkState().DriveOnline)
        return {PlcTransferEnd::Offline, 0, {}};
    const quint8 address = quint8(m_session.linkState().CurrentDeviceAddress);
    quint16 ignored = 0;
    // The value is discarded and the result is not checked.
    m_session.Registers().ReadHoldingRegister(address, kPreludeRegister, ignored, kmoAutoIgnoreError, nullptr);
    // Read into a copy: a read that ends part-way leaves the caller's image as it was.
    PlcImage read = image;
    // Cleared so that every block of the result comes from the drive and none from the caller's
    // image.
    ClearPlcImage(read);
    q740::PlcRegisterServices &plc = m_session.Plc();
    const PlcTransferOutcome outcome = moveBlocks(read, [&](const BlockRef &block, PlcTransferOutcome &) {
        if (block.ladder)
            return plc.ReceivePlcLadder(address, block.reg, *block.ladder, nullptr);
        return plc.ReceivePlcBlock(address, block.reg, block.words, nullptr);
    });
    // A Failed or Aborted read leaves the caller's image untouched.
    if (outcome.complete())
        image = read;
    return outcome;
}

PlcTransferOutcome PlcTransfer::WritePlcImage(const PlcImage &image)
{
    if (!m_session.linkState().DriveOnline)
        return {PlcTransferEnd::Offline, 0, {}};
    const quint8 address = quint8(m_session.linkState().CurrentDeviceAddress);
    // A writable copy, since blockSequence builds spans over a non-const image.
    PlcImage sent = image;
    q740::PlcRegisterServices &plc = m_session.Plc();
    return moveBlocks(sent, [&](const BlockRef &block, PlcTransferOutcome &outcome) {
        RegisterServiceResult result;
        const bool written = block.ladder ? plc.WritePlcLadder(address, block.reg, *block.ladder, nullptr, &result)
                                          : plc.WritePlcBlock(address, block.reg, block.words, nullptr, &result);
        // The register-by-register fallback skips what the drive refuses: such a block is not whole.
        outcome.refusedRegisters += result.FailedRegisters;
        // A block that was sent but had any register refused fails here, which ends the transfer
        // at that block.
        return written && result.FailedRegisters.isEmpty();
    });
}

QString PlcTransfer::IncompleteWriteMessage(const PlcTransferOutcome &outcome)
{
    // For example "(12 of 61 blocks)" when the 13th block failed.
    QString text = QStringLiteral("PLC logic was not completely written to the Q740 (%1 of %2 blocks). The PLC program "
                                  "in the drive is incomplete and the PLC was not started.")
                       .arg(outcome.blocks)
                       .arg(kBlockCount);
    // The register list is added only when the drive refused registers; a block that failed
    // outright adds none.
    if (!outcome.refusedRegisters.isEmpty()) {
        QStringList names;
        for (quint16 reg : outcome.refusedRegisters)
            names << hexRegister(reg);
        text += QStringLiteral("\nRegisters not written: ") + names.join(QStringLiteral(", "));
    }
    return text;
}
