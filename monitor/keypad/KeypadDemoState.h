#pragma once

// What the keypad demonstration keeps between its ticks and between showings of its window: the
// simulated drive's reference, ramp and run state, the motor data taken from the parameter set and
// the analog inputs after their characteristics. Frequencies in Hz, voltages in V, currents in A.

struct KeypadDemoState
{
    double SimReference = 0.0;
    // The ramp's target: the reference rounded to 2 decimals, negative in reverse, 0 without a run
    // command.
    double SimTargetFrequency = 0.0;
    double SimOutputFrequency = 0.0; // signed: negative in reverse
    // The output rounded to 2 decimals, as the ramp compares it with the target.
    double SimRampFrequency = 0.0;
    double SimShownFrequency = 0.0;
    double SimOutputCurrent = 0.0;
    double SimOutputVoltage = 0.0;
    bool SimRunForward = false;
    bool SimRunReverse = false;
    bool SimStopping = false;
    // The direction chosen with the FWD/REV key or the FWD / REV switch: true is reverse.
    bool SimReverseDirection = false;
    bool SimKeypadReference = false;
    bool SimKeypadRunStop = false;
    double SimMaxFrequency = 0.0;
    double SimMotorVoltage = 0.0;
    double SimMotorCurrent = 0.0;
    double SimMinFrequency = 0.0;
    double SimAccelStep = 0.0; // Hz per ramp tick
    double SimDecelStep = 0.0;
    double SimAI1Level = 0.0; // 0 to 1000
    double SimPotLevel = 0.0; // 0 to 1000
    double SimAI2Level = 0.0; // 0 to 100
    double SimAI1Gain = 0.0;  // % ; 0 until the parameter set is first read
    double SimAI1Bias = 0.0;
    double SimAI2Gain = 0.0;
    double SimAI2Bias = 0.0;
    double SimMotorPoles = 4.0;
};
