#pragma once

// Whether a parameter's range is one of the estimates the built-in tables carry (a minimum or a
// maximum that the drive family's documents do not give), so that messages and hints can say so
// instead of presenting the figure as the drive's.

#include "model/VarDrive.h"

#include <QString>

namespace q740 {

// True when the row's minimum or maximum was chosen rather than given. Rows the built-in
// definitions do not know (a flash definition file's rows) count as given.
bool IsRangeEstimated(const PrmTable &Table, int Row);

// " (estimated)" for an estimated range, else empty; appended to range texts.
QString EstimatedRangeSuffix(const PrmTable &Table, int Row);

} // namespace q740

// "0.1 to 6,000.0 sec.", with " (estimated)" where the range is one of the tables' estimates;
// empty for a text parameter.
QString RangeHintText(const PrmTable &Table, int Row, int Column);
