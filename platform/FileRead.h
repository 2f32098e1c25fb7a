#pragma once

// Reads a whole file into memory only when it is a regular file of a bounded size. The files the
// program reads (settings, drive, monitor, PLC, logs) are kilobytes to a few megabytes; a file far
// beyond that is no file of ours, and reading it (or a device or pipe that never ends) would take
// the memory of the machine. At most the bound plus one byte is ever read, so a file that grows
// while it is read is refused too.

#include <QByteArray>
#include <QString>

namespace q740 {

class FileRead
{
public:
    // Bytes beyond which a text file of the program is refused unread.
    static constexpr qint64 kMaxTextFileBytes = qint64(16) * 1024 * 1024;

    enum class Outcome : quint8 { Read, NotFound, NotAFile, TooLarge, Unreadable };

    // The file's bytes, or an outcome other than Read with the reason in the system's words
    // (or ours); bytes is left empty then.
    static Outcome readAll(const QString &fileName, qint64 maxBytes, QByteArray &bytes, QString &reason);
};

} // namespace q740
