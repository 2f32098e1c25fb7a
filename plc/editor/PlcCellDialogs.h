#pragma once

// The cell dialogs as the ladder editor opens them: each shows its dialog modally and returns its
// answer. The editor fills them from the dialogs it is given; a test hands scripted ones.

#include "plc/editor/PLCEDIT.h"
#include "plc/editor/PLCEDIT2.h"

#include <functional>

struct PlcCellDialogs
{
    // The contact dialog for the cell described by DialogCellType and DialogElementNumber.
    std::function<PlcContactAnswer()> ShowContactDialog;
    // The coil dialog for the coil cell of rung; page 0..7 turns it to that page first, -1 leaves
    // the page it shows.
    std::function<PlcCoilAnswer(int rung, int page)> ShowCoilDialog;
    // The input selection for NewContactType.
    std::function<PlcContactAnswer()> ShowInputSelection;
};
