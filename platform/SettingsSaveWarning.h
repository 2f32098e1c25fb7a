#pragma once

#include "platform/ISettingsStore.h"

namespace q740 {

class IPrompt;

// Stands in front of the program's settings store and tells the user, once per session, that
// settings could not be saved (with the store's file name and reason). Later failures only go
// to the debug output, so a full disk does not bring a message with every setting written.
class SettingsSaveWarning : public ISettingsStore
{
public:
    SettingsSaveWarning(ISettingsStore &store, IPrompt &prompt);

    std::optional<QString> readText(const QString &key, const QString &name) const override;
    bool writeText(const QString &key, const QString &name, const QString &text) override;
    bool keyExists(const QString &key) const override;
    void removeValue(const QString &key, const QString &name) override;
    void beginBatch() override;
    bool endBatch() override;
    QString lastWriteError() const override { return m_store.lastWriteError(); }

    bool warned() const { return m_warned; }

private:
    // Logs the store's reason and warns the first time; always false.
    bool failed();

    ISettingsStore &m_store;
    IPrompt &m_prompt;
    bool m_warned = false;
};

} // namespace q740
