#include "platform/IniSettingsStore.h"

#include "platform/IniFileReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cctype>

namespace q740 {

IniSettingsStore::IniSettingsStore(const QString &fileName)
    : m_fileName(fileName)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    // Read by our own reader from the file as it is now: QSettings keeps one cache per process and
    // takes a file it has seen for unchanged while its size and time stamp are, so a store made
    // just after another one saved could read the values from before that save.
    const QMap<QString, QVariant> values = IniFileReader::readFile(fileName);
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        m_values.insert(storedKey(it.key()), it.value());
}

// A name read from the file under the rules of the store: the key path and the name upper-cased,
// empty groups dropped, so hand-edited names of any case are found.
QString IniSettingsStore::storedKey(const QString &fileKey)
{
    const qsizetype slash = fileKey.lastIndexOf(QLatin1Char('/'));
    return settingsKey(slash < 0 ? QString() : fileKey.left(slash), fileKey.mid(slash + 1));
}

QString IniSettingsStore::defaultFileName()
{
    const QString overridden = qEnvironmentVariable("Q740_SETTINGS_FILE");
    if (!overridden.isEmpty())
        return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/ZEMO/Q740.ini");
}

// Groups are separated with "/" in the file's names; the registry path becomes nested groups.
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

// The INI text of the values, in the form IniFileReader (and QSettings) reads: one section per key path, '/' in a
// section name written as '\\', other characters outside [A-Za-z0-9_.-] as %XX or %UXXXX; values
// in UTF-8 with C-style escapes, quoted where a comma, semicolon, '=' or an outer blank would
// otherwise change what is read back, and a leading '@' doubled (the reader takes "@..." for a
// typed value).
void appendEscapedKey(QByteArray &out, QStringView key)
{
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        if (u == u'/')
            out += '\\';
        else if ((u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_'
                 || u == u'-' || u == u'.')
            out += char(u);
        else if (u <= 0xFF)
            out += '%' + QByteArray::number(u, 16).toUpper().rightJustified(2, '0');
        else
            out += "%U" + QByteArray::number(u, 16).toUpper().rightJustified(4, '0');
    }
}

void appendEscapedText(QByteArray &out, const QString &text)
{
    const QString value = text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text;
    QString escaped;
    bool quote = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace());
    bool afterHexEscape = false;
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        // A hexadecimal escape takes every hex digit after it, so one that follows is escaped too.
        if (afterHexEscape && u < 0x80 && std::isxdigit(int(u))) {
            escaped += QStringLiteral("\\x") + QString::number(u, 16);
            continue;
        }
        afterHexEscape = false;
        switch (u) {
        case u'\n': escaped += QStringLiteral("\\n"); break;
        case u'\r': escaped += QStringLiteral("\\r"); break;
        case u'\t': escaped += QStringLiteral("\\t"); break;
        case u'"':
        case u'\\':
            escaped += QLatin1Char('\\');
            escaped += c;
            break;
        case u';':
        case u',':
        case u'=':
        case u'#':
            quote = true;
            escaped += c;
            break;
        default:
            if (u < 0x20 || u == 0x7F) {
                escaped += QStringLiteral("\\x") + QString::number(u, 16);
                afterHexEscape = true;
            } else {
                escaped += c;
            }
        }
    }
    if (quote)
        out += '"' + escaped.toUtf8() + '"';
    else
        out += escaped.toUtf8();
}

void appendValue(QByteArray &out, const QVariant &value)
{
    // A hand-edited value with an unquoted comma was read as a list; it is written back as one.
    if (value.typeId() == QMetaType::QStringList) {
        const QStringList items = value.toStringList();
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (i > 0)
                out += ", ";
            QByteArray item;
            appendEscapedText(item, items[i]);
            // Each item is quoted: a blank item or one with a comma stays one item.
            out += item.startsWith('"') ? item : '"' + item + '"';
        }
        return;
    }
    appendEscapedText(out, value.toString());
}

} // namespace

QByteArray IniSettingsStore::iniText() const
{
    // Keys sorted so that each section's keys are together: the map is ordered by whole key.
    QMap<QString, QList<std::pair<QString, QVariant>>> sections;
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it) {
        const qsizetype slash = it.key().lastIndexOf(QLatin1Char('/'));
        const QString section = slash < 0 ? QString() : it.key().left(slash);
        sections[section].append({it.key().mid(slash + 1), it.value()});
    }
    QByteArray text;
    for (auto it = sections.constBegin(); it != sections.constEnd(); ++it) {
        if (!text.isEmpty())
            text += '\n';
        text += '[';
        if (it.key().isEmpty())
            text += "General";
        else
            appendEscapedKey(text, it.key());
        text += "]\n";
        for (const auto &[name, value] : it.value()) {
            appendEscapedKey(text, name);
            text += '=';
            appendValue(text, value);
            text += '\n';
        }
    }
    return text;
}

// The whole text is written to a temporary beside the file, which then replaces it (one sync, one
// rename). QSettings' writer would report success on a full disk and might leave the file empty or
// cut short.
bool IniSettingsStore::save()
{
    const auto fail = [this](const QString &reason) {
        m_lastError = QStringLiteral("Could not save the settings to %1: %2").arg(m_fileName, reason);
        return false;
    };
    const QByteArray bytes = iniText();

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
