/*
 * Wraps write, flush and QSaveFile commit so that each failure yields a reason. The reason is Qt's
 * own error text when it has one, otherwise the errno captured right after the failing call,
 * otherwise Qt's text or "Unknown error". commit flushes first, and a failed flush cancels the
 * save rather than committing a cut-off file.
 */
#include "platform/FileWrite.h"

#include <QFileDevice>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace q740 {

namespace {

// errno of the call made by run(), cleared before it so an older error is never taken.
template<typename Call>
bool capture(Call run, int &systemError)
{
    errno = 0;
    const bool ok = run();
    systemError = errno;
    return ok;
}

} // namespace

QString FileWrite::reason(const QFileDevice &file, int systemError)
{
    const QString text = file.errorString();
    // errno takes over when Qt recorded no error or only "Unknown error". If errno is 0 as well,
    // Qt's text is returned as it stands, or "Unknown error" when it is empty.
    const bool told = file.error() != QFileDevice::NoError && !text.isEmpty()
                      && text != QLatin1String("Unknown error");
    if (told)
        return text;
    if (systemError != 0)
        return QString::fromLocal8Bit(std::strerror(systemError));
    return text.isEmpty() ? QStringLiteral("Unknown error") : text;
}

bool FileWrite::write(QFileDevice &file, const QByteArray &bytes, QString &reason)
{
    int systemError = 0;
    // A short write counts as a failure even when Qt raises no error for it.
    if (capture([&] { return file.write(bytes) == bytes.size(); }, systemError))
        return true;
    reason = FileWrite::reason(file, systemError);
    return false;
}

bool FileWrite::flush(QFileDevice &file, QString &reason)
{
    int systemError = 0;
    if (capture([&] { return file.flush(); }, systemError))
        return true;
    reason = FileWrite::reason(file, systemError);
    return false;
}

bool FileWrite::commit(QSaveFile &file, QString &reason)
{
    if (!flush(file, reason)) {
        file.cancelWriting();
        return false;
    }
    int systemError = 0;
    if (capture([&] { return file.commit(); }, systemError))
        return true;
    reason = FileWrite::reason(file, systemError);
    return false;
}

} // namespace q740
