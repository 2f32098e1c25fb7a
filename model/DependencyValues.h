#pragma once

// The value of a dependency index: the bound signal's or the bound parameter's.

#include "model/VarDrive.h"

#include <QString>

// The bound signal's value, or the bound parameter's value in Column; 0 otherwise.
Currency GetDependencyValue(PrmTable &Signals, PrmTable &Params, TDependencyIndex Index, int Column,
                            bool DemoMode, bool UseClock = false);
QString GetDependencyValueText(PrmTable &Signals, PrmTable &Params, TDependencyIndex Index, int Column,
                               bool DemoMode, bool UseClock = false);
