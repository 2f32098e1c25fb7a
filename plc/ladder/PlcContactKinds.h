#pragma once

// The contact kinds the contact dialog offers, in the order of its kind radios, with their type
// codes, how many numbers each has and where their symbols are kept; the kind texts of the input
// selection; and the store of a chosen contact into a cell.

#include <QString>

class PlcState;

namespace q740 {

// The kind radios C000 to C008, top to bottom.
namespace ContactKind {
inline constexpr int None = 0, Input = 1, Relay = 2, Auxiliary = 3, Timer = 4, Counter = 5, Comparator = 6,
                     Operation = 7, Differential = 8, Count = 9;
} // namespace ContactKind

struct ContactKindInfo
{
    const char *caption;  // "Input"
    quint8 openCode;      // the normally open code; 0x01 (a connection) for None
    quint8 closedCode;    // the normally closed code; 0x01 for None
    int numbers;          // numbers offered, 1 to numbers; 0 for None ("NA")
    int symbolKind;       // InputSymbols kind; -1 for None
};

// kind in 0..8; any other kind reads as None.
const ContactKindInfo &contactKindInfo(int kind);
// The kind radio of a contact code, and whether the code is the normally closed one; -1 when the
// code is no contact (a connection, code 1, is None).
int ContactKindOfCode(int code);
bool IsNormallyClosedContact(int code);

// The input selection's text for a contact code ("Digital Input", "Timer Contact", ...); empty for
// codes it is never opened with.
QString InputSelectionTypeText(int code);

// Writes the contact being placed (NewContactType, DialogElementNumber) into the cell at row,
// column: the settings bytes cleared, type and number as their low 8 bits, and DataBytes[0] :=
// type + number - 1 (mod 256). The symbol stays. False, and the cell kept, when the ladder refuses
// the cell there.
bool StoreContact(PlcState &state, int row, int column);

} // namespace q740
