#pragma once

// A parameter's stored values: the row's own value in a column, the joined value of a 32-bit
// parameter over its continuation rows, copies between columns and the questions that need a
// stored value (equality, the list item it selects). No scaling: that sits above, in
// ParameterScaling.

#include "model/VarDrive.h"

// The row's own value in the column. UseClock is accepted for the real-time-clock rows; their
// register addresses are never in the table, so no row takes the PC clock.
Currency GetRowValue(const PrmTable &Table, int Row, int Column, bool UseClock = false);
// When the stored value already equals Value only clears Refresh_Prm; otherwise stores it, sets
// Refresh_Prm and, for the active column with MarkModified, sets ProjectModified.
void SetRowValue(PrmTable &Table, int Row, int Column, Currency Value, bool MarkModified);
// The joined (unsigned 32-bit) value of a 32-bit parameter, else GetRowValue.
Currency GetParameterValue(const PrmTable &Table, int Row, int Column, bool UseClock = false);
// Splits the whole part over the rows of a 32-bit parameter, else SetRowValue.
void SetParameterValue(PrmTable &Table, int Row, int Column, Currency Value, bool MarkModified);
void CopyParameterValue(PrmTable &Table, int Row, int FromColumn, int ToColumn, bool MarkModified);
void CopyRowValue(PrmTable &Table, int Row, int FromColumn, int ToColumn, bool MarkModified);
bool RowValueEquals(const PrmTable &Table, int Row, int Column, Currency Value);
// ListIndexOfValue of the parameter's value in Column.
int ListIndexInColumn(const PrmTable &Table, int Row, int Column);
