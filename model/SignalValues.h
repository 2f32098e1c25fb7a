#pragma once

// A monitor signal's value (column 7): its scale, its texts, and its register word decoded and
// encoded. A signal's scale may follow a computed maximum, a parameter or another signal.

#include "model/RegisterWords.h"
#include "model/VarDrive.h"

#include <QString>

// Column 7, joined for a 32-bit signal. With DemoMode a new simulated value is stored first.
Currency GetSignalValue(PrmTable &Table, int Row, bool DemoMode);
// Column 7, split over the rows of a 32-bit signal.
void SetSignalValue(PrmTable &Table, int Row, Currency Value);
Currency GetSignalDivisor(const PrmTable &Table, int Row);
Currency GetSignalMaximum(const PrmTable &Table, int Row);
Currency GetSignalMinimum(const PrmTable &Table, int Row);
int GetSignalDecimals(const PrmTable &Table, int Row);
Currency GetSignalRangeValue(const PrmTable &Table, int Row, int Kind, Currency Default);
QString GetSignalUnitText(PrmTable &Table, int Row, bool DemoMode);
// Default, or the text of the list signal's item that holds Value.
QString GetSignalListText(const PrmTable &Table, int Row, const QString &Default, Currency Value);
QString GetSignalValueText(PrmTable &Table, int Row, bool DemoMode);
QString SignalNumberText(PrmTable &Table, int Row, bool DemoMode);
QString SignalItemText(PrmTable &Table, int Row, bool DemoMode);
// Decodes a received word into column 7 (mask and shift, sign rule, divide and multiply); false
// when nothing was stored.
bool RegisterToSignal(PrmTable &Table, int Row, quint16 Word);
// The inverse of RegisterToSignal without mask and shift.
ValueWord SignalToRegister(const PrmTable &Table, int Row);
Currency ClampSignalValue(const PrmTable &Table, int Row, Currency Value);
