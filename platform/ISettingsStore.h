#pragma once

#include <QString>
#include <optional>

namespace q740 {

// Persistent key/value store in place of the Windows registry under the current user.
// A key is a backslash-separated path such as "SOFTWARE\ZEMO\Q740\COM\SETTINGS\SETUP";
// key paths and value names are compared without regard to case. Values are always text.
class ISettingsStore
{
public:
    virtual ~ISettingsStore() = default;

    virtual std::optional<QString> readText(const QString &key, const QString &name) const = 0;
    // False when the store could not be written; callers that must not fail ignore it.
    virtual bool writeText(const QString &key, const QString &name, const QString &text) = 0;
    virtual bool keyExists(const QString &key) const = 0;
    virtual void removeValue(const QString &key, const QString &name) = 0;
    // Why the last write failed (file name and reason); empty after a write that succeeded.
    virtual QString lastWriteError() const { return {}; }

    // Writes between beginBatch and its endBatch may reach the medium together at the endBatch,
    // instead of one by one (a store that keeps nothing on a medium ignores both). Batches nest;
    // the outermost end writes. endBatch is false when that write failed.
    virtual void beginBatch() {}
    virtual bool endBatch() { return true; }

    // The canonical form of a key path: upper case, single backslashes, none at either end.
    static QString normalizeKey(const QString &key);
    static QString normalizeName(const QString &name) { return name.toUpper(); }
};

// A batch of writes for as long as it is in scope.
class SettingsBatch
{
public:
    explicit SettingsBatch(ISettingsStore &store) : m_store(store) { m_store.beginBatch(); }
    ~SettingsBatch() { m_store.endBatch(); }
    SettingsBatch(const SettingsBatch &) = delete;
    SettingsBatch &operator=(const SettingsBatch &) = delete;

private:
    ISettingsStore &m_store;
};

} // namespace q740
