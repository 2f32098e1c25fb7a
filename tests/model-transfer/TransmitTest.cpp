// Writing to the drive: the whole set in runs of the active column's words, the key parameters
// first, the running motor and the model modes, the confirmation, refused registers (counted and
// named, never reported as plain success), values a register cannot carry, a lost link, a refused
// commit, Abort at the next wait, a second transfer started from inside a wait, and the single
// parameter with its continuation rows.

#include "TransferFixture.h"

namespace q740::test {
namespace {

// Checks how Transmit writes parameter rows to the test drive, reading back the requests it sent
// as reqText(function code, first register, word count) texts with function code 16. The Writing
// fixture adds sixteen rows at registers 0x0100 to 0x010D plus 0x0200 and 0x0202, makes column 1
// the active one and gives it the value 500 plus the row number, so each written word shows both
// its row and the column it came from. Each test scripts the prompt texts and answers, runs one
// transfer, and then checks the report, the request list, the drive's registers, the events log
// and the status view's log. The single-parameter tests use rows from addWideAndPlainRows instead.
class Writing : public TransferTest
{
protected:
    void SetUp() override
    {
        addNumberRows({0x0100, 0x0101, 0x0102, 0x0103, 0x0104, 0x0105, 0x0106, 0x0107, 0x0108, 0x0109, 0x010A,
                       0x010B, 0x010C, 0x010D, 0x0200, 0x0202});
        driveState().ControlModeColumn = 1;
        // Column 1 differs from the others, so the words show which column went out.
        for (int row = 1; row <= params().count(); ++row)
            params().row(row)->Value_Index[1] = Currency::fromWhole(500 + row);
    }

    // A full pass sends 0x0100 to 0x010C as one 13-word run and 0x010D in a run of its own even
    // though it follows on, which shows that a run stops at 13 words; 0x0200 and 0x0202 each go
    // alone because they are not adjacent.
    QStringList wholeTableRequests() const
    {
        return {reqText(16, 0x0100, 13), reqText(16, 0x010D, 1), reqText(16, 0x0200, 1), reqText(16, 0x0202, 1)};
    }
};

TEST_F(Writing, WholeSetGoesOutInRunsOfTheActiveColumn)
{
    // One signed row with a divisor: -1.5 at divisor 10 is the word 0xFFF1.
    PRM_REC &signedRow = *params().row(2);
    // A minimum below zero makes the row signed; the value -15 / 10 = -1.5 goes out as the word
    // -15, whose 16-bit form is 65536 - 15 = 0xFFF1.
    SetRangeValue(signedRow.Range_Step, rkDivisor, 10_cy);
    SetRangeValue(signedRow.Range_Step, rkMinimum, Currency::fromWhole(-100));
    signedRow.Value_Index[1] = Currency::fromWhole(-15) / 10_cy;

    const TransferReport report = transmit.TransmitAllParameters(params(), 1, TransmitMode::AllRows);

    EXPECT_EQ(report.Result, TransferResult::Success);
    EXPECT_TRUE(report.NotTransferredRows.isEmpty());
    EXPECT_EQ(requests(), wholeTableRequests());
    EXPECT_EQ(drive.registers.value(0x0101), 0xFFF1);
    for (int row : {1, 3, 14, 15, 16})
        EXPECT_EQ(drive.registers.value(params().row(row)->PRMADDR), 500 + row) << row;
    EXPECT_EQ(events, QStringList{QString::fromLatin1(Transmit::kTransmitted)});
    EXPECT_EQ(runningReads(), 2) << "once for the set, once for its page";
    EXPECT_TRUE(m_waiter.waits.contains(Transmit::kFinishWaitMs));
    EXPECT_EQ(view.log.first(), QStringLiteral("percent:0"));
    EXPECT_TRUE(view.log.contains(QStringLiteral("info:Transferring data to the Q740")));
    EXPECT_EQ(view.percents.last(), 100);
    EXPECT_EQ(view.log.last(), QStringLiteral("hide"));
    EXPECT_TRUE(shown().isEmpty());
    // ShowTransferMessages must be on again once the write has ended.
    EXPECT_TRUE(transferState().ShowTransferMessages);
    EXPECT_TRUE(transferState().TransferFinished);
}

TEST_F(Writing, KeyParametersGoFirstAndTheCtValueAsksOnce)
{
    // Binding rows 5, 3 and 2 (registers 0x0104, 0x0102 and 0x0101) to the CT value, frame rating
    // and temperature units makes them go out first, one request each, before the full pass.
    bind(deiCtValue, 5);
    bind(deiFrameRating, 3);
    bind(deiTemperatureUnits, 2);
    programOptions().ConfirmDriveParameterChange = true;
    // The change question is scripted only once, so asking it a second time would find no
    // expectation.
    m_prompt.expect(QString::fromLatin1(Transmit::kChangeValues), PromptButton::Yes);

    EXPECT_TRUE(transmit.TransmitAllParameters(params(), 1, TransmitMode::AllRows).succeeded());

    QStringList expected = {reqText(16, 0x0104, 1), reqText(16, 0x0102, 1), reqText(16, 0x0101, 1)};
    expected << wholeTableRequests();
    EXPECT_EQ(requests(), expected) << "CT value, frame rating, temperature units, then the full pass";
    // Four Transmitted events: one for each key parameter plus one for the full pass.
    EXPECT_EQ(events.count(QString::fromLatin1(Transmit::kTransmitted)), 4);
}

TEST_F(Writing, DecliningTheChangeQuestionSendsNothing)
{
    bind(deiCtValue, 5);
    programOptions().ConfirmDriveParameterChange = true;
    // Cancel ends the write before anything is sent and before the transfer window is shown.
    m_prompt.expect(QString::fromLatin1(Transmit::kChangeValues), PromptButton::Cancel);

    EXPECT_EQ(transmit.TransmitAllParameters(params(), 1, TransmitMode::AllRows).Result, TransferResult::Failed);
    EXPECT_TRUE(requests().isEmpty());
    EXPECT_FALSE(view.log.contains(QStringLiteral("show")));
    EXPECT_TRUE(transferState().ShowTransferMessages);
}

TEST_F(Writing, RunningMotorGetsOnlyRunTimeChangeableRows)
{
    // Only these rows may change at run time: rows 2 and 3 (0x0101 and 0x0102) form a run of two,
    // row 9 is 0x0108, and row 16 is 0x0202.
    for (int row : {2, 3, 9, 16})
        params().row(row)->RUNNING = true;
    setMotorRunning(true);
    m_prompt.expect(QString::fromLatin1(Transmit::kMotorRunning), PromptButton::Yes);

    EXPECT_TRUE(transmit.TransmitAllParameters(params(), 1, TransmitMode::AllRows).succeeded());
    EXPECT_EQ(requests(), QStringList({reqText(16, 0x0101, 2), reqText(16, 0x0108, 1), reqText(16, 0x0202, 1)}));
}

TEST_F(Writing, RunningMotorAndNoAnswerSendsNothing)
{
    setMotorRunning(true);
    m_prompt.expect(QString::fromLatin1(Transmit::kMotorRunning), PromptButton::No);
    EXPECT_EQ(transmit.TransmitAllParameters(params(), 1, TransmitMode::AllRows).Result, TransferResult::Failed);
    EXPECT_TRUE(requests().isEmpty());
}

TEST_F(Writing, NothingChangeableWhileRunningIsQuietInAWholeWriteOnly)
{
    setMotorRunning(true);
    m_prompt.expect(QString::fromLatin1(Transmit::kMotorRunning), PromptButton::Yes);
    EXPECT_TRUE(transmit.TransmitAllParameters(params(), 1, TransmitMode::AllRows).succeeded());
    EXPECT_TRUE(requests().isEmpty());
    // With no row changeable at run time, a whole write sends nothing and stays quiet, with no
    // beep and no message.
    EXPECT_EQ(m_prompt.beeps(), 0);

    // The same page alone says so.
    m_prompt.expect(QString::fromLatin1(Transmit::kNoRunningParameters));
    EXPECT_TRUE(transmit
                    .TransmitPage(params(), AllParameterGroups(), AllParameterSubGroups(), 1, params().count(), 1,
                                  false, false, true)
                    .succeeded());
    EXPECT_EQ(m_prompt.beeps(), 1);
    setMotorRunning(false);
    // With the motor stopped, a monitor-only row has nothing to write, so the no-active-parameters
    // message comes instead.
    params().row(1)->MONITOR_ONLY = true;
    m_prompt.expect(QString::fromLatin1(Transmit::kNoActiveParameters));
    EXPECT_TRUE(transmit.TransmitPage(params(), AllParameterGroups(), AllParameterSubGroups(), 1, 1, 1, false, false, true)
                    .succeeded());
    EXPECT_TRUE(requests().isEmpty());
}

// A transfer mode together with the exact requests it must produce.
struct ModeCase
{
    const char *name;
    TransmitMode mode;
    QStringList requests;
};

class WritingModes : public Writing, public ::testing::WithParamInterface<ModeCase>
{
};

TEST_P(WritingModes, LeaveOutModelOrVoltageDependentRows)
{
    // Row 2 (0x0101) is made model-dependent and row 15 (0x0200) voltage-dependent.
    params().row(2)->KVA_TOTAL = true;
    params().row(15)->KVA_VOLTAGE = true;
    EXPECT_TRUE(transmit.TransmitAllParameters(params(), 1, GetParam().mode).succeeded());
    EXPECT_EQ(requests(), GetParam().requests);
}

// WithoutModelDependent leaves out 0x0101, so 0x0100 goes alone and 0x0102 to 0x010D fit one run
// of 12; WithoutVoltageDependent drops only 0x0200.
INSTANTIATE_TEST_SUITE_P(
    Cases, WritingModes,
    ::testing::Values(ModeCase{"AllRows", TransmitMode::AllRows,
                               {reqText(16, 0x0100, 13), reqText(16, 0x010D, 1), reqText(16, 0x0200, 1),
                                reqText(16, 0x0202, 1)}},
                      ModeCase{"WithoutModelDependent", TransmitMode::WithoutModelDependent,
                               {reqText(16, 0x0100, 1), reqText(16, 0x0102, 12), reqText(16, 0x0200, 1),
                                reqText(16, 0x0202, 1)}},
                      ModeCase{"WithoutVoltageDependent", TransmitMode::WithoutVoltageDependent,
                               {reqText(16, 0x0100, 13), reqText(16, 0x010D, 1), reqText(16, 0x0202, 1)}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Writing, RefusedRegisterIsCountedAndNamedInsteadOfSuccess)
{
    // The drive refuses 0x0103, which is row 4, and keeps the 0x7777 it held before.
    drive.refused = {0x0103};
    drive.registers[0x0103] = 0x7777;
    const QString summary = QStringLiteral("1 parameter could not be written: 00-04");
    m_prompt.expect(summary);

    const TransferReport report = transmit.TransmitAllParameters(params(), 1, TransmitMode::AllRows);

    EXPECT_EQ(report.Result, TransferResult::Partial);
    EXPECT_EQ(report.NotTransferredRows, QList<int>{4});
    // A refused run is retried one register at a time: first the 13-word run, then 0x0100 to
    // 0x010C singly, then the remaining runs as usual.
    QStringList expected = {reqText(16, 0x0100, 13)};
    for (int reg = 0x0100; reg <= 0x010C; ++reg)
        expected << reqText(16, reg, 1);
    expected << reqText(16, 0x010D, 1) << reqText(16, 0x0200, 1) << reqText(16, 0x0202, 1);
    EXPECT_EQ(requests(), expected);
    EXPECT_EQ(drive.registers.value(0x0103), 0x7777);
    EXPECT_EQ(drive.registers.value(0x0104), 505) << "the registers after it were written one by one";
    // With a register refused, the report is Partial and only the summary naming row 4 is shown,
    // never Transmitted.
    EXPECT_FALSE(events.contains(QString::fromLatin1(Transmit::kTransmitted)));
    EXPECT_EQ(events.count(summary), 1);
    EXPECT_EQ(view.log.last(), QStringLiteral("hide"));
}

TEST_F(Writing, ValueItsRegisterCannotCarryIsNotSent)
{
    // Row 3 allows up to 100000, but 70000 is more than a 16-bit register can hold (65535 at
    // most), so the row is skipped rather than sent.
    PRM_REC &wide = *params().row(3);
    SetRangeValue(wide.Range_Step, rkMaximum, 100000_cy);
    wide.Value_Index[1] = 70000_cy;
    m_prompt.expect(QStringLiteral("1 parameter could not be written: 00-03"));

    const TransferReport report = transmit.TransmitAllParameters(params(), 1, TransmitMode::AllRows);

    EXPECT_EQ(report.Result, TransferResult::Partial);
    EXPECT_EQ(report.NotTransferredRows, QList<int>{3});
    // Skipping 0x0102 splits the first run into 0x0100 and 0x0101, then 0x0103 to 0x010D as 11
    // words, which now fit in one run.
    EXPECT_EQ(requests(), QStringList({reqText(16, 0x0100, 2), reqText(16, 0x0103, 11), reqText(16, 0x0200, 1),
                                       reqText(16, 0x0202, 1)}));
    EXPECT_FALSE(drive.registers.contains(0x0102)) << "never cut to 16 bits";
}

TEST_F(Writing, LostLinkEndsTheWrite)
{
    // The link drops during the first request, so no further request follows it.
    drive.onRequest = [this](const DriveRequest &) { linkState().DriveOnline = false; };
    m_prompt.expect(QString::fromLatin1(Transmit::kCommunicationLost));

    const TransferReport report = transmit.TransmitAllParameters(params(), 1, TransmitMode::AllRows);

    EXPECT_EQ(report.Result, TransferResult::Failed);
    EXPECT_EQ(requests(), QStringList{reqText(16, 0x0100, 13)});
    EXPECT_EQ(view.log.last(), QStringLiteral("hide"));
    EXPECT_TRUE(events.filter(QStringLiteral("Transmitted")).isEmpty());
}

TEST_F(Writing, SilentDriveCountsAsLostLink)
{
    // When no register of the first run answers, the write is treated like a lost link.
    drive.silent = {0x0100, 0x0101, 0x0102, 0x0103, 0x0104, 0x0105, 0x0106, 0x0107, 0x0108, 0x0109, 0x010A, 0x010B,
                    0x010C};
    m_prompt.expect(QString::fromLatin1(Transmit::kCommunicationLost));
    EXPECT_EQ(transmit.TransmitAllParameters(params(), 1, TransmitMode::AllRows).Result, TransferResult::Failed);
    EXPECT_FALSE(requests().contains(reqText(16, 0x010D, 1))) << "no further runs after a silent one";
}

TEST_F(Writing, FailedRunningReadSendsNothing)
{
    // The write first reads whether the motor is running; if that read fails, nothing is written.
    refuseRunningRead();
    EXPECT_EQ(transmit.TransmitAllParameters(params(), 1, TransmitMode::AllRows).Result, TransferResult::Failed);
    EXPECT_TRUE(requests().isEmpty());
}

TEST_F(Writing, AbortStopsAtTheNextWait)
{
    // Abort is pressed while the second request is under way, and the question that follows is
    // answered No.
    drive.onRequest = [this](const DriveRequest &) {
        if (drive.requests.size() == 2) {
            // The first request's rows are in the drive now.
            m_prompt.expect(QStringLiteral("The write to the Q740 did not finish: "), PromptButton::No);
            status.AbortClick();
        }
    };
    EXPECT_EQ(transmit.TransmitAllParameters(params(), 1, TransmitMode::AllRows).Result, TransferResult::Failed);
    EXPECT_EQ(requests().size(), 2) << "the request under way ends; the next one is not sent";
    EXPECT_TRUE(transferState().TransferCancelled);
    EXPECT_EQ(view.log.last(), QStringLiteral("hide"));

    // Another window made active asks; No keeps it going. The next whole transfer starts
    // uncancelled.
    drive.requests.clear();
    drive.onRequest = [this](const DriveRequest &) {
        if (drive.requests.size() == 2) {
            // FormDeactivate takes the same path as another window taking the activation;
            // answering No lets the transfer go on.
            m_prompt.expect(QString::fromLatin1(StatusWinController::kAbortQuestion), PromptButton::No);
            status.FormDeactivate();
        }
    };
    EXPECT_TRUE(transmit.TransmitAllParameters(params(), 1, TransmitMode::AllRows).succeeded());
    // Four requests, the same as a full write, so the earlier Abort did not carry over.
    EXPECT_EQ(requests().size(), 4);
}

TEST_F(Writing, SecondTransferFromInsideAWaitIsRefused)
{
    bool runningSeen = false;
    TransferReport nested;
    // The nested read starts inside the first request, while the outer transfer is still running.
    drive.onRequest = [&](const DriveRequest &) {
        if (drive.requests.size() != 1)
            return;
        runningSeen = transferState().TransferRunning();
        // A second Transmit on the same session, status, prompt and waiter sees the transfer
        // already running, so its read is refused.
        Transmit other(session, status, m_prompt, m_waiter);
        nested = other.ReceiveAllParameters(params(), 1);
    };
    EXPECT_TRUE(transmit.TransmitAllParameters(params(), 1, TransmitMode::AllRows).succeeded());
    EXPECT_TRUE(runningSeen);
    EXPECT_EQ(nested.Result, TransferResult::Failed);
    EXPECT_EQ(requests(), wholeTableRequests()) << "the refused read sent nothing";
    // TransferRunning is cleared once the outer transfer has ended.
    EXPECT_FALSE(transferState().TransferRunning());
}

// ---- One parameter -----------------------------------------------------------------------------

class SingleWrite : public TransferTest
{
protected:
    // Rows 1 to 3 form one parameter spread over 0x0300 to 0x0302, and row 4 is a separate one at
    // 0x0303, as the tests below rely on.
    void SetUp() override { addWideAndPlainRows(); }
};

TEST_F(SingleWrite, RowAndItsContinuationRowsGoInOneRequest)
{
    // The scratch column gives rows 1 to 3 the values 41 to 43, which both the registers and the
    // drive-value column must show afterwards.
    const TransferReport report = transmit.TransmitSingleParameter(params(), 1, kScratchColumn);
    EXPECT_TRUE(report.succeeded());
    EXPECT_EQ(requests(), QStringList{reqText(16, 0x0300, 3)});
    EXPECT_EQ(drive.registers.value(0x0300), 41);
    EXPECT_EQ(drive.registers.value(0x0302), 43);
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(params().row(row)->Value_Index[kDriveValueColumn], Currency::fromWhole(40 + row))
            << "the drive-value column shows what the drive now holds";
    // Row 4 was not part of the request, so its drive-value column stays empty.
    EXPECT_EQ(params().row(4)->Value_Index[kDriveValueColumn], Currency());
    EXPECT_EQ(events, QStringList{QStringLiteral("Transmitted single parameter no: A1-001; Row 1")});
    EXPECT_EQ(view.percents.last(), 100);
    EXPECT_FALSE(transferState().SingleTransmitRefused);
}

TEST_F(SingleWrite, RefusedPartIsNamedAndItsDriveValueStays)
{
    // 0x0301 is row 2, the parameter's second part; the other parts are still written and get
    // their drive values.
    drive.refused = {0x0301};
    const QString summary = QStringLiteral("1 parameter could not be written: 00-02");
    m_prompt.expect(summary);
    const TransferReport report = transmit.TransmitSingleParameter(params(), 1, kScratchColumn);
    EXPECT_EQ(report.Result, TransferResult::Partial);
    EXPECT_EQ(report.NotTransferredRows, QList<int>{2});
    EXPECT_EQ(params().row(2)->Value_Index[kDriveValueColumn], Currency());
    EXPECT_EQ(params().row(3)->Value_Index[kDriveValueColumn], 43_cy);
    EXPECT_EQ(events.filter(QStringLiteral("Transmitted single parameter")).size(), 0);
    EXPECT_EQ(events.count(summary), 1);
}

// One refusal case: the motor state, whether row 4 is hidden, whether it is model-dependent, and
// the message expected.
struct RefusalCase
{
    const char *name;
    bool running;
    bool hidden;
    bool modelDependent;
    const char *message;
};

class SingleRefusal : public SingleWrite, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(SingleRefusal, SaysWhyAndSendsNothing)
{
    const RefusalCase &c = GetParam();
    setMotorRunning(c.running);
    if (c.hidden)
        params().row(4)->Visible_M1 = {false, false, false, false, false};
    if (c.modelDependent) {
        params().row(4)->KVA_TOTAL = true;
        // The check before transmitting is answered Yes to sending only non-KVA-dependent
        // parameters, which then makes a model-dependent row refused.
        setScan({true, 124, 5, 0});
        m_prompt.expect(QStringLiteral("Transmit non-KVA dependent parameters only?"), PromptButton::Yes);
        m_prompt.expect(QStringLiteral("Continue?"), PromptButton::Yes);
        ASSERT_TRUE(transmit.CheckBeforeTransmit(0));
    }
    m_prompt.expect(QString::fromLatin1(c.message));
    EXPECT_EQ(transmit.TransmitSingleParameter(params(), 4, kScratchColumn).Result, TransferResult::Failed);
    // SingleTransmitRefused records the refusal, alongside one beep and no request sent.
    EXPECT_TRUE(transferState().SingleTransmitRefused);
    EXPECT_EQ(m_prompt.beeps(), 1);
    EXPECT_TRUE(requests().isEmpty());

    // Inside a whole-table transfer the same refusal is quiet and not a failure.
    transferState().ShowTransferMessages = false;
    EXPECT_TRUE(transmit.TransmitSingleParameter(params(), 4, kScratchColumn).succeeded());
    // The flag is restored, so teardown and later tests see messages switched on.
    transferState().ShowTransferMessages = true;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SingleRefusal,
    ::testing::Values(RefusalCase{"Running", true, false, false, Transmit::kParameterNotRunning},
                      RefusalCase{"NotActive", false, true, false, Transmit::kParameterNotActive},
                      RefusalCase{"ModelDependentAfterModelMismatch", false, false, true,
                                  Transmit::kParameterModelDependent}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SingleWrite, ConfirmationCancelSendsNothing)
{
    programOptions().ConfirmDriveParameterChange = true;
    m_prompt.expect(QString::fromLatin1(Transmit::kChangeValue), PromptButton::Cancel);
    EXPECT_EQ(transmit.TransmitSingleParameter(params(), 1, kScratchColumn).Result, TransferResult::Failed);
    // Cancelling the confirmation ends the write before even the running-motor read.
    EXPECT_EQ(runningReads(), 0);
    EXPECT_TRUE(requests().isEmpty());
}

TEST_F(SingleWrite, EarlierAbortDoesNotEndTheNextWrite)
{
    // A cancel left over from an earlier transfer does not stop a new single write; row 4 still
    // goes out at 0x0303.
    transferState().TransferCancelled = true;
    EXPECT_TRUE(transmit.TransmitSingleParameter(params(), 4, kScratchColumn).succeeded());
    EXPECT_EQ(requests(), QStringList{reqText(16, 0x0303, 1)});
}

} // namespace
} // namespace q740::test
