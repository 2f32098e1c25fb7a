// The parameter edit dialog writing to the drive simulator through the parameter transfer: one parameter edited and written lands in
// its register as round(value × divisor) and changes the drive column of that row only; a running
// drive refuses a parameter that cannot change while running, a register the drive refuses leaves
// the drive column as it was, and a link gone before Write sends nothing.

#include "EditDialogFixture.h"

#include "app/editdialog/TransmitParameterWriter.h"
#include "support/EventRecorder.h"
#include "support/ParameterRows.h"
#include "model/BuilderFixture.h"
#include "model/StatusWinController.h"
#include "model/TransferState.h"
#include "session/Transmit.h"
#include "support/SimLinkFixture.h"

#include <optional>
#include <tuple>

namespace q740::test {
namespace {

class EditDialogSim : public SimLinkFixture
{
protected:
    void SetUp() override
    {
        tableBuilderState() = TableBuilderState();
        Tables().TableBuildEnabled = true;
        SetTableDefinitionData(builtInData());
        ASSERT_TRUE(InitializeTableBuilder(prompt)) << LastTableBuildError().toStdString();
        projectState().ProjectModified = false;
        transferState().reset();
        ASSERT_TRUE(startSim());
    }

    // The dialog with the program's writer. The drive simulator answers as a drive of the model,
    // software version and control mode the program has selected, so that the transfer's drive
    // check has nothing to ask.
    void useWriter()
    {
        dialog.emplace(nullptr, prompt, &transmitWriter, hooks.make());
        ui.emplace(*dialog);
        const DriveState &drive = driveState();
        command(QStringLiteral("identity 1 %1 %2").arg(drive.DriveModelCode).arg(drive.SelectedFlashNo));
    }

    void TearDown() override
    {
        if (dialog)
            dialog->hide();
        EXPECT_EQ(transferState().TransfersRunning, 0);
        transferState().reset();
        SimLinkFixture::TearDown();
        EXPECT_EQ(pollingState().BusyCount.load(), 0);
        EXPECT_EQ(prompt.pendingCount(), 0);
        tableBuilderState() = TableBuilderState();
    }

    static int rowOf(const char *id) { return requiredParameterRowOf(QLatin1String(id)); }

    static QList<Currency> driveColumn()
    {
        QList<Currency> values;
        for (int row = 1; row <= Tables().ParameterTable.count(); ++row)
            values << GetRowValue(Tables().ParameterTable, row, kDriveValueColumn);
        return values;
    }

    // The rows whose drive column differs from before.
    static QList<int> changedRows(const QList<Currency> &before)
    {
        const QList<Currency> after = driveColumn();
        QList<int> rows;
        for (int i = 0; i < after.size(); ++i)
            if (after.at(i) != before.value(i))
                rows << i + 1;
        return rows;
    }

    // Opens the row, edits it and presses Write, answering both confirmations with Yes.
    void editAndWrite(int row, const char *typed, int picked)
    {
        ui->open(row);
        ASSERT_TRUE(ui->button("WriteToDrive")->isVisible());
        if (typed)
            ui->type(QString::fromLatin1(typed));
        else
            ui->pick(picked);
        prompt.expect(QStringLiteral("Setting will now be changed, continue?"), PromptButton::Yes);
        prompt.expect(QStringLiteral("Change Q740 parameter value?"), PromptButton::Yes);
    }

    ScopedNumberFormat format{englishFormat()};
    ModelEventRecorder m_buildEvents;
    // Events posted by the writer.
    EventRecorder mainHooks{session.eventLog()};
    // The parameter transfer on the session, as the program makes it.
    StatusWinController statusWin{prompt};
    Transmit transmit{session, statusWin, prompt, waiter};
    TransmitParameterWriter transmitWriter{transmit, statusWin};
    RecordingEditHooks hooks;
    std::optional<TGroupPrm2> dialog;
    std::optional<DialogDriver> ui;
};

class EditDialogSimWrites : public EditDialogSim
{
protected:
    void SetUp() override
    {
        EditDialogSim::SetUp();
        useWriter();
    }
};

struct WriteCase
{
    const char *name;
    SimMedium medium;
    const char *id;
    const char *typed; // null: a list item is picked
    int picked;
    Currency value;
    quint16 word;      // round(value × divisor)
};

class EditDialogWriteSim : public EditDialogSim,
                           public ::testing::WithParamInterface<WriteCase>
{
protected:
    void SetUp() override
    {
        EditDialogSim::SetUp();
        useWriter();
    }
};

TEST_P(EditDialogWriteSim, WrittenValueLandsInItsRegister)
{
    const WriteCase &c = GetParam();
    ASSERT_TRUE(goOnlineAt(c.medium));
    const int row = rowOf(c.id);
    const quint16 address = Tables().ParameterTable.row(row)->PRMADDR;
    ASSERT_NE(simRegisters(1, address).value(0), c.word);
    const QList<Currency> before = driveColumn();
    newRequests();

    editAndWrite(row, c.typed, c.picked);
    ui->press("WriteToDrive");

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(simRegisters(1, address), QList<quint16>{c.word});
    EXPECT_EQ(activeValue(row), c.value);
    EXPECT_EQ(columnValue(row, kDriveValueColumn), c.value);
    EXPECT_EQ(changedRows(before), QList<int>{row});
    EXPECT_TRUE(dialogs.isEmpty());
    EXPECT_FALSE(statusWin.Shown());
    const QString written = QStringLiteral("Transmitted single parameter no: %1; %2")
                                .arg(FormatSignalKey(Tables().ParameterTable, row),
                                     Tables().ParameterTable.row(row)->Title);
    EXPECT_EQ(mainHooks.events.filter(QStringLiteral("Transmitted")), QStringList{written});

    // The drive was scanned and its running state read before the one write of the value.
    const QList<SimRequest> requests = newRequests();
    ASSERT_FALSE(requests.isEmpty());
    const SimRequest &write = requests.last();
    EXPECT_EQ(write.function, 16);
    EXPECT_EQ(write.address, address);
    EXPECT_EQ(write.count, 1);
    EXPECT_EQ(write.unit, 1);
    int writes = 0;
    bool runningRead = false;
    for (const SimRequest &request : requests) {
        writes += request.function == 16 ? 1 : 0;
        runningRead = runningRead || (request.function == 3 && request.address == 0x2520);
    }
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(runningRead);
}

INSTANTIATE_TEST_SUITE_P(
    Parameters, EditDialogWriteSim,
    ::testing::Values(WriteCase{"NumberOverRtu", SimMedium::Rtu, "17-02", "5.5", 0, 5.5_cy, 55},
                      WriteCase{"ListOverTcp", SimMedium::Tcp, "00-02", nullptr, 2, 2_cy, 2},
                      WriteCase{"PressureOverRtuOverTcp", SimMedium::RtuOverTcp, "23-09", "1.25", 0, 1.25_cy, 125},
                      WriteCase{"TimeOfDayOverTcp", SimMedium::Tcp, "16-14", "09:30", 0, 570_cy, 570}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(EditDialogSimWrites, RunningDriveRefusesAParameterFixedWhileRunning)
{
    ASSERT_TRUE(goOnlineAt(SimMedium::Tcp));
    command(QStringLiteral("set 1 0x2520 0x0005"));
    const int row = rowOf("17-02");
    ASSERT_FALSE(Tables().ParameterTable.row(row)->RUNNING);
    const Currency before = activeValue(row);
    const QList<Currency> drive = driveColumn();
    editAndWrite(row, "7.5", 0);
    prompt.expect(QStringLiteral("This parameter cannot be changed during running."));
    ui->press("WriteToDrive");

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(simRegisters(1, 0x1102), QList<quint16>{0});
    EXPECT_EQ(activeValue(row), before) << "the save is taken back";
    EXPECT_FALSE(projectState().ProjectModified);
    EXPECT_TRUE(changedRows(drive).isEmpty());
    EXPECT_TRUE(transferState().SingleTransmitRefused);
}

// The drive answers the write with an exception: the parameter is named as not written, no
// success is posted, and the drive column keeps what the drive has.
TEST_F(EditDialogSimWrites, RegisterRefusedByTheDriveLeavesTheDriveColumn)
{
    ASSERT_TRUE(goOnlineAt(SimMedium::Tcp));
    command(QStringLiteral("exception 2 0x1102"));
    const int row = rowOf("17-02");
    const QList<Currency> drive = driveColumn();
    editAndWrite(row, "7.5", 0);
    prompt.expect(QStringLiteral("1 parameter could not be written: 17-02"));
    ui->press("WriteToDrive");

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(simRegisters(1, 0x1102), QList<quint16>{0});
    EXPECT_EQ(activeValue(row), 7.5_cy) << "the working value stays saved";
    EXPECT_TRUE(changedRows(drive).isEmpty());
    EXPECT_FALSE(transferState().SingleTransmitRefused);
    EXPECT_TRUE(mainHooks.events.filter(QStringLiteral("Transmitted")).isEmpty());
}

// Write pressed by its shortcut with the focus still in the box: the drive gets the value in the
// box, not the scratch value the dialog held before.
TEST_F(EditDialogSimWrites, ValueStillInTheBoxIsTheOneWritten)
{
    ASSERT_TRUE(goOnlineAt(SimMedium::Rtu));
    const int row = rowOf("17-02");
    editAndWrite(row, "8.5", 0);
    ASSERT_NE(columnValue(row, kScratchColumn), 8.5_cy);
    ui->pressWithoutLeaving("WriteToDrive");

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(simRegisters(1, 0x1102), QList<quint16>{85});
    EXPECT_EQ(columnValue(row, kDriveValueColumn), 8.5_cy);
    EXPECT_EQ(activeValue(row), 8.5_cy);
}

// The link closed while the dialog was open with Write offered: the value is saved, the dialog
// says it was not written, and nothing goes to the drive.
TEST_F(EditDialogSimWrites, LinkGoneAtWriteSavesWithoutWriting)
{
    ASSERT_TRUE(goOnlineAt(SimMedium::Tcp));
    const int row = rowOf("17-02");
    const QList<Currency> drive = driveColumn();
    ui->open(row);
    ASSERT_TRUE(ui->button("WriteToDrive")->isVisible());
    ui->type(QStringLiteral("6.5"));
    controller.Close_Communications();
    ASSERT_FALSE(linkState().DriveOnline);
    newRequests();
    prompt.expect(QStringLiteral("Setting will now be changed, continue?"), PromptButton::Yes);
    prompt.expect(QString::fromLatin1(ParameterEditController::kNotWrittenText));
    ui->press("WriteToDrive");

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(activeValue(row), 6.5_cy);
    EXPECT_TRUE(changedRows(drive).isEmpty());
    EXPECT_TRUE(newRequests().isEmpty());
    EXPECT_EQ(simRegisters(1, 0x1102), QList<quint16>{0});
}


} // namespace
} // namespace q740::test
