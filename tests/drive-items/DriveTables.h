#pragma once

// The drive tables the drive-item tests run on: the built-in tables as the program builds them at
// start-up (software version 0, model code 1), with their monitor signals and nine groups, the
// dependency bindings, the version and model lists and the per-model tables.

#include "model/VarDrive.h"

namespace q740::test {

// The start-up build; false, with its fault reported to GoogleTest, when it failed.
[[nodiscard]] bool LoadDriveTables();

// The MonitorTable row bound to a signal identity (-1 when unbound).
int SignalRow(TDependencyIndex index);

} // namespace q740::test
