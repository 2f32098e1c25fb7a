/*
 * Maps enumerator names to their values and back for four enumerations. Each enumeration gets one
 * NameTable, parsed from its comma-separated enumerator list. tableOf keeps that table in a
 * function-local static, so it is built on the first lookup and then shared by both lookup
 * directions. Values are assigned by position in the list, so the n-th non-empty name gets the
 * value n.
 */
#include "model/TableEnumNames.h"

#include <QHash>

#include <array>
#include <string_view>

namespace q740 {

namespace {

// The names come from the enumerator lists themselves, so a name cannot drift from its value; the
// tests check that every value of each enumeration appears exactly once.
template <typename Enum, size_t N>
class NameTable
{
public:
    explicit NameTable(std::string_view enumerators)
    {
        // Values count up from 0 in list order, so the list must give the enumerators in value
        // order with no gaps.
        size_t value = 0;
        for (const QString &entry : QString::fromLatin1(enumerators).split(QLatin1Char(','))) {
            const QString name = entry.trimmed();
            // Empty entries, such as the one after a trailing comma, are skipped without using up
            // a value.
            if (name.isEmpty())
                continue;
            // N comes from enumeratorCount over the same list, so the list must hold exactly N
            // non-empty names.
            Q_ASSERT(value < N);
            // If a name appears twice, the hash keeps the later value, while m_names keeps both
            // spellings.
            m_values.insert(name, Enum(value));
            m_names[value] = name;
            ++value;
        }
        Q_ASSERT(value == N);
    }
    std::optional<Enum> value(const QString &name) const
    {
        const auto it = m_values.constFind(name);
        if (it == m_values.cend())
            return std::nullopt;
        return *it;
    }
    // A value outside 0 to N−1, for example a cast from a stray integer, gives an empty string
    // instead of an access past the array.
    QString name(Enum value) const { return size_t(value) < N ? m_names[size_t(value)] : QString(); }

private:
    QHash<QString, Enum> m_values;
    std::array<QString, N> m_names;
};

// One table per enumeration, built on first use.
template <typename Enum, std::string_view const &Enumerators>
const auto &tableOf()
{
    // Taking the list string by reference as a template argument gives each enumeration its own
    // static table, built once, and lets N be fixed at compile time.
    static const NameTable<Enum, q740::enumeratorCount(Enumerators)> table(Enumerators);
    return table;
}

} // namespace

std::optional<TDependencyIndex> DependencyIndexFromName(const QString &name)
{
    return tableOf<TDependencyIndex, kTDependencyIndexEnumerators>().value(name);
}

std::optional<TPrmListId> PrmListIdFromName(const QString &name)
{
    return tableOf<TPrmListId, kTPrmListIdEnumerators>().value(name);
}

std::optional<TOscListId> OscListIdFromName(const QString &name)
{
    return tableOf<TOscListId, kTOscListIdEnumerators>().value(name);
}

std::optional<TAdvancedOscOrder> AdvancedOscOrderFromName(const QString &name)
{
    return tableOf<TAdvancedOscOrder, kTAdvancedOscOrderEnumerators>().value(name);
}

QString DependencyIndexName(TDependencyIndex index)
{
    return tableOf<TDependencyIndex, kTDependencyIndexEnumerators>().name(index);
}

QString PrmListIdName(TPrmListId id)
{
    return tableOf<TPrmListId, kTPrmListIdEnumerators>().name(id);
}

QString OscListIdName(TOscListId id)
{
    return tableOf<TOscListId, kTOscListIdEnumerators>().name(id);
}

QString AdvancedOscOrderName(TAdvancedOscOrder order)
{
    return tableOf<TAdvancedOscOrder, kTAdvancedOscOrderEnumerators>().name(order);
}

} // namespace q740
