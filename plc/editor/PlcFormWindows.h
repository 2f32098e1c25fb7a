#pragma once

// The windows made before the PLC editor that it and its parts use directly.

#include "plc/editor/PlcCellDialogs.h"

class QDialog;
class TNwT;

struct PlcFormWindows
{
    TNwT *NetworkTree = nullptr;     // node selection on a multi-drop line
    QDialog *ContactDialog = nullptr; // "PLCEDITFORM"
    QDialog *CoilDialog = nullptr;    // "PLCEDITFORM2"
    QDialog *InputSelection = nullptr; // "PLCFORM3"
    // Scripted dialogs of a test; an empty entry opens the dialog above.
    PlcCellDialogs CellDialogs;
};
