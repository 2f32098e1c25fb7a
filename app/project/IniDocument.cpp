/*
 * Reads, edits and writes a Windows-style INI text held as an ordered list of sections, each with
 * its ordered keys. load checks the file's size and hands the bytes to parse, which rebuilds the
 * list line by line; text turns the list back into lines, and save writes them through QSaveFile.
 * Every lookup goes through sectionIndex and keyIndex, both case-insensitive linear scans, so
 * parse, setValue and the readers agree on which entry a name means.
 */
#include "app/project/IniDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/AppFolders.h"

namespace q740 {

namespace {

// setValue uses this because a CR or LF in a name or value would split the written line into lines
// that parse reads differently.
bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// A value read back as Windows reads it: blanks around it dropped, then one pair of enclosing
// double quotes.
QString unquote(const QString &raw)
{
    QString value = raw.trimmed();
    // Needs at least two characters, so a lone '"' stays as it is; for example '  "a b" ' becomes
    // 'a b', and inner quotes are untouched.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
    return value;
}

// A value whose ends the reader would change (blanks, quotes) is written in quotes.
QString quoteIfNeeded(const QString &value)
{
    if (value.isEmpty())
        return value;
    const bool blankEnds = value.front().isSpace() || value.back().isSpace();
    const bool quoted = value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'));
    // Wrapping the already-quoted case keeps a round trip exact: the value '"a"' is written as
    // '""a""', and unquote strips one pair back to '"a"'.
    return blankEnds || quoted ? QLatin1Char('"') + value + QLatin1Char('"') : value;
}

} // namespace

bool IniDocument::load(const QString &fileName)
{
    // Cleared first, so every false return leaves an empty document.
    clear();
    const QFileInfo info(fileName);
    if (!info.isFile() || info.size() > kMaxFileBytes)
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Reads at most kMaxFileBytes even if the file grew after the size check.
    parse(file.read(kMaxFileBytes));
    return true;
}

void IniDocument::parse(const QByteArray &text)
{
    clear();
    Section *current = nullptr;
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    for (QString line : lines) {
        // The split is on LF only; dropping the trailing CR is what lets CR LF files read the
        // same.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
            continue;
        if (trimmed.startsWith(QLatin1Char('['))) {
            const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
            // For "[Net]" close is 4 and mid(1, 3) gives "Net"; "[Net" with no ']' takes the rest,
            // and text after ']' is ignored.
            const QString name = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
            int index = sectionIndex(name);
            if (index < 0) {
                m_sections.append({name, {}});
                index = int(m_sections.size()) - 1;
            }
            // A repeated header continues the existing section. current is set again after every
            // append because appending may move the list's elements.
            current = &m_sections[index];
            continue;
        }
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        // Key lines before any section header, without '=', or with an empty key ("=x") are
        // dropped.
        if (!current || equals <= 0)
            continue;
        const QString key = trimmed.left(equals).trimmed();
        const QString value = unquote(trimmed.mid(equals + 1));
        const int existing = keyIndex(*current, key);
        if (existing >= 0)
            continue; // the first of two equal keys is the one Windows reads
        current->keys.append({key, value});
    }
}

QByteArray IniDocument::text() const
{
    QString out;
    bool first = true;
    for (const Section &section : m_sections) {
        if (!first)
            out += QLatin1Char('\n');
        first = false;
        out += QLatin1Char('[') + section.name + QStringLiteral("]\n");
        for (const Key &key : section.keys)
            out += key.name + QLatin1Char('=') + quoteIfNeeded(key.value) + QLatin1Char('\n');
    }
    // A section without keys is still written as its header line, with a blank line between
    // sections.
    return out.toUtf8();
}

bool IniDocument::save(const QString &fileName, QString *errorText) const
{
    QSaveFile file(fileName);
    const QByteArray bytes = text();
    bool ok = file.open(QIODevice::WriteOnly);
    // Restricts the file to its owner, only after open succeeded.
    if (ok && AppFolders::isInUserDataFolder(fileName))
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // flush() before commit(): commit() does not notice a buffered write that failed on a full disk.
    ok = ok && file.write(bytes) == bytes.size() && file.flush() && file.commit();
    // Without commit() the temporary is discarded, so the old file is left as it was.
    if (!ok && errorText)
        *errorText = file.errorString();
    return ok;
}

QStringList IniDocument::keys(const QString &section) const
{
    QStringList names;
    const int index = sectionIndex(section);
    if (index >= 0) {
        for (const Key &key : m_sections[index].keys)
            names << key.name;
    }
    return names;
}

// The default is returned only when the section or key is missing; a stored empty value comes back
// as "".
QString IniDocument::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    const int index = sectionIndex(section);
    if (index < 0)
        return defaultValue;
    const int k = keyIndex(m_sections[index], key);
    return k < 0 ? defaultValue : m_sections[index].keys[k].value;
}

bool IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString name = key.trimmed();
    // A ']' in the section name is refused because parse cuts the name at the first ']'.
    if (name.isEmpty() || name.contains(QLatin1Char('=')) || name.startsWith(QLatin1Char('['))
        || name.startsWith(QLatin1Char(';')) || hasLineBreak(name) || hasLineBreak(value) || hasLineBreak(section)
        || section.contains(QLatin1Char(']')))
        return false;
    int index = sectionIndex(section);
    if (index < 0) {
        m_sections.append({section, {}});
        index = int(m_sections.size()) - 1;
    }
    Section &target = m_sections[index];
    const int k = keyIndex(target, name);
    if (k >= 0)
        target.keys[k].value = value;
    else
        target.keys.append({name, value});
    return true;
}

void IniDocument::eraseSection(const QString &section)
{
    const int index = sectionIndex(section);
    if (index >= 0)
        m_sections.removeAt(index);
}

int IniDocument::sectionIndex(const QString &section) const
{
    // Trimmed and case-insensitive, so " NET " finds a section read as "[Net]".
    const QString name = section.trimmed();
    for (int i = 0; i < m_sections.size(); ++i) {
        if (m_sections[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The key is not trimmed here; setValue trims it before calling, and parse passes a key it has
// already trimmed.
int IniDocument::keyIndex(const Section &section, const QString &key)
{
    for (int i = 0; i < section.keys.size(); ++i) {
        if (section.keys[i].name.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace q740
