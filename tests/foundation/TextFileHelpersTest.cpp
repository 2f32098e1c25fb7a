/*
 * Tests the text file helpers. ReadTextLine is run step by step on an in-memory reader; a created
 * file replaces its target only when closed; failures are reported rather than thrown; CopyFileTo
 * refuses certain copies. Debug output is caught through a Qt message handler and compared line by
 * line.
 */
#include "foundation/KroShared.h"
#include "FoundationTestUtil.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as "<missing>", so it never passes for an empty file.
QByteArray readAll(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// True only if every byte was written.
bool writeAll(const QString &fileName, const QByteArray &bytes)
{
    QFile f(fileName);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Each step reads one line with a prefix and options; the steps run in order on one file.
struct ReadStep
{
    const char *prefix;
    int options;
    bool result;
    const char *line;
};

TEST(ReadTextLine, PrefixAndTrimOptions)
{
    q740::TextFileReader file;
    file.setData("[SECTION]\r\n"
                 "Key=1\r\n"
                 "  KEY= 5 \r\n"
                 "  padded  \r\n"
                 "  padded  \r\n"
                 "abc\r\n"
                 "[B]\r\n");
    // On "Key=1" the required "[" is absent, so that line is consumed and the step returns false
    // with an empty line. Past the end of the file every read stays false and empty.
    const ReadStep steps[] = {
        {"[", krlPrefixRequired, true, "SECTION]"},
        {"[", krlPrefixRequired, false, ""},          // not a section: consumed, False
        {"key=", krlPrefixRequired | krlTrim, true, "5"}, // prefix without regard to case, trimmed again
        {"", 0, true, "  padded  "},
        {"", krlTrim, true, "padded"},
        {"x", 0, true, "abc"},                         // an absent prefix that is not required
        {"[b", krlPrefixRequired, true, "]"},
        {"", 0, false, ""},                            // end of the file
        {"", 0, false, ""},
    };
    int n = 0;
    for (const ReadStep &step : steps) {
        SCOPED_TRACE(n++);
        // Starts as "stale" to prove that each call overwrites the line, even when it fails.
        QString line = QStringLiteral("stale");
        EXPECT_EQ(ReadTextLine(file, line, QString::fromUtf8(step.prefix), step.options), step.result);
        EXPECT_EQ(line, QString::fromUtf8(step.line));
    }
}

// Lines end in CR LF, and the degree sign is written as one byte. The target file appears only
// once the writer is closed.
TEST(TextFiles, CreateWriteCloseAndReadBack)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("project.Q740Proj"));
    std::unique_ptr<q740::TextFileWriter> out;
    ASSERT_TRUE(CreateTextFile(name, out));
    out->writeLine(QStringLiteral("[FILE INFO]"));
    out->writeLine(QStringLiteral("40 \u00B0C"));
    EXPECT_FALSE(QFile::exists(name)); // nothing replaces the target before it is closed
    ASSERT_TRUE(CloseTextFile(*out));
    EXPECT_EQ(readAll(name), QByteArray("[FILE INFO]\r\n40 \xB0" "C\r\n"));

    q740::TextFileReader in;
    ASSERT_TRUE(OpenTextFileForRead(name, in));
    QString line;
    ASSERT_TRUE(ReadTextLine(in, line, QStringLiteral("[FILE "), krlPrefixRequired));
    EXPECT_EQ(line, QStringLiteral("INFO]"));
    EXPECT_FALSE(OpenTextFileForRead(dir.filePath(QStringLiteral("missing.txt")), in));
}

// Even a failed create hands back a writer that holds error text, and closing that writer fails as
// well.
TEST(TextFiles, CreateFailureIsReportedNotRaised)
{
    QTemporaryDir dir;
    std::unique_ptr<q740::TextFileWriter> out;
    EXPECT_FALSE(CreateTextFile(dir.filePath(QStringLiteral("no/such/folder/a.txt")), out));
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->errorText().isEmpty());
    EXPECT_FALSE(CloseTextFile(*out));
}

// A writer dropped without CloseTextFile leaves the old content in place.
TEST(TextFiles, FailedCloseKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(writeAll(name, "old\r\n"));
    std::unique_ptr<q740::TextFileWriter> out;
    ASSERT_TRUE(CreateTextFile(name, out));
    out->writeLine(QStringLiteral("new"));
    out.reset(); // dropped without closing: the old file stays
    EXPECT_EQ(readAll(name), QByteArray("old\r\n"));
}

TEST(CopyFileTo, CopiesAndRefusesWhatItShould)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("source.bin"));
    const QString destination = dir.filePath(QStringLiteral("destination.bin"));
    // More than 200000 bytes, ending in NUL, CR, LF and 0xFF, so the copy must keep every byte and
    // the full length.
    const QByteArray bytes = QByteArray(200000, 'x') + QByteArray("\0\r\n\xFF", 4);
    ASSERT_TRUE(writeAll(source, bytes));

    // Empty names and a missing source fail without creating the destination.
    EXPECT_FALSE(CopyFileTo(QString(), destination, false));
    EXPECT_FALSE(CopyFileTo(source, QString(), false));
    EXPECT_FALSE(CopyFileTo(dir.filePath(QStringLiteral("missing")), destination, false));
    EXPECT_FALSE(QFile::exists(destination));

    ASSERT_TRUE(CopyFileTo(source, destination, true));
    EXPECT_EQ(readAll(destination), bytes);

    ASSERT_TRUE(writeAll(destination, "other"));
    // With true, an existing destination is refused and kept; with false, it is overwritten.
    EXPECT_FALSE(CopyFileTo(source, destination, true));
    EXPECT_EQ(readAll(destination), QByteArray("other"));
    EXPECT_TRUE(CopyFileTo(source, destination, false));
    EXPECT_EQ(readAll(destination), bytes);

    // Copying a file onto itself fails and leaves the source intact.
    EXPECT_FALSE(CopyFileTo(source, source, false)); // onto itself
    EXPECT_EQ(readAll(source), bytes);
    EXPECT_FALSE(CopyFileTo(source, dir.filePath(QStringLiteral("no/folder/x")), false));
}

// Collects what the foundation writes to its debug channel.
class DebugCapture
{
public:
    // s_lines is static because a Qt message handler is a plain function with no object. The
    // constructor clears it, and the destructor puts back the previous handler.
    DebugCapture()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&DebugCapture::handler);
    }
    ~DebugCapture() { qInstallMessageHandler(m_previous); }
    static QStringList s_lines;

private:
    static void handler(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        // Only debug messages of the "q740.foundation" category are kept.
        if (type == QtDebugMsg && qstrcmp(context.category, "q740.foundation") == 0)
            s_lines.append(text);
    }
    QtMessageHandler m_previous;
};
QStringList DebugCapture::s_lines;

// Empty text writes nothing. Each dumped byte appears as lowercase hex with its character in
// brackets, and "." for a control byte. The count 3 stops the first dump before 0x7F, while 9 on
// two bytes shows both. The prefix comes first.
TEST(DebugOutput, HexDumpAndEmptyText)
{
    DebugCapture capture;
    DebugOutput(QString());
    EXPECT_TRUE(DebugCapture::s_lines.isEmpty());
    DebugHexDump(QByteArray("A\x01~\x7F", 4), 3, QStringLiteral("TX: "));
    DebugHexDump(QByteArray("AB"), 9, QStringLiteral(">"));
    EXPECT_EQ(DebugCapture::s_lines,
              QStringList({QStringLiteral("TX: 0x41 (A) 0x01 (.) 0x7e (~) "), QStringLiteral(">0x41 (A) 0x42 (B) ")}));
}

} // namespace
