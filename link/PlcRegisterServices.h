#pragma once

// The drive-PLC register services: the live values of the drive's built-in PLC (run state, status
// words, timers, counters, arithmetic blocks, comparators) at their fixed registers, and the block
// and ladder transfers of the PLC program. All go through the register services, to the device
// address the caller gives.

#include "link/LinkRegisterServices.h"

#include <array>
#include <functional>
#include <span>

// One ladder cell block as the drive's PLC keeps it: 20 bytes on 10 consecutive registers, byte 2i
// the high byte and byte 2i + 1 the low byte of register i.
using LadderData = std::array<quint8, 20>;

// Added to the register numbers of the PLC block and ladder transfers; 0 on this drive.
inline constexpr quint16 PlcRegisterOffset = 0;

namespace q740 {

// How stopping the PLC logic for serial control ended.
enum class PlcStopEnd {
    Stopped,        // the PLC run state was written 0 (and the source, if changed, written back)
    SourceNotRead,  // the run-command source could not be read: nothing written
    DriveRunning,   // the drive runs (or its state could not be read): nothing written
    StopRefused,    // a write of the source or of the run state failed; the source is as it was
    RestoreRefused, // the source was set to 3 and could not be written back to its old value
};

struct PlcStopOutcome
{
    PlcStopEnd end = PlcStopEnd::SourceNotRead;
    quint16 source = 0; // the run-command source as read
};

class PlcRegisterServices
{
public:
    explicit PlcRegisterServices(LinkRegisterServices &registers) : m_registers(registers) {}

    // Registers of the PLC's live values and run control.
    static constexpr quint16 kPlcRunState = 0xA600;  // 0 stopped, 1 running; written 1 runs, 0 stops
    static constexpr quint16 kPlcClear = 0xA601;     // written 1 clears the PLC program
    // The first of the live state words (inputs, then timers, counters, M, F, G, Q, AS and MD).
    static constexpr quint16 kInputStatus = 0xA401;
    static constexpr quint16 kTimerStatus = 0xA402;
    static constexpr quint16 kCounterStatus = 0xA403;
    static constexpr quint16 kRelayStatus = 0xA404;
    static constexpr quint16 kOperationStatus = 0xA405;
    static constexpr quint16 kCompareStatus = 0xA406;
    static constexpr quint16 kTimerValues = 0x0F00;     // two words per timer
    static constexpr quint16 kCounterValues = 0x0F10;
    static constexpr quint16 kAddSubtractValues = 0x0F18;
    static constexpr quint16 kMultDivideValues = 0x0F1C;
    static constexpr quint16 kTimerConfig = 0xA200;     // five words per timer, mode in the high byte
    static constexpr quint16 kCompareConfig = 0xA248;   // three words per comparator
    // T's value when the run state could not be read.
    static constexpr quint16 kUnknownRunState = 9999;

    // How many blocks of each kind the PLC has; a number outside 1..count addresses block 1.
    static constexpr int kTimerCount = 8;
    static constexpr int kCounterCount = 8;
    static constexpr int kAddSubtractCount = 4;
    static constexpr int kMultDivideCount = 4;
    static constexpr int kCompareCount = 8;

    // Every live-value read below takes an optional cancel flag (a poll cut short ends at the
    // request's next wait) and answers its errors Ignore without a dialog; LastLiveError() tells
    // how the last of those reads ended, so a caller can tell a read cut short or refused as
    // "link busy" (kmeCancelled, kmeLinkBusy) from a drive that did not answer.
    TKroModbus_CheckResponseError LastLiveError() const { return m_lastLiveError; }

    // The run state into T; T := 9999 when it could not be read.
    void PLC_STATUS(quint8 ADD, quint16 &T, const bool *Cancel = nullptr);
    // The input status word as read.
    bool PLC_I_STATUS(quint8 ADD, quint16 &T);
    // The status words of timers, counters, relays, operations and comparators: the first byte on
    // the wire becomes the low byte of T.
    bool PLC_T_STATUS(quint8 ADD, quint16 &T);
    bool PLC_C_STATUS(quint8 ADD, quint16 &T);
    bool PLC_M_STATUS(quint8 ADD, quint16 &T);
    bool PLC_OPR_STATUS(quint8 ADD, quint16 &T);
    bool PLC_CMP_STATUS(quint8 ADD, quint16 &T);

    // Timer n (1..8): value 1 into T, value 2 into T1 (both 0 first) and the mode byte (the high
    // byte of its configuration word) into MODE; false at the first read that fails.
    bool PLC_TIMER_REGISTER(quint8 ADD, quint8 TIMER_NO, quint16 &T, quint16 &T1, quint16 &MODE,
                            const bool *Cancel = nullptr);
    bool PLC_COUNTER_REGISTER(quint8 ADD, quint8 COUNTER_NO, quint16 &T, const bool *Cancel = nullptr);
    bool PLC_ADD_SUBTRACT_REGISTER(quint8 ADD, quint8 ADD_SUBTRACT_NO, quint16 &T, const bool *Cancel = nullptr);
    bool PLC_MULT_DIVIDE_REGISTER(quint8 ADD, quint8 MULT_DIVIDE_NO, quint16 &T, const bool *Cancel = nullptr);
    // Comparator n (1..8): T1 := the operand kind (bits 4 to 7 of its configuration word), T := the
    // current value of the operand the low four bits number. False when a read fails or the
    // operand has no live register. T2 is not written.
    bool PLC_COMPARE_A_REGISTER(quint8 ADD, quint8 COMPARE_A_NO, quint16 &T, quint16 &T1, quint16 &T2,
                                const bool *Cancel = nullptr);

    // The drive's run-command source (parameter 00-02); 3 makes the PLC the source, which also
    // lets the PLC logic be stopped while the drive runs.
    static constexpr quint16 kRunSource = 0x0002;
    static constexpr quint16 kPlcRunSourceValue = 3;
    // The maximum output frequency (parameter 01-02, 0.01 Hz), which scales the comparators'
    // frequency values.
    static constexpr quint16 kMaxFrequency = 0x0102;

    // Stops the PLC logic of ADD before the PC takes serial control of it, with no dialog and
    // without going online or picking a node: reads the run-command source V; with V = 3 writes
    // 0 to the PLC run state; otherwise, when DriveStopped says the drive is stopped, sets the
    // source to 3, the run state to 0 and the source back to V (only once it was set). Errors end
    // it quietly (Options should ask for that); true when every request made succeeded and the PLC
    // was stopped. Outcome (may be null) says how it ended, with the source read.
    bool StopPlcForSerialControl(quint8 ADD, const std::function<bool()> &DriveStopped, TKroModbus_Options Options,
                                 const bool *Cancel, PlcStopOutcome *Outcome = nullptr);

    // The live-value register of a comparator operand; false when the kind and index have none.
    static bool CompareOperandRegister(int kind, int index, quint16 &reg);

    // T := zeros, then one block read of all of T from PlcRegisterOffset + Prm; a failure shows
    // the error dialog (Retry or Abort).
    bool ReceivePlcBlock(quint8 ADD, quint16 Prm, std::span<quint16> T, const bool *Cancel);
    // The same for one ladder block of 10 registers, each register split high byte first.
    bool ReceivePlcLadder(quint8 ADD, quint16 Prm, LadderData &T, const bool *Cancel);
    // One block write of T from PlcRegisterOffset + Prm; errors are answered Ignore without a
    // dialog and a failed block is written register by register (Result lists the registers
    // that were not written).
    bool WritePlcBlock(quint8 ADD, quint16 Prm, std::span<const quint16> T, const bool *Cancel,
                       RegisterServiceResult *Result = nullptr);
    bool WritePlcLadder(quint8 ADD, quint16 Prm, const LadderData &T, const bool *Cancel,
                        RegisterServiceResult *Result = nullptr);

    // The 10 register words of a ladder block and back.
    static std::array<quint16, 10> LadderToRegisters(const LadderData &data);
    static LadderData RegistersToLadder(std::span<const quint16, 10> words);

private:
    // One register with errors answered Ignore (no dialog) and no cancel flag.
    bool readLive(quint8 address, quint16 reg, quint16 &value, const bool *cancel = nullptr);
    bool readSwapped(quint8 address, quint16 reg, quint16 &T);
    static int blockIndex(int number, int count) { return (number >= 1 && number <= count) ? number - 1 : 0; }

    LinkRegisterServices &m_registers;
    TKroModbus_CheckResponseError m_lastLiveError = kmeNone;
};

} // namespace q740
