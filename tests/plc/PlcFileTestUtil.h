#pragma once

// A file that cannot be saved over: an old file on a small file system that is full, or (where no
// such file system can be made) in a folder without write permission, which keeps out every user
// but root.

#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>

#include <unistd.h>

namespace q740::test {

class UnwritableFile
{
public:
    explicit UnwritableFile(const QByteArray &oldContents) : m_disk(64)
    {
        if (m_disk.available()) {
            m_path = m_disk.filePath(QStringLiteral("old.Q740PLC"));
            if (!writeOld(oldContents) || !m_disk.fill(16))
                m_path.clear();
            return;
        }
        if (::geteuid() == 0 || !m_folder.isValid())
            return;
        m_path = m_folder.filePath(QStringLiteral("old.Q740PLC"));
        if (!writeOld(oldContents))
            m_path.clear();
        else
            QFile::setPermissions(m_folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    }
    ~UnwritableFile()
    {
        QFile::setPermissions(m_folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    bool available() const { return !m_path.isEmpty(); }
    QString path() const { return m_path; }
    QByteArray contents() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    bool writeOld(const QByteArray &contents)
    {
        QFile file(m_path);
        return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
    }

    SmallDisk m_disk;
    QTemporaryDir m_folder;
    QString m_path;
};

} // namespace q740::test
