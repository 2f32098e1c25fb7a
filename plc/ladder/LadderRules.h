#pragma once

// The editor's rules on the ladder that need no screen: spreading a symbol over the cells of an
// element, giving connectors beside a new contact their extra branch, emptying a rung, the usage
// flags and symbol tables, and counting the free elements of each kind.

#include <QString>

class PlcState;

namespace q740 {
class LadderModel;
}

// Stores text (cut to 25 characters) as the symbol of every cell of the side that shows element
// code/number. Side 7 is the coil column, where a symbol given to one option of a relay or auxiliary
// coil reaches the other three options of that element too; a side below 7 is the contact columns
// 1 to 6, where only the exact code matches (a normally open and a normally closed contact are
// different elements). The ladder counts as modified either way. False, and nothing changed,
// when text holds a character the symbol rule refuses.
bool ApplySymbol(q740::LadderModel &ladder, quint8 code, quint8 number, const QString &text, int side);

// For a contact just placed at rung, column: the connector to its left gains a branch to the right
// and the connector to its right a branch to the left (each drawn again with number 0). Columns 1
// and 7 have no neighbour on their outer side.
void FixConnectors(q740::LadderModel &ladder, int rung, int column);

// Empties the seven cells of rung 1..80, freeing the usage flag of a function block in column 7,
// and recounts the free elements.
void ClearRung(PlcState &state, int rung);

// Clears entries 1 to 15 of every row of FunctionBlockUsed (entry 0 keeps its value).
void ClearFunctionBlockUsage(PlcState &state);

// Empties every contact symbol and the relay, auxiliary, timer, counter, comparator and operation
// symbols of the coil side, and clears the usage flags as ClearFunctionBlockUsage does. The
// add/subtract and multiply/divide symbols stay.
void ClearSymbolTables(PlcState &state);

// Counts the free elements of each kind into FreeElementCount: function blocks by their usage
// flags; relays (9 to 11) and auxiliary coils (1 to 15) by the distinct numbers standing in the
// coil column, whatever their option.
void UpdateAvailability(PlcState &state);
// The number in use of a FreeElementCount entry (its total minus the free count).
int UsedElementCount(const PlcState &state, int freeElementIndex);
