#pragma once

// The drive tables the drive-item tests run on: the monitor signals with their nine groups, the
// software versions, the drive models and the parameters the maxima read, taken from the
// built-in table data, with their dependency bindings; the rated current of each model from the
// per-model current table.

#include "model/VarDrive.h"

namespace q740::test {

// Fills the shared tables (after ResetSharedState) and installs the rated-current lookup.
// Returns false, with the loader's faults reported to GoogleTest, when the data cannot be read.
[[nodiscard]] bool LoadDriveTables();
// Removes the rated-current lookup again.
void UnloadDriveTables();

// The MonitorTable row bound to a signal identity (-1 when unbound).
int SignalRow(TDependencyIndex index);

} // namespace q740::test
