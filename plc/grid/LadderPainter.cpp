/*
 * Draws on the grid's cell model from the PLC state. PaintCell draws the current cell from a code
 * and moves the cursor on, RefreshCellCaptions and LabelRungs rewrite text, and PaintLiveStatus
 * picks each element's picture from the live states. The helpers map a contact or coil code and
 * number to its bool in a PlcElementStates array, so the live and shown states of one element are
 * found the same way. Each routine edits cells through cells().edit and ends with one refreshCells
 * over the range it touched.
 */
#include "plc/grid/LadderPainter.h"

#include "plc/grid/LadderCellLook.h"
#include "plc/ladder/LadderCursor.h"
#include "plc/grid/LadderGrid.h"
#include "plc/ladder/LadderRules.h"
#include "plc/ladder/VarPlc.h"

using q740::LadderModel;

namespace {

template <std::size_t N>
bool *entry(std::array<bool, N> &states, int number)
{
    // Entries start at index 1 and index 0 is unused; a number of 0, a negative number or one of N
    // or more gives null. For N = 9, the numbers 1 to 8 have entries.
    return number >= 1 && number < int(N) ? &states[std::size_t(number)] : nullptr;
}

// The entry of states that holds the element a contact code and number name; null when the
// number has no entry (a ladder read from a drive may carry numbers beyond the PLC's elements).
bool *contactEntry(PlcElementStates &states, quint8 code, int number)
{
    // Differential codes are tested before the masked switch.
    if (code == PlcCode::DifferentialOpen || code == PlcCode::DifferentialClosed)
        return entry(states.Input, number); // D n follows input n
    // The code is masked with 0x70 and compared with each kind's Open code.
    switch (code & 0x70) {
    case PlcCode::InputOpen: return entry(states.Input, number);
    case PlcCode::TimerOpen: return entry(states.Timer, number);
    case PlcCode::CounterOpen: return entry(states.Counter, number);
    case PlcCode::AuxiliaryOpen: return entry(states.Auxiliary, number);
    case PlcCode::OperationOpen: return entry(states.Operation, number);
    case PlcCode::CompareOpen: return entry(states.Comparator, number);
    case PlcCode::RelayOpen: return entry(states.Relay, number);
    default: return nullptr;
    }
}

bool *coilEntry(PlcElementStates &states, quint8 code, int number)
{
    // Relay coil 9 maps to entry 1; a coil number of 8 or less gives 0 or less, and so null.
    if (PlcCode::IsRelayCoilCode(code))
        return entry(states.Relay, number - 8); // relay coils 9 to 11 are relays 1 to 3
    if (PlcCode::IsAuxiliaryCoilCode(code))
        return entry(states.Auxiliary, number);
    switch (code) {
    case PlcCode::TimerBlock: return entry(states.Timer, number);
    case PlcCode::OperationBlock: return entry(states.Operation, number);
    case PlcCode::CounterBlock: return entry(states.Counter, number);
    case PlcCode::AddSubtractBlock: return entry(states.AddSubtract, number);
    case PlcCode::ComparatorBlock: return entry(states.Comparator, number);
    case PlcCode::MultDivBlock: return entry(states.MultDiv, number);
    default: return nullptr;
    }
}

} // namespace

LadderPainter::LadderPainter(LadderGrid &grid, PlcState &state, std::function<bool()> driveOnline, QObject *parent)
    : QObject(parent), m_grid(grid), m_state(state), m_driveOnline(std::move(driveOnline))
{
}

void LadderPainter::PaintCell(quint8 code, quint8 number, bool coilSide)
{
    // Drawing always happens at the grid's current cell, whatever cell the code was stored for.
    const int row = m_grid.Row();
    const int column = m_grid.Col();
    const LadderCellLook look = LadderCellLook::of(code, number, coilSide);
    LadderGridCell &cell = m_grid.cells().edit(row, column);
    cell.Picture = look.Picture;
    // The symbol comes from the ladder model's cell, so the store into the ladder must come before
    // this call.
    cell.Text = look.IsElement
        ? LadderCellLook::caption(look.Label, m_state.LadderCells.cell(row, column).CellSymbol)
        : QString();
    cell.Red = LadderCellLook::isRedRung(row);
    // Recording the code and number makes a later drawFromLadder of the same element keep this
    // picture.
    cell.DrawnCode = code;
    cell.DrawnNumber = number;
    m_grid.refreshCells(row, column, row, column);
    // Connectors and empty cells leave the cursor where it is.
    if (look.IsElement)
        advanceCursor();
    // The recount runs after every paint, including connectors and empty cells.
    UpdateAvailability(m_state);
    emit availabilityUpdated();
}

void LadderPainter::advanceCursor()
{
    // AdvanceCursor chooses the next cell according to the horizontal auto-advance option; a move
    // that refreshes the cell information stays put and is re-reported.
    const LadderCursorMove move = AdvanceCursor({m_grid.Row(), m_grid.Col()}, m_autoAdvanceHorizontal);
    if (move.RefreshCellInformation)
        m_grid.reselectCurrent();
    else
        m_grid.setCurrentCell(move.To.Rung, move.To.Column);
}

void LadderPainter::RefreshCellCaptions(int side)
{
    // Sides outside 0 to kCoilColumn are ignored. Any side below kCoilColumn selects every contact
    // column, 1 to kCoilColumn - 1.
    if (side < 0 || side > LadderModel::kCoilColumn)
        return;
    const bool coilSide = side == LadderModel::kCoilColumn;
    const int firstColumn = coilSide ? LadderModel::kCoilColumn : 1;
    const int lastColumn = coilSide ? LadderModel::kCoilColumn : LadderModel::kCoilColumn - 1;
    const LadderModel &ladder = m_state.LadderCells;
    for (int rung = 1; rung <= LadderModel::kRungCount; ++rung) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const PlcCell &source = ladder.cell(rung, column);
            const LadderCellLook look = LadderCellLook::of(source.CellType, source.ElementNumber, coilSide);
            // Only element captions are rewritten; connector and empty cells keep their text.
            if (look.IsElement)
                m_grid.cells().edit(rung, column).Text = LadderCellLook::caption(look.Label, source.CellSymbol);
        }
    }
    // Rows 1 to kRungCount of the chosen columns repaint once.
    m_grid.refreshCells(1, firstColumn, LadderModel::kRungCount, lastColumn);
}

void LadderPainter::PaintLiveStatus()
{
    // An empty driveOnline function counts as offline.
    const bool online = m_driveOnline && m_driveOnline();
    const LadderModel &ladder = m_state.LadderCells;
    LadderGridModel &cells = m_grid.cells();
    bool drawn = false;
    for (int rung = 1; rung <= LadderModel::kRungCount; ++rung) {
        for (int column = 1; column <= LadderModel::kCoilColumn; ++column) {
            const PlcCell &source = ladder.cell(rung, column);
            const quint8 code = source.CellType;
            const bool coilSide = column == LadderModel::kCoilColumn;
            const LadderCellLook look = LadderCellLook::of(code, source.ElementNumber, coilSide);
            if (!look.IsElement)
                continue; // connectors and empty cells keep what they show
            // A number with no entry gives null pointers; such a cell is drawn with its inactive
            // picture and no state is recorded for it.
            bool *live = coilSide ? coilEntry(m_state.LiveCoilState, code, source.ElementNumber)
                                  : contactEntry(m_state.LiveContactState, code, source.ElementNumber);
            bool *shown = coilSide ? coilEntry(m_state.ShownCoilState, code, source.ElementNumber)
                                   : contactEntry(m_state.ShownContactState, code, source.ElementNumber);
            // An element with no live entry counts as off.
            const bool on = live && *live;
            // Only multiply/divide blocks are skipped when unchanged; a block with no shown entry
            // is drawn on every pass.
            if (coilSide && code == PlcCode::MultDivBlock && shown && *shown == on)
                continue;
            LadderPicture picture = look.Picture;
            if (live) {
                // A closed contact that is on is drawn as open, online or not; one that is off is
                // drawn active only while online, and as the inactive closed contact otherwise.
                if (look.Picture == LadderPicture::Contact_Closed) {
                    // A closed contact conducts while its element is off.
                    if (on)
                        picture = LadderPicture::Contact_Open;
                    else if (online)
                        picture = LadderPicture::Contact_Closed_Active;
                } else if (on && online) {
                    picture = LadderCellLook::activeForm(look.Picture);
                }
                *shown = on;
            }
            cells.edit(rung, column).Picture = picture;
            drawn = true;
        }
    }
    // The grid repaints only if at least one element cell was set.
    if (drawn)
        m_grid.refreshCells(1, 1, LadderModel::kRungCount, LadderModel::kCoilColumn);
}

void LadderPainter::SnapshotIoStatus()
{
    PlcElementStates &shown = m_state.ShownContactState;
    const PlcElementStates &live = m_state.LiveContactState;
    // Each shown entry is set to the opposite of its live value, so it differs from the state the
    // next pass will draw; index 0 is skipped because no element uses it.
    for (std::size_t n = 1; n < shown.Input.size(); ++n)
        shown.Input[n] = !live.Input[n];
    for (std::size_t n = 1; n < shown.Relay.size(); ++n)
        shown.Relay[n] = !live.Relay[n];
    // Setting this flag asks the status timer for a full live redraw.
    m_liveRedrawPending = true;
}

void LadderPainter::LabelRungs()
{
    LadderGridModel &cells = m_grid.cells();
    for (int rung = 1; rung <= LadderModel::kRungCount; ++rung)
        cells.edit(rung, 0).Text = QStringLiteral(" ") + QString::number(rung);
    m_grid.refreshCells(1, 0, LadderModel::kRungCount, 0);
}
