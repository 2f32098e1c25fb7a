// Loading a valid cell into the dialog's state and storing it back gives the same cell: every byte
// the kind lists comes back, the bytes it does not list are left alone. One state serves all the
// cells of a run, as the one dialog serves every load.

#include "PlcEditTestUtil.h"

#include <random>

using namespace q740;
using namespace q740::test;

namespace {

// Builds random cells that each kind's load accepts, from a seeded mt19937, so a given seed always
// yields the same sequence of cells. Each cell starts fully random and only the bytes its kind
// lists are then overwritten. The leftover random bytes check that a store leaves bytes it does
// not own alone.
class CellGenerator
{
public:
    explicit CellGenerator(unsigned seed) : m_rng(seed) {}

    // Both bounds are inclusive. A fresh distribution is made on each call, so all generator state
    // lives in m_rng.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }
    quint8 byte() { return quint8(between(0, 255)); }
    bool coin() { return between(0, 1) == 1; }

    // Fills the two bytes at index with a 16-bit value over the full 0..65535 range, laid out by
    // WritePlcWord.
    void word(PlcCell &cell, int index) { WritePlcWord(cell.DataBytes, index, between(0, 65535)); }

    // A contact reference byte the kind combo can show; comparators of the operation block's
    // selection contact carry their number + 8.
    quint8 contact(bool comparatorOffset = false)
    {
        // Item 0 gives byte 0, the code for "Not Used". Otherwise the high nibble holds the kind
        // code and the low nibble the number. For example, code 6, number 3 and the comparator
        // offset give 6*16+3+8 = 107.
        const int item = between(0, kContactKindItemCount - 1);
        if (item == 0)
            return 0;
        const int number = between(0, ContactNumberCount(item) - 1);
        const int offset = comparatorOffset && IsComparatorContactItem(item) ? 8 : 0;
        return quint8(ContactKindCode(item) * 16 + number + offset);
    }

    quint8 source()
    {
        // The coin picks the boolean that EncodeOperandSource takes, and the number stays below
        // the item's own count, so the load can select every encoded source.
        const int item = between(PlcSource::TimerValue, PlcSource::MultDivValue);
        return quint8(EncodeOperandSource(item, coin(), between(0, OperandNumberCount(item) - 1)));
    }

    // A 16-bit value at index, or a source byte after a byte the store does not write (or writes
    // as 0 when zeroed).
    void operand(PlcCell &cell, int index, bool fromSource, bool zeroed)
    {
        // With zeroed set, the leading byte is 0 rather than random, because the store writes 0
        // there for that kind.
        if (fromSource) {
            cell.DataBytes[index] = zeroed ? 0 : byte();
            cell.DataBytes[index + 1] = source();
        } else {
            word(cell, index);
        }
    }

    PlcCell cell(PlcKind kind)
    {
        PlcCell cell;
        // Every byte starts random; the switch below only overwrites the bytes that the kind's
        // load reads.
        for (quint8 &b : cell.DataBytes)
            b = byte();
        auto &bytes = cell.DataBytes;
        switch (kind) {
        case PlcKind::Q: {
            const quint8 codes[] = {PlcCode::RelayNormal, PlcCode::RelaySet, PlcCode::RelayReset, PlcCode::RelayPulse};
            cell.CellType = codes[between(0, 3)];
            // Relay numbers 9..11 are the ones the relay store writes back. Byte 0 is 0 because
            // the store writes 0 there.
            cell.ElementNumber = quint8(between(9, 11));
            bytes[0] = 0;
            break;
        }
        case PlcKind::M: {
            const quint8 codes[] = {PlcCode::AuxiliaryNormal, PlcCode::AuxiliarySet, PlcCode::AuxiliaryReset,
                                    PlcCode::AuxiliaryPulse};
            cell.CellType = codes[between(0, 3)];
            cell.ElementNumber = quint8(between(1, 15));
            // Byte 0 holds the auxiliary number minus one, e.g. number 5 gives 4.
            bytes[0] = quint8(cell.ElementNumber - 1);
            break;
        }
        case PlcKind::T: {
            cell.CellType = PlcCode::TimerBlock;
            cell.ElementNumber = quint8(between(1, 8));
            const int mode = between(1, 7);
            const bool onSource = coin();
            // Bits 0-2 hold a mode of 1..7, bit 3 the on-preset source flag, and bits 4-5 and 6-7
            // two fields of 1..3. For example, mode 5 with a source, 2 and 3 gives
            // 5|0x08|0x20|0xC0 = 0xED.
            bytes[0] = quint8(mode | (onSource ? 0x08 : 0) | (between(1, 3) << 4) | (between(1, 3) << 6));
            // Only even modes carry a reset contact; odd modes keep byte 1 at 0 so that the round
            // trip matches.
            bytes[1] = mode % 2 == 0 ? contact() : 0;
            operand(cell, 2, onSource, false);
            // The off-preset source flag is bit (number - 1) of byte 10, which keeps its random
            // value. For example, number 3 with byte 10 = 0x85 reads bit 2 = 1, so the off preset
            // comes from a source.
            const bool offSource = (bytes[10] >> (cell.ElementNumber - 1)) & 1;
            operand(cell, 4, offSource, false);
            break;
        }
        case PlcKind::C: {
            cell.CellType = PlcCode::CounterBlock;
            cell.ElementNumber = quint8(between(1, 8));
            const bool presetSource = coin();
            bytes[0] = 0;
            // The low bits hold a counter mode of 1..4, and bit 3 marks the preset as a source.
            bytes[1] = quint8(between(1, 4) | (presetSource ? 0x08 : 0));
            bytes[2] = contact();
            bytes[3] = contact();
            operand(cell, 4, presetSource, true);
            break;
        }
        case PlcKind::G: {
            cell.CellType = PlcCode::ComparatorBlock;
            cell.ElementNumber = quint8(between(1, 8));
            const bool upperSource = coin();
            const bool lowerSource = coin();
            // Bits 0-1 hold a mode of 1..3, bit 3 marks the lower limit as a source and bit 4 the
            // upper limit.
            bytes[0] = quint8(between(1, 3) | (lowerSource ? 0x08 : 0) | (upperSource ? 0x10 : 0));
            bytes[1] = source();
            operand(cell, 2, upperSource, true);
            operand(cell, 4, lowerSource, true);
            break;
        }
        case PlcKind::F: {
            cell.CellType = PlcCode::OperationBlock;
            cell.ElementNumber = quint8(between(1, 8));
            // Bit 1 of byte 1 makes the word at 8 a signal reference, and bit 0 does the same for
            // the word at 10.
            bytes[1] = quint8(between(0, 3));
            for (const auto &[flag, index] : {std::pair{0x02, 8}, std::pair{0x01, 10}}) {
                if (bytes[1] & flag) {
                    bytes[index] = 0;
                    // A flagged reference is 0 followed by 0x33..0x35. Only low nibbles 3 to 5
                    // round-trip, since other nibbles load as the first signal.
                    bytes[index + 1] = quint8(0x30 + between(3, 5));
                } else {
                    word(cell, index);
                }
            }
            // Only the contact at byte 2 carries the comparator offset of 8.
            bytes[2] = contact(true);
            bytes[3] = contact();
            break;
        }
        case PlcKind::AS:
        case PlcKind::MD: {
            cell.CellType = kind == PlcKind::AS ? PlcCode::AddSubtractBlock : PlcCode::MultDivBlock;
            cell.ElementNumber = quint8(between(1, 4));
            // The low nibble stops at 14, because a low nibble of 15 loads as coil one and would
            // not come back unchanged.
            bytes[0] = coin() ? 0 : quint8(0x10 + between(0, 14));
            bytes[1] = quint8(between(0, 7));
            for (int k = 0; k < 3; ++k)
                operand(cell, 2 + 2 * k, (bytes[1] >> k) & 1, false);
            break;
        }
        }
        return cell;
    }

private:
    std::mt19937 m_rng;
};

// Runs every kind under both separator settings, 16 instances in all.
class PlcEditRoundTrip : public ::testing::TestWithParam<std::tuple<Separators, PlcKind>>
{
protected:
    PlcState plc;
    ScriptedPrompt prompt;
};

TEST_P(PlcEditRoundTrip, StoreOfALoadGivesTheCellBack)
{
    const auto &[separators, kind] = GetParam();
    NumberFormatScope scope(separators);
    // One state serves all 300 cells, so anything a previous load left in the controls must not
    // leak into the next store.
    PlcEditState state(plc, prompt);
    // The seed depends only on the kind, so the English and German runs of a kind see the same
    // cells.
    CellGenerator generator(0x740u + unsigned(kind));
    for (int i = 0; i < 300; ++i) {
        const PlcCell cell = generator.cell(kind);
        loadKind(state, kind, cell);
        // Storing over a copy of the loaded cell means any byte the store does not write still
        // matches, and any byte it does write must come back equal.
        PlcCell stored = cell;
        ASSERT_TRUE(storeKind(state, kind, stored));
        ASSERT_EQ(stored.CellType, cell.CellType) << "cell " << i;
        ASSERT_EQ(stored.ElementNumber, cell.ElementNumber) << "cell " << i;
        ASSERT_EQ(hexBytes(stored.DataBytes), hexBytes(cell.DataBytes)) << "cell " << i;
    }
    // Valid cells must not raise a single message across all 300 loads and stores.
    EXPECT_TRUE(prompt.shownTexts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlcEditRoundTrip,
                         ::testing::Combine(::testing::Values(Separators::English, Separators::German),
                                            ::testing::Values(PlcKind::Q, PlcKind::M, PlcKind::T, PlcKind::C,
                                                              PlcKind::G, PlcKind::F, PlcKind::AS, PlcKind::MD)),
                         [](const auto &info) {
                             // Produces instance names such as the separators' name followed by
                             // the kind's name.
                             return std::string(separatorsName(std::get<0>(info.param))) +
                                    plcKindName(std::get<1>(info.param));
                         });

} // namespace
