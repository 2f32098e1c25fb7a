// The PLC project file: the writer against a fixture checked line by line, reading back what was
// written, the reader's cases one file each, the save question and a failed save, and the project
// information's rules.

#include "PlcTestUtil.h"
#include "plc/PlcFileTestUtil.h"

#include "platform/TextFile.h"
#include "plc/ladder/PlcFile.h"
#include "plc/PlcProjectInformation.h"
#include "plc/ladder/VarPlc.h"
#include "support/ScriptedPrompt.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace q740::test {
namespace {

// Paths are built under the test data directory fixed at build time; nothing checks that the file
// exists, so a missing fixture shows up later as a failed open in readBytes or a refused load.
QString dataFile(const QString &name)
{
    return QStringLiteral(Q740_TEST_DATA_DIR "/files/") + name;
}

// A failed open records a non-fatal failure naming the file and returns the empty result of
// readAll, so callers that need content check for emptiness themselves, as the golden test does.
QByteArray readBytes(const QString &fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    return file.readAll();
}

// Pins Today to one fixed day and the locale to US English, so the DATE line of every written file
// is the same on every run and machine.
PlcFileDate fixedDate()
{
    PlcFileDate date;
    date.Today = [] { return QDate(2026, 3, 7); };
    date.Locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return date;
}

// Twelve data bytes stepping by 17 from first, wrapped to eight bits by the quint8 cast: for first
// 143 the last byte is 143 + 11·17 = 330, stored as 74.
std::array<quint8, 12> bytesFrom(int first)
{
    std::array<quint8, 12> bytes{};
    for (int i = 0; i < 12; ++i)
        bytes[std::size_t(i)] = quint8(first + i * 17);
    return bytes;
}

// ASSERT_TRUE ends only this helper, so a refused cell records a failure naming rung and column,
// and the calling test goes on.
void setSymbol(LadderModel &ladder, int rung, int column, const QString &symbol)
{
    ASSERT_TRUE(ladder.setCellSymbol(rung, column, symbol)) << rung << "/" << column;
}

// Every element kind on both sides, with settings, the connectors, symbols with umlauts, a
// contact cell of type 0 with a number, and the project information.
void buildHandLadder(PlcState &state)
{
    // Contacts fill rungs 1 to 16 in columns 1, 3 and 5, coils rungs 1 to 14 in column 7, and
    // connectors rungs 20 to 32 in columns 2, 4 and 6. Single cells go on rungs 40 and 80.
    LadderModel &l = state.LadderCells;
    // Contacts, open and closed, each kind.
    const quint8 contacts[][2] = {{9, 1},    {0x10, 1}, {0x90, 6}, {0x20, 1}, {0xA0, 8}, {0x30, 2}, {0xB0, 8},
                                  {0x40, 1}, {0xC0, 15}, {0x50, 3}, {0xD0, 8}, {0x60, 4}, {0xE0, 8}, {0x70, 1},
                                  {0xF0, 3}, {10, 1}};
    // Coils and blocks, each code.
    const quint8 coils[][2] = {{0x00, 9},  {0x40, 10}, {0x80, 11}, {0xC0, 9},  {0x10, 1},  {0x50, 15},
                               {0x90, 7},  {0xD0, 2},  {0x20, 1},  {0x30, 8},  {0x60, 3},  {0x70, 1},
                               {0xA0, 5},  {0xB0, 4}};
    // Thirteen connector codes, each placed with number 0 and no settings.
    const quint8 connectors[] = {1, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
    // i % 3 cycles the contact through columns 1, 3 and 5; the last entry, i = 15, lands on rung
    // 16, column 1.
    for (int i = 0; i < 16; ++i) {
        const int rung = 1 + i;
        place(l, rung, 1 + 2 * (i % 3), contacts[i][0], contacts[i][1]);
    }
    // Each coil takes its own settings from bytesFrom(i * 11), so no two coils share data bytes.
    for (int i = 0; i < 14; ++i)
        place(l, 1 + i, 7, coils[i][0], coils[i][1], bytesFrom(i * 11));
    // Connectors start at rung 20, leaving rungs 17 to 19 empty between the element rungs and the
    // connector rungs.
    for (int i = 0; i < 13; ++i)
        place(l, 20 + i, 2 + 2 * (i % 3), connectors[i], 0);
    place(l, 40, 3, PlcCode::ContactNone, 5); // written with number 0
    // The last rung and the coil column, with data bytes at both ends of the byte range, so the
    // writer's bounds are covered.
    place(l, 80, 7, 0x20, 8, {0, 255, 1, 0, 128, 64, 32, 16, 8, 4, 2, 1});
    setSymbol(l, 1, 1, QStringLiteral("Diff Eingang"));
    setSymbol(l, 2, 3, QStringLiteral("Start Knöpfe"));
    setSymbol(l, 1, 7, QStringLiteral("Motor Ölpumpe"));
    setSymbol(l, 9, 7, QStringLiteral("Verzögerung ß"));
    setSymbol(l, 11, 7, QStringLiteral("Zähler €"));
    // A 25-character symbol on the last rung; reading it back under Timer 8 shows it comes through
    // uncut.
    setSymbol(l, 80, 7, QStringLiteral("1234567890123456789012345"));
    state.PlcProjectName = QStringLiteral("Förderband Linie 2");
    state.PlcUserName = QStringLiteral("Jürgen Müller");
    state.PlcInfoLines[0] = QStringLiteral("Presse an Band 2");
    // Leading blanks, a comma and a semicolon in an information line are written unchanged, unlike
    // in a cell symbol, where they become blanks.
    state.PlcInfoLines[1] = QStringLiteral("  eingerückt, mit Komma; und Semikolon");
    state.PlcInfoLines[4] = QStringLiteral("Fünfte Zeile");
}

// Each test gets a fresh temporary folder and a scripted prompt that holds the messages it expects
// and records what was shown.
class PlcFileTest : public ::testing::Test
{
protected:
    // Names resolve inside the temporary folder, which is removed together with everything in it
    // when the fixture ends.
    QString path(const QString &name) const { return dir.filePath(name); }

    // Writes the state's ladder (with the project sections when info is set) to name.
    QString write(const PlcState &state, const QString &name, bool info)
    {
        // The project information is always derived, but it is passed to the writer only when info
        // is set; otherwise the pointer is null.
        const PlcProjectInfo project = ProjectInfoOf(state);
        const QString file = path(name);
        // The lines are built from a copy of the ladder's cells and the fixed date text. A failed
        // write is a non-fatal expectation, and the path is returned either way.
        EXPECT_TRUE(WritePlcFileLines(file, PlcFileLines(CopyCells(state.LadderCells), info ? &project : nullptr,
                                                         fixedDate().text())));
        return file;
    }

    QTemporaryDir dir;
    ScriptedPrompt prompt;
};

// ---- Writing -------------------------------------------------------------------------------------

TEST_F(PlcFileTest, HandBuiltLadderMatchesTheGoldenFile)
{
    PlcState state;
    buildHandLadder(state);
    const QString file = write(state, QStringLiteral("golden.Q740PLC"), true);
    const QByteArray written = readBytes(file);
    const QByteArray golden = readBytes(dataFile(QStringLiteral("plc-golden.Q740PLC")));
    ASSERT_FALSE(golden.isEmpty());
    // Line by line first, so a difference names its line.
    const QList<QByteArray> writtenLines = written.split('\n');
    const QList<QByteArray> goldenLines = golden.split('\n');
    // The sizes must match before the loop, so that indexing writtenLines by the golden indexes
    // stays in range.
    ASSERT_EQ(writtenLines.size(), goldenLines.size());
    for (qsizetype i = 0; i < goldenLines.size(); ++i)
        ASSERT_EQ(writtenLines[i].toStdString(), goldenLines[i].toStdString()) << "line " << i + 1;
    EXPECT_EQ(written, golden);
    // A cell line holds the column, the type, the number, twelve data bytes and the symbol ended
    // by a semicolon; rung 1's first contact has no settings, so its twelve data fields are 0.
    EXPECT_TRUE(golden.startsWith("[FILE INFO]\r\n\r\nFILE TYPE  : ZEMO Q740 PLC FILE1.00.00\r\nDATE       : 3/7/26\r\n\r\n"
                                  "[RUNG START]\r\n1,9,1,0,0,0,0,0,0,0,0,0,0,0,0,Diff Eingang;\r\n"));
    // Equal counts of CR LF and LF mean there is no bare LF anywhere in the file.
    EXPECT_EQ(golden.count("\r\n"), golden.count('\n')) << "every line ends with CR LF";
    // The rung 40, column 3 cell was placed with number 5 and still appears with 0 in the number
    // field.
    EXPECT_TRUE(golden.contains("\r\n3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,;\r\n")) << "a type-0 contact cell without its number";
    EXPECT_TRUE(golden.contains("Motor \xD6lpumpe;")) << "Windows-1252";
    // The separate literal after \xFC keeps the following c from being read as another hex digit
    // of the escape. The twenty information lines are: two texts, two empty lines, the fifth text
    // and fifteen empty lines.
    const QByteArray info = QByteArray("\r\n[PROJECT NAME]\r\nF\xF6rderband Linie 2\r\n[USER NAME]\r\nJ\xFCrgen M\xFCller\r\n"
                                       "\r\n[INFO]\r\nPresse an Band 2\r\n  einger\xFC" "ckt, mit Komma; und Semikolon\r\n"
                                       "\r\n\r\nF\xFCnfte Zeile\r\n")
        + QByteArray("\r\n").repeated(15) + QByteArray("\r\n");
    EXPECT_TRUE(golden.endsWith("[RUNG END]\r\n" + info)) << "20 information lines and a final empty line";
}

// Only the locale changes between the two checks, so the different order, separators and zero
// padding come from each locale's short date format.
TEST_F(PlcFileTest, ShortDateFollowsTheLocale)
{
    PlcFileDate date = fixedDate();
    EXPECT_EQ(date.text(), QStringLiteral("3/7/26"));
    date.Locale = QLocale(QLocale::German, QLocale::Germany);
    EXPECT_EQ(date.text(), QStringLiteral("07.03.26"));
}

TEST_F(PlcFileTest, WhatIsWrittenReadsBack)
{
    PlcState state;
    buildHandLadder(state);
    const QString file = write(state, QStringLiteral("back.Q740PLC"), true);

    PlcFileContent content;
    // Mode 1 stores the cells; mode 0, tested below, only checks the file.
    ASSERT_TRUE(LoadPlcFile(file, content, 1, prompt));
    PlcCellGrid expected = CopyCells(state.LadderCells);
    // Only this one cell differs from what was placed; every other cell must come back exactly as
    // it was built.
    expected[40][3].ElementNumber = 0; // a type-0 contact cell is written without its number
    EXPECT_EQ(content.Cells, expected) << "every cell, its settings and symbol";
    EXPECT_EQ(content.Info, ProjectInfoOf(state));

    PlcState read;
    // The content is applied to a fresh state, so every symbol and information text read
    // afterwards came from the file alone.
    ApplyPlcFileContent(read, content);
    // Cells are addressed from 1: rungs 1 to 80 and columns 1 to 7, the same indexes the grid
    // uses.
    for (int rung = 1; rung <= 80; ++rung)
        for (int column = 1; column <= 7; ++column)
            ASSERT_EQ(read.LadderCells.cell(rung, column), expected[std::size_t(rung)][std::size_t(column)])
                << rung << "/" << column;
    // A later cell of the same element files its own (empty) symbol over an earlier one: the
    // closed D1 of rung 16 after rung 1's open D1, relay Q1 of rung 4 after rung 1's.
    EXPECT_EQ(read.InputSymbols.text(InputSymbolKind::Input, 1), QStringLiteral("Start Knöpfe"))
        << "the differential contacts leave the input's symbol alone";
    // Both relay coils, on rungs 1 and 4, carry number 9, which files under Q1; rung 4's empty
    // symbol comes later and is the one kept.
    EXPECT_EQ(read.OutputSymbols.text(OutputSymbolKind::Relay, 1), QString());
    EXPECT_EQ(read.InputSymbols.text(InputSymbolKind::Differential, 1), QString());
    // Timer 1 is rung 9's coil, code 0x20 with number 1.
    EXPECT_EQ(read.OutputSymbols.text(OutputSymbolKind::Timer, 1), QStringLiteral("Verzögerung ß"));
    EXPECT_EQ(read.OutputSymbols.text(OutputSymbolKind::Timer, 8), QStringLiteral("1234567890123456789012345"));
    // The euro sign survives the round trip, which the Windows-1252 encoding allows and Latin-1
    // would not.
    EXPECT_EQ(read.OutputSymbols.text(OutputSymbolKind::Counter, 3), QStringLiteral("Zähler €"));
    EXPECT_EQ(read.PlcProjectName, state.PlcProjectName);
    EXPECT_EQ(read.PlcInfoLines, state.PlcInfoLines);
}

TEST_F(PlcFileTest, InputAndDifferentialContactKeepTheirOwnSymbols)
{
    PlcState state;
    place(state.LadderCells, 1, 1, 0x10, 1);                      // I1
    place(state.LadderCells, 2, 1, PlcCode::DifferentialOpen, 1); // D1, after I1 in the file
    setSymbol(state.LadderCells, 1, 1, QStringLiteral("Start"));
    setSymbol(state.LadderCells, 2, 1, QStringLiteral("Stop"));
    const QString file = write(state, QStringLiteral("i-and-d.Q740PLC"), false);

    PlcFileContent content;
    ASSERT_TRUE(LoadPlcFile(file, content, 1, prompt));
    PlcState read;
    // A symbol already in the table is replaced by the file's, not kept.
    read.InputSymbols.setText(InputSymbolKind::Input, 1, QStringLiteral("old"));
    ApplyPlcFileContent(read, content);
    EXPECT_EQ(read.InputSymbols.text(InputSymbolKind::Input, 1), QStringLiteral("Start"));
    EXPECT_EQ(read.InputSymbols.text(InputSymbolKind::Differential, 1), QStringLiteral("Stop"));
    EXPECT_EQ(read.LadderCells.cell(1, 1).CellSymbol, QStringLiteral("Start"));
    EXPECT_EQ(read.LadderCells.cell(2, 1).CellSymbol, QStringLiteral("Stop"));
}

TEST_F(PlcFileTest, CommaAndSemicolonInASymbolAreWrittenAsBlanks)
{
    PlcCellGrid cells{};
    // Code 0x40 is written as 64 in decimal, as the expected line shows.
    cells[3][5] = makeCell(0x40, 2);
    cells[3][5].CellSymbol = QStringLiteral("a,b;c");
    const QStringList lines = PlcFileLines(cells, nullptr, QStringLiteral("x"));
    // Commas and semicolons would end the symbol field early, so each is written as a blank, and
    // the blank is what reads back.
    EXPECT_TRUE(lines.contains(QStringLiteral("5,64,2,0,0,0,0,0,0,0,0,0,0,0,0,a b c;")));

    const QString file = path(QStringLiteral("comma.Q740PLC"));
    ASSERT_TRUE(WritePlcFileLines(file, lines));
    PlcFileContent content;
    ASSERT_TRUE(LoadPlcFile(file, content, 1, prompt));
    EXPECT_EQ(content.Cells[3][5].CellSymbol, QStringLiteral("a b c"));
}

TEST_F(PlcFileTest, AnEmptyCoilCellIsWrittenAsEmpty)
{
    PlcCellGrid cells{};
    cells[1][7] = makeCell(PlcCode::RelayNormal, 0);
    const QStringList lines = PlcFileLines(cells, nullptr, QStringLiteral("x"));
    // Index 12 is column 7 of rung 1: five header lines come before it, then [RUNG START] at index
    // 5 and columns 1 to 7 at indexes 6 to 12. An empty relay coil cell is written with type 255.
    EXPECT_EQ(lines[5 + 7], QStringLiteral("7,255,0,0,0,0,0,0,0,0,0,0,0,0,0,;"));
}

TEST_F(PlcFileTest, ProjectTextsAreCutToTheirLimits)
{
    PlcProjectInfo info;
    // The project name and user name are cut to 60 characters and an information line to 80.
    info.ProjectName = QString(70, QLatin1Char('n'));
    info.UserName = QString(61, QLatin1Char('u'));
    info.InfoLines[19] = QString(90, QLatin1Char('i'));
    const QStringList lines = PlcFileLines(PlcCellGrid{}, &info, QStringLiteral("x"));
    // indexOf gives -1 when the header is missing, which the assertion below stops before any
    // indexing.
    const qsizetype name = lines.indexOf(QStringLiteral("[PROJECT NAME]"));
    ASSERT_GT(name, 0);
    EXPECT_EQ(lines[name + 1], QString(60, QLatin1Char('n')));
    // The user name's text is three lines down, because the [USER NAME] header sits between the
    // two names.
    EXPECT_EQ(lines[name + 3], QString(60, QLatin1Char('u')));
    // The twentieth information line is the second to last, since the final empty line follows it.
    EXPECT_EQ(lines[lines.size() - 2], QString(80, QLatin1Char('i')));
    EXPECT_EQ(lines.last(), QString()) << "a final empty line";
}

// ---- Reading -------------------------------------------------------------------------------------

TEST_F(PlcFileTest, FileWithoutProjectSectionsLeavesTheInformationEmpty)
{
    PlcState state;
    buildHandLadder(state);
    const QString file = write(state, QStringLiteral("plain.Q740PLC"), false);
    EXPECT_FALSE(readBytes(file).contains("[PROJECT NAME]"));
    PlcFileContent content;
    ASSERT_TRUE(LoadPlcFile(file, content, 1, prompt));
    EXPECT_EQ(content.Info, PlcProjectInfo{});
    // The state still holds the project name set by buildHandLadder, so emptiness afterwards shows
    // the information is replaced, not merged.
    ApplyPlcFileContent(state, content);
    EXPECT_TRUE(state.PlcProjectName.isEmpty());
    EXPECT_TRUE(state.PlcInfoLines[0].isEmpty());
}

TEST_F(PlcFileTest, RungsTheFileLacksAreEmptyNotTheOldLadder)
{
    PlcState written;
    for (int rung = 1; rung <= 80; ++rung)
        place(written.LadderCells, rung, 7, 0x10, quint8(1 + rung % 15));
    QStringList lines = PlcFileLines(CopyCells(written.LadderCells), nullptr, QStringLiteral("x"));
    // Header and rungs 1 to 40 only.
    lines = lines.mid(0, 5 + 40 * 9);
    const QString file = path(QStringLiteral("half.Q740PLC"));
    ASSERT_TRUE(WritePlcFileLines(file, lines));

    PlcState state;
    // An old element in every rung's first column shows the load replaces the whole ladder rather
    // than laying the file over it.
    for (int rung = 1; rung <= 80; ++rung)
        place(state.LadderCells, rung, 1, 0x10, 1);
    PlcFileContent content;
    ASSERT_TRUE(LoadPlcFile(file, content, 1, prompt));
    ApplyPlcFileContent(state, content);
    EXPECT_EQ(state.LadderCells.cell(40, 7), written.LadderCells.cell(40, 7));
    EXPECT_EQ(state.LadderCells.cell(40, 1).CellType, PlcCode::Empty) << "the file's own empty cell";
    for (int rung = 41; rung <= 80; ++rung)
        for (int column = 1; column <= 7; ++column)
            ASSERT_EQ(state.LadderCells.cell(rung, column), PlcCell()) << rung << "/" << column;
}

TEST_F(PlcFileTest, LfOnlyFileReadsAsCrLf)
{
    const QByteArray lf = readBytes(dataFile(QStringLiteral("plc-reader-lf-only.Q740PLC")));
    ASSERT_FALSE(lf.contains('\r'));
    QByteArray crlf = lf;
    // Replacing every LF is a correct conversion only because the file has no CR, as asserted just
    // above.
    crlf.replace("\n", "\r\n");
    PlcFileContent fromLf, fromCrLf;
    TextFileReader lfReader, crlfReader;
    lfReader.setData(lf);
    crlfReader.setData(crlf);
    // ReadPlcFile reads from an in-memory reader without a prompt and gives 0 when the file is
    // accepted.
    ASSERT_EQ(ReadPlcFile(lfReader, fromLf, 1), 0);
    ASSERT_EQ(ReadPlcFile(crlfReader, fromCrLf, 1), 0);
    EXPECT_EQ(fromLf.Cells, fromCrLf.Cells);
    EXPECT_EQ(fromLf.Info, fromCrLf.Info);
    EXPECT_EQ(fromLf.Cells[1][1].CellSymbol, QStringLiteral("Start"));
    EXPECT_EQ(fromLf.Info.ProjectName, QStringLiteral("Ünits"));
    EXPECT_EQ(fromLf.Info.InfoLines[0], QStringLiteral("a"));
    EXPECT_EQ(fromLf.Info.InfoLines[2], QStringLiteral("c"));
}

TEST_F(PlcFileTest, MissingFileIsAFileError)
{
    PlcFileContent content;
    // The expected message is registered before the load, because the load shows it.
    prompt.expect(QStringLiteral("FILE ERROR!"));
    EXPECT_FALSE(LoadPlcFile(path(QStringLiteral("none.Q740PLC")), content, 1, prompt));
}

// The bound on lines: a full file (every rung and the project sections) padded with empty lines
// to the most a file may have reads as without them; one line more is refused with "FILE ERROR!" and gives nothing.
TEST_F(PlcFileTest, AFileOfTheMostLinesReadsAndOneMoreIsAFileError)
{
    const QString golden = dataFile(QStringLiteral("plc-golden.Q740PLC"));
    PlcFileContent unpadded;
    ASSERT_TRUE(LoadPlcFile(golden, unpadded, 1, prompt));
    const QByteArray written = readBytes(golden);
    ASSERT_TRUE(written.endsWith("\r\n"));
    // The file ends with CR LF, so its count of LF is its count of lines.
    const qsizetype lines = written.count('\n');
    ASSERT_LT(lines, kPlcFileMaxLines);
    const QString file = path(QStringLiteral("long.Q740PLC"));
    const auto put = [&file](const QByteArray &bytes) {
        QFile out(file);
        return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
    };

    // Padding with kPlcFileMaxLines - lines empty lines brings the file to exactly the largest
    // allowed line count.
    ASSERT_TRUE(put(written + QByteArray("\r\n").repeated(kPlcFileMaxLines - lines)));
    PlcFileContent content;
    ASSERT_TRUE(LoadPlcFile(file, content, 1, prompt));
    EXPECT_EQ(content.Cells, unpadded.Cells);
    EXPECT_EQ(content.Info, unpadded.Info);

    // One empty line more than the padding above, so the file is one line over the bound.
    ASSERT_TRUE(put(written + QByteArray("\r\n").repeated(kPlcFileMaxLines - lines + 1)));
    prompt.expect(QStringLiteral("FILE ERROR!"));
    EXPECT_FALSE(LoadPlcFile(file, content, 1, prompt));
    // content still held the padded file's cells from the load above, so this equality shows a
    // refused load clears them.
    EXPECT_EQ(content.Cells, PlcFileContent{}.Cells);
    // No expected message is left, so the error was actually shown.
    EXPECT_EQ(prompt.pendingCount(), 0);
}

struct ReaderCase
{
    // name becomes the test's suffix through the name generator below, so it must be unique.
    const char *name;
    const char *file;
    const char *error; // null: read without error
};

class PlcFileReaderCase : public PlcFileTest, public ::testing::WithParamInterface<ReaderCase>
{
};

TEST_P(PlcFileReaderCase, ReadsOrRefusesWithItsMessage)
{
    const ReaderCase &c = GetParam();
    // The message is expected only for refused files; an accepted file should show nothing.
    if (c.error)
        prompt.expect(QString::fromUtf8(c.error));
    PlcFileContent content;
    // The load must succeed exactly when no error is given for the case.
    EXPECT_EQ(LoadPlcFile(dataFile(QString::fromLatin1(c.file)), content, 1, prompt), c.error == nullptr);
    if (c.error) {
        // Exactly one prompt, so a refusal shows a single message and no follow-up.
        ASSERT_EQ(prompt.shown().size(), 1);
        EXPECT_EQ(prompt.shown().front().text, QString::fromUtf8(c.error)) << "the whole text, as spelled";
        EXPECT_EQ(prompt.shown().front().icon, PromptIcon::Error);
        EXPECT_EQ(content.Cells, PlcFileContent().Cells) << "nothing half-read is handed on";
        EXPECT_TRUE(content.Symbols.empty());
    }
}

// The generator returns each case's name, and Google Test requires these names to be unique and
// made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, PlcFileReaderCase,
    ::testing::Values(ReaderCase{"Letter", "plc-reader-letter.Q740PLC", "Cell data not valid!"},
                      ReaderCase{"SixteenthComma", "plc-reader-16th-comma.Q740PLC", "Cell data range exceeded!"},
                      ReaderCase{"NoSemicolon", "plc-reader-no-semicolon.Q740PLC", "Not enough cell data!"},
                      ReaderCase{"EightyOneRungs", "plc-reader-81-rungs.Q740PLC", "Maximum number of rungs exceeded!"},
                      ReaderCase{"Column8", "plc-reader-column-8.Q740PLC", "Rung column out of range!"},
                      ReaderCase{"Column0", "plc-reader-column-0.Q740PLC", "Rung column out of range!"},
                      ReaderCase{"Type256", "plc-reader-type-256.Q740PLC", "Cell ID out of range!"},
                      ReaderCase{"UnknownCoilCode", "plc-reader-unknown-coil-code.Q740PLC", "Cell ID out of range!"},
                      ReaderCase{"RelayCoil3", "plc-reader-relay-coil-3.Q740PLC", "Cell input number of range!"},
                      ReaderCase{"Input7", "plc-reader-input-7.Q740PLC", "Cell input number of range!"},
                      ReaderCase{"Input0", "plc-reader-input-0.Q740PLC", "Cell input number of range!"},
                      ReaderCase{"ErrorOnLastLine", "plc-reader-error-last-line.Q740PLC", "Not enough cell data!"},
                      ReaderCase{"RelayCoil9", "plc-reader-relay-coil-9.Q740PLC", nullptr},
                      ReaderCase{"ConnectorAnyNumber", "plc-reader-connector-any-number.Q740PLC", nullptr},
                      ReaderCase{"ShortLineWithSemicolon", "plc-reader-short-line-semicolon.Q740PLC", nullptr},
                      ReaderCase{"LowerCaseHeader", "plc-reader-lower-case-header.Q740PLC", nullptr},
                      ReaderCase{"TwentyFiveInfoLines", "plc-reader-25-info-lines.Q740PLC", nullptr},
                      ReaderCase{"SeventyCharacterName", "plc-reader-70-character-name.Q740PLC", nullptr},
                      ReaderCase{"BlanksAround", "plc-reader-blanks-around.Q740PLC", nullptr},
                      ReaderCase{"HugeNumbers", "plc-reader-huge-numbers.Q740PLC", nullptr},
                      ReaderCase{"LfOnly", "plc-reader-lf-only.Q740PLC", nullptr},
                      ReaderCase{"Golden", "plc-golden.Q740PLC", nullptr}),
    [](const ::testing::TestParamInfo<ReaderCase> &info) { return std::string(info.param.name); });

// What the accepted reader cases hold.
class PlcFileReadTest : public PlcFileTest
{
protected:
    // A refused file records a non-fatal failure naming the file, and whatever the content then
    // holds is returned.
    PlcFileContent read(const char *file)
    {
        PlcFileContent content;
        EXPECT_TRUE(LoadPlcFile(dataFile(QString::fromLatin1(file)), content, 1, prompt)) << file;
        return content;
    }
};

TEST_F(PlcFileReadTest, RelayCoilNineFilesItsSymbolUnderQ1)
{
    const PlcFileContent c = read("plc-reader-relay-coil-9.Q740PLC");
    // The cell keeps type 0 and number 9 as read; only its symbol table entry is moved to relay 1.
    EXPECT_EQ(c.Cells[1][7].CellType, 0);
    EXPECT_EQ(c.Cells[1][7].ElementNumber, 9);
    ASSERT_EQ(c.Symbols.size(), 1u);
    EXPECT_EQ(c.Symbols[0], (PlcFileSymbol{true, OutputSymbolKind::Relay, 1, QStringLiteral("Pump")}));
}

TEST_F(PlcFileReadTest, ConnectorsTakeAnyNumber)
{
    const PlcFileContent c = read("plc-reader-connector-any-number.Q740PLC");
    // Connector numbers such as 200 and 77 are kept as read.
    EXPECT_EQ(c.Cells[1][2], makeCell(20, 200));
    EXPECT_EQ(c.Cells[1][4], makeCell(29, 77));
    EXPECT_TRUE(c.Symbols.empty()) << "connectors have no symbol table";
}

TEST_F(PlcFileReadTest, ShortLineEndedBySemicolonIsSkipped)
{
    const PlcFileContent c = read("plc-reader-short-line-semicolon.Q740PLC");
    EXPECT_EQ(c.Cells[1][1].CellSymbol, QStringLiteral("Kept"));
    EXPECT_EQ(c.Cells[1][3], PlcCell()) << "the short line set nothing";
    EXPECT_EQ(c.Cells[1][5], makeCell(0x40, 4));
}

TEST_F(PlcFileReadTest, LowerCaseRungStartIsNoHeader)
{
    const PlcFileContent c = read("plc-reader-lower-case-header.Q740PLC");
    // Its cell lines stand outside any rung; the next real rung is rung 1.
    EXPECT_EQ(c.Cells[1][1].CellType, 0x90);
    EXPECT_EQ(c.Cells[1][1].CellSymbol, QStringLiteral("Second"));
    EXPECT_EQ(c.Cells[2][1], PlcCell());
    for (const PlcFileSymbol &s : c.Symbols)
        EXPECT_NE(s.Text, QStringLiteral("Lost"));
}

TEST_F(PlcFileReadTest, InfoKeepsTwentyLinesIncludingEmptyOnes)
{
    // The file has 25 information lines; only the first twenty are kept.
    const PlcFileContent c = read("plc-reader-25-info-lines.Q740PLC");
    EXPECT_EQ(c.Info.ProjectName, QStringLiteral("Press line"));
    EXPECT_EQ(c.Info.UserName, QStringLiteral("J. Doe"));
    EXPECT_EQ(c.Info.InfoLines[0], QStringLiteral("Line 1"));
    EXPECT_EQ(c.Info.InfoLines[2], QString()) << "an empty line is a line";
    EXPECT_EQ(c.Info.InfoLines[19], QStringLiteral("Line 20"));
}

TEST_F(PlcFileReadTest, NamesKeepSixtyCharactersUntrimmedAndLinesEighty)
{
    const PlcFileContent c = read("plc-reader-70-character-name.Q740PLC");
    EXPECT_EQ(c.Info.ProjectName, QString(60, QLatin1Char('N')));
    // The user name keeps its surrounding blanks.
    EXPECT_EQ(c.Info.UserName, QStringLiteral("  Ann  "));
    EXPECT_EQ(c.Info.InfoLines[0], QString(80, QLatin1Char('x')));
    EXPECT_EQ(c.Info.InfoLines[1], QString()) << "the final empty line is taken as the second";
}

TEST_F(PlcFileReadTest, BlanksAroundHeadersAndCellLinesAreIgnored)
{
    const PlcFileContent c = read("plc-reader-blanks-around.Q740PLC");
    EXPECT_EQ(c.Cells[1][1].ElementNumber, 4);
    EXPECT_EQ(c.Cells[1][1].CellSymbol, QStringLiteral("Padded"));
}

TEST_F(PlcFileReadTest, DataBytesKeepTheirLowEightBitsOfLongNumbers)
{
    const PlcFileContent c = read("plc-reader-huge-numbers.Q740PLC");
    // 10^60 - 1 is 255 modulo 256 (10^60 is a multiple of 256).
    EXPECT_EQ(c.Cells[1][7].DataBytes[0], 255);
    EXPECT_EQ(c.Cells[1][7].DataBytes[1], 0);
    EXPECT_EQ(c.Cells[1][7].DataBytes[2], 255);
}

TEST_F(PlcFileReadTest, ModeZeroValidatesWithoutStoringCells)
{
    PlcFileContent content;
    // In mode 0 the file is still checked and its symbols gathered, but no cell is stored.
    ASSERT_TRUE(LoadPlcFile(dataFile(QStringLiteral("plc-reader-relay-coil-9.Q740PLC")), content, 0, prompt));
    EXPECT_EQ(content.Cells, PlcFileContent().Cells);
    EXPECT_EQ(content.Symbols.size(), 1u);
}

// ---- Lines and fields ----------------------------------------------------------------------------

TEST(PlcFileLineTest, TrimRemovesBlanksOnly)
{
    // Both trims remove blanks only, so the tab at the front stays.
    QString s = QStringLiteral("  \tA B  ");
    TrimLeadingSpaces(s);
    EXPECT_EQ(s, QStringLiteral("\tA B  "));
    TrimTrailingSpaces(s);
    EXPECT_EQ(s, QStringLiteral("\tA B"));
    // A string of blanks trims to empty.
    QString blanks = QStringLiteral("    ");
    TrimLeadingSpaces(blanks);
    EXPECT_TRUE(blanks.isEmpty());
}

TEST(PlcFileLineTest, SplitCellLineResults)
{
    struct Case
    {
        const char *line;
        int result;
    };
    // 0 is an accepted line. Text after the symbol's semicolon is ignored and the semicolon may be
    // left out, but a comma inside the symbol gives 2. Too few fields give 7 with a semicolon and
    // 3 without, and a sign or a blank in a number field gives 1.
    const Case cases[] = {
        {"", 4},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,sym;", 0},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,sym;after;,", 0},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,sym", 0},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,s,y", 2},
        {"1,2,3;", 7},
        {"1,2,3", 3},
        {"1,2,-3,4,5,6,7,8,9,10,11,12,13,14,15,x;", 1},
        {"1, 2,3,4,5,6,7,8,9,10,11,12,13,14,15,x;", 1},
    };
    for (const Case &c : cases) {
        std::array<QString, 16> fields;
        EXPECT_EQ(PlcFileParser::SplitCellLine(QString::fromLatin1(c.line), fields), c.result) << c.line;
    }
    std::array<QString, 16> fields;
    // Fifteen commas leave every number field empty and then a 60-character symbol.
    ASSERT_EQ(PlcFileParser::SplitCellLine(QStringLiteral(",,,,,,,,,,,,,,,") + QString(60, QLatin1Char('s')), fields), 0);
    EXPECT_TRUE(fields[0].isEmpty()) << "an empty number field";
    EXPECT_EQ(fields[15].size(), 50) << "a field keeps 50 characters";
}

TEST(PlcFileLineTest, EmptyNumberFieldsCountAsZero)
{
    PlcFileContent content;
    // Mode 1 makes the parser store cells into content as lines are fed to it one by one.
    PlcFileParser parser(content, 1);
    ASSERT_EQ(parser.ParsePlcFileLine(QStringLiteral("[RUNG START]")), PlcFileLine::RungStart);
    EXPECT_EQ(parser.ParsePlcFileLine(QStringLiteral("1,,,,,,,,,,,,,,,;")), PlcFileLine::ValidCell);
    // Cells[1][1] is column 1 of the first rung opened above.
    EXPECT_EQ(content.Cells[1][1], makeCell(0, 0));
    // A line of blanks is plain text, not an error, even inside a rung.
    EXPECT_EQ(parser.ParsePlcFileLine(QStringLiteral("   ")), PlcFileLine::Text);
    EXPECT_EQ(parser.ParsePlcFileLine(QStringLiteral("[RUNG END]")), PlcFileLine::RungEnd);
    // After [RUNG END] the parser is outside a rung, so a well-formed cell line counts as text and
    // stores nothing.
    EXPECT_EQ(parser.ParsePlcFileLine(QStringLiteral("1,16,1,0,0,0,0,0,0,0,0,0,0,0,0,x;")), PlcFileLine::Text)
        << "a cell line outside a rung";
}

// ---- Saving ------------------------------------------------------------------------------------

struct SaveCase
{
    const char *name;
    // question is the button the scripted prompt answers the save question with.
    PromptButton question;
    // dialogShown is whether the information dialog must have run.
    bool dialogShown;
    bool dialogAccepts;
    // sections is whether the written file must hold the project sections.
    bool sections;
};

class PlcFileSaveCase : public PlcFileTest, public ::testing::WithParamInterface<SaveCase>
{
};

TEST_P(PlcFileSaveCase, ProjectSectionsOnlyAfterAnAcceptedDialog)
{
    const SaveCase &c = GetParam();
    PlcState state;
    buildHandLadder(state);
    // Registering the question with a button makes the scripted prompt answer with that button.
    prompt.expect(QStringLiteral("Would you like to change or view the project information before saving this file?"),
                  c.question);
    bool shown = false;
    const QString file = path(QStringLiteral("saved.Q740PLC"));
    ASSERT_TRUE(SavePlcFile(state, file, prompt,
                            [&] {
                                shown = true;
                                // The dialog stores what was typed only when accepted.
                                if (c.dialogAccepts)
                                    state.PlcProjectName = QStringLiteral("Typed");
                                // The return value tells the save whether the dialog was accepted.
                                return c.dialogAccepts;
                            },
                            fixedDate()));
    EXPECT_EQ(shown, c.dialogShown);
    const QByteArray bytes = readBytes(file);
    // "Typed" appears only when the dialog was accepted, so this checks both that the sections
    // were written and that they were taken from the state after the dialog.
    EXPECT_EQ(bytes.contains("[PROJECT NAME]\r\nTyped\r\n"), c.sections);
    EXPECT_EQ(bytes.contains("[INFO]"), c.sections);
    // The DATE line comes from fixedDate whether or not sections are written.
    EXPECT_TRUE(bytes.contains("DATE       : 3/7/26\r\n"));
}

// Yes followed by a cancelled dialog writes no sections, just as No does, even though the dialog
// was shown.
INSTANTIATE_TEST_SUITE_P(Answers, PlcFileSaveCase,
                         ::testing::Values(SaveCase{"No", PromptButton::No, false, false, false},
                                           SaveCase{"YesAccepted", PromptButton::Yes, true, true, true},
                                           SaveCase{"YesCancelled", PromptButton::Yes, true, false, false}),
                         [](const ::testing::TestParamInfo<SaveCase> &info) { return std::string(info.param.name); });

TEST_F(PlcFileTest, FailedSaveKeepsTheOldFileAndSaysSo)
{
    // The old file lies on a full small disk or in a folder without write permission.
    UnwritableFile old(QByteArrayLiteral("old contents\r\n"));
    // Without a place that refuses the save, the test is skipped rather than passed.
    if (!old.available())
        GTEST_SKIP() << "no place here that refuses a save";
    PlcState state;
    buildHandLadder(state);
    // The expectations are chained in order: the save question answered No, then the error
    // message.
    prompt.expect(QStringLiteral("Would you like"), PromptButton::No).expect(QStringLiteral("FILE ERROR!"));
    // An empty dialog function is passed; with No as the answer the dialog is not shown.
    EXPECT_FALSE(SavePlcFile(state, old.path(), prompt, {}, fixedDate()));
    // The old contents are read back byte for byte after the refused save.
    EXPECT_EQ(old.contents(), QByteArray("old contents\r\n"));
}

// ---- Project information ---------------------------------------------------------------------

TEST(PlcProjectInformationTest, FifthLineAloneComesBackAsTwentyLines)
{
    PlcState state;
    state.PlcInfoLines[4] = QStringLiteral("fifth");
    // Load joins the twenty stored lines with LF into the memo text.
    const PlcProjectInformationValues shown = PlcProjectInformation::LoadPlcProjectInfo(state);
    // Four empty lines, the fifth line and fifteen empty lines make twenty lines joined by 4 + 15
    // = 19 line feeds.
    EXPECT_EQ(shown.Information, QStringLiteral("\n\n\n\nfifth") + QString(15, QLatin1Char('\n')));
    // Storing the memo splits it back on LF into the same twenty slots.
    PlcProjectInformation::StorePlcProjectInfo(state, shown);
    EXPECT_EQ(state.PlcInfoLines[4], QStringLiteral("fifth"));
    for (int i = 0; i < 20; ++i) {
        if (i != 4) {
            EXPECT_TRUE(state.PlcInfoLines[std::size_t(i)].isEmpty()) << i;
        }
    }
}

TEST(PlcProjectInformationTest, EmptyLinesShowAnEmptyMemo)
{
    PlcState state;
    state.PlcProjectName = QStringLiteral("P");
    const PlcProjectInformationValues shown = PlcProjectInformation::LoadPlcProjectInfo(state);
    // With every line empty the memo is empty, not nineteen line feeds.
    EXPECT_TRUE(shown.Information.isEmpty());
    EXPECT_EQ(shown.ProjectName, QStringLiteral("P"));
}

TEST(PlcProjectInformationTest, StoreCutsLinesAndNames)
{
    PlcState state;
    state.PlcInfoLines[19] = QStringLiteral("old");
    QStringList memo;
    // Twenty-five memo lines, five more than can be stored.
    for (int i = 1; i <= 25; ++i)
        memo << QStringLiteral("L%1").arg(i);
    memo[0] = QString(100, QLatin1Char('x'));
    PlcProjectInformation::StorePlcProjectInfo(
        state, {QString(70, QLatin1Char('p')), QString(61, QLatin1Char('u')), memo.join(QLatin1Char('\n'))});
    EXPECT_EQ(state.PlcInfoLines[0], QString(80, QLatin1Char('x')));
    EXPECT_EQ(state.PlcInfoLines[19], QStringLiteral("L20"));
    EXPECT_EQ(state.PlcProjectName.size(), 60);
    EXPECT_EQ(state.PlcUserName.size(), 60);

    // A one-line memo clears the old twentieth line, L20, from the first store.
    PlcProjectInformation::StorePlcProjectInfo(state, {QString(), QString(), QStringLiteral("one")});
    EXPECT_EQ(state.PlcInfoLines[0], QStringLiteral("one"));
    EXPECT_TRUE(state.PlcInfoLines[19].isEmpty()) << "missing lines become empty";
}

} // namespace
} // namespace q740::test
