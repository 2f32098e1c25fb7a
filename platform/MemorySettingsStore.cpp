/*
 * Keeps settings in a two-level map, key then name, both passed through normalizeKey and
 * normalizeName so that reads, writes and removals agree on the same entries; nothing reaches a
 * file.
 */
#include "platform/MemorySettingsStore.h"

namespace q740 {

std::optional<QString> MemorySettingsStore::readText(const QString &key, const QString &name) const
{
    const auto keyIt = m_values.constFind(normalizeKey(key));
    if (keyIt == m_values.cend())
        return std::nullopt;
    const auto valueIt = keyIt->constFind(normalizeName(name));
    if (valueIt == keyIt->cend())
        return std::nullopt;
    return *valueIt;
}

bool MemorySettingsStore::writeText(const QString &key, const QString &name, const QString &text)
{
    if (m_readOnly) {
        m_lastError = QStringLiteral("Could not save the settings: the store is read-only.");
        return false;
    }
    // operator[] makes the key's inner map on its first write, and removeValue never deletes it,
    // so a key whose names were all removed still counts in keyExists and valueCount.
    m_values[normalizeKey(key)][normalizeName(name)] = text;
    m_lastError.clear();
    return true;
}

bool MemorySettingsStore::keyExists(const QString &key) const
{
    const QString prefix = normalizeKey(key);
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        // A key also exists when a deeper key below it is stored, so "A" matches "A\B" but not
        // "AB".
        if (it.key() == prefix || it.key().startsWith(prefix + QLatin1Char('\\')))
            return true;
    }
    return false;
}

void MemorySettingsStore::removeValue(const QString &key, const QString &name)
{
    auto keyIt = m_values.find(normalizeKey(key));
    if (keyIt != m_values.end())
        keyIt->remove(normalizeName(name));
}

} // namespace q740
