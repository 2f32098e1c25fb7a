/*
 * Holds the editor's grid rules as plain functions over codes, columns and the ladder model, with
 * no widgets involved. PlcGridEditor calls GridKeyDown for each key, builds its tool buttons and
 * contact menus from the two fixed tables, asks the hand-over functions what to put in PlcState
 * before opening a dialog, and uses IsEmptyRung and DeleteCell for deleting. Only DeleteCell
 * changes state: the cell and the function block usage flags.
 */
#include "plc/editor/PlcGridEditing.h"

#include "plc/ladder/LadderModel.h"
#include "plc/ladder/PlcCodes.h"
#include "plc/ladder/VarPlc.h"

namespace q740 {

namespace {

// Columns 2, 4 and 6 lie between the contact columns 1, 3 and 5; only there do Shift+Up and
// Shift+Down give a line action.
bool connectorColumn(int column)
{
    return column == 2 || column == 4 || column == 6;
}

// The order is the tool panel's; page is the index handed to FunctionButtonClick, so two buttons
// may share one page.
constexpr FunctionButtonInfo kFunctionButtons[] = {
    {"Q_FUNCTION", "Q", "Output relay", 0},
    {"M_Function", "M", "Monitor/Aux/Flag function", 1},
    {"T_Function", "T", "Timer function", 2},
    {"C_Function", "C", "Counter function", 3},
    {"G_Function", "G", "Compare analog signal function", 4},
    // Digital comparing is an operation block: it opens the operation page.
    {"H_Function", "H", "Compare digital signal function", 5},
    {"F_Function", "F", "Operation function", 5},
    {"AS_Function", "AS", "Add/subtract function", 6},
    {"MD_Function", "MD", "Multiply/Divide function", 7},
};

// Each row makes one action in each contact menu: the caption is shared, then the normally open
// item's name and code, then the normally closed item's name and code.
constexpr ContactMenuItem kContactMenuItems[] = {
    {"Digital Input (S)", "D2", 0x10, "MenuItem1", 0x90},
    {"Output Coil (Q)", "O1", 0x70, "MenuItem2", 0xF0},
    {"Internal/Auxiliary Coil (M)", "M1", 0x40, "MenuItem3", 0xC0},
    {"Timer (T)", "T1", 0x20, "MenuItem4", 0xA0},
    {"Counter (C)", "C1", 0x30, "MenuItem5", 0xB0},
    {"Compare analog (G)", "C2", 0x60, "MenuItem6", 0xE0},
    {"Operation (F)", "O2", 0x50, "MenuItem8", 0xD0},
};

} // namespace

GridKeyDecision GridKeyDown(int key, Qt::KeyboardModifiers modifiers, int column)
{
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    // Unmatched keys, and arrows without Shift or outside their columns, fall through to the
    // default decision: no action and not consumed, so the grid handles the key itself.
    switch (key) {
    case Qt::Key_Delete: return {GridKeyAction::Delete, false};
    case Qt::Key_Return:
    case Qt::Key_Enter: return {GridKeyAction::Edit, true};
    case Qt::Key_Insert: return {GridKeyAction::InsertRung, true};
    case Qt::Key_Down:
        if (shift && connectorColumn(column))
            return {GridKeyAction::LineDown, true};
        break;
    case Qt::Key_Up:
        if (shift && connectorColumn(column))
            return {GridKeyAction::LineUp, true};
        break;
    case Qt::Key_Right:
        // In the coil column Shift+Right and Shift+Left both open the output relay page instead of
        // drawing a connection.
        if (shift)
            return {column == LadderModel::kCoilColumn ? GridKeyAction::OutputRelay : GridKeyAction::ConnectionRight, true};
        break;
    case Qt::Key_Left:
        if (shift)
            return {column == LadderModel::kCoilColumn ? GridKeyAction::OutputRelay : GridKeyAction::ConnectionLeft, true};
        break;
    default: break;
    }
    return {};
}

std::span<const FunctionButtonInfo> FunctionButtons()
{
    return kFunctionButtons;
}

std::span<const ContactMenuItem> ContactMenuItems()
{
    return kContactMenuItems;
}

ContactHandOver ContactDialogHandOver(quint8 code, quint8 number)
{
    // An empty cell hands over zeros, so the dialog gets neither the Empty code nor the cell's
    // number.
    if (code == PlcCode::Empty)
        return {0, 0};
    return {code, number};
}

int CoilDialogCellType(quint8 code, int dialogCellType)
{
    // Example: an occupied coil cell opened by a double click hands over its own code; the same
    // cell opened by a function button hands over Empty, so the dialog treats it as a new element.
    if (code == PlcCode::Empty || dialogCellType == PlcState::kCoilDialogFromButton)
        return PlcCode::Empty;
    return code;
}

bool IsEmptyRung(const LadderModel &ladder, int rung)
{
    // Checking column 1 validates the rung index, so a rung out of range never counts as empty.
    if (!LadderModel::isCellPosition(rung, 1))
        return false;
    if (ladder.cell(rung, LadderModel::kCoilColumn).CellType != PlcCode::Empty)
        return false;
    for (int column = 1; column < LadderModel::kCoilColumn; ++column) {
        const quint8 code = ladder.cell(rung, column).CellType;
        // Contact-side cells count as empty when they are 0 or Empty, while the coil cell must be
        // exactly Empty.
        if (code != 0 && code != PlcCode::Empty)
            return false;
    }
    return true;
}

bool DeleteCell(PlcState &state, int rung, int column)
{
    if (!LadderModel::isCellPosition(rung, column))
        return false;
    const PlcCell &cell = state.LadderCells.cell(rung, column);
    // A negative row means the code is no function block, so there is no usage flag to clear.
    const int row = PlcCode::FunctionBlockRow(cell.CellType);
    // Numbers above 15 (possible in a ladder read from a drive) have no usage flag.
    if (column == LadderModel::kCoilColumn && row >= 0 && cell.ElementNumber <= 15)
        state.FunctionBlockUsed[std::size_t(row)][cell.ElementNumber] = false;
    return state.LadderCells.emptyCell(rung, column);
}

} // namespace q740
