#pragma once

// When the PLC editor's edits of the ladder run. Every click, key and menu item of the grid and of
// the cell, connection and rung tools passes here, and so do the window's file commands (New,
// Open, Save, Save As, Open PLC Backup, the recent files) and its project information. An edit
// that opens a dialog, a menu or a message box runs at once on an idle line, or right after the
// step on the line (a second press meanwhile is ignored), so it never stands inside a drive
// request; one that only draws runs at once. While the PLC program is read from or written to the
// drive no edit runs: what is pressed meanwhile is dropped, and so is an edit that waited for the
// line while a transfer went first (it would act on a ladder other than the one it was pressed on,
// at the cursor the read moved). The other way round, while an edit runs (its dialog or message
// box shown) or one of the editor's menus is shown, a read or write of the program waits until it
// has closed, and then runs (PlcTransferCommands).

#include "session/LineClicks.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>

#include <functional>

class PlcTransferCommands;
class QMenu;

class PlcEditGate
{
public:
    using Edit = std::function<void()>;

    // transfers: the editor's reads and writes of the PLC program; window: the editor, whose
    // hiding drops the edits that still wait for the line.
    PlcEditGate(q740::LineScheduler &scheduler, PlcTransferCommands &transfers, QObject *window);
    ~PlcEditGate();
    PlcEditGate(const PlcEditGate &) = delete;
    PlcEditGate &operator=(const PlcEditGate &) = delete;

    // No read or write of the program runs: an edit may change the ladder now.
    bool open() const;
    // An edit that opens a window: now on an idle line, else right after the step on the line;
    // name: the edit's, unique within the editor. Dropped while the gate is shut, and when a
    // transfer has started by the time it would run.
    void whenLineFree(const char *name, const Edit &edit);
    // A menu whose items edit the ladder at the cursor: while it is shown a transfer waits.
    void watchMenu(QMenu *menu);
    // An edit runs (its dialog or message box is shown) or a watched menu is shown.
    bool editShown() const;

private:
    void run(const Edit &edit);

    // Dropped with the editor, and when it is hidden: an edit still waiting for the line would open
    // over a closed or freed window.
    q740::LineClicks m_clicks;
    PlcTransferCommands &m_transfers;
    int m_editsRunning = 0;
    QList<QPointer<QMenu>> m_menus;
    QList<QMetaObject::Connection> m_menuWatches;
};
