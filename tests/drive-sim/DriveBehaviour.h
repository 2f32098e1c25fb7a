#pragma once

#include "RegisterBank.h"

#include <map>
#include <string>
#include <vector>

namespace drivesim {

// What makes the register map behave like a drive: its identity (model code and software number,
// with the registers that follow from them), the monitor signals of a stopped or running motor
// with plausible values, and the parameter-reset command, whose writes are recorded per unit.
class DriveBehaviour
{
public:
    explicit DriveBehaviour(RegisterBank &bank) : m_bank(bank) {}

    // Registers of the drive's identity and monitor signals.
    static constexpr int kModelCode = 0x0D00;
    static constexpr int kSoftwareNumber = 0x0D01;
    static constexpr int kResetParameter = 0x0D08;
    static constexpr int kOperationSignal = 0x2501;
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
    static constexpr int kAnalogIn1 = 0x252C;

    // Every unit: the monitor signals of a stopped drive of the identity the bank holds.
    void loadDefaults();

    static bool handles(const std::string &verb);
    // "identity UNIT|* MODEL SOFTWARE", "run UNIT|* on|off", "resets UNIT".
    std::string command(const std::vector<std::string> &words);

    // After a write request of unit was carried out: what the drive makes of it, as a log event
    // text (empty when the write touched no command register).
    std::string afterWrite(int unit, int function, int address, int count);

private:
    void setIdentity(int unit, int model, int software);
    void setRunning(int unit, bool running);
    std::vector<int> unitsOf(const std::string &word, std::string &error) const;

    RegisterBank &m_bank;
    std::map<int, std::vector<int>> m_resets; // per unit, the reset codes in the order written
};

} // namespace drivesim
