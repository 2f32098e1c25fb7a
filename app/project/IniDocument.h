#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace q740 {

// A small INI file in the Windows form: "[Section]" lines, "key=value" lines below them, ";"
// comments. Section and key names are compared ignoring case, as Windows does; sections and keys
// keep their order, and sections nobody touches are written back as they were read. The text is
// UTF-8 (file names may hold any character); LF and CR LF are read, LF is written.
class IniDocument
{
public:
    // A recent-documents file is a few kilobytes; anything far larger is not one and is not read.
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;

    // Reads fileName; false (and an empty document) when it is missing, unreadable or too large.
    bool load(const QString &fileName);
    void parse(const QByteArray &text);
    QByteArray text() const;
    // Writes the whole document through a temporary beside fileName that replaces it only when
    // complete; false (the old file left whole) when that fails, with the reason in errorText.
    bool save(const QString &fileName, QString *errorText = nullptr) const;

    bool hasSection(const QString &section) const { return sectionIndex(section) >= 0; }
    QStringList keys(const QString &section) const;
    QString value(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    // False, and nothing stored, for a key or value that a line cannot hold (line breaks, a key
    // with "=" or starting with "[" or ";").
    bool setValue(const QString &section, const QString &key, const QString &value);
    // Removes the section with its keys.
    void eraseSection(const QString &section);
    void clear() { m_sections.clear(); }

private:
    struct Key
    {
        QString name;
        QString value;
    };
    struct Section
    {
        QString name;
        QList<Key> keys;
    };

    int sectionIndex(const QString &section) const;
    static int keyIndex(const Section &section, const QString &key);

    QList<Section> m_sections;
};

} // namespace q740
