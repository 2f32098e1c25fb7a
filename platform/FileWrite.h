#pragma once

// Writes, flushes and commits files and says why they failed in the system's words. A write that
// stops part way, because the disk filled up during it, leaves Qt without a reason of its own
// ("Unknown error"); the system's error of the call that failed is the reason then.

#include <QByteArray>
#include <QString>

class QFileDevice;
class QSaveFile;

namespace q740 {

class FileWrite
{
public:
    // All of bytes, or false with the reason.
    static bool write(QFileDevice &file, const QByteArray &bytes, QString &reason);
    static bool flush(QFileDevice &file, QString &reason);
    // Flushes, then commits: QSaveFile::commit() alone misses a buffered write that failed and
    // would put a cut-off file in place of the old one. A failed flush cancels the writing.
    static bool commit(QSaveFile &file, QString &reason);
    // The reason of a failed call on file; systemError: errno right after it.
    static QString reason(const QFileDevice &file, int systemError);
};

} // namespace q740
