#pragma once

// Header only: a folder holding one file that nothing may write to, also for root. A memory file
// system is mounted in a mount namespace of its own (unshare, as for SmallDisk) by a child process,
// the file is written, and the file system is then mounted again read-only. Where that cannot be
// done, a folder without write permission serves for any user but root; otherwise available() is
// false and the test skips.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

namespace q740::test {

class ReadOnlyFolder
{
public:
    // A folder with the file name holding contents.
    ReadOnlyFolder(const QString &name, const QByteArray &contents)
    {
        if (mountReadOnly(name, contents))
            return;
        stopHolder();
        m_path.clear();
        if (::geteuid() == 0 || !m_fallback.isValid())
            return;
        m_path = m_fallback.path();
        if (!write(filePath(name), contents)
            || !QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::ExeOwner))
            m_path.clear();
    }
    ~ReadOnlyFolder()
    {
        stopHolder();
        if (m_fallback.isValid())
            QFile::setPermissions(m_fallback.path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    bool available() const { return !m_path.isEmpty(); }
    QString filePath(const QString &name) const { return QDir(m_path).filePath(name); }

private:
    static bool write(const QString &fileName, const QByteArray &contents)
    {
        QFile file(fileName);
        return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
    }

    bool waitForLine(const QByteArray &line)
    {
        QByteArray out;
        while (!out.contains('\n') && m_holder.state() == QProcess::Running && m_holder.waitForReadyRead(5000))
            out += m_holder.readAllStandardOutput();
        return out.startsWith(line);
    }

    bool mountReadOnly(const QString &name, const QByteArray &contents)
    {
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        if (unshare.isEmpty() || !m_mountPoint.isValid())
            return false;
        // Mounted, then mounted again read-only once the file is written (a line on standard input).
        const QString script = QStringLiteral("mount -t tmpfs -o size=64k tmpfs '%1' && echo ready && read line && "
                                              "mount -o remount,ro '%1' && echo readonly && exec cat")
                                   .arg(m_mountPoint.path());
        m_holder.start(unshare, {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), script});
        if (!m_holder.waitForStarted(5000) || !waitForLine("ready"))
            return false;
        m_path = QStringLiteral("/proc/%1/root%2").arg(m_holder.processId()).arg(m_mountPoint.path());
        // Not the folder underneath: a file made there must not show here.
        if (!write(filePath(name), contents) || QFile::exists(m_mountPoint.filePath(name)))
            return false;
        m_holder.write("\n");
        if (!waitForLine("readonly"))
            return false;
        // Written to before: it refuses now.
        QFile probe(filePath(QStringLiteral(".probe")));
        return !probe.open(QIODevice::WriteOnly);
    }

    void stopHolder()
    {
        if (m_holder.state() == QProcess::NotRunning)
            return;
        m_holder.closeWriteChannel(); // cat ends, the namespace and its mount go with it
        if (!m_holder.waitForFinished(5000))
            m_holder.kill();
    }

    QTemporaryDir m_mountPoint;
    QTemporaryDir m_fallback;
    QProcess m_holder;
    QString m_path;
};

} // namespace q740::test
