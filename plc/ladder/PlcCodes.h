#pragma once

// The type codes that fill the cells of the ladder, and what they say about a cell: which column
// a code belongs in, which element kind and symbol table it names, and how many elements of that
// kind the drive's PLC has. A ladder cell is one byte of type code and one byte of element number.

#include <QtGlobal>

namespace PlcCode {

inline constexpr quint8 Empty = 255;            // an empty cell, in any column

// ---- Contacts (grid columns 1, 3 and 5): kind in the high nibble, + NormallyClosed --------------
inline constexpr quint8 NormallyClosed = 0x80;
inline constexpr quint8 ContactNone = 0x00;     // an empty contact cell
inline constexpr quint8 Line = 0x01;            // a horizontal line ("Connection")
inline constexpr quint8 DifferentialOpen = 9;   // D1, normally open
inline constexpr quint8 DifferentialClosed = 10;
inline constexpr quint8 InputOpen = 0x10;       // I1..I6
inline constexpr quint8 InputClosed = 0x90;
inline constexpr quint8 TimerOpen = 0x20;       // T1..T8
inline constexpr quint8 TimerClosed = 0xA0;
inline constexpr quint8 CounterOpen = 0x30;     // C1..C8
inline constexpr quint8 CounterClosed = 0xB0;
inline constexpr quint8 AuxiliaryOpen = 0x40;   // M1..M15
inline constexpr quint8 AuxiliaryClosed = 0xC0;
inline constexpr quint8 OperationOpen = 0x50;   // F1..F8
inline constexpr quint8 OperationClosed = 0xD0;
inline constexpr quint8 CompareOpen = 0x60;     // G1..G8
inline constexpr quint8 CompareClosed = 0xE0;
inline constexpr quint8 RelayOpen = 0x70;       // Q1..Q3 (relay contacts are numbered 1 to 3)
inline constexpr quint8 RelayClosed = 0xF0;

// ---- Coils and function blocks (grid column 7) -------------------------------------------------
// Relay coils are numbered 9 to 11 and shown as Q1 to Q3; code 0 with number 0 is an empty cell.
inline constexpr quint8 RelayNormal = 0x00;
inline constexpr quint8 RelaySet = 0x40;
inline constexpr quint8 RelayReset = 0x80;
inline constexpr quint8 RelayPulse = 0xC0;
inline constexpr quint8 AuxiliaryNormal = 0x10;
inline constexpr quint8 AuxiliarySet = 0x50;
inline constexpr quint8 AuxiliaryReset = 0x90;
inline constexpr quint8 AuxiliaryPulse = 0xD0;
inline constexpr quint8 TimerBlock = 0x20;
inline constexpr quint8 OperationBlock = 0x30;  // F as a coil (0x50 as a contact)
inline constexpr quint8 CounterBlock = 0x60;    // C as a coil (0x30 as a contact)
inline constexpr quint8 AddSubtractBlock = 0x70;
inline constexpr quint8 ComparatorBlock = 0xA0; // G as a coil (0x60 as a contact)
inline constexpr quint8 MultDivBlock = 0xB0;

inline constexpr quint8 FirstRelayCoil = 9;
inline constexpr quint8 LastRelayCoil = 11;

// ---- Connectors (grid columns 2, 4 and 6), named by the neighbours they join ------------------
inline constexpr quint8 ConnectorNone = 0;
inline constexpr quint8 ConnectorLine = 1;            // left and right
inline constexpr quint8 ConnectorCross = 20;          // up, right, down and left
inline constexpr quint8 ConnectorUpRightLeft = 21;
inline constexpr quint8 ConnectorRightDownLeft = 22;
inline constexpr quint8 ConnectorDownLeft = 23;
inline constexpr quint8 ConnectorUpLeft = 24;
inline constexpr quint8 ConnectorRightDown = 25;
inline constexpr quint8 ConnectorUpRight = 26;
inline constexpr quint8 ConnectorUp = 27;
inline constexpr quint8 ConnectorDown = 28;
inline constexpr quint8 ConnectorUpDown = 29;         // vertical line
inline constexpr quint8 ConnectorUpRightDown = 30;
inline constexpr quint8 ConnectorUpDownLeft = 31;

// The sixteen contact codes (D, I, T, C, M, F, G, Q, open and closed).
bool IsContactCode(quint8 code);
// Line (1) and the joining codes 20 to 31.
bool IsConnectorCode(quint8 code);
// The fourteen codes of the coil column.
bool IsCoilCode(quint8 code);
bool IsRelayCoilCode(quint8 code);
bool IsAuxiliaryCoilCode(quint8 code);
// Timer, operation, counter, add/subtract, comparator and multiply/divide blocks.
bool IsFunctionBlockCode(quint8 code);

// The row of FunctionBlockUsed for a block's coil code; -1 for any other code.
int FunctionBlockRow(quint8 coilCode);
// How many blocks of that kind the drive's PLC has (8, or 4 for add/subtract and multiply/divide);
// 0 for a code that is no function block.
int FunctionBlockCount(quint8 coilCode);

// The InputSymbols kind of a contact code (D 0, I 1, Q 2, M 3, T 4, C 5, G 6, F 7); -1 for others.
int ContactSymbolKind(quint8 contactCode);
// The OutputSymbols kind of a coil code (Q 0, M 1, T 2, C 3, G 4, F 5, AS 6, MD 7); -1 for others.
int CoilSymbolKind(quint8 coilCode);

// The highest element number the editor offers for an element code in a column (1 to 6 for the
// contact columns, 7 for the coil column): D 1, I 6, Q 3, M 15, T, C, F and G 8, AS and MD 4, relay
// coils 11 (numbered from 9). 0 for codes that carry no element.
int ElementNumberLimit(quint8 code, int column);

// Whether a cell of grid column 1 to 7 may hold this code and number. The contact columns share
// the contact and connector codes (drawing puts lines and T pieces into contact columns too); the
// coil column holds coil codes and the empty code 0 with number 0. Element numbers must be ones a
// drive byte can carry (1 to 16, relay coils 9 to 11, D only 1), so a ladder read from a drive with
// numbers beyond the editor's range still has a place; codes without an element take any number.
bool IsValidCell(int column, quint8 code, quint8 number);

} // namespace PlcCode

// Rows of FunctionBlockUsed.
namespace PlcBlockRow {
inline constexpr int Timer = 0;
inline constexpr int Counter = 1;
inline constexpr int Comparator = 2;
inline constexpr int DigitalComparator = 3;  // never set: digital comparing is an operation block
inline constexpr int Operation = 4;
inline constexpr int AddSubtract = 5;
inline constexpr int MultDiv = 6;
inline constexpr int Count = 7;
} // namespace PlcBlockRow

// Kinds of the symbol tables: InputSymbols (contacts) and OutputSymbols (coils and blocks).
namespace InputSymbolKind {
inline constexpr int Differential = 0, Input = 1, Relay = 2, Auxiliary = 3, Timer = 4, Counter = 5,
                     Comparator = 6, Operation = 7;
} // namespace InputSymbolKind
namespace OutputSymbolKind {
inline constexpr int Relay = 0, Auxiliary = 1, Timer = 2, Counter = 3, Comparator = 4, Operation = 5,
                     AddSubtract = 6, MultDiv = 7;
} // namespace OutputSymbolKind

// Entries of FreeElementCount, and the number of elements of each kind.
namespace FreeElement {
inline constexpr int Relay = 0, Timer = 1, Auxiliary = 2, Counter = 3, Comparator = 4,
                     DigitalComparator = 5, Operation = 6, AddSubtract = 7, MultDiv = 8, Count = 9;
// Totals in FreeElementCount order; the digital comparator has no blocks of its own.
inline constexpr int Totals[Count] = {3, 8, 15, 8, 8, 0, 8, 4, 4};
} // namespace FreeElement

// Entries of SelectedElement (the pages of the coil dialog, with the digital comparator).
namespace SelectedElementPage {
inline constexpr int Relay = 0, Auxiliary = 1, Timer = 2, Counter = 3, Comparator = 4,
                     DigitalComparator = 5, Operation = 6, AddSubtract = 7, MultDiv = 8, Count = 9;
} // namespace SelectedElementPage
