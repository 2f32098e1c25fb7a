#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>

#include <optional>

namespace q740 {

// One file an update offers: where it comes from and what it must be once downloaded.
struct UpdateFile
{
    QString name;      // one path segment: letters, digits, ".", "_" and "-"
    QUrl url;          // https, resolved against the information file's address
    qint64 size = 0;   // bytes
    QByteArray sha256; // 32 bytes (not hex)
};

// What the update server's information file says: the version it offers, what is new in it and
// its files. The file is UTF-8 JSON of at most 1 MiB:
//   {"version": "1.8.0.3", "whatsNew": "text",
//    "files": [{"name": "q740", "url": "files/q740", "size": 123, "sha256": "<64 hex digits>"}]}
// Every file carries its size and SHA-256: these files replace the program and are run.
struct UpdateInfo
{
    static constexpr qint64 kMaxInfoBytes = 1024 * 1024;
    // Larger files are refused before they are requested.
    static constexpr qint64 kMaxFileBytes = qint64(4) * 1024 * 1024 * 1024;

    QString version;
    QString whatsNew;
    QList<UpdateFile> files;

    // Nothing, with the reason in *error, for anything that is not such a file. Relative file
    // addresses are resolved against infoUrl.
    static std::optional<UpdateInfo> parse(const QByteArray &data, const QUrl &infoUrl, QString *error = nullptr);

    // A name that stays inside the folder it is saved in: one segment, not "." or "..".
    static bool isValidFileName(const QString &name);

    // The same rules parse() applies, for an UpdateInfo built or filtered by a caller.
    bool isValid(QString *error = nullptr) const;
};

} // namespace q740

Q_DECLARE_METATYPE(q740::UpdateInfo)
