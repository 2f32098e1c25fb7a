/*
 * Tests loading of drive files end to end. Values spread over every written row are saved with
 * WriteDriveFile or WriteRecoveryBackup, then read back with LoadDriveFile while another selection
 * is active. Files that must be refused are checked to leave the selection, the values, the
 * project fields and even the row objects untouched. Every test runs on the FilesTest fixture:
 * selectAndRebuild switches model, version and column, and the prompt is scripted with expect or
 * answerAllWith before the load. spreadValues moves rows away from their defaults, so a value that
 * comes back can only have come from the file.
 */
#include "FilesFixture.h"

#include <map>

namespace q740::test {
namespace {

// A row takes part in a written file only when it has a save key, is not monitor-only, and its
// FLASHNO_INDEX has the bit of the active software version set. The round-trip and truncation
// tests compare exactly these rows.
bool isWrittenRow(const PRM_REC &r)
{
    return !r.SaveId.isEmpty() && !r.MONITOR_ONLY && r.FLASHNO_INDEX.test(size_t(driveState().SoftwareVersionIndex));
}

// Gives every written row of the active column a value of its own, away from its default: a
// number on the row's divisor grid within its range, a list item the active mode offers.
std::map<QString, Currency> spreadValues(int seed)
{
    PrmTable &table = Tables().ParameterTable;
    const int column = driveState().ControlModeColumn;
    std::map<QString, Currency> values;
    // Rows are numbered from 1 to count(), both ends included.
    for (int row = 1; row <= table.count(); ++row) {
        PRM_REC &r = *table.row(row);
        if (!isWrittenRow(r))
            continue;
        Currency value;
        // A list row takes one of the items the active column enables, chosen by row and seed.
        // With three offered items, row 4 and seed 2 pick index (4 + 2) % 3 = 0.
        if (r.EDIT_TYPE == PrmEditType::List) {
            QList<int> offered;
            for (int i = 0; i < r.ValueSTR.TOTAL; ++i) {
                if (r.ValueSTR.ENABLE_A[size_t(i)][size_t(column)])
                    offered << r.ValueSTR.TRVALUE[size_t(i)];
            }
            value = Currency::fromWhole(offered[(row + seed) % offered.size()]);
        } else {
            // A number row moves in steps of one over its divisor. A divisor of 10 gives a step of
            // 0.1, and a range of 0 to 60 then holds 600 whole steps, so the picked index runs
            // from 0 to 600 and the value stays inside the range.
            const Currency step = 1_cy / GetParameterDivisor(table, row);
            const Currency minimum = GetParameterMinimum(table, row, column);
            const Currency maximum = GetParameterMaximum(table, row, column);
            const qint64 steps = ((maximum - minimum) / step).truncated();
            // Row 3 with seed 4 gives 3*7919 + 4*104729 = 442673; with 100 steps that is 442673 %
            // 101 = 91, so the value is minimum plus 91 steps.
            value = minimum + step * Currency::fromWhole((row * 7919 + seed * 104729) % (steps + 1));
        }
        // The value goes into the active column and is recorded under the row's save key, the key
        // by which the file names the row.
        SetRowValue(table, row, column, value, true);
        values[r.SaveId] = value;
    }
    return values;
}

// One model code, software version index and control-mode column to select.
struct Selection
{
    int model;
    int version;
    int column;
};

class LoadRoundTripTest : public FilesTest, public ::testing::WithParamInterface<Selection>
{
};

// Writes under one selection, then loads while another is active. It expects the selection, every
// written value, the project file name and the saved state to come from the file, with no prompt
// shown.
TEST_P(LoadRoundTripTest, ReadingWhatWasWrittenGivesEveryStoredValueBack)
{
    const Selection s = GetParam();
    selectAndRebuild(s.model, s.version, s.column);
    // The seed model + version gives each selection its own spread of values.
    const std::map<QString, Currency> written = spreadValues(s.model + s.version);
    ASSERT_TRUE(WriteDriveFile(table(), path("rt.Q740Proj"), m_prompt));

    // Another selection, with its own defaults, is active when the file is opened.
    selectAndRebuild(2, 1, s.column);
    // Set to modified so the check below shows that a successful load clears the flag.
    projectState().ProjectModified = true;
    ASSERT_EQ(LoadDriveFile(path("rt.Q740Proj"), DriveFileVariant::Project, m_prompt), DriveFileLoad::Loaded);

    EXPECT_EQ(driveState().DriveModelCode, s.model);
    EXPECT_EQ(driveState().SoftwareVersionIndex, s.version);
    // The selected flash number must be the FlashNum of the version entry the file names.
    EXPECT_EQ(driveState().SelectedFlashNo, Tables().FlashVersionTable[size_t(s.version)]->FlashNum);
    std::map<QString, Currency> read;
    for (int row = 1; row <= table().count(); ++row) {
        const PRM_REC &r = *table().row(row);
        if (isWrittenRow(r))
            read[r.SaveId] = active(row);
    }
    EXPECT_EQ(read, written);
    EXPECT_FALSE(projectState().ProjectModified);
    EXPECT_EQ(projectState().ProjectFileName, path("rt.Q740Proj"));
    EXPECT_TRUE(m_prompt.shown().isEmpty());
}

// Each case runs under a name built from its numbers, such as Model33Version5Column0.
INSTANTIATE_TEST_SUITE_P(HandBuilt, LoadRoundTripTest,
                         ::testing::Values(Selection{1, 3, 0}, Selection{1, 0, 2}, Selection{2, 5, 1}, Selection{33, 5, 0},
                                           Selection{33, 2, 3}, Selection{2, 4, 0}),
                         [](const auto &info) {
                             return "Model" + std::to_string(info.param.model) + "Version" + std::to_string(info.param.version)
                                    + "Column" + std::to_string(info.param.column);
                         });

// The file names only 00-05, so the loader asks about the rows it leaves out. Answered Ok, those
// rows take the defaults of the file's selection (drive Q740-4001, flash 110).
TEST_F(FilesTest, RowsTheFileDoesNotNameTakeTheDefaultsOfItsSelection)
{
    selectAndRebuild(2, 1);
    // A row that merely kept the value of the earlier selection would show 9.99.
    table().row(HandRow::MotorCurrent)->Value_Index[0] = 9.99_cy;
    const QByteArray file = crlf(QStringLiteral("[DRIVE TYPE]\nQ740-4001\n[FLASH NO.]\n110\n[PARAMETERS Q740]\n00-05=60.0;\n"));
    ASSERT_TRUE(writeBytes(path("part.Q740Proj"), file));
    m_prompt.expect(QStringLiteral("gives no value for"), PromptButton::Ok);
    ASSERT_EQ(LoadDriveFile(path("part.Q740Proj"), DriveFileVariant::Project, m_prompt), DriveFileLoad::Loaded);
    EXPECT_EQ(active(HandRow::UpperLimit), 60_cy);
    EXPECT_EQ(active(HandRow::MotorCurrent), 1.6_cy); // model 33's default
    EXPECT_EQ(table().row(HandRow::ControlMode)->ValueSTR.TOTAL, 3); // the list of version 5
}

// A recovery backup restores values but no project identity. After the load the project has no
// file name and counts as modified, although it was named and saved before.
TEST_F(FilesTest, BackupLeavesTheProjectUnnamedAndModified)
{
    spreadValues(3);
    ASSERT_TRUE(WriteRecoveryBackup(path("b.Q7B")));
    selectAndRebuild(1, 3);
    projectState().ProjectFileName = QStringLiteral("/projects/current.Q740Proj");
    projectState().ProjectModified = false;
    ASSERT_EQ(LoadDriveFile(path("b.Q7B"), DriveFileVariant::Backup, m_prompt), DriveFileLoad::Loaded);
    EXPECT_TRUE(projectState().ProjectFileName.isEmpty());
    EXPECT_TRUE(projectState().ProjectModified);
}

// Flash number 0 selects version entry 0 and resets StandardSoftwareVariant from 1 to 0, and
// Q740-2002 ends at DriveModelIndex 1. The empty parameter section still brings the missing-rows
// question.
TEST_F(FilesTest, StandardSoftwareFileSelectsTheFirstVersionEntry)
{
    const QByteArray file = crlf(QStringLiteral("[DRIVE TYPE]\nQ740-2002\n[FLASH NO.]\n0\n[PARAMETERS Q740]\n"));
    ASSERT_TRUE(writeBytes(path("std.Q740Proj"), file));
    driveState().StandardSoftwareVariant = 1;
    m_prompt.expect(QStringLiteral("gives no value for"), PromptButton::Ok);
    ASSERT_EQ(LoadDriveFile(path("std.Q740Proj"), DriveFileVariant::Project, m_prompt), DriveFileLoad::Loaded);
    EXPECT_EQ(driveState().SoftwareVersionIndex, 0);
    EXPECT_EQ(driveState().StandardSoftwareVariant, 0);
    EXPECT_EQ(driveState().DriveModelIndex, 1);
}

// ---- Loads that fail leave everything as it was ----

enum class Setup { None, RebuildFails, VersionBeyondBuiltIns };

// One file the loader must refuse, the prompts it shows in order with their answers, and the
// outcome the load must return.
struct RefusedCase
{
    const char *name;
    const char *fileText; // "\n" line ends; empty: the reader's data file below
    const char *dataFile;
    Setup setup;
    std::vector<std::pair<const char *, PromptButton>> prompts;
    DriveFileLoad outcome;
};

class RefusedLoadTest : public FilesTest, public ::testing::WithParamInterface<RefusedCase>
{
};

// Builds a changed program state, loads a file that must be refused, and checks that nothing
// moved.
TEST_P(RefusedLoadTest, KeepsTheSelectionValuesAndProject)
{
    const RefusedCase &c = GetParam();
    QString file = dataFile(QString::fromLatin1(c.dataFile));
    // A case with its own text writes that text, with CRLF line ends, instead of using the named
    // data file.
    if (*c.fileText) {
        file = path(QStringLiteral("refused.Q740Proj"));
        ASSERT_TRUE(writeBytes(file, crlf(QString::fromLatin1(c.fileText))));
    }
    if (c.setup == Setup::RebuildFails)
        m_rebuildFails = true;
    // Adds a version entry at index 6 with flash number 130. A file naming flash 130 then matches
    // a version, but its flash file cannot be read.
    if (c.setup == Setup::VersionBeyondBuiltIns) {
        auto version = std::make_unique<FLASH_REC>();
        version->Num = 6;
        version->FlashNum = 130;
        Tables().FlashVersionTable[6] = std::move(version);
    }
    selectAndRebuild(2, 4, 1);
    // Values, project name, file name and an info line all differ from a fresh state, so any
    // partial change from the load shows in the program image.
    spreadValues(11);
    projectState().ProjectFileName = QStringLiteral("/projects/current.Q740Proj");
    projectState().CurrentProjectName = QStringLiteral("Current");
    projectState().ProjectInfoLines[0].LINE = QStringLiteral("keep me");
    // The row addresses are kept because a refused load must not replace the records either, not
    // only their contents.
    std::vector<PRM_REC *> records;
    for (int row = 1; row <= table().count(); ++row)
        records.push_back(table().row(row));
    const ProgramImage before = programImage();

    // Prompts are expected in the order of the case's list.
    for (const auto &[text, answer] : c.prompts)
        m_prompt.expect(QString::fromUtf8(text), answer);
    EXPECT_EQ(LoadDriveFile(file, DriveFileVariant::Project, m_prompt), c.outcome);
    EXPECT_EQ(programImage(), before);
    for (int row = 1; row <= table().count(); ++row)
        EXPECT_EQ(table().row(row), records[size_t(row - 1)]) << "row " << row << " moved";
}

// OutOfRangeCancelled answers Ok to the missing-rows question first, so the cancel that refuses
// the load comes at the range question. RebuildFails expects no prompt at all.
INSTANTIATE_TEST_SUITE_P(
    Loader, RefusedLoadTest,
    ::testing::Values(
        RefusedCase{"NotAProject", "", "reader-not-a-project.txt", Setup::None,
                    {{DriveFileText::TypeMissing, PromptButton::Ok}}, DriveFileLoad::NotRead},
        RefusedCase{"ErrorLineCancelled", "", "reader-error-line.Q740Proj", Setup::None,
                    {{"Error in line: 17.", PromptButton::Cancel}}, DriveFileLoad::NotRead},
        RefusedCase{"UnsupportedVersion", "[DRIVE TYPE]\nQ740-2001\n[FLASH NO.]\n999\n[PARAMETERS Q740]\n00-05=1.0;\n", "",
                    Setup::None, {{DriveFileText::VersionNotSupported, PromptButton::Ok}}, DriveFileLoad::VersionNotSupported},
        RefusedCase{"RebuildFails", "", "golden-handbuilt.Q740Proj", Setup::RebuildFails, {}, DriveFileLoad::RebuildFailed},
        RefusedCase{"OutOfRangeCancelled", "", "reader-out-of-range.Q740Proj", Setup::None,
                    {{"gives no value for", PromptButton::Ok}, {"lie outside the range of their parameter", PromptButton::Cancel}},
                    DriveFileLoad::Cancelled},
        RefusedCase{"MissingRowsCancelled", "[DRIVE TYPE]\nQ740-2001\n[FLASH NO.]\n110\n[PARAMETERS Q740]\n00-05=1.0;\n", "",
                    Setup::None, {{"gives no value for", PromptButton::Cancel}}, DriveFileLoad::Cancelled},
        RefusedCase{"FlashFileMissing", "[DRIVE TYPE]\nQ740-2001\n[FLASH NO.]\n130\n[PARAMETERS Q740]\n00-05=1.0;\n", "",
                    Setup::VersionBeyondBuiltIns,
                    {{DriveFileText::CannotRead, PromptButton::Ok}, {DriveFileText::FlashFileNotActivated, PromptButton::Ok}},
                    DriveFileLoad::FlashFileFailed}),
    [](const auto &info) { return std::string(info.param.name); });

// Cuts the written file at every length short of its whole size, and loads each cut with every
// prompt answered Cancel.
TEST_F(FilesTest, TruncatedFileLoadsNothingOrOnlyWholeLines)
{
    selectAndRebuild(33, 5, 0);
    const std::map<QString, Currency> written = spreadValues(5);
    ASSERT_TRUE(WriteDriveFile(table(), path("whole.Q740Proj"), m_prompt));
    const QByteArray whole = readBytes(path("whole.Q740Proj"));

    // Cancelling any question refuses the load, so a cut that leaves a broken last line or missing
    // rows ends as not loaded.
    m_prompt.answerAllWith(PromptButton::Cancel);
    int loaded = 0;
    for (qsizetype length = 0; length < whole.size(); ++length) {
        // Each pass starts from another selection with spread values, so any change the load makes
        // is visible.
        selectAndRebuild(1, 3, 0);
        spreadValues(1);
        const ProgramImage before = programImage();
        ASSERT_TRUE(writeBytes(path("cut.Q740Proj"), whole.left(length)));
        if (LoadDriveFile(path("cut.Q740Proj"), DriveFileVariant::Project, m_prompt) != DriveFileLoad::Loaded) {
            ASSERT_EQ(programImage(), before) << "cut at " << length;
            continue;
        }
        ++loaded;
        // Rows whose line was cut off keep the default of the file's selection; no row takes
        // the remains of a line.
        for (int row = 1; row <= table().count(); ++row) {
            const PRM_REC &r = *table().row(row);
            // Only rows that left their default are checked, and those must hold exactly the value
            // written; a value half cut off would fail here.
            if (isWrittenRow(r) && active(row) != r.Value_Index[kDefaultColumn]) {
                ASSERT_EQ(active(row), written.at(r.SaveId)) << "cut at " << length << ", " << r.SaveId.toStdString();
            }
        }
    }
    // The whole length is never tried, so this asserts that at least one shorter cut still loads.
    EXPECT_GT(loaded, 0);
}

} // namespace
} // namespace q740::test
