#pragma once

// A parameter's scale: divisor, minimum, maximum, decimals and unit text, with the rows whose
// scale follows a unit parameter, and the range check of a value.

#include "model/VarDrive.h"

#include <QString>

// Divisor, range, decimals and unit. Pump-pressure rows and the rows whose unit follows a unit
// parameter take them from that parameter's value in Column (columns 0-3 and 7 their own, any
// other column the active one); the overloads without a column use the active column. A
// temperature row uses the range picked by the temperature unit in Column.
Currency GetParameterDivisor(const PrmTable &Table, int Row);
Currency GetParameterDivisor(const PrmTable &Table, int Row, int Column);
Currency GetParameterMaximum(const PrmTable &Table, int Row, int Column);
Currency GetParameterMinimum(const PrmTable &Table, int Row, int Column);
int GetParameterDecimals(const PrmTable &Table, int Row);
int GetParameterDecimals(const PrmTable &Table, int Row, int Column);
QString GetParameterUnitText(const PrmTable &Table, int Row, int Column);
// Default when the row is invalid; the maximum and minimum of a 32-bit parameter are joined over
// its rows. Kind as GetRangeValue.
Currency GetParameterRangeValue(const PrmTable &Table, int Row, int Kind, Currency Default);
// Within the parameter's minimum and maximum in Column, or its disabled value.
bool IsValueInRange(const PrmTable &Table, int Row, int Column, Currency Value);
