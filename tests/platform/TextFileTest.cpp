/*
 * Tests how text files are written, read and appended, and that files in the user data folder are
 * private. TextFileWriter writes encoded lines with CRLF endings, and the target changes only on
 * commit. TextFileAppender puts each line on disk as soon as it is written. TextFileReader and
 * FileRead::readAll check a byte bound, a line bound and the kind of file before handing out any
 * lines. The reader decodes CR, LF, CRLF and UTF-8 or UTF-16 byte order marks alike.
 */
#include "platform/TextFile.h"

#include "platform/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace q740 {
namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares equal to empty
// content.
QByteArray readAll(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes raw bytes without going through TextFileWriter, so the reader tests see exactly these
// bytes; true only when every byte was written.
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
    // The degree sign U+00B0 becomes 0xB0, the euro sign U+20AC becomes 0x80, and each line ends
    // in CR LF. The literal is split after \xB0 so the hex escape does not swallow the following
    // C.
    EXPECT_EQ(readAll(name), QByteArray("Temperatur 40 \xB0" "C\r\n\x80\r\n"));
}

// A character the code page has no byte for is written as a visible "?", never as a control
// character that would read back as nothing.
TEST(TextFile, WritesCharactersTheCodePageCannotHoldAsQuestionMarks)
{
    struct Case
    {
        const char *name;
        QString text;
        QByteArray bytes;
    };
    // A surrogate pair gives one "?" for the whole character, while a lone surrogate gives its
    // own. The last case decodes bytes that have no character in the code page and expects encode
    // to give back the same bytes, so reading then writing keeps them.
    const Case cases[] = {
        {"TurkishDottedAndDotlessI", QStringLiteral("\u0130\u0131\u20acx"), QByteArray("??\x80x")},
        {"WholeCodePageUpperHalf", QStringLiteral("\u0152\u017e\u2122\u00ff\u00a0"), QByteArray("\x8c\x9e\x99\xff\xa0")},
        {"PairOfSurrogatesIsOneCharacter", QStringLiteral("a\U0001F600b"), QByteArray("a?b")},
        {"LoneSurrogateAndCyrillic", QString(QChar(0xD800)) + QStringLiteral("\u0416"), QByteArray("??")},
        {"ControlCharactersOfTheC1Range", QStringLiteral("\u0085\u0080"), QByteArray("??")},
        {"BytesWithoutACharacterGoBack", TextFileReader::decode(QByteArray("\x81\x8d\x8f\x90\x9d\xe9")),
         QByteArray("\x81\x8d\x8f\x90\x9d\xe9")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TextFileWriter::encode(c.text), c.bytes) << c.name;
        // The ASCII SUB control byte 0x1A must be absent from every output.
        EXPECT_FALSE(TextFileWriter::encode(c.text).contains('\x1a')) << c.name;
    }

    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("log.txt"));
    TextFileAppender appender;
    ASSERT_TRUE(appender.create(name));
    ASSERT_TRUE(appender.writeLine(QStringLiteral("\u0130stanbul \u0131")));
    ASSERT_TRUE(appender.close());
    EXPECT_EQ(readAll(name), QByteArray("?stanbul ?\r\n"));
}

// The bounded read: a file up to the bound is read, one byte more is refused unread, and what is
// no regular file is refused whatever its size.
TEST(TextFile, ReaderRefusesWhatIsNoFileOrLargerThanItsBound)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(writeBytesForTest(name, QByteArray("0123456\r\n")));
    TextFileReader reader;
    // The file is 9 bytes long, so a bound of 9 accepts it and a bound of 8 refuses it as
    // TooLarge.
    EXPECT_TRUE(reader.open(name, 9));
    EXPECT_EQ(reader.outcome(), FileRead::Outcome::Read);
    EXPECT_FALSE(reader.open(name, 8));
    EXPECT_EQ(reader.outcome(), FileRead::Outcome::TooLarge);
    // A refused open also drops the lines kept from the earlier successful open.
    EXPECT_TRUE(reader.atEnd()) << "nothing of a refused file is kept";
    EXPECT_FALSE(reader.errorText().isEmpty());

    // A sparse file one byte beyond the default bound.
    const QString huge = dir.filePath(QStringLiteral("huge.txt"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // resize gives a sparse file one byte over the default bound without writing data, so the
        // refusal has to come from the size alone.
        ASSERT_TRUE(file.resize(FileRead::kMaxTextFileBytes + 1));
    }
    EXPECT_FALSE(reader.open(huge));
    EXPECT_EQ(reader.outcome(), FileRead::Outcome::TooLarge);

    // The bound on lines: a final line end starts no further line, an unended last line counts.
    ASSERT_TRUE(writeBytesForTest(name, QByteArray("a\r\n\r\nb")));
    // "a", "" and "b" make three lines, so a line bound of 3 passes and a bound of 2 is refused.
    EXPECT_TRUE(reader.open(name, 9, 3));
    EXPECT_FALSE(reader.open(name, 9, 2));
    EXPECT_EQ(reader.outcome(), FileRead::Outcome::TooLarge);
    EXPECT_TRUE(reader.atEnd()) << "nothing of a file with too many lines is handed out";
    EXPECT_TRUE(reader.errorText().contains(QStringLiteral("lines"))) << reader.errorText().toStdString();
    ASSERT_TRUE(writeBytesForTest(name, QByteArray("a\r\n\r\n")));
    // The trailing CR LF starts no third line, so two lines fit the bound of 2.
    EXPECT_TRUE(reader.open(name, 9, 2));

    // A directory is refused as NotAFile, whatever bound is given.
    EXPECT_FALSE(reader.open(dir.path()));
    EXPECT_EQ(reader.outcome(), FileRead::Outcome::NotAFile);
    // A device without end is never read.
    QByteArray bytes;
    QString reason;
    // The device is refused before reading, and the output buffer stays empty.
    EXPECT_EQ(FileRead::readAll(QStringLiteral("/dev/zero"), 16, bytes, reason), FileRead::Outcome::NotAFile);
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(TextFile, ReadsCrLfLfAndBomAlike)
{
    struct Case { const char *name; QByteArray bytes; };
    // The UTF-16 literals give explicit lengths because their embedded zero bytes would otherwise
    // end the string early. That is 2 BOM bytes plus 10 or 9 two-byte characters, giving 22 and
    // 20.
    const Case cases[] = {
        {"crlf", QByteArray("[A]\r\nx=\xB0\r\n")},
        {"lf", QByteArray("[A]\nx=\xB0\n")},
        {"no final line end", QByteArray("[A]\r\nx=\xB0")},
        {"utf8 bom", QByteArray("\xEF\xBB\xBF[A]\nx=\xC2\xB0\n")},
        {"cr", QByteArray("[A]\rx=\xB0\r")},
        {"utf16le bom", QByteArray("\xFF\xFE[\0A\0]\0\r\0\n\0x\0=\0\xB0\0\r\0\n\0", 22)},
        {"utf16be bom", QByteArray("\xFE\xFF\0[\0A\0]\0\r\0\n\0x\0=\0\xB0\0\n", 20)},
    };
    for (const Case &c : cases) {
        TextFileReader reader;
        // setData feeds bytes straight to the reader with no file involved. The third readLine
        // returning false shows that a final line end adds no empty line.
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
    // The second writer was destroyed without commit, so the target still holds only what the
    // first commit wrote.
    EXPECT_EQ(readAll(name), QByteArray("good\r\n"));

    TextFileWriter intoMissingFolder(dir.filePath(QStringLiteral("no/such/folder/x.txt")));
    // open fails when the parent folder is missing. The later commit fails as well and leaves an
    // error text.
    EXPECT_FALSE(intoMissingFolder.open());
    EXPECT_FALSE(intoMissingFolder.commit());
    EXPECT_FALSE(intoMissingFolder.errorText().isEmpty());
}

TEST(TextFile, MissingFileIsReportedNotRaised)
{
    TextFileReader reader;
    // A missing file makes open return false with an error text instead of throwing.
    EXPECT_FALSE(reader.open(QDir::temp().filePath(QStringLiteral("q740-no-such-file.txt"))));
    EXPECT_FALSE(reader.errorText().isEmpty());
}

TEST(TextFile, AppenderPutsEachLineOnDiskAsItIsWritten)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("rec.txt"));
    // create replaces this earlier content rather than appending to it.
    ASSERT_TRUE(writeBytesForTest(name, "old content that is replaced"));
    TextFileAppender appender;
    ASSERT_TRUE(appender.create(name));
    // An empty QString writes a bare CR LF.
    ASSERT_TRUE(appender.writeLines({QStringLiteral("[A]"), QString()}));
    ASSERT_TRUE(appender.writeLine(QStringLiteral("40 \u00B0C")));
    // Readable before the file is closed: a recording cut off keeps what it wrote.
    const QByteArray expected("[A]\r\n\r\n40 \xB0" "C\r\n");
    // The file is read while the appender is still open, so every line must already be on disk.
    EXPECT_EQ(readAll(name), expected);
    EXPECT_TRUE(appender.close());
    // After close, writeLine fails with an error text and the file stays unchanged.
    EXPECT_FALSE(appender.writeLine(QStringLiteral("late")));
    EXPECT_FALSE(appender.errorText().isEmpty());
    EXPECT_EQ(readAll(name), expected);
}

TEST(TextFile, AppenderReportsAFileThatCannotBeCreated)
{
    QTemporaryDir dir;
    TextFileAppender appender;
    // create fails when the parent folder is missing. The appender then reports not open, and
    // close returns false.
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
    // Only group and other bits are checked, so the owner's bits may be anything.
    EXPECT_EQ(QFile::permissions(folder) & kOthers, QFile::Permissions());

    // The file name is appended directly, so userDataFolder() ends with a separator.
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
    // Both the committed writer file and the appender file must lack every group and other bit.
    for (const QString &file : {backup, log})
        EXPECT_EQ(QFile::permissions(file) & kOthers, QFile::Permissions()) << file.toStdString();

    const QString outside = root.filePath(QStringLiteral("project.Q7B"));
    TextFileWriter shared(outside);
    ASSERT_TRUE(shared.open());
    ASSERT_TRUE(shared.commit());
    // The file outside the folder gets no permission check, because its bits depend on the umask.
    EXPECT_FALSE(AppFolders::isInUserDataFolder(outside));
    EXPECT_TRUE(AppFolders::isInUserDataFolder(backup));
    // Clearing the folder keeps later tests from writing into this temporary directory.
    AppFolders::setUserDataFolder({});
}

} // namespace
} // namespace q740
