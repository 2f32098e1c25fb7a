#include "platform/TextFile.h"

#include "platform/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace q740 {
namespace {

QByteArray readAll(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytesForTest(const QString &fileName, const QByteArray &bytes)
{
    QFile f(fileName);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

TEST(TextFile, WritesWindows1252WithCrLf)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("a.txt"));
    TextFileWriter writer(name);
    ASSERT_TRUE(writer.open());
    writer.writeLine(QStringLiteral("Temperatur 40 \u00B0C"));
    writer.writeLine(QStringLiteral("\u20AC"));
    ASSERT_TRUE(writer.commit());
    EXPECT_EQ(readAll(name), QByteArray("Temperatur 40 \xB0" "C\r\n\x80\r\n"));
}

TEST(TextFile, ReadsCrLfLfAndBomAlike)
{
    struct Case { const char *name; QByteArray bytes; };
    const Case cases[] = {
        {"crlf", QByteArray("[A]\r\nx=\xB0\r\n")},
        {"lf", QByteArray("[A]\nx=\xB0\n")},
        {"no final line end", QByteArray("[A]\r\nx=\xB0")},
        {"utf8 bom", QByteArray("\xEF\xBB\xBF[A]\nx=\xC2\xB0\n")},
    };
    for (const Case &c : cases) {
        TextFileReader reader;
        reader.setData(c.bytes);
        QString line;
        ASSERT_TRUE(reader.readLine(line)) << c.name;
        EXPECT_EQ(line, QStringLiteral("[A]")) << c.name;
        ASSERT_TRUE(reader.readLine(line)) << c.name;
        EXPECT_EQ(line, QStringLiteral("x=\u00B0")) << c.name;
        EXPECT_FALSE(reader.readLine(line)) << c.name;
    }
}

TEST(TextFile, FailedSaveLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("project.txt"));
    {
        TextFileWriter writer(name);
        ASSERT_TRUE(writer.open());
        writer.writeLine(QStringLiteral("good"));
        ASSERT_TRUE(writer.commit());
    }
    {
        // Abandoned before commit: the target stays as it was.
        TextFileWriter writer(name);
        ASSERT_TRUE(writer.open());
        writer.writeLine(QStringLiteral("half"));
    }
    EXPECT_EQ(readAll(name), QByteArray("good\r\n"));

    TextFileWriter intoMissingFolder(dir.filePath(QStringLiteral("no/such/folder/x.txt")));
    EXPECT_FALSE(intoMissingFolder.open());
    EXPECT_FALSE(intoMissingFolder.commit());
    EXPECT_FALSE(intoMissingFolder.errorText().isEmpty());
}

TEST(TextFile, MissingFileIsReportedNotRaised)
{
    TextFileReader reader;
    EXPECT_FALSE(reader.open(QDir::temp().filePath(QStringLiteral("q740-no-such-file.txt"))));
    EXPECT_FALSE(reader.errorText().isEmpty());
}

TEST(TextFile, AppenderPutsEachLineOnDiskAsItIsWritten)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("rec.txt"));
    ASSERT_TRUE(writeBytesForTest(name, "old content that is replaced"));
    TextFileAppender appender;
    ASSERT_TRUE(appender.create(name));
    ASSERT_TRUE(appender.writeLines({QStringLiteral("[A]"), QString()}));
    ASSERT_TRUE(appender.writeLine(QStringLiteral("40 \u00B0C")));
    // Readable before the file is closed: a recording cut off keeps what it wrote.
    const QByteArray expected("[A]\r\n\r\n40 \xB0" "C\r\n");
    EXPECT_EQ(readAll(name), expected);
    EXPECT_TRUE(appender.close());
    EXPECT_FALSE(appender.writeLine(QStringLiteral("late")));
    EXPECT_FALSE(appender.errorText().isEmpty());
    EXPECT_EQ(readAll(name), expected);
}

TEST(TextFile, AppenderReportsAFileThatCannotBeCreated)
{
    QTemporaryDir dir;
    TextFileAppender appender;
    EXPECT_FALSE(appender.create(dir.filePath(QStringLiteral("missing/rec.txt"))));
    EXPECT_FALSE(appender.errorText().isEmpty());
    EXPECT_FALSE(appender.isOpen());
    EXPECT_FALSE(appender.close());
}

} // namespace
} // namespace q740

namespace q740 {
namespace {

// Files in the user data folder (recovery backups, logs, recordings) hold the drive's password
// parameters; the folder and they are readable by their owner only. Elsewhere the umask decides.
TEST(UserDataFolder, FolderAndFilesInItArePrivate)
{
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("ZEMO/Q740"));
    AppFolders::setUserDataFolder(folder);
    const QString data = AppFolders::userDataFolder();
    constexpr auto kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(folder) & kOthers, QFile::Permissions());

    const QString backup = data + QStringLiteral("Q740RECOVERY_1.Q7B");
    TextFileWriter writer(backup);
    ASSERT_TRUE(writer.open());
    writer.writeLine(QStringLiteral("13-07=1234"));
    ASSERT_TRUE(writer.commit());
    const QString log = data + QStringLiteral("Q740OSC.TMP");
    TextFileAppender appender;
    ASSERT_TRUE(appender.create(log));
    ASSERT_TRUE(appender.writeLine(QStringLiteral("x")));
    appender.close();
    for (const QString &file : {backup, log})
        EXPECT_EQ(QFile::permissions(file) & kOthers, QFile::Permissions()) << file.toStdString();

    const QString outside = root.filePath(QStringLiteral("project.Q7B"));
    TextFileWriter shared(outside);
    ASSERT_TRUE(shared.open());
    ASSERT_TRUE(shared.commit());
    EXPECT_FALSE(AppFolders::isInUserDataFolder(outside));
    EXPECT_TRUE(AppFolders::isInUserDataFolder(backup));
    AppFolders::setUserDataFolder({});
}

} // namespace
} // namespace q740
