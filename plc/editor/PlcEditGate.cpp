#include "plc/editor/PlcEditGate.h"

#include "plc/PlcTransferCommands.h"

PlcEditGate::PlcEditGate(q740::LineScheduler &scheduler, const PlcTransferCommands &transfers)
    : m_clicks(scheduler), m_transfers(transfers)
{
}

bool PlcEditGate::open() const
{
    return !m_transfers.transferRunning();
}

void PlcEditGate::whenLineFree(const char *name, const Edit &edit)
{
    if (!open())
        return;
    const int transfersBefore = m_transfers.transfersStarted();
    const Edit waited = [this, edit, transfersBefore] {
        // A read replaced the ladder (and put the cursor on rung 1) or a write sent it meanwhile.
        if (open() && m_transfers.transfersStarted() == transfersBefore)
            edit();
    };
    if (!m_clicks.deferred(name, waited))
        edit();
}
