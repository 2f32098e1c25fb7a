#pragma once

// What the tests of the windows' reports share: a stand-in xdg-email first in PATH that records
// its arguments, and whether a written file is of the kind an export format writes.

#include "platform/report/ReportFormat.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace q740::test {

// Installs the stand-in for its lifetime; each run writes its arguments, one a line, to a file.
class StubMailProgram
{
public:
    explicit StubMailProgram(const QString &folder) : m_folder(folder)
    {
        QDir().mkpath(QDir(folder).filePath(QStringLiteral("bin")));
        QFile stub(QDir(folder).filePath(QStringLiteral("bin/xdg-email")));
        EXPECT_TRUE(stub.open(QIODevice::WriteOnly));
        stub.write("#!/bin/sh\n"
                   "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$STUB_ARGS.tmp\"\n"
                   "mv \"$STUB_ARGS.tmp\" \"$STUB_ARGS\"\n");
        stub.close();
        EXPECT_TRUE(stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        m_oldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(QDir(folder).filePath(QStringLiteral("bin"))) + ':' + m_oldPath);
        qputenv("STUB_ARGS", QFile::encodeName(QDir(folder).filePath(QStringLiteral("args"))));
    }
    ~StubMailProgram()
    {
        qputenv("PATH", m_oldPath);
        qunsetenv("STUB_ARGS");
    }
    StubMailProgram(const StubMailProgram &) = delete;
    StubMailProgram &operator=(const StubMailProgram &) = delete;

    // The arguments of the last run; empty when it never ran.
    QStringList recorded() const
    {
        QFile file(QDir(m_folder).filePath(QStringLiteral("args")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QString m_folder;
    QByteArray m_oldPath;
};

inline QByteArray fileStart(const QString &fileName, qint64 size = 512)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.read(size) : QByteArray();
}

// The file begins as the format's files do (the spreadsheet is a zip archive, .xlsx).
inline bool isFileOfKind(const QString &fileName, ReportFormat format)
{
    const QByteArray start = fileStart(fileName);
    switch (format) {
    case ReportFormat::Pdf: return start.startsWith("%PDF-");
    case ReportFormat::Xls: return start.startsWith("PK\x03\x04");
    case ReportFormat::Rtf: return start.startsWith("{\\rtf");
    case ReportFormat::Html: return start.toLower().contains("<html");
    case ReportFormat::Jpg: return start.startsWith("\xFF\xD8\xFF");
    case ReportFormat::Gif: return start.startsWith("GIF8");
    case ReportFormat::Bmp: return start.startsWith("BM");
    case ReportFormat::Tiff: return start.startsWith(QByteArray("II*\0", 4)) || start.startsWith(QByteArray("MM\0*", 4));
    }
    return false;
}

} // namespace q740::test
