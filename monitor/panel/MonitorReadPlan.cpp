/*
 * Builds and runs the read plan of the polling windows. IsMonitoredRow decides which slots are
 * active. FindOwnerSlot and BuildGroupMask are called slot by slot in rising order, so each owner
 * exists before later slots add groups to it. ReadSignalGroups then reads each owner's node once
 * per round.
 */
#include "monitor/panel/MonitorReadPlan.h"

#include "model/DriveItems.h"
#include "model/Maxima.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"

namespace {

bool validSlot(std::span<TSignalSlot> Slots, int Slot)
{
    return Slot >= 1 && std::size_t(Slot) <= Slots.size();
}

} // namespace

bool IsMonitoredRow(TableState &Tables, int Row)
{
    // A row outside 0..MonitorCount-1, or one without a record, is not monitored.
    if (Row < 0 || Row >= Tables.MonitorCount || !Tables.MonitorTable.row(Row))
        return false;
    return !IsNumericSignal(Tables.MonitorTable, Row);
}

void FindOwnerSlot(std::span<TSignalSlot> Slots, int Slot)
{
    if (!validSlot(Slots, Slot))
        return;
    TSignalSlot &own = Slots[std::size_t(Slot - 1)];
    own.OwnerSlot = quint8(Slot);
    if (!own.Active)
        return;
    // The search includes the slot itself, so an active slot with no earlier match owns itself.
    for (int n = 1; n <= Slot; ++n) {
        const TSignalSlot &other = Slots[std::size_t(n - 1)];
        if (other.Active && other.Node == own.Node) {
            own.OwnerSlot = quint8(n);
            return;
        }
    }
}

void BuildGroupMask(TableState &Tables, std::span<TSignalSlot> Slots, int Slot)
{
    if (!validSlot(Slots, Slot))
        return;
    TSignalSlot &own = Slots[std::size_t(Slot - 1)];
    own.GroupMask = 0;
    // An owner number outside the span falls back to the slot itself.
    const int owner = validSlot(Slots, own.OwnerSlot) ? own.OwnerSlot : Slot;
    TSignalSlot &target = Slots[std::size_t(owner - 1)];
    for (int group = 1; group <= kMonitorGroupCount; ++group) {
        // Records are indexed by group number from 1, and each group sets bit n; for example,
        // group 3 sets 0x0008.
        const MonitorGroupRecord &record = Tables.MonitorGroups[std::size_t(group)];
        if (record.FirstRow <= own.Row && own.Row <= record.LastRow)
            target.GroupMask |= quint16(1u << group);
    }
}

bool ReadSignalGroups(q740::LinkRegisterServices &Registers, TableState &Tables, std::span<TSignalSlot> Slots,
                      int Slot, TReadNodes &ReadNodes, const bool *Cancel)
{
    // The maxima slot is selected even for an invalid or inactive slot.
    SelectMaximaSlot(Tables.MaximaTable, Slot);
    if (!validSlot(Slots, Slot))
        return true;
    const TSignalSlot &own = Slots[std::size_t(Slot - 1)];
    if (!own.Active)
        return true;
    if (own.Node <= 255 && ReadNodes.test(own.Node))
        return true;
    // Addresses above 255 cannot be put on the line.
    if (own.Node > 255 || !ReadMonitorGroups(Registers, quint8(own.Node), own.GroupMask, Cancel))
        return false;
    ReadNodes.set(own.Node);
    return true;
}
