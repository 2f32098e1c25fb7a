#pragma once

// Header only: the diagnosis tests put a drive's register word into the monitor table as a poll
// would.

#include "model/SignalValues.h"
#include "model/VarDriveState.h"

namespace q740::test {

// Every monitor row of the register decodes word.
inline void feedMonitorWord(quint16 address, quint16 word)
{
    PrmTable &table = Tables().MonitorTable;
    for (int row = 1; row <= table.count(); ++row) {
        if (const PRM_REC *record = table.row(row); record && record->PRMADDR == address)
            RegisterToSignal(table, row, word);
    }
}

} // namespace q740::test
