#pragma once

#include <QString>
#include <QStringView>

namespace q740 {

// The one rule for every symbol text of the ladder, wherever it is typed, pasted, loaded or stored.
// Symbols are kept as at most 25 characters and written to the PLC file in Windows-1252, where ","
// separates the fields of a cell line and ";" ends it; so a symbol holds only characters that code
// page can carry, and neither of those two nor any control character.
class PlcSymbolRule
{
public:
    // Characters a stored symbol keeps.
    static constexpr int kStoredLength = 25;
    // The typing cap of the symbol-table edits; other symbol edits take any length and store 25.
    static constexpr int kSymbolEditLength = 25;

    static bool isAcceptedCharacter(QChar c);
    // True when every character of text is accepted (an empty text is).
    static bool accepts(QStringView text);
    // The text as it is stored: its first 25 characters.
    static QString stored(const QString &text);
};

} // namespace q740
