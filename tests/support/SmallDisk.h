#pragma once

// Header only: a small file system that fills up, for the tests of saves on a full disk. A memory
// file system of a few pages is mounted in a mount namespace of its own (unshare, no root needed
// where the kernel allows unprivileged user namespaces) by a child process that holds it for the
// test; this process reaches it through the child's view of the file tree. Where that cannot be
// done, available() is false and the test skips.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace q740::test {

class SmallDisk
{
public:
    // kilobytes: the size of the file system (whole pages of 4 KiB). inodes: when above 0, how
    // many files it holds, its root folder counted as one (with 3, the root, a file and the
    // filler, no other file can be made there, whoever asks, while the file may still be written).
    explicit SmallDisk(int kilobytes, int inodes = 0)
    {
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        if (unshare.isEmpty() || !m_mountPoint.isValid())
            return;
        const QString limit = inodes > 0 ? QStringLiteral(",nr_inodes=%1").arg(inodes) : QString();
        const QString script = QStringLiteral("mount -t tmpfs -o size=%1k%2 tmpfs '%3' && echo ready && exec cat")
                                   .arg(kilobytes)
                                   .arg(limit, m_mountPoint.path());
        m_holder.start(unshare, {QStringLiteral("-rm"), QStringLiteral("sh"), QStringLiteral("-c"), script});
        if (!m_holder.waitForStarted(5000))
            return;
        QByteArray out;
        while (!out.contains('\n') && m_holder.state() == QProcess::Running && m_holder.waitForReadyRead(5000))
            out += m_holder.readAllStandardOutput();
        if (!out.startsWith("ready"))
            return;
        m_path = QStringLiteral("/proc/%1/root%2").arg(m_holder.processId()).arg(m_mountPoint.path());
        // Writable from here, and not the folder underneath: a file made there must not show here.
        QFile probe(QDir(m_path).filePath(QStringLiteral(".probe")));
        if (!probe.open(QIODevice::WriteOnly) || QFile::exists(m_mountPoint.filePath(QStringLiteral(".probe"))))
            m_path.clear();
        probe.remove();
    }
    ~SmallDisk()
    {
        if (m_holder.state() != QProcess::NotRunning) {
            m_holder.closeWriteChannel(); // cat ends, the namespace and its mount go with it
            if (!m_holder.waitForFinished(5000))
                m_holder.kill();
        }
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool available() const { return !m_path.isEmpty(); }
    QString filePath(const QString &name) const { return QDir(m_path).filePath(name); }

    // Fills the file system with a file of its own until at most leftBytes are free; true when it
    // is that full.
    bool fill(qint64 leftBytes)
    {
        QFile filler(filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(1024, 'x');
        qint64 written = 0;
        while (filler.write(block) == block.size())
            written += block.size();
        filler.close();
        // Give back what is to stay free (in whole pages, as the file system counts them).
        return written > leftBytes && filler.resize(written - leftBytes);
    }

private:
    QTemporaryDir m_mountPoint;
    QProcess m_holder;
    QString m_path;
};

} // namespace q740::test
