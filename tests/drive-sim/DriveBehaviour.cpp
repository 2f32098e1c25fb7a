/*
 * Simulates drives on top of a register bank. Text commands (identity, run, fault, ramp, clock,
 * resets) and Modbus writes change each unit's Motor state, and publish turns that state into the
 * status and monitor registers. A write reaches afterWrite, which handles a PLC clear or a
 * parameter reset and passes the rest to afterSet; afterSet takes the reset bit, follows the
 * command word and publishes. Time moves only through tick in real mode or "clock step", and both
 * end in advance, which ramps each output toward targetCentiHz and publishes. publish writes a
 * register only when its computed word changed or it is forced, and events wait in m_events until
 * takeEvents.
 */
#include "DriveBehaviour.h"

#include "ModbusFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace drivesim {

namespace {

// Status word bits.
constexpr uint16_t kRunning = 0x0001;
constexpr uint16_t kReverse = 0x0002;
constexpr uint16_t kReady = 0x0004;
constexpr uint16_t kFault = 0x0008;
constexpr uint16_t kWarningBit = 0x0010;
constexpr uint16_t kZeroSpeed = 0x0020;
constexpr uint16_t k440VUnit = 0x0040;
constexpr uint16_t kFrequencyAgree = 0x0080;
constexpr uint16_t kSetFrequencyAgree = 0x0100;
constexpr uint16_t kBaseblock = 0x1000;
constexpr uint16_t kReferenceNotFromComm = 0x2000;
constexpr uint16_t kSequenceNotFromComm = 0x4000;

// Command word bits.
constexpr uint16_t kRunBit = 0x0001;
constexpr uint16_t kReverseBit = 0x0002;
constexpr uint16_t kResetBit = 0x0008;

// These source values mean the serial line. Only with kSerialRunSource does the command word steer
// the motor, and only with kSerialFrequencySource is the frequency command the reference.
constexpr int kSerialRunSource = 2;
constexpr int kSerialFrequencySource = 3;
constexpr double kBaseCentiHz = 6000;         // rated voltage is reached at 60 Hz
// Used when the maximum frequency register holds 0.
constexpr double kDefaultMaximumCentiHz = 6000;
constexpr int kOverheatWarning = 4;           // "Over Heat 1"

// Models 33 and up count as 440 V units. They set the 440 V status bit and use a full current of
// 2.1 A, a rated voltage of 440 V and a DC bus of 622 V; lower models use 4.2 A, 220 V and 311 V.
bool is460V(int model)
{
    return model >= 33;
}

// 0, 1, ..., amplitude, ..., -amplitude, ... 0: a slow wander that starts where it is.
int triangle(long step, int amplitude)
{
    // The double modulo keeps at in 0 to period - 1 for the negative steps kAnalogIn2 passes. With
    // amplitude 5, step 7 gives at 7 and so 10 - 7 = 3, and step 17 gives 17 - 20 = -3.
    const long period = 4L * amplitude;
    const long at = ((step % period) + period) % period;
    if (at <= amplitude)
        return int(at);
    if (at <= 3L * amplitude)
        return int(2L * amplitude - at);
    return int(at - 4L * amplitude);
}

// 6000 hundredths print as "60.00".
std::string centiHzText(double centiHz)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", centiHz / 100.0);
    return text;
}

} // namespace

// Each Motor is reset before setIdentity and setRunning because both publish from it and read it
// through targetCentiHz. The stored model and software number are applied again so that the forced
// publish fills every monitor word.
void DriveBehaviour::loadDefaults()
{
    for (int unit : m_bank.units()) {
        m_bank.set(unit, kFrequencyCommand, 6000);    // 60.00 Hz
        m_bank.set(unit, kFrequencyReference, 6000);  // 60.00 Hz
        m_bank.set(unit, kFaultLog + 1, 12);          // an old fault and an older one
        m_bank.set(unit, kFaultLog + 2, 4);
        m_motors[unit] = Motor{};
        setIdentity(unit, m_bank.get(unit, kModelCode), m_bank.get(unit, kSoftwareNumber));
        setRunning(unit, false);
    }
}

// command treats any verb it does not name as "resets", so it must be given only verbs this
// accepts.
bool DriveBehaviour::handles(const std::string &verb)
{
    return verb == "identity" || verb == "run" || verb == "resets" || verb == "fault" || verb == "ramp"
        || verb == "clock";
}

// "*" means every unit and a number must name a known unit. Anything else returns an empty list
// with error set, which callers test for.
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
        // Both values go into 16-bit registers, hence the range 0 to 0xFFFF.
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
    if (verb == "fault") {
        if (words.size() != 3)
            return "ERR fault <unit>|* <code 1.." + std::to_string(kMaxFaultCode) + ">";
        const std::vector<int> units = unitsOf(words[1], error);
        if (units.empty())
            return error;
        const auto code = parseNumber(words[2]);
        if (!code || *code < 1 || *code > kMaxFaultCode)
            return "ERR bad fault code " + words[2] + " (1.." + std::to_string(kMaxFaultCode) + ")";
        for (int unit : units)
            injectFault(unit, int(*code));
        return "OK fault " + std::to_string(*code);
    }
    if (verb == "ramp") {
        char *end = nullptr;
        // strtod must use the whole word, so "2.5" gives 2.5 Hz per second while "2.5x", "0" and
        // anything above 100000 are refused.
        const double rate = words.size() == 2 ? std::strtod(words[1].c_str(), &end) : 0.0;
        if (words.size() != 2 || end == words[1].c_str() || *end != '\0' || !std::isfinite(rate) || rate <= 0
            || rate > 100000)
            return "ERR ramp <Hz per second, above 0>";
        m_rampHzPerSecond = rate;
        return "OK ramp " + words[1];
    }
    if (verb == "clock")
        return clockCommand(words);
    // resets
    if (words.size() != 2)
        return "ERR resets <unit>";
    const std::vector<int> units = unitsOf(words[1], error);
    // resets answers for one unit only: "*" over several units gets the usage text, and an unknown
    // unit gets its own error.
    if (units.size() != 1)
        return error.empty() ? "ERR resets <unit>" : error;
    // operator[] gives a unit that was never reset an empty list, so it answers "OK resets 0".
    const std::vector<int> &codes = m_resets[units.front()];
    std::string answer = "OK resets " + std::to_string(codes.size());
    for (int code : codes)
        answer += " " + std::to_string(code);
    return answer;
}

std::string DriveBehaviour::clockCommand(const std::vector<std::string> &words)
{
    const auto now = [this]() { return " t=" + std::to_string(long(std::llround(m_clockMs))); };
    if (words.size() == 1)
        return std::string("OK clock ") + (m_realTime ? "real" : "manual") + now();
    if (words.size() == 2 && (words[1] == "real" || words[1] == "manual")) {
        m_realTime = words[1] == "real";
        m_lastTickMs = -1; // real time resumes from the moment it is switched on
        return "OK clock " + words[1];
    }
    if (words.size() == 3 && words[1] == "step") {
        const auto ms = parseNumber(words[2]);
        // A step may be from 0 up to a day in milliseconds.
        if (!ms || *ms < 0 || *ms > 86400000)
            return "ERR clock step <milliseconds, 0 or more>";
        advance(double(*ms));
        return "OK clock step " + std::to_string(*ms) + now();
    }
    return "ERR clock | clock real|manual | clock step <ms>";
}

// Only writes with function 6 (one register) and function 16 (count registers) count; a write
// covers address to address + count - 1. A PLC clear is handled first and returns, so a write that
// also covers the reset register records no reset. The returned text is the event, or empty.
std::string DriveBehaviour::afterWrite(int unit, int function, int address, int count)
{
    if (function != 6 && function != 16)
        return {};
    if (function == 6)
        count = 1;
    afterSet(unit, address, count);
    if (kPlcClear >= address && kPlcClear < address + count && m_bank.get(unit, kPlcClear) == 1) {
        // The drive clears its PLC program and shows the command register as 0 again.
        m_bank.clearPlcProgram(unit);
        m_bank.set(unit, kPlcClear, 0);
        return "plc-clear unit=" + std::to_string(unit);
    }
    if (kResetParameter < address || kResetParameter >= address + count)
        return {};
    // The drive carries out the reset and shows the command register as 0 again.
    const int code = m_bank.get(unit, kResetParameter);
    m_resets[unit].push_back(code);
    m_bank.set(unit, kResetParameter, 0);
    return "reset unit=" + std::to_string(unit) + " code=" + std::to_string(code);
}

void DriveBehaviour::afterSet(int unit, int address, int count)
{
    // Tells whether the write range includes a register.
    const auto touches = [&](int reg) { return reg >= address && reg < address + count; };
    // A write to none of these registers leaves the motor as it is and publishes nothing.
    if (!touches(kOperationSignal) && !touches(kRunSource) && !touches(kFrequencySource)
        && !touches(kFrequencyCommand) && !touches(kMaximumFrequency))
        return;
    // The reset bit is taken only while the run source is the serial line.
    if (touches(kOperationSignal) && m_bank.get(unit, kRunSource) == kSerialRunSource) {
        const uint16_t word = m_bank.get(unit, kOperationSignal);
        if (word & kResetBit) {
            resetFault(unit);
            // The drive takes the reset and drops the bit, so the next reset is a new command
            // even for a master that sets the bit and never clears it.
            m_bank.set(unit, kOperationSignal, uint16_t(word & ~kResetBit));
        }
    }
    // Following and publishing here shows the write in the status word at once, not at the next
    // clock advance.
    followCommandWord(unit);
    publish(unit);
}

// Manual mode ignores wall time. A first tick, or a clock that went back, only sets the base, so
// ticks at 1000 and then 1250 advance the simulation by 250 ms.
void DriveBehaviour::tick(int64_t nowMs)
{
    if (!m_realTime)
        return;
    if (m_lastTickMs < 0 || nowMs < m_lastTickMs) {
        m_lastTickMs = nowMs;
        return;
    }
    const int64_t passed = nowMs - m_lastTickMs;
    if (passed <= 0)
        return;
    m_lastTickMs = nowMs;
    advance(double(passed));
}

// The swap empties m_events, so each event is handed over once.
std::vector<std::string> DriveBehaviour::takeEvents()
{
    std::vector<std::string> events;
    events.swap(m_events);
    return events;
}

std::string DriveBehaviour::summary() const
{
    std::string text = std::string("clock=") + (m_realTime ? "real" : "manual") + " t="
        + std::to_string(long(std::llround(m_clockMs))) + " ramp=" + centiHzText(m_rampHzPerSecond * 100);
    for (const auto &[unit, motor] : m_motors) {
        const uint16_t status = m_bank.get(unit, kStatusWord);
        text += " unit" + std::to_string(unit) + "=" + centiHzText(std::fabs(motor.outputCentiHz)) + "Hz";
        // The direction shown comes from the sign of the output, so a drive still ramping down
        // after a reverse command reads run-fwd.
        text += (status & kRunning) ? (motor.outputCentiHz < 0 ? ",run-rev" : ",run-fwd") : ",stopped";
        if (motor.fault)
            text += ",fault:" + std::to_string(motor.fault);
    }
    return text;
}

void DriveBehaviour::event(int unit, const std::string &what)
{
    m_events.push_back(what + " unit=" + std::to_string(unit) + " clock="
                       + std::to_string(long(std::llround(m_clockMs))));
}

double DriveBehaviour::maximumCentiHz(int unit) const
{
    const uint16_t maximum = m_bank.get(unit, kMaximumFrequency);
    return maximum == 0 ? kDefaultMaximumCentiHz : double(maximum);
}

// The target is 0 with no run command or with a fault. Otherwise the reference is capped at the
// maximum and negated in reverse: a command of 7000 with maximum register 0 gives min(7000, 6000),
// which is -6000 in reverse.
double DriveBehaviour::targetCentiHz(int unit) const
{
    const Motor &motor = m_motors.at(unit);
    if (!motor.runCommand || motor.fault)
        return 0;
    const int source = m_bank.get(unit, kFrequencySource);
    const double reference = source == kSerialFrequencySource ? m_bank.get(unit, kFrequencyCommand)
                                                              : m_bank.get(unit, kFrequencyReference);
    const double target = std::min(reference, maximumCentiHz(unit));
    return motor.reverse ? -target : target;
}

void DriveBehaviour::followCommandWord(int unit)
{
    // With another run source the command word is ignored, and only setRunning and injectFault
    // change the run command.
    if (m_bank.get(unit, kRunSource) != kSerialRunSource)
        return;
    Motor &motor = m_motors[unit];
    const uint16_t word = m_bank.get(unit, kOperationSignal);
    const bool run = word & kRunBit;
    const bool reverse = word & kReverseBit;
    if (reverse != motor.reverse)
        event(unit, reverse ? "reverse" : "forward");
    if (run != motor.runCommand)
        event(unit, run ? "run" : "stop");
    motor.runCommand = run;
    motor.reverse = reverse;
}

// step is in hundredths of a hertz: 10 Hz per second over 100 ms gives 10 × 100 / 1000 × 100 =
// 100, so 1 Hz.
void DriveBehaviour::advance(double ms)
{
    m_clockMs += ms;
    // Hz per second to hundredths of a hertz per millisecond.
    const double step = m_rampHzPerSecond * 100.0 / 1000.0 * ms;
    for (auto &[unit, motor] : m_motors) {
        followCommandWord(unit);
        const bool wasTurning = motor.outputCentiHz != 0;
        if (motor.fault) {
            // The output is off; the shaft runs down on its own, at half the ramp's rate.
            motor.outputCentiHz = 0;
            const double coast = step / 2;
            motor.speedCentiHz = std::fabs(motor.speedCentiHz) <= coast
                ? 0
                : motor.speedCentiHz - std::copysign(coast, motor.speedCentiHz);
        } else {
            const double target = targetCentiHz(unit);
            const double difference = target - motor.outputCentiHz;
            // Within one step the output lands exactly on the target, which the exact
            // frequency-agree comparison in publish needs.
            motor.outputCentiHz = std::fabs(difference) <= step ? target
                                                                : motor.outputCentiHz + std::copysign(step, difference);
            motor.speedCentiHz = motor.outputCentiHz;
            // "stopped" is raised only once a turning output has reached 0 with the run command
            // off.
            if (wasTurning && motor.outputCentiHz == 0 && !motor.runCommand)
                event(unit, "stopped");
        }
        // runMs counts time running or still turning. publish raises the overheat warning in
        // seconds 50 to 60 of each minute of it.
        if (motor.runCommand || motor.outputCentiHz != 0)
            motor.runMs += ms;
        publish(unit);
    }
}

// The forced publish rewrites every published word, including any set by hand, so the 440 V bit,
// current scale and DC bus follow the new model at once.
void DriveBehaviour::setIdentity(int unit, int model, int software)
{
    m_bank.set(unit, kModelCode, uint16_t(model));
    m_bank.set(unit, kSoftwareNumber, uint16_t(software));
    publish(unit, true);
}

void DriveBehaviour::setRunning(int unit, bool running)
{
    // The test's switch: the motor is at its reference, or stopped, at once.
    Motor &motor = m_motors[unit];
    if (running != motor.runCommand)
        event(unit, running ? "run" : "stop");
    motor.runCommand = running;
    // The command word gets the run bit with the current reverse bit, so followCommandWord on a
    // serial run source agrees with this switch.
    m_bank.set(unit, kOperationSignal, uint16_t(running ? kRunBit | (motor.reverse ? kReverseBit : 0) : 0));
    motor.outputCentiHz = targetCentiHz(unit);
    motor.speedCentiHz = motor.outputCentiHz;
    publish(unit, true);
}

void DriveBehaviour::injectFault(int unit, int code)
{
    Motor &motor = m_motors[unit];
    event(unit, "fault code=" + std::to_string(code));
    // Entry 0 holds the active fault and is shifted down only when it is not 0; the entry at
    // kFaultLog + 4 is lost. A log of 0, 12, 4 becomes 7, 12, 4 after fault 7.
    if (m_bank.get(unit, kFaultLog) != 0) {
        for (int i = 4; i > 0; --i)
            m_bank.set(unit, kFaultLog + i, m_bank.get(unit, kFaultLog + i - 1));
    }
    m_bank.set(unit, kFaultLog, uint16_t(code));
    motor.fault = code;
    // A trip drops the run command: a reset alone never starts the motor again.
    motor.runCommand = false;
    // Clearing the run bit keeps followCommandWord from taking the run command back at the next
    // advance.
    if (m_bank.get(unit, kRunSource) == kSerialRunSource)
        m_bank.set(unit, kOperationSignal, uint16_t(m_bank.get(unit, kOperationSignal) & ~kRunBit));
    motor.outputCentiHz = 0;
    publish(unit);
}

void DriveBehaviour::resetFault(int unit)
{
    Motor &motor = m_motors[unit];
    // A reset without an active fault leaves the log untouched. After the example above, a reset
    // turns 7, 12, 4 into 0, 7, 12, 4.
    if (!motor.fault)
        return;
    event(unit, "fault-reset code=" + std::to_string(motor.fault));
    motor.fault = 0;
    // The active fault becomes the newest entry of the log.
    for (int i = 4; i > 0; --i)
        m_bank.set(unit, kFaultLog + i, m_bank.get(unit, kFaultLog + i - 1));
    m_bank.set(unit, kFaultLog, 0);
}

void DriveBehaviour::publish(int unit, bool force)
{
    Motor &motor = m_motors[unit];
    const bool high = is460V(m_bank.get(unit, kModelCode));
    const double output = std::fabs(motor.outputCentiHz);
    const bool operating = !motor.fault && (motor.runCommand || motor.outputCentiHz != 0);
    const double target = targetCentiHz(unit);
    // At standstill the direction comes from the reverse command.
    const bool reverse = motor.outputCentiHz < 0 || (motor.outputCentiHz == 0 && motor.reverse);
    const bool agree = operating && motor.runCommand && motor.outputCentiHz == target;
    // operating requires no fault and a run command or a turning output; agree also needs the run
    // command and an output exactly at the target.
    const bool warm = operating && std::fmod(motor.runMs, 60000.0) >= 50000.0;

    uint16_t status = 0;
    status |= operating ? kRunning : 0;
    status |= reverse ? kReverse : 0;
    // A fault sets the fault and baseblock bits and clears ready.
    status |= motor.fault ? uint16_t(kFault | kBaseblock) : kReady;
    status |= warm ? kWarningBit : 0;
    status |= operating && output == 0 ? kZeroSpeed : 0;
    status |= high ? k440VUnit : 0;
    status |= agree ? uint16_t(kFrequencyAgree | kSetFrequencyAgree) : 0;
    status |= m_bank.get(unit, kFrequencySource) != kSerialFrequencySource ? kReferenceNotFromComm : 0;
    status |= m_bank.get(unit, kRunSource) != kSerialRunSource ? kSequenceNotFromComm : 0;

    // At 30 Hz on a 440 V unit, load is 0.5 and current is 21 × (0.4 + 0.3) = 14.7, which rounds
    // to 15, so 1.5 A.
    const double fullCurrent = high ? 21 : 42;     // × 0.1 A
    const double ratedVoltage = high ? 4400 : 2200; // × 0.1 V
    const double load = std::min(1.0, output / kBaseCentiHz);
    const double current = operating ? fullCurrent * (0.4 + 0.6 * load) : 0;
    // wander grows by one every 5 s. With amplitude 5, input 1 moves within 450 to 550 and input 2
    // moves the opposite way within 150 to 250.
    const long wander = long(m_clockMs / 5000.0); // the inputs move by one step each 5 s
    uint16_t terminals = 0x0080;                    // S8 closed (external fault input, normally closed)
    // S6 is closed from 20 s to 30 s of every 40 s of simulated time.
    if (std::fmod(m_clockMs, 40000.0) >= 20000.0 && std::fmod(m_clockMs, 40000.0) < 30000.0)
        terminals |= 0x0020;                        // S6: a slowly switching input

    const std::pair<int, double> words[] = {
        {kStatusWord, status},
        {kOutputFrequency, output},
        {kOutputCurrent, current},
        {kOutputVoltage, operating ? ratedVoltage * load : 0},
        {kDcBusVoltage, high ? 6220 : 3110}, // a rectified mains of 440 V or 220 V
        {kOutputPower, operating ? 7 * load : 0},                         // × 0.1 kW
        {kMotorSpeed, std::fabs(motor.speedCentiHz) * 30 / 100},          // four poles, no slip
        {kTerminals, terminals},
        {kWarning, warm ? kOverheatWarning : 0},
        {kRelays, (motor.fault ? 0x0004 : 0x0001) | (operating ? 0x0002 : 0)}, // ready, running, fault
        {kAnalogOut1, std::min(1000.0, output / maximumCentiHz(unit) * 1000)}, // × 0.1 %
        {kAnalogOut2, current / fullCurrent * 1000},
        {kAnalogIn1, 500 + 10 * triangle(wander, 5)},
        {kAnalogIn2, 200 + 10 * triangle(-wander, 5)},
    };
    for (const auto &[address, value] : words) {
        // Each value is rounded to the nearest whole number and stored as a 16-bit word.
        const auto word = uint16_t(std::lround(value));
        const auto it = motor.published.find(address);
        // A word is written when forced, when it was never published, or when it differs from the
        // last word published to that address.
        if (force || it == motor.published.end() || it->second != word) {
            m_bank.set(unit, address, word);
            motor.published[address] = word;
        }
    }
    // The reference the drive works to: the frequency command while it comes from the line.
    if (m_bank.get(unit, kFrequencySource) == kSerialFrequencySource)
        m_bank.set(unit, kFrequencyReference,
                   uint16_t(std::min<double>(m_bank.get(unit, kFrequencyCommand), maximumCentiHz(unit))));
}

} // namespace drivesim
