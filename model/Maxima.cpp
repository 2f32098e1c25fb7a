/*
 * Reads and writes computed maxima, held per maximum index and per slot, always using the current
 * slot after it is forced into range.
 */
#include "model/Maxima.h"

#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"

namespace {

void normaliseSlot(MaximaRecord &table)
{
    // Slot counts from 1, so 0 becomes 1 and an oversized slot becomes the last one; Slot - 1 then
    // always indexes a real slot.
    if (table.Slot == 0)
        table.Slot = 1;
    else if (table.Slot > kMaximaSlots)
        table.Slot = kMaximaSlots;
}

} // namespace

void SelectMaximaSlot(MaximaRecord &Table, int Slot)
{
    // Clamped, so for example 0 or -3 selects slot 1.
    Table.Slot = quint8(qBound(1, Slot, kMaximaSlots));
}

Currency GetMaximum(MaximaRecord &Table, TDependencyIndex Index)
{
    if (!IsMaximumIndex(Index))
        return {};
    normaliseSlot(Table);
    return Table.Values[size_t(Index - Max_AIn1)][size_t(Table.Slot - 1)];
}

void SetMaximum(MaximaRecord &Table, TDependencyIndex Index, Currency Value)
{
    if (!IsMaximumIndex(Index))
        return;
    normaliseSlot(Table);
    Table.Values[size_t(Index - Max_AIn1)][size_t(Table.Slot - 1)] = Value;
}
