/*
 * Turns one cell into the cell view's strings: each code and byte becomes "Hex " plus ByteToHex,
 * and each data byte also becomes two groups of four bits.
 */
#include "plc/grid/CellViewFormat.h"

#include "model/VarDriveNumbers.h"

QString NibbleToBits(int value)
{
    QString bits;
    // Bit 3 comes first, so 5 gives "0101"; only the low four bits of value are read.
    for (int bit = 3; bit >= 0; --bit)
        bits += (value >> bit) & 1 ? QLatin1Char('1') : QLatin1Char('0');
    return bits;
}

CellViewValues FormatCellView(int rung, int column, const PlcCell &cell)
{
    CellViewValues values;
    values.Row = QString::number(rung);
    values.Col = QString::number(column);
    values.BlockId = QStringLiteral("Hex ") + ByteToHex(cell.CellType);
    values.Number = QStringLiteral("Hex ") + ByteToHex(cell.ElementNumber);
    for (std::size_t i = 0; i < cell.DataBytes.size(); ++i) {
        const quint8 b = cell.DataBytes[i];
        values.Hex[i] = QStringLiteral("Hex ") + ByteToHex(b);
        // For 0xA2, b / 16 = 10 and b % 16 = 2, which gives "B1010 0010".
        values.Binary[i] = QStringLiteral("B") + NibbleToBits(b / 16) + QLatin1Char(' ') + NibbleToBits(b % 16);
    }
    values.Info = cell.CellSymbol;
    return values;
}
