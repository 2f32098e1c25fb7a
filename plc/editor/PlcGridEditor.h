#pragma once

// The PLC editor's cell editing on the ladder grid: the tool buttons allowed for the current cell,
// the contact and coil dialogs from a double click, Enter, "&Edit" and the tool buttons, the
// contact menus with the input selection, the function buttons, the grid's keys and its popup
// menu with its rung commands, and deleting a cell or an empty rung.
//
// Every edit passes the editor's gate: a dialog or menu it opens comes up at once on an idle line,
// or right after the step on the line (a second press meanwhile is ignored), so it never stands
// inside a drive request; while the PLC program is read from or written to the drive nothing
// pressed here runs, then or afterwards.

#include "plc/editor/PlcFormContext.h"
#include "plc/editor/PlcCellDialogs.h"

#include <QObject>

#include <functional>

class PlcAvailabilityPage;
class PlcConnectionDrawing;
class PlcEditGate;
class PlcOptionsPage;
class PlcRungEditor;
class PlcSymbolPages;
class QKeyEvent;
class QMenu;
struct PlcFormWindows;
struct PlcToolPanel;

class PlcGridEditor : public QObject
{
    Q_OBJECT

public:
    // windows: the cell dialogs (a test's scripted ones in place of the dialogs it leaves empty);
    // gate: when the edits run.
    PlcGridEditor(const PlcFormContext &context, const PlcFormWindows &windows, const PlcToolPanel &toolPanel,
                  PlcSymbolPages &symbols, PlcAvailabilityPage &availability, const PlcOptionsPage &options,
                  PlcConnectionDrawing &connections, PlcRungEditor &rungs, PlcEditGate &gate,
                  QObject *parent = nullptr);

    // The tool buttons' states for the grid's current cell.
    void PLCGRIDClick();
    // The current cell's dialog: the contact dialog in columns 1, 3 and 5, the coil dialog in
    // column 7, the connection menu at the mouse in the connector columns. Also Enter and "&Edit".
    void PLCGRIDDblClick();
    // The grid's keys; a consumed key is accepted, so the grid does not also move its cursor.
    void PLCGRIDKeyDown(QKeyEvent *event);
    // The contact dialog over an occupied cell, else the contact menu at the mouse.
    void Contact_NOClick();
    void Contact_NCClick();
    // An item of the contact menus: the input selection for the contact code, then placed.
    void ContactMenuItemClick(int code);
    // The function buttons: the coil dialog on page (0..7) as for a new element.
    void FunctionButtonClick(int page);
    void Q_FUNCTIONClick() { FunctionButtonClick(0); }
    // Deletes the current rung when it is empty, else empties the current cell. Also the Delete
    // key and the popup's "Delete cell".
    void DeleteButtonClick();
    // "Insert rung at current position"; the popup's rung items wait for the line the same way.
    void SpeedButton2Click();

    QMenu *inputOptionsMenu(bool normallyClosed) const { return normallyClosed ? m_inputOptionsNc : m_inputOptionsNo; }
    // The grid's popup menu: delete cell, delete rung, insert rung.
    QMenu *popupMenu() const { return m_popupMenu; }

private:
    void connectCellDialogs(const PlcFormWindows &windows);
    void buildMenus(QWidget &window);
    // Allows the tool of that name for the current cell (it stays grey while it has no command).
    void allowTool(const char *name, bool allowed);
    // Runs handler at once on an idle line, else right after the step on the line, and never while
    // a transfer runs (PlcEditGate); name: the handler's, under which a second press meanwhile is
    // ignored.
    void whenLineFree(const char *name, const std::function<void()> &handler);
    void editCell(int coilPage);
    void editContact(int rung, int column);
    void editCoil(int rung, int coilPage);
    void placeContact(int rung, int column, int code, int number);
    void contactButton(bool normallyClosed);
    void deleteCurrentCell();

    PlcEditGate &m_gate;
    PlcState &m_plc;
    LadderGrid *m_grid;
    LadderPainter *m_painter;
    const PlcToolPanel &m_toolPanel;
    PlcSymbolPages &m_symbols;
    PlcAvailabilityPage &m_availability;
    const PlcOptionsPage &m_options;
    PlcConnectionDrawing &m_connections;
    PlcRungEditor &m_rungs;
    PlcCellDialogs m_cellDialogs;
    QMenu *m_inputOptionsNo = nullptr;
    QMenu *m_inputOptionsNc = nullptr;
    QMenu *m_popupMenu = nullptr;
};
