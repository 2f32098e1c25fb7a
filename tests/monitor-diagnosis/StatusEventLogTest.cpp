// The diagnosis window's event log files in a temporary data folder, the prompts answered from a
// script: the log kept between sessions, saving under the right extension, opening files with a
// byte-order mark, and bad files reported without losing anything.

#include "monitor/diagnosis/StatusEventLog.h"
#include "platform/AppFolders.h"
#include "platform/FileRead.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

namespace q740::test {
namespace {

// Points the user data folder at a fresh temporary folder for each test and restores the previous
// folder afterwards. Default-log files therefore never touch a real folder, and QTemporaryDir
// removes them.
class StatusEventLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previous = AppFolders::userDataFolder();
        AppFolders::setUserDataFolder(dir.path());
    }
    void TearDown() override { AppFolders::setUserDataFolder(previous); }

    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }
    static QByteArray bytes(const QString &fileName)
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Writes raw bytes, so a test can set up existing files and encodings that the code under test
    // did not produce.
    static void put(const QString &fileName, const QByteArray &content)
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir dir;
    QString previous;
    ScriptedPrompt prompt;
    // Sample lines including a degree sign, which is a single byte in the log's Windows-1252
    // encoding.
    const QStringList lines{QStringLiteral("Q740 Event Log"), QStringLiteral("File Date: 1/2/26"),
                            QStringLiteral("fault #1 \u00b0C")};
};

TEST_F(StatusEventLogTest, FirstShowCreatesTheTwoHeaderLinesAndLaterShowsReadThem)
{
    const QDate today(2026, 12, 14);
    // The first load finds no default log and creates one with two header lines. The second line
    // is the date in the current locale's short format. The file ends with CR LF after the last
    // line too.
    const QStringList created = StatusEventLog::LoadDefault(today);
    const QStringList expected{QStringLiteral("Q740 Event Log"),
                               QStringLiteral("File Date: ") + QLocale().toString(today, QLocale::ShortFormat)};
    EXPECT_EQ(created, expected);
    EXPECT_EQ(bytes(path(QStringLiteral("Q740LOG.TXT"))), (expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());

    StatusEventLog::SaveDefault(lines);
    // After a save, loading returns the saved lines instead of creating new headers, so the log
    // persists between sessions.
    EXPECT_EQ(StatusEventLog::LoadDefault(today), lines);
    EXPECT_TRUE(bytes(path(QStringLiteral("Q740LOG.TXT"))).contains("\xb0" "C\r\n")) << "Windows-1252 with CR LF";
}

struct SaveCase
{
    const char *chosen;
    const char *written;
    bool warned;
};

TEST_F(StatusEventLogTest, SavingPutsTheLogExtensionOnTheName)
{
    // Each case gives the chosen name, the name actually written, and whether a mismatch warning
    // is expected. A different extension is replaced with a warning; a missing one is added
    // silently. Only the last extension counts, so dotted.name.log becomes dotted.name.Q740Log.
    const QList<SaveCase> cases{
        {"service.txt", "service.Q740Log", true},
        {"plain", "plain.Q740Log", false},
        {"kept.Q740Log", "kept.Q740Log", false},
        {"dotted.name.log", "dotted.name.Q740Log", true},
    };
    for (const SaveCase &c : cases) {
        prompt.expectFile(path(QString::fromLatin1(c.chosen)));
        if (c.warned)
            prompt.expect(QStringLiteral("The Extension specified does not match"));
        EXPECT_TRUE(StatusEventLog::Save(prompt, lines, QString(), QString())) << c.chosen;
        EXPECT_EQ(prompt.pendingCount(), 0) << c.chosen;
        QStringList read;
        EXPECT_TRUE(StatusEventLog::ReadLines(path(QString::fromLatin1(c.written)), read)) << c.written;
        EXPECT_EQ(read, lines) << c.written;
        // When a warning was given, nothing may exist under the originally chosen name.
        EXPECT_FALSE(QFile::exists(path(QString::fromLatin1(c.chosen))) && c.warned) << c.chosen;
    }
    // With an empty default name, the first save dialog offers Q740PROJECT.Q740Log.
    EXPECT_EQ(prompt.fileDialogs().first().fileName, QStringLiteral("Q740PROJECT.Q740Log"));
    EXPECT_EQ(prompt.fileDialogs().first().title, QStringLiteral("Save Event Log"));
}

TEST_F(StatusEventLogTest, ReplacingAFileIsAskedAndNoKeepsIt)
{
    const QString target = path(QStringLiteral("old.Q740Log"));
    put(target, "old\r\n");
    // Answering No to the replace question makes Save return false and leaves the old bytes
    // untouched. The default name passed to Save appears in the dialog.
    prompt.expectFile(target).expect(QStringLiteral("already exists!\rDo you want to replace it?"), PromptButton::No);
    EXPECT_FALSE(StatusEventLog::Save(prompt, lines, QString(), QStringLiteral("Project")));
    EXPECT_EQ(bytes(target), QByteArray("old\r\n"));
    EXPECT_EQ(prompt.fileDialogs().first().fileName, QStringLiteral("Project"));
}

// The target cannot be replaced (a folder of that name holds the old log): the error is shown and
// what was there stays as it was, with no temporary left beside it.
TEST_F(StatusEventLogTest, AFailedSaveKeepsWhatWasThere)
{
    const QString target = path(QStringLiteral("log.Q740Log"));
    // A folder at the target's path cannot be replaced by a file. The save then fails after the
    // Yes answer, and the error is shown.
    ASSERT_TRUE(QDir().mkpath(target));
    put(QDir(target).filePath(QStringLiteral("old.txt")), "old\r\n");
    prompt.expectFile(target)
        .expect(QStringLiteral("already exists!"), PromptButton::Yes)
        .expect(QStringLiteral("Error while saving event log!"));
    EXPECT_FALSE(StatusEventLog::Save(prompt, lines, QString(), QString()));
    EXPECT_EQ(bytes(QDir(target).filePath(QStringLiteral("old.txt"))), QByteArray("old\r\n"));
    // Only the target folder remains in the data folder, which shows no partial or temporary file
    // was left.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("log.Q740Log")});
}

TEST_F(StatusEventLogTest, OpensFilesWithAByteOrderMark)
{
    const QString text = QStringLiteral("Q740 Event Log\r\nfault #3 \u00b5s \u20ac\r\n");
    // Builds UTF-16 by hand, each code unit's low byte first after FF FE, and high byte first
    // after FE FF in the next loop.
    QByteArray utf16le("\xFF\xFE", 2);
    for (const QChar c : text)
        utf16le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    QByteArray utf16be("\xFE\xFF", 2);
    for (const QChar c : text)
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    const QList<QPair<const char *, QByteArray>> files{
        {"utf8.Q740Log", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"utf16le.Q740Log", utf16le},
        {"utf16be.Q740Log", utf16be},
    };
    for (const auto &[name, content] : files) {
        put(path(QString::fromLatin1(name)), content);
        // The memo starts with other text. After each open it must hold exactly the file's two
        // lines: the old text is replaced, and the final CR LF adds no empty line.
        QStringList memo{QStringLiteral("before")};
        prompt.expectFile(path(QString::fromLatin1(name)));
        EXPECT_TRUE(StatusEventLog::Open(prompt, memo)) << name;
        EXPECT_EQ(memo, (QStringList{QStringLiteral("Q740 Event Log"), QStringLiteral("fault #3 \u00b5s \u20ac")})) << name;
    }
    EXPECT_EQ(prompt.fileDialogs().first().title, QStringLiteral("Open Event Log"));
}

TEST_F(StatusEventLogTest, AnUnreadableLogGivesItsMessageAndTheMemoKeepsItsText)
{
    const QString unreadable = path(QStringLiteral("folder.Q740Log"));
    // A folder opened as a log cannot be read. Open returns false, shows one error prompt, and
    // leaves the memo unchanged.
    ASSERT_TRUE(QDir().mkpath(unreadable));
    QStringList memo = lines;
    prompt.expectFile(unreadable).expect(QStringLiteral("Error while opening event log!"));
    EXPECT_FALSE(StatusEventLog::Open(prompt, memo));
    EXPECT_EQ(memo, lines);
    ASSERT_EQ(prompt.shown().size(), 1);
    EXPECT_EQ(prompt.shown()[0].icon, PromptIcon::Error);
}

// A log far beyond any real one is refused with the open error, and the memo keeps its text: a
// sparse file, one of a single enormous line, and one of empty lines just under the size bound
// (millions of lines, far more than a log has).
TEST_F(StatusEventLogTest, AFarTooLargeLogIsRefusedAndTheMemoKeepsItsText)
{
    enum class Fill { Sparse, OneLine, EmptyLines };
    struct Case
    {
        const char *name;
        Fill fill;
    };
    // Two files exceed the byte bound and one stays within it but holds far too many lines. All
    // three must be refused with the open error, leaving the memo as it was.
    for (const Case c : {Case{"sparse.Q740Log", Fill::Sparse}, Case{"line.Q740Log", Fill::OneLine},
                         Case{"empty-lines.Q740Log", Fill::EmptyLines}}) {
        const QString file = path(QString::fromLatin1(c.name));
        {
            QFile huge(file);
            ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
            huge.write("Q740 Event Log\r\n");
            if (c.fill == Fill::OneLine) {
                const QByteArray block(1024 * 1024, 'x');
                // Writes whole 1 MiB blocks with no line break until the size passes the bound, so
                // the file is one huge line larger than allowed.
                for (qint64 written = huge.size(); written <= FileRead::kMaxTextFileBytes; written += block.size())
                    ASSERT_EQ(huge.write(block), block.size());
            } else if (c.fill == Fill::EmptyLines) {
                const QByteArray block = QByteArray("\r\n").repeated(512 * 1024);
                // Writes 1 MiB blocks of CR LF while they fit. The remainder is filled with whole
                // CR LF pairs, ending at the bound or one byte under when the gap is odd. For
                // example, a 5-byte gap gets 2 pairs.
                while (huge.size() + block.size() <= FileRead::kMaxTextFileBytes)
                    ASSERT_EQ(huge.write(block), block.size());
                const QByteArray rest = QByteArray("\r\n").repeated((FileRead::kMaxTextFileBytes - huge.size()) / 2);
                ASSERT_EQ(huge.write(rest), rest.size());
            } else {
                // Resizing to one byte past the bound makes the file oversized without writing its
                // contents.
                ASSERT_TRUE(huge.resize(FileRead::kMaxTextFileBytes + 1));
            }
        }
        // Only the empty-lines file stays within the byte bound, so its refusal comes from its
        // line count.
        EXPECT_EQ(QFileInfo(file).size() > FileRead::kMaxTextFileBytes, c.fill != Fill::EmptyLines) << c.name;
        QStringList memo = lines;
        prompt.expectFile(file).expect(QStringLiteral("Error while opening event log!"));
        EXPECT_FALSE(StatusEventLog::Open(prompt, memo)) << c.name;
        EXPECT_EQ(memo, lines) << c.name;
        EXPECT_EQ(prompt.pendingCount(), 0) << c.name;
        EXPECT_EQ(prompt.shown().back().icon, PromptIcon::Error) << c.name;
    }
}

// The bound on lines: a log of the most lines a log may have is read whole, one line more is
// refused and the memo keeps its text.
TEST_F(StatusEventLogTest, ALogOfTheMostLinesIsReadAndOneMoreIsRefused)
{
    const QString file = path(QStringLiteral("long.Q740Log"));
    const QByteArray last = "fault #9\r\n";
    // One header line, kMaxLines − 2 empty lines and one last line add up to exactly kMaxLines
    // lines.
    put(file, QByteArray("Q740 Event Log\r\n") + QByteArray("\r\n").repeated(StatusEventLog::kMaxLines - 2) + last);
    QStringList memo = lines;
    prompt.expectFile(file);
    ASSERT_TRUE(StatusEventLog::Open(prompt, memo));
    ASSERT_EQ(memo.size(), StatusEventLog::kMaxLines);
    EXPECT_EQ(memo.first(), QStringLiteral("Q740 Event Log"));
    EXPECT_EQ(memo.last(), QStringLiteral("fault #9"));

    // Appends one more line, for kMaxLines + 1 in all, which must be refused.
    put(file, bytes(file) + last);
    memo = lines;
    prompt.expectFile(file).expect(QStringLiteral("Error while opening event log!"));
    EXPECT_FALSE(StatusEventLog::Open(prompt, memo));
    EXPECT_EQ(memo, lines);
    EXPECT_EQ(prompt.pendingCount(), 0);
}

// Text the log file cannot hold (a Turkish dotted and dotless i) is written as "?" and reads back
// as that, never as a control character that reads back as nothing.
TEST_F(StatusEventLogTest, CharactersTheFileCannotHoldReadBackAsQuestionMarks)
{
    const QString file = path(QStringLiteral("Q740LOG.TXT"));
    const QStringList written{QStringLiteral("Q740 Event Log"), QStringLiteral("fault #7 \u0130zmir \u0131 \u20ac")};
    ASSERT_TRUE(StatusEventLog::WriteLines(file, written));
    EXPECT_EQ(bytes(file), QByteArray("Q740 Event Log\r\nfault #7 ?zmir ? \x80\r\n"));
    QStringList read;
    ASSERT_TRUE(StatusEventLog::ReadLines(file, read));
    // The euro byte reads back as the euro sign, while each "?" stays a question mark.
    EXPECT_EQ(read, (QStringList{QStringLiteral("Q740 Event Log"), QStringLiteral("fault #7 ?zmir ? \u20ac")}));
}

} // namespace
} // namespace q740::test
