#pragma once

// The PLC editor's editing rules that need no screen: what each key does in the ladder grid, the
// function buttons with the coil dialog page each opens, the contact menus' kinds, the values
// handed to the cell dialogs, when a rung counts as empty, and emptying a cell.

#include <Qt>
#include <QtGlobal>

#include <span>

class PlcState;

namespace q740 {

class LadderModel;

// ---- Keys of the grid ---------------------------------------------------------------------------

enum class GridKeyAction {
    None,            // the grid's own behaviour
    Delete,          // delete the cell, or the rung when it is empty
    Edit,            // as a double click
    InsertRung,      // an empty rung at the current one
    LineDown,
    LineUp,
    OutputRelay,     // the coil dialog on its "Output Coils" page, as a new element
    ConnectionRight,
    ConnectionLeft,
};

struct GridKeyDecision
{
    GridKeyAction action = GridKeyAction::None;
    // The grid does not also move its cursor for the key.
    bool consumed = false;

    bool operator==(const GridKeyDecision &) const = default;
};

// The action of key with modifiers (the keypad's flag ignored) in grid column 1..7.
GridKeyDecision GridKeyDown(int key, Qt::KeyboardModifiers modifiers, int column);

// ---- Function buttons and contact menus ------------------------------------------------------

struct FunctionButtonInfo
{
    const char *name;  // the button's name
    const char *text;  // its caption
    const char *hint;
    int page;          // the coil dialog's page (0 output coils .. 7 multiply/divide)
};

// The nine function buttons of the tool panel, in their order there.
std::span<const FunctionButtonInfo> FunctionButtons();

struct ContactMenuItem
{
    const char *caption;
    const char *openName;  // the item of the normally open menu
    quint8 openCode;
    const char *closedName; // the item of the normally closed menu
    quint8 closedCode;
};

// The seven contact kinds of the contact buttons' menus, in menu order (the differential input is
// placed through the contact dialog only).
std::span<const ContactMenuItem> ContactMenuItems();

// ---- Values handed to the cell dialogs ----------------------------------------------------------

struct ContactHandOver
{
    int cellType = 0;
    int number = 0;

    bool operator==(const ContactHandOver &) const = default;
};

// DialogCellType and DialogElementNumber for the contact dialog on a cell of code and number: 0
// and 0 for an empty cell.
ContactHandOver ContactDialogHandOver(quint8 code, quint8 number);

// DialogCellType for the coil dialog on a coil cell of code: 255 (a new element) for an empty cell
// or when a function button opened it (dialogCellType -9999), else the cell's code.
int CoilDialogCellType(quint8 code, int dialogCellType);

// ---- Deleting ---------------------------------------------------------------------------------

// Column 7 holds 255 and each of columns 1 to 6 holds 0 or 255.
bool IsEmptyRung(const LadderModel &ladder, int rung);

// Empties the cell at rung, column (type 255, number 0); a function block in column 7 is freed
// first. The settings bytes, the symbol, the symbol tables and the neighbouring connectors stay.
// False when there is no such cell.
bool DeleteCell(PlcState &state, int rung, int column);

} // namespace q740
