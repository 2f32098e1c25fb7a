#include "platform/IniSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace q740 {

IniSettingsStore::IniSettingsStore(const QString &fileName)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    // Made private while still empty: QSettings rewrites the file through a temporary that takes
    // over the permissions of an existing file, so no setting is ever readable by others.
    if (!QFileInfo::exists(fileName)) {
        QFile file(fileName);
        if (file.open(QIODevice::WriteOnly))
            file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    m_settings = std::make_unique<QSettings>(fileName, QSettings::IniFormat);
}

QString IniSettingsStore::defaultFileName()
{
    const QString overridden = qEnvironmentVariable("Q740_SETTINGS_FILE");
    if (!overridden.isEmpty())
        return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/ZEMO/Q740.ini");
}

QString IniSettingsStore::fileName() const
{
    return m_settings->fileName();
}

// QSettings separates groups with "/"; the registry path becomes nested groups.
QString IniSettingsStore::settingsKey(const QString &key, const QString &name)
{
    QString path = normalizeKey(key);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path + QLatin1Char('/') + normalizeName(name);
}

std::optional<QString> IniSettingsStore::readText(const QString &key, const QString &name) const
{
    const QVariant value = m_settings->value(settingsKey(key, name));
    if (!value.isValid())
        return std::nullopt;
    // A hand-edited value with an unquoted comma comes back as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

bool IniSettingsStore::writeText(const QString &key, const QString &name, const QString &text)
{
    const QString path = settingsKey(key, name);
    const QVariant stored = m_settings->value(path);
    if (stored.typeId() == QMetaType::QString && stored.toString() == text)
        return m_settings->status() == QSettings::NoError;
    m_settings->setValue(path, text);
    return flush();
}

bool IniSettingsStore::flush()
{
    if (m_batchDepth > 0) {
        m_batchChanged = true;
        return m_settings->status() == QSettings::NoError;
    }
    m_settings->sync();
    restrictPermissions();
    return m_settings->status() == QSettings::NoError;
}

void IniSettingsStore::beginBatch()
{
    ++m_batchDepth;
}

bool IniSettingsStore::endBatch()
{
    if (m_batchDepth == 0 || --m_batchDepth > 0 || !m_batchChanged)
        return m_settings->status() == QSettings::NoError;
    m_batchChanged = false;
    return flush();
}

bool IniSettingsStore::keyExists(const QString &key) const
{
    QString path = normalizeKey(key);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString prefix = path + QLatin1Char('/');
    const QStringList keys = m_settings->allKeys();
    for (const QString &k : keys) {
        if (k.startsWith(prefix))
            return true;
    }
    return false;
}

void IniSettingsStore::removeValue(const QString &key, const QString &name)
{
    m_settings->remove(settingsKey(key, name));
    flush();
}

void IniSettingsStore::restrictPermissions() const
{
    QFile::setPermissions(m_settings->fileName(), QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace q740
