#include "platform/IniSettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace q740 {

IniSettingsStore::IniSettingsStore(const QString &fileName)
    : m_fileName(fileName)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    const QSettings file(fileName, QSettings::IniFormat);
    const QStringList keys = file.allKeys();
    for (const QString &key : keys)
        m_values.insert(key, file.value(key));
}

QString IniSettingsStore::defaultFileName()
{
    const QString overridden = qEnvironmentVariable("Q740_SETTINGS_FILE");
    if (!overridden.isEmpty())
        return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/ZEMO/Q740.ini");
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
    const auto found = m_values.constFind(settingsKey(key, name));
    if (found == m_values.constEnd() || !found->isValid())
        return std::nullopt;
    // A hand-edited value with an unquoted comma comes back as a list.
    if (found->typeId() == QMetaType::QStringList)
        return found->toStringList().join(QLatin1Char(','));
    return found->toString();
}

bool IniSettingsStore::writeText(const QString &key, const QString &name, const QString &text)
{
    const QString path = settingsKey(key, name);
    const auto stored = m_values.constFind(path);
    if (stored != m_values.constEnd() && stored->typeId() == QMetaType::QString && stored->toString() == text)
        return m_lastError.isEmpty();
    // The value stays in force for this session even when the file cannot take it.
    m_values.insert(path, text);
    return flush();
}

bool IniSettingsStore::flush()
{
    if (m_batchDepth > 0) {
        m_batchChanged = true;
        return true;
    }
    return save();
}

void IniSettingsStore::beginBatch()
{
    ++m_batchDepth;
}

bool IniSettingsStore::endBatch()
{
    if (m_batchDepth == 0 || --m_batchDepth > 0 || !m_batchChanged)
        return m_lastError.isEmpty();
    m_batchChanged = false;
    return save();
}

bool IniSettingsStore::keyExists(const QString &key) const
{
    QString path = normalizeKey(key);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString prefix = path + QLatin1Char('/');
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it) {
        if (it.key().startsWith(prefix))
            return true;
    }
    return false;
}

void IniSettingsStore::removeValue(const QString &key, const QString &name)
{
    if (m_values.remove(settingsKey(key, name)) > 0)
        flush();
}

namespace {

// A private folder for formatting the text, in memory where the system has a memory file system:
// QSettings locks and syncs the file it writes, and on a disk those syncs of a scratch file would
// cost as much as the one that matters, the settings file's own.
QString scratchTemplate(const QString &parent)
{
    return parent + QStringLiteral("/q740-settings-XXXXXX");
}

std::unique_ptr<QTemporaryDir> makeScratchFolder()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    if (memory.isDir() && memory.isWritable()) {
        auto folder = std::make_unique<QTemporaryDir>(scratchTemplate(memory.filePath()));
        if (folder->isValid())
            return folder;
    }
    return std::make_unique<QTemporaryDir>(scratchTemplate(QDir::tempPath()));
}

} // namespace

// QSettings formats the INI text (its quoting is what the reader expects) into a private temporary;
// QSaveFile then puts it in place. QSettings' own writer reports success on a full disk and may
// leave the file empty or cut short.
bool IniSettingsStore::save()
{
    const auto fail = [this](const QString &reason) {
        m_lastError = QStringLiteral("Could not save the settings to %1: %2").arg(m_fileName, reason);
        return false;
    };
    const std::unique_ptr<QTemporaryDir> folder = makeScratchFolder();
    QTemporaryDir &scratch = *folder;
    if (!scratch.isValid())
        return fail(scratch.errorString());
    const QString textFile = scratch.filePath(QStringLiteral("settings.ini"));
    {
        QSettings formatter(textFile, QSettings::IniFormat);
        for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it)
            formatter.setValue(it.key(), it.value());
        formatter.sync();
        if (formatter.status() != QSettings::NoError)
            return fail(QStringLiteral("the settings text could not be prepared."));
    }
    QFile text(textFile);
    if (!m_values.isEmpty() && !text.open(QIODevice::ReadOnly))
        return fail(text.errorString());
    const QByteArray bytes = text.isOpen() ? text.readAll() : QByteArray();

    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const qint64 written = m_writer ? m_writer(file, bytes) : file.write(bytes);
    // flush() before commit(): commit() does not notice a buffered write that failed.
    if (written != bytes.size() || !file.flush()) {
        const QString reason = file.errorString().isEmpty() || file.error() == QFileDevice::NoError
            ? QStringLiteral("the disk is full or the file could not be written.")
            : file.errorString();
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(file.errorString());
    m_lastError.clear();
    return true;
}

} // namespace q740
