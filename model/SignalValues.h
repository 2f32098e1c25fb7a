#pragma once

// A monitor signal's value (column 7): its scale, its texts, and its register word decoded and
// encoded. A signal's scale may follow a computed maximum, a parameter or another signal.

#include "model/RegisterWords.h"
#include "model/VarDrive.h"

#include <QString>

// Column 7, joined for a 32-bit signal. With DemoMode a new simulated value is stored first.
Currency GetSignalValue(TPrmTable &Table, int Row, bool DemoMode);
// Column 7, split over the rows of a 32-bit signal.
void SetSignalValue(TPrmTable &Table, int Row, Currency Value);
Currency GetSignalDivisor(const TPrmTable &Table, int Row);
Currency GetSignalMaximum(const TPrmTable &Table, int Row);
Currency GetSignalMinimum(const TPrmTable &Table, int Row);
int GetSignalDecimals(const TPrmTable &Table, int Row);
Currency GetSignalRangeValue(const TPrmTable &Table, int Row, int Kind, Currency Default);
QString GetSignalUnitText(TPrmTable &Table, int Row, bool DemoMode);
// Default, or the text of the list signal's item that holds Value.
QString GetSignalListText(const TPrmTable &Table, int Row, const QString &Default, Currency Value);
QString GetSignalValueText(TPrmTable &Table, int Row, bool DemoMode);
QString SignalNumberText(TPrmTable &Table, int Row, bool DemoMode);
QString SignalItemText(TPrmTable &Table, int Row, bool DemoMode);
// Decodes a received word into column 7 (mask and shift, sign rule, divide and multiply); false
// when nothing was stored.
bool RegisterToSignal(TPrmTable &Table, int Row, quint16 Word);
// The inverse of RegisterToSignal without mask and shift.
TRegisterWord SignalToRegister(const TPrmTable &Table, int Row);
Currency ClampSignalValue(const TPrmTable &Table, int Row, Currency Value);
