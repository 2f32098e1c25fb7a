// The edit dialog's writer on the parameter transfer, on a scripted drive: what the dialog gets
// back from a single-parameter write for each way it can end (true only when the whole parameter
// went over, or when a quiet write passes over a parameter the drive cannot take now), which rows
// change in the drive column, and the transfer flags and window the dialog sets through it.

#include "model-transfer/TransferFixture.h"

#include "app/editdialog/TransmitParameterWriter.h"

namespace q740::test {
namespace {

// A 48-bit parameter over registers 0x0300..0x0302 (rows 1..3) and a plain one at 0x0303 (row 4);
// the scratch column holds 41..44, the drive column 0.
class WriterTest : public TransferTest
{
protected:
    void SetUp() override { addWideAndPlainRows(); }
    void TearDown() override { EXPECT_EQ(m_prompt.pendingCount(), 0); }

    // The rows whose drive value is no longer 0.
    QList<int> driveColumnChanges()
    {
        QList<int> rows;
        for (int row = 1; row <= params().count(); ++row)
            if (params().row(row)->Value_Index[kDriveValueColumn] != Currency())
                rows << row;
        return rows;
    }

    TransmitParameterWriter writer{transmit, status};
};

// What a case does to the drive or the program before the write.
enum class Arrange {
    Nothing,
    RefuseMiddleRegister, // the drive takes the block register by register and refuses 0x0301
    HideRow4,
    HideRow4Quietly,      // ... with transfer messages off, as for a dependency row
    MotorRunning,
    ConfirmChanges,
    DropLinkOnWrite,
};

struct MappingCase
{
    const char *name;
    int row;
    int column;
    Arrange arrange;
    const char *message; // a prompt expected (text part), or null
    bool result;
    bool refused;        // SingleTransmitRefused afterwards
    QStringList requests;
    QList<int> driveRows; // rows whose drive value changed
};

class WriterMapping : public WriterTest, public ::testing::WithParamInterface<MappingCase>
{
};

TEST_P(WriterMapping, AnswersTheDialogAndChangesOnlyTheRowsWritten)
{
    const MappingCase &c = GetParam();
    switch (c.arrange) {
    case Arrange::Nothing: break;
    case Arrange::RefuseMiddleRegister: drive.refused = {0x0301}; break;
    case Arrange::HideRow4Quietly: writer.SetShowTransferMessages(false); [[fallthrough]];
    case Arrange::HideRow4: params().row(4)->Visible_M1 = {false, false, false, false, false}; break;
    case Arrange::MotorRunning: setMotorRunning(true); break;
    case Arrange::ConfirmChanges: programOptions().ConfirmDriveParameterChange = true; break;
    case Arrange::DropLinkOnWrite:
        drive.onRequest = [this](const DriveRequest &request) {
            if (request.function == 16)
                linkState().DriveOnline = false;
        };
        break;
    }
    if (c.message)
        m_prompt.expect(QString::fromLatin1(c.message), PromptButton::Cancel);
    transferState().SingleTransmitRefused = !c.refused;

    EXPECT_EQ(writer.TransmitSingleParameter(params(), c.row, c.column), c.result);
    EXPECT_EQ(transferState().SingleTransmitRefused, c.refused);
    EXPECT_EQ(requests(), c.requests);
    EXPECT_EQ(driveColumnChanges(), c.driveRows);
    for (int row : c.driveRows)
        EXPECT_EQ(params().row(row)->Value_Index[kDriveValueColumn], Currency::fromWhole(40 + row));
    EXPECT_EQ(transferState().TransfersRunning, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriterMapping,
    ::testing::Values(
        MappingCase{"Written", 1, kScratchColumn, Arrange::Nothing, nullptr, true, false, {reqText(16, 0x0300, 3)},
                    {1, 2, 3}},
        MappingCase{"TakenInPart", 1, kScratchColumn, Arrange::RefuseMiddleRegister,
                    "1 parameter could not be written", false, false,
                    {reqText(16, 0x0300, 3), reqText(16, 0x0300, 1), reqText(16, 0x0301, 1), reqText(16, 0x0302, 1)},
                    {1, 3}},
        MappingCase{"NotActiveReported", 4, kScratchColumn, Arrange::HideRow4, Transmit::kParameterNotActive, false,
                    true, {}, {}},
        MappingCase{"NotActiveQuietCountsAsDone", 4, kScratchColumn, Arrange::HideRow4Quietly, nullptr, true, false, {},
                    {}},
        MappingCase{"RunningDriveRefuses", 4, kScratchColumn, Arrange::MotorRunning, Transmit::kParameterNotRunning,
                    false, true, {}, {}},
        MappingCase{"Declined", 1, kScratchColumn, Arrange::ConfirmChanges, Transmit::kChangeValue, false, false, {},
                    {}},
        MappingCase{"LinkLostDuringTheWrite", 4, kScratchColumn, Arrange::DropLinkOnWrite,
                    Transmit::kCommunicationLost, false, false, {reqText(16, 0x0303, 1)}, {}},
        // A column number that a byte would wrap round to column 0 or 1 is no column.
        MappingCase{"ColumnBeyondTheRow", 4, 256, Arrange::Nothing, nullptr, false, false, {}, {}},
        MappingCase{"NegativeColumn", 4, -255, Arrange::Nothing, nullptr, false, false, {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// The flags the dialog sets around a write are the ones the transfer reads.
TEST_F(WriterTest, FlagsAndWindowAreTheTransfers)
{
    writer.SetShowTransferMessages(false);
    EXPECT_FALSE(transferState().ShowTransferMessages);
    writer.SetShowTransferMessages(true);
    EXPECT_TRUE(transferState().ShowTransferMessages);

    transferState().TransferCancelled = true;
    writer.ClearTransferCancelled();
    EXPECT_FALSE(transferState().TransferCancelled);

    status.ShowTransferWindow();
    ASSERT_TRUE(status.Shown());
    writer.HideTransferWindow();
    EXPECT_FALSE(status.Shown());
    EXPECT_TRUE(transferState().TransferFinished);
    EXPECT_EQ(view.log.last(), QStringLiteral("hide"));
}

struct CheckCase
{
    const char *name;
    int mode;
    int controlMode;    // the scanned control mode, or -1 for the selected one
    int softwareStep;   // added to the selected software number
    int modelCode;      // the scanned model code (the selection's is 3)
    const char *question; // asked and answered No, or null
    bool result;
};

class WriterCheck : public WriterTest, public ::testing::WithParamInterface<CheckCase>
{
};

// The drive check is the transfer's, with the dialog's mode: only mode 1 asks about the control mode.
TEST_P(WriterCheck, IsTheTransfersDriveCheck)
{
    const CheckCase &c = GetParam();
    driveState().DriveModelCode = 3;
    setScan({true, driveState().SelectedFlashNo + c.softwareStep, c.modelCode,
             quint8(c.controlMode < 0 ? driveState().ControlModeColumn : c.controlMode)});
    if (c.question)
        m_prompt.expect(QString::fromLatin1(c.question), PromptButton::No);
    EXPECT_EQ(writer.CheckBeforeTransmit(c.mode), c.result);
    EXPECT_EQ(scans, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriterCheck,
    ::testing::Values(CheckCase{"SameDrive", 1, -1, 0, 3, nullptr, true},
                      CheckCase{"OtherControlModeAsked", 1, 2, 0, 3, Transmit::kControlModeQuestion, false},
                      CheckCase{"OtherControlModeWithoutMode1", 0, 2, 0, 3, nullptr, true},
                      CheckCase{"NewerSoftwareAsked", 1, -1, 1, 3, Transmit::kVersionQuestion, false},
                      CheckCase{"OtherModelAsked", 1, -1, 0, 5, "Transmit non-KVA dependent parameters only?", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(WriterTest, OfflineDriveThatCannotGoOnlineIsNotChecked)
{
    linkState().DriveOnline = false;
    goOnlineResult = false;
    m_prompt.expect(QStringLiteral("You are currently offline"));
    EXPECT_FALSE(writer.CheckBeforeTransmit(1));
    EXPECT_EQ(goOnlineCalls, 1);
    EXPECT_EQ(scans, 0);
}

} // namespace
} // namespace q740::test
