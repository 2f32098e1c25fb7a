#pragma once

// The drive tables the drive-item tests run on: the built-in tables as the program builds them at
// start-up (software version 0, model code 1), with their monitor signals and nine groups, the
// dependency bindings, the version and model lists and the per-model tables; and the check of the
// signal values a grouped read decoded into them.

#include "model/VarDrive.h"
#include "model/VarDriveNumbers.h"

#include <initializer_list>
#include <ostream>

inline void PrintTo(const Currency &value, std::ostream *os)
{
    *os << FormatCurrency(0, 4, true, value).toStdString();
}

namespace q740::test {

// The start-up build; false, with its fault reported to GoogleTest, when it failed.
[[nodiscard]] bool LoadDriveTables();

// The MonitorTable row bound to a signal identity (-1 when unbound).
int SignalRow(TDependencyIndex index);

// A monitor signal and the value its row should hold after a read.
struct SignalValue
{
    TDependencyIndex index;
    Currency value;
};

// Each signal is bound to a row and that row holds its value (failures name the signal's title).
void ExpectSignalValues(std::initializer_list<SignalValue> expected);

} // namespace q740::test
