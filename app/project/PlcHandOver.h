#pragma once

#include <QString>

// The PLC project that the project commands hand to the PLC editor: the editor, shown modally,
// opens PendingPlcFile when it is shown while PendingPlcFileOpen is set, and clears the flag.
// The project commands keep it; until the PLC editor exists this is where the hand-over waits.
struct PlcHandOver
{
    QString PendingPlcFile;
    bool PendingPlcFileOpen = false;

    void reset() { *this = PlcHandOver(); }
};
