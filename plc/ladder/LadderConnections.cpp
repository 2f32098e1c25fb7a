#include "plc/ladder/LadderConnections.h"

#include "plc/ladder/LadderModel.h"
#include "plc/ladder/PlcCodes.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>

namespace q740 {

namespace {

constexpr quint8 kNothing = PlcCode::Empty;

bool in(quint8 code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), int(code)) != codes.end();
}

bool occupied(quint8 code)
{
    return code != 0 && code != PlcCode::Empty;
}

// The neighbour right of column 6 is the coil column, where a relay coil may carry code 0: there
// only an empty cell (255) counts as free for the vertical lines.
bool rightOccupiedForLines(quint8 code, int column)
{
    return column == 6 ? code != PlcCode::Empty : occupied(code);
}

// Codes with a branch down (joined from above) and with a branch up (joined from below), without
// the single stubs 28 and 27.
bool joinsDown(quint8 code)
{
    return in(code, {20, 22, 23, 25, 29, 30, 31});
}

bool joinsUp(quint8 code)
{
    return in(code, {20, 21, 24, 26, 29, 30, 31});
}

// 0x10 to 0xD0 in steps of 0x10 (0x80, a relay coil's reset option, included).
bool elementStep(quint8 code)
{
    return code >= 0x10 && code <= 0xD0 && (code & 0x0F) == 0;
}

// Occupancy of the four neighbours as a mask.
enum Side : int { L = 1, D = 2, R = 4, U = 8 };

// What the rules of a command know about the current cell's neighbourhood.
struct Look
{
    int occupiedMask = 0;
    const ConnectionCells *cells = nullptr;
    int column = 0;
    // Horizontal commands: the cell above joins down, the cell below joins up; the left neighbour
    // had a branch it is about to gain ("le"), the right one likewise ("re").
    bool uj = false, dj = false, le = false, re = false;
    // Vertical commands, the left cell: a contact or line (lc), a joining piece (lx), a T piece
    // (lt), anything else occupied (lo).
    bool lc = false, lx = false, lt = false, lo = false;
    // Line up, the right cell: joins (rj), joins without the T pieces 21 and 22 (rc).
    bool rjUp = false, rcUp = false;
    // Line down: the cell above (ua, ub, uo), the cell below (de), the right cell (rc, r21, r24,
    // r25, r29, rk).
    bool ua = false, ub = false, uo = false, de = false;
    bool rcDown = false, r21 = false, r24 = false, r25 = false, r29 = false, rk = false;

    bool lj() const { return lc || lx; }
    bool ujDown() const { return ua || ub; }
};

struct Outcome
{
    quint8 code = kNothing;
    ConnectionCursor nothingCursor = ConnectionCursor::Stay; // where the cursor goes when nothing is drawn
};

using Rule = Outcome (*)(const Look &);

// One row of a table: the occupancy masks it covers and its result.
struct Row
{
    std::array<int, 4> masks;
    Rule rule;
};

constexpr int kUnused = -1;

constexpr std::array<int, 4> masks(int a, int b = kUnused, int c = kUnused, int d = kUnused)
{
    return {a, b, c, d};
}

Outcome draw(quint8 code)
{
    return Outcome{code, ConnectionCursor::Stay};
}

// ---- Draw connection right ----------------------------------------------------------------------

const Row kRightTable[] = {
    {masks(0, L, R, R | L), [](const Look &) { return draw(1); }},
    {masks(D, R | D), [](const Look &x) { return draw(x.dj ? 25 : 1); }},
    {masks(D | L), [](const Look &x) { return draw(x.dj ? (x.le ? 23 : 22) : 1); }},
    {masks(R | D | L), [](const Look &x) { return draw(x.dj ? 22 : 1); }},
    {masks(U, U | R), [](const Look &x) { return draw(x.uj ? 26 : 1); }},
    {masks(U | L), [](const Look &x) { return draw(x.uj ? (x.le ? 24 : 21) : 1); }},
    {masks(U | D), [](const Look &x) { return draw(x.uj && x.dj ? 30 : x.uj ? 26 : x.dj ? 25 : 1); }},
    {masks(U | D | L), [](const Look &x) { return draw(x.uj && x.dj ? (x.le ? 31 : 20) : x.uj ? 24 : x.dj ? 23 : 1); }},
    {masks(U | R | L), [](const Look &x) { return draw(x.uj ? 21 : 1); }},
    {masks(U | R | D), [](const Look &x) { return draw(x.uj && x.dj ? (x.re ? 20 : 30) : x.uj ? 21 : x.dj ? 22 : 1); }},
    {masks(U | R | D | L), [](const Look &x) { return draw(x.uj && x.dj ? 20 : x.uj ? 21 : x.dj ? 22 : 1); }},
};

// ---- Draw connection left -----------------------------------------------------------------------

const Row kLeftTable[] = {
    {masks(0, L, R, R | L), [](const Look &) { return draw(1); }},
    {masks(D, D | L), [](const Look &x) { return draw(x.dj ? 23 : 1); }},
    {masks(R | D, R | D | L), [](const Look &x) { return draw(x.dj ? 22 : 1); }},
    {masks(U, U | L), [](const Look &x) { return draw(x.uj ? 24 : 1); }},
    {masks(U | D), [](const Look &x) { return draw(x.uj ? 31 : x.dj ? 23 : 1); }},
    {masks(U | D | L), [](const Look &x) { return draw(x.uj && x.dj ? 31 : x.uj ? 24 : x.dj ? 23 : 1); }},
    {masks(U | R), [](const Look &x) { return draw(x.uj ? (x.re ? 26 : 21) : 1); }},
    {masks(U | R | L), [](const Look &x) { return draw(x.uj ? 21 : 1); }},
    {masks(U | R | D, U | R | D | L), [](const Look &x) { return draw(x.uj && x.dj ? 20 : x.uj ? 21 : x.dj ? 22 : 1); }},
};

// ---- Draw line up --------------------------------------------------------------------------------

bool aboveTakesBranch(const Look &x)
{
    return in(x.cells->above, {1, 21, 24, 26});
}

const Row kUpTable[] = {
    {masks(0), [](const Look &) { return draw(29); }},
    {masks(L), [](const Look &x) { return draw(x.lj() ? 24 : 29); }},
    {masks(D), [](const Look &) { return draw(29); }},
    {masks(D | L), [](const Look &x) { return draw(x.lj() ? 31 : 29); }},
    {masks(R), [](const Look &x) { return draw(x.rjUp ? 26 : 29); }},
    {masks(R | L), [](const Look &x) { return draw(x.lj() ? (x.rjUp ? 21 : 20) : 30); }},
    {masks(R | D), [](const Look &x) { return draw(x.rjUp ? 30 : 29); }},
    {masks(R | D | L), [](const Look &x) {
         if (x.lc)
             return draw(x.rjUp ? 20 : 23);
         if (x.lx || x.lt)
             return draw(20);
         return draw(x.rjUp ? 26 : 29);
     }},
    {masks(U), [](const Look &x) {
         return aboveTakesBranch(x) ? draw(29) : Outcome{kNothing, ConnectionCursor::OneRungUp};
     }},
    {masks(U | L), [](const Look &x) { return draw(x.lj() ? 24 : 29); }},
    {masks(U | D), [](const Look &) { return draw(29); }},
    {masks(U | D | L), [](const Look &x) {
         return draw(x.lj() && in(x.cells->above, {1, 21, 23, 24, 25, 26, 29}) ? 31 : 29);
     }},
    {masks(U | R), [](const Look &x) { return draw(x.rjUp ? 26 : 29); }},
    {masks(U | R | L), [](const Look &x) { return draw(x.lj() ? 21 : x.rcUp ? 30 : 29); }},
    {masks(U | R | D), [](const Look &x) { return draw(x.rjUp ? 30 : 29); }},
    {masks(U | R | D | L), [](const Look &x) { return draw(x.rjUp ? 20 : 31); }},
};

// On rung 1, where nothing is above.
const Row kUpRungOneTable[] = {
    {masks(L), [](const Look &x) { return x.lj() ? draw(kNothing) : draw(29); }},
    {masks(D), [](const Look &) { return draw(kNothing); }},
    {masks(R | D | L), [](const Look &x) {
         if (x.lc)
             return draw(x.rjUp ? 22 : 23);
         if (x.lx || x.lt)
             return draw(22);
         return draw(x.rjUp ? 26 : 29);
     }},
};

// ---- Draw line down ------------------------------------------------------------------------------

const Row kDownTable[] = {
    {masks(0), [](const Look &) { return draw(29); }},
    {masks(L, D | L), [](const Look &x) { return draw(x.lc || x.lx ? 23 : 29); }},
    {masks(D), [](const Look &) { return draw(29); }},
    {masks(R), [](const Look &x) { return draw(x.rcDown || x.r21 || x.r25 ? 25 : 29); }},
    {masks(R | L), [](const Look &x) { return draw(x.lc || x.lx ? (x.rk ? 22 : 20) : 30); }},
    {masks(R | D), [](const Look &x) { return draw(x.rk ? 25 : 29); }},
    {masks(R | D | L), [](const Look &x) {
         if (x.lc)
             return draw(x.rk ? 22 : 23);
         if (x.lx || x.lt)
             return draw(22);
         return draw(x.rk ? 26 : 29);
     }},
    {masks(U), [](const Look &) { return draw(29); }},
    {masks(U | L), [](const Look &x) { return draw(x.lo ? 29 : x.ujDown() ? 31 : 23); }},
    {masks(U | D), [](const Look &) { return draw(29); }},
    {masks(U | D | L), [](const Look &x) { return draw(x.lc || x.lx ? 31 : 29); }},
    {masks(U | R), [](const Look &x) { return draw(x.rcDown || x.r24 ? 30 : x.r21 ? 26 : 29); }},
    {masks(U | R | L), [](const Look &x) {
         if (x.lc || x.lx)
             return draw(x.ua ? (x.rk || x.r29 ? 20 : 22) : 22);
         return draw(x.rk || x.r29 ? 25 : 29);
     }},
    {masks(U | R | D), [](const Look &x) { return draw(x.rcDown ? 30 : x.de ? 29 : 25); }},
    {masks(U | R | D | L), [](const Look &x) {
         const bool joiningLeft = x.lc || x.lx || x.lt;
         if (x.ujDown()) {
             if (joiningLeft)
                 return draw(x.rk ? 20 : x.de ? 31 : 29);
             return draw(x.rk ? 30 : 29);
         }
         if (x.de) {
             if (joiningLeft)
                 return draw(x.rk ? 22 : 23);
             return draw(x.rk ? 25 : 22);
         }
         if (joiningLeft)
             return draw(x.rk ? 22 : 29);
         return draw(x.rk ? 26 : 29);
     }},
};

// On rung 1 a line down with only the cell below occupied draws nothing; the cursor stays where
// that cell took a branch up, and otherwise steps down onto it.
const Row kDownRungOneTable[] = {
    {masks(D), [](const Look &x) {
         return in(x.cells->below, {23, 25}) ? Outcome{kNothing, ConnectionCursor::Stay}
                                             : Outcome{kNothing, ConnectionCursor::OneRungDown};
     }},
};

const Row *findRow(std::span<const Row> table, int mask)
{
    for (const Row &row : table) {
        if (std::find(row.masks.begin(), row.masks.end(), mask) != row.masks.end())
            return &row;
    }
    return nullptr;
}

void classifyLeft(Look &x, quint8 left)
{
    x.lc = PlcCode::IsContactCode(left) || left == 1;
    x.lx = in(left, {20, 25, 26, 30});
    x.lt = in(left, {21, 22});
    x.lo = occupied(left) && !x.lc && !x.lx && !x.lt;
}

Look lookAround(ConnectionCommand command, const ConnectionCells &cells, int column)
{
    Look x;
    x.cells = &cells;
    x.column = column;
    const bool columnSix = column == 6;
    const auto mask = [](bool up, bool right, bool down, bool left) {
        return (up ? U : 0) | (right ? R : 0) | (down ? D : 0) | (left ? L : 0);
    };
    switch (command) {
    case ConnectionCommand::Right:
    case ConnectionCommand::Left:
        x.occupiedMask = mask(occupied(cells.above), occupied(cells.right), occupied(cells.below), occupied(cells.left));
        x.uj = joinsDown(cells.above);
        x.dj = joinsUp(cells.below);
        x.le = in(cells.left, {23, 24, 29, 31});
        x.re = in(cells.right, {25, 26, 29, 30});
        break;
    case ConnectionCommand::Up:
        x.occupiedMask = mask(occupied(cells.above), rightOccupiedForLines(cells.right, column),
                              !in(cells.below, {0, 1, 22, 23, 25, 255}), occupied(cells.left));
        classifyLeft(x, cells.left);
        x.rcUp = cells.right == 1 || elementStep(cells.right) || in(cells.right, {20, 23, 24, 31})
            || (columnSix && cells.right == 0);
        x.rjUp = x.rcUp || in(cells.right, {21, 22});
        break;
    case ConnectionCommand::Down:
        x.occupiedMask = mask(!in(cells.above, {0, 1, 21, 24, 26, 255}), rightOccupiedForLines(cells.right, column),
                              occupied(cells.below), occupied(cells.left));
        classifyLeft(x, cells.left);
        x.ua = in(cells.above, {20, 22, 23, 25});
        x.ub = in(cells.above, {29, 30, 31});
        x.uo = (x.occupiedMask & U) && !x.ua && !x.ub;
        x.de = in(cells.below, {1, 22, 23, 25});
        x.rcDown = in(cells.right, {1, 20, 22, 23, 31}) || elementStep(cells.right) || (columnSix && cells.right == 0);
        x.r21 = cells.right == 21;
        x.r24 = cells.right == 24;
        x.r25 = cells.right == 25;
        x.r29 = cells.right == 29;
        x.rk = x.rcDown || x.r21 || x.r24;
        break;
    }
    return x;
}

std::optional<quint8> edited(quint8 code, quint8 (*edit)(quint8))
{
    const quint8 rewritten = edit(code);
    return rewritten != code ? std::optional<quint8>(rewritten) : std::nullopt;
}

} // namespace

quint8 LeftNeighbourEdit(quint8 code)
{
    switch (code) {
    case 23: return 22;
    case 24: return 21;
    case 29: return 30;
    case 31: return 20;
    default: return code;
    }
}

quint8 RightNeighbourEdit(quint8 code)
{
    switch (code) {
    case 25: return 22;
    case 26: return 21;
    case 29: return 31;
    case 30: return 20;
    default: return code;
    }
}

quint8 UpperNeighbourEdit(quint8 code)
{
    switch (code) {
    case 1: return 22;
    case 21: return 20;
    case 24: return 31;
    case 26: return 30;
    default: return code;
    }
}

quint8 LowerNeighbourEdit(quint8 code)
{
    switch (code) {
    case 1: return 21;
    case 22: return 20;
    case 23: return 31;
    case 25: return 30;
    default: return code;
    }
}

ConnectionResult DrawConnection(ConnectionCommand command, const ConnectionCells &cells, int rung, int column)
{
    const Look look = lookAround(command, cells, column);
    const int mask = look.occupiedMask;
    std::span<const Row> table;
    std::span<const Row> rungOne;
    switch (command) {
    case ConnectionCommand::Right: table = kRightTable; break;
    case ConnectionCommand::Left: table = kLeftTable; break;
    case ConnectionCommand::Up:
        table = kUpTable;
        rungOne = kUpRungOneTable;
        break;
    case ConnectionCommand::Down:
        table = kDownTable;
        rungOne = kDownRungOneTable;
        break;
    }
    const Row *row = rung == 1 ? findRow(rungOne, mask) : nullptr;
    if (!row)
        row = findRow(table, mask);
    Q_ASSERT(row); // every table covers all sixteen masks
    const Outcome outcome = row ? row->rule(look) : Outcome{};

    ConnectionResult result;
    result.code = outcome.code;
    result.cursor = outcome.code != kNothing ? ConnectionCursor::Routine : outcome.nothingCursor;
    switch (command) {
    case ConnectionCommand::Right:
    case ConnectionCommand::Left:
        if (mask & L)
            result.left = edited(cells.left, LeftNeighbourEdit);
        if (mask & R)
            result.right = edited(cells.right, RightNeighbourEdit);
        break;
    case ConnectionCommand::Up:
        if ((mask & U) && aboveTakesBranch(look))
            result.above = edited(cells.above, UpperNeighbourEdit);
        break;
    case ConnectionCommand::Down:
        if ((mask & D) && in(cells.below, mask == D ? std::initializer_list<int>{23, 25}
                                                     : std::initializer_list<int>{1, 22, 23, 25}))
            result.below = edited(cells.below, LowerNeighbourEdit);
        break;
    }
    return result;
}

ConnectionCells ConnectionCellsAt(const LadderModel &ladder, int rung, int column)
{
    // A neighbour outside the ladder is never read: it counts as empty.
    const auto at = [&ladder](int r, int c) {
        return LadderModel::isCellPosition(r, c) ? ladder.cell(r, c).CellType : PlcCode::Empty;
    };
    ConnectionCells cells;
    cells.current = at(rung, column);
    cells.above = at(rung - 1, column);
    cells.right = at(rung, column + 1);
    cells.below = at(rung + 1, column);
    cells.left = at(rung, column - 1);
    return cells;
}

ConnectionResult ApplyConnection(LadderModel &ladder, ConnectionCommand command, int rung, int column)
{
    if (!LadderModel::isCellPosition(rung, column))
        return {};
    const ConnectionResult result = DrawConnection(command, ConnectionCellsAt(ladder, rung, column), rung, column);
    LadderModel::BulkUpdate update(ladder);
    const auto rewrite = [&ladder](int r, int c, const std::optional<quint8> &code) {
        if (code)
            ladder.setElement(r, c, *code, 0);
    };
    rewrite(rung - 1, column, result.above);
    rewrite(rung, column + 1, result.right);
    rewrite(rung + 1, column, result.below);
    rewrite(rung, column - 1, result.left);
    if (result.code != kNothing)
        ladder.setElement(rung, column, result.code, 0);
    return result;
}

} // namespace q740
