#pragma once

// A parameter's value to and from its register words, scaled by its divisor; words of a drive
// read are stored with the unit parameters first.

#include "model/RegisterWords.h"
#include "model/VarDrive.h"

#include <QList>

// The register word of the row's own value in Column (32-bit parameters go row by row). A value
// that the register cannot carry is refused (OutOfRange) instead of being cut to 16 bits. A
// disabled value goes out unscaled.
ValueWord ValueToRegister(const PrmTable &Table, int Row, int Column);
// Stores a received word into Column (unmarked); false when nothing was stored (no row, divisor 0).
// The disabled value's own word stores the disabled value.
bool RegisterToValue(PrmTable &Table, int Row, int Column, quint16 Word);

// A received word for one row.
struct RowWord
{
    int Row = 0;
    quint16 Word = 0;
};
// Stores words that arrive together (a drive read) into Column: the unit parameters (pump unit
// selection, pump units, alternation time selection, temperature units) first, so that the
// values that depend on them are scaled with the units of the same set; then the unit
// dependencies of the column are applied. Returns the number of words stored.
int StoreRegisterWords(PrmTable &Table, int Column, const QList<RowWord> &Words);
