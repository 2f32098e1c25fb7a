// The pieces of a transfer that need no drive: the runs of consecutive registers (at most 13 per
// request, every row once, gaps and repeated registers breaking runs), which rows a write or a
// read takes, the list limit, the summary of rows that did not go over, and ApplyDriveColumn.

#include "TransferFixture.h"

#include <vector>

namespace q740::test {
namespace {

// Checks, with fixture-built rows and no drive, the functions a transfer uses before and after
// talking to the drive. RegisterRuns gives BuildRegisterRuns a list of row registers and compares
// the runs that come back. It also checks that the runs cover every row once, in order, each
// within kMaxRunRegisters. RowCollection builds nine rows, each carrying one flag, and checks
// which of them CollectTransferRows takes under write and read filters, plus the list limit. The
// last tests check SkippedRowsSummary, and how ApplyDriveColumn honours the skips that
// MarkDriveColumn ties to the current drive column.
struct RunCase
{
    const char *name;
    std::vector<int> registers;
    // Each expected run is {First, Count, FirstRegister}: the index into the row list where the
    // run starts, the number of rows in it and the register of its first row.
    QList<RegisterRun> runs;
};

class RegisterRuns : public TransferTest, public ::testing::WithParamInterface<RunCase>
{
};

// Gives count registers counting up from first; for example, (0x0100, 14) gives 0x0100 to 0x010D.
std::vector<int> consecutive(int first, int count)
{
    std::vector<int> registers;
    for (int i = 0; i < count; ++i)
        registers.push_back(first + i);
    return registers;
}

TEST_P(RegisterRuns, SplitAsTheDriveTakesThem)
{
    const RunCase &c = GetParam();
    std::vector<int> rows;
    // One row is added per register, and its row number is kept in the order given.
    for (int reg : c.registers) {
        addNumberRows({reg});
        rows.push_back(params().count());
    }
    EXPECT_EQ(BuildRegisterRuns(params(), rows), c.runs);

    // Every row is in exactly one run, in order.
    int next = 0;
    // Each run must start where the previous one ended, so no row is skipped or counted twice.
    for (const RegisterRun &run : BuildRegisterRuns(params(), rows)) {
        EXPECT_EQ(run.First, next);
        EXPECT_LE(run.Count, kMaxRunRegisters);
        next += run.Count;
    }
    EXPECT_EQ(next, int(rows.size()));
}

// Worked cases: 14 consecutive registers split into 13 plus 1, the second starting at 0x010D. In
// the shared case, 0x0B1B to 0x0B1E is a gap, and 0x0B1E down to 0x0B1D descends, so both break
// the run. Only 0x0B1D followed by 0x0B1E forms a run of 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegisterRuns,
    ::testing::Values(
        RunCase{"FourteenConsecutive", consecutive(0x0100, 14), {{0, 13, 0x0100}, {13, 1, 0x010D}}},
        RunCase{"GapBreaksTheRun", {0x0100, 0x0101, 0x0105}, {{0, 2, 0x0100}, {2, 1, 0x0105}}},
        RunCase{"SingleRow", {0x0203}, {{0, 1, 0x0203}}},
        RunCase{"TwentySixConsecutive", consecutive(0x0300, 26), {{0, 13, 0x0300}, {13, 13, 0x030D}}},
        RunCase{"ThirteenExactly", consecutive(0x0400, 13), {{0, 13, 0x0400}}},
        RunCase{"SharedAndDescendingRegisters",
                {0x0B1B, 0x0B1E, 0x0B1D, 0x0B1E},
                {{0, 1, 0x0B1B}, {1, 1, 0x0B1E}, {2, 2, 0x0B1D}}},
        RunCase{"NoRows", {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Which rows a page takes -------------------------------------------------------------------

enum Flag { kRunning = 1, kModel = 2, kVoltage = 4, kMonitorOnly = 8, kHidden = 16, kOtherVersion = 32,
            // One bit for each row property that SetUp sets on the row built from that entry.
            kOtherGroup = 64, kAdvanced = 128 };

struct FilterCase
{
    const char *name;
    RowFilter filter;
    QList<int> expected; // rows 1..9 below
};

class RowCollection : public TransferTest, public ::testing::WithParamInterface<FilterCase>
{
protected:
    void SetUp() override
    {
        // Row n carries the flags of entry n.
        const int flags[] = {0, kRunning, kModel, kVoltage, kMonitorOnly, kHidden, kOtherVersion, kOtherGroup,
                             kAdvanced | kRunning};
        // Row n gets register 0x0100 + n - 1, and row 9 carries both kAdvanced and kRunning.
        for (int f : flags) {
            addNumberRows({0x0100 + params().count()});
            PRM_REC &r = *params().row(params().count());
            r.RUNNING = f & kRunning;
            r.KVA_TOTAL = f & kModel;
            r.KVA_VOLTAGE = f & kVoltage;
            r.MONITOR_ONLY = f & kMonitorOnly;
            // Visible_M1 is false in columns 1 and 4, which hides row 6 when writing column 1.
            if (f & kHidden)
                r.Visible_M1 = {true, false, true, true, false};
            // FlashSetRange(5, 13) puts row 7 outside the selected version, so it is dropped both
            // when writing and when reading.
            if (f & kOtherVersion)
                r.FLASHNO_INDEX = FlashSetRange(5, 13);
            // Row 8 goes to menu group C, while every other row stays in group A, as ReadOneGroup
            // shows.
            if (f & kOtherGroup)
                r.Menu = QLatin1Char('C');
            if (f & kAdvanced)
                r.ADVANCED = 1;
        }
    }
};

// With its defaults this filter writes column 0 with the motor stopped and leaves nothing out.
RowFilter writing(int column = 0, bool running = false, bool model = false, bool voltage = false)
{
    RowFilter f;
    f.Column = column;
    f.MotorRunning = running;
    f.LeaveOutModelDependent = model;
    f.LeaveOutVoltageDependent = voltage;
    return f;
}

RowFilter reading(int column = 0)
{
    RowFilter f;
    f.Writing = false;
    f.Column = column;
    return f;
}

RowFilter onlyGroup(RowFilter f, const char *groups)
{
    f.Groups = CharSetOf(groups);
    return f;
}

TEST_P(RowCollection, TakesTheRowsTheFilterAllows)
{
    const FilterCase &c = GetParam();
    // Starting at -1 shows that the function sets the limit to 0 when the list limit is never
    // reached.
    int limit = -1;
    EXPECT_EQ(CollectTransferRows(params(), 1, params().count(), c.filter, params().count(), limit), c.expected);
    EXPECT_EQ(limit, 0);
}

// WriteAll drops monitor-only row 5, other-version row 7 and advanced row 9. While running, only
// row 2 is written, since row 9 is advanced. Reads ignore every flag except the version, so they
// drop only row 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowCollection,
    ::testing::Values(
        FilterCase{"WriteAll", writing(), {1, 2, 3, 4, 6, 8}},
        FilterCase{"WriteWhileRunning", writing(0, true), {2}},
        FilterCase{"WriteWithoutModelDependent", writing(0, false, true), {1, 2, 4, 6, 8}},
        FilterCase{"WriteWithoutVoltageDependent", writing(0, false, false, true), {1, 2, 3, 6, 8}},
        FilterCase{"WriteColumnWhereRowIsHidden", writing(1), {1, 2, 3, 4, 8}},
        FilterCase{"WriteOneGroup", onlyGroup(writing(), "C"), {8}},
        FilterCase{"ReadAll", reading(), {1, 2, 3, 4, 5, 6, 8, 9}},
        FilterCase{"ReadIgnoresColumnAndFlags", reading(1), {1, 2, 3, 4, 5, 6, 8, 9}},
        FilterCase{"ReadOneGroup", onlyGroup(reading(), "A"), {1, 2, 3, 4, 5, 6, 9}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RowCollection, CtValueRowIsWrittenEvenWhereItIsHidden)
{
    // Binding deiCtValue to row 6 makes it written in column 1 even though it is hidden there.
    bind(deiCtValue, 6);
    int limit = 0;
    EXPECT_EQ(CollectTransferRows(params(), 1, params().count(), writing(1), params().count(), limit),
              QList<int>({1, 2, 3, 4, 6, 8}));
}

TEST_F(RowCollection, FactoryModeAddsAdvancedRows)
{
    // FactoryMode lets advanced row 9 through beside row 2 while the motor runs.
    programOptions().FactoryMode = true;
    int limit = 0;
    EXPECT_EQ(CollectTransferRows(params(), 1, params().count(), writing(0, true), params().count(), limit),
              QList<int>({2, 9}));
}

TEST_F(RowCollection, ListLimitNamesTheFirstRowBeyondIt)
{
    int limit = 0;
    // A list limit of 3 stops after rows 1 to 3. The limit comes back as 4, the first allowed row
    // left out, whose key is A1-004.
    EXPECT_EQ(CollectTransferRows(params(), 1, params().count(), writing(), 3, limit), QList<int>({1, 2, 3}));
    EXPECT_EQ(limit, 4);
    EXPECT_EQ(FormatSignalKey(params(), limit), QStringLiteral("A1-004"));
}

TEST_F(RowCollection, OnlyRowsFromFirstToLast)
{
    int limit = 0;
    EXPECT_EQ(CollectTransferRows(params(), 2, 4, writing(), params().count(), limit), QList<int>({2, 3, 4}));
}

// ---- Summary and ApplyDriveColumn ---------------------------------------------------------------

TEST_F(TransferTest, SummaryNamesTheParametersInTableOrder)
{
    addNumberRows({0x0100, 0x0101, 0x0102});
    // Row 2 has no ID, so it is named by its row key. Rows given as 3, 1, 2 are listed in table
    // order, and true selects the write wording.
    params().row(2)->PARAMETER_ID.clear(); // falls back to the row key
    EXPECT_EQ(SkippedRowsSummary(params(), {3, 1, 2}, true),
              QStringLiteral("3 parameters could not be written: 00-01, A1-002, 00-03"));
    EXPECT_EQ(SkippedRowsSummary(params(), {3}, false), QStringLiteral("1 parameter could not be read: 00-03"));
}

TEST_F(TransferTest, ApplyDriveColumnCopiesWhatTheDriveDeliveredOnly)
{
    addNumberRows({0x0100, 0x0101, 0x0102, 0x0103, 0x0104});
    params().row(4)->FLASHNO_INDEX = FlashSetRange(9, 13); // not in the selected version 0
    RowSpec continuation;
    continuation.continuation = true;
    continuation.maximum = 65535_cy;
    addRow(params(), continuation); // row 6 belongs to row 5
    // ApplyDriveColumn writes into the active column, so the results are checked in column 2.
    driveState().ControlModeColumn = 2;
    for (int row = 1; row <= 6; ++row)
        params().row(row)->Value_Index[kDriveValueColumn] = Currency::fromWhole(100 + row);
    transferState().DriveColumnSkippedRows = {2, 6};
    // MarkDriveColumn ties the recorded skips to the drive column as it is now.
    MarkDriveColumn();
    projectState().ProjectModified = false;

    ApplyDriveColumn();

    // Rows 1 and 3 take 101 and 103. Skipped row 2 keeps its 1, and row 4, outside the version,
    // keeps its 3. Row 5 keeps its 4 because its continuation row 6 is skipped, and row 6 keeps
    // its 0.
    const QList<int> expected = {101, 0x01, 103, 0x03, 0x04, 0};
    for (int row = 1; row <= 6; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(params().row(row)->Value_Index[2], Currency::fromWhole(expected[row - 1]));
        EXPECT_EQ(params().row(row)->Value_Index[0], Currency::fromWhole(row <= 5 ? row - 1 : 0))
            << "other columns stay";
    }
    EXPECT_TRUE(projectState().ProjectModified);
    EXPECT_TRUE(transferState().DriveColumnSkippedRows.isEmpty()) << "the skips hold for one apply only";

    // Without skips every existing row goes over.
    ApplyDriveColumn();
    EXPECT_EQ(params().row(2)->Value_Index[2], 102_cy);
    // Once the skips are used up, row 6 and the row it continues go over like the rest.
    EXPECT_EQ(params().row(6)->Value_Index[2], 106_cy);
}

TEST_F(TransferTest, SkipsOfADriveReadDoNotOutliveItsDriveColumn)
{
    addNumberRows({0x0100, 0x0101});
    for (int row = 1; row <= 2; ++row)
        params().row(row)->Value_Index[kDriveValueColumn] = Currency::fromWhole(200 + row);
    transferState().DriveColumnSkippedRows = {2};
    MarkDriveColumn();
    // Something else (a project file) refills column 7 before the values are applied.
    params().row(1)->Value_Index[kDriveValueColumn] = 301_cy;
    params().row(2)->Value_Index[kDriveValueColumn] = 302_cy;

    // Column 7 changed after MarkDriveColumn, so the old skip of row 2 no longer applies and both
    // rows go over.
    ApplyDriveColumn();

    EXPECT_EQ(params().row(1)->Value_Index[0], 301_cy);
    EXPECT_EQ(params().row(2)->Value_Index[0], 302_cy) << "the file's value is not held back by an old read";
}

} // namespace
} // namespace q740::test
