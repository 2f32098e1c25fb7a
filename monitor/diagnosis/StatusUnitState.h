#pragma once

// The status and fault diagnosis unit's state, kept from program start before its window is
// made (the window registry owns it as part of the monitoring units' record).

#include <QtGlobal>

// The status and fault diagnosis unit.
struct StatusUnitState
{
    // Index of the selected network node in the node list.
    int NodeIndex = 0;
    // The diagnosis loop's hand-over of the line to the keypad (0: none pending).
    int KeypadHandOver = 0;
    // No event-history read pending; also the cancel flag of its waits.
    bool HistoryIdle = true;
};
