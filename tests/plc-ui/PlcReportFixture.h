/*
 * Provides a fixed table of ladder cells and a function that writes it into a PlcState. Each table
 * entry gives a rung, a column, an element code and number, up to twelve data bytes and a cell
 * symbol. fillReportLadder writes each entry into the ladder model, then sets a few input-symbol
 * texts and the project and user names. It touches only the listed cells and texts, so anything
 * else the state held stays as it was. The report tests and the screenshot program both build on
 * it.
 */
#pragma once

// A ladder with one element of every coil-column kind, contacts of every kind and symbols, for the
// PLC report's tests and pictures.

#include "plc/ladder/LadderModel.h"
#include "plc/ladder/PlcCodes.h"
#include "plc/ladder/VarPlc.h"

#include <array>

namespace q740::test {

// One cell of the fixture, passed unchanged to the ladder model's setters.
struct ReportCell
{
    int rung;
    int column;
    quint8 code;
    quint8 number;
    // Data bytes beyond those written in an entry are zero, because aggregate initialisation fills
    // the rest of the array.
    std::array<quint8, 12> bytes;
    // Latin-1 text; an empty literal gives the cell an empty symbol.
    const char *symbol;
};

// The entries use rungs 1 to 5, 11 to 14, 20 and 80, so the report has cells to draw on its first
// and second ladder pages and on the last rung.
inline const ReportCell kReportLadder[] = {
    {1, 1, 0x10, 1, {}, "Start"},       {1, 2, 1, 0, {}, ""},       {1, 3, 0x90, 2, {}, "Stop"},
    {1, 4, 1, 0, {}, ""},               {1, 5, 1, 0, {}, ""},       {1, 6, 1, 0, {}, ""},
    {1, 7, 0x40, 9, {}, "Main"},        {2, 1, 0x70, 1, {}, "Main on"},
    {2, 7, 0x00, 11, {}, "Fan"},        {3, 1, 0x40, 1, {}, "Flag"},
    {3, 7, 0x10, 1, {}, "Flag"},        {4, 1, 0x20, 1, {}, "Started"},
    {4, 7, 0xD0, 3, {}, "Pulse"},       {5, 1, 9, 1, {}, "Diff"},
    {5, 7, 0x20, 1, {0x51, 0x00, 0x00, 0x7B}, "Start delay"},
    {11, 1, 0x30, 1, {}, "Parts done"}, {11, 7, 0x20, 2, {0x62, 0x12, 0x00, 0x2D}, "Delay"},
    {12, 1, 0x60, 3, {}, "In window"},  {12, 7, 0x60, 1, {0, 0x02, 0x10, 0x43, 0x00, 0xFA}, "Parts"},
    {13, 3, 0x50, 4, {}, "Ramp done"},  {13, 7, 0xA0, 3, {0x03, 0x32, 0x13, 0x88, 0x03, 0xE8}, "Window"},
    {14, 5, 0xB0, 1, {}, ""},
    {14, 7, 0x30, 4, {0, 0x01, 0, 0x11, 0x00, 0x32, 0x00, 0x64, 0x17, 0x70, 0x00, 0x35}, "Ramp"},
    {20, 1, 0x10, 3, {}, "Sensor"},     {20, 7, 0x70, 1, {0x11, 0x02, 0x00, 0x64, 0x00, 0x00, 0x00, 0x1E}, "Sum"},
    {80, 1, 0x10, 4, {}, "Last"},       {80, 7, 0xB0, 2, {0, 0, 0x00, 0x07, 0x00, 0x08, 0x00, 0x02}, "Scale"},
};

// The element is set before its data bytes and symbol, since those setters address the cell by the
// same rung and column.
inline void fillReportLadder(PlcState &plc)
{
    for (const ReportCell &c : kReportLadder) {
        plc.LadderCells.setElement(c.rung, c.column, c.code, c.number);
        plc.LadderCells.setDataBytes(c.rung, c.column, c.bytes);
        plc.LadderCells.setCellSymbol(c.rung, c.column, QString::fromLatin1(c.symbol));
    }
    // Input symbols live in their own table, apart from each cell's symbol, and the report lists
    // them on a page of their own.
    plc.InputSymbols.setText(InputSymbolKind::Input, 1, QStringLiteral("Start"));
    plc.InputSymbols.setText(InputSymbolKind::Input, 2, QStringLiteral("Stop"));
    plc.InputSymbols.setText(InputSymbolKind::Timer, 1, QStringLiteral("Started"));
    plc.InputSymbols.setText(InputSymbolKind::Auxiliary, 1, QStringLiteral("Flag"));
    plc.InputSymbols.setText(InputSymbolKind::Relay, 1, QStringLiteral("Main on"));
    plc.InputSymbols.setText(InputSymbolKind::Differential, 1, QStringLiteral("Diff"));
    plc.InputSymbols.setText(InputSymbolKind::Comparator, 3, QStringLiteral("In window"));
    plc.PlcProjectName = QStringLiteral("Conveyor line");
    plc.PlcUserName = QStringLiteral("J. Miller");
}

} // namespace q740::test
