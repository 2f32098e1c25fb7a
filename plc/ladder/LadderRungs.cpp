#include "plc/ladder/LadderRungs.h"

#include "plc/ladder/LadderModel.h"
#include "plc/ladder/LadderRules.h"
#include "plc/ladder/VarPlc.h"

using q740::LadderModel;

namespace {

bool holdsCoil(const PlcState &state, int rung)
{
    return PlcCode::IsCoilCode(state.LadderCells.cell(rung, LadderModel::kCoilColumn).CellType);
}

// The usage flag of the function block in the coil cell of rung; null for any other code.
bool *usageFlag(PlcState &state, int rung)
{
    const PlcCell &cell = state.LadderCells.cell(rung, LadderModel::kCoilColumn);
    const int row = PlcCode::FunctionBlockRow(cell.CellType);
    if (row < 0 || cell.ElementNumber < 1 || cell.ElementNumber > 15)
        return nullptr;
    return &state.FunctionBlockUsed[std::size_t(row)][cell.ElementNumber];
}

void setUsage(PlcState &state, int rung, bool used)
{
    if (bool *flag = usageFlag(state, rung))
        *flag = used;
}

// Cell (to, c) := cell (from, c) for the seven columns.
void moveRung(PlcState &state, int from, int to)
{
    for (int column = 1; column <= LadderModel::kCoilColumn; ++column)
        state.LadderCells.setCell(to, column, state.LadderCells.cell(from, column));
    setUsage(state, to, true);
}

// Type 255 and number 0 for every cell of the rung that is not empty already.
void emptyRung(PlcState &state, int rung)
{
    for (int column = 1; column <= LadderModel::kCoilColumn; ++column) {
        if (state.LadderCells.cell(rung, column).CellType != PlcCode::Empty)
            state.LadderCells.emptyCell(rung, column);
    }
}

} // namespace

QString InsertRungRefusal(int rung)
{
    if (rung < 1 || rung > LadderModel::kRungCount)
        return QStringLiteral("Row selected out of range!");
    if (rung == LadderModel::kRungCount)
        return QStringLiteral("Not possible to insert rung at this position!");
    return {};
}

bool InsertRungLosesCoil(const PlcState &state)
{
    return holdsCoil(state, LadderModel::kRungCount);
}

bool InsertRung(PlcState &state, int rung)
{
    if (!InsertRungRefusal(rung).isEmpty())
        return false;
    LadderModel::BulkUpdate update(state.LadderCells);
    // The last rung falls off the ladder; its block is free again.
    setUsage(state, LadderModel::kRungCount, false);
    for (int k = LadderModel::kRungCount; k > rung; --k)
        moveRung(state, k - 1, k);
    emptyRung(state, rung);
    UpdateAvailability(state);
    return true;
}

bool DeleteRungLosesCoil(const PlcState &state, int rung)
{
    return LadderModel::isCellPosition(rung, 1) && holdsCoil(state, rung);
}

bool DeleteRung(PlcState &state, int rung)
{
    if (!LadderModel::isCellPosition(rung, 1))
        return false;
    LadderModel::BulkUpdate update(state.LadderCells);
    setUsage(state, rung, false);
    for (int i = rung; i < LadderModel::kRungCount; ++i)
        moveRung(state, i + 1, i);
    emptyRung(state, LadderModel::kRungCount);
    UpdateAvailability(state);
    return true;
}
