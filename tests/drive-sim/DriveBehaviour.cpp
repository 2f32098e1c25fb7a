#include "DriveBehaviour.h"

#include "ModbusFrame.h"

namespace drivesim {

namespace {

// Status word bits.
constexpr uint16_t kRunning = 0x0001;
constexpr uint16_t kFrequencyAgree = 0x0080;
constexpr uint16_t kSetFrequencyAgree = 0x0100;
constexpr uint16_t k440VUnit = 0x0040;

bool is460V(int model)
{
    return model >= 33;
}

} // namespace

void DriveBehaviour::loadDefaults()
{
    for (int unit : m_bank.units()) {
        m_bank.set(unit, kFrequencyCommand, 6000);    // 60.00 Hz
        m_bank.set(unit, kFrequencyReference, 6000);  // 60.00 Hz
        m_bank.set(unit, kTerminals, 0x0080);         // S8 closed (external fault input, normally closed)
        m_bank.set(unit, kFaultLog + 1, 12);          // an old fault and an older one
        m_bank.set(unit, kFaultLog + 2, 4);
        m_bank.set(unit, kRelays, 0x0001);            // relay 1: ready
        m_bank.set(unit, kAnalogIn1, 500);            // 50.0 %
        m_bank.set(unit, kAnalogIn1 + 1, 200);        // 20.0 %
        setIdentity(unit, m_bank.get(unit, kModelCode), m_bank.get(unit, kSoftwareNumber));
        setRunning(unit, false);
    }
}

bool DriveBehaviour::handles(const std::string &verb)
{
    return verb == "identity" || verb == "run" || verb == "resets";
}

std::vector<int> DriveBehaviour::unitsOf(const std::string &word, std::string &error) const
{
    if (word == "*")
        return m_bank.units();
    const auto unit = parseNumber(word);
    if (!unit || !m_bank.hasUnit(int(*unit))) {
        error = "ERR unknown unit " + word;
        return {};
    }
    return {int(*unit)};
}

std::string DriveBehaviour::command(const std::vector<std::string> &words)
{
    const std::string &verb = words[0];
    std::string error;
    if (verb == "identity") {
        if (words.size() != 4)
            return "ERR identity <unit>|* <model code> <software number>";
        const std::vector<int> units = unitsOf(words[1], error);
        if (units.empty())
            return error;
        const auto model = parseNumber(words[2]);
        const auto software = parseNumber(words[3]);
        if (!model || *model < 0 || *model > 0xFFFF)
            return "ERR bad model code " + words[2];
        if (!software || *software < 0 || *software > 0xFFFF)
            return "ERR bad software number " + words[3];
        for (int unit : units)
            setIdentity(unit, int(*model), int(*software));
        return "OK identity " + std::to_string(*model) + " " + std::to_string(*software);
    }
    if (verb == "run") {
        if (words.size() != 3 || (words[2] != "on" && words[2] != "off"))
            return "ERR run <unit>|* on|off";
        const std::vector<int> units = unitsOf(words[1], error);
        if (units.empty())
            return error;
        for (int unit : units)
            setRunning(unit, words[2] == "on");
        return "OK run " + words[2];
    }
    // resets
    if (words.size() != 2)
        return "ERR resets <unit>";
    const std::vector<int> units = unitsOf(words[1], error);
    if (units.size() != 1)
        return error.empty() ? "ERR resets <unit>" : error;
    const std::vector<int> &codes = m_resets[units.front()];
    std::string answer = "OK resets " + std::to_string(codes.size());
    for (int code : codes)
        answer += " " + std::to_string(code);
    return answer;
}

std::string DriveBehaviour::afterWrite(int unit, int function, int address, int count)
{
    if (function != 6 && function != 16)
        return {};
    if (function == 6)
        count = 1;
    if (kResetParameter < address || kResetParameter >= address + count)
        return {};
    // The drive carries out the reset and shows the command register as 0 again.
    const int code = m_bank.get(unit, kResetParameter);
    m_resets[unit].push_back(code);
    m_bank.set(unit, kResetParameter, 0);
    return "reset unit=" + std::to_string(unit) + " code=" + std::to_string(code);
}

void DriveBehaviour::setIdentity(int unit, int model, int software)
{
    m_bank.set(unit, kModelCode, uint16_t(model));
    m_bank.set(unit, kSoftwareNumber, uint16_t(software));
    uint16_t status = m_bank.get(unit, kStatusWord);
    status = is460V(model) ? uint16_t(status | k440VUnit) : uint16_t(status & ~k440VUnit);
    m_bank.set(unit, kStatusWord, status);
    // A rectified mains of 220 V or 440 V.
    m_bank.set(unit, kDcBusVoltage, is460V(model) ? 6220 : 3110);
    if (m_bank.get(unit, kStatusWord) & kRunning)
        setRunning(unit, true);
}

void DriveBehaviour::setRunning(int unit, bool running)
{
    const bool high = is460V(m_bank.get(unit, kModelCode));
    uint16_t status = m_bank.get(unit, kStatusWord);
    const uint16_t runBits = kRunning | kFrequencyAgree | kSetFrequencyAgree;
    status = running ? uint16_t(status | runBits) : uint16_t(status & ~runBits);
    m_bank.set(unit, kStatusWord, status);
    const uint16_t reference = m_bank.get(unit, kFrequencyReference); // × 0.01 Hz
    m_bank.set(unit, kOperationSignal, running ? 0x0001 : 0x0000);
    m_bank.set(unit, kOutputFrequency, running ? reference : 0);
    m_bank.set(unit, kOutputCurrent, running ? (high ? 21 : 42) : 0);      // × 0.1 A
    m_bank.set(unit, kOutputVoltage, running ? (high ? 4400 : 2200) : 0);  // × 0.1 V
    m_bank.set(unit, kOutputPower, running ? 7 : 0);                       // × 0.1 kW
    // A four-pole motor without slip: rpm = Hz × 30.
    m_bank.set(unit, kMotorSpeed, running ? uint16_t(reference * 30 / 100) : 0);
    m_bank.set(unit, kAnalogOut1, running ? 1000 : 0);                     // × 0.1 %
}

} // namespace drivesim
