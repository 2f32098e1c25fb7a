#pragma once

#include "platform/AppFolders.h"
#include "platform/help/IHelpDisplay.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace q740 {

// A display that records the pages it was asked to show.
struct RecordingDisplay : IHelpDisplay
{
    bool showHelpPage(const QString &helpFolder, const QString &page) override
    {
        folders << helpFolder;
        pages << page;
        return true;
    }
    QStringList folders;
    QStringList pages;
};

// A program folder of its own with the help folder "Q740LINKP" in it; the shipped pages are copied
// in when asked for. A page "outside.htm" lies in the program folder, beside the help folder, so a
// refused path is refused for leaving the folder, not for missing.
class HelpFolderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        program = m_dir.path() + QStringLiteral("/program");
        help = program + QStringLiteral("/Q740LINKP");
        ASSERT_TRUE(QDir().mkpath(help + QStringLiteral("/sub")));
        writeFile(program + QStringLiteral("/outside.htm"), "<html><body>outside</body></html>");
        writeFile(program + QStringLiteral("/x.htm"), "<html><body>x</body></html>");
        AppFolders::setProgramFolder(program + QLatin1Char('/'));
    }

    void TearDown() override { AppFolders::setProgramFolder(QString()); }

    void copyShippedPages()
    {
        const QDir source(QStringLiteral(Q740_HELP_PAGES));
        for (const QString &name : source.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(source.filePath(name), help + QLatin1Char('/') + name)) << name.toStdString();
    }

    static void writeFile(const QString &path, const QByteArray &text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // The canonical path of a file of the help folder.
    QString helpFile(const QString &name) const { return QDir(help).canonicalPath() + QLatin1Char('/') + name; }

    QString program;
    QString help;

private:
    QTemporaryDir m_dir;
};

} // namespace q740
