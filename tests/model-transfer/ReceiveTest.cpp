// Reading from the drive into the drive-value column: runs, the sign rule, the checks of each
// received word with their "Parameter skipped." warnings, registers that do not arrive (kept, not
// zeroed, named, and left out of the program column), Abort before the next run, a lost link and
// the message levels.

#include "TransferFixture.h"

namespace q740::test {
namespace {

// Drives Transmit's receive paths against a scripted drive whose registers, refusals, silent
// registers and per-request hook each test sets. Reading's SetUp builds five rows at registers
// 0x0100 to 0x0103 and 0x0105, so a whole read goes out as two requests. It also fills the drive
// column with 12, so any row a read leaves alone still shows 12. Each test calls
// ReceiveAllParameters or ReceivePage, then checks the TransferReport, the requests sent, the
// drive column, the posted events and the prompts. Where a test looks at a program column it calls
// ApplyDriveColumn afterwards, which honours the DriveColumnSkippedRows the read recorded.
class Reading : public TransferTest
{
protected:
    void SetUp() override
    {
        // Row 1 is signed, with a range of -100 to 100 and a divisor of 10, so a received word is
        // taken as a signed 16-bit value and divided by 10.
        RowSpec signedRow;
        signedRow.minimum = Currency::fromWhole(-100);
        signedRow.maximum = 100_cy;
        signedRow.divisor = 10_cy;
        addRow(params(), signedRow).PRMADDR = 0x0100; // row 1
        RowSpec small;
        small.maximum = 50_cy;
        addRow(params(), small).PRMADDR = 0x0101; // row 2
        // For list item 2, the ENABLE_A entry is false in columns 1 and 4, so the column cases
        // below see that item refused there and accepted in column 0.
        PRM_REC &list = addListRow(params(), {0, 1, 2}); // row 3
        list.PRMADDR = 0x0102;
        list.ValueSTR.ENABLE_A[2] = {true, false, true, true, false};
        // No row sits at 0x0104, so the first run ends after four registers and row 5 needs a
        // request of its own.
        addNumberRows({0x0103}); // row 4
        addListRow(params(), {0, 5}).PRMADDR = 0x0105; // row 5
        drive.registers = {{0x0100, 0xFFF6}, {0x0101, 30}, {0x0102, 1}, {0x0103, 7}, {0x0105, 5}};
        // No register holds 12, so a drive-column value still at 12 after a read shows the read
        // never wrote that row.
        for (int row = 1; row <= params().count(); ++row)
            params().row(row)->Value_Index[kDriveValueColumn] = 12_cy;
    }

    Currency driveValue(int row) const { return Tables().ParameterTable.row(row)->Value_Index[kDriveValueColumn]; }
};

TEST_F(Reading, WholeReadFillsTheDriveColumnWithTheSignRule)
{
    // Column 0 is taken before the read to show afterwards that reading fills only the drive
    // column.
    QList<Currency> program;
    for (int row = 1; row <= params().count(); ++row)
        program << params().row(row)->Value_Index[0];
    const TransferReport report = transmit.ReceiveAllParameters(params(), 0);

    EXPECT_EQ(report.Result, TransferResult::Success);
    // The four consecutive registers go in one request of count 4; 0x0105 comes after the gap and
    // goes in a second request.
    EXPECT_EQ(requests(), QStringList({reqText(3, 0x0100, 4), reqText(3, 0x0105, 1)}));
    // The word 0xFFF6 is -10 as a signed value, and -10 divided by the divisor 10 gives -1.
    EXPECT_EQ(driveValue(1), -1_cy);
    EXPECT_EQ(driveValue(2), 30_cy);
    EXPECT_EQ(driveValue(3), 1_cy);
    EXPECT_EQ(driveValue(4), 7_cy);
    EXPECT_EQ(driveValue(5), 5_cy);
    // A read with no failed register posts kReceived as its only event.
    EXPECT_EQ(events, QStringList{QString::fromLatin1(Transmit::kReceived)});
    EXPECT_TRUE(transferState().DriveColumnSkippedRows.isEmpty());
    EXPECT_TRUE(view.log.contains(QStringLiteral("info:Receiving data from the Q740")));
    EXPECT_EQ(view.log.last(), QStringLiteral("hide"));
    EXPECT_TRUE(m_waiter.waits.contains(Transmit::kFinishWaitMs));
    EXPECT_TRUE(transferState().ShowTransferMessages);
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(params().row(row)->Value_Index[0], program[row - 1]) << "a read alone changes no program value";
}

// One received word per case: the register it lands in, the column the list check uses, whether
// limits are checked, the value that must end up in the drive column and the warning expected, if
// any.
struct CheckCase
{
    const char *name;
    quint16 reg;
    quint16 word;
    quint8 column;
    bool checkLimits;
    Currency stored;
    const char *message; // empty: accepted
};

class ReceivedWordChecks : public Reading, public ::testing::WithParamInterface<CheckCase>
{
};

TEST_P(ReceivedWordChecks, RefuseWithTheirReasonAndKeepTheValueInTheDriveColumn)
{
    const CheckCase &c = GetParam();
    programOptions().CheckLimitsOnRead = c.checkLimits;
    // Column 1 is made active, so a requested column above four (kScratchColumn) falls back to it
    // and meets the list item that is disabled there.
    driveState().ControlModeColumn = 1;
    drive.registers[c.reg] = c.word;
    // The case's register picks its row, and each register has exactly one row.
    int row = 0;
    for (int r = 1; r <= params().count(); ++r)
        if (params().row(r)->PRMADDR == c.reg)
            row = r;
    const bool refused = *c.message != '\0';
    // The warning is one line of the list shown at the end, its parameter's number in front.
    const QString line = params().row(row)->PARAMETER_ID + QStringLiteral(": ")
                         + QString::fromLatin1(c.message).replace(QLatin1Char('\r'), QLatin1Char(' '));
    // The prompt must show exactly this line; an unexpected prompt fails the test.
    if (refused)
        m_prompt.expect(line);

    const TransferReport report = transmit.ReceiveAllParameters(params(), c.column);

    // A refused word still arrived, so it counts toward success and not as a failed register.
    EXPECT_EQ(report.Result, TransferResult::Success) << "refused values are no failed registers";
    EXPECT_EQ(driveValue(row), c.stored);
    EXPECT_EQ(report.RefusedRows, refused ? QList<int>{row} : QList<int>{});
    EXPECT_EQ(transferState().DriveColumnSkippedRows.contains(row), refused);
    if (refused) {
        // A refused row is left with Refresh_Prm cleared.
        EXPECT_FALSE(params().row(row)->Refresh_Prm);
        ASSERT_EQ(m_prompt.lists().size(), 1);
        EXPECT_EQ(m_prompt.lists().constLast().lines, QStringList{line});
        EXPECT_EQ(m_prompt.shown().constLast().icon, PromptIcon::Warning);
    }
    // Only accepted values reach the program column.
    ApplyDriveColumn();
    // The refused row stays out of DriveColumnSkippedRows' apply, so column 1 keeps its empty
    // Currency(); an accepted value is copied into column 1, the active column.
    EXPECT_EQ(params().row(row)->Value_Index[1], refused ? Currency() : c.stored);
}

// Worked values: 0xFC18 is -1000, which divided by 10 gives -100, exactly the minimum, so it is
// accepted. 0xFC17 is -1001, giving -100.1, below the minimum, so it is refused yet still stored.
// Row 2's 60 passes the maximum of 50, but is refused only when CheckLimitsOnRead is set.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReceivedWordChecks,
    ::testing::Values(
        CheckCase{"OutOfRangeWithLimitCheck", 0x0101, 60, 0, true, 60_cy,
                  "Parameter setting out of range for Row 2\rParameter skipped."},
        CheckCase{"OutOfRangeWithoutLimitCheck", 0x0101, 60, 0, false, 60_cy, ""},
        CheckCase{"NegativeAtTheMinimum", 0x0100, 0xFC18, 0, true, Currency::fromWhole(-100), ""},
        CheckCase{"NegativeBelowTheMinimum", 0x0100, 0xFC17, 0, true, Currency::fromWhole(-1001) / 10_cy,
                  "Parameter setting out of range for Row 1\rParameter skipped."},
        CheckCase{"UnknownListValue", 0x0102, 7, 0, false, 7_cy,
                  "Unknown parameter setting (7) for Row 3\rParameter skipped."},
        CheckCase{"ListItemDisabledInTheColumn", 0x0102, 2, 1, false, 2_cy,
                  "Parameter setting disabled for Row 3\rParameter skipped."},
        CheckCase{"ListItemEnabledInTheColumn", 0x0102, 2, 0, false, 2_cy, ""},
        CheckCase{"ColumnAboveFourUsesTheActiveColumn", 0x0102, 2, kScratchColumn, false, 2_cy,
                  "Parameter setting disabled for Row 3\rParameter skipped."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Reading, WarningsOfOneReadComeInOneListWithTheParameterNumbers)
{
    // Rows 3 and 5 share a title; only their numbers tell their warnings apart.
    params().row(5)->Title = params().row(3)->Title;
    drive.registers[0x0102] = 9;
    drive.registers[0x0105] = 8;
    programOptions().CheckLimitsOnRead = true;
    drive.registers[0x0101] = 60;
    const QString title = params().row(3)->Title;
    // All three refusals come in one prompt: this heading with the count, then one line for each
    // row.
    m_prompt.expect(QStringLiteral("3 parameter settings received from the Q740 were skipped:"));

    const TransferReport report = transmit.ReceiveAllParameters(params(), 0);

    EXPECT_EQ(report.Result, TransferResult::Success);
    // Refused rows are reported in table order, whichever check refused them.
    EXPECT_EQ(report.RefusedRows, QList<int>({2, 3, 5}));
    EXPECT_EQ(m_prompt.shown().size(), 1);
    ASSERT_EQ(m_prompt.lists().size(), 1);
    EXPECT_EQ(m_prompt.lists().first().lines,
              QStringList({params().row(2)->PARAMETER_ID + QStringLiteral(": Parameter setting out of range for ")
                               + params().row(2)->Title + QStringLiteral(" Parameter skipped."),
                           params().row(3)->PARAMETER_ID + QStringLiteral(": Unknown parameter setting (9) for ") + title
                               + QStringLiteral(" Parameter skipped."),
                           params().row(5)->PARAMETER_ID + QStringLiteral(": Unknown parameter setting (8) for ") + title
                               + QStringLiteral(" Parameter skipped.")}));
    EXPECT_NE(params().row(3)->PARAMETER_ID, params().row(5)->PARAMETER_ID);
}

TEST_F(Reading, RegisterThatDoesNotArriveKeepsItsValueAndStaysOutOfTheProgram)
{
    // Register 0x0101 (row 2) is refused, so the read is partial and the summary names that row's
    // parameter.
    drive.refused = {0x0101};
    const QString summary = QStringLiteral("1 parameter could not be read: 00-02");
    m_prompt.expect(summary);
    // Cleared so that it shows whether the apply below sets it again.
    projectState().ProjectModified = false;

    const TransferReport report = transmit.ReceiveAllParameters(params(), 0);

    EXPECT_EQ(report.Result, TransferResult::Partial);
    EXPECT_EQ(report.NotTransferredRows, QList<int>{2});
    EXPECT_EQ(driveValue(2), 12_cy) << "never 0, never the program's word";
    EXPECT_EQ(driveValue(1), -1_cy);
    EXPECT_EQ(driveValue(4), 7_cy);
    // A partial read posts the summary once and never kReceived.
    EXPECT_FALSE(events.contains(QString::fromLatin1(Transmit::kReceived)));
    EXPECT_EQ(events.count(summary), 1);

    ApplyDriveColumn();
    // Row 2 is in DriveColumnSkippedRows, so the apply keeps column 0's empty value for it, while
    // row 4 takes its read 7.
    EXPECT_EQ(params().row(2)->Value_Index[0], Currency()) << "the program keeps its own value";
    EXPECT_EQ(params().row(4)->Value_Index[0], 7_cy);
    EXPECT_TRUE(projectState().ProjectModified);
}

TEST_F(Reading, AbortTakesEffectBeforeTheNextRun)
{
    // The hook runs as each request is served. Cancelling during the first request lets that run
    // finish and stops the read at the check before the second run.
    drive.onRequest = [](const DriveRequest &) { transferState().TransferCancelled = true; };

    EXPECT_EQ(transmit.ReceiveAllParameters(params(), 0).Result, TransferResult::Failed);
    EXPECT_EQ(requests(), QStringList{reqText(3, 0x0100, 4)});
    EXPECT_EQ(driveValue(4), 7_cy) << "what arrived is kept";
    EXPECT_EQ(driveValue(5), 12_cy);
    EXPECT_EQ(view.log.last(), QStringLiteral("hide"));
    // Row 5 was never requested, so it is recorded as skipped and a later apply leaves it out.
    EXPECT_TRUE(transferState().DriveColumnSkippedRows.contains(5));
    EXPECT_FALSE(events.contains(QString::fromLatin1(Transmit::kReceived)));
}

TEST_F(Reading, LostLinkIsSaidAndEndsTheRead)
{
    // The link drops during the first request. The read stops after that one request, sets
    // TransferCancelled, and posts a single event naming row 1.
    drive.onRequest = [this](const DriveRequest &) { linkState().DriveOnline = false; };
    m_prompt.expect(QString::fromLatin1(Transmit::kCommunicationLost));

    EXPECT_EQ(transmit.ReceiveAllParameters(params(), 0).Result, TransferResult::Failed);
    EXPECT_EQ(requests().size(), 1);
    EXPECT_TRUE(transferState().TransferCancelled);
    EXPECT_EQ(events, QStringList{QStringLiteral("Parameter receive error: Row 1 ignored.")});
}

TEST_F(Reading, SilentDriveCountsAsLostLink)
{
    // None of the four registers of the first run is answered. This counts as a lost link, so the
    // second run is never requested and row 1 keeps 12.
    drive.silent = {0x0100, 0x0101, 0x0102, 0x0103};
    m_prompt.expect(QString::fromLatin1(Transmit::kCommunicationLost));
    EXPECT_EQ(transmit.ReceiveAllParameters(params(), 0).Result, TransferResult::Failed);
    EXPECT_FALSE(requests().contains(reqText(3, 0x0105, 1)));
    EXPECT_EQ(driveValue(1), 12_cy);
}

// The expectation for each level: whether the progress window is shown and whether message boxes
// appear.
struct LevelCase
{
    const char *name;
    MessageLevel level;
    bool window;
    bool messages;
};

class MessageLevels : public Reading, public ::testing::WithParamInterface<LevelCase>
{
};

TEST_P(MessageLevels, DecideWindowAndMessageBoxes)
{
    const LevelCase &c = GetParam();
    drive.refused = {0x0105};
    drive.registers[0x0102] = 9; // unknown list value
    // Only the Messages level expects the two prompts; at the lower levels any prompt would be
    // unexpected.
    if (c.messages) {
        m_prompt.expect(QStringLiteral("Unknown parameter setting (9)"));
        m_prompt.expect(QStringLiteral("1 parameter could not be read: 00-05"));
    }
    // Rows 1 to 5 are read into column 0 at the case's level.
    const TransferReport report =
        transmit.ReceivePage(params(), AllParameterGroups(), AllParameterSubGroups(), 1, 5, 0, c.level);
    EXPECT_EQ(report.Result, TransferResult::Partial);
    EXPECT_EQ(report.RefusedRows, QList<int>{3});
    EXPECT_EQ(view.log.contains(QStringLiteral("show")), c.window);
    EXPECT_TRUE(events.contains(QStringLiteral("1 parameter could not be read: 00-05")))
        << "the event text is posted at every level";
}

INSTANTIATE_TEST_SUITE_P(Cases, MessageLevels,
                         ::testing::Values(LevelCase{"Silent", MessageLevel::Silent, false, false},
                                           LevelCase{"Progress", MessageLevel::Progress, true, false},
                                           LevelCase{"Messages", MessageLevel::Messages, true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Reading, PageWithoutRowsOfTheVersionSaysSo)
{
    // FlashSetRange(6, 13) puts every row outside the selected version, so the page has nothing to
    // read.
    for (int row = 1; row <= params().count(); ++row)
        params().row(row)->FLASHNO_INDEX = FlashSetRange(6, 13);
    m_prompt.expect(QString::fromLatin1(Transmit::kNoActiveParameters));
    // An empty page only shows kNoActiveParameters, sends no request and still counts as success.
    EXPECT_TRUE(transmit
                    .ReceivePage(params(), AllParameterGroups(), AllParameterSubGroups(), 1, params().count(), 0,
                                 MessageLevel::Messages)
                    .succeeded());
    EXPECT_TRUE(requests().isEmpty());
    // A first row of 3 after a last row of 2 is rejected as a failure.
    EXPECT_EQ(transmit.ReceivePage(params(), AllParameterGroups(), AllParameterSubGroups(), 3, 2, 0, MessageLevel::Messages)
                  .Result,
              TransferResult::Failed)
        << "first row after the last";
}

} // namespace
} // namespace q740::test
