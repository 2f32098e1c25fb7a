/*
 * Holds symbol texts in a [kind][number] array, with isEntry guarding every read and write.
 */
#include "plc/ladder/PlcSymbolTable.h"

#include "plc/ladder/PlcSymbolRule.h"

namespace q740 {

bool PlcSymbolTable::isEntry(int kind, int number)
{
    return kind >= 0 && kind < kKindCount && number >= 1 && number <= kEntryCount;
}

QString PlcSymbolTable::text(int kind, int number) const
{
    return isEntry(kind, number) ? m_texts[kind][number] : QString();
}

bool PlcSymbolTable::setText(int kind, int number, const QString &text)
{
    // A refused text or position leaves the old entry; accepted text is cut to 25 characters.
    if (!isEntry(kind, number) || !PlcSymbolRule::accepts(text))
        return false;
    m_texts[kind][number] = PlcSymbolRule::stored(text);
    return true;
}

void PlcSymbolTable::clearKind(int kind)
{
    // Out-of-range kinds are ignored.
    if (kind >= 0 && kind < kKindCount)
        m_texts[kind].fill(QString());
}

void PlcSymbolTable::clear()
{
    for (auto &kind : m_texts)
        kind.fill(QString());
}

} // namespace q740
