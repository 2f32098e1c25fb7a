#pragma once

#include "RegisterBank.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace drivesim {

// What makes the register map behave like a drive: its identity (model code and software number,
// with the registers that follow from them), a motor that runs from the command word or the `run`
// command, ramps its output frequency on the simulator's own clock and trips on injected faults,
// the monitor signals that follow it, the parameter-reset command, whose writes are recorded
// per unit, and the PLC's clear command.
class DriveBehaviour
{
public:
    explicit DriveBehaviour(RegisterBank &bank) : m_bank(bank) {}

    // Registers of the drive's identity, its command sources and its monitor signals.
    static constexpr int kRunSource = 0x0002;       // 2: the command word starts and stops the motor
    static constexpr int kFrequencySource = 0x0005; // 3: the frequency command is the reference
    static constexpr int kMaximumFrequency = 0x0102; // × 0.01 Hz; 0 stands for 60.00 Hz
    static constexpr int kModelCode = 0x0D00;
    static constexpr int kSoftwareNumber = 0x0D01;
    static constexpr int kResetParameter = 0x0D08;
    static constexpr int kOperationSignal = 0x2501; // bit 0 run, bit 1 reverse, bit 3 fault reset
    static constexpr int kFrequencyCommand = 0x2502;
    static constexpr int kStatusWord = 0x2520;
    static constexpr int kTerminals = 0x2522;
    static constexpr int kFrequencyReference = 0x0C10;
    static constexpr int kOutputFrequency = 0x0C11;
    static constexpr int kOutputCurrent = 0x0C12;
    static constexpr int kOutputVoltage = 0x0C13;
    static constexpr int kDcBusVoltage = 0x0C14;
    static constexpr int kOutputPower = 0x0C15;
    static constexpr int kMotorSpeed = 0x0C16;
    static constexpr int kFaultLog = 0x0C2D; // five words, the most recent first
    static constexpr int kWarning = 0x2528;
    static constexpr int kRelays = 0x2529;
    static constexpr int kAnalogOut1 = 0x252A;
    static constexpr int kAnalogOut2 = 0x252B;
    static constexpr int kAnalogIn1 = 0x252C;
    static constexpr int kAnalogIn2 = 0x252D;
    static constexpr int kPlcClear = 0xA601; // 1: the PLC program is cleared

    // The codes of the fault signals' range.
    static constexpr int kMaxFaultCode = 45;
    static constexpr double kDefaultRampHzPerSecond = 10.0;

    // Every unit: the monitor signals of a stopped drive of the identity the bank holds.
    void loadDefaults();

    static bool handles(const std::string &verb);
    // "identity UNIT|* MODEL SOFTWARE", "run UNIT|* on|off", "resets UNIT", "fault UNIT|* CODE",
    // "ramp HZ_PER_S", "clock step MS", "clock real|manual", "clock".
    std::string command(const std::vector<std::string> &words);

    // After a write request of unit was carried out: what the drive makes of it. Returns the log
    // event text of a parameter reset or of a cleared PLC program (empty when the write touched
    // neither command register); motor events go to takeEvents().
    std::string afterWrite(int unit, int function, int address, int count);
    // After registers were set through the control channel (unit -1: every unit): the motor takes
    // a new command word, source or reference at once.
    void afterSet(int unit, int address, int count);

    // The real-time clock's turn: moves the motion on by the real time passed since the last call,
    // unless the clock is manual.
    void tick(int64_t nowMs);
    // Motor events since the last call ("run unit=1 ..."), for the log.
    std::vector<std::string> takeEvents();
    // One line of the motors' state for the status command.
    std::string summary() const;

private:
    struct Motor
    {
        double outputCentiHz = 0; // what the drive puts out
        double speedCentiHz = 0;  // the shaft, which coasts on after a trip
        bool runCommand = false;
        bool reverse = false;
        int fault = 0;            // the active fault code, 0: none
        double runMs = 0;         // time spent running, which warms the drive up
        std::map<int, uint16_t> published; // the words last put into the registers
    };

    void setIdentity(int unit, int model, int software);
    void setRunning(int unit, bool running);
    void injectFault(int unit, int code);
    void resetFault(int unit);
    // The command word acts while the run source is serial; reads its run and reverse bits.
    void followCommandWord(int unit);
    void advance(double ms);
    double targetCentiHz(int unit) const;
    double maximumCentiHz(int unit) const;
    // Writes the signals of the motor's state; a word is only rewritten when its value changes, so
    // a `set` of a signal holds until the motor moves it, unless force.
    void publish(int unit, bool force = false);
    void event(int unit, const std::string &what);
    std::vector<int> unitsOf(const std::string &word, std::string &error) const;
    std::string clockCommand(const std::vector<std::string> &words);

    RegisterBank &m_bank;
    std::map<int, std::vector<int>> m_resets; // per unit, the reset codes in the order written
    std::map<int, Motor> m_motors;
    std::vector<std::string> m_events;
    double m_clockMs = 0; // the simulator's own time
    bool m_realTime = true;
    int64_t m_lastTickMs = -1;
    double m_rampHzPerSecond = kDefaultRampHzPerSecond;
};

} // namespace drivesim
