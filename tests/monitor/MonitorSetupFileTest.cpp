// The monitor setup file without a window: the file written for a known set-up byte for byte, each
// reader case with its fixture file and messages, and the Open and Save commands on a panel double.

#include "MonitorFileFixture.h"

#include "model/VersionDefinitions.h"
#include "platform/TextFile.h"
#include "support/ScopedFileSizeLimit.h"

#include <QDir>

#include <optional>
#include <unistd.h>
#include <vector>

namespace q740::test {
namespace {

using Rows = std::array<int, kMeterCount>;
using Kinds = std::array<int, kMeterCount>;

// Fixture file that the writer must reproduce byte for byte. It is also read before each reader
// case to set the reader's kept rows.
const QString kGolden = QStringLiteral("monitor-golden.Q7M");

// ---- Writing -------------------------------------------------------------------------------------

TEST_F(MonitorFileTest, GoldenFileByteForByteAndReadBack)
{
    const QString target = path(QStringLiteral("golden.Q7M"));
    QString error;
    ASSERT_TRUE(WriteMonitorFile(target, goldenSetup(), &error)) << error.toStdString();
    const QByteArray written = readBytes(target);
    EXPECT_EQ(written, readBytes(monitorDataFile(kGolden)));
    // 34 CR LF pairs and 34 LF in all means no bare LF: the file has exactly 34 lines, each ending
    // in CR LF.
    EXPECT_EQ(written.count("\r\n"), 34);
    EXPECT_EQ(written.count('\n'), 34) << "every line ends with CR LF";

    // A fresh reader reads the written file back. Its meter kinds are Currency values, so they are
    // truncated before being compared with the integer kinds.
    MonitorFileReader reader(m_prompt);
    ASSERT_TRUE(reader.ReadMonitorFile(target));
    EXPECT_EQ(reader.FileSignalRows, goldenSetup().SignalRows);
    for (int n = 1; n <= kMeterCount; ++n)
        EXPECT_EQ(reader.FileMeterKinds[std::size_t(n - 1)].truncated(), goldenSetup().MeterKinds[std::size_t(n - 1)]);
    // Reading also sets the drive file parser's flash number and model code, which must equal the
    // drive state the writer used.
    EXPECT_EQ(driveFileParser().FileFlashNumber, driveState().SelectedFlashNo);
    EXPECT_EQ(driveFileParser().FileDriveModelCode, driveState().DriveModelCode);
}

TEST_F(MonitorFileTest, EntryLinesAreRightAlignedAndAnInvalidRowIsWrittenAsRowOne)
{
    MonitorSetupSelection s = goldenSetup();
    // -1, 0 and 99999 all come out as NotUsd, while Current comes out as OtpCur.
    s.SignalRows = {-1, 0, 99999, MonitorRow::Current};
    // Node indexes are written as given, right-aligned to width two: -1 gives "-1", 10 gives "10"
    // and 0 gives " 0".
    s.NodeIndexes = {-1, 10, 0, 3};
    const QStringList lines = MonitorFileLines(s, QStringLiteral("3/14/26"), QStringLiteral("Q740-2001"), 130);
    ASSERT_EQ(lines.size(), 34);
    EXPECT_EQ(lines[25], QStringLiteral("S1=NotUsd;S2=NotUsd;S3=NotUsd;S4=OtpCur;"));
    EXPECT_EQ(lines[29], QStringLiteral("N1=-1;N2=10;N3= 0;N4= 3;"));
    // Four entries of six characters each, such as "M1= 0;", make the 24-character meter line.
    EXPECT_EQ(lines[33], QStringLiteral("M1= 0;M2= 3;M3= 0;M4= 4;"));
    EXPECT_EQ(lines[33].size(), 24);
    EXPECT_EQ(lines[21], QStringLiteral("130"));
    EXPECT_EQ(lines[3], QStringLiteral("DATE       : 3/14/26"));
}

TEST_F(MonitorFileTest, DateFollowsTheLocalesShortFormat)
{
    // Fixes the date to 14 March 2026 and the locale to German, whose short date format gives
    // "14.03.26".
    SetFileDateSource({[] { return QDate(2026, 3, 14); }, QLocale(QLocale::German, QLocale::Germany)});
    const QString target = path(QStringLiteral("de.Q7M"));
    ASSERT_TRUE(WriteMonitorFile(target, goldenSetup()));
    TextFileReader text;
    ASSERT_TRUE(text.open(target));
    QString line;
    // Reads four lines, so line holds the fourth one, the DATE line, matching lines[3] above.
    for (int i = 0; i < 4; ++i)
        text.readLine(line);
    EXPECT_EQ(line, QStringLiteral("DATE       : 14.03.26"));
}

// ---- Reading -------------------------------------------------------------------------------------

struct Expected
{
    // A message expected from the reader, in the order shown.
    const char *text;
    // The button the scripted prompt answers with.
    PromptButton answer = PromptButton::Ok;
};

struct ReaderCase
{
    const char *name;
    const char *file;
    std::vector<Expected> prompts;
    // Whether the file is applied to the panel. When false, the panel and the reader's kept values
    // must stay unchanged.
    bool opens;
    Rows rows{};              // the panel's signal rows afterwards (opened files only)
    Kinds kinds{};            // the panel's meter kinds afterwards (opened files only)
    Rows fileRows{};          // FileSignalRows afterwards (opened files only)
    // 0 leaves FileErrorLine unchecked; any other value must equal the line the parser reports.
    int errorLine = 0;
};

// Every meter starts on Current with kind 1, so any value a file applies shows as a change.
constexpr Rows kStartRows{MonitorRow::Current, MonitorRow::Current, MonitorRow::Current, MonitorRow::Current};
constexpr Kinds kStartKinds{1, 1, 1, 1};
// What the golden file, read before each case, leaves in FileSignalRows.
constexpr Rows kGoldenRows{MonitorRow::Frequency, MonitorRow::NotUsed, MonitorRow::Current, MonitorRow::NotUsed};

class MonitorReaderCase : public MonitorFileTest, public ::testing::WithParamInterface<ReaderCase>
{
};

TEST_P(MonitorReaderCase, OpensOrLeavesThePanelAsItWas)
{
    const ReaderCase &c = GetParam();
    // The rows of the last file read are kept for meters a file leaves out.
    ASSERT_TRUE(m_commands.reader().ReadMonitorFile(monitorDataFile(kGolden)));
    // Golden gives rows F, N, C, N. Meters left out by a later file take these rows, as in
    // OlderNumbers.
    ASSERT_EQ(m_commands.reader().FileSignalRows, kGoldenRows);
    m_host.setup.SignalRows = kStartRows;
    m_host.setup.MeterKinds = kStartKinds;
    // Snapshot of the panel before the open, used by the rejected cases.
    const MonitorSetupSelection before = m_host.setup;
    const std::array<Currency, kMeterCount> kindsBefore = m_commands.reader().FileMeterKinds;

    // The open dialog is answered with the case's fixture file, and each expected message is
    // queued with its answer.
    m_prompt.expectFile(monitorDataFile(QLatin1String(c.file)));
    for (const Expected &prompt : c.prompts)
        m_prompt.expect(QString::fromUtf8(prompt.text), prompt.answer);
    m_commands.Loadsetup1Click();

    // The count is checked first, and all texts are printed on failure, so a missing or extra
    // message is easy to see.
    ASSERT_EQ(m_prompt.shownTexts().size(), qsizetype(c.prompts.size()))
        << m_prompt.shownTexts().join(QLatin1Char('|')).toStdString();
    for (std::size_t i = 0; i < c.prompts.size(); ++i)
        EXPECT_EQ(m_prompt.shownTexts()[qsizetype(i)], QString::fromUtf8(c.prompts[i].text)) << i;
    if (c.errorLine) {
        EXPECT_EQ(driveFileParser().FileErrorLine, c.errorLine);
    }
    // The flag holds after every case, opened or rejected, so the open path restores it on each
    // exit.
    EXPECT_TRUE(m_units.Monitor.ShowMeterDialog);
    // A rejected file changes nothing: not the panel's rows or kinds, not the applied list, and
    // not the reader's kept rows or kinds.
    if (!c.opens) {
        EXPECT_EQ(m_host.setup.SignalRows, before.SignalRows);
        EXPECT_EQ(m_host.setup.MeterKinds, before.MeterKinds);
        EXPECT_TRUE(m_host.applied.empty());
        EXPECT_EQ(m_commands.reader().FileSignalRows, kGoldenRows) << "a rejected file leaves the kept rows";
        EXPECT_EQ(m_commands.reader().FileMeterKinds, kindsBefore);
        return;
    }
    EXPECT_EQ(m_host.setup.SignalRows, c.rows);
    EXPECT_EQ(m_host.setup.MeterKinds, c.kinds);
    EXPECT_EQ(m_commands.reader().FileSignalRows, c.fileRows);
    // Each kind is applied with the meter dialog suppressed.
    for (const FakeSetupHost::AppliedKind &applied : m_host.applied)
        EXPECT_FALSE(applied.dialogShown) << "meter " << applied.meter << " applied without the dialog";
    // Files may carry a node line, but open never copies it into the panel.
    EXPECT_EQ(m_host.setup.NodeIndexes, before.NodeIndexes) << "the node line is not applied";
}

// Short names that keep the case table readable.
constexpr int F = MonitorRow::Frequency;
constexpr int C = MonitorRow::Current;
constexpr int N = MonitorRow::NotUsed;

// Worked example, Golden: rows F, N, C, N and kinds 0, 3, 0, 4. In KindsOutsideTheFive, the meters
// whose kind is -1 or 7 keep the start kind 1.
INSTANTIATE_TEST_SUITE_P(
    Files, MonitorReaderCase,
    ::testing::Values(
        ReaderCase{"Golden", "monitor-golden.Q7M", {}, true, {F, N, C, N}, {0, 3, 0, 4}, {F, N, C, N}},
        ReaderCase{"NotUsedSignal", "monitor-reader-not-used.Q7M", {}, true, {F, N, F, C}, {2, 2, 2, 2}, {F, N, F, C}},
        // S1=2 (older number of "OtpFrq") and S2=OtpCur; meters 3 and 4 take the rows of the golden file.
        ReaderCase{"OlderNumbers", "monitor-reader-older-numbers.Q7M", {}, true, {F, C, C, N}, kStartKinds, {F, C, C, N}},
        // 11 and 12 name two rows each and "OtpFrq" too: the first in table order.
        ReaderCase{"SharedIdsTakeTheFirstRow", "monitor-reader-shared-ids.Q7M", {}, true,
                   {MonitorRow::TerminalS1, MonitorRow::TerminalS2, F, F}, kStartKinds,
                   {MonitorRow::TerminalS1, MonitorRow::TerminalS2, F, F}},
        ReaderCase{"LowerCase", "monitor-reader-lower-case.Q7M", {}, true, {C, N, F, F}, {4, 3, 2, 1}, {C, N, F, F}},
        ReaderCase{"LfOnly", "monitor-reader-lf-only.Q7M", {}, true, {F, N, C, N}, {0, 3, 0, 4}, {F, N, C, N}},
        ReaderCase{"ShortMeterLineIgnored", "monitor-reader-short-meter-line.Q7M", {}, true, {C, F, N, N}, kStartKinds,
                   {C, F, N, N}},
        ReaderCase{"NoMeterSection", "monitor-reader-no-meter-section.Q7M", {}, true, {C, F, N, N}, kStartKinds,
                   {C, F, N, N}},
        // -1 and 7 are no meter kinds: those meters keep theirs.
        ReaderCase{"KindsOutsideTheFive", "monitor-reader-kinds-outside.Q7M", {}, true, {C, F, N, N}, {1, 1, 2, 4},
                   {C, F, N, N}},
        ReaderCase{"XAtPosition13", "monitor-reader-meter-line-x.Q7M", {{"Error in line : 34 !"}}, false, {}, {}, {}, 34},
        ReaderCase{"CancelAtTheLineQuestion", "monitor-reader-meter-line-x.Q7M",
                   {{"Error in line : 34 !", PromptButton::Cancel}}, false, {}, {}, {}, 34},
        ReaderCase{"BadSignalKey", "monitor-reader-signal-key-5.Q7M", {{"Error in line : 26 !"}}, false, {}, {}, {}, 26},
        ReaderCase{"SignalsBeforeFlashNo", "monitor-reader-signals-before-flash-no.Q7M",
                   {{"Flash number Information must be set before parameter section !, file transfer aborted !"}},
                   false},
        ReaderCase{"SignalsFirst", "monitor-reader-signals-first.Q7M",
                   {{"Flash number Information must be set before parameter section !, file transfer aborted !"},
                    {"Q740 TYPE Information must be set before parameter section !, file transfer aborted !"}},
                   false},
        ReaderCase{"FlashNoOfSevenCharacters", "monitor-reader-flash-no-too-long.Q7M",
                   {{"FLASH NO. line Error, file transfer aborted !"}}, false},
        ReaderCase{"UnknownDriveType", "monitor-reader-drive-type-unknown.Q7M",
                   {{"Q740 TYPE line Error, file transfer aborted !"}}, false},
        // Without the model or the FLASH NO. a signal section is out of order: these files have none.
        ReaderCase{"NoDriveType", "monitor-reader-no-drive-type.Q7M", {{"Q740 TYPE INFORMATION MISSING !"}}, false},
        ReaderCase{"NoFlashNo", "monitor-reader-no-flash-no.Q7M", {{" FLASH NUMBER MISSING !"}}, false},
        ReaderCase{"NoSignalLine", "monitor-reader-no-signal-line.Q7M", {{" SIGNAL INFORMATION MISSING !"}}, false},
        // An abort on the last line lets the check of the whole file speak as well.
        ReaderCase{"FlashNoTooLongOnTheLastLine", "monitor-reader-flash-no-last-line.Q7M",
                   {{"FLASH NO. line Error, file transfer aborted !"}, {" FLASH NUMBER MISSING !"}}, false},
        ReaderCase{"NotAMonitorFile", "reader-not-a-project.txt", {{"Q740 TYPE INFORMATION MISSING !"}}, false},
        ReaderCase{"NoSuchFile", "monitor-reader-no-such-file.Q7M", {{"FILE ERROR!"}}, false}),
    [](const auto &info) { return std::string(info.param.name); });

// A file beyond any monitor file (the golden file, then a sparse tail past the bound) is refused
// unread with "FILE ERROR!", and the rows of the last file read stay.
TEST_F(MonitorFileTest, AFileBeyondTheBoundIsRefusedUnread)
{
    // The golden file is read first, so the reader's kept rows are known.
    MonitorFileReader reader(m_prompt);
    ASSERT_TRUE(reader.ReadMonitorFile(monitorDataFile(kGolden)));
    const QString huge = path(QStringLiteral("huge.Q7M"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(readBytes(monitorDataFile(kGolden)));
        // The file starts with the golden bytes and only its size goes one byte past
        // kMaxReadableFileBytes, so its size alone decides the refusal.
        ASSERT_TRUE(file.resize(kMaxReadableFileBytes + 1));
    }
    m_prompt.expect(QStringLiteral("FILE ERROR!"));
    EXPECT_FALSE(reader.ReadMonitorFile(huge));
    // No queued message is left over, so exactly "FILE ERROR!" was shown.
    EXPECT_EQ(m_prompt.pendingCount(), 0);
    EXPECT_EQ(reader.FileSignalRows, kGoldenRows);
}

TEST_F(MonitorFileTest, ParseMonitorLineClassifiesEachLineInItsSection)
{
    MonitorFileReader &reader = m_commands.reader();
    // Clears the section state, so the first line below falls outside any section.
    reader.resetParser();
    EXPECT_EQ(reader.ParseMonitorLine(QStringLiteral("S1=OtpFrq;")), MonitorLineKind::Ignored) << "outside a section";
    // The heading is matched without regard to case or surrounding blanks. Before the drive type
    // and flash number it is out of order, which gives the two messages seen in SignalsFirst.
    EXPECT_EQ(reader.ParseMonitorLine(QStringLiteral("  [monitor signals q740] ")), MonitorLineKind::SectionOutOfOrder);
    EXPECT_EQ(reader.outOfOrderMessages().size(), 2);
    EXPECT_EQ(reader.ParseMonitorLine(QStringLiteral("[DRIVE TYPE]")), MonitorLineKind::Ignored);
    EXPECT_EQ(reader.ParseMonitorLine(QString()), MonitorLineKind::Ignored);
    // The model name is accepted in lower case.
    EXPECT_EQ(reader.ParseMonitorLine(GetModelName(driveState().DriveModelCode).toLower()), MonitorLineKind::DriveType);
    EXPECT_EQ(reader.ParseMonitorLine(QStringLiteral("[FLASH NO.]")), MonitorLineKind::Ignored);
    // Blanks inside the value are dropped: " 1 3 0 " reads as flash number 130.
    EXPECT_EQ(reader.ParseMonitorLine(QStringLiteral(" 1 3 0 ")), MonitorLineKind::FlashNo);
    EXPECT_EQ(driveFileParser().FileFlashNumber, 130);
    // Seven characters are one too many for a flash number.
    EXPECT_EQ(reader.ParseMonitorLine(QStringLiteral("1234567")), MonitorLineKind::FlashNoTooLong);
    EXPECT_EQ(reader.ParseMonitorLine(QStringLiteral("[MONITOR SIGNALS Q740]")), MonitorLineKind::Ignored);
    EXPECT_TRUE(reader.InMonitorSignalSection);
    // Format errors: empty entries, a second "=", a key other than S, and S0, which is no meter.
    EXPECT_EQ(reader.ParseMonitorLine(QStringLiteral(";;")), MonitorLineKind::SignalFormatError);
    EXPECT_EQ(reader.ParseMonitorLine(QStringLiteral("S1=OtpFrq=2;")), MonitorLineKind::SignalFormatError);
    EXPECT_EQ(reader.ParseMonitorLine(QStringLiteral("T1=OtpFrq;")), MonitorLineKind::SignalFormatError);
    EXPECT_EQ(reader.ParseMonitorLine(QStringLiteral("S0=OtpFrq;")), MonitorLineKind::SignalFormatError);
    // Short values that are no position of an older file name nothing; an unknown id leaves the row.
    EXPECT_EQ(reader.ParseMonitorLine(QStringLiteral("SS1 = 2 ; S2=xy; S3=-1; S4=; ")), MonitorLineKind::SignalLine);
    // S1's older number 2 gives Frequency; S2 to S4 stay 0 in the pending rows.
    EXPECT_EQ(reader.pendingSignalRows(), (Rows{MonitorRow::Frequency, 0, 0, 0}));
    EXPECT_EQ(reader.ParseMonitorLine(QStringLiteral("[METER TYPE SETUP]")), MonitorLineKind::Ignored);
    // The meter heading switches sections and leaves the signal section.
    EXPECT_TRUE(reader.InMeterTypeSection);
    EXPECT_FALSE(reader.InMonitorSignalSection);
    // Shorter than the 24-character meter line, so the line is skipped rather than rejected.
    EXPECT_EQ(reader.ParseMonitorLine(QStringLiteral("M1= 1;M2= 2;M3= 3;M4=")), MonitorLineKind::Ignored)
        << "23 characters";
    // Rejected for the wrong key M5; the next line is rejected for ":" in place of the final ";".
    EXPECT_EQ(reader.ParseMonitorLine(QStringLiteral("M1= 1;M2= 2;M3= 3;M5= 4;")), MonitorLineKind::MeterTypeFormatError);
    EXPECT_EQ(reader.ParseMonitorLine(QStringLiteral("M1= 1;M2= 2;M3= 3;M4= 4:")), MonitorLineKind::MeterTypeFormatError);
    // Values are read leniently: "1." gives 1, "ab" gives zero, "-2" gives -2, and ".5" gives raw
    // 5000, that is one half at four decimals.
    EXPECT_EQ(reader.ParseMonitorLine(QStringLiteral("M1=1.;M2=ab;M3=-2;M4=.5;")), MonitorLineKind::MeterTypeLine);
    const std::array<Currency, kMeterCount> kinds{Currency::fromWhole(1), Currency(), Currency::fromWhole(-2),
                                                  Currency::fromRaw(5000)};
    EXPECT_EQ(reader.pendingMeterKinds(), kinds);
    EXPECT_EQ(reader.ParseMonitorLine(QStringLiteral("[MONITOR NETWORK NODES]")), MonitorLineKind::Ignored);
    EXPECT_EQ(reader.ParseMonitorLine(QStringLiteral("N1=-1;N2= 0;")), MonitorLineKind::Ignored);
    // Lines in the node section are not applied, but the last one is kept as FileSectionText.
    EXPECT_EQ(driveFileParser().FileSectionText, QStringLiteral("N1=-1;N2= 0;"));
}

// ---- Open ----------------------------------------------------------------------------------------

TEST_F(MonitorFileTest, OpenStopsTheLoopOnlyOnLineAndAsksForTheFile)
{
    // The open is run offline, then online, and each dialog is cancelled with an empty name.
    for (const bool online : {false, true}) {
        m_link.DriveOnline = online;
        const int stops = m_host.stops;
        m_prompt.expectFile(QString());
        m_commands.Loadsetup1Click();
        // The loop is stopped once when online and never when offline.
        EXPECT_EQ(m_host.stops - stops, online ? 1 : 0);
    }
    ASSERT_EQ(m_prompt.fileDialogs().size(), 2);
    const FileDialogRequest &dialog = m_prompt.fileDialogs().front();
    EXPECT_EQ(dialog.title, QStringLiteral("Open File"));
    // The filter is written as description and pattern, each followed by "|".
    EXPECT_EQ(dialog.filter, QStringLiteral("Q740 Monitor Files (*.Q7M)|*.Q7M|"));
    EXPECT_EQ(dialog.fileName, QStringLiteral("*.Q7M"));
    // A cancelled open shows no message.
    EXPECT_TRUE(m_prompt.shownTexts().isEmpty());
}

TEST_F(MonitorFileTest, OpenAppliesKindsWithoutTheDialogAndRestoresItsFlag)
{
    m_prompt.expectFile(monitorDataFile(kGolden));
    m_commands.Loadsetup1Click();
    // Each entry is meter, kind and whether the dialog was shown: the golden kinds 0, 3, 0, 4, all
    // without the dialog.
    const std::vector<FakeSetupHost::AppliedKind> expected{{1, 0, false}, {2, 3, false}, {3, 0, false}, {4, 4, false}};
    EXPECT_EQ(m_host.applied, expected);
    EXPECT_TRUE(m_units.Monitor.ShowMeterDialog);
}

// ---- Save ----------------------------------------------------------------------------------------

struct SaveNameCase
{
    const char *name;
    // The name answered in the save dialog.
    const char *chosen;
    // The only file that must exist afterwards.
    const char *written;
    // Whether the WrongExtension message is shown.
    bool warns;
};

class MonitorSaveName : public MonitorFileTest, public ::testing::WithParamInterface<SaveNameCase>
{
};

TEST_P(MonitorSaveName, WritesUnderTheMonitorExtension)
{
    const SaveNameCase &c = GetParam();
    // The golden set-up is saved, so the written bytes can be compared with the golden file.
    m_host.setup = goldenSetup();
    m_prompt.expectFile(path(QLatin1String(c.chosen)));
    if (c.warns)
        m_prompt.expect(QLatin1String(MonitorFileDialogText::WrongExtension));
    m_commands.Savesetup1Click(m_host.setup);
    // The loop is stopped before saving, whether or not the drive is online.
    EXPECT_EQ(m_host.stops, 1) << "the loop stops first";
    EXPECT_EQ(m_prompt.shownTexts().size(), c.warns ? 1 : 0);
    // Only the written name exists, so no file is ever created under the chosen name.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QLatin1String(c.written)});
    EXPECT_EQ(readBytes(path(QLatin1String(c.written))), readBytes(monitorDataFile(kGolden)));
}

// The extension is replaced by .Q7M. A missing extension or an exact ".Q7M" is taken silently;
// ".txt" or a lower-case ".q7m" warns; with two dots only the last suffix is replaced.
INSTANTIATE_TEST_SUITE_P(Names, MonitorSaveName,
                         ::testing::Values(SaveNameCase{"Txt", "setup.txt", "setup.Q7M", true},
                                           SaveNameCase{"NoExtension", "setup", "setup.Q7M", false},
                                           SaveNameCase{"LowerCase", "setup.q7m", "setup.Q7M", true},
                                           SaveNameCase{"Exact", "setup.Q7M", "setup.Q7M", false},
                                           SaveNameCase{"TwoDots", "my.setup.txt", "my.setup.Q7M", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(MonitorFileTest, SaveDialogProposesTheProjectsFileThenItsNameThenTheDefault)
{
    // All three dialogs are cancelled, so nothing is written.
    m_prompt.expectFile(QString());
    m_prompt.expectFile(QString());
    m_prompt.expectFile(QString());
    projectState().ProjectFileName = QStringLiteral("/work/plant.Q740Proj");
    projectState().CurrentProjectName = QStringLiteral("Plant 4");
    m_commands.Savesetup1Click(m_host.setup);
    projectState().ProjectFileName.clear();
    m_commands.Savesetup1Click(m_host.setup);
    projectState().CurrentProjectName.clear();
    m_commands.Savesetup1Click(m_host.setup);
    ASSERT_EQ(m_prompt.fileDialogs().size(), 3);
    // The project file name is proposed as it is, with its own extension. Once it is cleared, the
    // project name is proposed; once both are cleared, the default.
    EXPECT_EQ(m_prompt.fileDialogs()[0].fileName, QStringLiteral("/work/plant.Q740Proj"));
    EXPECT_EQ(m_prompt.fileDialogs()[1].fileName, QStringLiteral("Plant 4"));
    EXPECT_EQ(m_prompt.fileDialogs()[2].fileName, QStringLiteral("Q740PROJECT.Q7M"));
    EXPECT_EQ(m_prompt.fileDialogs()[2].title, QStringLiteral("Save Q740 Monitor Files"));
    EXPECT_EQ(m_prompt.fileDialogs()[2].filter, QStringLiteral("Q740 Monitor Files (*.Q7M)|*.Q7M|"));
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(MonitorFileTest, ReplaceQuestionWritesOnlyOnYes)
{
    const QString target = path(QStringLiteral("setup.Q7M"));
    const QByteArray old("[FILE INFO]\r\nthe previous set-up\r\n");
    ASSERT_TRUE(writeBytes(target, old));
    m_host.setup = goldenSetup();
    // The two sentences of the question are joined by a carriage return.
    const QString question = target + QStringLiteral(" already exists!\rDo you want to replace it?");

    m_prompt.expectFile(target).expect(question, PromptButton::No);
    m_commands.Savesetup1Click(m_host.setup);
    // Answering No leaves the old bytes untouched.
    EXPECT_EQ(readBytes(target), old);
    ASSERT_EQ(m_prompt.shown().size(), 1);
    EXPECT_EQ(m_prompt.shown()[0].text, question);
    EXPECT_EQ(m_prompt.shown()[0].icon, PromptIcon::Warning);
    EXPECT_EQ(m_prompt.shown()[0].buttons, PromptButton::Yes | PromptButton::No);

    m_prompt.expectFile(target).expect(question, PromptButton::Yes);
    m_commands.Savesetup1Click(m_host.setup);
    // Answering Yes replaces the file with exactly the golden bytes.
    EXPECT_EQ(readBytes(target), readBytes(monitorDataFile(kGolden)));
}

TEST_F(MonitorFileTest, FailedSaveSaysFileErrorAndLeavesTheOldFileWhole)
{
    const QString folder = path(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/setup.Q7M");
    const QByteArray old("[FILE INFO]\r\nthe previous set-up\r\n");
    ASSERT_TRUE(writeBytes(target, old));
    m_host.setup = goldenSetup();
    const QFileDevice::Permissions permissions = QFile::permissions(folder);
    // The owner may only read and enter the folder, so nothing new can be created in it.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    m_prompt.expectFile(target).expect(QStringLiteral("already exists!"), PromptButton::Yes).expect(QStringLiteral("FILE ERROR!"));
    {
        // A read-only folder does not stop root; a limit on the size of written files does.
        std::optional<ScopedFileSizeLimit> limit;
        if (geteuid() == 0)
            limit.emplace(200);
        m_commands.Savesetup1Click(m_host.setup);
    }
    // The permissions are restored before the checks, so the fixture's folder can be cleaned up.
    QFile::setPermissions(folder, permissions);
    EXPECT_EQ(m_prompt.shownTexts().last(), QStringLiteral("FILE ERROR!"));
    EXPECT_EQ(m_prompt.shown().last().icon, PromptIcon::Warning);
    EXPECT_EQ(readBytes(target), old);
    // Hidden files are listed too, so a dot-named temporary file would show.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("setup.Q7M")})
        << "no temporary left behind";
}

} // namespace
} // namespace q740::test
