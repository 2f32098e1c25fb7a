#pragma once

// A typed parameter value brought inside what the parameter accepts: its range, its step size.

#include "model/VarDrive.h"

namespace q740 {
class IPrompt;
}

// Value limited to the parameter's minimum and maximum in Column; a time-of-day value is limited
// as a time (minutes of 60 and more carry, hours of 24 and more wrap) and returned as hhmm.
Currency ClampParameterValue(const PrmTable &Table, int Row, int Column, Currency Value);
// For a stepped parameter: Value rounded to a whole number of StepSize (halves to even); when
// that changes the value the increments warning is shown through Prompt.
Currency ApplyStepSize(const PrmTable &Table, int Row, Currency Value, q740::IPrompt &Prompt);
