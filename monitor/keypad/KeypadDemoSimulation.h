#pragma once

// The keypad demonstration's drive and motor, simulated from a parameter set without any drive:
// the control loop picks the run command and the reference from the chosen sources, the ramp
// moves the output frequency towards its target with the parameter set's acceleration and
// deceleration times, the display tick works out what the keypad and the meters show, and the
// LED tick blinks RUN and STOP while the drive ramps down. The window's four timers call the four
// ticks (10, 10, 10 and 500 ms); nothing here knows about widgets or time.

#include "monitor/keypad/KeypadDemoState.h"

#include <QString>

class PrmTable;

namespace q740 {

// Where the frequency reference comes from.
enum class DemoReferenceSource { Keypad, Voltage0To10, Potentiometer, Current4To20 };
// Where the run and stop commands come from.
enum class DemoRunStopSource { Keypad, TwoWire, ThreeWire };

// The demonstration's controls as the user has set them.
struct KeypadDemoInputs
{
    bool MainPower = false;
    DemoReferenceSource Reference = DemoReferenceSource::Keypad;
    DemoRunStopSource RunStop = DemoRunStopSource::Keypad;
    bool S1 = false; // 2-wire forward
    bool S2 = false; // 2-wire reverse
    bool S7 = false; // 3-wire direction: on is reverse
    double A1Volts = 0.0;         // 0 to 10 V
    double PotentiometerPercent = 0.0; // 0 to 100 %
    double A2MilliAmps = 4.0;     // 4 to 20 mA
    double MotorLoadPercent = 40.0; // 0 to 100 % of the rated current
};

// What the demonstration shows.
struct KeypadDemoDisplay
{
    QString FoutText = QStringLiteral(" 0.00");
    QString IOutText = QStringLiteral("0.00");
    double Frequency = 0.0; // signed
    double Current = 0.0;
    double Voltage = 0.0;
    double Rpm = 0.0;
    bool RunLed = false;
    bool StopLed = false;
    bool FwdLed = false;
    bool RevLed = false;
    bool SeqLed = false;
    bool RefLed = false;
    bool Wire2Active = false;
    bool Wire3Active = false;
    // The cover over the keypad's display while the power is off.
    bool DisplayOff = true;
    bool ReferenceVisible = false;
    // Set while the reference comes from an input: the reference field shows it.
    bool ShowReference = false;
    bool FanOn = false;
    int FanIntervalMs = 0;
};

// A value of the parameter set: the row of group letter ('A' for group 00, 'B' for 01, ...),
// sub-key and number, in the value column given, in the row's own scale. Missing row: false and 0.
bool FindParameterValue(const PrmTable &table, int column, QChar group, QChar subKey, int number, double &value);

class KeypadDemoSimulation
{
public:
    static constexpr int kControlLoopIntervalMs = 10;
    static constexpr int kRampIntervalMs = 10;
    static constexpr int kDisplayIntervalMs = 10;
    static constexpr int kLedIntervalMs = 500;
    static constexpr int kFanIntervalMs = 50;
    // Full scale of the input levels: AI1 and the potentiometer in 0.1 %, AI2 in %.
    static constexpr double kVoltageLevelScale = 1000.0;
    static constexpr double kCurrentLevelScale = 100.0;

    // state: what lives on between showings, kept by whoever makes the simulation.
    explicit KeypadDemoSimulation(KeypadDemoState &state);

    // The parameter set the simulation reads, in its active value column. Without one every
    // parameter counts as missing.
    void setParameters(const PrmTable *table, int column);

    KeypadDemoInputs &inputs() { return m_inputs; }
    const KeypadDemoInputs &inputs() const { return m_inputs; }
    KeypadDemoState &state() { return *m_state; }
    const KeypadDemoState &state() const { return *m_state; }
    const KeypadDemoDisplay &display() const { return m_display; }

    // ---- The keys ------------------------------------------------------------------------------
    // RUN: with keypad run/stop, a run in the chosen direction.
    void RunKey();
    // FWD/REV: with keypad run/stop, the other direction; a running drive runs that way.
    void FwdRevKey();
    // STOP: in every mode both run commands end; the caller turns S1 and S2 off.
    void StopKey();
    // The FWD / REV switch: with 3-wire control the chosen direction turns over (the running
    // direction follows at the next START).
    void S7Switched();
    // START and STOP of 3-wire control.
    void StartButton();
    void StopButton();
    // A reference typed on the keypad, limited to 0 .. the maximum output frequency; the value
    // taken.
    double SetKeypadReference(double hertz);
    // The maximum output frequency of the parameter set (60 Hz without one).
    double MaximumFrequency() const;

    // ---- The ticks -----------------------------------------------------------------------------
    void ControlLoopTick();
    void RampTick();
    void DisplayTick();
    void LedTick();

    bool RunCommand() const { return m_state->SimRunForward || m_state->SimRunReverse; }
    // An input level after its characteristic: v in 0..10, gain and bias in %, the channel's full
    // scale.
    static double InputLevel(double v, double gain, double bias, double fullScale);

private:
    bool parameter(int group, int number, double &value) const;
    void readMotorData();
    void readRampSteps();
    void readInputs();
    void readGainsAndBiases();

    KeypadDemoState *m_state;
    KeypadDemoInputs m_inputs;
    KeypadDemoDisplay m_display;
    const PrmTable *m_table = nullptr;
    int m_column = 0;
};

} // namespace q740
