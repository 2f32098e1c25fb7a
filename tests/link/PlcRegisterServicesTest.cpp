// The drive-PLC register services: the registers each live value comes from, the byte order of
// the status words and of ladder blocks, block numbers out of range, and the error handling of
// the transfers (dialog for reads, register-by-register fallback for writes, the cancel flag).

#include "ServicesTestBase.h"

#include "link/PlcRegisterServices.h"

#include <array>

namespace q740::test {
namespace {

// Each test reaches the fake drive through the base's services, then inspects the requests the
// drive saw and the dialogs shown.
class Plc : public ServicesTestBase
{
protected:
    PlcRegisterServices plc{services};
};

// ---- Live values -----------------------------------------------------------------------------

struct LiveCase
{
    const char *name;
    // Wraps one live-value call for node 1, so all rows share one test body.
    std::function<bool(PlcRegisterServices &, quint16 &T)> call;
    quint16 reg;      // the register read
    quint16 expected; // T when the register holds 0x1234
};

class PlcLiveValue : public Plc, public ::testing::WithParamInterface<LiveCase>
{
};

TEST_P(PlcLiveValue, ReadsItsRegister)
{
    const LiveCase &c = GetParam();
    drive.registers[c.reg] = 0x1234;
    quint16 T = 0;
    EXPECT_TRUE(c.call(plc, T));
    EXPECT_EQ(T, c.expected);
    // Each live value is a single one-register read.
    ASSERT_EQ(drive.requests.size(), 1);
    EXPECT_EQ(drive.requests.at(0).address, c.reg);
    EXPECT_EQ(drive.requests.at(0).count, 1);
}

TEST_P(PlcLiveValue, FailureIsIgnoredWithoutDialog)
{
    const LiveCase &c = GetParam();
    // Refusing the register makes the read fail. The value passed in must come back untouched,
    // with no error dialog.
    drive.refused = {c.reg};
    quint16 T = 0x5555;
    EXPECT_FALSE(c.call(plc, T));
    EXPECT_EQ(T, 0x5555);
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_EQ(drive.requests.size(), 1) << "a refused register is reported at once";
}

// Captureless lambdas convert to the std::function field of LiveCase.
#define LIVE(expr) [](PlcRegisterServices &p, quint16 &T) { return expr; }

// Only the inputs word keeps the register's byte order; the other status words come back
// byte-swapped (0x1234 → 0x3412). Counters 1–8 read 0x0F10–0x0F17, add/subtract blocks 1–4 read
// 0x0F18–0x0F1B, and multiply/divide blocks start at 0x0F1C. A number out of range (0 or 9 for
// counters, 5 for the blocks) reads counter or block 1.
const LiveCase kLive[] = {
    {"Inputs", LIVE(p.PLC_I_STATUS(1, T)), 0xA401, 0x1234},
    {"Timers", LIVE(p.PLC_T_STATUS(1, T)), 0xA402, 0x3412},
    {"Counters", LIVE(p.PLC_C_STATUS(1, T)), 0xA403, 0x3412},
    {"Relays", LIVE(p.PLC_M_STATUS(1, T)), 0xA404, 0x3412},
    {"Operations", LIVE(p.PLC_OPR_STATUS(1, T)), 0xA405, 0x3412},
    {"Comparators", LIVE(p.PLC_CMP_STATUS(1, T)), 0xA406, 0x3412},
    {"Counter1", LIVE(p.PLC_COUNTER_REGISTER(1, 1, T)), 0x0F10, 0x1234},
    {"Counter8", LIVE(p.PLC_COUNTER_REGISTER(1, 8, T)), 0x0F17, 0x1234},
    {"Counter9IsCounter1", LIVE(p.PLC_COUNTER_REGISTER(1, 9, T)), 0x0F10, 0x1234},
    {"Counter0IsCounter1", LIVE(p.PLC_COUNTER_REGISTER(1, 0, T)), 0x0F10, 0x1234},
    {"AddSubtract4", LIVE(p.PLC_ADD_SUBTRACT_REGISTER(1, 4, T)), 0x0F1B, 0x1234},
    {"AddSubtract5IsBlock1", LIVE(p.PLC_ADD_SUBTRACT_REGISTER(1, 5, T)), 0x0F18, 0x1234},
    {"MultDivide2", LIVE(p.PLC_MULT_DIVIDE_REGISTER(1, 2, T)), 0x0F1D, 0x1234},
    {"MultDivide5IsBlock1", LIVE(p.PLC_MULT_DIVIDE_REGISTER(1, 5, T)), 0x0F1C, 0x1234},
};

#undef LIVE

INSTANTIATE_TEST_SUITE_P(Registers, PlcLiveValue, ::testing::ValuesIn(kLive),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Plc, RunStateIs9999WhenItCannotBeRead)
{
    // A readable run state comes back as stored. A refused read then sets 9999 instead of showing
    // a dialog, and neither call is retried.
    drive.registers[0xA600] = 1;
    quint16 T = 0;
    plc.PLC_STATUS(1, T);
    EXPECT_EQ(T, 1);

    drive.refused = {0xA600};
    plc.PLC_STATUS(1, T);
    EXPECT_EQ(T, 9999);
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_EQ(drive.requestLog(), QStringList({"f3 A600 x1", "f3 A600 x1"}));
}

TEST_F(Plc, TimerReadsBothValuesAndTheModeByte)
{
    drive.registers[0x0F04] = 120;
    drive.registers[0x0F05] = 30;
    drive.registers[0xA20A] = 0x5A07;
    quint16 T = 1, T1 = 1, MODE = 0;
    // Timer n reads 0x0F00 + 2×(n−1) and the next register, then its mode register at 0xA200 +
    // 5×(n−1). For timer 3 that is 0x0F04, 0x0F05 and 0xA20A. MODE gets the high byte, 0x5A of
    // 0x5A07.
    EXPECT_TRUE(plc.PLC_TIMER_REGISTER(1, 3, T, T1, MODE));
    EXPECT_EQ(drive.requestLog(), QStringList({"f3 0F04 x1", "f3 0F05 x1", "f3 A20A x1"}));
    EXPECT_EQ(T, 120);
    EXPECT_EQ(T1, 30);
    EXPECT_EQ(MODE, 0x5A);
}

TEST_F(Plc, TimerNumbersOutOfRangeReadTimer1)
{
    // Numbers 0 and 9 read timer 1's registers. Timer 8 reads 0x0F0E, 0x0F0F and 0xA200 + 35 =
    // 0xA223.
    for (quint8 number : {quint8(0), quint8(9)}) {
        drive.requests.clear();
        quint16 T = 0, T1 = 0, MODE = 0;
        EXPECT_TRUE(plc.PLC_TIMER_REGISTER(1, number, T, T1, MODE));
        EXPECT_EQ(drive.requestLog(), QStringList({"f3 0F00 x1", "f3 0F01 x1", "f3 A200 x1"})) << int(number);
    }
    drive.requests.clear();
    quint16 T = 0, T1 = 0, MODE = 0;
    EXPECT_TRUE(plc.PLC_TIMER_REGISTER(1, 8, T, T1, MODE));
    EXPECT_EQ(drive.requestLog(), QStringList({"f3 0F0E x1", "f3 0F0F x1", "f3 A223 x1"}));
}

TEST_F(Plc, TimerStopsAtTheFirstFailedRead)
{
    drive.registers[0x0F00] = 77;
    drive.refused = {0x0F01};
    quint16 T = 5, T1 = 5, MODE = 0xAA;
    // The second read fails, so T keeps 77 and T1 comes back 0. MODE is left unchanged, and the
    // mode register is never requested.
    EXPECT_FALSE(plc.PLC_TIMER_REGISTER(1, 1, T, T1, MODE));
    EXPECT_EQ(T, 77);
    EXPECT_EQ(T1, 0);
    EXPECT_EQ(MODE, 0xAA);
    EXPECT_EQ(drive.requestLog(), QStringList({"f3 0F00 x1", "f3 0F01 x1"}));
}

struct CompareCase
{
    const char *name;
    quint8 comparator;
    quint16 configRegister;
    quint16 config;
    int operandRegister; // -1: no operand read
    quint16 kind;
};

class PlcCompare : public Plc, public ::testing::WithParamInterface<CompareCase>
{
};

TEST_P(PlcCompare, ReadsConfigurationThenOperand)
{
    const CompareCase &c = GetParam();
    drive.registers[c.configRegister] = c.config;
    if (c.operandRegister >= 0)
        drive.registers[quint16(c.operandRegister)] = 4321;
    quint16 T = 0, T1 = 0, T2 = 0xCAFE;
    const bool ok = plc.PLC_COMPARE_A_REGISTER(1, c.comparator, T, T1, T2);
    // The call succeeds only when kind and index name an operand register; T1 receives the kind
    // either way.
    EXPECT_EQ(ok, c.operandRegister >= 0);
    EXPECT_EQ(T1, c.kind);
    EXPECT_EQ(T2, 0xCAFE) << "T2 is not written";
    ASSERT_GE(drive.requests.size(), 1);
    EXPECT_EQ(drive.requests.at(0).address, c.configRegister);
    if (c.operandRegister >= 0) {
        ASSERT_EQ(drive.requests.size(), 2);
        EXPECT_EQ(drive.requests.at(1).address, c.operandRegister);
        EXPECT_EQ(T, 4321);
    } else {
        EXPECT_EQ(drive.requests.size(), 1);
    }
}

// The configuration word's upper hex digit is the kind and the lower one the index: 0x0032 gives
// kind 3, index 2, register 0x0C11. Comparator n's word sits at 0xA248 + 3×(n−1), so comparator 8
// is 0xA25D, and 9 falls back to 1. Kinds 0 and 1 read 0x0F00 + 2×index, kind 2 0x0F10 + index,
// kind 4 0x0F18 + index, kind 5 from 0x0F1C. An index past the end reads the first block. Kind 3
// maps 1 to 0x0C10 and 8 to 0x0A02, but 0 and 9 have no register, and neither do kinds above 5.
const CompareCase kCompare[] = {
    {"Comparator8DriveSignal2", 8, 0xA25D, 0x0032, 0x0C11, 3},
    {"Comparator1Timer3", 1, 0xA248, 0x0003, 0x0F06, 0},
    {"TimerKind1", 2, 0xA24B, 0x0017, 0x0F0E, 1},
    {"TimerIndexTooLarge", 1, 0xA248, 0x000C, 0x0F00, 0},
    {"Counter7", 1, 0xA248, 0x0027, 0x0F17, 2},
    {"CounterIndexTooLarge", 1, 0xA248, 0x0028, 0x0F10, 2},
    {"DriveSignal1", 1, 0xA248, 0x0031, 0x0C10, 3},
    {"DriveSignal8", 1, 0xA248, 0x0038, 0x0A02, 3},
    {"DriveSignal0HasNone", 1, 0xA248, 0x0030, -1, 3},
    {"DriveSignal9HasNone", 1, 0xA248, 0x0039, -1, 3},
    {"AddSubtract3", 1, 0xA248, 0x0043, 0x0F1B, 4},
    {"AddSubtractIndexTooLarge", 1, 0xA248, 0x0044, 0x0F18, 4},
    {"MultDivide4IsBlock1", 1, 0xA248, 0x0054, 0x0F1C, 5},
    {"KindAbove5HasNone", 1, 0xA248, 0x0061, -1, 6},
    {"Comparator9IsComparator1", 9, 0xA248, 0x0000, 0x0F00, 0},
};

INSTANTIATE_TEST_SUITE_P(Operands, PlcCompare, ::testing::ValuesIn(kCompare),
                         [](const auto &info) { return std::string(info.param.name); });

// ---- Block and ladder transfers --------------------------------------------------------------

TEST_F(Plc, LadderReadSplitsEachRegisterHighByteFirst)
{
    for (int i = 0; i < 10; ++i)
        drive.registers[quint16(0xA000 + i)] = quint16(((2 * i + 1) << 8) | (2 * i + 2));
    LadderData data;
    data.fill(0xEE);
    EXPECT_TRUE(plc.ReceivePlcLadder(1, 0xA000, data, nullptr));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(data[i], i + 1) << i;
    EXPECT_EQ(drive.requestLog(), QStringList{QStringLiteral("f3 A000 x10")});
}

TEST_F(Plc, LadderWriteJoinsBytePairsIntoRegisters)
{
    LadderData data;
    for (int i = 0; i < 20; ++i)
        data[i] = quint8(i + 1);
    EXPECT_TRUE(plc.WritePlcLadder(1, 0xA010, data, nullptr));
    ASSERT_EQ(drive.requests.size(), 1);
    const DriveRequest &request = drive.requests.at(0);
    // Function 16 writes all ten registers in one request, each joining an even-indexed byte
    // (high) with the next one (low).
    EXPECT_EQ(request.function, 16);
    EXPECT_EQ(request.address, 0xA010);
    EXPECT_EQ(request.values, QList<quint16>({0x0102, 0x0304, 0x0506, 0x0708, 0x090A, 0x0B0C, 0x0D0E, 0x0F10,
                                              0x1112, 0x1314}));
    // LadderToRegisters and RegistersToLadder undo each other.
    EXPECT_EQ(PlcRegisterServices::RegistersToLadder(PlcRegisterServices::LadderToRegisters(data)), data);
}

TEST_F(Plc, BlockReadFailureShowsTheDialogAndLeavesZeros)
{
    drive.refused = {0xA005};
    // The dialog's answer is abort, so the read fails with the block zeroed rather than left at
    // its old contents, and no per-register read follows.
    answers = {meaAbort};
    std::array<quint16, 8> block;
    block.fill(0x7777);
    EXPECT_FALSE(plc.ReceivePlcBlock(1, 0xA000, block, nullptr));
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("Illegal data address.")});
    for (quint16 word : block)
        EXPECT_EQ(word, 0);
    EXPECT_EQ(drive.requests.size(), 1) << "no register-by-register read";
}

TEST_F(Plc, BlockReadRoundTripsAWrittenBlock)
{
    const std::array<quint16, 5> written = {0x0001, 0xFFFF, 0x8000, 0x1234, 0x00FF};
    EXPECT_TRUE(plc.WritePlcBlock(3 - 2, 0x0B00, written, nullptr));
    std::array<quint16, 5> read{};
    EXPECT_TRUE(plc.ReceivePlcBlock(1, 0x0B00, read, nullptr));
    EXPECT_EQ(read, written);
}

TEST_F(Plc, CancelEndsABlockReadAtItsNextWait)
{
    // A silent register gets no reply, so the read waits. The wait hook sets the cancel flag once
    // the request has gone out, and the read must end without retrying or asking the user.
    drive.silent = {0xA000};
    bool cancel = false;
    waiter.onWait = [&](quint32) {
        if (!fake->written().isEmpty())
            cancel = true;
    };
    std::array<quint16, 10> block{};
    EXPECT_FALSE(plc.ReceivePlcBlock(1, 0xA000, block, &cancel));
    EXPECT_EQ(drive.requests.size(), 1) << "no second attempt after the cancel";
    EXPECT_TRUE(dialogs.isEmpty()) << "a cancel is no error";
}

TEST_F(Plc, BlockWriteFallsBackAndListsTheRegistersNotWritten)
{
    // Writing the ten ladder registers from 0xA000 as one block fails, so each register is then
    // written alone: 1 + 10 = 11 requests. The two refused registers are listed in order, and the
    // call still reports success with ErrorWasIgnored set. The byte pair 0x11, 0x11 lands as
    // 0x1111.
    drive.refused = {0xA003, 0xA007};
    LadderData data{};
    data.fill(0x11);
    RegisterServiceResult result;
    EXPECT_TRUE(plc.WritePlcLadder(1, 0xA000, data, nullptr, &result));
    EXPECT_TRUE(result.ErrorWasIgnored);
    EXPECT_EQ(result.FailedRegisters, QList<quint16>({0xA003, 0xA007}));
    EXPECT_EQ(drive.requests.size(), 11);
    EXPECT_EQ(drive.registers.value(0xA009), 0x1111);
    EXPECT_FALSE(drive.registers.contains(0xA003));
    EXPECT_TRUE(dialogs.isEmpty());
}

} // namespace
} // namespace q740::test
