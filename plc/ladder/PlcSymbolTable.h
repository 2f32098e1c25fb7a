#pragma once

#include <QString>

#include <array>

namespace q740 {

// One table of symbols: eight element kinds of 15 entries each (entries numbered 1 to 15). Every
// text in it has passed the symbol rule (PlcSymbolRule) and holds at most 25 characters.
class PlcSymbolTable
{
public:
    static constexpr int kKindCount = 8;
    static constexpr int kEntryCount = 15;

    // The text of entry number of kind; empty outside the table.
    QString text(int kind, int number) const;
    // Stores text cut to 25 characters. False, and the entry kept, when kind or number lies outside
    // the table or text holds a character the symbol rule refuses.
    bool setText(int kind, int number, const QString &text);
    void clearKind(int kind);
    void clear();

    static bool isEntry(int kind, int number);

    bool operator==(const PlcSymbolTable &other) const = default;

private:
    // [kind][number]; entry 0 of each kind is never used.
    std::array<std::array<QString, kEntryCount + 1>, kKindCount> m_texts;
};

} // namespace q740
