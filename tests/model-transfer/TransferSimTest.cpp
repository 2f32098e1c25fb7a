// Whole-set transfers against the drive simulator over RTU and Modbus TCP on the built-in tables
// of the first and the last software version, a 230 V and a 460 V model: a write then a read give
// back every written value exactly, in runs of at most 13 registers and only for rows of the
// selection; the key parameters first; a register the drive refuses inside a block; Abort halfway;
// a running motor; the checks before a single write on the real drive scan; the factory reset.

#include "TransferSimFixture.h"

#include "model/InitModeController.h"
#include "platform/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QSet>

namespace q740::test {
namespace {

// One round-trip case: the name that becomes the test's name, the link medium, and the
// software-version index and model code the tables are built for.
struct Selection
{
    const char *name;
    Medium medium;
    int versionIndex;
    int modelCode;
};

// Prints only the case name in gtest's messages.
void PrintTo(const Selection &s, std::ostream *os)
{
    *os << s.name;
}

class RoundTrip : public TransferSimTest, public ::testing::WithParamInterface<Selection>
{
};

TEST_P(RoundTrip, WriteAllThenReadAllGivesBackEveryWrittenValue)
{
    const Selection &s = GetParam();
    ASSERT_TRUE(select(s.versionIndex, s.modelCode));
    startDrive(s.medium, s.modelCode, softwareNumber(s.versionIndex));
    // Values are set after the presets were written, so every register the write sends differs
    // from what the drive holds.
    setProgramValues();
    // The map is written only now, so its ranges come from the tables as the changed unit rows
    // left them.
    loadParameterMap();

    const QList<int> written = rowsToWrite();
    // More than 500 rows, so the whole set is exercised and not only a few runs.
    ASSERT_GT(written.size(), 500);
    const TransferReport out = transmit.TransmitAllParameters(params(), quint8(column()), TransmitMode::AllRows);
    // On failure, the message lists the rows that were not transferred.
    ASSERT_EQ(out.Result, TransferResult::Success)
        << SkippedRowsSummary(params(), out.NotTransferredRows, true).toStdString();

    QList<SimRequest> requests = newRequests();
    ASSERT_FALSE(requests.isEmpty());
    // Both sides use a count of 1, so only the function and address of the first request are
    // compared.
    EXPECT_EQ(describe(requests.first().function, requests.first().address, 1), describe(3, 0x2520, 1))
        << "the running state is read first";
    QList<SimRequest> writes;
    for (const SimRequest &r : requests) {
        // No request may end in an exception: every value was inside its range.
        EXPECT_EQ(r.action, QStringLiteral("reply")) << describe(r.function, r.address, r.count).toStdString();
        if (r.function == 16)
            writes << r;
    }
    // Writes must be exactly the runs of the written rows, in the same order.
    EXPECT_EQ(describe(writes), expectedRequests(16, written));
    QSet<int> selectionRegisters;
    for (int row : written)
        selectionRegisters.insert(params().row(row)->PRMADDR);
    for (const SimRequest &w : writes) {
        // Each register inside a write must belong to a written row, so no run covers a register
        // outside the selection.
        EXPECT_LE(w.count, kMaxRunRegisters);
        for (int reg = w.address; reg < w.address + w.count; ++reg)
            EXPECT_TRUE(selectionRegisters.contains(reg)) << "register " << reg << " is no row of the selection";
    }
    EXPECT_TRUE(mainHooks.events.contains(QString::fromLatin1(Transmit::kTransmitted)));

    // Forget what the program knows of the drive, then read everything back.
    for (int row = 1; row <= params().count(); ++row)
        params().row(row)->Value_Index[kDriveValueColumn] = 7_cy;
    // Every drive column was set to 7 first, so a row that is not read back keeps 7 and shows up
    // in the comparison below unless its value is 7 anyway.
    const TransferReport in = transmit.ReceiveAllParameters(params(), quint8(column()));
    ASSERT_EQ(in.Result, TransferResult::Success) << prompt.shownTexts().join(" / ").toStdString();
    EXPECT_TRUE(in.RefusedRows.isEmpty());
    const QList<SimRequest> reads = newRequests();
    // Reads follow the runs of the read filter's rows.
    EXPECT_EQ(describe(reads), expectedRequests(3, rowsToRead()));
    for (int row : written) {
        const PRM_REC &record = *params().row(row);
        // Equal values show that each value went through register encoding to the drive and back
        // unchanged.
        EXPECT_EQ(record.Value_Index[kDriveValueColumn], record.Value_Index[size_t(column())])
            << record.PARAMETER_ID.toStdString() << " " << record.Title.toStdString();
    }
    EXPECT_TRUE(mainHooks.events.contains(QString::fromLatin1(Transmit::kReceived)));
    EXPECT_TRUE(transferState().DriveColumnSkippedRows.isEmpty());
}

// Version indices 0 and 13 with model codes 8 and 40 over RTU and TCP crosswise, plus model 55
// over RTU over TCP; each case's name is its test name.
INSTANTIATE_TEST_SUITE_P(Selections, RoundTrip,
                         ::testing::Values(Selection{"RtuFirstVersion230V", Medium::Rtu, 0, 8},
                                           Selection{"RtuLastVersion460V", Medium::Rtu, 13, 40},
                                           Selection{"TcpFirstVersion460V", Medium::Tcp, 0, 40},
                                           Selection{"TcpLastVersion230V", Medium::Tcp, 13, 8},
                                           Selection{"RtuOverTcpLastVersion460V", Medium::RtuOverTcp, 13, 55}),
                         [](const auto &info) { return std::string(info.param.name); });

// Builds the tables of version index 13 and model 40, starts the drive as software 125 and sets
// program values away from the defaults; each test loads the map itself, one of them with a
// narrowed register.
class OnTheLastVersion : public TransferSimTest, public ::testing::WithParamInterface<Medium>
{
protected:
    void SetUp() override
    {
        TransferSimTest::SetUp();
        ASSERT_TRUE(select(13, 40));
        startDrive(GetParam(), 40, 125);
        setProgramValues();
    }
};

TEST_P(OnTheLastVersion, KeyParametersGoFirst)
{
    // The built-in tables bind none of the key parameters; bind three as a flash file may.
    Tables().DependencyMap[deiCtValue] = rowOf(QStringLiteral("02-01"));
    Tables().DependencyMap[deiFrameRating] = rowOf(QStringLiteral("00-05"));
    Tables().DependencyMap[deiServiceFactor] = rowOf(QStringLiteral("01-03"));
    // With confirmation on, the write asks its question, which is answered Yes.
    programOptions().ConfirmDriveParameterChange = true;
    prompt.expect(QString::fromLatin1(Transmit::kChangeValues), PromptButton::Yes);
    loadParameterMap();

    ASSERT_TRUE(transmit.TransmitAllParameters(params(), quint8(column()), TransmitMode::AllRows).succeeded());
    QStringList writes;
    for (const SimRequest &r : newRequests())
        if (r.function == 16)
            writes << describe(r.function, r.address, r.count);
    // The three bound rows go first, one register each, in the order CT value, frame rating,
    // service factor; then come all runs as usual, those three rows included again.
    QStringList expected = {describe(16, 0x0201, 1), describe(16, 0x0005, 1), describe(16, 0x0103, 1)};
    expected << expectedRequests(16, rowsToWrite());
    EXPECT_EQ(writes, expected);
}

TEST_P(OnTheLastVersion, RefusedRegisterInsideABlockIsWrittenAloneNamedAndNotZeroed)
{
    // The drive takes only the minimum of 01-03, which the program does not hold.
    const int refusedRow = rowOf(QStringLiteral("01-03"));
    const quint16 refused = params().row(refusedRow)->PRMADDR;
    // The drive's value before the write, which a refused write must leave alone.
    const quint16 before = simRegisters(1, refused).value(0);
    loadParameterMap(refused);
    const QString summary = QStringLiteral("1 parameter could not be written: 01-03");
    prompt.expect(summary);

    const TransferReport out = transmit.TransmitAllParameters(params(), quint8(column()), TransmitMode::AllRows);

    // Partial, not Failed: every other row got through.
    EXPECT_EQ(out.Result, TransferResult::Partial);
    EXPECT_EQ(out.NotTransferredRows, QList<int>{refusedRow});
    EXPECT_EQ(simRegisters(1, refused).value(0), before) << "the drive kept its value";
    bool refusedBlockSeen = false;
    for (const SimRequest &r : newRequests()) {
        if (r.function != 16)
            continue;
        // A multi-register write covering the refused register is refused whole with exception 3.
        if (r.count > 1 && r.address <= refused && refused < r.address + r.count) {
            EXPECT_EQ(r.action, QStringLiteral("exception:3"));
            refusedBlockSeen = true;
        }
        // The register is then retried alone and refused again.
        if (r.count == 1 && r.address == refused) {
            EXPECT_EQ(r.action, QStringLiteral("exception:3"));
        }
    }
    EXPECT_TRUE(refusedBlockSeen);
    // The other registers of that block went over one by one.
    const int neighbour = rowOf(QStringLiteral("01-04"));
    // 01-04 shares that block; it holds the program's value, so the block's other registers were
    // sent one by one after the refusal.
    EXPECT_EQ(simRegisters(1, params().row(neighbour)->PRMADDR).value(0),
              ValueToRegister(params(), neighbour, column()).Word);
    EXPECT_TRUE(mainHooks.events.contains(summary));
    // A partial write logs its summary instead of the transmitted event.
    EXPECT_FALSE(mainHooks.events.contains(QString::fromLatin1(Transmit::kTransmitted)));

    // Reading: the drive refuses that register; its drive value stays what it was.
    command(QStringLiteral("exception 2 %1 fc=3").arg(refused));
    // A marker value: a refused read must leave it, never replace it with 0.
    params().row(refusedRow)->Value_Index[kDriveValueColumn] = 33_cy;
    const QString readSummary = QStringLiteral("1 parameter could not be read: 01-03");
    prompt.expect(readSummary);
    const TransferReport in = transmit.ReceiveAllParameters(params(), quint8(column()));
    EXPECT_EQ(in.Result, TransferResult::Partial);
    EXPECT_EQ(params().row(refusedRow)->Value_Index[kDriveValueColumn], 33_cy) << "never 0";
    const Currency program = params().row(refusedRow)->Value_Index[size_t(column())];
    // After ApplyDriveColumn the refused row's program value is still its own, so the unread drive
    // value is not taken over.
    ApplyDriveColumn();
    EXPECT_EQ(params().row(refusedRow)->Value_Index[size_t(column())], program);
}

TEST_P(OnTheLastVersion, AbortHalfwayStopsAtTheNextWait)
{
    loadParameterMap();
    bool aborted = false;
    int requestsAtAbort = -1;
    // Runs at every wait of the transfer; it acts once, the first time the status window shows at
    // least 50 percent.
    waiter.onWait = [&] {
        if (aborted || !status.Shown() || status.Percent() < 50)
            return;
        aborted = true;
        // The number of requests at that moment, against which the stop is measured.
        requestsAtAbort = int(simRequests().size());
        // Another window of the program made active: the question, answered Yes.
        prompt.expect(QString::fromLatin1(StatusWinController::kAbortQuestion), PromptButton::Yes);
        prompt.expect(QStringLiteral("The write to the Q740 did not finish: "), PromptButton::No);
        // Stands for another window of the program becoming active, which asks the abort question.
        status.FormDeactivate();
        EXPECT_FALSE(status.Shown()) << "Yes hides the window at once";
    };
    const QList<int> written = rowsToWrite();
    const int lastRow = written.last();
    const quint16 lastBefore = simRegisters(1, params().row(lastRow)->PRMADDR).value(0);

    const TransferReport out = transmit.TransmitAllParameters(params(), quint8(column()), TransmitMode::AllRows);

    EXPECT_TRUE(aborted);
    EXPECT_EQ(out.Result, TransferResult::Failed);
    // At most one more request: the one under way when Abort was answered.
    EXPECT_LE(int(simRequests().size()), requestsAtAbort + 1) << "at most the request under way";
    EXPECT_LT(int(newRequests().size()), int(expectedRequests(16, written).size()));
    // The last row's register still holds its old value, so the write stopped before the end.
    EXPECT_EQ(simRegisters(1, params().row(lastRow)->PRMADDR).value(0), lastBefore);
    EXPECT_FALSE(status.Shown());
    EXPECT_TRUE(mainHooks.events.filter(QStringLiteral("Transmitted")).isEmpty());
    // Exactly one unfinished-write event is logged.
    EXPECT_EQ(mainHooks.events.filter(QStringLiteral("Parameter write did not finish: ")).size(), 1);
}

TEST_P(OnTheLastVersion, LostLinkHalfwaySaysTheDriveHoldsAMixAndOffersABackup)
{
    loadParameterMap();
    bool vanished = false;
    waiter.onWait = [&] {
        // After ten requests, unit 1 of the simulator stops answering.
        if (vanished || simRequests().size() < 10)
            return;
        vanished = true;
        EXPECT_TRUE(simCommand(QStringLiteral("silent unit 1")).startsWith(QLatin1String("OK")));
    };
    const QString backup = m_files.filePath(QStringLiteral("after-the-failure"));
    // The lost-link message, then Yes to a backup, and the file dialog answered with this path.
    prompt.expect(QString::fromLatin1(Transmit::kCommunicationLost));
    prompt.expect(QStringLiteral("The write to the Q740 did not finish: "), PromptButton::Yes);
    prompt.expectFile(backup);

    const TransferReport out = transmit.TransmitAllParameters(params(), quint8(column()), TransmitMode::AllRows);

    EXPECT_TRUE(vanished);
    EXPECT_EQ(out.Result, TransferResult::Failed);
    const QStringList unfinished = mainHooks.events.filter(QStringLiteral("Parameter write did not finish: "));
    ASSERT_EQ(unfinished.size(), 1);
    EXPECT_TRUE(unfinished.first().contains(QStringLiteral("parameters were written before the failure")));
    // The program's values in a backup file, named as the user chose with the backup extension.
    QFile file(backup + QStringLiteral(".Q7B"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_GT(file.size(), 1000);
    // The name the file dialog proposed: BACKUP in the user data folder.
    EXPECT_EQ(prompt.fileDialogs().constLast().fileName,
              QDir(AppFolders::userDataFolder()).filePath(QStringLiteral("BACKUP")));
}

TEST_P(OnTheLastVersion, RunningMotorGetsOnlyRunTimeChangeableRows)
{
    loadParameterMap();
    // The simulator reports the motor running; the transfer's question about it is answered Yes.
    command(QStringLiteral("run 1 on"));
    prompt.expect(QString::fromLatin1(Transmit::kMotorRunning), PromptButton::Yes);

    ASSERT_TRUE(transmit.TransmitAllParameters(params(), quint8(column()), TransmitMode::AllRows).succeeded());

    const QList<int> running = rowsToWrite(true);
    ASSERT_FALSE(running.isEmpty());
    // Each row sent while running carries the RUNNING flag.
    for (int row : running)
        EXPECT_TRUE(params().row(row)->RUNNING);
    QStringList writes;
    for (const SimRequest &r : newRequests()) {
        if (r.function == 16) {
            writes << describe(r.function, r.address, r.count);
            // Rows without it would be refused, since the map marks only run-time rows with "run".
            EXPECT_EQ(r.action, QStringLiteral("reply")) << "the drive refuses other rows while it runs";
        }
    }
    EXPECT_EQ(writes, expectedRequests(16, running));
    // Fewer rows than a write with the motor stopped, so the running filter did drop some.
    EXPECT_LT(running.size(), rowsToWrite().size());
}

TEST_P(OnTheLastVersion, CheckBeforeASingleWriteScansTheDrive)
{
    loadParameterMap();
    const int row = rowOf(QStringLiteral("01-03"));
    // The minimum lies inside the map's range, which is not narrowed here, so the drive takes it.
    params().row(row)->Value_Index[kScratchColumn] = GetParameterMinimum(params(), row, column());

    ASSERT_TRUE(transmit.CheckBeforeTransmit(1));
    prompt.expect(QString::fromLatin1(Transmit::kChangeValue), PromptButton::Yes);
    ASSERT_TRUE(transmit.TransmitSingleParameter(params(), row, kScratchColumn).succeeded());
    // The register holds the scratch value in its register encoding.
    EXPECT_EQ(simRegisters(1, params().row(row)->PRMADDR).value(0), ValueToRegister(params(), row, kScratchColumn).Word);
    EXPECT_TRUE(mainHooks.events.contains(
        QStringLiteral("Transmitted single parameter no: %1; %2").arg(FormatSignalKey(params(), row), params().row(row)->Title)));

    // Another drive model: two questions, then model-dependent rows stay on the drive.
    command(QStringLiteral("identity 1 44 125"));
    prompt.expect(QStringLiteral("Transmit non-KVA dependent parameters only?"), PromptButton::Yes);
    prompt.expect(QStringLiteral("Continue?"), PromptButton::Yes);
    ASSERT_TRUE(transmit.CheckBeforeTransmit(1));
    int modelRow = -1;
    // The first row of the write set with KVA_TOTAL set.
    for (int r : rowsToWrite())
        if (params().row(r)->KVA_TOTAL && modelRow < 0)
            modelRow = r;
    ASSERT_GT(modelRow, 0);
    // Clears the log, so the loop below sees only the single write's requests.
    newRequests();
    prompt.expect(QString::fromLatin1(Transmit::kChangeValue), PromptButton::Yes);
    prompt.expect(QString::fromLatin1(Transmit::kParameterModelDependent));
    // The model-dependent row is refused before any request goes out, so no write follows.
    EXPECT_EQ(transmit.TransmitSingleParameter(params(), modelRow, kScratchColumn).Result, TransferResult::Failed);
    for (const SimRequest &r : newRequests())
        EXPECT_NE(r.function, 16);

    // An older drive software is refused.
    command(QStringLiteral("identity 1 40 124"));
    prompt.expect(QString::fromLatin1(Transmit::kVersionRefused));
    EXPECT_FALSE(transmit.CheckBeforeTransmit(1));
}

TEST_P(OnTheLastVersion, FactoryResetSendsItsCode)
{
    // Each code goes through the initialisation dialog as a user would: shown for the version,
    // chosen, confirmed and accepted.
    for (const int code : {8, 14}) {
        InitModeController init(prompt);
        init.FormShow(driveState().SoftwareVersionIndex);
        init.Select(code);
        prompt.expect(InitModeController::ChoiceCaption(code) + QLatin1Char('?'), PromptButton::Yes);
        init.AcceptClick();
        ASSERT_EQ(init.InitializationCode(), code);
        // The code chosen in the dialog is what is written.
        EXPECT_TRUE(session.DriveItems().WriteResetParameter(init.InitializationCode())) << code;
    }
    // The simulator counts two resets, with codes 8 and 14 in order.
    EXPECT_EQ(simCommand(QStringLiteral("resets 1")), QStringLiteral("OK resets 2 8 14"));
    QStringList writes;
    for (const SimRequest &r : newRequests())
        writes << describe(r.function, r.address, r.count);
    // Each reset is one single-register write to 0x0D08.
    EXPECT_EQ(writes, QStringList({describe(16, 0x0D08, 1), describe(16, 0x0D08, 1)}));
}

TEST_P(OnTheLastVersion, DriveTakesOnlyValuesInTheRangesOfItsParameterMap)
{
    const QString path = m_files.filePath(QStringLiteral("ranges.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // signed allows negative words; run allows writes while the motor runs; "+65535" adds one
    // value outside the range; 0x0F02 has no flags, and 0x0F03 is not listed at all.
    file.write("# register min max flags\n"
               "0x0F00 -100 100 signed\n"
               "0x0F01 0 10 run +65535\n"
               "0x0F02 5 9\n");
    file.close();
    command(QStringLiteral("params load ") + path);
    struct Case
    {
        quint16 reg;
        quint16 word;
        bool running;
        bool taken;
    };
    // Traced: -100 and 100 are taken at 0x0F00 but -101 and 101 are not; 0xFFFF is taken at 0x0F01
    // through its extra value while 11 is not; 7 at 0x0F02 is refused only while running; unlisted
    // 0x0F03 takes 12345 even while running.
    const Case cases[] = {
        {0x0F00, quint16(-100), false, true}, {0x0F00, quint16(-101), false, false}, {0x0F00, 100, false, true},
        {0x0F00, 101, false, false},          {0x0F01, 10, true, true},              {0x0F01, 0xFFFF, false, true},
        {0x0F01, 11, false, false},           {0x0F02, 7, false, true},              {0x0F02, 7, true, false},
        {0x0F03, 12345, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 := %2, running %3").arg(c.reg, 0, 16).arg(c.word).arg(c.running).toStdString());
        // Every case starts from a known motor state and a register holding 3.
        command(QStringLiteral("run 1 %1").arg(c.running ? "on" : "off"));
        command(QStringLiteral("set 1 %1 3").arg(c.reg));
        RegisterServiceResult result;
        const quint16 words[] = {c.word};
        const bool ok = session.Registers().WriteMultipleRegisters(1, c.reg, words, result, kmoAutoIgnoreError,
                                                                      nullptr);
        EXPECT_EQ(ok, c.taken);
        // A refused write leaves the 3 in place.
        EXPECT_EQ(simRegisters(1, c.reg).value(0), c.taken ? c.word : 3) << "a refused write changes nothing";
    }
    // A block with one value out of range is refused whole.
    command(QStringLiteral("run 1 off"));
    // 1 and 2 lie inside the ranges of 0x0F00 and 0x0F01, but 99 is outside 5 to 9 at 0x0F02, so
    // nothing of the block is written.
    const quint16 block[] = {1, 2, 99};
    EXPECT_FALSE(session.Registers().WriteMultipleRegisters(1, 0x0F00, block, kmoAutoIgnoreError, nullptr));
    EXPECT_EQ(simRegisters(1, 0x0F00).value(0), 3);

    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("0x0F00 5 1\n");
    file.close();
    EXPECT_TRUE(simCommand(QStringLiteral("params load ") + path).contains(QStringLiteral(":1: bad range")));
}

// Only RTU and Modbus TCP for these tests.
INSTANTIATE_TEST_SUITE_P(Media, OnTheLastVersion, ::testing::Values(Medium::Rtu, Medium::Tcp),
                         [](const auto &info) { return std::string(mediumName(info.param)); });

} // namespace
} // namespace q740::test

namespace q740::test {
namespace {

// A drive whose registers hold settings the tables do not know, and a value beyond an estimated
// or given range: the read gathers its warnings in one list, and the project saved from it opens
// with one question about the value outside its range instead of dropping it.
TEST_F(TransferSimTest, ReadWarningsComeInOneListAndTheSavedProjectOpensWithOneQuestion)
{
    ASSERT_TRUE(select(13, 1));
    startDrive(Medium::Tcp, 1, softwareNumber(13));
    // 9 and 8 are settings the tables do not list for 00-04 and 00-05; 1500 in the register of
    // 00-12 reads as 150, a divisor of 10.
    command(QStringLiteral("set 1 0x0004 9"));
    command(QStringLiteral("set 1 0x0005 8"));
    command(QStringLiteral("set 1 0x000C 1500"));
    // With limits not checked on read, 150 is kept, although beyond the range of the tables built
    // next.
    ASSERT_FALSE(programOptions().CheckLimitsOnRead);

    // Both unknown settings arrive in one list message, not in two dialogs.
    prompt.expect(QStringLiteral("2 parameter settings received from the Q740 were skipped:"));
    const TransferReport in = transmit.ReceiveAllParameters(params(), quint8(column()));
    EXPECT_EQ(in.Result, TransferResult::Success);
    EXPECT_EQ(prompt.shown().size(), 1);
    ASSERT_EQ(prompt.lists().size(), 1);
    EXPECT_EQ(prompt.lists().first().lines,
              QStringList({QStringLiteral("00-04: Unknown parameter setting (9) for Language Selection Parameter skipped."),
                           QStringLiteral("00-05: Unknown parameter setting (8) for Main Frequency Command Source Selection "
                                          "Parameter skipped.")}));
    ApplyDriveColumn();
    EXPECT_EQ(GetRowValue(params(), rowOf(QStringLiteral("00-12")), column()), 150_cy);

    const QString file = m_files.filePath(QStringLiteral("read.Q740Proj"));
    // The project saved from the read values, 150 in 00-12 included.
    ASSERT_TRUE(WriteDriveFile(params(), file, prompt));
    // A selection where 00-12's range ends at 109.0, so the saved 150 lies outside it.
    ASSERT_TRUE(select(3, 4));
    // Yes keeps the value instead of dropping it.
    prompt.expect(QStringLiteral("1 of the file's values lie outside the range"), PromptButton::Yes);
    ASSERT_EQ(LoadDriveFile(file, DriveFileVariant::Project, prompt), DriveFileLoad::Loaded);
    ASSERT_EQ(prompt.lists().size(), 2);
    EXPECT_EQ(prompt.lists().last().lines,
              QStringList{QStringLiteral("00-12  Upper Frequency Limit: 150.0 (range 0.1 to 109.0 %)")});
    // The model code comes from the file, not from the selection made before the load.
    EXPECT_EQ(driveState().DriveModelCode, 1);
    EXPECT_EQ(GetRowValue(params(), rowOf(QStringLiteral("00-12")), column()), 150_cy);
    // The load leaves the project unmodified.
    EXPECT_FALSE(projectState().ProjectModified);
}

} // namespace
} // namespace q740::test
