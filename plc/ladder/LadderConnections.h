#pragma once

// Drawing connection pieces into the ladder: a horizontal connection to the right or to the left
// (grid columns 1 to 6) and a vertical line up or down (connector columns 2, 4 and 6). Each command
// looks at the type codes of the current cell and its four neighbours only, gives the current
// cell a connector code, rewrites the neighbours that must join the new piece, and says where the
// cursor goes. The decisions are kept as tables, one row per set of occupied neighbours; the two
// horizontal tables are deliberately not mirror images of each other, as users' ladders were
// drawn with exactly these pieces.

#include <QtGlobal>

#include <optional>

namespace q740 {

class LadderModel;

enum class ConnectionCommand { Right, Left, Up, Down };

// The type codes around the current cell; a neighbour outside the ladder (above rung 1, below rung
// 80, left of column 1) reads as empty (255).
struct ConnectionCells
{
    quint8 current = 255;
    quint8 above = 255;
    quint8 right = 255;
    quint8 below = 255;
    quint8 left = 255;

    bool operator==(const ConnectionCells &) const = default;
};

// Where the cursor goes after a command.
enum class ConnectionCursor {
    Stay,        // nothing drawn
    Routine,     // a piece was drawn: the command's own move (right, back, up or down by the options)
    OneRungUp,   // nothing drawn, the cursor steps one rung up whatever the options
    OneRungDown, // nothing drawn, the cursor steps one rung down whatever the options
};

struct ConnectionResult
{
    quint8 code = 255; // the current cell's new code; 255: nothing is drawn there
    // The neighbours' new codes, only where the command changes them.
    std::optional<quint8> above, right, below, left;
    ConnectionCursor cursor = ConnectionCursor::Stay;

    bool operator==(const ConnectionResult &) const = default;
};

// The decision for the current cell at rung 1..80, column (1 to 6 for the horizontal commands; 2,
// 4 or 6 for the vertical ones).
ConnectionResult DrawConnection(ConnectionCommand command, const ConnectionCells &cells, int rung, int column);

// The five codes of the ladder around rung, column.
ConnectionCells ConnectionCellsAt(const LadderModel &ladder, int rung, int column);

// The neighbour rewrites, any other code returned as it is: the left neighbour gains a branch to
// the right, the right one a branch to the left, the one above a branch down, the one below a
// branch up.
quint8 LeftNeighbourEdit(quint8 code);
quint8 RightNeighbourEdit(quint8 code);
quint8 UpperNeighbourEdit(quint8 code);
quint8 LowerNeighbourEdit(quint8 code);

// Runs the command on the ladder at rung, column: the neighbour rewrites and the current cell's
// new code (number 0) in one update of the ladder. A result of 255 leaves the current cell as it
// was. Returns the decision, for the cursor.
ConnectionResult ApplyConnection(LadderModel &ladder, ConnectionCommand command, int rung, int column);

} // namespace q740
