#pragma once

// Where the editor's cursor goes after an edit, on rungs 1 to 80 and grid columns 1 to 7, by the
// options "Auto advance horizontal" and "Auto advance vertical".

struct LadderCursor
{
    int Rung = 1;
    int Column = 1;

    bool operator==(const LadderCursor &other) const = default;
};

struct LadderCursorMove
{
    LadderCursor To;
    // Set when the cursor stays because auto advance horizontal is off: the cell information of
    // the current cell is shown again.
    bool RefreshCellInformation = false;
};

// One cell forward: the next column, or column 1 of the next rung after column 7; it stays on
// rung 80, column 7.
LadderCursorMove AdvanceCursor(LadderCursor from, bool autoAdvanceHorizontal);
// One cell back: the previous column, or column 7 of the rung above from column 1; it stays on
// rung 1, column 1.
LadderCursorMove RetreatCursor(LadderCursor from, bool autoAdvanceHorizontal);
// One rung down (up) in the same column, when auto advance vertical is on and there is one.
LadderCursor AdvanceCursorDown(LadderCursor from, bool autoAdvanceVertical);
LadderCursor AdvanceCursorUp(LadderCursor from, bool autoAdvanceVertical);
