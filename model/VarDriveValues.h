#pragma once

// The parameter value engine: every value the program shows, edits, stores in a file or exchanges
// with the drive passes through here. Routines take a table (ParameterTable or MonitorTable) and a
// 1-based row; an invalid row, column or unbound dependency never fails: reads give 0, an empty
// text or the given default, writes do nothing.
//
// Values are held in the row's own scale: register word = value × divisor. A value wider than 16
// bits spans the row and its continuation rows, low 16 bits first; those rows hold their 16-bit
// parts as whole numbers (the divisor does not apply to the parts). A word reads as negative when
// bit 15 is set and the row's minimum is below zero.


#include "model/DemoRandom.h"
#include "model/DependencyValues.h"
#include "model/Maxima.h"
#include "model/ParameterLimits.h"
#include "model/ParameterRegisters.h"
#include "model/ParameterScaling.h"
#include "model/ParameterTexts.h"
#include "model/ParameterValues.h"
#include "model/RegisterWords.h"
#include "model/SignalValues.h"
#include "model/UnitDependencies.h"
