/*
 * Computes where the cursor goes after an edit. The horizontal pair treats the ladder as one row
 * of cells that wraps between column 7 of a rung and column 1 of the next. The vertical pair moves
 * within a column. Each function only reads its arguments and takes the option flag as a
 * parameter.
 */
#include "plc/ladder/LadderCursor.h"

#include "plc/ladder/LadderModel.h"

using q740::LadderModel;

LadderCursorMove AdvanceCursor(LadderCursor from, bool autoAdvanceHorizontal)
{
    // With the option off the cursor keeps its place and asks for the cell information again;
    // every result that moves leaves that flag false.
    if (!autoAdvanceHorizontal)
        return {from, true};
    if (from.Column < LadderModel::kCoilColumn)
        return {{from.Rung, from.Column + 1}, false};
    // Example: rung 12, column 7 goes to rung 13, column 1, while rung 80, column 7 stays put
    // without a refresh.
    if (from.Rung < LadderModel::kRungCount)
        return {{from.Rung + 1, 1}, false};
    return {from, false};
}

LadderCursorMove RetreatCursor(LadderCursor from, bool autoAdvanceHorizontal)
{
    if (!autoAdvanceHorizontal)
        return {from, true};
    if (from.Column > 1)
        return {{from.Rung, from.Column - 1}, false};
    if (from.Rung > 1)
        return {{from.Rung - 1, LadderModel::kCoilColumn}, false};
    return {from, false};
}

LadderCursor AdvanceCursorDown(LadderCursor from, bool autoAdvanceVertical)
{
    if (autoAdvanceVertical && from.Rung < LadderModel::kRungCount)
        return {from.Rung + 1, from.Column};
    return from;
}

LadderCursor AdvanceCursorUp(LadderCursor from, bool autoAdvanceVertical)
{
    // Rung 1 has no rung above, so the cursor stays there even with the option on.
    if (autoAdvanceVertical && from.Rung >= 2)
        return {from.Rung - 1, from.Column};
    return from;
}
