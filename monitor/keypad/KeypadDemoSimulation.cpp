/*
 * Simulates the drive and motor of the keypad demonstration from a parameter table, with each
 * missing parameter replaced by a fixed default. The keys and 3-wire buttons only set the run and
 * direction flags in the shared KeypadDemoState. ControlLoopTick turns inputs and flags into a
 * reference, a signed target and the stopping state. RampTick moves SimOutputFrequency towards
 * that target, and DisplayTick derives the shown frequency, current, voltage, speed and direction
 * LEDs from it. ControlLoopTick in turn reads the SimShownFrequency that DisplayTick wrote, and
 * every tick resets what it owns when main power is off.
 */
#include "monitor/keypad/KeypadDemoSimulation.h"

#include "model/VarDrive.h"

#include <algorithm>
#include <cmath>

namespace q740 {

namespace {

// Rounds to the given number of decimals, halves away from zero as std::round does:
// rounded(1.23456, 3) gives 1.235.
double rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// Group 0 maps to 'A', 1 to 'B', and so on, matching the group letters stored in the table rows.
QChar groupLetter(int group)
{
    return QChar(char16_t(u'A' + group));
}

} // namespace

// Rows are numbered from 1 to count() and the first row matching all three keys wins; a column
// outside the table's value columns fails before any row is read.
bool FindParameterValue(const PrmTable &table, int column, QChar group, QChar subKey, int number, double &value)
{
    value = 0.0;
    if (column < 0 || column >= kValueColumns)
        return false;
    for (int row = 1; row <= table.count(); ++row) {
        const PRM_REC *record = table.row(row);
        if (record && record->Menu == group && record->Menu_Sub == subKey && record->PRMNUM == number) {
            // The raw Currency value divided by 10000 gives the value as a double in the row's own
            // scale.
            value = double(record->Value_Index[std::size_t(column)].raw()) / 10000.0;
            return true;
        }
    }
    return false;
}

KeypadDemoSimulation::KeypadDemoSimulation(KeypadDemoState &state)
    : m_state(&state)
{
}

void KeypadDemoSimulation::setParameters(const PrmTable *table, int column)
{
    m_table = table;
    m_column = column;
}

bool KeypadDemoSimulation::parameter(int group, int number, double &value) const
{
    value = 0.0;
    // Every lookup uses sub-key '1', so group 1, number 2 is the row 'B', '1', 2.
    return m_table && FindParameterValue(*m_table, m_column, groupLetter(group), QLatin1Char('1'), number, value);
}

double KeypadDemoSimulation::MaximumFrequency() const
{
    double maximum = 0.0;
    // The same parameter as readMotorData's maximum, but read fresh from the table on each call
    // instead of taken from the state.
    return parameter(1, 2, maximum) ? maximum : 60.0;
}

// ---- Keys -------------------------------------------------------------------------------------

void KeypadDemoSimulation::RunKey()
{
    if (m_inputs.RunStop != DemoRunStopSource::Keypad)
        return;
    // The run follows the direction last chosen with FWD/REV, so exactly one of the two run flags
    // is set.
    m_state->SimRunReverse = m_state->SimReverseDirection;
    m_state->SimRunForward = !m_state->SimReverseDirection;
}

void KeypadDemoSimulation::FwdRevKey()
{
    if (m_inputs.RunStop != DemoRunStopSource::Keypad)
        return;
    m_state->SimReverseDirection = !m_state->SimReverseDirection;
    // A stopped drive only remembers the new direction; the next RUN starts in it.
    if (RunCommand()) {
        m_state->SimRunReverse = m_state->SimReverseDirection;
        m_state->SimRunForward = !m_state->SimReverseDirection;
    }
}

void KeypadDemoSimulation::StopKey()
{
    m_state->SimRunForward = false;
    m_state->SimRunReverse = false;
    // S1 and S2 are cleared here as well, so a 2-wire run does not restart on the next control
    // loop tick.
    m_inputs.S1 = false;
    m_inputs.S2 = false;
}

void KeypadDemoSimulation::S7Switched()
{
    if (m_inputs.RunStop == DemoRunStopSource::ThreeWire)
        m_state->SimReverseDirection = !m_state->SimReverseDirection;
}

void KeypadDemoSimulation::StartButton()
{
    if (m_inputs.RunStop != DemoRunStopSource::ThreeWire)
        return;
    // START reads the switch position directly rather than SimReverseDirection.
    m_state->SimRunReverse = m_inputs.S7;
    m_state->SimRunForward = !m_inputs.S7;
}

void KeypadDemoSimulation::StopButton()
{
    if (m_inputs.RunStop != DemoRunStopSource::ThreeWire)
        return;
    m_state->SimRunForward = false;
    m_state->SimRunReverse = false;
}

double KeypadDemoSimulation::SetKeypadReference(double hertz)
{
    // For example 75 Hz with a maximum of 60 Hz is stored and returned as 60.
    m_state->SimReference = std::clamp(hertz, 0.0, MaximumFrequency());
    return m_state->SimReference;
}

// ---- Control loop -----------------------------------------------------------------------------

double KeypadDemoSimulation::InputLevel(double v, double gain, double bias, double fullScale)
{
    // Gain 0 with bias 100 selects the inverted line, e.g. v = 2.5 gives 750. Otherwise gain 100
    // and bias 0 give v = 5 → 500 on the 0.1 % scale; on the 100 scale a level above 100 is cut to
    // 100.
    v = std::clamp(v, 0.0, 10.0);
    double level = 0.0;
    if (gain == 0.0 && bias == 100.0)
        level = (10.0 - v) * 100.0; // the inverted characteristic
    else
        level = (bias / 10.0 + v * (gain - bias) / 100.0) * 100.0;
    // A level beyond the channel's full scale would ask for more than the maximum frequency.
    return std::clamp(level, 0.0, fullScale);
}

void KeypadDemoSimulation::readMotorData()
{
    KeypadDemoState &s = *m_state;
    double value = 0.0;
    // Defaults of 60 Hz, 230 V and 10 A stand in for missing motor parameters.
    s.SimMaxFrequency = parameter(1, 2, value) ? value : 60.0;
    s.SimMotorVoltage = parameter(2, 4, value) ? value : 230.0;
    s.SimMotorCurrent = parameter(2, 1, value) ? value : 10.0;
}

void KeypadDemoSimulation::readRampSteps()
{
    KeypadDemoState &s = *m_state;
    // Hz per ramp tick is maximum ÷ time ÷ 50: 60 Hz over 10 s gives 0.12. A missing time gives a
    // fixed 1 Hz per tick.
    const auto step = [&s](bool found, double seconds) {
        if (!found)
            return 1.0;
        // A ramp of no time takes a hundredth of a second per hertz.
        const double hertz = seconds <= 0.0 ? s.SimMaxFrequency * 100.0 / 50.0 : s.SimMaxFrequency / seconds / 50.0;
        return rounded(hertz, 3);
    };
    double seconds = 0.0;
    bool found = parameter(0, 14, seconds);
    s.SimAccelStep = step(found, seconds);
    found = parameter(0, 15, seconds);
    s.SimDecelStep = step(found, seconds);
}

void KeypadDemoSimulation::readInputs()
{
    KeypadDemoState &s = *m_state;
    s.SimAI1Level = InputLevel(m_inputs.A1Volts, s.SimAI1Gain, s.SimAI1Bias, kVoltageLevelScale);
    // 4 to 20 mA is mapped onto 0 to 1 before the characteristic, so 12 mA with gain 100 and bias
    // 0 gives a level of 50.
    s.SimAI2Level = InputLevel((m_inputs.A2MilliAmps - 4.0) / 16.0, s.SimAI2Gain, s.SimAI2Bias, kCurrentLevelScale);
    // The potentiometer shares AI1's gain and bias; 100 % becomes v = 10.
    s.SimPotLevel = InputLevel(m_inputs.PotentiometerPercent / 10.0, s.SimAI1Gain, s.SimAI1Bias, kVoltageLevelScale);
}

void KeypadDemoSimulation::readGainsAndBiases()
{
    KeypadDemoState &s = *m_state;
    // An input whose signal type parameter exists starts from 100 % gain and no bias, then takes
    // its gain and bias parameters where they exist.
    const auto characteristic = [this](int type, int gainNumber, int biasNumber, double &gain, double &bias) {
        double value = 0.0;
        // Without the input's signal type parameter the gain and bias keep their previous values,
        // which start at 0.
        if (!parameter(4, type, value))
            return;
        gain = parameter(4, gainNumber, value) ? value : 100.0;
        bias = parameter(4, biasNumber, value) ? value : 0.0;
    };
    characteristic(0, 2, 3, s.SimAI1Gain, s.SimAI1Bias);
    characteristic(5, 7, 8, s.SimAI2Gain, s.SimAI2Bias);
}

void KeypadDemoSimulation::ControlLoopTick()
{
    KeypadDemoState &s = *m_state;
    if (!m_inputs.MainPower) {
        s.SimStopping = false;
        s.SimRunForward = false;
        s.SimRunReverse = false;
        m_display.FanOn = false;
        return;
    }
    // The motor's data change only while it stands still (and are read once in any case: a ramp
    // from a maximum of 0 would never move).
    if ((!RunCommand() && std::abs(s.SimOutputFrequency) < 0.01) || s.SimMaxFrequency <= 0.0)
        readMotorData();
    // The ramp steps are re-read each tick, so a changed acceleration time acts even during a run.
    readRampSteps();
    s.SimKeypadReference = m_inputs.Reference == DemoReferenceSource::Keypad;
    s.SimKeypadRunStop = m_inputs.RunStop == DemoRunStopSource::Keypad;

    double maximum = 0.0;
    const bool hasMaximum = parameter(1, 2, maximum);
    if (!s.SimKeypadReference) {
        s.SimReference = 0.0;
        if (hasMaximum) {
            switch (m_inputs.Reference) {
            case DemoReferenceSource::Voltage0To10:
                // The level's share of its full scale times the maximum: an AI1 level of 500 with
                // a 60 Hz maximum gives 30 Hz.
                s.SimReference = s.SimAI1Level * maximum / kVoltageLevelScale;
                break;
            case DemoReferenceSource::Potentiometer:
                s.SimReference = s.SimPotLevel * maximum / kVoltageLevelScale;
                break;
            case DemoReferenceSource::Current4To20:
                s.SimReference = s.SimAI2Level * maximum / kCurrentLevelScale;
                break;
            case DemoReferenceSource::Keypad:
                break;
            }
        }
    }
    // A keypad reference keeps the typed value, clamped again here in case the maximum has changed
    // since.
    s.SimReference = std::clamp(s.SimReference, 0.0, hasMaximum ? maximum : 60.0);

    m_display.Wire2Active = m_inputs.RunStop == DemoRunStopSource::TwoWire;
    m_display.Wire3Active = m_inputs.RunStop == DemoRunStopSource::ThreeWire;
    if (!s.SimKeypadRunStop && m_inputs.RunStop == DemoRunStopSource::TwoWire && hasMaximum) {
        // S1 alone runs forward and S2 alone runs reverse; both or neither leave no run command.
        s.SimRunForward = m_inputs.S1 && !m_inputs.S2;
        s.SimRunReverse = m_inputs.S2 && !m_inputs.S1;
    }
    const bool run = RunCommand();

    s.SimTargetFrequency = run ? rounded(s.SimReference, 2) : 0.0;
    if (run && s.SimRunReverse)
        s.SimTargetFrequency = -s.SimTargetFrequency;
    // The ramp compares the target against this rounded copy so that tiny floating remainders do
    // not keep it stepping.
    s.SimRampFrequency = rounded(s.SimOutputFrequency, 2);

    double minimum = 0.0;
    if (parameter(1, 8, minimum)) {
        s.SimMinFrequency = minimum;
        // Stopping means ramping down to 0 without a run, or a run still below the minimum
        // frequency; without a minimum parameter nothing counts as stopping.
        s.SimStopping = (!run && std::abs(s.SimOutputFrequency) > 0.01)
                        || (run && std::abs(s.SimOutputFrequency) < s.SimMinFrequency);
    } else {
        s.SimMinFrequency = 0.0;
        s.SimStopping = false;
    }
    // A start below the minimum frequency: reverse jumps to it, a reference under it holds the
    // output at 0.
    if (run && std::abs(s.SimOutputFrequency) < s.SimMinFrequency) {
        if (s.SimReference > s.SimMinFrequency) {
            if (s.SimTargetFrequency < 0.0)
                s.SimOutputFrequency = -s.SimMinFrequency;
        } else if (s.SimReference < s.SimMinFrequency) {
            s.SimOutputFrequency = 0.0;
        }
    }
    double stopMode = 0.0;
    // Stop mode 1 (group 7, number 9) zeroes the output and the shown frequency instead of
    // ramping.
    if (!run && parameter(7, 9, stopMode) && stopMode == 1.0) {
        // Coast to a stop: the output ends at once.
        s.SimOutputFrequency = 0.0;
        s.SimShownFrequency = 0.0;
    }

    // The levels are worked out after the reference has used them and before the gains are
    // re-read, so each reference uses the previous tick's levels.
    readInputs();
    // The fan shows the drive's output at or above the minimum frequency: with a minimum of 0
    // the powered drive keeps it turning at standstill too.
    m_display.FanOn = std::abs(s.SimShownFrequency) >= s.SimMinFrequency;
    m_display.FanIntervalMs = s.SimMaxFrequency > 0.0 ? kFanIntervalMs : 0;
    readGainsAndBiases();
}

// ---- Ramp -------------------------------------------------------------------------------------

void KeypadDemoSimulation::RampTick()
{
    KeypadDemoState &s = *m_state;
    if (!m_inputs.MainPower) {
        s.SimOutputFrequency = 0.0;
        s.SimRampFrequency = 0.0;
        return;
    }
    const double t = s.SimTargetFrequency;
    const double r = s.SimRampFrequency;
    const double a = s.SimAccelStep;
    const double d = s.SimDecelStep;
    const bool run = RunCommand();
    double &f = s.SimOutputFrequency;
    const double before = f;
    // Checked first, so no other branch can move a motor whose reference is below the minimum
    // frequency.
    if (run && s.SimReference < s.SimMinFrequency && std::abs(f) < s.SimMinFrequency) {
        // A reference under the minimum frequency does not start the motor.
        f = 0.0;
    } else if (std::abs(t - r) < d && std::abs(t - r) < a && std::abs(t) < 0.001 && std::abs(r) < 0.001) {
        f = 0.0;
    } else if (t < r && (run || s.SimStopping)) {
        // Within one step of the target it lands on the target, otherwise it drops by d: with r =
        // 30, t = 0 and d = 0.12, f becomes 29.88.
        f = t >= r - d ? t : f - d;
        // Coming down to 0 it lands on 0; leaving 0 towards reverse it goes on.
        if (std::abs(f) <= d && before > 0.0)
            f = 0.0;
    } else if (t > r && run) {
        // With r = 29.95, t = 30 and a = 0.12 the output lands exactly on 30.
        f = t <= r + a ? t : f + a;
    } else if (!run) {
        if (!s.SimStopping) {
            f = 0.0;
        } else {
            // A stop without a lower target still moves towards 0 by d from either sign until it
            // is within one step.
            f = f < 0.0 ? f + d : f - d;
            if (std::abs(f) <= d)
                f = 0.0;
        }
    }
}

// ---- Display ----------------------------------------------------------------------------------

void KeypadDemoSimulation::DisplayTick()
{
    KeypadDemoState &s = *m_state;
    KeypadDemoDisplay &d = m_display;
    if (!m_inputs.MainPower) {
        s.SimRunForward = false;
        s.SimRunReverse = false;
        d.Rpm = 0.0;
        d.RevLed = false;
        d.DisplayOff = true;
        d.ReferenceVisible = false;
        d.ShowReference = false;
        s.SimOutputCurrent = 0.0;
        d.Current = 0.0;
        d.IOutText = QStringLiteral("0.00");
        return;
    }
    const bool keypadReference = m_inputs.Reference == DemoReferenceSource::Keypad;
    const bool keypadRunStop = m_inputs.RunStop == DemoRunStopSource::Keypad;
    d.ShowReference = !keypadReference;
    // Two decimals right-justified to five characters: 7.5 Hz shows as " 7.50".
    d.FoutText = QString::number(s.SimOutputFrequency, 'f', 2).rightJustified(5);
    s.SimShownFrequency = s.SimOutputFrequency;
    if (s.SimShownFrequency == 0.0) {
        s.SimOutputCurrent = 0.0;
        d.IOutText = QStringLiteral("0.00");
    } else {
        // The load share of the rated current, capped at twice the rated value: 40 % of 10 A gives
        // 4.00 A.
        s.SimOutputCurrent = std::min(m_inputs.MotorLoadPercent * s.SimMotorCurrent / 100.0, 2.0 * s.SimMotorCurrent);
        d.IOutText = QString::number(s.SimOutputCurrent, 'f', 2);
    }
    const double speed = std::abs(s.SimShownFrequency);
    d.Frequency = s.SimShownFrequency;
    d.Current = s.SimOutputCurrent;
    // Voltage rises linearly to the motor voltage at 60 Hz: 30 Hz with 230 V gives 115 V.
    s.SimOutputVoltage = speed / 60.0 * s.SimMotorVoltage;
    d.Voltage = s.SimOutputVoltage;
    // Synchronous speed, 120 × f ÷ poles: 30 Hz with 4 poles gives 900 rpm.
    d.Rpm = s.SimMotorPoles == 0.0 ? 0.0 : speed * 120.0 / s.SimMotorPoles;
    if (keypadRunStop) {
        d.RevLed = s.SimReverseDirection;
        d.FwdLed = !s.SimReverseDirection;
    } else {
        d.RevLed = s.SimRunReverse;
        // With no run command at all FWD stays lit and REV dark.
        d.FwdLed = s.SimRunForward || !s.SimRunReverse;
    }
    d.SeqLed = !keypadRunStop;
    d.RefLed = !keypadReference;
    d.DisplayOff = false;
    d.ReferenceVisible = true;
}

// ---- LEDs -------------------------------------------------------------------------------------

void KeypadDemoSimulation::LedTick()
{
    KeypadDemoState &s = *m_state;
    KeypadDemoDisplay &d = m_display;
    if (!m_inputs.MainPower) {
        d.RunLed = d.StopLed = d.FwdLed = d.RevLed = d.SeqLed = d.RefLed = false;
        d.Wire2Active = d.Wire3Active = false;
        s.SimRunForward = false;
        s.SimRunReverse = false;
        d.Frequency = d.Current = d.Voltage = d.Rpm = 0.0;
        return;
    }
    if (s.SimStopping) {
        // Each 500 ms tick flips both lamps; coming from a run, RUN lit and STOP dark, they
        // alternate.
        d.RunLed = !d.RunLed;
        d.StopLed = !d.StopLed;
    } else if (RunCommand()) {
        // A running drive does not show STOP, whatever phase the blinking ended in.
        d.RunLed = true;
        d.StopLed = false;
    } else {
        d.RunLed = false;
        d.StopLed = true;
    }
}

} // namespace q740
