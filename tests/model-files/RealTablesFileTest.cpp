// Project files over the built-in tables as the table builder builds them: a golden file of one
// selection, and read(write(x)) == x for every stored row of several selections, each opened
// while another selection is active.

#include "model/BuilderFixture.h"

#include "FilesFixture.h"
#include "support/SmallDisk.h"

#include <map>

namespace q740::test {
namespace {

// Fixture for files over the built-in tables. It pins the file date to one day with US English
// formatting so written files match the golden bytes, and it installs an empty table rebuild. The
// constructor keeps the date source and rebuild it replaces, and the destructor puts both back, so
// later tests see neither change.
class RealTablesFileTest : public BuiltTablesTest
{
protected:
    RealTablesFileTest()
    {
        // With this date and locale the header carries "DATE       : 3/7/24", the line the German
        // test swaps for its own form.
        m_previousDate = SetFileDateSource({[] { return QDate(2024, 3, 7); }, QLocale(QLocale::English, QLocale::UnitedStates)});
        m_previousRebuild = SetTableRebuild({});
    }
    ~RealTablesFileTest() override
    {
        SetFileDateSource(m_previousDate);
        SetTableRebuild(m_previousRebuild);
    }

    // A row counts as stored only with a non-empty SaveId, when it is not monitor-only and when
    // its version set holds the active software version index; storedValues and spreadValues both
    // use this test.
    static bool isWrittenRow(const PRM_REC &r)
    {
        return !r.SaveId.isEmpty() && !r.MONITOR_ONLY && r.FLASHNO_INDEX.test(size_t(driveState().SoftwareVersionIndex));
    }

    // The active column's value of every row a file holds, by key.
    static std::map<QString, Currency> storedValues()
    {
        // Rows with the same SaveId share one key, so the later row's value is the one kept.
        const PrmTable &table = Tables().ParameterTable;
        std::map<QString, Currency> values;
        for (int row = 1; row <= table.count(); ++row) {
            // Every row from 1 to count() must exist, because the pointer is dereferenced
            // unchecked.
            const PRM_REC &r = *table.row(row);
            if (isWrittenRow(r))
                values[r.SaveId] = GetRowValue(table, row, driveState().ControlModeColumn);
        }
        return values;
    }

    // Moves every stored row away from its default: list rows to an item the active mode offers
    // (unit selections first, so the values that follow them are scaled by the units in force),
    // numeric rows to a value on their divisor grid within their range.
    static void spreadValues(int seed)
    {
        PrmTable &table = Tables().ParameterTable;
        const int column = driveState().ControlModeColumn;
        for (int row = 1; row <= table.count(); ++row) {
            PRM_REC &r = *table.row(row);
            // First pass: list rows only, so unit selections are in force before numeric values
            // are chosen.
            if (!isWrittenRow(r) || r.EDIT_TYPE != PrmEditType::List)
                continue;
            QList<int> offered;
            // Collects the values of the items enabled in the active column, so only an item the
            // active mode offers is chosen.
            for (int i = 0; i < r.ValueSTR.TOTAL; ++i) {
                if (r.ValueSTR.ENABLE_A[size_t(i)][size_t(column)])
                    offered << r.ValueSTR.TRVALUE[size_t(i)];
            }
            // A list row with no enabled item keeps its value.
            if (!offered.isEmpty())
                SetRowValue(table, row, column, Currency::fromWhole(offered[(row * 31 + seed) % offered.size()]), true);
        }
        // Recomputes what depends on the units just chosen, so the divisors and ranges read in the
        // second pass match them.
        RecalcUnitDependencies();
        for (int row = 1; row <= table.count(); ++row) {
            PRM_REC &r = *table.row(row);
            if (!isWrittenRow(r) || r.EDIT_TYPE == PrmEditType::List)
                continue;
            const Currency divisor = GetParameterDivisor(table, row, column);
            const Currency minimum = GetParameterMinimum(table, row, column);
            const Currency maximum = GetParameterMaximum(table, row, column);
            // Rows without a positive divisor or with an empty range keep their value.
            if (divisor <= 0_cy || maximum < minimum)
                continue;
            // One step is the smallest value the divisor can express: divisor 10 gives 0.1, and
            // divisor 100 gives 0.01.
            const Currency step = 1_cy / divisor;
            // The number of whole steps that fit in the range: 0.1 to 109 with step 0.1 gives
            // 1089.
            const qint64 steps = ((maximum - minimum) / step).truncated();
            // The step count picked is at most steps, so the value stays on the grid and within
            // the range. For row 3 with seed 0 and the range above: 23757 % 1090 = 867, giving 0.1
            // + 86.7 = 86.8.
            SetRowValue(table, row, column, minimum + step * Currency::fromWhole((row * 7919 + seed * 104729) % (steps + 1)), true);
        }
    }

    // A fresh temporary folder for each test's files.
    QTemporaryDir m_dir;

private:
    FileDateSource m_previousDate;
    TableRebuild m_previousRebuild;
};

// Writes the defaults of version index 13 and model code 1, then compares the file byte for byte
// with the stored golden file.
TEST_F(RealTablesFileTest, DefaultsOfVersion125AndModel2001MatchTheGoldenFile)
{
    ASSERT_TRUE(select(13, 1));
    ASSERT_TRUE(WriteDriveFile(Tables().ParameterTable, m_dir.filePath(QStringLiteral("g.Q740Proj")), m_prompt));
    // Writing defaults must not raise any question or message.
    EXPECT_TRUE(m_prompt.shown().isEmpty());
    EXPECT_EQ(readBytes(m_dir.filePath(QStringLiteral("g.Q740Proj"))), readBytes(dataFile(QStringLiteral("golden-v125-q740-2001.Q740Proj"))));
}

TEST_F(RealTablesFileTest, SaveOnAFullDiskSaysWhyAndLeavesTheOldFileWhole)
{
    SmallDisk disk(64);
    // The test is skipped where no small file system can be set up.
    if (!disk.available())
        GTEST_SKIP() << "no small file system can be mounted here";
    ASSERT_TRUE(select(13, 1));
    const QString file = disk.filePath(QStringLiteral("p.Q740Proj"));
    const QByteArray old("[FILE INFO]\r\nthe previous project\r\n");
    ASSERT_TRUE(writeBytes(file, old));
    // One page left: the save stops part way through the project's tens of kilobytes.
    ASSERT_TRUE(disk.fill(4096));
    // Set, so the test can check that a failed save leaves the project marked as modified.
    projectState().ProjectModified = true;
    // The one message expected is the one that carries the system's reason for the failure.
    m_prompt.expect(QStringLiteral("No space left on device"));
    DriveFileWriteOptions options;
    // Skips the project info question, so the only prompt is the failure message.
    options.AskProjectInfo = false;
    QString error;
    EXPECT_FALSE(WriteParameterFile(Tables().ParameterTable, file, options, m_prompt, &error));
    EXPECT_EQ(error, QStringLiteral("No space left on device"));
    ASSERT_EQ(m_prompt.shown().size(), 1);
    EXPECT_TRUE(m_prompt.shown()[0].text.startsWith(QStringLiteral("Unable to write file"))) << m_prompt.shown()[0].text.toStdString();
    // The earlier file must survive unchanged byte for byte, even though the disk filled part way
    // through the write.
    EXPECT_EQ(readBytes(file), old);
    EXPECT_TRUE(projectState().ProjectModified);
}

// One round-trip selection: software version index, drive model code and the control-mode column
// whose values are spread and compared.
struct RealSelection
{
    int version;
    int model;
    int column;
};

class RealRoundTripTest : public RealTablesFileTest, public ::testing::WithParamInterface<RealSelection>
{
};

TEST_P(RealRoundTripTest, EveryStoredRowReadsBackAsWritten)
{
    const RealSelection s = GetParam();
    // Sets the column that spreadValues writes and storedValues reads for this case.
    driveState().ControlModeColumn = quint8(s.column);
    ASSERT_TRUE(select(s.version, s.model));
    // The seed differs per selection: {8, 33, 2} gives 833.
    spreadValues(s.version * 100 + s.model);
    const std::map<QString, Currency> written = storedValues();
    const QString file = m_dir.filePath(QStringLiteral("rt.Q740Proj"));
    ASSERT_TRUE(WriteDriveFile(Tables().ParameterTable, file, m_prompt));
    ASSERT_TRUE(m_prompt.shown().isEmpty()) << m_prompt.shownTexts().join(QLatin1Char('\n')).toStdString();

    // Opens the file over a selection that differs in both version and model: {3, 4, 1} loads over
    // 12/33, and model 33 loads over model 2. The load must therefore bring back the file's own
    // selection.
    ASSERT_TRUE(select(s.version == 3 ? 12 : 3, s.model == 33 ? 2 : 33));
    ASSERT_EQ(LoadDriveFile(file, DriveFileVariant::Project, m_prompt), DriveFileLoad::Loaded)
        << m_prompt.shownTexts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m_prompt.shown().isEmpty()) << m_prompt.shownTexts().join(QLatin1Char('\n')).toStdString();
    // The file's selection is active again after the load.
    EXPECT_EQ(driveState().SoftwareVersionIndex, s.version);
    EXPECT_EQ(driveState().DriveModelCode, s.model);

    const std::map<QString, Currency> read = storedValues();
    EXPECT_EQ(read.size(), written.size());
    for (const auto &[key, value] : written)
        EXPECT_EQ(read.count(key) ? read.at(key) : Currency::min(), value) << key.toStdString();
}

// Seven selections across versions, models and columns, each opened over another selection by the
// test.
INSTANTIATE_TEST_SUITE_P(BuiltIn, RealRoundTripTest,
                         ::testing::Values(RealSelection{0, 1, 0}, RealSelection{3, 4, 1}, RealSelection{5, 18, 0},
                                           RealSelection{8, 33, 2}, RealSelection{11, 40, 0}, RealSelection{12, 55, 3},
                                           RealSelection{13, 36, 0}),
                         [](const auto &info) {
                             // Test names read like "Version8Model33Column2".
                             return "Version" + std::to_string(info.param.version) + "Model" + std::to_string(info.param.model)
                                    + "Column" + std::to_string(info.param.column);
                         });

TEST_F(RealTablesFileTest, GermanAndEnglishFilesReadAlike)
{
    const QString english = dataFile(QStringLiteral("golden-v125-q740-2001.Q740Proj"));
    const QString german = m_dir.filePath(QStringLiteral("de.Q740Proj"));
    // German number formatting and a German date locale for the same day: only the date line may
    // differ from the English golden file.
    ScopedNumberFormat numbers(germanFormat());
    SetFileDateSource({[] { return QDate(2024, 3, 7); }, QLocale(QLocale::German, QLocale::Germany)});
    ASSERT_TRUE(select(13, 1));
    ASSERT_TRUE(WriteDriveFile(Tables().ParameterTable, german, m_prompt));
    QByteArray expected = readBytes(english);
    // The English "3/7/24" becomes "07.03.24"; every value line must stay byte for byte the same.
    expected.replace("DATE       : 3/7/24\r\n", "DATE       : 07.03.24\r\n");
    EXPECT_EQ(readBytes(german), expected);

    std::map<QString, Currency> loaded[2];
    for (int i = 0; i < 2; ++i) {
        // Each file is loaded over the same different selection, so both loads must switch back to
        // 13/1.
        ASSERT_TRUE(select(3, 33));
        ASSERT_EQ(LoadDriveFile(i == 0 ? english : german, DriveFileVariant::Project, m_prompt), DriveFileLoad::Loaded);
        loaded[i] = storedValues();
    }
    EXPECT_TRUE(m_prompt.shown().isEmpty());
    EXPECT_EQ(loaded[0], loaded[1]);
    ASSERT_TRUE(select(13, 1));
    // Both files hold the defaults of 13/1, so the loaded values equal that selection's values.
    EXPECT_EQ(loaded[0], storedValues());
}

// ---- Files that hold what the program would not write ----

int rowOfSaveId(const QString &key)
{
    const PrmTable &table = Tables().ParameterTable;
    // Linear search by SaveId; returns 0 when no row has the key.
    for (int row = 1; row <= table.count(); ++row) {
        if (table.row(row)->SaveId == key)
            return row;
    }
    return 0;
}

Currency activeValueOf(const QString &key)
{
    return GetRowValue(Tables().ParameterTable, rowOfSaveId(key), driveState().ControlModeColumn);
}

// Replaces the value of one line of a file written by the program ("00-14=12.0;" -> "00-14=10.05;").
void setLineValue(QByteArray &text, const QByteArray &key, const QByteArray &value)
{
    // The key is matched only right after a line break and before "=", so text inside another
    // line's value cannot match; the first such line is changed.
    const qsizetype start = text.indexOf("\r\n" + key + "=");
    // A failed assertion returns from this helper only, and the test goes on with the text
    // unchanged.
    ASSERT_GE(start, 0) << key.toStdString();
    const qsizetype end = text.indexOf(';', start);
    // Replaces everything between "=" and the next ";" with the new value.
    text.replace(start + 2 + key.size() + 1, end - (start + 2 + key.size() + 1), value);
}

// One load case: name becomes the test name, edit changes the written bytes, answers lists the
// expected prompt text fragments with the button to press, outcome is the load result, and check
// runs only when the load succeeds.
struct FileCase
{
    const char *name;
    void (*edit)(QByteArray &text);
    std::vector<std::pair<const char *, PromptButton>> answers;
    DriveFileLoad outcome;
    void (*check)(const ScriptedPrompt &prompt, const QString &reopened);
};

class RealFileCaseTest : public RealTablesFileTest, public ::testing::WithParamInterface<FileCase>
{
};

TEST_P(RealFileCaseTest, LoadsAsTheUserSeesIt)
{
    const FileCase &c = GetParam();
    // The file always starts as the written defaults of 13/1 before the edit.
    ASSERT_TRUE(select(13, 1));
    const QString file = m_dir.filePath(QStringLiteral("case.Q740Proj"));
    ASSERT_TRUE(WriteDriveFile(Tables().ParameterTable, file, m_prompt));
    QByteArray text = readBytes(file);
    c.edit(text);
    ASSERT_TRUE(writeBytes(file, text));
    // Another selection is active, so a cancelled load shows in the selection too.
    ASSERT_TRUE(select(3, 4));
    // Queues each expected prompt with its answer, in the order given.
    for (const auto &[part, answer] : c.answers)
        m_prompt.expect(QString::fromUtf8(part), answer);
    ASSERT_EQ(LoadDriveFile(file, DriveFileVariant::Project, m_prompt), c.outcome);
    // Every queued prompt must have been shown.
    EXPECT_EQ(m_prompt.pendingCount(), 0);
    if (c.outcome != DriveFileLoad::Loaded) {
        // A cancelled load must leave the 3/4 selection active.
        EXPECT_EQ(driveState().SoftwareVersionIndex, 3);
        EXPECT_EQ(driveState().DriveModelCode, 4);
        return;
    }
    // Saved and read back, the file holds what the screen showed.
    const QString again = m_dir.filePath(QStringLiteral("again.Q740Proj"));
    ASSERT_TRUE(WriteDriveFile(Tables().ParameterTable, again, m_prompt));
    // The check receives the re-saved file as decoded text, to compare with what was loaded.
    c.check(m_prompt, TextFileReader::decode(readBytes(again)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RealFileCaseTest,
    ::testing::Values(
        // 00-14 has one decimal: 10.05 is shown as 10.1, so it is 10.1 everywhere.
        FileCase{"FinerThanTheDivisor", [](QByteArray &t) { setLineValue(t, "00-14", "10.05"); }, {}, DriveFileLoad::Loaded,
                 [](const ScriptedPrompt &, const QString &reopened) {
                     // 10.05 at one decimal rounds to 10.1, stored as register word 101 with
                     // divisor 10.
                     const int row = rowOfSaveId(QStringLiteral("00-14"));
                     EXPECT_EQ(activeValueOf(QStringLiteral("00-14")), 10.1_cy);
                     EXPECT_EQ(ValueToRegister(Tables().ParameterTable, row, driveState().ControlModeColumn).Word, 101);
                     EXPECT_TRUE(reopened.contains(QStringLiteral("\r\n00-14=10.1;")));
                 }},
        FileCase{"HalfRoundsAwayFromZero", [](QByteArray &t) { setLineValue(t, "00-18", "6.125"); }, {}, DriveFileLoad::Loaded,
                 [](const ScriptedPrompt &, const QString &reopened) {
                     // 6.125 at two decimals rounds half away from zero to 6.13.
                     EXPECT_EQ(activeValueOf(QStringLiteral("00-18")), 6.13_cy);
                     EXPECT_TRUE(reopened.contains(QStringLiteral("\r\n00-18=6.13;")));
                 }},
        // A file cut at a line boundary: the rows it lost are counted and named by group.
        FileCase{"TruncatedCancelled", [](QByteArray &t) { t.truncate(t.indexOf("\r\n", t.size() / 2) + 2); },
                 {{"The file gives no value for", PromptButton::Cancel}}, DriveFileLoad::Cancelled, nullptr},
        FileCase{"TruncatedLoadedAnyway", [](QByteArray &t) { t.truncate(t.indexOf("\r\n08-") + 2); },
                 {{"The file gives no value for", PromptButton::Ok}}, DriveFileLoad::Loaded,
                 [](const ScriptedPrompt &prompt, const QString &) {
                     ASSERT_EQ(prompt.lists().size(), 1);
                     const QStringList groups = prompt.lists().first().lines;
                     // The list starts with group 08, and group 00, which the file still holds, is
                     // not listed.
                     EXPECT_TRUE(groups.first().startsWith(QStringLiteral("08:Protection: "))) << groups.join(QLatin1Char('|')).toStdString();
                     EXPECT_FALSE(groups.join(QLatin1Char('|')).contains(QStringLiteral("00:Basic")));
                     EXPECT_TRUE(prompt.lists().first().message.text.contains(QStringLiteral("their default values")));
                 }},
        // Out-of-range values: one question for all of them, the estimated range marked.
        FileCase{"OutOfRangeKept",
                 [](QByteArray &t) {
                     setLineValue(t, "00-12", "150.0");
                     setLineValue(t, "01-10", "1500.0");
                 },
                 {{"2 of the file's values lie outside the range", PromptButton::Yes}}, DriveFileLoad::Loaded,
                 [](const ScriptedPrompt &prompt, const QString &reopened) {
                     ASSERT_EQ(prompt.lists().size(), 1);
                     const QStringList lines = prompt.lists().first().lines;
                     ASSERT_EQ(lines.size(), 2);
                     EXPECT_EQ(lines[0], QStringLiteral("00-12  Upper Frequency Limit: 150.0 (range 0.1 to 109.0 %)"));
                     // The list shows the value with a thousands separator and marks the estimated
                     // range, yet the file line keeps 1500.0.
                     EXPECT_EQ(lines[1], QStringLiteral("01-10  Torque compensation gain: 1,500.0 (range 0.0 to 1,000.0 %, estimated)"));
                     // Yes keeps the out-of-range value.
                     EXPECT_EQ(activeValueOf(QStringLiteral("00-12")), 150_cy);
                     EXPECT_TRUE(reopened.contains(QStringLiteral("\r\n01-10=1500.0;")));
                 }},
        FileCase{"OutOfRangeDefaults", [](QByteArray &t) { setLineValue(t, "01-10", "1500.0"); },
                 {{"1 of the file's values lie outside the range", PromptButton::No}}, DriveFileLoad::Loaded,
                 [](const ScriptedPrompt &, const QString &reopened) {
                     // No puts the row's default, 0, in place of the file's value.
                     EXPECT_EQ(activeValueOf(QStringLiteral("01-10")), 0_cy);
                     EXPECT_TRUE(reopened.contains(QStringLiteral("\r\n01-10=0.0;")));
                 }},
        FileCase{"OutOfRangeCancelled", [](QByteArray &t) { setLineValue(t, "01-10", "1500.0"); },
                 {{"1 of the file's values lie outside the range", PromptButton::Cancel}}, DriveFileLoad::Cancelled, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RealTablesFileTest, LoadCancelledAfterItsRebuildLeavesTheRestoredSelectionForALaterFailedRebuild)
{
    // The file's selection is built, then the user cancels at an out-of-range value: the
    // previous tables and selection come back.
    ASSERT_TRUE(select(3, 4));
    const QString file = m_dir.filePath(QStringLiteral("cancel.Q740Proj"));
    ASSERT_TRUE(WriteDriveFile(Tables().ParameterTable, file, m_prompt));
    QByteArray text = readBytes(file);
    // Points the file at model 40 and at the flash number of version index 9, so the load rebuilds
    // for that selection before it reaches the out-of-range value.
    text.replace("[DRIVE TYPE]\r\n\r\n" + GetModelName(4).toLatin1(), "[DRIVE TYPE]\r\n\r\n" + GetModelName(40).toLatin1());
    text.replace("[FLASH NO.]\r\n\r\n101", "[FLASH NO.]\r\n\r\n" + QByteArray::number(Tables().FlashVersionTable[9]->FlashNum));
    // Out of range for 00-14, so the load asks about it after its rebuild.
    setLineValue(text, "00-14", "99999");
    ASSERT_TRUE(writeBytes(file, text));
    m_prompt.answerAllWith(PromptButton::Cancel);
    ASSERT_EQ(LoadDriveFile(file, DriveFileVariant::Project, m_prompt), DriveFileLoad::Cancelled);
    ASSERT_EQ(driveState().SoftwareVersionIndex, 3);
    ASSERT_EQ(driveState().DriveModelCode, 4);

    // A later rebuild that fails puts back the tables of 3/4, and with them their selection, not
    // the one of the abandoned file.
    const std::shared_ptr<TableData> data = std::make_shared<TableData>(*builtInData());
    data->parameters.removeLast();
    SetTableDefinitionData(data);
    EXPECT_FALSE(select(12, 55));
    // Restores the built-in data for the tests that follow.
    SetTableDefinitionData(builtInData());
    // The failed rebuild falls back to 3/4: flash number 101 and model index 3, not the file's
    // 9/40.
    EXPECT_EQ(driveState().SoftwareVersionIndex, 3);
    EXPECT_EQ(driveState().SelectedFlashNo, 101);
    EXPECT_EQ(driveState().DriveModelCode, 4);
    EXPECT_EQ(driveState().DriveModelIndex, 3);
}

} // namespace
} // namespace q740::test
