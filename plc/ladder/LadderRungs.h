#pragma once

// Inserting and deleting whole rungs of the ladder, without a screen: the refusals and questions
// the editor asks first, and the moves themselves. Cells move whole (type, number, settings and
// symbol); the usage flags of the function blocks follow the moves, and the rung that falls off the
// ladder frees its block.

#include <QString>

class PlcState;

// The message refusing an insert at rung (1 to 80): "Row selected out of range!" outside the
// ladder, "Not possible to insert rung at this position!" at rung 80; empty when it may be done.
QString InsertRungRefusal(int rung);
// An insert drops rung 80: true when its coil cell holds a code of the coil column (relay code 0
// included), so the user is asked first.
bool InsertRungLosesCoil(const PlcState &state);
// Inserts an empty rung at rung 1 to 79: rungs rung to 79 move down, rung 80 is lost. The cells of
// the new rung are emptied (type 255, number 0; their settings and symbols stay). One bulk update
// of the ladder. False, and nothing changed, for a refused rung.
bool InsertRung(PlcState &state, int rung);

// A delete of rung asks first when its coil cell holds a code of the coil column.
bool DeleteRungLosesCoil(const PlcState &state, int rung);
// Deletes rung 1 to 80: the rungs below move up and rung 80 is emptied. One bulk update of the
// ladder. False, and nothing changed, outside the ladder.
bool DeleteRung(PlcState &state, int rung);
