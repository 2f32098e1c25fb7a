#pragma once

// A stand-in xdg-open first in PATH for the lifetime of the object: it records its arguments (one
// a line), writes the words it is given to its error output and exits with the status it is
// given, as xdg-open does when the desktop has no application for a target (status 3, "no method
// available"). Nothing of the desktop's is started.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace q740::test {

class StubDesktopOpener
{
public:
    StubDesktopOpener()
    {
        EXPECT_TRUE(m_dir.isValid());
        QDir(m_dir.path()).mkpath(QStringLiteral("bin"));
        QFile stub(m_dir.filePath(QStringLiteral("bin/xdg-open")));
        EXPECT_TRUE(stub.open(QIODevice::WriteOnly));
        stub.write("#!/bin/sh\n"
                   "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$STUB_OPEN_DIR/args.tmp\"\n"
                   "mv \"$STUB_OPEN_DIR/args.tmp\" \"$STUB_OPEN_DIR/args\"\n"
                   "if [ -n \"$STUB_OPEN_WORDS\" ]; then printf '%s\\n' \"$STUB_OPEN_WORDS\" >&2; fi\n"
                   "exit ${STUB_OPEN_EXIT:-0}\n");
        stub.close();
        EXPECT_TRUE(stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        m_oldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(m_dir.filePath(QStringLiteral("bin"))) + ':' + m_oldPath);
        qputenv("STUB_OPEN_DIR", QFile::encodeName(m_dir.path()));
        succeed();
    }
    ~StubDesktopOpener()
    {
        qputenv("PATH", m_oldPath);
        for (const char *name : {"STUB_OPEN_DIR", "STUB_OPEN_EXIT", "STUB_OPEN_WORDS"})
            qunsetenv(name);
    }
    StubDesktopOpener(const StubDesktopOpener &) = delete;
    StubDesktopOpener &operator=(const StubDesktopOpener &) = delete;

    // The next runs open their target.
    void succeed()
    {
        qunsetenv("STUB_OPEN_EXIT");
        qunsetenv("STUB_OPEN_WORDS");
    }
    // The next runs find no application for their target, as xdg-open says it.
    void findNothing()
    {
        qputenv("STUB_OPEN_EXIT", "3");
        qputenv("STUB_OPEN_WORDS", "xdg-open: no method available for opening the target");
    }
    // The arguments of the last run; empty when it never ran.
    QStringList recorded() const
    {
        QFile file(m_dir.filePath(QStringLiteral("args")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    void forget() { QFile::remove(m_dir.filePath(QStringLiteral("args"))); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

} // namespace q740::test
