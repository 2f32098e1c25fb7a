/*
 * Works out which code a line-drawing command (right, left, up, down) writes into a ladder cell,
 * and which neighbours must grow an arm to meet it. lookAround reduces the four neighbours to an
 * occupancy mask (left 1, down 2, right 4, up 8) plus flags on how each one joins. DrawConnection
 * picks the command's table and runs the rule of the row whose masks contain that mask; on rung 1
 * it first tries a smaller table of its own. It then runs one of the four NeighbourEdit functions
 * on the neighbours that take the new branch, and reports only the codes that change.
 * ApplyConnection reads the cells through ConnectionCellsAt, calls DrawConnection and writes the
 * neighbours before the current cell.
 */
#include "plc/ladder/LadderConnections.h"

#include "plc/ladder/LadderModel.h"
#include "plc/ladder/PlcCodes.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>

namespace q740 {

using namespace PlcCode;

namespace {

// The code a rule gives when nothing is to be drawn; DrawConnection tells such an outcome apart
// from a drawn one by comparing with it.
constexpr quint8 kNothing = Empty;

// Linear search of a short literal list; the tables below use it as a set test on cell codes.
bool in(quint8 code, std::initializer_list<quint8> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Both ConnectorNone and Empty count as free, so a cell holding either one adds no bit to the
// occupancy mask.
bool occupied(quint8 code)
{
    return code != ConnectorNone && code != Empty;
}

// The neighbour right of column 6 is the coil column, where a relay coil may carry code 0
// (RelayNormal): there only an empty cell counts as free for the vertical lines.
bool rightOccupiedForLines(quint8 code, int column)
{
    // Elsewhere this is the same as occupied(), so here a code equal to ConnectorNone also counts
    // as occupied, not only a coil.
    return column == 6 ? code != Empty : occupied(code);
}

// Codes with a branch down (joined from above) and with a branch up (joined from below), without
// the single stubs ConnectorDown and ConnectorUp.
bool joinsDown(quint8 code)
{
    // Each of these codes has a down arm, so a cell above holding one is ready to meet a new
    // cell's up arm.
    return in(code, {ConnectorCross, ConnectorRightDownLeft, ConnectorDownLeft, ConnectorRightDown, ConnectorUpDown,
                     ConnectorUpRightDown, ConnectorUpDownLeft});
}

bool joinsUp(quint8 code)
{
    return in(code, {ConnectorCross, ConnectorUpRightLeft, ConnectorUpLeft, ConnectorUpRight, ConnectorUpDown,
                     ConnectorUpRightDown, ConnectorUpDownLeft});
}

// 0x10 to 0xD0 in steps of 0x10 (0x80, a relay coil's reset option, included).
bool elementStep(quint8 code)
{
    // Lets rcUp and rcDown accept a whole family of codes with a single range test instead of
    // listing each code.
    return code >= 0x10 && code <= 0xD0 && (code & 0x0F) == 0;
}

// Occupancy of the four neighbours as a mask.
enum Side : int { L = 1, D = 2, R = 4, U = 8 };

// What the rules of a command know about the current cell's neighbourhood.
struct Look
{
    // Built from the L, D, R, U bits, so it always falls in 0 to 15, the values the tables' masks
    // are looked up with.
    int occupiedMask = 0;
    // Points at the caller's ConnectionCells, so a Look is valid only while those cells live;
    // aboveTakesBranch and the rung-1 down rule read through it.
    const ConnectionCells *cells = nullptr;
    int column = 0;
    // Horizontal commands: the cell above joins down, the cell below joins up; the left neighbour
    // had a branch it is about to gain ("le"), the right one likewise ("re").
    bool uj = false, dj = false, le = false, re = false;
    // Vertical commands, the left cell: a contact or line (lc), a joining piece (lx), a T piece
    // (lt), anything else occupied (lo).
    bool lc = false, lx = false, lt = false, lo = false;
    // Line up, the right cell: joins (rj), joins without the T pieces ConnectorUpRightLeft and
    // ConnectorRightDownLeft (rc).
    bool rjUp = false, rcUp = false;
    // Line down: the cell above (ua, ub, uo), the cell below (de), the right cell (rc; r21, r24, r25
    // and r29 for ConnectorUpRightLeft, ConnectorUpLeft, ConnectorRightDown and ConnectorUpDown; rk).
    bool ua = false, ub = false, uo = false, de = false;
    bool rcDown = false, r21 = false, r24 = false, r25 = false, r29 = false, rk = false;

    // The left cell already has a right arm or carries the rung line on, so the new piece can take
    // a left arm.
    bool lj() const { return lc || lx; }
    // The cell above has a down arm, either ending there (ua) or going on upward (ub).
    bool ujDown() const { return ua || ub; }
};

// The result of one table rule: a code to write, or kNothing together with where the cursor should
// move.
struct Outcome
{
    quint8 code = kNothing;
    ConnectionCursor nothingCursor = ConnectionCursor::Stay; // where the cursor goes when nothing is drawn
};

using Rule = Outcome (*)(const Look &);

// One row of a table: the occupancy masks it covers and its result.
struct Row
{
    // Up to four masks share one rule; slots left at kUnused never match, since a real mask is
    // never negative.
    std::array<int, 4> masks;
    Rule rule;
};

// Fills the unused mask slots of a Row; a valid mask is never negative, so findRow can never match
// this value.
constexpr int kUnused = -1;

// Lets a row name one to four masks; for example masks(D, R | D) covers masks 2 and 6.
constexpr std::array<int, 4> masks(int a, int b = kUnused, int c = kUnused, int d = kUnused)
{
    return {a, b, c, d};
}

// A drawn code always gives Stay here, but DrawConnection turns any drawn code into Routine, so
// only kNothing outcomes keep their cursor.
Outcome draw(quint8 code)
{
    return Outcome{code, ConnectionCursor::Stay};
}

// ---- Draw connection right ----------------------------------------------------------------------

const Row kRightTable[] = {
    {masks(0, L, R, R | L), [](const Look &) { return draw(Line); }},
    {masks(D, R | D), [](const Look &x) { return draw(x.dj ? ConnectorRightDown : Line); }},
    {masks(D | L),
     [](const Look &x) { return draw(x.dj ? (x.le ? ConnectorDownLeft : ConnectorRightDownLeft) : Line); }},
    {masks(R | D | L), [](const Look &x) { return draw(x.dj ? ConnectorRightDownLeft : Line); }},
    {masks(U, U | R), [](const Look &x) { return draw(x.uj ? ConnectorUpRight : Line); }},
    {masks(U | L), [](const Look &x) { return draw(x.uj ? (x.le ? ConnectorUpLeft : ConnectorUpRightLeft) : Line); }},
    {masks(U | D),
     [](const Look &x) {
         // Above and below are both occupied, so the piece takes an arm towards each one that
         // joins, and falls back to a plain Line when neither does.
         return draw(x.uj && x.dj ? ConnectorUpRightDown : x.uj ? ConnectorUpRight : x.dj ? ConnectorRightDown : Line);
     }},
    {masks(U | D | L),
     [](const Look &x) {
         // Example: the cell above holds ConnectorCross (uj), the cell below joins up (dj) and the
         // left cell is ConnectorDownLeft (le). The result is ConnectorUpDownLeft, and the left
         // cell is then rewritten to ConnectorRightDownLeft.
         return draw(x.uj && x.dj ? (x.le ? ConnectorUpDownLeft : ConnectorCross)
                     : x.uj       ? ConnectorUpLeft
                     : x.dj       ? ConnectorDownLeft
                                  : Line);
     }},
    {masks(U | R | L), [](const Look &x) { return draw(x.uj ? ConnectorUpRightLeft : Line); }},
    {masks(U | R | D),
     [](const Look &x) {
         // re means the right neighbour is about to gain a left arm, so the new piece also needs
         // its right arm and becomes a full cross.
         return draw(x.uj && x.dj ? (x.re ? ConnectorCross : ConnectorUpRightDown)
                     : x.uj       ? ConnectorUpRightLeft
                     : x.dj       ? ConnectorRightDownLeft
                                  : Line);
     }},
    {masks(U | R | D | L),
     [](const Look &x) {
         return draw(x.uj && x.dj ? ConnectorCross
                     : x.uj       ? ConnectorUpRightLeft
                     : x.dj       ? ConnectorRightDownLeft
                                  : Line);
     }},
};

// ---- Draw connection left -----------------------------------------------------------------------

const Row kLeftTable[] = {
    {masks(0, L, R, R | L), [](const Look &) { return draw(Line); }},
    {masks(D, D | L), [](const Look &x) { return draw(x.dj ? ConnectorDownLeft : Line); }},
    {masks(R | D, R | D | L), [](const Look &x) { return draw(x.dj ? ConnectorRightDownLeft : Line); }},
    {masks(U, U | L), [](const Look &x) { return draw(x.uj ? ConnectorUpLeft : Line); }},
    {masks(U | D),
     [](const Look &x) { return draw(x.uj ? ConnectorUpDownLeft : x.dj ? ConnectorDownLeft : Line); }},
    {masks(U | D | L),
     [](const Look &x) {
         // With the right side free, the piece only needs arms to the left and towards whichever
         // vertical neighbour joins.
         return draw(x.uj && x.dj ? ConnectorUpDownLeft : x.uj ? ConnectorUpLeft : x.dj ? ConnectorDownLeft : Line);
     }},
    {masks(U | R), [](const Look &x) { return draw(x.uj ? (x.re ? ConnectorUpRight : ConnectorUpRightLeft) : Line); }},
    {masks(U | R | L), [](const Look &x) { return draw(x.uj ? ConnectorUpRightLeft : Line); }},
    {masks(U | R | D, U | R | D | L),
     [](const Look &x) {
         return draw(x.uj && x.dj ? ConnectorCross
                     : x.uj       ? ConnectorUpRightLeft
                     : x.dj       ? ConnectorRightDownLeft
                                  : Line);
     }},
};

// ---- Draw line up --------------------------------------------------------------------------------

bool aboveTakesBranch(const Look &x)
{
    // These are exactly the codes UpperNeighbourEdit changes, so a true result here means the cell
    // above can gain a down arm.
    return in(x.cells->above, {Line, ConnectorUpRightLeft, ConnectorUpLeft, ConnectorUpRight});
}

const Row kUpTable[] = {
    {masks(0), [](const Look &) { return draw(ConnectorUpDown); }},
    {masks(L), [](const Look &x) { return draw(x.lj() ? ConnectorUpLeft : ConnectorUpDown); }},
    {masks(D), [](const Look &) { return draw(ConnectorUpDown); }},
    {masks(D | L), [](const Look &x) { return draw(x.lj() ? ConnectorUpDownLeft : ConnectorUpDown); }},
    {masks(R), [](const Look &x) { return draw(x.rjUp ? ConnectorUpRight : ConnectorUpDown); }},
    {masks(R | L),
     [](const Look &x) {
         // Both sides occupied: when the left side joins, the piece takes the right arm only if
         // the right cell does not join; a left side that does not join gives up, right and down.
         return draw(x.lj() ? (x.rjUp ? ConnectorUpRightLeft : ConnectorCross) : ConnectorUpRightDown);
     }},
    {masks(R | D), [](const Look &x) { return draw(x.rjUp ? ConnectorUpRightDown : ConnectorUpDown); }},
    {masks(R | D | L),
     [](const Look &x) {
         if (x.lc)
             return draw(x.rjUp ? ConnectorCross : ConnectorDownLeft);
         if (x.lx || x.lt)
             return draw(ConnectorCross);
         return draw(x.rjUp ? ConnectorUpRight : ConnectorUpDown);
     }},
    {masks(U),
     [](const Look &x) {
         // The cell above is occupied but cannot take a down arm, so nothing is drawn and the
         // cursor moves one rung up instead.
         return aboveTakesBranch(x) ? draw(ConnectorUpDown) : Outcome{kNothing, ConnectionCursor::OneRungUp};
     }},
    {masks(U | L), [](const Look &x) { return draw(x.lj() ? ConnectorUpLeft : ConnectorUpDown); }},
    {masks(U | D), [](const Look &) { return draw(ConnectorUpDown); }},
    {masks(U | D | L),
     [](const Look &x) {
         // This list holds the codes that already have a down arm or can gain one; only then is
         // the left arm kept together with the up arm.
         const bool aboveJoins = in(x.cells->above, {Line, ConnectorUpRightLeft, ConnectorDownLeft, ConnectorUpLeft,
                                                     ConnectorRightDown, ConnectorUpRight, ConnectorUpDown});
         return draw(x.lj() && aboveJoins ? ConnectorUpDownLeft : ConnectorUpDown);
     }},
    {masks(U | R), [](const Look &x) { return draw(x.rjUp ? ConnectorUpRight : ConnectorUpDown); }},
    {masks(U | R | L),
     [](const Look &x) {
         return draw(x.lj() ? ConnectorUpRightLeft : x.rcUp ? ConnectorUpRightDown : ConnectorUpDown);
     }},
    {masks(U | R | D), [](const Look &x) { return draw(x.rjUp ? ConnectorUpRightDown : ConnectorUpDown); }},
    {masks(U | R | D | L), [](const Look &x) { return draw(x.rjUp ? ConnectorCross : ConnectorUpDownLeft); }},
};

// On rung 1, where nothing is above.
const Row kUpRungOneTable[] = {
    {masks(L), [](const Look &x) { return x.lj() ? draw(kNothing) : draw(ConnectorUpDown); }},
    {masks(D), [](const Look &) { return draw(kNothing); }},
    {masks(R | D | L), [](const Look &x) {
         // Nothing lies above on rung 1, so the cross and up-and-down pieces of the general table
         // lose their up arm here.
         if (x.lc)
             return draw(x.rjUp ? ConnectorRightDownLeft : ConnectorDownLeft);
         if (x.lx || x.lt)
             return draw(ConnectorRightDownLeft);
         return draw(x.rjUp ? ConnectorUpRight : ConnectorUpDown);
     }},
};

// ---- Draw line down ------------------------------------------------------------------------------

const Row kDownTable[] = {
    {masks(0), [](const Look &) { return draw(ConnectorUpDown); }},
    {masks(L, D | L), [](const Look &x) { return draw(x.lc || x.lx ? ConnectorDownLeft : ConnectorUpDown); }},
    {masks(D), [](const Look &) { return draw(ConnectorUpDown); }},
    {masks(R), [](const Look &x) { return draw(x.rcDown || x.r21 || x.r25 ? ConnectorRightDown : ConnectorUpDown); }},
    {masks(R | L),
     [](const Look &x) {
         // rk means the right cell conducts towards this one, so the left-joining piece drops its
         // up arm only in that case.
         return draw(x.lc || x.lx ? (x.rk ? ConnectorRightDownLeft : ConnectorCross) : ConnectorUpRightDown);
     }},
    {masks(R | D), [](const Look &x) { return draw(x.rk ? ConnectorRightDown : ConnectorUpDown); }},
    {masks(R | D | L),
     [](const Look &x) {
         if (x.lc)
             return draw(x.rk ? ConnectorRightDownLeft : ConnectorDownLeft);
         if (x.lx || x.lt)
             return draw(ConnectorRightDownLeft);
         return draw(x.rk ? ConnectorUpRight : ConnectorUpDown);
     }},
    {masks(U), [](const Look &) { return draw(ConnectorUpDown); }},
    {masks(U | L),
     [](const Look &x) {
         // A left cell that is occupied but cannot join (lo) gets no arm. Otherwise the up arm
         // stays only where the cell above reaches down to meet it.
         return draw(x.lo ? ConnectorUpDown : x.ujDown() ? ConnectorUpDownLeft : ConnectorDownLeft);
     }},
    {masks(U | D), [](const Look &) { return draw(ConnectorUpDown); }},
    {masks(U | D | L), [](const Look &x) { return draw(x.lc || x.lx ? ConnectorUpDownLeft : ConnectorUpDown); }},
    {masks(U | R),
     [](const Look &x) {
         return draw(x.rcDown || x.r24 ? ConnectorUpRightDown : x.r21 ? ConnectorUpRight : ConnectorUpDown);
     }},
    {masks(U | R | L),
     [](const Look &x) {
         // With the left side joining, the result is a full cross only when the cell above has a
         // down arm (ua) and the right cell joins; every other case gives ConnectorRightDownLeft.
         if (x.lc || x.lx)
             return draw(x.ua ? (x.rk || x.r29 ? ConnectorCross : ConnectorRightDownLeft) : ConnectorRightDownLeft);
         return draw(x.rk || x.r29 ? ConnectorRightDown : ConnectorUpDown);
     }},
    {masks(U | R | D),
     [](const Look &x) {
         // de means the cell below will gain an up arm from this command, so the straight
         // up-and-down piece meets it.
         return draw(x.rcDown ? ConnectorUpRightDown : x.de ? ConnectorUpDown : ConnectorRightDown);
     }},
    {masks(U | R | D | L),
     [](const Look &x) {
         // All four neighbours occupied: the outcome is chosen first by whether the cell above
         // reaches down, then by whether the cell below can take an up arm, then by the left and
         // right joins.
         const bool joiningLeft = x.lc || x.lx || x.lt;
         if (x.ujDown()) {
             if (joiningLeft)
                 return draw(x.rk ? ConnectorCross : x.de ? ConnectorUpDownLeft : ConnectorUpDown);
             return draw(x.rk ? ConnectorUpRightDown : ConnectorUpDown);
         }
         if (x.de) {
             if (joiningLeft)
                 return draw(x.rk ? ConnectorRightDownLeft : ConnectorDownLeft);
             return draw(x.rk ? ConnectorRightDown : ConnectorRightDownLeft);
         }
         if (joiningLeft)
             return draw(x.rk ? ConnectorRightDownLeft : ConnectorUpDown);
         return draw(x.rk ? ConnectorUpRight : ConnectorUpDown);
     }},
};

// On rung 1 a line down with only the cell below occupied draws nothing; the cursor stays where
// that cell took a branch up, and otherwise steps down onto it.
const Row kDownRungOneTable[] = {
    {masks(D), [](const Look &x) {
         // The down-neighbour edit still runs for this mask, so a ConnectorDownLeft or
         // ConnectorRightDown below gains its up arm even though the current cell stays unchanged.
         const bool belowBranchesUp = in(x.cells->below, {ConnectorDownLeft, ConnectorRightDown});
         return Outcome{kNothing, belowBranchesUp ? ConnectionCursor::Stay : ConnectionCursor::OneRungDown};
     }},
};

// Returns the first row that lists the mask; an empty table, such as a rung-one table for Right or
// Left, returns nullptr.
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
    // A contact or a plain line on the left carries the rung on to its right edge, so a new piece
    // can join it.
    x.lc = IsContactCode(left) || left == Line;
    // These codes already have a right arm, so the left cell needs no rewrite to join.
    x.lx = in(left, {ConnectorCross, ConnectorRightDown, ConnectorUpRight, ConnectorUpRightDown});
    // The two T pieces that have both a left and a right arm; the up and down rules treat them
    // together with lx in some cases.
    x.lt = in(left, {ConnectorUpRightLeft, ConnectorRightDownLeft});
    // lo means occupied but neither a contact, a line nor a connector with a right arm, so nothing
    // can join on that side.
    x.lo = occupied(left) && !x.lc && !x.lx && !x.lt;
}

// Sets only the flags the given command's rules read, and leaves the others false.
Look lookAround(ConnectionCommand command, const ConnectionCells &cells, int column)
{
    Look x;
    x.cells = &cells;
    x.column = column;
    const bool columnSix = column == 6;
    // Builds the mask with the same bit values as Side, so the result can be looked up in any of
    // the tables.
    const auto mask = [](bool up, bool right, bool down, bool left) {
        return (up ? U : 0) | (right ? R : 0) | (down ? D : 0) | (left ? L : 0);
    };
    switch (command) {
    case ConnectionCommand::Right:
    case ConnectionCommand::Left:
        x.occupiedMask =
            mask(occupied(cells.above), occupied(cells.right), occupied(cells.below), occupied(cells.left));
        // uj and dj are what the horizontal rules use to decide whether the new piece takes an up
        // or a down arm.
        x.uj = joinsDown(cells.above);
        x.dj = joinsUp(cells.below);
        // These are exactly the codes LeftNeighbourEdit changes, so le is true when the left cell
        // is about to gain a right arm.
        x.le = in(cells.left, {ConnectorDownLeft, ConnectorUpLeft, ConnectorUpDown, ConnectorUpDownLeft});
        // These are exactly the codes RightNeighbourEdit changes, so re is true when the right
        // cell is about to gain a left arm.
        x.re = in(cells.right, {ConnectorRightDown, ConnectorUpRight, ConnectorUpDown, ConnectorUpRightDown});
        break;
    case ConnectionCommand::Up:
        // For a line up, a cell below counts as free when its code has no up arm (or it is empty),
        // so only a cell that already reaches up, or is something else, sets the D bit.
        x.occupiedMask = mask(occupied(cells.above), rightOccupiedForLines(cells.right, column),
                              !in(cells.below, {ConnectorNone, Line, ConnectorRightDownLeft, ConnectorDownLeft,
                                                ConnectorRightDown, Empty}),
                              occupied(cells.left));
        classifyLeft(x, cells.left);
        // rcUp marks right cells whose left side the new piece can meet without rewriting them; at
        // column 6 a coil with code RelayNormal also counts.
        x.rcUp = cells.right == Line || elementStep(cells.right)
                 || in(cells.right, {ConnectorCross, ConnectorDownLeft, ConnectorUpLeft, ConnectorUpDownLeft})
                 || (columnSix && cells.right == RelayNormal);
        // rjUp adds the two T pieces to rcUp, which is what the note above the Look fields
        // describes.
        x.rjUp = x.rcUp || in(cells.right, {ConnectorUpRightLeft, ConnectorRightDownLeft});
        break;
    case ConnectionCommand::Down:
        // Mirrors the line-up case: a cell above whose code has no down arm counts as free, so it
        // sets no U bit.
        x.occupiedMask = mask(
            !in(cells.above, {ConnectorNone, Line, ConnectorUpRightLeft, ConnectorUpLeft, ConnectorUpRight, Empty}),
            rightOccupiedForLines(cells.right, column), occupied(cells.below), occupied(cells.left));
        classifyLeft(x, cells.left);
        // ua: the cell above has a down arm and either no up arm or a full cross; ub: it runs on
        // upward as a vertical line or T piece.
        x.ua = in(cells.above, {ConnectorCross, ConnectorRightDownLeft, ConnectorDownLeft, ConnectorRightDown});
        x.ub = in(cells.above, {ConnectorUpDown, ConnectorUpRightDown, ConnectorUpDownLeft});
        // uo is the remaining case: the cell above is occupied but reaches down in neither way.
        x.uo = (x.occupiedMask & U) && !x.ua && !x.ub;
        // These are the codes LowerNeighbourEdit changes, so de means the cell below will gain an
        // up arm.
        x.de = in(cells.below, {Line, ConnectorRightDownLeft, ConnectorDownLeft, ConnectorRightDown});
        x.rcDown =
            in(cells.right, {Line, ConnectorCross, ConnectorRightDownLeft, ConnectorDownLeft, ConnectorUpDownLeft})
            || elementStep(cells.right) || (columnSix && cells.right == RelayNormal);
        x.r21 = cells.right == ConnectorUpRightLeft;
        x.r24 = cells.right == ConnectorUpLeft;
        x.r25 = cells.right == ConnectorRightDown;
        x.r29 = cells.right == ConnectorUpDown;
        // rk is set for any right cell the rules treat as conducting into this cell, either by
        // joining it directly or through a T or corner piece.
        x.rk = x.rcDown || x.r21 || x.r24;
        break;
    }
    return x;
}

// Gives no value when the edit leaves the code unchanged, so callers rewrite only the neighbours
// that actually change.
std::optional<quint8> edited(quint8 code, quint8 (*edit)(quint8))
{
    const quint8 rewritten = edit(code);
    return rewritten != code ? std::optional<quint8>(rewritten) : std::nullopt;
}

} // namespace

// Gives the cell left of a new piece a right arm. A code with no matching case, including one that
// already has a right arm, comes back unchanged.
quint8 LeftNeighbourEdit(quint8 code)
{
    switch (code) {
    case ConnectorDownLeft: return ConnectorRightDownLeft;
    case ConnectorUpLeft: return ConnectorUpRightLeft;
    case ConnectorUpDown: return ConnectorUpRightDown;
    case ConnectorUpDownLeft: return ConnectorCross;
    default: return code;
    }
}

// Gives the cell right of a new piece a left arm, for example ConnectorUpDown becomes
// ConnectorUpDownLeft; every other code is returned as it is.
quint8 RightNeighbourEdit(quint8 code)
{
    switch (code) {
    case ConnectorRightDown: return ConnectorRightDownLeft;
    case ConnectorUpRight: return ConnectorUpRightLeft;
    case ConnectorUpDown: return ConnectorUpDownLeft;
    case ConnectorUpRightDown: return ConnectorCross;
    default: return code;
    }
}

// Gives the cell above a down arm. A Line becomes the T piece ConnectorRightDownLeft because it
// already reaches both sides.
quint8 UpperNeighbourEdit(quint8 code)
{
    switch (code) {
    case Line: return ConnectorRightDownLeft;
    case ConnectorUpRightLeft: return ConnectorCross;
    case ConnectorUpLeft: return ConnectorUpDownLeft;
    case ConnectorUpRight: return ConnectorUpRightDown;
    default: return code;
    }
}

// Gives the cell below an up arm, mirroring UpperNeighbourEdit; codes that have an up arm already,
// or cannot take one, are returned unchanged.
quint8 LowerNeighbourEdit(quint8 code)
{
    switch (code) {
    case Line: return ConnectorUpRightLeft;
    case ConnectorRightDownLeft: return ConnectorCross;
    case ConnectorDownLeft: return ConnectorUpDownLeft;
    case ConnectorRightDown: return ConnectorUpRightDown;
    default: return code;
    }
}

// A pure function of the five cell codes, the rung and the column; it only reports what to write
// and never touches a model.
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
    // Only rung 1 tries its own table first; a mask missing there, or a command without such a
    // table, falls back to the general table.
    const Row *row = rung == 1 ? findRow(rungOne, mask) : nullptr;
    if (!row)
        row = findRow(table, mask);
    Q_ASSERT(row); // every table covers all sixteen masks
    // Without a matching row the default Outcome applies, so nothing is drawn and the cursor
    // stays.
    const Outcome outcome = row ? row->rule(look) : Outcome{};

    ConnectionResult result;
    result.code = outcome.code;
    // Any drawn code sends the cursor on its usual way; only an outcome with nothing drawn keeps
    // the rule's own cursor choice.
    result.cursor = outcome.code != kNothing ? ConnectionCursor::Routine : outcome.nothingCursor;
    switch (command) {
    case ConnectionCommand::Right:
    case ConnectionCommand::Left:
        // A horizontal piece always runs right through its cell, so an occupied neighbour on
        // either side may need to be rewritten to meet it.
        if (mask & L)
            result.left = edited(cells.left, LeftNeighbourEdit);
        if (mask & R)
            result.right = edited(cells.right, RightNeighbourEdit);
        break;
    case ConnectionCommand::Up:
        // The above-cell edit is made only for a code that aboveTakesBranch accepts, which are the
        // codes UpperNeighbourEdit can change.
        if ((mask & U) && aboveTakesBranch(look))
            result.above = edited(cells.above, UpperNeighbourEdit);
        break;
    case ConnectionCommand::Down:
        // With only the cell below occupied, a Line or ConnectorRightDownLeft below keeps its
        // code, while a ConnectorDownLeft or ConnectorRightDown is still rewritten.
        if ((mask & D)
            && in(cells.below, mask == D ? std::initializer_list<quint8>{ConnectorDownLeft, ConnectorRightDown}
                                         : std::initializer_list<quint8>{Line, ConnectorRightDownLeft,
                                                                         ConnectorDownLeft, ConnectorRightDown}))
            result.below = edited(cells.below, LowerNeighbourEdit);
        break;
    }
    return result;
}

// Collects the current cell and its four neighbours, which is all that DrawConnection reads.
ConnectionCells ConnectionCellsAt(const LadderModel &ladder, int rung, int column)
{
    // A neighbour outside the ladder is never read: it counts as empty.
    const auto at = [&ladder](int r, int c) {
        // Because of this fallback, a cell on the first rung sees an empty cell above it, and an
        // edge column sees an empty cell beside it.
        return LadderModel::isCellPosition(r, c) ? ladder.cell(r, c).CellType : Empty;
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
    // A position outside the ladder changes nothing and returns a default-constructed result.
    if (!LadderModel::isCellPosition(rung, column))
        return {};
    const ConnectionResult result = DrawConnection(command, ConnectionCellsAt(ladder, rung, column), rung, column);
    // The neighbour rewrites and the write to the current cell all happen while this update object
    // is alive.
    LadderModel::BulkUpdate update(ladder);
    const auto rewrite = [&ladder](int r, int c, const std::optional<quint8> &code) {
        if (code)
            ladder.setElement(r, c, *code, 0);
    };
    // Neighbour edits for positions outside the ladder are never produced, since such neighbours
    // read as Empty and no edit changes Empty.
    rewrite(rung - 1, column, result.above);
    rewrite(rung, column + 1, result.right);
    rewrite(rung + 1, column, result.below);
    rewrite(rung, column - 1, result.left);
    // A drawn code replaces the current cell last; when the result is kNothing the cell keeps
    // whatever it held.
    if (result.code != kNothing)
        ladder.setElement(rung, column, result.code, 0);
    return result;
}

} // namespace q740
