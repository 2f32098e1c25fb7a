/*
 * Passes reads, key checks, removals and batches straight to the wrapped store. A failed write or
 * batch end goes to failed(), which logs the store's last error every time, shows a warning
 * through the prompt the first time only, and still reports false to the caller.
 */
#include "platform/SettingsSaveWarning.h"

#include "platform/IPrompt.h"

#include <QDebug>

namespace q740 {

SettingsSaveWarning::SettingsSaveWarning(ISettingsStore &store, IPrompt &prompt)
    : m_store(store)
    , m_prompt(prompt)
{
}

std::optional<QString> SettingsSaveWarning::readText(const QString &key, const QString &name) const
{
    return m_store.readText(key, name);
}

bool SettingsSaveWarning::writeText(const QString &key, const QString &name, const QString &text)
{
    // failed() runs only when the store's write fails; the result is false then either way.
    return m_store.writeText(key, name, text) || failed();
}

void SettingsSaveWarning::beginBatch()
{
    m_store.beginBatch();
}

bool SettingsSaveWarning::endBatch()
{
    return m_store.endBatch() || failed();
}

bool SettingsSaveWarning::failed()
{
    const QString reason = m_store.lastWriteError();
    qWarning().noquote() << reason;
    if (!m_warned) {
        // Set first: the message box runs the event loop, and a timer there may write a setting too.
        m_warned = true;
        m_prompt.warn(reason + QStringLiteral("\nThe program keeps your changes until it ends, but they will "
                                              "not be there next time unless the settings file can be written."));
    }
    // The failure is still reported, so callers see the same result as from the bare store.
    return false;
}

bool SettingsSaveWarning::keyExists(const QString &key) const
{
    return m_store.keyExists(key);
}

void SettingsSaveWarning::removeValue(const QString &key, const QString &name)
{
    m_store.removeValue(key, name);
}

} // namespace q740
