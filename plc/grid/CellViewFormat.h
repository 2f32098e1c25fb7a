#pragma once

// What the cell data view shows of one ladder cell, undecoded: its place, type code and element
// number in hexadecimal, each settings byte in hexadecimal and in binary, and its symbol.

#include "plc/ladder/PlcCell.h"

#include <QString>

#include <array>

// The four binary digits of 0 to 15, most significant first ("0000" to "1111").
QString NibbleToBits(int value);

struct CellViewValues
{
    QString Row;                    // RW1
    QString Col;                    // CL1
    QString BlockId;                // "Hex A0"
    QString Number;                 // "Hex 03"
    std::array<QString, 12> Hex;    // B01 .. B12: "Hex A2"
    std::array<QString, 12> Binary; // D01 .. D12: "B1010 0010"
    QString Info;                   // the symbol

    bool operator==(const CellViewValues &) const = default;
};

CellViewValues FormatCellView(int rung, int column, const PlcCell &cell);
