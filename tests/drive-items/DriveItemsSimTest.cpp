// The drive-item services, the grouped monitor reads and the drive scan through the link window's
// controller on the real transports against the drive simulator: the register and unit id of
// every request, the decoding of the simulator's monitor signals, the scan of several drives and
// of a silent address, and the link window's Test.

#include "DriveTables.h"
#include "model/DriveItems.h"
#include "model/VarDriveNumbers.h"
#include "model/VarDriveState.h"
#include "model/VarDriveValues.h"
#include "support/SimLinkFixture.h"

#include <gtest/gtest.h>

namespace q740::test {
namespace {

// Each test runs once per SimMedium (RTU, TCP and RTU over TCP), as INSTANTIATE_TEST_SUITE_P below
// lists them, so every expected request list has to hold on all three transports.
class DriveItemsSim : public SimLinkFixture, public ::testing::WithParamInterface<SimMedium>
{
protected:
    // ASSERT_TRUE in SetUp ends SetUp at the first failing step, so the simulator is not started
    // on missing tables and the link does not go online without a simulator. The closing
    // newRequests() call takes the requests made while going online, so each test's request lists
    // begin empty.
    void SetUp() override
    {
        ASSERT_TRUE(LoadDriveTables());
        ASSERT_TRUE(startSim());
        ASSERT_TRUE(goOnlineAt(GetParam()));
        newRequests();
    }

    // Formats a request the way the expected lists spell it, with the address as four upper-case
    // hex digits: unit 2, function 3, address 0xD01 and count 1 give "unit 2 f3 0D01 x1".
    static QString describe(const SimRequest &r)
    {
        return QStringLiteral("unit %1 f%2 %3 x%4")
            .arg(r.unit)
            .arg(r.function)
            .arg(QString::number(r.address, 16).rightJustified(4, QLatin1Char('0')).toUpper())
            .arg(r.count);
    }
    QStringList newRequestTexts()
    {
        QStringList texts;
        for (const SimRequest &r : newRequests())
            texts << describe(r);
        return texts;
    }
    // Reads the MonitorTable row that the drive tables bind to the signal identity, as filled by
    // the last grouped read.
    Currency signal(TDependencyIndex index)
    {
        return GetSignalValue(Tables().MonitorTable, SignalRow(index), false);
    }

    DriveItemServices &items = session.DriveItems();
    LinkRegisterServices &registers = session.Registers();
};

// CurrentDeviceAddress 2 is the unit for the services that take no unit, while ReadModelCode and
// ReadNodeSoftwareVersion name theirs. That is why only the model read goes to unit 3. The reset
// write is function 16, which the simulator's afterWrite records per unit and then zeroes.
TEST_P(DriveItemsSim, EachServiceAsksItsRegisterAtItsUnit)
{
    command(QStringLiteral("identity 2 36 111"));
    linkState().CurrentDeviceAddress = 2;
    // running starts true, so the false expected below can only come from the read.
    bool running = true;
    quint16 version = 0;
    EXPECT_TRUE(items.ReadDriveRunning(running));
    EXPECT_FALSE(running);
    EXPECT_EQ(items.ReadSoftwareVersion(), 111);
    // Unit 3 was not given the identity of unit 2, so its model differs from 36.
    EXPECT_EQ(items.ReadModelCode(3, nullptr), 1);
    EXPECT_TRUE(items.ReadNodeSoftwareVersion(2, version));
    EXPECT_EQ(version, 111);
    EXPECT_TRUE(items.WriteResetParameter(5));
    EXPECT_EQ(newRequestTexts(), (QStringList{QStringLiteral("unit 2 f3 2520 x1"), QStringLiteral("unit 2 f3 0D01 x1"),
                                              QStringLiteral("unit 3 f3 0D00 x1"), QStringLiteral("unit 2 f3 0D01 x1"),
                                              QStringLiteral("unit 2 f16 0D08 x1")}));
    // The simulator answers the number of resets and then each code, so "1 5" is one reset with
    // code 5 and unit 3 has none.
    EXPECT_EQ(simCommand(QStringLiteral("resets 2")), QStringLiteral("OK resets 1 5"));
    EXPECT_EQ(simCommand(QStringLiteral("resets 3")), QStringLiteral("OK resets 0"));
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_P(DriveItemsSim, GroupReadsDecodeTheSimulatorsSignals)
{
    command(QStringLiteral("identity 1 36 125"));
    command(QStringLiteral("run 1 on"));
    // Mask 0x03FE sets bits 1 to 9, so groups 1 to 9 are read, one request each, in group order.
    ASSERT_TRUE(ReadMonitorGroups(registers, 1, 0x03FE, nullptr));
    const QStringList requests = newRequestTexts();
    EXPECT_EQ(requests, (QStringList{QStringLiteral("unit 1 f3 0D00 x2"), QStringLiteral("unit 1 f3 0D08 x1"),
                                     QStringLiteral("unit 1 f3 2501 x2"), QStringLiteral("unit 1 f3 2520 x1"),
                                     QStringLiteral("unit 1 f3 2522 x1"), QStringLiteral("unit 1 f3 0C10 x7"),
                                     QStringLiteral("unit 1 f3 0C2D x5"), QStringLiteral("unit 1 f3 2528 x2"),
                                     QStringLiteral("unit 1 f3 252A x4")}));
    // These follow the simulator's publish at full speed. Model 36 is 33 or above, so it counts as
    // 440 V and load is 6000/6000 = 1. Current is 21 × (0.4 + 0.6) = 21 tenths, so 2.1 A. Voltage
    // is 4400 × 1 tenths, so 440 V. Power is 7 tenths, so 0.7 kW. Speed is 6000 × 30 / 100 = 1800.
    // AO1 is 1000 tenths of a percent, which is 100 % and 10 V.
    ExpectSignalValues({
        {deiDriveModel, 36_cy},        {deiSoftwareVersion, 125_cy},   {deiOperationSignal, 1_cy},
        {deiFrequencyCommand, 60_cy},  {deiOperationState, 1_cy},      {deiReadyState, 1_cy},
        {dei440VState, 1_cy},          {deiFreqAgreeState, 1_cy},      {deiDirectionState, 0_cy},
        {deiTerminalS1, 0_cy},         {deiTerminalS8, 1_cy},          {deiFrequencyReference, 60_cy},
        {PidOut_Addr, 60_cy},          {deiOutputCurrent, 2.1_cy},     {deiOutputVoltage, 440_cy},
        {deiDcBusVoltage, 622_cy},     {deiOutputPower, 0.7_cy},       {deiMotorSpeed, 1800_cy},
        {deiFaultDescription, 0_cy},   {deiFaultLog1, 12_cy},          {deiWarning, 0_cy},
        {deiRelay1, 1_cy},             {deiRelay3, 0_cy},              {deiAnalogAO1, 100_cy},
        {deiAnalogAO1_Volts, 10_cy},   {deiAnalogAi1, 50_cy},          {deiAnalogAi1_Amps, 10_cy},
        {deiAnalogAi2, 20_cy},         {deiAnalogAi2_Volts, 2_cy},
    });

    command(QStringLiteral("run 1 off"));
    command(QStringLiteral("identity 1 4 125"));
    // The simulator's publish rewrites a register only when its own value for it changes or the
    // publish is forced, so this word stays until then.
    command(QStringLiteral("set 1 0x2522 0x0001"));
    // Bits 4, 5 and 6 select groups 4 to 6 only; group 1 is not read, so the model row keeps 36
    // although the identity is now 4.
    ASSERT_TRUE(ReadMonitorGroups(registers, 1, (1u << 4) | (1u << 5) | (1u << 6), nullptr));
    EXPECT_EQ(signal(deiOperationState), 0_cy);
    EXPECT_EQ(signal(dei440VState), 0_cy);
    EXPECT_EQ(signal(deiReadyState), 1_cy);
    EXPECT_EQ(signal(deiTerminalS1), 1_cy);
    EXPECT_EQ(signal(deiTerminalS8), 0_cy);
    EXPECT_EQ(signal(deiOutputCurrent), 0_cy);
    // Model 4 is below 33, so the simulator publishes the 220 V DC bus of 3110 tenths.
    EXPECT_EQ(signal(deiDcBusVoltage), 311_cy);
    EXPECT_EQ(signal(deiDriveModel), 36_cy) << "group 1 was not read again";
}

TEST_P(DriveItemsSim, RefusedGroupKeepsItsValues)
{
    ASSERT_TRUE(ReadMonitorGroups(registers, 1, 1u << 6, nullptr));
    ASSERT_EQ(signal(deiDcBusVoltage), 311_cy);
    // The register changes and is then refused, so a 330 in the row would show that a refused
    // reply was decoded.
    command(QStringLiteral("set 1 0x0C14 3300"));
    command(QStringLiteral("exception 2 0x0C14"));
    EXPECT_FALSE(ReadMonitorGroups(registers, 1, 1u << 6, nullptr));
    EXPECT_EQ(signal(deiDcBusVoltage), 311_cy);
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_P(DriveItemsSim, CheckDriveStoppedWarnsAboutARunningDrive)
{
    EXPECT_TRUE(items.CheckDriveStopped());
    command(QStringLiteral("run 1 on"));
    // The scripted prompt must expect the warning before the check raises it; in the stopped case
    // above no prompt is armed.
    prompt.expect(QString::fromLatin1(DriveItemServices::kStopDriveFirst));
    EXPECT_FALSE(items.CheckDriveStopped());
}

TEST_P(DriveItemsSim, ScanOfKnownDrives)
{
    const struct
    {
        const char *name;
        int model;
        int software;
        int modelIndex;
        int versionIndex;
    } cases[] = {
        {"230 V drive", 4, 125, 3, 13},
        {"460 V drive", 36, 100, 21, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        command(QStringLiteral("identity 1 %1 %2").arg(c.model).arg(c.software));
        EXPECT_TRUE(session.Scan().scandriveprocedure(1));
        EXPECT_EQ(linkState().ScannedModelCode, c.model);
        EXPECT_EQ(linkState().ScannedSoftwareNumber, c.software);
        EXPECT_EQ(driveState().SelectionModelIndex, c.modelIndex);
        EXPECT_EQ(driveState().SelectionVersionIndex, c.versionIndex);
        // The version (0x0D01) is asked before the model (0x0D00) on each drive scanned.
        EXPECT_EQ(newRequestTexts(), (QStringList{QStringLiteral("unit 1 f3 0D01 x1"), QStringLiteral("unit 1 f3 0D00 x1")}));
    }
}

TEST_P(DriveItemsSim, ScanOfAnUnknownSoftwareVersion)
{
    command(QStringLiteral("identity 1 36 999"));
    prompt.expect(QString::fromLatin1(DriveScan::kVersionNotSupported));
    EXPECT_FALSE(session.Scan().scandriveprocedure(1));
    // The unsupported number is still stored before the scan refuses it.
    EXPECT_EQ(linkState().ScannedSoftwareNumber, 999);
}

TEST_P(DriveItemsSim, ScanOfASilentAddress)
{
    // The scan asks CurrentDeviceAddress, not its argument, so every request goes to unit 9.
    linkState().CurrentDeviceAddress = 9;
    EXPECT_FALSE(session.Scan().scandriveprocedure(1));
    // -1 in both fields shows that nothing was stored from an unanswered scan.
    EXPECT_EQ(linkState().ScannedSoftwareNumber, -1);
    EXPECT_EQ(linkState().ScannedModelCode, -1);
    EXPECT_TRUE(prompt.shown().isEmpty());
    EXPECT_TRUE(dialogs.isEmpty());
    // Every request, including any repeat, must be the version read at unit 9; a model read would
    // mean the scan went on.
    for (const SimRequest &r : newRequests()) {
        EXPECT_EQ(r.unit, 9);
        EXPECT_EQ(r.address, 0x0D01) << "the model is not asked after the version went unanswered";
    }
}

TEST_P(DriveItemsSim, LinkTestReadsTheSoftwareVersionItem)
{
    command(QStringLiteral("identity 2 4 111"));
    const QList<SimRequest> requests = runLinkTest(QStringLiteral("2"));
    // The link test makes ten identical version reads.
    ASSERT_EQ(requests.size(), 10);
    for (const SimRequest &r : requests)
        EXPECT_EQ(describe(r), QStringLiteral("unit 2 f3 0D01 x1"));
    EXPECT_EQ(signal(deiSoftwareVersion), 111_cy) << "the version lands in its monitor row";
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_P(DriveItemsSim, LinkTestStopsAtARefusedRead)
{
    // Unit 4 is not the current address here, so the refusal armed on 0x0D01 still reaches the
    // link test's reads.
    command(QStringLiteral("exception 4 0x0D01"));
    int last = -1;
    // The progress callback keeps the last percent it was given; 0 means the test stopped before
    // any read finished.
    controller.TestComClick([&](int percent, const QString &) { last = percent; });
    EXPECT_EQ(last, 0);
    EXPECT_EQ(dialogs.size(), 1) << "no options: the error dialog is asked";
}

INSTANTIATE_TEST_SUITE_P(Media, DriveItemsSim,
                         ::testing::Values(SimMedium::Rtu, SimMedium::Tcp, SimMedium::RtuOverTcp),
                         [](const auto &info) { return std::string(simMediumName(info.param)); });

} // namespace
} // namespace q740::test
