#pragma once

// Turns the drive PLC's register image back into the ladder. The drive keeps no connector cells,
// only the join bits, so each connector is rebuilt from its neighbours (ConnectorFromNeighbours).
// Every byte value has a result; bytes that name no element leave empty cells.

#include "plc/ladder/PlcImage.h"

class PlcState;

namespace q740 {
class LadderModel;
}

// Every cell of rungs 1 to 80, columns 1 to 7, to code 0 and number 0 (settings and symbols stay),
// every usage flag cleared with entry 0 of each row true, and the free counts recounted. The
// symbol tables are not touched.
void ClearLadder(PlcState &state);

// Fills the ladder, its block settings and the usage flags from image, after ClearLadder. Element
// cells take their symbols from the symbol tables of the project in use; the views hear of it
// once and the ladder counts as modified.
void DecodePlcImage(PlcState &state, const PlcImage &image);

// One cell from a contact byte of grid column 1, 3 or 5: 0xFF leaves the cell as it is, 0x08 and
// 0x09 are D1 open and closed, 0x01 a line (number 2), other bytes below 0x10 and 0x80 to 0x8F an
// empty cell, any other the contact of the high nibble numbered by the low nibble plus 1.
void DecodeContact(q740::LadderModel &ladder, quint8 byte, int rung, int column);
// One coil cell of column 7: relay codes only with numbers 9 to 11, codes 0xE0 and 0xF0 (0xFF, the
// cleared coil, among them) and other relay bytes an empty cell (255), the rest as read.
void DecodeCoil(q740::LadderModel &ladder, quint8 byte, int rung);
// A connector code into a cell of column 2, 4 or 6, number 0 and no settings.
void PlaceConnector(q740::LadderModel &ladder, quint8 code, int rung, int column);
