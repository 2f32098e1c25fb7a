#pragma once

#include "plc/ladder/PlcCodes.h"

#include <QString>

#include <array>

// One cell of the ladder: a type code (PlcCode), the element number (from 1; 0 for empty cells and
// connectors), the settings of a coil or function block in twelve bytes (16-bit values high byte
// first) and the cell's symbol text (at most 25 characters).
struct PlcCell
{
    quint8 CellType = PlcCode::Empty;
    quint8 ElementNumber = 0;
    std::array<quint8, 12> DataBytes{};
    QString CellSymbol;

    bool operator==(const PlcCell &other) const = default;
};
