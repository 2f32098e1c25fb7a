#pragma once

// How the monitor and trend files name a monitor signal: by the SaveId of its monitor-table row,
// or in older files by a number of one or two digits (the row's LegacyIndex). Some ids and numbers
// stand for two rows; the first in table order is meant.

#include <QString>

#include <functional>

namespace q740 {

// The first monitor-table row whose SaveId is Id (any case); 0 when none. Rows without an id
// match nothing.
int MonitorRowOfSaveId(const QString &Id);

// The SaveId of the first row that older files numbered Number; Number itself when it is no such
// number (not an integer, or negative) or no row has it.
QString SaveIdOfOlderSignalNumber(const QString &Number);

// A signal line "S1=ID;S2=ID;...": Entry(n, id) for each entry in order, n from 1 to SlotCount and
// id trimmed. False at the first entry of another form, after the entries before it, and for a line
// without entries.
bool ForEachSignalEntry(const QString &Line, int SlotCount, const std::function<void(int, QString)> &Entry);

} // namespace q740
