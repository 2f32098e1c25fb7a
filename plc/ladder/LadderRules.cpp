/*
 * Applies the editor's rules as free functions over LadderModel and PlcState. Symbol spreading and
 * connector fixes edit cells inside one BulkUpdate. Rung clearing and the usage-flag helpers keep
 * FunctionBlockUsed in step with the coil column. UpdateAvailability turns those flags and the
 * coil cells into FreeElementCount. ClearRung calls it itself after its update closes; the
 * clearing helpers do not.
 */
#include "plc/ladder/LadderRules.h"

#include "plc/ladder/LadderModel.h"
#include "plc/ladder/PlcSymbolRule.h"
#include "plc/ladder/PlcWiring.h"
#include "plc/ladder/VarPlc.h"

#include <bitset>

using q740::LadderModel;

namespace {

// Equal codes match first; otherwise the code family decides, and the caller compares the number.
bool coilMatches(quint8 cellCode, quint8 code)
{
    if (cellCode == code)
        return true;
    return (PlcCode::IsRelayCoilCode(cellCode) && PlcCode::IsRelayCoilCode(code))
        || (PlcCode::IsAuxiliaryCoilCode(cellCode) && PlcCode::IsAuxiliaryCoilCode(code));
}

// Writes only when the rewrite changes the code, so an untouched neighbour sends no signal and
// leaves LadderModified alone. A rewritten cell gets number 0, and a refused setElement is
// ignored.
void rewriteNeighbour(LadderModel &ladder, int rung, int column, quint8 (*rewrite)(quint8))
{
    const quint8 code = ladder.cell(rung, column).CellType;
    const quint8 rewritten = rewrite(code);
    if (rewritten != code)
        ladder.setElement(rung, column, rewritten, 0);
}

// Counts flags 1..count and skips entry 0. Example: with a total of 8, flags 1 to 8 are counted
// and higher entries are ignored.
int countUsed(const std::array<bool, 16> &row, int count)
{
    int used = 0;
    for (int n = 1; n <= count; ++n)
        used += row[n] ? 1 : 0;
    return used;
}

} // namespace

bool ApplySymbol(LadderModel &ladder, quint8 code, quint8 number, const QString &text, int side)
{
    // Checked before the update opens, so a refused text leaves the ladder untouched and unmarked.
    if (!q740::PlcSymbolRule::accepts(text))
        return false;
    LadderModel::BulkUpdate update(ladder);
    // The ladder is marked modified even when no cell shows the element.
    ladder.markModified();
    for (int rung = 1; rung <= LadderModel::kRungCount; ++rung) {
        // A side above 7 matches no cell, yet the ladder is still marked modified and true is
        // returned.
        if (side == LadderModel::kCoilColumn) {
            const PlcCell &cell = ladder.cell(rung, LadderModel::kCoilColumn);
            if (cell.ElementNumber == number && coilMatches(cell.CellType, code))
                ladder.setCellSymbol(rung, LadderModel::kCoilColumn, text);
        } else if (side < LadderModel::kCoilColumn) {
            for (int column = 1; column < LadderModel::kCoilColumn; ++column) {
                const PlcCell &cell = ladder.cell(rung, column);
                if (cell.CellType == code && cell.ElementNumber == number)
                    ladder.setCellSymbol(rung, column, text);
            }
        }
    }
    return true;
}

void FixConnectors(LadderModel &ladder, int rung, int column)
{
    if (!LadderModel::isCellPosition(rung, column))
        return;
    LadderModel::BulkUpdate update(ladder);
    if (column >= 2)
        rewriteNeighbour(ladder, rung, column - 1, WithRightBranch);
    // The right neighbour is rewritten only up to column 6, so a contact in column 6 leaves the
    // coil cell alone.
    if (column <= 5)
        rewriteNeighbour(ladder, rung, column + 1, WithLeftBranch);
}

void ClearRung(PlcState &state, int rung)
{
    LadderModel &ladder = state.LadderCells;
    if (rung < 1 || rung > LadderModel::kRungCount)
        return;
    {
        LadderModel::BulkUpdate update(ladder);
        for (int column = 1; column <= LadderModel::kCoilColumn; ++column) {
            const PlcCell &cell = ladder.cell(rung, column);
            if (cell.CellType == PlcCode::Empty)
                continue;
            // FunctionBlockRow is negative for codes that are not function blocks, so only a block
            // in column 7 frees a flag.
            const int row = PlcCode::FunctionBlockRow(cell.CellType);
            // Numbers above 15 (possible in a ladder read from a drive) have no usage flag.
            if (column == LadderModel::kCoilColumn && row >= 0 && cell.ElementNumber <= 15)
                state.FunctionBlockUsed[row][cell.ElementNumber] = false;
            // emptyCell keeps the settings and symbol. The seven changes reach the views as one
            // notification when the inner scope closes, before the recount runs.
            ladder.emptyCell(rung, column);
        }
    }
    UpdateAvailability(state);
}

void ClearFunctionBlockUsage(PlcState &state)
{
    // Starting at begin() + 1 leaves entry 0 of each row as it was.
    for (auto &row : state.FunctionBlockUsed)
        std::fill(row.begin() + 1, row.end(), false);
}

void ClearSymbolTables(PlcState &state)
{
    state.InputSymbols.clear();
    // Clears every kind whose value lies from Relay to Operation.
    for (int kind = OutputSymbolKind::Relay; kind <= OutputSymbolKind::Operation; ++kind)
        state.OutputSymbols.clearKind(kind);
    ClearFunctionBlockUsage(state);
}

void UpdateAvailability(PlcState &state)
{
    const auto &used = state.FunctionBlockUsed;
    auto &free = state.FreeElementCount;
    // A kind's free count is its total minus the flags set among numbers 1..total. Example: timers
    // with a total of 8 and flags 2 and 5 set give 6.
    const auto freeOf = [&](int entry, int row) {
        const int total = FreeElement::Totals[entry];
        free[entry] = total - countUsed(used[row], total);
    };
    freeOf(FreeElement::Timer, PlcBlockRow::Timer);
    freeOf(FreeElement::Counter, PlcBlockRow::Counter);
    freeOf(FreeElement::Comparator, PlcBlockRow::Comparator);
    freeOf(FreeElement::Operation, PlcBlockRow::Operation);
    freeOf(FreeElement::AddSubtract, PlcBlockRow::AddSubtract);
    freeOf(FreeElement::MultDiv, PlcBlockRow::MultDiv);
    // Digital comparators always count as none free.
    free[FreeElement::DigitalComparator] = 0;

    // The bitsets count each number once, so a relay on several rungs or under several options
    // uses one element.
    std::bitset<16> relays;
    std::bitset<16> auxiliaries;
    for (int rung = 1; rung <= LadderModel::kRungCount; ++rung) {
        const PlcCell &cell = state.LadderCells.cell(rung, LadderModel::kCoilColumn);
        if (PlcCode::IsRelayCoilCode(cell.CellType) && cell.ElementNumber >= PlcCode::FirstRelayCoil
            && cell.ElementNumber <= PlcCode::LastRelayCoil)
            relays.set(cell.ElementNumber - PlcCode::FirstRelayCoil);
        else if (PlcCode::IsAuxiliaryCoilCode(cell.CellType) && cell.ElementNumber >= 1 && cell.ElementNumber <= 15)
            auxiliaries.set(cell.ElementNumber);
    }
    // Relays and auxiliaries are counted from the coil column alone, not from the usage flags.
    free[FreeElement::Relay] = FreeElement::Totals[FreeElement::Relay] - int(relays.count());
    free[FreeElement::Auxiliary] = FreeElement::Totals[FreeElement::Auxiliary] - int(auxiliaries.count());
}

int UsedElementCount(const PlcState &state, int freeElementIndex)
{
    // An index out of range reports 0 in use.
    if (freeElementIndex < 0 || freeElementIndex >= FreeElement::Count)
        return 0;
    return FreeElement::Totals[freeElementIndex] - state.FreeElementCount[freeElementIndex];
}
