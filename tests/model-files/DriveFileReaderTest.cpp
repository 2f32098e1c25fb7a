/*
 * Tests the drive-file reader at two levels: DriveFileParser::classify on single lines, and
 * ReadDriveFile on whole files taken from the test data or built by editing them. For single
 * lines, the parser's section and header flags are set up by classifying section lines first.
 * ReadDriveFile takes the file, the parameter table, a mode number and the scripted prompt. The
 * tests check the values it leaves in the drive column, the project and drive state it sets, and
 * the prompts, lists and beeps it produces. After a failing read, a program image taken before
 * must be unchanged.
 */
#include "FilesFixture.h"

namespace q740::test {
namespace {

// Reads a row from the drive column of the parameter table, the column ReadDriveFile fills.
Currency driveValue(int row)
{
    return GetRowValue(Tables().ParameterTable, row, kDriveValueColumn);
}

// ---- Line classification ----

struct ParameterLineCase
{
    // One parameter line, the kind it must classify as, and for value lines the key and value
    // expected.
    const char *name;
    const char *line;
    DriveLineKind kind;
    const char *key;
    Currency value;
};

class ParameterLineClassifyTest : public ::testing::TestWithParam<ParameterLineCase>
{
};

TEST_P(ParameterLineClassifyTest, ReadsKeyAndValueWithinThirtyCharacters)
{
    const ParameterLineCase &c = GetParam();
    DriveFileParser parser;
    // Set directly so the line is read as a parameter line without a section header being
    // classified first.
    parser.InParameterSection = true;
    EXPECT_EQ(parser.classify(QString::fromLatin1(c.line)), c.kind);
    // Key and value are checked only for value lines.
    if (c.kind == dlkValue) {
        EXPECT_EQ(parser.Key, QString::fromLatin1(c.key));
        EXPECT_EQ(parser.Value, c.value);
    }
}

// A value line needs a key, one separator (=, : or ,), a number and a semicolon, all within the
// first 30 characters. The 26-letter key with =12; is exactly 30 long and reads, while =123; makes
// it 31 and is an error. Lines shorter than four characters or starting with a separator are
// ignored, not errors. A blank after the separator, an exponent, a decimal comma or a dash inside
// the number each make an error line.
INSTANTIATE_TEST_SUITE_P(
    Reader, ParameterLineClassifyTest,
    ::testing::Values(
        ParameterLineCase{"EqualsSign", "AB=12.5;  Hz  Title", dlkValue, "AB", 12.5_cy},
        ParameterLineCase{"Colon", "AB:12.5;", dlkValue, "AB", 12.5_cy},
        ParameterLineCase{"Comma", "AB,12.5;", dlkValue, "AB", 12.5_cy},
        ParameterLineCase{"SecondSeparatorInValue", "A:B=7;", dlkErrorLine, "", {}},
        ParameterLineCase{"Negative", "00-10=-0.5;", dlkValue, "00-10", -0.5_cy},
        ParameterLineCase{"LeadingBlanksTrimmed", " \t00-05=1;", dlkValue, "00-05", 1_cy},
        ParameterLineCase{"TextAfterSemicolonIgnored", "00-05=1;x=2;abc", dlkValue, "00-05", 1_cy},
        ParameterLineCase{"SemicolonAtColumn30", "ABCDEFGHIJKLMNOPQRSTUVWXYZ=12;", dlkValue, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 12_cy},
        ParameterLineCase{"SemicolonBeyondColumn30", "ABCDEFGHIJKLMNOPQRSTUVWXYZ=123;", dlkErrorLine, "", {}},
        ParameterLineCase{"SeparatorBeyondColumn30", "ABCDEFGHIJKLMNOPQRSTUVWXYZ12345=1;", dlkErrorLine, "", {}},
        ParameterLineCase{"BlankAfterSeparator", "AB= 12.5;", dlkErrorLine, "", {}},
        ParameterLineCase{"NoSemicolon", "AB=12.5", dlkErrorLine, "", {}},
        ParameterLineCase{"EmptyValue", "AB=;", dlkErrorLine, "", {}},
        ParameterLineCase{"LetterInValue", "AB=1e3;", dlkErrorLine, "", {}},
        ParameterLineCase{"DecimalComma", "AB=12,5;", dlkErrorLine, "", {}},
        ParameterLineCase{"DashesThatAreNoNumber", "AB=1-2;", dlkErrorLine, "", {}},
        ParameterLineCase{"NoSeparator", "ABCDEF;", dlkErrorLine, "", {}},
        ParameterLineCase{"ShorterThanFour", "A=1", dlkIgnored, "", {}},
        ParameterLineCase{"StartsWithSeparator", "=AB=1;", dlkIgnored, "", {}},
        ParameterLineCase{"Empty", "   ", dlkEmpty, "", {}}),
    [](const auto &info) { return std::string(info.param.name); });

struct HeaderLineCase
{
    const char *name;
    const char *section;
    const char *line;
    DriveLineKind kind;
    int flashNumber;
    int modelCode;
};

class HeaderLineClassifyTest : public FilesTest, public ::testing::WithParamInterface<HeaderLineCase>
{
};

TEST_P(HeaderLineClassifyTest, SetsTheHeaderResults)
{
    // The section line is classified first so the data line is read within that section; an empty
    // section string leaves the parser before any section.
    const HeaderLineCase &c = GetParam();
    DriveFileParser parser;
    parser.classify(QString::fromLatin1(c.section));
    EXPECT_EQ(parser.classify(QString::fromLatin1(c.line)), c.kind);
    // Every header result is checked in every case, so a line of one kind must leave the other
    // results at zero and false.
    EXPECT_EQ(parser.FileFlashNumber, c.flashNumber);
    EXPECT_EQ(parser.FileDriveModelCode, c.modelCode);
    EXPECT_EQ(parser.FlashNoLineRead, c.kind == dlkFlashNo);
    EXPECT_EQ(parser.DriveTypeLineRead, c.kind == dlkDriveType);
    EXPECT_EQ(parser.ControlModeLineRead, c.kind == dlkControlMode);
}

// Blanks inside a flash number are dropped, so " 1 2 5 " reads as 125. Six digits or a letter
// still count as a flash-number line but leave the number at 0; only seven digits make an error.
// Section and model names ignore case; Unknown is model code 1 and Q740-4001 is 33.
INSTANTIATE_TEST_SUITE_P(
    Reader, HeaderLineClassifyTest,
    ::testing::Values(HeaderLineCase{"FlashNoWithBlanks", "[FLASH NO.]", " 1 2 5 ", dlkFlashNo, 125, 0},
                      HeaderLineCase{"FlashNoSixDigits", "[flash no.]", "123456", dlkFlashNo, 0, 0},
                      HeaderLineCase{"FlashNoNotNumeric", "[FLASH NO.]", "12a", dlkFlashNo, 0, 0},
                      HeaderLineCase{"FlashNoSevenDigits", "[FLASH NO.]", "1234567", dlkFlashNoError, 0, 0},
                      HeaderLineCase{"FlashNoEmpty", "[FLASH NO.]", "  ", dlkEmpty, 0, 0},
                      HeaderLineCase{"ModelInLowerCase", "[Drive Type]", "q740-4001", dlkDriveType, 0, 33},
                      HeaderLineCase{"UnknownModelIsTheFirst", "[DRIVE TYPE]", "Unknown", dlkDriveType, 0, 1},
                      HeaderLineCase{"NoSuchModel", "[DRIVE TYPE]", "Q740-9999", dlkDriveTypeError, 0, 0},
                      HeaderLineCase{"VfControl", "[CONTROL MODE]", "v/f control", dlkControlMode, 0, 0},
                      HeaderLineCase{"VectorControl", "[CONTROL MODE]", "VECTOR CONTROL", dlkControlMode, 0, 0},
                      HeaderLineCase{"OtherControl", "[CONTROL MODE]", "SERVO", dlkControlModeError, 0, 0},
                      HeaderLineCase{"FileInfoIgnored", "[FILE INFO]", "FILE TYPE  : ANYTHING", dlkIgnored, 0, 0},
                      HeaderLineCase{"BeforeAnySection", "", "some text", dlkIgnored, 0, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// The parameter section counts as entered only after both the drive-type and the flash-number
// lines were read; before that it is reported as early. Surrounding blanks and case don't matter,
// and the info section then takes over from the parameter section.
TEST(SectionClassify, ParameterSectionNeedsModelAndFlashNumber)
{
    DriveFileParser parser;
    EXPECT_EQ(parser.classify(QStringLiteral("[PARAMETERS Q740]")), dlkParameterSectionEarly);
    parser.DriveTypeLineRead = true;
    EXPECT_EQ(parser.classify(QStringLiteral("[parameters q740]")), dlkParameterSectionEarly);
    parser.FlashNoLineRead = true;
    EXPECT_EQ(parser.classify(QStringLiteral("  [Parameters Q740]\t")), dlkParameterSection);
    EXPECT_TRUE(parser.InParameterSection);
    EXPECT_EQ(parser.classify(QStringLiteral("[INFO]")), dlkInfoSection);
    EXPECT_FALSE(parser.InParameterSection);
    EXPECT_TRUE(parser.InInfoSection);
}

// ---- Whole files ----

struct ReaderErrorCase
{
    // A data file, the prompts it must raise in order with their answers, and what ReadDriveFile
    // must return.
    const char *name;
    const char *file;
    std::vector<std::pair<const char *, PromptButton>> prompts;
    bool result;
};

class ReaderErrorTest : public FilesTest, public ::testing::WithParamInterface<ReaderErrorCase>
{
};

TEST_P(ReaderErrorTest, ShowsItsMessageAndChangesNothingWhenItFails)
{
    const ReaderErrorCase &c = GetParam();
    // A project name is set so that a read which reset the project would change the image.
    projectState().CurrentProjectName = QStringLiteral("Current project");
    const ProgramImage before = programImage();
    for (const auto &[text, answer] : c.prompts)
        m_prompt.expect(QString::fromUtf8(text), answer);
    EXPECT_EQ(ReadDriveFile(dataFile(QString::fromLatin1(c.file)), table(), 1, m_prompt), c.result);
    // Every expected prompt must have been shown.
    EXPECT_EQ(m_prompt.pendingCount(), 0);
    if (!c.result) {
        EXPECT_EQ(programImage(), before);
        // On failure, any prompt that is neither a question nor a warning must carry the error
        // icon.
        for (const PromptRequest &shown : m_prompt.shown()) {
            if (shown.icon != PromptIcon::Question && shown.icon != PromptIcon::Warning) {
                EXPECT_EQ(shown.icon, PromptIcon::Error);
            }
        }
    }
}

// When neither header line comes before the parameters, the version message precedes the type
// message. Answering No to the range question accepts the file and Cancel refuses it; an error
// line accepted with Ok lets the read succeed.
INSTANTIATE_TEST_SUITE_P(
    Reader, ReaderErrorTest,
    ::testing::Values(
        ReaderErrorCase{"ParametersBeforeFlashNo", "reader-parameters-before-flash-no.Q740Proj",
                        {{DriveFileText::VersionBeforeParameters, PromptButton::Ok}}, false},
        ReaderErrorCase{"ParametersBeforeDriveType", "reader-parameters-before-drive-type.Q740Proj",
                        {{DriveFileText::TypeBeforeParameters, PromptButton::Ok}}, false},
        ReaderErrorCase{"ParametersBeforeBoth", "reader-parameters-before-header.Q740Proj",
                        {{DriveFileText::VersionBeforeParameters, PromptButton::Ok},
                         {DriveFileText::TypeBeforeParameters, PromptButton::Ok}},
                        false},
        ReaderErrorCase{"FlashNoTooLong", "reader-flash-no-too-long.Q740Proj",
                        {{DriveFileText::FlashNoLineError, PromptButton::Ok}}, false},
        ReaderErrorCase{"ControlModeUnknown", "reader-control-mode-unknown.Q740Proj",
                        {{DriveFileText::ControlModeLineError, PromptButton::Ok}}, false},
        ReaderErrorCase{"DriveTypeUnknown", "reader-drive-type-unknown.Q740Proj",
                        {{DriveFileText::DriveTypeLineError, PromptButton::Ok}}, false},
        ReaderErrorCase{"NoDriveType", "reader-no-drive-type.Q740Proj", {{DriveFileText::TypeMissing, PromptButton::Ok}}, false},
        ReaderErrorCase{"NoFlashNo", "reader-no-flash-no.Q740Proj", {{DriveFileText::VersionMissing, PromptButton::Ok}}, false},
        ReaderErrorCase{"NotAProjectFile", "reader-not-a-project.txt", {{DriveFileText::TypeMissing, PromptButton::Ok}}, false},
        ReaderErrorCase{"MissingFile", "no-such-file.Q740Proj", {{DriveFileText::CannotRead, PromptButton::Ok}}, false},
        ReaderErrorCase{"ErrorLineCancelled", "reader-error-line.Q740Proj", {{"Error in line: 17.", PromptButton::Cancel}}, false},
        ReaderErrorCase{"ErrorLineAccepted", "reader-error-line.Q740Proj", {{"Error in line: 17.", PromptButton::Ok}}, true},
        ReaderErrorCase{"OutOfRangeCancelled", "reader-out-of-range.Q740Proj",
                        {{"lie outside the range of their parameter", PromptButton::Cancel}},
                        false},
        ReaderErrorCase{"OutOfRangeAccepted", "reader-out-of-range.Q740Proj",
                        {{"lie outside the range of their parameter", PromptButton::No}},
                        true},
        ReaderErrorCase{"OldControlModeSection", "reader-old-control-mode.Q740Proj", {}, true}),
    [](const auto &info) { return std::string(info.param.name); });

// An error line raises one question with a beep and Ok and Cancel. Answered Ok, the other lines
// are read and the parser records the line number.
TEST_F(FilesTest, ErrorLineIsAskedWithABeepAndTheRestIsRead)
{
    m_prompt.expect(QStringLiteral("Error in line: 17."), PromptButton::Ok);
    ASSERT_TRUE(ReadDriveFile(dataFile(QStringLiteral("reader-error-line.Q740Proj")), table(), 1, m_prompt));
    EXPECT_EQ(m_prompt.beeps(), 1);
    EXPECT_EQ(m_prompt.shown().first().buttons, PromptButton::Ok | PromptButton::Cancel);
    EXPECT_EQ(driveValue(HandRow::UpperLimit), 50_cy);
    EXPECT_EQ(driveValue(HandRow::Offset), -5_cy); // the error line's row keeps its value
    EXPECT_EQ(driveValue(HandRow::MotorCurrent), 4.5_cy);
    EXPECT_EQ(driveFileParser().FileErrorLine, 17);
}

TEST_F(FilesTest, LinesThatCannotBeReadAreAskedAboutInOneListWithTheirKeys)
{
    QByteArray text = readBytes(dataFile(QStringLiteral("reader-error-line.Q740Proj")));
    text.append("00-05=5x;\r\nNOT A VALUE LINE\r\n");
    ASSERT_TRUE(writeBytes(path("three.Q740Proj"), text));
    // The same file is read twice, cancelled and then accepted. Each read asks once about all
    // three lines, listing each by its key, or by the whole line when it has none.
    for (const PromptButton answer : {PromptButton::Cancel, PromptButton::Ok}) {
        m_prompt.expect(QStringLiteral("3 lines of the file cannot be read"), answer);
        EXPECT_EQ(ReadDriveFile(path("three.Q740Proj"), table(), 1, m_prompt), answer == PromptButton::Ok);
        ASSERT_FALSE(m_prompt.lists().isEmpty());
        EXPECT_EQ(m_prompt.lists().last().lines,
                  QStringList({QStringLiteral("00-10: Error in line: 17."), QStringLiteral("00-05: Error in line: 19."),
                               QStringLiteral("NOT A VALUE LINE: Error in line: 20.")}));
    }
    // Two reads give two questions and two beeps in all.
    EXPECT_EQ(m_prompt.shown().size(), 2);
    EXPECT_EQ(m_prompt.beeps(), 2);
    EXPECT_EQ(driveValue(HandRow::UpperLimit), 50_cy);
}

// With mode 2, an out-of-range value is replaced by the row's active value, 77 here, after one
// warning that lists only that row by its name. The monitor-only row is set to 0 without entering
// the list.
TEST_F(FilesTest, OutOfRangeValueTakesTheActiveValueAndMonitorRowsSaySoSilently)
{
    table().row(HandRow::UpperLimit)->Value_Index[0] = 77_cy;
    m_prompt.expect(QStringLiteral("1 of the file's values lie outside the range of their parameter"), PromptButton::No);
    ASSERT_TRUE(ReadDriveFile(dataFile(QStringLiteral("reader-out-of-range.Q740Proj")), table(), 2, m_prompt));
    EXPECT_EQ(m_prompt.shown().size(), 1); // the monitor-only row is replaced without a message
    ASSERT_EQ(m_prompt.lists().size(), 1);
    ASSERT_EQ(m_prompt.lists().first().lines.size(), 1);
    EXPECT_TRUE(m_prompt.lists().first().lines.first().contains(QStringLiteral("Upper Frequency Limit")));
    EXPECT_EQ(m_prompt.shown().first().icon, PromptIcon::Warning);
    EXPECT_EQ(driveValue(HandRow::UpperLimit), 77_cy);
    EXPECT_EQ(driveValue(HandRow::OutputVoltage), 0_cy);
    EXPECT_EQ(driveValue(HandRow::MotorCurrent), 4.5_cy);
}

// Mode 0 leaves the rows as they were. The flash number 101 and model code 1 are still stored, and
// the error line is still asked about.
TEST_F(FilesTest, HeaderOnlyReadLeavesTheDriveColumnButStillAsksAboutBadLines)
{
    const ProgramImage before = programImage();
    m_prompt.expect(QStringLiteral("Error in line: 17."), PromptButton::Ok);
    ASSERT_TRUE(ReadDriveFile(dataFile(QStringLiteral("reader-error-line.Q740Proj")), table(), 0, m_prompt));
    EXPECT_EQ(programImage().rows, before.rows);
    EXPECT_EQ(driveState().FileFlashNumber, 101);
    EXPECT_EQ(driveState().FileDriveModelCode, 1);
}

// Keys differing in case from the table, and keys naming no row, read without any prompt.
TEST_F(FilesTest, KeysIgnoreCaseAndUnknownKeysAreSkipped)
{
    ASSERT_TRUE(ReadDriveFile(dataFile(QStringLiteral("reader-keys-and-separators.Q740Proj")), table(), 1, m_prompt));
    EXPECT_TRUE(m_prompt.shown().isEmpty());
    EXPECT_EQ(driveValue(HandRow::LongKey), 20_cy);
    EXPECT_EQ(driveValue(HandRow::UpperLimit), 80.5_cy);
    EXPECT_EQ(driveValue(HandRow::Offset), -7.5_cy);
    EXPECT_EQ(driveValue(HandRow::Speed), 1500_cy);
}

TEST_F(FilesTest, ARepeatedParameterIsListedWithItsLinesAndItsLaterValueIsKept)
{
    // 00-05 is given in line 17, and again in lines 23 and 24.
    QByteArray text = readBytes(dataFile(QStringLiteral("reader-keys-and-separators.Q740Proj")));
    // The appended lines repeat 00-05 with 60.5 and then 61.
    text.append("00-05=60.5;\r\n00-05=61;\r\n");
    ASSERT_TRUE(writeBytes(path("repeated.Q740Proj"), text));
    // Cancel refuses the read and leaves the drive column unchanged; Ok accepts it and keeps the
    // last value, 61. Each repeat is listed with its own line and the line of the first
    // occurrence.
    for (const PromptButton answer : {PromptButton::Cancel, PromptButton::Ok}) {
        m_prompt.expect(QStringLiteral("1 parameter is given more than once; its last value is used."), answer);
        EXPECT_EQ(ReadDriveFile(path("repeated.Q740Proj"), table(), 1, m_prompt), answer == PromptButton::Ok);
        ASSERT_FALSE(m_prompt.lists().isEmpty());
        EXPECT_EQ(m_prompt.lists().last().lines,
                  QStringList({QStringLiteral("00-05: given again in line 23 (first in line 17); the value of line 23 is used."),
                               QStringLiteral("00-05: given again in line 24 (first in line 17); the value of line 24 is used.")}));
        if (answer == PromptButton::Cancel) {
            EXPECT_NE(driveValue(HandRow::UpperLimit), 61_cy) << "a cancelled read changes nothing";
        }
    }
    EXPECT_EQ(driveValue(HandRow::UpperLimit), 61_cy);
    EXPECT_EQ(driveValue(HandRow::Offset), -7.5_cy);
}

TEST_F(FilesTest, FirstRowWithTheKeyTakesTheValue)
{
    // Gives the Speed row the upper-limit row's key. The value of 00-05 goes only to the first row
    // with that key, so Speed stays at 1750 instead of taking 80.5.
    table().row(HandRow::Speed)->SaveId = QStringLiteral("00-05");
    ASSERT_TRUE(ReadDriveFile(dataFile(QStringLiteral("reader-keys-and-separators.Q740Proj")), table(), 1, m_prompt));
    EXPECT_EQ(driveValue(HandRow::UpperLimit), 80.5_cy);
    EXPECT_EQ(driveValue(HandRow::Speed), 1750_cy);
}

// Of 25 info lines, 20 are kept, and a line of 80 characters is held whole. Project and user name
// are read as written, including non-ASCII letters.
TEST_F(FilesTest, ProjectInformationKeepsTwentyLinesOfEightyCharacters)
{
    ASSERT_TRUE(ReadDriveFile(dataFile(QStringLiteral("reader-info-25-lines.Q740Proj")), table(), 1, m_prompt));
    const ProjectState &project = projectState();
    EXPECT_EQ(project.CurrentProjectName, QStringLiteral("Pump station 4"));
    EXPECT_EQ(project.ProjectUserName, QStringLiteral("J. Müller"));
    EXPECT_EQ(driveState().FileInfoLineCount, 20);
    EXPECT_EQ(project.ProjectInfoLines[0].LINE, QStringLiteral("line 1"));
    EXPECT_EQ(project.ProjectInfoLines[1].LINE, QString()); // empty lines count
    EXPECT_EQ(project.ProjectInfoLines[4].LINE, QString(80, QLatin1Char('x')));
    EXPECT_EQ(project.ProjectInfoLines[19].LINE, QStringLiteral("line 20"));
}

// A file with no information section clears the name and lines held before and reports zero info
// lines.
TEST_F(FilesTest, ReadingReplacesTheProjectInformation)
{
    projectState().CurrentProjectName = QStringLiteral("Before");
    projectState().ProjectInfoLines[5].LINE = QStringLiteral("old line");
    ASSERT_TRUE(ReadDriveFile(dataFile(QStringLiteral("golden-handbuilt.Q740Proj")), table(), 1, m_prompt));
    EXPECT_EQ(projectState().CurrentProjectName, QString());
    EXPECT_EQ(projectState().ProjectInfoLines[5].LINE, QString());
    EXPECT_EQ(driveState().FileInfoLineCount, 0);
}

// A golden file, and whether German number formatting is in force while it is read.
struct LocaleFileCase
{
    const char *name;
    const char *file;
    bool germanNumbers;
};

class LocaleFileTest : public FilesTest, public ::testing::WithParamInterface<LocaleFileCase>
{
};

TEST_P(LocaleFileTest, ReadsTheValuesOfTheGoldenFile)
{
    const LocaleFileCase &c = GetParam();
    // The number format holds only for this test's scope.
    ScopedNumberFormat format(c.germanNumbers ? germanFormat() : englishFormat());
    // Every row the file names starts from a value other than the file's.
    for (int row = 1; row <= table().count(); ++row) {
        PRM_REC &r = *table().row(row);
        // Only named rows that are not monitor-only are preset to their range maximum.
        if (!r.SaveId.isEmpty() && !r.MONITOR_ONLY)
            r.Value_Index[kDriveValueColumn] = GetRangeValue(r.Range_Step, rkMaximum);
    }
    ASSERT_TRUE(ReadDriveFile(dataFile(QString::fromLatin1(c.file)), table(), 1, m_prompt));
    for (int row = 1; row <= table().count(); ++row) {
        const PRM_REC &r = *table().row(row);
        if (r.SaveId.isEmpty() || r.MONITOR_ONLY)
            continue;
        // The golden file holds each such row's active value, so the drive value must equal
        // Value_Index[0].
        EXPECT_EQ(driveValue(row), r.Value_Index[0]) << r.SaveId.toStdString();
    }
    EXPECT_EQ(driveState().FileFlashNumber, 101);
    EXPECT_EQ(driveState().FileDriveModelCode, 1);
}

// Both golden files read to the same values under both number formats, so reading does not follow
// the format in force.
INSTANTIATE_TEST_SUITE_P(Reader, LocaleFileTest,
                         ::testing::Values(LocaleFileCase{"EnglishFile", "golden-handbuilt.Q740Proj", false},
                                           LocaleFileCase{"GermanFile", "golden-handbuilt-de.Q740Proj", false},
                                           LocaleFileCase{"EnglishFileGermanNumbers", "golden-handbuilt.Q740Proj", true},
                                           LocaleFileCase{"GermanFileGermanNumbers", "golden-handbuilt-de.Q740Proj", true}),
                         [](const auto &info) { return std::string(info.param.name); });

// A copy with bare LF line ends must give the same program image as the CRLF original, including
// an info line with non-ASCII characters.
TEST_F(FilesTest, LineFeedOnlyFileReadsLikeCarriageReturnLineFeed)
{
    QByteArray bytes = readBytes(dataFile(QStringLiteral("golden-handbuilt-info.Q740Proj")));
    bytes.replace("\r\n", "\n");
    ASSERT_TRUE(writeBytes(path("lf.Q740Proj"), bytes));
    ASSERT_TRUE(ReadDriveFile(path("lf.Q740Proj"), table(), 1, m_prompt));
    const ProgramImage fromLf = programImage();
    ASSERT_TRUE(ReadDriveFile(dataFile(QStringLiteral("golden-handbuilt-info.Q740Proj")), table(), 1, m_prompt));
    EXPECT_EQ(programImage(), fromLf);
    EXPECT_EQ(projectState().ProjectInfoLines[2].LINE, QStringLiteral("Kühlwasser – Süd (ramp 2.5 s)"));
}

// 4096 bytes of varying values, with every prompt answered Cancel, must make the read fail and
// change nothing.
TEST_F(FilesTest, BinaryJunkIsRefusedWithoutChangingAnything)
{
    QByteArray junk;
    for (int i = 0; i < 4096; ++i)
        junk.append(char((i * 7919) % 256));
    ASSERT_TRUE(writeBytes(path("junk.Q740Proj"), junk));
    const ProgramImage before = programImage();
    m_prompt.answerAllWith(PromptButton::Cancel);
    EXPECT_FALSE(ReadDriveFile(path("junk.Q740Proj"), table(), 1, m_prompt));
    EXPECT_EQ(programImage(), before);
}

} // namespace
} // namespace q740::test

namespace q740::test {
namespace {

// The older control-mode file leaves FileControlMode at 0, and the golden file sets it to 99.
TEST_F(FilesTest, ControlModeOfOlderFilesIsKept)
{
    ASSERT_TRUE(ReadDriveFile(dataFile(QStringLiteral("reader-old-control-mode.Q740Proj")), table(), 1, m_prompt));
    EXPECT_EQ(driveState().FileControlMode, 0);
    ASSERT_TRUE(ReadDriveFile(dataFile(QStringLiteral("golden-handbuilt.Q740Proj")), table(), 1, m_prompt));
    EXPECT_EQ(driveState().FileControlMode, 99);
}

// A file one byte over kMaxReadableFileBytes is refused with a message naming it, and the program
// image stays as it was.
TEST_F(FilesTest, FileLargerThanAnyDriveFileIsNotRead)
{
    QFile big(path("big.Q740Proj"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(kMaxReadableFileBytes + 1));
    big.close();
    const ProgramImage before = programImage();
    m_prompt.expect(QStringLiteral("The file big.Q740Proj is too large to be a Q740 file."));
    EXPECT_FALSE(ReadDriveFile(path("big.Q740Proj"), table(), 1, m_prompt));
    EXPECT_EQ(programImage(), before);
}

} // namespace
} // namespace q740::test
