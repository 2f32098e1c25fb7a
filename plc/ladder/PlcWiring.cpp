/*
 * Derives connector codes from neighbours and tests their branches: ConnectorFromNeighbours serves
 * the decoder, LinksVertically the encoder's join bits, and WithRightBranch and WithLeftBranch add
 * a side branch to a code. Each function is a pure mapping of PlcCode values.
 */
#include "plc/ladder/PlcWiring.h"

#include "plc/ladder/PlcCodes.h"

using namespace PlcCode;

namespace {

bool isPresent(quint8 rawByte)
{
    // 0x00 and 0xFF count as no neighbour; any other byte, a line's 0x01 included, counts.
    return rawByte != 0x00 && rawByte != 0xFF;
}

} // namespace

quint8 ConnectorFromNeighbours(bool up, quint8 right, bool down, quint8 left)
{
    // Indexed by up 1 + right 2 + down 4 + left 8.
    static constexpr quint8 kCodeBySum[16] = {
        ConnectorNone,        ConnectorNone,        ConnectorNone,          ConnectorUpRight,
        ConnectorNone,        ConnectorUpDown,      ConnectorRightDown,     ConnectorUpRightDown,
        ConnectorNone,        ConnectorUpLeft,      ConnectorLine,          ConnectorUpRightLeft,
        ConnectorDownLeft,    ConnectorUpDownLeft,  ConnectorRightDownLeft, ConnectorCross,
    };
    const int sum = (up ? 1 : 0) + (isPresent(right) ? 2 : 0) + (down ? 4 : 0) + (isPresent(left) ? 8 : 0);
    // E.g. up plus a right byte 0x13 sum to 3, ConnectorUpRight; left and right alone sum to 10,
    // ConnectorLine; 0 and single directions give ConnectorNone.
    return kCodeBySum[sum];
}

bool HasDownBranch(quint8 code)
{
    switch (code) {
    case ConnectorCross:
    case ConnectorRightDownLeft:
    case ConnectorDownLeft:
    case ConnectorRightDown:
    case ConnectorDown:
    case ConnectorUpDown:
    case ConnectorUpRightDown:
    case ConnectorUpDownLeft: return true;
    default: return false;
    }
}

bool HasUpBranch(quint8 code)
{
    switch (code) {
    case ConnectorCross:
    case ConnectorUpRightLeft:
    case ConnectorUpLeft:
    case ConnectorUpRight:
    case ConnectorUp:
    case ConnectorUpDown:
    case ConnectorUpRightDown:
    case ConnectorUpDownLeft: return true;
    default: return false;
    }
}

bool LinksVertically(quint8 upper, quint8 lower)
{
    // Both cells must branch toward each other; a down branch above a cell with no up branch is no
    // link.
    return HasDownBranch(upper) && HasUpBranch(lower);
}

quint8 WithRightBranch(quint8 code)
{
    // Codes that already have a right branch, or are not listed, come back unchanged.
    switch (code) {
    case ConnectorDownLeft: return ConnectorRightDownLeft;
    case ConnectorUpLeft: return ConnectorUpRightLeft;
    case ConnectorUpDown: return ConnectorUpRightDown;
    case ConnectorUpDownLeft: return ConnectorCross;
    default: return code;
    }
}

quint8 WithLeftBranch(quint8 code)
{
    switch (code) {
    case ConnectorRightDown: return ConnectorRightDownLeft;
    case ConnectorUpRight: return ConnectorUpRightLeft;
    case ConnectorUpDown: return ConnectorUpDownLeft;
    case ConnectorUpRightDown: return ConnectorCross;
    default: return code;
    }
}
