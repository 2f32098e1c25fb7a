#pragma once

// The computed maxima of the polled drives (one slot per drive) that scale monitor signals.

#include "model/VarDrive.h"

struct MaximaRecord;
// The current slot becomes Slot (1 when 0, 6 when above 6).
void SelectMaximaSlot(MaximaRecord &Table, int Slot);
// A computed maximum (Max_AIn1 .. Max_RPM) in the current slot; 0 for other indexes.
Currency GetMaximum(MaximaRecord &Table, TDependencyIndex Index);
void SetMaximum(MaximaRecord &Table, TDependencyIndex Index, Currency Value);
