#pragma once

#include "platform/ISettingsStore.h"

#include <QMap>

namespace q740 {

// Settings kept in memory only: used by tests and as a fallback when no file can be written.
class MemorySettingsStore : public ISettingsStore
{
public:
    std::optional<QString> readText(const QString &key, const QString &name) const override;
    bool writeText(const QString &key, const QString &name, const QString &text) override;
    bool keyExists(const QString &key) const override;
    void removeValue(const QString &key, const QString &name) override;
    QString lastWriteError() const override { return m_lastError; }

    // Makes writes fail, as a store on a read-only medium would.
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    int valueCount() const { return int(m_values.size()); }

private:
    QMap<QString, QMap<QString, QString>> m_values; // normalised key -> name -> text
    bool m_readOnly = false;
    QString m_lastError;
};

} // namespace q740
