#include "platform/FileRead.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace q740 {

FileRead::Outcome FileRead::readAll(const QString &fileName, qint64 maxBytes, QByteArray &bytes, QString &reason)
{
    bytes.clear();
    reason.clear();
    const QFileInfo info(fileName);
    if (!info.exists()) {
        reason = QStringLiteral("File not found.");
        return Outcome::NotFound;
    }
    if (!info.isFile()) {
        reason = QStringLiteral("Not a file.");
        return Outcome::NotAFile;
    }
    const QString tooLarge = QStringLiteral("The file is too large (more than %1 bytes).").arg(maxBytes);
    if (info.size() > maxBytes) {
        reason = tooLarge;
        return Outcome::TooLarge;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return Outcome::Unreadable;
    }
    // In steps no larger than the file said it was (plus one byte, to see an end it does not
    // have), so a small file costs a small buffer.
    QByteArray read;
    const qint64 step = std::max<qint64>(info.size() + 1, 64 * 1024);
    while (read.size() <= maxBytes) {
        const QByteArray chunk = file.read(std::min(step, maxBytes + 1 - read.size()));
        if (chunk.isEmpty())
            break;
        read += chunk;
    }
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return Outcome::Unreadable;
    }
    if (read.size() > maxBytes) {
        reason = tooLarge;
        return Outcome::TooLarge;
    }
    bytes = std::move(read);
    return Outcome::Read;
}

} // namespace q740
