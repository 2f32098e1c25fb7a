#pragma once

#include "platform/ISettingsStore.h"

#include <QMap>
#include <QVariant>
#include <functional>

class QIODevice;

namespace q740 {

// Settings in an INI file, by default "ZEMO/Q740.ini" in the user's configuration folder.
// Each write saves the whole file at once (the program may halt at any time), a batch of writes once
// at its end, through a temporary that replaces the file only when every byte reached the disk, so a
// full disk leaves the previous file whole; a value written as it already is causes no write. The
// file is kept readable by its owner only. A store reads the file once, when it is made, as it is on
// disk then (IniFileReader); names read from it are upper-cased like the names of calls.
class IniSettingsStore : public ISettingsStore
{
public:
    // Writes the bytes to the open device; a seam so tests can make a save fail half-way.
    using ByteWriter = std::function<qint64(QIODevice &, const QByteArray &)>;

    explicit IniSettingsStore(const QString &fileName = defaultFileName());

    std::optional<QString> readText(const QString &key, const QString &name) const override;
    bool writeText(const QString &key, const QString &name, const QString &text) override;
    bool keyExists(const QString &key) const override;
    void removeValue(const QString &key, const QString &name) override;
    void beginBatch() override;
    bool endBatch() override;
    QString lastWriteError() const override { return m_lastError; }

    QString fileName() const { return m_fileName; }
    void setByteWriter(ByteWriter writer) { m_writer = std::move(writer); }

    // $Q740_SETTINGS_FILE when set, else the user's configuration folder.
    static QString defaultFileName();
    // The file's text for the values held now, as a save writes it.
    QByteArray iniText() const;

private:
    static QString settingsKey(const QString &key, const QString &name);
    static QString storedKey(const QString &fileKey);
    // Saves now, or at the end of the batch when one is open.
    bool flush();
    bool save();

    QString m_fileName;
    QMap<QString, QVariant> m_values; // "GROUP/SUB/NAME" (upper case) to a QString or QStringList
    ByteWriter m_writer;
    QString m_lastError;
    int m_batchDepth = 0;
    bool m_batchChanged = false;
};

} // namespace q740
