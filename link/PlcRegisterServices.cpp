/*
 * Reads the drive PLC's live values and moves PLC program blocks through LinkRegisterServices.
 * Live reads share readLive, which records each read's outcome in m_lastLiveError, so
 * LastLiveError describes only the most recent one. Numbered blocks map to registers through
 * blockIndex, and comparator operands through CompareOperandRegister. Ladder blocks travel as 20
 * bytes packed into 10 registers, high byte first.
 */
#include "link/PlcRegisterServices.h"

#include "foundation/KroShared.h"

namespace q740 {

namespace {

// Drive signals a comparator can watch, by operand index 1..8.
constexpr quint16 kDriveSignalRegisters[] = {0x0C10, 0x0C11, 0x252C, 0x252D, 0x0501, 0x0C13, 0x0C1B, 0x0A02};

} // namespace

bool PlcRegisterServices::StopPlcForSerialControl(quint8 ADD, const std::function<bool()> &DriveStopped,
                                                  TKroModbus_Options Options, const bool *Cancel,
                                                  PlcStopOutcome *Outcome)
{
    // A caller without an Outcome still gets one to write to, so every path below sets outcome the
    // same way.
    PlcStopOutcome local;
    PlcStopOutcome &outcome = Outcome ? *Outcome : local;
    outcome = {};
    quint16 source = 0;
    if (!m_registers.ReadHoldingRegister(ADD, kRunSource, source, Options, Cancel))
        return false;
    outcome.source = source;
    // Source 3 already lets the PLC be stopped, so the run state is written directly and the
    // source is left alone.
    if (source == kPlcRunSourceValue) {
        const bool stopped = m_registers.WriteSingleRegister(ADD, kPlcRunState, 0, Options, Cancel);
        outcome.end = stopped ? PlcStopEnd::Stopped : PlcStopEnd::StopRefused;
        return stopped;
    }
    // DriveRunning is set before the check, so a running drive, or a missing DriveStopped, ends
    // with nothing written.
    outcome.end = PlcStopEnd::DriveRunning;
    if (!DriveStopped || !DriveStopped())
        return false;
    // From here on, a failed write of the source reports StopRefused, with the source still as
    // read.
    outcome.end = PlcStopEnd::StopRefused;
    if (!m_registers.WriteSingleRegister(ADD, kRunSource, kPlcRunSourceValue, Options, Cancel))
        return false;
    const bool stopped = m_registers.WriteSingleRegister(ADD, kPlcRunState, 0, Options, Cancel);
    // The source was changed: it goes back whatever became of the stop, also when the caller is
    // being cancelled meanwhile.
    const bool restored = m_registers.WriteSingleRegister(ADD, kRunSource, source, Options, nullptr);
    // Example: the stop written but the source not restored gives RestoreRefused and false; both
    // written gives Stopped and true.
    outcome.end = !restored ? PlcStopEnd::RestoreRefused : stopped ? PlcStopEnd::Stopped : PlcStopEnd::StopRefused;
    return stopped && restored;
}

bool PlcRegisterServices::readLive(quint8 address, quint16 reg, quint16 &value, const bool *cancel)
{
    RegisterServiceResult result;
    const bool ok = m_registers.ReadHoldingRegister(address, reg, value, result, kmoAllowIgnoreError, cancel);
    // Overwritten on every read, so a success clears an earlier error.
    m_lastLiveError = ok ? kmeNone : result.ResponseError;
    return ok;
}

bool PlcRegisterServices::readSwapped(quint8 address, quint16 reg, quint16 &T)
{
    quint16 word = 0;
    if (!readLive(address, reg, word))
        return false;
    // The word is swapped only after a successful read, so T is untouched on failure.
    T = SwapBytes(word);
    return true;
}

void PlcRegisterServices::PLC_STATUS(quint8 ADD, quint16 &T, const bool *Cancel)
{
    quint16 state = 0;
    // The read goes to a local, so T takes 9999 on failure whatever the read left in state.
    T = readLive(ADD, kPlcRunState, state, Cancel) ? state : kUnknownRunState;
}

bool PlcRegisterServices::PLC_I_STATUS(quint8 ADD, quint16 &T)
{
    return readLive(ADD, kInputStatus, T);
}

bool PlcRegisterServices::PLC_T_STATUS(quint8 ADD, quint16 &T)
{
    return readSwapped(ADD, kTimerStatus, T);
}

bool PlcRegisterServices::PLC_C_STATUS(quint8 ADD, quint16 &T)
{
    return readSwapped(ADD, kCounterStatus, T);
}

bool PlcRegisterServices::PLC_M_STATUS(quint8 ADD, quint16 &T)
{
    return readSwapped(ADD, kRelayStatus, T);
}

bool PlcRegisterServices::PLC_OPR_STATUS(quint8 ADD, quint16 &T)
{
    return readSwapped(ADD, kOperationStatus, T);
}

bool PlcRegisterServices::PLC_CMP_STATUS(quint8 ADD, quint16 &T)
{
    return readSwapped(ADD, kCompareStatus, T);
}

bool PlcRegisterServices::PLC_TIMER_REGISTER(quint8 ADD, quint8 TIMER_NO, quint16 &T, quint16 &T1, quint16 &MODE,
                                             const bool *Cancel)
{
    T = 0;
    T1 = 0;
    const int n = blockIndex(TIMER_NO, kTimerCount);
    // Timers take two value words each: timer 3 gives n = 2, values at 0x0F04 and 0x0F05, and
    // configuration at 0xA200 + 10 = 0xA20A.
    const quint16 value1 = quint16(kTimerValues + 2 * n);
    if (!readLive(ADD, value1, T, Cancel) || !readLive(ADD, quint16(value1 + 1), T1, Cancel))
        return false;
    quint16 config = 0;
    if (!readLive(ADD, quint16(kTimerConfig + 5 * n), config, Cancel))
        return false;
    // A failed read leaves MODE as it was; only T and T1 are zeroed first.
    MODE = quint16(config >> 8);
    return true;
}

bool PlcRegisterServices::PLC_COUNTER_REGISTER(quint8 ADD, quint8 COUNTER_NO, quint16 &T, const bool *Cancel)
{
    // Counters take one word each: counter 5 reads 0x0F10 + 4 = 0x0F14; numbers outside 1..8 read
    // counter 1.
    return readLive(ADD, quint16(kCounterValues + blockIndex(COUNTER_NO, kCounterCount)), T, Cancel);
}

bool PlcRegisterServices::PLC_ADD_SUBTRACT_REGISTER(quint8 ADD, quint8 ADD_SUBTRACT_NO, quint16 &T,
                                                    const bool *Cancel)
{
    return readLive(ADD, quint16(kAddSubtractValues + blockIndex(ADD_SUBTRACT_NO, kAddSubtractCount)), T, Cancel);
}

bool PlcRegisterServices::PLC_MULT_DIVIDE_REGISTER(quint8 ADD, quint8 MULT_DIVIDE_NO, quint16 &T,
                                                   const bool *Cancel)
{
    return readLive(ADD, quint16(kMultDivideValues + blockIndex(MULT_DIVIDE_NO, kMultDivideCount)), T, Cancel);
}

bool PlcRegisterServices::CompareOperandRegister(int kind, int index, quint16 &reg)
{
    // The index comes straight from the configuration's low four bits and counts from 0; an index
    // past the block count falls back to the first block's register. Kinds 0 and 1 both read a
    // timer's first value. Example: kind 2, index 3 gives 0x0F13; kind 1, index 3 gives 0x0F06;
    // kind 2, index 9 gives 0x0F10.
    switch (kind) {
    case 0:
    case 1: // timer: its value 1
        reg = quint16(kTimerValues + (index < kTimerCount ? 2 * index : 0));
        return true;
    case 2:
        reg = quint16(kCounterValues + (index < kCounterCount ? index : 0));
        return true;
    case 3:
        // Drive signals count from 1, so index 0 or above 8 has no register.
        if (index < 1 || index > int(std::size(kDriveSignalRegisters)))
            return false;
        reg = kDriveSignalRegisters[index - 1];
        return true;
    case 4:
        reg = quint16(kAddSubtractValues + (index < kAddSubtractCount ? index : 0));
        return true;
    case 5:
        reg = quint16(kMultDivideValues + (index < kMultDivideCount ? index : 0));
        return true;
    default:
        return false;
    }
}

bool PlcRegisterServices::PLC_COMPARE_A_REGISTER(quint8 ADD, quint8 COMPARE_A_NO, quint16 &T, quint16 &T1,
                                                 quint16 &T2, const bool *Cancel)
{
    Q_UNUSED(T2);
    quint16 config = 0;
    if (!readLive(ADD, quint16(kCompareConfig + 3 * blockIndex(COMPARE_A_NO, kCompareCount)), config, Cancel))
        return false;
    // Example: configuration 0x0023 gives kind 2 (counter) and index 3, so T is read from 0x0F13.
    const int kind = (config >> 4) & 0x0F;
    const int index = config & 0x0F;
    // The kind is passed back before the operand is looked up, so T1 is set even when the call
    // returns false.
    T1 = quint16(kind);
    quint16 reg = 0;
    if (!CompareOperandRegister(kind, index, reg)) {
        // No request failed here, so LastLiveError reports no link error for an operand without a
        // register.
        m_lastLiveError = kmeNone;
        return false;
    }
    return readLive(ADD, reg, T, Cancel);
}

// ---- Block and ladder transfers --------------------------------------------------------------

bool PlcRegisterServices::ReceivePlcBlock(quint8 ADD, quint16 Prm, std::span<quint16> T, const bool *Cancel)
{
    std::fill(T.begin(), T.end(), quint16(0));
    return m_registers.ReadHoldingRegisters(ADD, quint16(PlcRegisterOffset + Prm), T, TKroModbus_Options(),
                                            Cancel);
}

bool PlcRegisterServices::ReceivePlcLadder(quint8 ADD, quint16 Prm, LadderData &T, const bool *Cancel)
{
    T.fill(0);
    // Read into a local array so T stays all zeros when the read fails.
    std::array<quint16, 10> words{};
    if (!m_registers.ReadHoldingRegisters(ADD, quint16(PlcRegisterOffset + Prm), words, TKroModbus_Options(),
                                          Cancel))
        return false;
    T = RegistersToLadder(words);
    return true;
}

bool PlcRegisterServices::WritePlcBlock(quint8 ADD, quint16 Prm, std::span<const quint16> T, const bool *Cancel,
                                        RegisterServiceResult *Result)
{
    RegisterServiceResult result;
    const bool ok = m_registers.WriteMultipleRegisters(ADD, quint16(PlcRegisterOffset + Prm), T, result,
                                                       kmoAllowIgnoreError, Cancel);
    // The result is copied out only when the caller asked for it; the local one serves otherwise.
    if (Result)
        *Result = result;
    return ok;
}

bool PlcRegisterServices::WritePlcLadder(quint8 ADD, quint16 Prm, const LadderData &T, const bool *Cancel,
                                         RegisterServiceResult *Result)
{
    const std::array<quint16, 10> words = LadderToRegisters(T);
    return WritePlcBlock(ADD, Prm, words, Cancel, Result);
}

std::array<quint16, 10> PlcRegisterServices::LadderToRegisters(const LadderData &data)
{
    std::array<quint16, 10> words{};
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = JoinBytes(data[2 * i], data[2 * i + 1]);
    return words;
}

LadderData PlcRegisterServices::RegistersToLadder(std::span<const quint16, 10> words)
{
    LadderData data{};
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Example: word 0x1234 at i = 0 gives data[0] = 0x12 and data[1] = 0x34.
        data[2 * i] = quint8(words[i] >> 8);
        data[2 * i + 1] = quint8(words[i] & 0xFF);
    }
    return data;
}

} // namespace q740
