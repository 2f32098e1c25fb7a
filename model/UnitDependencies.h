#pragma once

// Rows whose scaling follows a unit parameter: the pump-pressure rows (divisor, range, unit and
// default follow the pump unit selection and the pump units), the pump-unit and alternation-time
// rows (their unit text) and the temperature rows (their range). Sits on the stored values only,
// so that the parameter scaling above can ask it.

#include "model/VarDrive.h"

#include <QString>

enum class UnitChange : quint8 {
    // Values arrived together with their unit parameters (file load, drive read, rebuild): the
    // values keep what they say, only ranges, units and defaults follow the unit parameters.
    ValuesArrived,
    // The user changed a unit parameter in an editor: a pressure value whose unit changed with it
    // takes the new default.
    UserEdit,
};

// Brings the pump-pressure, pump-unit and alternation-time rows in line with their unit
// parameters: divisor, range and unit text of the active column, the defaults (column 8), and
// with UserEdit the values of Column.
void ApplyUnitDependencies(int Column, UnitChange Change = UnitChange::ValuesArrived);
// ApplyUnitDependencies for the active column.
void RefreshUnitDependencies(UnitChange Change = UnitChange::ValuesArrived);
// RefreshUnitDependencies twice.
void RecalcUnitDependencies(UnitChange Change = UnitChange::ValuesArrived);
// After a table build: the pump-pressure rows take the defaults of their unit selection in the
// control-mode columns (and in column 7 when DriveColumnToo), instead of the built-in figures.
void ApplyUnitDefaults(bool DriveColumnToo);
// 0 "PSI", 1 "inW", 2 "BAR", 3 "Pa", any other value empty.
QString PumpPressureUnitName(int Value);
