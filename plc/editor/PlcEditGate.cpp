#include "plc/editor/PlcEditGate.h"

#include "plc/PlcTransferCommands.h"

#include <QMenu>

#include <algorithm>

PlcEditGate::PlcEditGate(q740::LineScheduler &scheduler, PlcTransferCommands &transfers, QObject *window)
    : m_clicks(scheduler, window), m_transfers(transfers)
{
    m_transfers.setEditShown([this] { return editShown(); });
}

PlcEditGate::~PlcEditGate()
{
    m_transfers.setEditShown({});
    for (const QMetaObject::Connection &watched : std::as_const(m_menuWatches))
        QObject::disconnect(watched);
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
            run(edit);
    };
    if (!m_clicks.deferred(name, waited))
        run(edit);
}

void PlcEditGate::run(const Edit &edit)
{
    // Its dialogs and message boxes are shown while it runs: a read or write that the line would
    // start meanwhile waits for its end.
    ++m_editsRunning;
    edit();
    if (--m_editsRunning == 0)
        m_transfers.editClosed();
}

void PlcEditGate::watchMenu(QMenu *menu)
{
    if (!menu)
        return;
    m_menus << menu;
    m_menuWatches << QObject::connect(menu, &QMenu::aboutToHide, menu, [this] { m_transfers.editClosed(); });
}

bool PlcEditGate::editShown() const
{
    return m_editsRunning > 0
           || std::any_of(m_menus.begin(), m_menus.end(), [](const QPointer<QMenu> &menu) {
                  return menu && menu->isVisible();
              });
}
