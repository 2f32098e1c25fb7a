// The keypad demonstration's simulated drive with a small parameter set of its own: the ramp
// steps, running and stopping from the keypad, reversing, 2-wire and 3-wire control, the analog
// inputs and their characteristics, the meters, the LEDs and mains power. The ticks are called
// directly, as the window's timers call them.

#include "model/VarDrive.h"
#include "monitor/keypad/KeypadDemoSimulation.h"
#include "monitor/units/MonitoringUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace q740::test {
namespace {

// A parameter set holding only the rows a test gives, in value column 0.
class DemoParameters
{
public:
    // id "GG-NN".
    void set(const char *id, double value)
    {
        // "01-02" gives group 1 from its first two characters and number 2 from its fourth and
        // fifth; group 1 becomes the menu letter 'B'.
        const QString text = QString::fromLatin1(id);
        const int group = text.left(2).toInt();
        const int number = text.mid(3, 2).toInt();
        // Rows are numbered from 1. An existing row of the same letter and number only has its
        // column 0 value replaced, so a test can change a value the simulation already holds.
        for (int row = 1; row <= m_table.count(); ++row) {
            PRM_REC *record = m_table.row(row);
            if (record->Menu == QChar(char16_t(u'A' + group)) && record->PRMNUM == number) {
                // The value is stored as a Currency with four decimals, rounded to the nearest raw
                // unit, so 7.5 becomes raw 75000.
                record->Value_Index[0] = Currency::fromRaw(std::llround(value * 10000.0));
                return;
            }
        }
        // A new row is appended after the last one, with sub key '1' and its Index equal to its
        // row number. The count is raised only after setRow, so the table does not count a row
        // before it is set.
        auto record = std::make_unique<PRM_REC>();
        record->Menu = QChar(char16_t(u'A' + group));
        record->Menu_Sub = QLatin1Char('1');
        record->PRMNUM = quint16(number);
        record->PARAMETER_ID = text;
        record->Value_Index[0] = Currency::fromRaw(std::llround(value * 10000.0));
        const int row = m_table.count() + 1;
        record->Index = row;
        m_table.setRow(row, std::move(record));
        m_table.setCount(row);
    }
    const PrmTable &table() const { return m_table; }

private:
    PrmTable m_table{64};
};

class DemoSim : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 01-08 starts at 0 here and other tests change it as the minimum frequency. 07-09 at 0
        // keeps the ramped stop that the coast-stop test replaces.
        parameters.set("01-02", 60);
        parameters.set("00-14", 10);
        parameters.set("00-15", 10);
        parameters.set("02-01", 10);
        parameters.set("02-04", 230);
        parameters.set("01-08", 0);
        parameters.set("07-09", 0);
        parameters.set("04-00", 0);
        parameters.set("04-05", 0);
        // The simulation is given the table's address and column 0, so a later parameters.set
        // reaches it at the next control-loop tick, as several tests rely on.
        sim.setParameters(&parameters.table(), 0);
        // Mains power is on; without it no run command holds, as the power test shows.
        sim.inputs().MainPower = true;
        // The control loop runs from the moment the window is shown: the motor's data are read
        // at standstill, before any key is pressed.
        sim.ControlLoopTick();
    }

    // One pass of the three 10 ms timers, and of the LED timer every 50th pass.
    void tick(int passes = 1)
    {
        // The order follows the timers: control loop, then ramp, then display.
        for (int i = 0; i < passes; ++i) {
            sim.ControlLoopTick();
            sim.RampTick();
            sim.DisplayTick();
            // m_passes runs across calls, so the LED timer fires on every 50th pass of the whole
            // test, not of one call.
            if (++m_passes % 50 == 0)
                sim.LedTick();
        }
    }
    double output() const { return sim.state().SimOutputFrequency; }
    // Passes until the output stops changing (at most limit).
    void settle(int limit = 5000)
    {
        // last starts one away from the output, so the loop makes at least one pass. It stops when
        // a pass leaves the output unchanged, or after limit passes.
        double last = output() + 1.0;
        for (int i = 0; i < limit && output() != last; ++i) {
            last = output();
            tick();
        }
    }
    void runAt(double hertz)
    {
        // The reference is set before RUN, and settle waits for the ramp to reach it.
        sim.SetKeypadReference(hertz);
        sim.RunKey();
        settle();
    }

    DemoParameters parameters;
    KeypadDemoState state;
    KeypadDemoSimulation sim{state};

private:
    int m_passes = 0;
};

// The table cases below print and name their tests by their name.
template <typename Case>
    requires requires(const Case &c) { c.name; }
// Constrained to types with a name member, so it serves every case struct below without catching
// other types.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << c.name;
}

template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case> &info)
{
    // The name doubles as the test's name, so it must hold only letters, digits and underscores.
    return info.param.name;
}

// ---- Parameters ---------------------------------------------------------------------------------

TEST(FindParameterValueTest, FindsTheRowOfGroupLetterSubKeyAndNumberInTheColumn)
{
    DemoParameters parameters;
    parameters.set("01-02", 50);
    parameters.set("00-14", 7.5);
    double value = -1;
    // Group letter, sub key and number select the row; "01-02" was stored as 'B', '1' and 2.
    EXPECT_TRUE(FindParameterValue(parameters.table(), 0, QLatin1Char('B'), QLatin1Char('1'), 2, value));
    EXPECT_EQ(value, 50.0);
    EXPECT_TRUE(FindParameterValue(parameters.table(), 0, QLatin1Char('A'), QLatin1Char('1'), 14, value));
    EXPECT_EQ(value, 7.5);
    // Nothing is stored under 'A' with number 2, and the value is still overwritten with 0.
    EXPECT_FALSE(FindParameterValue(parameters.table(), 0, QLatin1Char('A'), QLatin1Char('1'), 2, value));
    EXPECT_EQ(value, 0.0) << "a missing row gives 0";
    EXPECT_FALSE(FindParameterValue(parameters.table(), 0, QLatin1Char('B'), QLatin1Char('2'), 2, value));
    // The row exists, so the search succeeds, but column 3 was never set and reads 0.
    EXPECT_TRUE(FindParameterValue(parameters.table(), 3, QLatin1Char('B'), QLatin1Char('1'), 2, value));
    EXPECT_EQ(value, 0.0) << "another control mode's column";
}

struct StepCase
{
    const char *name;
    bool hasTime;
    double seconds;
    double step;
};

class RampSteps : public DemoSim, public ::testing::WithParamInterface<StepCase>
{
};

TEST_P(RampSteps, FollowTheAccelerationTimeAndTheMaximumFrequency)
{
    const StepCase &c = GetParam();
    // A table of its own replaces the fixture's, and one control-loop tick reads it.
    DemoParameters own;
    own.set("01-02", 60);
    if (c.hasTime) {
        own.set("00-14", c.seconds);
        own.set("00-15", c.seconds);
    }
    sim.setParameters(&own.table(), 0);
    sim.ControlLoopTick();
    EXPECT_DOUBLE_EQ(state.SimAccelStep, c.step);
    EXPECT_DOUBLE_EQ(state.SimDecelStep, c.step);
}

// The expected steps fit maximum / (seconds × 50), rounded to three decimals: 60 / (10 × 50) =
// 0.12, 60 / (3 × 50) = 0.4, and 60 / (7 × 50) = 0.1714, kept as 0.171. A zero time gives 120 and
// a missing time gives 1.
INSTANTIATE_TEST_SUITE_P(Cases, RampSteps,
                         ::testing::Values(StepCase{"TenSeconds", true, 10, 0.12}, StepCase{"ThreeSeconds", true, 3, 0.4},
                                           StepCase{"SevenSecondsRounded", true, 7, 0.171},
                                           StepCase{"NoTime", true, 0, 120}, StepCase{"Missing", false, 0, 1}),
                         caseName<StepCase>);

TEST_F(DemoSim, WithoutParametersTheMotorIsSixtyHertzTwoThirtyVoltsTenAmps)
{
    // With no parameter table at all, the next control-loop tick falls back to these motor data.
    sim.setParameters(nullptr, 0);
    sim.ControlLoopTick();
    EXPECT_EQ(state.SimMaxFrequency, 60.0);
    EXPECT_EQ(state.SimMotorVoltage, 230.0);
    EXPECT_EQ(state.SimMotorCurrent, 10.0);
}

// ---- Keypad run and stop ------------------------------------------------------------------------

TEST_F(DemoSim, KeypadRunForwardSettlesAtTheReferenceWithItsMeters)
{
    sim.SetKeypadReference(30.0);
    sim.RunKey();
    tick();
    // The first ramp step from 0 is one acceleration step, 0.12 with 10 s to 60 Hz.
    EXPECT_NEAR(output(), 0.12, 1e-9) << "one acceleration step";
    settle();
    EXPECT_EQ(output(), 30.0);
    const KeypadDemoDisplay &d = sim.display();
    // At 30 Hz of 60 the voltage is half of 230; the rpm and the current follow from the
    // simulation's motor data.
    EXPECT_EQ(d.Frequency, 30.0);
    EXPECT_DOUBLE_EQ(d.Rpm, 900.0);
    EXPECT_DOUBLE_EQ(d.Voltage, 115.0);
    EXPECT_DOUBLE_EQ(d.Current, 4.0);
    EXPECT_EQ(d.FoutText, QStringLiteral("30.00"));
    EXPECT_EQ(d.IOutText, QStringLiteral("4.00"));
    EXPECT_TRUE(d.FwdLed);
    EXPECT_FALSE(d.RevLed);
    EXPECT_FALSE(d.SeqLed);
    EXPECT_FALSE(d.RefLed);
    EXPECT_TRUE(d.FanOn);
    EXPECT_EQ(d.FanIntervalMs, 50);
    // The run and stop LEDs change only on the LED tick.
    sim.LedTick();
    EXPECT_TRUE(d.RunLed);
    EXPECT_FALSE(d.StopLed);
}

TEST_F(DemoSim, StopRampsDownWithRunAndStopBlinking)
{
    runAt(30.0);
    // One LED tick while running sets the phase the blinking starts from.
    sim.LedTick();
    sim.StopKey();
    // A control-loop tick and then a ramp tick take one deceleration step, 0.12 below 30.
    sim.ControlLoopTick();
    sim.RampTick();
    EXPECT_NEAR(output(), 30.0 - 0.12, 1e-9) << "one deceleration step";
    EXPECT_TRUE(state.SimStopping);
    std::vector<std::pair<bool, bool>> phases;
    for (int i = 0; i < 4; ++i) {
        sim.LedTick();
        phases.emplace_back(sim.display().RunLed, sim.display().StopLed);
    }
    // Starting from the run phase, the two LEDs alternate on each LED tick while stopping.
    const std::vector<std::pair<bool, bool>> blinking{{false, true}, {true, false}, {false, true}, {true, false}};
    EXPECT_EQ(phases, blinking);
    settle();
    EXPECT_EQ(output(), 0.0);
    // One more pass after reaching 0 ends the stopping state.
    tick();
    EXPECT_FALSE(state.SimStopping);
    sim.LedTick();
    EXPECT_FALSE(sim.display().RunLed);
    EXPECT_TRUE(sim.display().StopLed);
    EXPECT_TRUE(sim.display().FanOn) << "with a minimum frequency of 0 the fan turns at standstill too";
}

// The fan turns exactly while the output is at or above the minimum frequency.
TEST_F(DemoSim, FanFollowsTheMinimumFrequency)
{
    struct FanCase
    {
        const char *name;
        double minimum;   // 01-08, Hz
        double reference; // Hz; 0: no run command
        bool fan;
    };
    const FanCase cases[] = {
        {"StandstillMinimumZero", 0.0, 0.0, true},
        {"StandstillMinimumFive", 5.0, 0.0, false},
        {"ReferenceUnderTheMinimumHeldAtZero", 5.0, 3.0, false},
        {"RunningAboveTheMinimum", 5.0, 30.0, true},
        {"RunningMinimumZero", 0.0, 30.0, true},
    };
    for (const FanCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts stopped and settled, so no run state carries over from the case before.
        sim.StopKey();
        settle();
        // The new minimum takes effect at the next control-loop tick through the shared table.
        parameters.set("01-08", c.minimum);
        // Without a run command only one pass is made, enough for the fan to follow the
        // standstill.
        if (c.reference > 0.0)
            runAt(c.reference);
        else
            tick();
        EXPECT_EQ(sim.display().FanOn, c.fan);
    }
}

TEST_F(DemoSim, CoastStopDropsTheOutputAtOnce)
{
    // Setting 07-09 to 1 selects the stop that drops the output without ramping, already in the
    // control-loop tick.
    parameters.set("07-09", 1);
    runAt(30.0);
    sim.StopKey();
    sim.ControlLoopTick();
    EXPECT_EQ(output(), 0.0);
    EXPECT_EQ(state.SimShownFrequency, 0.0);
}

TEST_F(DemoSim, FwdRevWhileRunningForwardRampsThroughZeroJumpsToMinusMinimumAndGoesOn)
{
    parameters.set("01-08", 1.5);
    runAt(30.0);
    // The key turns the run command round at once; the output follows over the passes below.
    sim.FwdRevKey();
    EXPECT_TRUE(state.SimRunReverse);
    EXPECT_FALSE(state.SimRunForward);
    std::vector<double> outputs;
    for (int i = 0; i < 1000; ++i) {
        // The output is recorded after both the control-loop tick and the ramp tick of each pass,
        // so a jump made by either one shows.
        sim.ControlLoopTick();
        outputs.push_back(output());
        sim.RampTick();
        outputs.push_back(output());
        sim.DisplayTick();
    }
    // Under the minimum frequency the output leaves the ramp: from the last step above 0 it
    // goes to the minimum in reverse at once.
    const auto reverse = std::find_if(outputs.begin(), outputs.end(), [](double f) { return f < 0.0; });
    ASSERT_NE(reverse, outputs.end());
    ASSERT_NE(reverse, outputs.begin());
    EXPECT_EQ(*reverse, -1.5) << "it jumps to the minimum";
    EXPECT_GE(*(reverse - 1), 0.0);
    EXPECT_LT(*(reverse - 1), 1.5) << "from under the minimum, once down there";
    // Checking the list back to front with is_sorted proves that no value is higher than the one
    // before it.
    EXPECT_TRUE(std::is_sorted(outputs.rbegin(), outputs.rend())) << "always falling";
    // 1000 passes cover the way down and up again at about 0.12 per ramp step, some 500 steps in
    // all.
    EXPECT_EQ(outputs.back(), -30.0);
    EXPECT_TRUE(sim.display().RevLed);
    // The rpm is shown without sign, the same 900 as forward at 30 Hz.
    EXPECT_DOUBLE_EQ(sim.display().Rpm, 900.0);
}

TEST_F(DemoSim, ReverseStartsFromStandstillWithoutAMinimumFrequency)
{
    // At standstill the key only sets the direction for the next run.
    sim.FwdRevKey();
    EXPECT_TRUE(state.SimReverseDirection);
    runAt(20.0);
    EXPECT_EQ(output(), -20.0);
    // The voltage follows the size of the output: 20 of 60 Hz gives a third of 230 V.
    EXPECT_DOUBLE_EQ(sim.display().Voltage, 20.0 / 60.0 * 230.0);
}

TEST_F(DemoSim, ReferenceUnderTheMinimumHoldsTheOutputAtZero)
{
    parameters.set("01-08", 5);
    runAt(3.0);
    // 3 Hz is under the 5 Hz minimum, so the output stays at 0 and the fan stays off with it.
    EXPECT_EQ(output(), 0.0);
    EXPECT_EQ(sim.display().Frequency, 0.0);
    EXPECT_FALSE(sim.display().FanOn);
}

TEST_F(DemoSim, ReferenceAboveTheMaximumIsLimitedToIt)
{
    // The keypad reference is held between 0 and the maximum frequency, and the value kept is
    // returned.
    EXPECT_EQ(sim.SetKeypadReference(75.0), 60.0);
    EXPECT_EQ(sim.SetKeypadReference(-5.0), 0.0);
    sim.SetKeypadReference(60.0);
    // Lowering the maximum after the reference was set cuts the held reference on the next pass.
    parameters.set("01-02", 50);
    tick();
    EXPECT_EQ(state.SimReference, 50.0) << "a lower maximum cuts the reference held";
}

// ---- Terminals ------------------------------------------------------------------------------------

struct TwoWireCase
{
    const char *name;
    bool s1;
    bool s2;
    bool forward;
    bool reverse;
};

class TwoWire : public DemoSim, public ::testing::WithParamInterface<TwoWireCase>
{
};

TEST_P(TwoWire, RunsByTheSwitchesAlone)
{
    const TwoWireCase &c = GetParam();
    sim.inputs().RunStop = DemoRunStopSource::TwoWire;
    sim.inputs().S1 = c.s1;
    sim.inputs().S2 = c.s2;
    // Under two-wire control the keypad's RUN is ignored; only S1 and S2 decide.
    sim.RunKey(); // not the keypad's turn
    tick();
    EXPECT_EQ(state.SimRunForward, c.forward);
    EXPECT_EQ(state.SimRunReverse, c.reverse);
    EXPECT_TRUE(sim.display().Wire2Active);
    EXPECT_FALSE(sim.display().Wire3Active);
    EXPECT_TRUE(sim.display().SeqLed);
}

// S1 alone runs forward and S2 alone runs in reverse; both on or both off leaves the drive
// stopped.
INSTANTIATE_TEST_SUITE_P(Cases, TwoWire,
                         ::testing::Values(TwoWireCase{"Forward", true, false, true, false},
                                           TwoWireCase{"Reverse", false, true, false, true},
                                           TwoWireCase{"BothOn", true, true, false, false},
                                           TwoWireCase{"BothOff", false, false, false, false}),
                         caseName<TwoWireCase>);

TEST_F(DemoSim, ThreeWireStartsInTheSwitchedDirectionAndStops)
{
    sim.SetKeypadReference(10.0);
    // Under keypad control START is ignored. Switching S7 under three-wire control then sets the
    // reverse direction that START runs in.
    sim.StartButton();
    EXPECT_FALSE(sim.RunCommand()) << "START belongs to 3-wire control";
    sim.inputs().RunStop = DemoRunStopSource::ThreeWire;
    sim.inputs().S7 = true;
    sim.S7Switched();
    EXPECT_TRUE(state.SimReverseDirection);
    sim.StartButton();
    EXPECT_TRUE(state.SimRunReverse);
    settle();
    EXPECT_EQ(output(), -10.0);
    EXPECT_TRUE(sim.display().Wire3Active);
    // STOP ends the run; afterwards RUN is ignored, because control is still three-wire.
    sim.StopButton();
    EXPECT_FALSE(sim.RunCommand());
    sim.RunKey();
    EXPECT_FALSE(sim.RunCommand()) << "RUN belongs to keypad control";
}

TEST_F(DemoSim, StopKeyStopsEveryModeAndTurnsTheTwoWireSwitchesOff)
{
    sim.inputs().RunStop = DemoRunStopSource::TwoWire;
    sim.inputs().S1 = true;
    tick();
    ASSERT_TRUE(state.SimRunForward);
    // The stop key ends the run even under two-wire control and clears both switches, so the run
    // does not come back on the next pass.
    sim.StopKey();
    EXPECT_FALSE(sim.RunCommand());
    EXPECT_FALSE(sim.inputs().S1);
    EXPECT_FALSE(sim.inputs().S2);
}

TEST_F(DemoSim, TwelveMilliAmpsGiveLevelFiftyAndHalfTheMaximumFrequency)
{
    sim.inputs().Reference = DemoReferenceSource::Current4To20;
    sim.inputs().A2MilliAmps = 12.0;
    // 12 mA is halfway through 4 to 20 mA, which is level 50 on that channel's full scale of 100,
    // so the reference is half of 60.
    tick(2); // the gains are read for the next tick
    EXPECT_DOUBLE_EQ(state.SimAI2Level, 50.0);
    EXPECT_DOUBLE_EQ(state.SimReference, 30.0);
    EXPECT_TRUE(sim.display().RefLed);
    EXPECT_TRUE(sim.display().ShowReference);
}

TEST_F(DemoSim, InvertedCharacteristicAtTenVoltsGivesLevelZero)
{
    // Gain 0 and bias 100 on 04-02 and 04-03 turn the characteristic round: 10 V gives level 0,
    // and 0 V gives the full 1000.
    parameters.set("04-02", 0);
    parameters.set("04-03", 100);
    sim.inputs().Reference = DemoReferenceSource::Voltage0To10;
    sim.inputs().A1Volts = 10.0;
    tick(2);
    EXPECT_EQ(state.SimAI1Level, 0.0);
    sim.inputs().A1Volts = 0.0;
    tick(2); // the reference follows the level of the tick before
    EXPECT_EQ(state.SimAI1Level, 1000.0);
    // Level 1000 of 1000 gives the full 60 Hz.
    EXPECT_EQ(state.SimReference, 60.0);
}

TEST_F(DemoSim, AGainAboveHundredPercentReachesTheMaximumFrequencyAndNoMore)
{
    // Gain 150 at 10 V would give 1500, so the level is held at the full scale of 1000 and the
    // reference at 60.
    parameters.set("04-02", 150);
    sim.inputs().Reference = DemoReferenceSource::Voltage0To10;
    sim.inputs().A1Volts = 10.0;
    tick(2);
    EXPECT_EQ(state.SimAI1Level, 1000.0);
    EXPECT_EQ(state.SimReference, 60.0);
    // Setting 04-07 to 200 does the same for the current input, which is held at level 100.
    parameters.set("04-07", 200);
    sim.inputs().Reference = DemoReferenceSource::Current4To20;
    sim.inputs().A2MilliAmps = 20.0;
    tick(2);
    EXPECT_EQ(state.SimAI2Level, 100.0);
    EXPECT_EQ(state.SimReference, 60.0);
}

TEST_F(DemoSim, ThePotentiometerFollowsTheFirstInputsCharacteristic)
{
    sim.inputs().Reference = DemoReferenceSource::Potentiometer;
    sim.inputs().PotentiometerPercent = 25.0;
    tick(2);
    // 25 % gives level 250 of 1000, and 250/1000 of 60 Hz is 15 Hz.
    EXPECT_DOUBLE_EQ(state.SimPotLevel, 250.0);
    EXPECT_DOUBLE_EQ(state.SimReference, 15.0);
}

struct LevelCase
{
    const char *name;
    double v;
    double gain;
    double bias;
    double fullScale;
    double level;
};

class InputLevels : public ::testing::TestWithParam<LevelCase>
{
};

TEST_P(InputLevels, StayInsideTheChannelsFullScale)
{
    const LevelCase &c = GetParam();
    // The level is held between 0 and fullScale. 4 V at gain 100 is 400 of 1000, and bias 20 alone
    // gives 200. Bias −50 at 1 V falls below 0 and gives 0, while 12 V, or gain 150 at 10 V, is
    // held at 1000.
    EXPECT_DOUBLE_EQ(KeypadDemoSimulation::InputLevel(c.v, c.gain, c.bias, c.fullScale), c.level);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InputLevels,
    ::testing::Values(LevelCase{"Plain", 4, 100, 0, 1000, 400}, LevelCase{"Bias", 0, 100, 20, 1000, 200},
                      LevelCase{"GainBeyondFullScale", 10, 150, 0, 1000, 1000},
                      LevelCase{"NegativeBias", 1, 100, -50, 1000, 0}, LevelCase{"VoltsAboveTen", 12, 100, 0, 1000, 1000},
                      LevelCase{"CurrentHalf", 0.5, 100, 0, 100, 50}, LevelCase{"CurrentInverted", 0.5, 0, 100, 100, 100}),
    caseName<LevelCase>);

// ---- Mains power ----------------------------------------------------------------------------------

TEST_F(DemoSim, PowerOffResetsTheOutputAndTheRunCommands)
{
    runAt(30.0);
    sim.LedTick();
    sim.inputs().MainPower = false;
    // The control-loop tick without power drops the run command and the fan; the ramp tick then
    // sets the output to 0 at once.
    sim.ControlLoopTick();
    EXPECT_FALSE(sim.RunCommand());
    EXPECT_FALSE(sim.display().FanOn);
    sim.RampTick();
    EXPECT_EQ(output(), 0.0);
    sim.DisplayTick();
    // The display tick turns the display off and zeros the current shown.
    EXPECT_TRUE(sim.display().DisplayOff);
    EXPECT_FALSE(sim.display().ReferenceVisible);
    EXPECT_EQ(sim.display().Current, 0.0);
    EXPECT_EQ(sim.display().IOutText, QStringLiteral("0.00"));
    // The LED tick turns off every LED listed below.
    sim.LedTick();
    const KeypadDemoDisplay &d = sim.display();
    EXPECT_FALSE(d.RunLed || d.StopLed || d.FwdLed || d.RevLed || d.SeqLed || d.RefLed || d.Wire2Active
                 || d.Wire3Active);
    EXPECT_EQ(d.Frequency, 0.0);
    EXPECT_EQ(d.Rpm, 0.0);
    EXPECT_EQ(state.SimReference, 30.0) << "the reference typed stays";
    // RUN is pressed, then power is switched on and off again before any tick, so the control-loop
    // tick still finds no power and no run command.
    sim.RunKey();
    sim.inputs().MainPower = true;
    sim.inputs().MainPower = false;
    sim.ControlLoopTick();
    EXPECT_FALSE(sim.RunCommand()) << "no run without power";
}

// ---- Start values ---------------------------------------------------------------------------------

TEST(MonitoringUnits, StartValuesOfTheKeypadDemonstrationAndTheAutoTuningPanel)
{
    MonitoringUnitsState units;
    KeypadDemoState &sim = units.Sim;
    // These values are set before the reset, and each is expected back at its start value after
    // InitializeMonitoringUnits.
    sim.SimMotorPoles = 2.0;
    sim.SimReference = 12.0;
    sim.SimRunForward = true;
    sim.SimAI1Gain = 150.0;
    units.AutoTune.PollingEnabled = true;
    InitializeMonitoringUnits(units);
    EXPECT_EQ(sim.SimMotorPoles, 4.0);
    EXPECT_EQ(sim.SimReference, 0.0);
    EXPECT_FALSE(sim.SimRunForward);
    EXPECT_EQ(sim.SimAI1Gain, 0.0) << "0 until the parameter set is first read";
    EXPECT_FALSE(units.AutoTune.PollingEnabled);
    // The simulation works on the units' own record, as the address check shows, so the window and
    // the program share one state.
    KeypadDemoSimulation programs{units.Sim};
    EXPECT_EQ(&programs.state(), &sim) << "the window's simulation keeps the program's record";
}

} // namespace
} // namespace q740::test
