/*
 * Checks the text the drive file writer produces. Whole files are compared byte for byte with
 * golden files, and single parameter lines are checked for their column layout, for the rows and
 * control mode column written, and for how list items are named or reported. Further tests cover
 * the project information question, failed saves and the recovery backup. Every test runs in
 * FilesTest, which fixes the date hook and a temporary folder. The local helpers turn the written
 * bytes back into CR LF lines and pick a line by its key.
 */
#include "FilesFixture.h"
#include "support/ScopedFileSizeLimit.h"

#include <QDirIterator>


namespace q740::test {
namespace {

// Splitting at CR LF leaves an empty last element when the text ends with a line end, and that
// element is dropped. For example "A\r\nB\r\n" gives ["A", "B"], not three entries.
QStringList linesOf(const QByteArray &bytes)
{
    QStringList lines = TextFileReader::decode(bytes).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Returns the first line that begins with the key followed by '='. The '=' stops key "00-0" from
// matching a line "00-05=…". With no match it returns an empty string, so the caller's comparison
// fails instead of reading past the list.
QString lineFor(const QStringList &lines, const QString &key)
{
    for (const QString &line : lines) {
        if (line.startsWith(key + QLatin1Char('=')))
            return line;
    }
    return {};
}

// Sets all kProjectInfoLineCount information lines. QStringList::value gives an empty string
// beyond the end of info, so a shorter list clears the rest; an empty list clears every line.
void setProjectInfo(const QString &name, const QString &user, const QStringList &info)
{
    ProjectState &project = projectState();
    project.CurrentProjectName = name;
    project.ProjectUserName = user;
    for (int i = 0; i < kProjectInfoLineCount; ++i)
        project.ProjectInfoLines[size_t(i)].LINE = info.value(i);
}

// ---- Golden files ----

TEST_F(FilesTest, WritesTheProjectFileByteForByte)
{
    // A byte-for-byte comparison, so any change in spacing, order, encoding or line ends breaks
    // it.
    ASSERT_TRUE(WriteDriveFile(table(), path("p.Q740Proj"), m_prompt));
    EXPECT_EQ(readBytes(path("p.Q740Proj")), readBytes(dataFile("golden-handbuilt.Q740Proj")));
}

TEST_F(FilesTest, WritesTheProjectSectionsInWindows1252)
{
    // The user name and third line hold characters outside ASCII, and the second line is empty
    // between two used ones.
    setProjectInfo(QStringLiteral("Pump station 4"), QStringLiteral("J. Müller"),
                   {QStringLiteral("Booster pumps, hall 3"), QString(), QStringLiteral("Kühlwasser – Süd (ramp 2.5 s)")});
    ASSERT_TRUE(WriteDriveFile(table(), path("p.Q740Proj"), m_prompt));
    EXPECT_EQ(readBytes(path("p.Q740Proj")), readBytes(dataFile("golden-handbuilt-info.Q740Proj")));
}

TEST_F(FilesTest, GermanLocaleChangesOnlyTheDateLine)
{
    // German number format plus a German date locale. Of all lines, only the fourth (index 3)
    // differs from the US golden file: 2024-03-07 becomes "07.03.24", and parameter values keep
    // their point.
    ScopedNumberFormat german(germanFormat());
    SetFileDateSource({[] { return QDate(2024, 3, 7); }, QLocale(QLocale::German, QLocale::Germany)});
    ASSERT_TRUE(WriteDriveFile(table(), path("de.Q740Proj"), m_prompt));
    const QStringList written = linesOf(readBytes(path("de.Q740Proj")));
    QStringList golden = linesOf(readBytes(dataFile("golden-handbuilt.Q740Proj")));
    ASSERT_EQ(written.size(), golden.size());
    EXPECT_EQ(written[3], QStringLiteral("DATE       : 07.03.24"));
    // Copying the written date into the golden list lets the whole-list comparison prove that
    // nothing but the date changed.
    golden[3] = written[3];
    EXPECT_EQ(written, golden);
}

// ---- Parameter lines ----

struct LineCase
{
    // Suffix of the generated test name.
    const char *name;
    const char *saveId;
    // Sets the decimals written: 10 gives one ("12.5"), 100 gives two ("1.00"), 1000 gives three,
    // and 1 gives none.
    Currency divisor;
    Currency value;
    const char *unit;
    // Layout seen in the cases: "KEY=value;" padded to 26 characters, then the unit padded to 7,
    // then the title. A longer "KEY=value;" is not cut and gets no padding.
    const char *expected;
};

class ParameterLineTest : public FilesTest, public ::testing::WithParamInterface<LineCase>
{
};

// Rewrites one row's key, title, divisor, range and unit, then checks only the line that carries
// that key.
TEST_P(ParameterLineTest, FollowsTheColumnLayout)
{
    const LineCase &c = GetParam();
    PRM_REC &row = *table().row(HandRow::UpperLimit);
    row.SaveId = QString::fromLatin1(c.saveId);
    row.Title = QStringLiteral("Title");
    SetRangeValue(row.Range_Step, rkDivisor, c.divisor);
    // A range wide enough that every case value, the negative one included, lies inside it.
    SetRangeValue(row.Range_Step, rkMinimum, -1000_cy);
    SetRangeValue(row.Range_Step, rkMaximum, 100000_cy);
    SetRangeUnit(row.Range_Step, QString::fromLatin1(c.unit));
    // The case value goes into column 0, which these cases rely on being the active control mode
    // column.
    row.Value_Index[0] = c.value;
    EXPECT_EQ(lineFor(DriveFileLines(table(), false, &m_prompt), row.SaveId), QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Writer, ParameterLineTest,
    ::testing::Values(
        LineCase{"TwoCharacterKey", "AB", 10_cy, 12.5_cy, "Hz", "AB=12.5;                  Hz     Title"},
        LineCase{"NegativeThreeDecimals", "00-05", 1000_cy, -0.005_cy, "s", "00-05=-0.005;             s      Title"},
        LineCase{"WholeNumber", "00-05", 1_cy, 65535_cy, "", "00-05=65535;                     Title"},
        LineCase{"SevenCharacterUnit", "00-05", 100_cy, 1_cy, "kWh/10h", "00-05=1.00;               kWh/10hTitle"},
        LineCase{"ValueWiderThanItsField", "ABCDEFGHIJKLMNOPQRSTUVW", 10_cy, 1234.5_cy, "%",
                 "ABCDEFGHIJKLMNOPQRSTUVW=1234.5;%      Title"}),
    [](const auto &info) { return std::string(info.param.name); });

// A list line has the blank unit column, then the title padded to 30, then " - " and the item
// text. A title of exactly 30 characters is followed at once by " - 01:Reverse".
TEST_F(FilesTest, ListTitleOfThirtyCharactersIsFollowedByTheItem)
{
    PRM_REC &row = *table().row(HandRow::Direction);
    row.Title = QStringLiteral("123456789012345678901234567890");
    row.Value_Index[0] = 1_cy;
    EXPECT_EQ(lineFor(DriveFileLines(table(), false, &m_prompt), QStringLiteral("00-01")),
              QStringLiteral("00-01=1;                         123456789012345678901234567890 - 01:Reverse"));
}

TEST_F(FilesTest, WritesOnlyRowsOfTheSelectedVersionWithAKey)
{
    // Switches from the fixture's selectAndRebuild(1, 3) to an earlier version and rebuilds, so
    // rows limited to later versions are dropped.
    selectAndRebuild(1, 0);
    QStringList keys;
    // Keys are taken from every line with an '=', in the order written, so the expected list also
    // checks the row order.
    for (const QString &line : DriveFileLines(table(), false, &m_prompt)) {
        if (line.contains(QLatin1Char('=')))
            keys << line.section(QLatin1Char('='), 0, 0);
    }
    // 00-08 exists from version 3 on, 00-12 is monitor only, row 8 has no key.
    EXPECT_EQ(keys, QStringList({"00-00", "00-01", "00-05", "00-10", "01-00", "02-03", "03-01", "05-00", "PUMPSETPOINT"}));
}

TEST_F(FilesTest, WritesTheActiveControlModeColumn)
{
    // Column 2 becomes the active control mode. Both the numeric value and the list item must come
    // from that column.
    driveState().ControlModeColumn = 2;
    table().row(HandRow::UpperLimit)->Value_Index[2] = 55.5_cy;
    table().row(HandRow::TerminalS1)->Value_Index[2] = 1_cy;
    const QStringList lines = DriveFileLines(table(), false, &m_prompt);
    EXPECT_TRUE(lineFor(lines, QStringLiteral("00-05")).startsWith(QStringLiteral("00-05=55.5;")));
    EXPECT_TRUE(lineFor(lines, QStringLiteral("02-03")).endsWith(QStringLiteral(" - 01:Reverse Run")));
}

TEST_F(FilesTest, ListValueWithoutAnItemIsWrittenAsUnknownSetting)
{
    // Value 7 matches no item of the row. The line still gets written, ending in "Unknown
    // setting", and a single warning with one beep is shown.
    table().row(HandRow::TerminalS1)->Value_Index[0] = 7_cy;
    m_prompt.expect(QStringLiteral("Parameter setting 7 not found for Multi-function Terminal Function Setting S1"));
    const QString line = lineFor(DriveFileLines(table(), false, &m_prompt), QStringLiteral("02-03"));
    EXPECT_TRUE(line.endsWith(QStringLiteral(" - Unknown setting"))) << line.toStdString();
    EXPECT_EQ(m_prompt.beeps(), 1);
    EXPECT_EQ(m_prompt.shown().first().icon, PromptIcon::Warning);
}

TEST_F(FilesTest, ItemNotOfferedInTheActiveModeIsNamedAndReported)
{
    // Item 01 exists but is not enabled in control mode 0. The line still names it, and the
    // message gives the key.
    table().row(HandRow::StopMode)->Value_Index[0] = 1_cy;
    m_prompt.expect(QStringLiteral("Parameter Setting Disabled: 05-00, #11"));
    EXPECT_TRUE(lineFor(DriveFileLines(table(), false, &m_prompt), QStringLiteral("05-00")).endsWith(QStringLiteral(" - 01:Coast")));

    // Control mode 1 offers the item: no message.
    driveState().ControlModeColumn = 1;
    table().row(HandRow::StopMode)->Value_Index[1] = 1_cy;
    EXPECT_TRUE(lineFor(DriveFileLines(table(), false, &m_prompt), QStringLiteral("05-00")).endsWith(QStringLiteral(" - 01:Coast")));
}

// With all 20 lines filled, every one follows [INFO]. The second argument true asks for the
// project sections.
TEST_F(FilesTest, InformationLinesEndWithTheLastOneInUse)
{
    QStringList info;
    for (int i = 0; i < kProjectInfoLineCount; ++i)
        info << QStringLiteral("line %1").arg(i + 1);
    setProjectInfo(QStringLiteral("P"), QStringLiteral("U"), info);
    QStringList lines = DriveFileLines(table(), true, &m_prompt);
    EXPECT_EQ(lines.mid(lines.indexOf(QStringLiteral("[INFO]")) + 1), info);

    // Emptying the last two lines shortens the section to 18: trailing empty lines are not
    // written.
    info[19].clear();
    info[18].clear();
    setProjectInfo(QStringLiteral("P"), QStringLiteral("U"), info);
    lines = DriveFileLines(table(), true, &m_prompt);
    EXPECT_EQ(lines.mid(lines.indexOf(QStringLiteral("[INFO]")) + 1), info.mid(0, 18));
}

// ---- The project information question ----

struct QuestionCase
{
    const char *name;
    // Whether a project information editor hook is installed; without one, the fixture's empty
    // editor stays in place.
    bool editorInstalled;
    // The button given to the AskProjectInfo question.
    PromptButton answer;     // None: no question expected
    // What the editor returns: true for accepted, false for cancelled.
    bool editorAccepts;
    // Whether a project name is set before the save.
    bool projectHasInfo;
    // Expected result: whether the editor ran.
    bool editorCalled;
    // Expected result: whether [PROJECT NAME] is in the written file.
    bool sectionsWritten;
};

class ProjectInfoQuestionTest : public FilesTest, public ::testing::WithParamInterface<QuestionCase>
{
};

// The cases show the rules. Without an editor, or after No, sections are written only if the
// project already holds information. After Yes, the editor runs, and its result decides: accepted
// writes the sections even when empty, and cancelled writes none. The save succeeds in every case.
TEST_P(ProjectInfoQuestionTest, DecidesTheProjectSections)
{
    const QuestionCase &c = GetParam();
    if (c.projectHasInfo)
        setProjectInfo(QStringLiteral("Loaded project"), {}, {});
    bool called = false;
    if (c.editorInstalled) {
        SetProjectInfoEditor([&] {
            called = true;
            return c.editorAccepts;
        });
    }
    if (c.answer != PromptButton::None)
        m_prompt.expect(QString::fromLatin1(DriveFileText::AskProjectInfo), c.answer);
    ASSERT_TRUE(WriteDriveFile(table(), path("q.Q740Proj"), m_prompt));
    EXPECT_EQ(called, c.editorCalled);
    const QStringList lines = linesOf(readBytes(path("q.Q740Proj")));
    EXPECT_EQ(lines.contains(QStringLiteral("[PROJECT NAME]")), c.sectionsWritten);
    if (c.answer != PromptButton::None) {
        // The question offers exactly Yes and No.
        EXPECT_EQ(m_prompt.shown().first().buttons, PromptButton::Yes | PromptButton::No);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Writer, ProjectInfoQuestionTest,
    ::testing::Values(QuestionCase{"NoEditorNoQuestion", false, PromptButton::None, false, false, false, false},
                      QuestionCase{"NoEditorKeepsLoadedInfo", false, PromptButton::None, false, true, false, true},
                      QuestionCase{"AnsweredNo", true, PromptButton::No, true, false, false, false},
                      QuestionCase{"AnsweredNoKeepsLoadedInfo", true, PromptButton::No, true, true, false, true},
                      QuestionCase{"AcceptedEmpty", true, PromptButton::Yes, true, false, true, true},
                      QuestionCase{"Cancelled", true, PromptButton::Yes, false, false, true, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(FilesTest, InformationEditedBeforeTheSaveIsWritten)
{
    // The editor changes the project name, and the written file must show that name, so the editor
    // runs before the sections are built.
    SetProjectInfoEditor([] {
        projectState().CurrentProjectName = QStringLiteral("Edited");
        return true;
    });
    m_prompt.expect(QString::fromLatin1(DriveFileText::AskProjectInfo), PromptButton::Yes);
    ASSERT_TRUE(WriteDriveFile(table(), path("e.Q740Proj"), m_prompt));
    const QStringList lines = linesOf(readBytes(path("e.Q740Proj")));
    EXPECT_EQ(lines.value(lines.indexOf(QStringLiteral("[PROJECT NAME]")) + 1), QStringLiteral("Edited"));
}

// ---- Failed saves ----

TEST_F(FilesTest, FileThatCannotBeCreatedIsReportedAndTheProjectStaysModified)
{
    projectState().ProjectModified = true;
    m_prompt.expect(QString::fromLatin1(DriveFileText::CannotWrite));
    // The folder does not exist, so the file cannot be created. The save returns false, shows an
    // error, and leaves ProjectModified set.
    EXPECT_FALSE(WriteDriveFile(table(), path("no/such/folder/p.Q740Proj"), m_prompt));
    EXPECT_TRUE(projectState().ProjectModified);
    EXPECT_EQ(m_prompt.shown().first().icon, PromptIcon::Error);
}

TEST_F(FilesTest, SaveThatFailsPartWayLeavesTheOldFileWhole)
{
    // The old content the failed save must leave untouched.
    const QByteArray old = crlf(QStringLiteral("[FILE INFO]\nthe previous project\n"));
    ASSERT_TRUE(writeBytes(path("p.Q740Proj"), old));
    projectState().ProjectModified = true;
    m_prompt.expect(QStringLiteral("Unable to write file"));
    QString error;
    {
        // Caps the size of written files at 200 bytes while in scope, so the write fails partway
        // through the new text.
        ScopedFileSizeLimit limit(200);
        DriveFileWriteOptions options;
        // Turns the project information question off, so the only prompt is the write error.
        options.AskProjectInfo = false;
        EXPECT_FALSE(WriteParameterFile(table(), path("p.Q740Proj"), options, m_prompt, &error));
    }
    EXPECT_FALSE(error.isEmpty());
    // The old file keeps its exact bytes, and the entry list shows that no other file, such as a
    // partial one, is left in the folder.
    EXPECT_EQ(readBytes(path("p.Q740Proj")), old);
    EXPECT_TRUE(projectState().ProjectModified);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("p.Q740Proj")});
}

TEST_F(FilesTest, SaveReplacesAnExistingFile)
{
    // A short existing file ends up equal to the golden file, so nothing of the old bytes stays.
    ASSERT_TRUE(writeBytes(path("p.Q740Proj"), "old"));
    ASSERT_TRUE(WriteDriveFile(table(), path("p.Q740Proj"), m_prompt));
    EXPECT_EQ(readBytes(path("p.Q740Proj")), readBytes(dataFile("golden-handbuilt.Q740Proj")));
}

// ---- Recovery backup ----

TEST_F(FilesTest, RecoveryBackupAsksNothingAndLeavesTheProjectAlone)
{
    // Fails the test if the backup opens the editor.
    SetProjectInfoEditor([] {
        ADD_FAILURE() << "the backup must not show the project information";
        return true;
    });
    table().row(HandRow::TerminalS1)->Value_Index[0] = 9_cy; // no item: would be a message in a save
    projectState().ProjectFileName = QStringLiteral("/projects/a.Q740Proj");
    projectState().ProjectModified = true;

    QString error;
    // The backup is written without a table or prompt argument and must show no message.
    ASSERT_TRUE(WriteRecoveryBackup(path("crash.Q7B"), &error)) << error.toStdString();
    EXPECT_TRUE(m_prompt.shown().isEmpty());
    // The project file name and the modified flag stay as they were, so the backup does not count
    // as a save.
    EXPECT_EQ(projectState().ProjectFileName, QStringLiteral("/projects/a.Q740Proj"));
    EXPECT_TRUE(projectState().ProjectModified);
    // The unknown value is still written as "Unknown setting", only without a message.
    EXPECT_TRUE(lineFor(linesOf(readBytes(path("crash.Q7B"))), QStringLiteral("02-03")).endsWith(QStringLiteral("Unknown setting")));

    // A missing folder makes the backup return false with an error text, and still no message is
    // shown.
    EXPECT_FALSE(WriteRecoveryBackup(path("no/folder/crash.Q7B"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(m_prompt.shown().isEmpty());
}

} // namespace
} // namespace q740::test
