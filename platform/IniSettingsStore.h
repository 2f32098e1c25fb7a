#pragma once

#include "platform/ISettingsStore.h"

#include <QSettings>
#include <memory>

namespace q740 {

// Settings in an INI file, by default "ZEMO/Q740.ini" in the user's configuration folder.
// Each write is flushed at once (the program may halt at any time), a batch of writes once at
// its end; a value written as it already is causes no write. The file is kept readable by its
// owner only.
class IniSettingsStore : public ISettingsStore
{
public:
    explicit IniSettingsStore(const QString &fileName = defaultFileName());

    std::optional<QString> readText(const QString &key, const QString &name) const override;
    bool writeText(const QString &key, const QString &name, const QString &text) override;
    bool keyExists(const QString &key) const override;
    void removeValue(const QString &key, const QString &name) override;
    void beginBatch() override;
    bool endBatch() override;

    QString fileName() const;

    // $Q740_SETTINGS_FILE when set, else the user's configuration folder.
    static QString defaultFileName();

private:
    static QString settingsKey(const QString &key, const QString &name);
    void restrictPermissions() const;
    // Writes the file now, or at the end of the batch when one is open.
    bool flush();

    std::unique_ptr<QSettings> m_settings;
    int m_batchDepth = 0;
    bool m_batchChanged = false;
};

} // namespace q740
