#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace q740::test {

// A file an update information file offers, as the test server serves it; a test may make the
// information file lie about it (its address, size or hash).
struct ServedFile
{
    ServedFile(const QString &name, const QByteArray &body, const QString &url = {}, qint64 size = -1,
               const QByteArray &sha256 = {})
        : name(name), body(body), url(url), size(size), sha256(sha256)
    {
    }

    QString name;
    QByteArray body;
    QString url;              // empty: "files/<name>" relative to the information file
    qint64 size = -1;         // -1: the body's size
    QByteArray sha256;        // empty: the body's hash
};

// The information file offering version with files, what is new being "Reads are faster.".
inline QByteArray infoJson(const QString &version, const QList<ServedFile> &files)
{
    QJsonArray array;
    for (const ServedFile &file : files) {
        const QByteArray sha = file.sha256.isEmpty() ? QCryptographicHash::hash(file.body, QCryptographicHash::Sha256)
                                                     : file.sha256;
        array.append(QJsonObject{{QStringLiteral("name"), file.name},
                                 {QStringLiteral("url"), file.url.isEmpty() ? QStringLiteral("files/") + file.name : file.url},
                                 {QStringLiteral("size"), double(file.size < 0 ? file.body.size() : file.size)},
                                 {QStringLiteral("sha256"), QString::fromLatin1(sha.toHex())}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("version"), version},
                                     {QStringLiteral("whatsNew"), QStringLiteral("Reads are faster.")},
                                     {QStringLiteral("files"), array}})
        .toJson();
}

} // namespace q740::test
