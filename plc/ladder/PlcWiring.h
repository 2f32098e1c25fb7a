#pragma once

#include <QtGlobal>

// The wiring of the connector columns: which neighbours a connector code joins, the code that
// joins a given set of neighbours, and the rewrites that give a connector one more branch. The
// drive keeps no connector cells, only one join bit per connector cell and the rung below, so
// these rules turn cells into join bits and join bits back into cells.

// The connector code for the neighbours of a cell read from the drive: up and down are the join
// bits to the rungs above and below, right and left the raw drive bytes of the elements beside
// it, present when neither 0x00 nor 0xFF. One neighbour or none gives 0 (no connector).
quint8 ConnectorFromNeighbours(bool up, quint8 right, bool down, quint8 left);

// True when a connector with code upper joins the connector with code lower in the rung below:
// upper has a branch down and lower a branch up.
bool LinksVertically(quint8 upper, quint8 lower);

bool HasDownBranch(quint8 code);  // 20, 22, 23, 25, 28, 29, 30, 31
bool HasUpBranch(quint8 code);    // 20, 21, 24, 26, 27, 29, 30, 31

// The connector left of a new element gains a branch to the right (23 -> 22, 24 -> 21, 29 -> 30,
// 31 -> 20); any other code is returned as it is.
quint8 WithRightBranch(quint8 code);
// The connector right of a new element gains a branch to the left (25 -> 22, 26 -> 21, 29 -> 31,
// 30 -> 20); any other code is returned as it is.
quint8 WithLeftBranch(quint8 code);
