/*
 * Checks loading flash files that redefine rows for a software version outside the built-in ones.
 * A valid file replaces only the fields it gives on the rows it names, mode 0 only validates, and
 * any error refuses the whole file with its messages. Further tests cover the list size limit and
 * a project of that version, which loads its flash file. FlashFileTest registers version index 13
 * with flash number 130 and writes each text to 0130.Q73 in the temporary folder before
 * LoadFlashFile runs; programImage snapshots prove a refused file changed nothing.
 */
#include "FilesFixture.h"

namespace q740::test {
namespace {

// A flash file for the software version 1.30 (FLASH NO. 130) of the hand-built family: every
// section, a numeric and a list parameter, two monitor lines and a default line.
QByteArray validFlashFile()
{
    return readBytes(dataFile(QStringLiteral("flash-0130.Q73")));
}

class FlashFileTest : public FilesTest
{
protected:
    FlashFileTest()
    {
        // Version entry 13 carries flash number 130; a project naming [FLASH NO.] 130 later
        // selects version index 13.
        auto version = std::make_unique<FLASH_REC>();
        version->Num = 13;
        version->FlashNum = 130;
        version->FlashStr = QStringLiteral("1.30 Software");
        Tables().FlashVersionTable[13] = std::move(version);
    }

    // The text is given with "\n" line ends and converted to CR LF. Mode 1 applies the file; mode
    // 0 only checks it.
    bool load(const char *text, int mode = 1) { return loadBytes(crlf(QString::fromUtf8(text)), mode); }
    bool loadBytes(const QByteArray &bytes, int mode = 1)
    {
        // The write's result is not checked; a failed write shows up in the load.
        writeBytes(path(FlashFileName(130)), bytes);
        return LoadFlashFile(FlashFileName(130), table(), mode, m_prompt);
    }
};

TEST(FlashFileName, HasFourDigits)
{
    // Zero-padded to four digits plus ".Q73"; 1241 already fills all four.
    EXPECT_EQ(FlashFileName(130), QStringLiteral("0130.Q73"));
    EXPECT_EQ(FlashFileName(7), QStringLiteral("0007.Q73"));
    EXPECT_EQ(FlashFileName(1241), QStringLiteral("1241.Q73"));
}

TEST_F(FlashFileTest, ReplacesTheGivenFieldsOfTheRowsItNames)
{
    const ProgramImage before = programImage();
    ASSERT_TRUE(loadBytes(validFlashFile()));
    EXPECT_TRUE(m_prompt.shown().isEmpty());

    const PRM_REC &limit = *table().row(HandRow::UpperLimit);
    EXPECT_EQ(limit.Title, QStringLiteral("Upper Frequency Limit 2"));
    EXPECT_EQ(limit.PRMADDR, 5);
    EXPECT_EQ(limit.Range_Step.Divisor, 10_cy);
    ASSERT_EQ(limit.Range_Step.Ranges.size(), 1u);
    EXPECT_EQ(limit.Range_Step.Ranges[0].Minimum, 0_cy);
    EXPECT_EQ(limit.Range_Step.Ranges[0].Maximum, 110_cy);
    EXPECT_EQ(limit.Range_Step.Ranges[0].Ext, QStringLiteral("%"));
    EXPECT_EQ(limit.Value_Index[2], 90_cy);
    // kDefaultColumn holds the default, apart from the per-mode columns.
    EXPECT_EQ(limit.Value_Index[kDefaultColumn], 100_cy);
    EXPECT_EQ(limit.Visible_M1, (std::array<bool, 5>{true, true, true, false, false}));
    EXPECT_TRUE(limit.RUNNING);
    EXPECT_EQ(limit.HELP_TYPE, 3);
    EXPECT_EQ(limit.FLASHNO_INDEX, FlashSetRange(8, 255));
    // What the file does not give stays.
    EXPECT_EQ(limit.SaveId, QStringLiteral("00-05"));
    EXPECT_EQ(limit.PARAMETER_ID, QStringLiteral("00-05"));

    const PRM_REC &mode = *table().row(HandRow::ControlMode);
    EXPECT_EQ(mode.Title, QStringLiteral("Control Method"));
    EXPECT_EQ(mode.Dependencies[0], deiControlMode);
    ASSERT_EQ(mode.ValueSTR.TOTAL, 3);
    EXPECT_EQ(mode.ValueSTR.STRARRAY, (std::vector<QString>{"00:V/F Control", "01:Sensorless Vector", "10:Closed Loop"}));
    EXPECT_EQ(mode.ValueSTR.TRVALUE, (std::vector<quint16>{0, 1, 10}));
    EXPECT_EQ(mode.ValueSTR.ENABLE_A[0], (std::array<bool, 5>{true, true, false, false, false}));
    EXPECT_EQ(mode.ValueSTR.ENABLE_A[2], (std::array<bool, 5>{false, true, true, true, false}));

    const PRM_REC &current = *table().row(HandRow::MotorCurrent);
    EXPECT_EQ(current.Value_Index[0], 2_cy);
    EXPECT_EQ(current.Value_Index[3], 5_cy);
    EXPECT_EQ(current.Value_Index[kDefaultColumn], 2_cy);
    EXPECT_TRUE(current.KVA_TOTAL);
    EXPECT_EQ(current.Title, QStringLiteral("Motor Rated Current"));

    const PRM_REC &signal = *Tables().MonitorTable.row(2);
    EXPECT_EQ(signal.Title, QStringLiteral("Output Current 2"));
    EXPECT_EQ(signal.PRMADDR, 9474);
    EXPECT_EQ(signal.SaveId, QStringLiteral("OutCur"));
    EXPECT_EQ(signal.FLASHNO_INDEX, FlashSetRange(5, 255));
    // A monitor line of the list type has nothing a signal can take.
    EXPECT_EQ(Tables().MonitorTable.row(1)->Title, QStringLiteral("Output Frequency"));

    // Rows the file does not name are untouched.
    const ProgramImage after = programImage();
    // HandRow numbers count from 1 and the image's rows from 0, hence the - 1.
    for (int row : {HandRow::Direction, HandRow::Offset, HandRow::TerminalS1, HandRow::Speed})
        EXPECT_EQ(after.rows[row - 1], before.rows[row - 1]) << "row " << row;

    // A successful load in mode 1 records the file's name, case titles and number in the drive
    // state.
    EXPECT_EQ(driveState().FileFlashName, QStringLiteral("1.30 Software"));
    EXPECT_EQ(driveState().FileCaseTitles, (std::array<QString, 2>{"Q740 1.30", "Pump edition"}));
    EXPECT_EQ(driveState().FileFlashNumber, 130);
}

TEST_F(FlashFileTest, EveryRowWithTheIdentifierIsReplaced)
{
    // Gives the Speed row the same menu letter and number as the upper limit row, so it answers to
    // the same identifier in the file.
    table().row(HandRow::Speed)->Menu = QLatin1Char('A');
    table().row(HandRow::Speed)->PRMNUM = 5;
    ASSERT_TRUE(loadBytes(validFlashFile()));
    EXPECT_EQ(table().row(HandRow::UpperLimit)->Title, QStringLiteral("Upper Frequency Limit 2"));
    EXPECT_EQ(table().row(HandRow::Speed)->Title, QStringLiteral("Upper Frequency Limit 2"));
    // Speed takes the file's title but keeps its own key.
    EXPECT_EQ(table().row(HandRow::Speed)->SaveId, QStringLiteral("03-01"));
}

TEST_F(FlashFileTest, ValidationOnlyChangesNothing)
{
    const ProgramImage before = programImage();
    // A valid file passes in mode 0, yet neither the rows nor the recorded flash name and number
    // change.
    EXPECT_TRUE(loadBytes(validFlashFile(), 0));
    EXPECT_EQ(programImage(), before);
    EXPECT_TRUE(driveState().FileFlashName.isEmpty());
    EXPECT_EQ(driveState().FileFlashNumber, 0);
}

TEST_F(FlashFileTest, MissingFileSaysSo)
{
    // A flash number without a file in the folder fails with the CannotRead message.
    m_prompt.expect(QString::fromLatin1(DriveFileText::CannotRead));
    EXPECT_FALSE(LoadFlashFile(FlashFileName(131), table(), 1, m_prompt));
}

TEST_F(FlashFileTest, FileEndingAfterAListParameterIsRefusedWithoutMessage)
{
    const ProgramImage before = programImage();
    // The list parameter line (type 1) is the last line, so no [LIST START] follows. The load
    // fails with no message at all, unlike a list that is started but never ended.
    EXPECT_FALSE(load("[FLASH NO.]\n130\n[FLASH NAME]\nX\n[FLASH PARAMETERS]\n"
                      "A1-00,Control Method,,0,1,1,1,1,0,10,1,V,V,V,V,1,-,1;\n"));
    EXPECT_TRUE(m_prompt.shown().isEmpty());
    EXPECT_EQ(programImage(), before);
}

TEST_F(FlashFileTest, GroupPIsExemptFromTheTypeAndDefaultChecks)
{
    // Makes the LongKey row answer to P1-01.
    PRM_REC &pump = *table().row(HandRow::LongKey);
    pump.Menu = QLatin1Char('P');
    pump.PRMNUM = 1;
    // The default 61 lies outside both the range 0..2 and the items 00 and 02, and the line
    // declares a list. The load still succeeds because group P skips the type and default checks.
    ASSERT_TRUE(load("[FLASH NO.]\n130\n[FLASH NAME]\nX\n[DEFAULT PARAMETERS]\nP1-01,61,0,0,0;\n[FLASH PARAMETERS]\n"
                     "P1-01,Pump Mode,,3841,0,0,0,0,0,2,1,V,V,V,V,1,-,0;\n[LIST START]\n00:Off,V,V,V,V;\n02:On,V,V,V,V;\n[LIST END]\n"));
    EXPECT_EQ(pump.EDIT_TYPE, PrmEditType::List);
    EXPECT_EQ(pump.SaveId, QStringLiteral("PUMPSETPOINT"));
    EXPECT_EQ(pump.ValueSTR.TRVALUE, (std::vector<quint16>{0, 2}));
}

// ---- Files with an error change nothing ----

// Flash number, name and one good definition come first, so a refused file would have changed
// a row had it been applied line by line. The line after them is line 7.
const char *const kHead = "[FLASH NO.]\n130\n[FLASH NAME]\n1.30 Software\n[FLASH PARAMETERS]\n"
                          "A1-05,Upper Frequency Limit 2,%,5,100.0,100.0,90.0,100.0,0.0,110.0,10,V,V,V,-,0,R,3;\n";

std::string withHead(const char *rest)
{
    return std::string(kHead) + rest;
}

// Builds an A1-00 list parameter with the given four defaults and "min,max" range, followed by the
// items between [LIST START] and [LIST END].
std::string listFile(const char *items, const char *range = "0,3", const char *defaults = "0,0,0,0")
{
    return withHead("A1-00,Control Method,,0,") + defaults + "," + range + ",1,V,V,V,V,1,-,1;\n[LIST START]\n" + items
           + "[LIST END]\n";
}

struct RefusedFlashCase
{
    std::string name;
    std::string text;
    // Expected in this order, each with an error icon and no others.
    std::vector<std::string> messages; // each shown after the file name
};

class RefusedFlashFileTest : public FlashFileTest, public ::testing::WithParamInterface<RefusedFlashCase>
{
};

TEST_P(RefusedFlashFileTest, ShowsItsMessageAndLoadsNothing)
{
    const RefusedFlashCase &c = GetParam();
    const ProgramImage before = programImage();
    // Every message is expected with "0130.Q73" in front of its text.
    for (const std::string &message : c.messages)
        m_prompt.expect(QStringLiteral("0130.Q73") + QString::fromStdString(message));
    EXPECT_FALSE(load(c.text.c_str()));
    EXPECT_EQ(programImage(), before);
    ASSERT_EQ(m_prompt.shown().size(), qsizetype(c.messages.size()));
    for (qsizetype i = 0; i < m_prompt.shown().size(); ++i) {
        EXPECT_EQ(m_prompt.shown()[i].text, QStringLiteral("0130.Q73") + QString::fromStdString(c.messages[size_t(i)]));
        EXPECT_EQ(m_prompt.shown()[i].icon, PromptIcon::Error);
    }
}

// Seventeen fields: the help type, the last field, is missing. Also used for the broken flash file
// of the project test.
const char *const kFields17 = "A1-05,T,%,5,1,1,1,1,0,110,10,V,V,V,V,0,R;\n";

INSTANTIATE_TEST_SUITE_P(
    Flash, RefusedFlashFileTest,
    ::testing::Values(
        RefusedFlashCase{"SeventeenFields", withHead(kFields17), {" To few variables in Parameter line 7 Error, flash file not loaded!"}},
        RefusedFlashCase{"NineteenFields", withHead("A1-05,T,%,5,1,1,1,1,0,110,10,V,V,V,V,0,R,3,9;\n"),
                         {" To many variables in Parameter line 7 Error, flash file not loaded!"}},
        RefusedFlashCase{"CommaAfterTheLastField", withHead("A1-05,T,%,5,1,1,1,1,0,110,10,V,V,V,V,0,R,3,;\n"),
                         {" To many variables in Parameter line 7 Error, flash file not loaded!"}},
        RefusedFlashCase{"EmptyHelpType", withHead("A1-05,T,%,5,1,1,1,1,0,110,10,V,V,V,V,0,R,;\n"),
                         {" To few variables in Parameter line 7 Error, flash file not loaded!"}},
        RefusedFlashCase{"NoFields", withHead(";\n"), {" Variables Parameter line 7 Error, flash file not loaded!"}},
        RefusedFlashCase{"NoSemicolon", withHead("A1-05,T,%,5,1,1,1,1,0,110,10,V,V,V,V,0,R,3\n"),
                         {" Variables Parameter line 7 Error, flash file not loaded!"}},
        RefusedFlashCase{"MinimumAboveMaximum", withHead("A1-05,T,%,5,1,1,1,1,50,10,10,V,V,V,V,0,R,3;\n"),
                         {" Range check Error in line : 7, flash file not loaded!"}},
        RefusedFlashCase{"DefaultAboveMaximum", withHead("A1-05,T,Hz,5,60.5,60,60,60,0,60,10,V,V,V,V,0,R,3;\n"),
                         {" Default value not in range in Line : 7, flash file not loaded!"}},
        RefusedFlashCase{"DivisorFive", withHead("A1-05,T,Hz,5,6,6,6,6,0,60,5,V,V,V,V,0,R,3;\n"),
                         {" Default value not in range in Line : 7, flash file not loaded!"}},
        RefusedFlashCase{"StepDivisorKeyword", withHead("A1-05,T,Hz,5,6,6,6,6,0,60,INVRSTEP,V,V,V,V,0,R,3;\n"),
                         {" Default value not in range in Line : 7, flash file not loaded!"}},
        RefusedFlashCase{"NumberThatIsNoNumber", withHead("A1-05,T,Hz,5,six,6,6,6,0,60,10,V,V,V,V,0,R,3;\n"),
                         {" Default value not in range in Line : 7, flash file not loaded!"}},
        RefusedFlashCase{"LimitKeyword", withHead("A1-05,T,V,5,MININPV,0,0,0,MININPV,600,1,V,V,V,V,0,R,3;\n"),
                         {" Value does not fit a 16-bit register in line : 7, flash file not loaded!"}},
        RefusedFlashCase{"CurrentKeyword", withHead("A1-05,T,A,5,INVRC01,0,0,0,INVRC01,INVRC11,1,V,V,V,V,0,R,3;\n"),
                         {" Value does not fit a 16-bit register in line : 7, flash file not loaded!"}},
        RefusedFlashCase{"KeywordInTheWrongField", withHead("A1-05,T,V,5,0,0,0,0,MAXINPV,600,1,V,V,V,V,0,R,3;\n"),
                         {" Range check Error in line : 7, flash file not loaded!"}},
        RefusedFlashCase{"MaximumBeyond16Bits", withHead("A1-05,T,Hz,5,6,6,6,6,0,7000,10,V,V,V,V,0,R,3;\n"),
                         {" Value does not fit a 16-bit register in line : 7, flash file not loaded!"}},
        RefusedFlashCase{"SignedBeyond15Bits", withHead("A1-05,T,Hz,5,0,0,0,0,-10,4000,10,V,V,V,V,0,R,3;\n"),
                         {" Value does not fit a 16-bit register in line : 7, flash file not loaded!"}},
        RefusedFlashCase{"GroupG", withHead("G1-05,T,%,5,1,1,1,1,0,110,10,V,V,V,V,0,R,3;\n"),
                         {" Unknown Parameter line : 7, flash file not loaded!"}},
        RefusedFlashCase{"BadIdentifier", withHead("A1:05,T,%,5,1,1,1,1,0,110,10,V,V,V,V,0,R,3;\n"),
                         {" Unknown Parameter line : 7, flash file not loaded!"}},
        RefusedFlashCase{"SignalNumber45", withHead("[FLASH MONITOR]\nU1-45,T,A,5,0,0,0,0,0,10,1,V,V,V,V,0,-,0;\n"),
                         {" Unknown Parameter line : 8, flash file not loaded!"}},
        RefusedFlashCase{"UnknownType", withHead("A1-05,T,%,5,1,1,1,1,0,110,10,V,V,V,V,5,R,3;\n"),
                         {" Unknown Type specified in Line : 7, flash file not loaded!"}},
        RefusedFlashCase{"SignalType12OnParameter", withHead("A1-05,T,%,5,1,1,1,1,0,110,10,V,V,V,V,12,R,3;\n"),
                         {" Unknown Type specified in Line : 7, flash file not loaded!"}},
        RefusedFlashCase{"NoSuchParameter", withHead("A1-99,T,%,5,1,1,1,1,0,110,10,V,V,V,V,0,R,3;\n"),
                         {" UNKNOWN PARAMETER : LIST A1-99! file not loaded!"}},
        RefusedFlashCase{"NoSuchSignal", withHead("[FLASH MONITOR]\nU1-09,T,A,5,0,0,0,0,0,10,1,V,V,V,V,0,-,0;\n"),
                         {" UNKNOWN MONITOR PARAMETER : LIST U1-09! flash file not loaded!"}},
        RefusedFlashCase{"ListRowAsNumber", withHead("A1-00,T,,0,0,0,0,0,0,3,1,V,V,V,V,0,-,1;\n"),
                         {" Parameter is a Drop Down List in line : 7, flash file not loaded!"}},
        RefusedFlashCase{"NumberRowAsList", withHead("A1-05,T,%,5,1,1,1,1,0,110,1,V,V,V,V,1,R,3;\n[LIST START]\n01:x,V,V,V,V;\n[LIST END]\n"),
                         {" Parameter is not a Drop Down List in line : 7, flash file not loaded!"}},
        RefusedFlashCase{"ListHeaderMissing", withHead("A1-00,T,,0,0,0,0,0,0,3,1,V,V,V,V,1,-,1;\n[LIST BEGIN]\n"),
                         {" LIST HEADER DOES NOT MATCH : LIST A1-00 flash file not loaded!"}},
        RefusedFlashCase{"ListNotEnded", withHead("A1-00,T,,0,0,0,0,0,0,3,1,V,V,V,V,1,-,1;\n[LIST START]\n00:a,V,V,V,V;\n"),
                         {" Unexpected end of flash file! flash file not loaded!"}},
        RefusedFlashCase{"ListWithoutItems", listFile(""), {" LIST CONTAINS NO ITEMS : LIST A1-00 flash file not loaded!"}},
        RefusedFlashCase{"ListNotAscending", listFile("00:a,V,V,V,V;\n01:b,V,V,V,V;\n01:c,V,V,V,V;\n"),
                         {" LIST ERROR, NOT IN ASCENDING ORDER! : LIST A1-00! Flash file not loaded!"}},
        RefusedFlashCase{"ListItemOutOfRange", listFile("00:a,V,V,V,V;\n05:b,V,V,V,V;\n"),
                         {" LIST ERROR, LIST ITEM NOT IN SPECIFIED RANGE! : LIST A1-00! Flash file not loaded!"}},
        RefusedFlashCase{"ListItemNotHex", listFile("0G:a,V,V,V,V;\n"),
                         {" LIST ITEM IDENTIFICATION ERROR : LIST A1-00! flash file not loaded!"}},
        RefusedFlashCase{"ListItemWithoutSeparator", listFile("00 a,V,V,V,V;\n"),
                         {" LIST ITEM IDENTIFICATION ERROR : LIST A1-00! flash file not loaded!"}},
        RefusedFlashCase{"ListItemTooShort", listFile("00\n"), {" LIST ITEM ERROR : LIST A1-00! Flash file not loaded!"}},
        RefusedFlashCase{"ListItemFourFields", listFile("00:a,V,V,V;\n"), {" LIST ITEM ERROR : LIST A1-00!"}},
        RefusedFlashCase{"DefaultNotInList", listFile("00:a,V,V,V,V;\n01:b,V,V,V,V;\n", "0,3", "2,2,3,3"),
                         {" DEFAULT VALUE NOT IN LIST : LIST A1-00!"}},
        RefusedFlashCase{"DefaultNotOfferedInItsMode", listFile("00:a,-,V,V,V;\n01:b,V,V,V,V;\n", "0,3", "0,2,2,2"),
                         {" DEFAULT VALUE NOT IN LIST : LIST A1-00!"}},
        RefusedFlashCase{"ParametersBeforeTheName", "[FLASH NO.]\n130\n[FLASH PARAMETERS]\n",
                         {" FLASH NAME Information must be set before parameter section!, flash file not loaded!"}},
        RefusedFlashCase{"ParametersBeforeNumberAndName", "[FLASH PARAMETERS]\n",
                         {" Software Version Information must be set before parameter section!, flash file not loaded!",
                          " FLASH NAME Information must be set before parameter section!, flash file not loaded!"}},
        RefusedFlashCase{"FlashNoTooLong", "[FLASH NO.]\n1234567\n", {" FLASH NO. line Error, flash file not loaded!"}},
        RefusedFlashCase{"NoFlashName", "[FLASH NO.]\n130\n[DEFAULT PARAMETERS]\nB1-00,2,3,4,5;\n",
                         {" FLASH NAME INFORMATION MISSING! flash file not loaded!"}},
        RefusedFlashCase{"NoFlashNo", "[FLASH NAME]\nX\n", {" Software Version MISSING! flash file not loaded!"}},
        RefusedFlashCase{"DefaultLineOutOfRange", withHead("[DEFAULT PARAMETERS]\nB1-00,2,3,4,700;\n"),
                         {" Default value not in range in Line : 8, flash file not loaded!"}},
        RefusedFlashCase{"DefaultLineAgainstTheNewRange", withHead("[DEFAULT PARAMETERS]\nA1-05,111,1,1,1;\n"),
                         {" Default value not in range in Line : 8, flash file not loaded!"}},
        RefusedFlashCase{"DefaultLineNotWhole", withHead("[DEFAULT PARAMETERS]\nB1-00,2.5,3,4,5;\n"),
                         {" Default value not in range in Line : 8, flash file not loaded!"}},
        RefusedFlashCase{"DefaultLineUnknownRow", withHead("[DEFAULT PARAMETERS]\nB1-77,2,3,4,5;\n"),
                         {" UNKNOWN PARAMETER : LIST B1-77! file not loaded!"}},
        RefusedFlashCase{"DefaultLineTooFew", withHead("[DEFAULT PARAMETERS]\nB1-00,2,3,4;\n"),
                         {" To few variables in Parameter line 8 Error, flash file not loaded!"}}),
    [](const auto &info) { return info.param.name; });

// 81 items, 00 to 50 hex (0 to 80), load with range 0..255. An 82nd item, 51 hex, is refused for
// the count alone, as it is ascending and in range.
TEST_F(FlashFileTest, ListOfEightyOneItemsLoadsAndEightyTwoAreRefused)
{
    std::string items;
    for (int value = 0; value < 81; ++value)
        items += QString::asprintf("%02X:item,V,V,V,V;\n", value).toStdString();
    ASSERT_TRUE(load(listFile(items.c_str(), "0,255").c_str()));
    EXPECT_EQ(table().row(HandRow::ControlMode)->ValueSTR.TOTAL, 81);

    // Rebuilding the built-in tables undoes the first load, so the snapshot shows the state the
    // refused file must not change.
    selectAndRebuild(1, 3);
    const ProgramImage before = programImage();
    items += "51:one too many,V,V,V,V;\n";
    m_prompt.expect(QStringLiteral("0130.Q73 MAX. NUMBER OF ITEMS EXCEEDED : LIST A1-00! flash file not loaded!"));
    EXPECT_FALSE(load(listFile(items.c_str(), "0,255").c_str()));
    EXPECT_EQ(programImage(), before);
}

// ---- A project of a version beyond the built-in ones ----

TEST_F(FlashFileTest, ProjectOfAnExtraVersionLoadsItsFlashFile)
{
    // The flash file sits in the program folder, and loading a project of flash number 130 loads
    // it too.
    ASSERT_TRUE(writeBytes(path(FlashFileName(130)), validFlashFile()));
    const QByteArray project = crlf(QStringLiteral("[DRIVE TYPE]\nQ740-2002\n[FLASH NO.]\n130\n[PARAMETERS Q740]\n"
                                                   "00-05=109.5;\n00-00=10;\n01-00=4.00;\n"));
    ASSERT_TRUE(writeBytes(path("v130.Q740Proj"), project));
    // Item 10 is enabled in modes 1 to 3 but not in mode 0, so mode 1 is chosen for the project's
    // 00-00=10.
    driveState().ControlModeColumn = 1; // the mode that offers item 10
    // Exactly one message, containing this text, is expected; it is answered with Ok.
    m_prompt.expect(QStringLiteral("gives no value for"), PromptButton::Ok);
    ASSERT_EQ(LoadDriveFile(path("v130.Q740Proj"), DriveFileVariant::Project, m_prompt), DriveFileLoad::Loaded);
    EXPECT_EQ(m_prompt.shown().size(), 1);
    EXPECT_EQ(driveState().SoftwareVersionIndex, 13);
    EXPECT_EQ(table().row(HandRow::UpperLimit)->Title, QStringLiteral("Upper Frequency Limit 2"));
    // 109.5 lies within the file's range 0..110.
    EXPECT_EQ(active(HandRow::UpperLimit), 109.5_cy); // within the file's new range
    EXPECT_EQ(active(HandRow::ControlMode), 10_cy);   // an item only the flash file defines
    EXPECT_EQ(active(HandRow::MotorCurrent), 4_cy);

    // Written again, the project names the items and ranges of the flash file.
    ASSERT_TRUE(WriteDriveFile(table(), path("again.Q740Proj"), m_prompt));
    const QString text = TextFileReader::decode(readBytes(path("again.Q740Proj")));
    // The rewritten lines take their title, unit and item name from the flash file.
    EXPECT_TRUE(text.contains(QStringLiteral("00-00=10;                        Control Method                 - 10:Closed Loop\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("00-05=109.5;              %      Upper Frequency Limit 2\r\n")));
}

TEST_F(FlashFileTest, ProjectOfAnExtraVersionWithABrokenFlashFileChangesNothing)
{
    ASSERT_TRUE(writeBytes(path(FlashFileName(130)), crlf(QString::fromStdString(withHead(kFields17)))));
    ASSERT_TRUE(writeBytes(path("v130.Q740Proj"), crlf(QStringLiteral("[DRIVE TYPE]\nQ740-2002\n[FLASH NO.]\n130\n[PARAMETERS Q740]\n"))));
    const ProgramImage before = programImage();
    // Both messages in order: the flash file's own error, then the notice that it was not
    // activated.
    m_prompt.expect(QStringLiteral("To few variables")).expect(QString::fromLatin1(DriveFileText::FlashFileNotActivated));
    // The project load reports FlashFileFailed, and the image shows that no row, drive value or
    // project field changed.
    EXPECT_EQ(LoadDriveFile(path("v130.Q740Proj"), DriveFileVariant::Project, m_prompt), DriveFileLoad::FlashFileFailed);
    EXPECT_EQ(programImage(), before);
}

} // namespace
} // namespace q740::test
