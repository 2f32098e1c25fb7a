#pragma once

// The read plan of a polling window that shows several drive signals at once (the monitor panel's
// four meters, the trend recorder's six channels): one entry per slot, saying which node it shows
// and which register groups that node needs. Within a round every node is read once, by the first
// active slot that shows it (its owner), with one request per group its slots need; the node's
// other slots show the values just read. The routines take the slots as a span of any length;
// slot numbers count from 1.

#include <QtGlobal>

#include <bitset>
#include <span>

class TableState;

namespace q740 {
class LinkRegisterServices;
}

struct TSignalSlot
{
    quint16 GroupMask = 0; // bit n: group n (1 to 9) of MonitorGroups; filled only in owner slots
    quint16 Node = 0;      // drive address; 0 = none
    bool Active = false;   // a node and a real signal
    int Row = -1;          // MonitorTable row of the slot's signal
    quint8 OwnerSlot = 0;  // first active slot with the same node; the slot itself when inactive
};

// The nodes already read in the current round (addresses 0 to 255).
using TReadNodes = std::bitset<256>;

// The signal of Row is a real one: a MonitorTable row in use other than the "NOT USED" row (an
// unbound or unknown row counts as "NOT USED").
bool IsMonitoredRow(TableState &Tables, int Row);

// OwnerSlot := the slot itself; for an active slot the first active slot with the same Node.
void FindOwnerSlot(std::span<TSignalSlot> Slots, int Slot);
// Clears the slot's own GroupMask, then adds every group of MonitorGroups that holds its Row to the
// GroupMask of its owner.
void BuildGroupMask(TableState &Tables, std::span<TSignalSlot> Slots, int Slot);
// SelectMaximaSlot(Slot) first, so that the slot's signal is scaled by the maxima of its drive.
// An inactive slot, or one whose node was read earlier in this round, gives true without a
// request; otherwise the groups of the slot's GroupMask are read (Cancel ends a request at its
// next wait) and the node is added to ReadNodes. False when a read failed.
bool ReadSignalGroups(q740::LinkRegisterServices &Registers, TableState &Tables, std::span<TSignalSlot> Slots,
                      int Slot, TReadNodes &ReadNodes, const bool *Cancel);
