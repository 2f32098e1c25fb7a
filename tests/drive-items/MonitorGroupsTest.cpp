// The grouped monitor reads and the register map on a scripted drive: which requests a group mask
// makes, how every kind of built-in row decodes its word, and the groups and maps that fail.

#include "DriveItemsTestBase.h"

#include <QSet>

namespace q740::test {
namespace {

class MonitorGroups : public DriveItemsTestBase
{
};

// One request per group, with index i belonging to group i + 1; the mask cases pick entries by
// this index.
const QStringList kAllGroupRequests = {
    QStringLiteral("f3 0D00 x2"), QStringLiteral("f3 0D08 x1"), QStringLiteral("f3 2501 x2"),
    QStringLiteral("f3 2520 x1"), QStringLiteral("f3 2522 x1"), QStringLiteral("f3 0C10 x7"),
    QStringLiteral("f3 0C2D x5"), QStringLiteral("f3 2528 x2"), QStringLiteral("f3 252A x4"),
};

// Bit n of the mask selects group n for n from 1 to 9, and groups go out in group order whatever
// the bit order. For example, 0x0210 sets bits 4 and 9 and gives entries 3 and 8. A mask with no
// group bit still succeeds with no request.
TEST_F(MonitorGroups, MaskSelectsTheGroupsInOrder)
{
    const struct
    {
        const char *name;
        quint16 mask;
        QStringList requests;
    } cases[] = {
        {"bit 0 alone reads nothing", 0x0001, {}},
        {"bits 10 to 15 are ignored", 0xFC00, {}},
        {"group 1", 0x0002, {kAllGroupRequests[0]}},
        {"groups 9 and 4 go in group order", 0x0210, {kAllGroupRequests[3], kAllGroupRequests[8]}},
        {"every group", 0xFFFF, kAllGroupRequests},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing per case keeps each log to the requests of that mask.
        drive.requests.clear();
        EXPECT_TRUE(ReadMonitorGroups(services, 1, c.mask, nullptr));
        EXPECT_EQ(drive.requestLog(), c.requests);
    }
}

TEST_F(MonitorGroups, EveryKindOfRowDecodesItsWord)
{
    const std::pair<quint16, quint16> words[] = {
        {0x0D00, 36},     {0x0D01, 125},  {0x0D08, 3},     {0x2501, 0x0003}, {0x2502, 5025},
        {0x2520, 0x8045}, {0x2522, 0x0081}, {0x0C10, 6000}, {0x0C11, 4512},  {0x0C12, 123},
        {0x0C13, 2205},   {0x0C14, 3110}, {0x0C15, 15},    {0x0C16, 1350},   {0x0C2D, 7},
        {0x0C2E, 12},     {0x0C31, 45},   {0x2528, 9},     {0x2529, 0x0005}, {0x252A, 755},
        {0x252C, 1000},   {0x252D, 250},
    };
    for (const auto &[address, word] : words)
        drive.registers[address] = word;
    // ASSERT stops the test before it checks values that a failed read left unchanged.
    ASSERT_TRUE(ReadMonitorGroups(services, 1, 0x03FE, nullptr));

    ExpectSignalValues({
        {deiDriveModel, 36_cy},          {deiSoftwareVersion, 125_cy},   {deiResetParameter, 3_cy},
        {deiOperationSignal, 3_cy},      {deiReverseCommand, 1_cy},      {deiFrequencyCommand, 50.25_cy},
        {deiOperationState, 1_cy},       {deiDirectionState, 0_cy},      {deiReadyState, 1_cy},
        {dei440VState, 1_cy},            {deiFreqAgreeState, 0_cy},      {deiOverTorqueState, 1_cy},
        {deiTerminalS1, 1_cy},           {deiTerminalS8, 1_cy},          {deiFrequencyReference, 60_cy},
        {PidOut_Addr, 45.12_cy},         {deiOutputCurrent, 12.3_cy},    {deiOutputVoltage, 220.5_cy},
        {deiDcBusVoltage, 311_cy},       {deiOutputPower, 1.5_cy},       {deiMotorSpeed, 1350_cy},
        {deiFaultDescription, 7_cy},     {deiFaultLog1, 12_cy},          {deiFaultLog4, 45_cy},
        {deiWarning, 9_cy},              {deiRelay1, 1_cy},              {deiRelay3, 1_cy},
        {deiAnalogAO1, 75.5_cy},         {deiAnalogAO1_Volts, 7.55_cy},  {deiAnalogAi1, 100_cy},
        {deiAnalogAi1_Amps, 20_cy},      {deiAnalogAi2, 25_cy},          {deiAnalogAi2_Volts, 2.5_cy},
    });
    EXPECT_EQ(drive.requestLog(), kAllGroupRequests);
}

// 0xFFF6 is 65526. As two's complement it is -10 tenths, so -1 kW; read unsigned it is 6552.6.
TEST_F(MonitorGroups, SignedRowTakesTheWholeWordAsTwosComplement)
{
    // A drive that feeds energy back shows negative power when the row allows values below 0.
    const int row = SignalRow(deiOutputPower);
    // A minimum below 0 is what makes the row signed; the same word is read again below with the
    // minimum at 0.
    signalTable().row(row)->AdvancedOscRange.Minimum.Value = -800_cy;
    drive.registers[0x0C15] = 0xFFF6;
    ASSERT_TRUE(ReadMonitorGroups(services, 1, 1u << 6, nullptr));
    EXPECT_EQ(driveValue(row), -1_cy);

    signalTable().row(row)->AdvancedOscRange.Minimum.Value = 0_cy;
    ASSERT_TRUE(ReadMonitorGroups(services, 1, 1u << 6, nullptr));
    EXPECT_EQ(driveValue(row), 6552.6_cy) << "an unsigned row reads the same word as a large value";
}

// Row 4 moved to 0x0D05 makes rows 2 to 4 span 0x0D00 to 0x0D05: one read of six words. The 44 at
// 0x0D04 arrives but no row takes it.
TEST_F(MonitorGroups, GroupWithGapsIsOneRequestOverItsSpan)
{
    // Three rows at 0x0D00, 0x0D01 and 0x0D05: one read of six registers, words 0, 1 and 5.
    signalTable().row(4)->PRMADDR = 0x0D05;
    drive.registers[0x0D00] = 11;
    drive.registers[0x0D01] = 22;
    drive.registers[0x0D04] = 44;
    drive.registers[0x0D05] = 55;
    ASSERT_TRUE(ReadMonitorGroup(services, 1, MonitorGroupRecord{2, 4}, nullptr));
    EXPECT_EQ(drive.requestLog(), QStringList{QStringLiteral("f3 0D00 x6")});
    EXPECT_EQ(driveValue(2), 11_cy);
    EXPECT_EQ(driveValue(3), 22_cy);
    EXPECT_EQ(driveValue(4), 55_cy);
}

TEST_F(MonitorGroups, GroupsThatCannotBeReadFailWithoutARequest)
{
    const struct
    {
        const char *name;
        MonitorGroupRecord group;
    } cases[] = {
        {"the NOT USED row", {1, 3}},
        {"no rows", {5, 4}},
        {"rows past the table", {60, 70}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(ReadMonitorGroup(services, 1, c.group, nullptr));
    }
    // All three records are refused before any request is made.
    EXPECT_TRUE(drive.requests.isEmpty());
}

// Mask 0x000E reads groups 1 to 3. The second read refuses group 2's register, so group 1 takes
// its new 40, group 2 keeps its old value and group 3 is never asked, keeping 1 instead of 2.
TEST_F(MonitorGroups, FailedGroupEndsTheReadAndKeepsItsRowsValues)
{
    drive.registers[0x0D00] = 36;
    drive.registers[0x2501] = 1;
    ASSERT_TRUE(ReadMonitorGroups(services, 1, 0x000E, nullptr));
    const int resetRow = SignalRow(deiResetParameter);
    const int signalRow = SignalRow(deiOperationSignal);
    ASSERT_EQ(driveValue(signalRow), 1_cy);

    drive.registers[0x0D00] = 40;
    drive.registers[0x2501] = 2;
    drive.registers[0x0D08] = 5;
    drive.refused = {0x0D08};
    drive.requests.clear();
    EXPECT_FALSE(ReadMonitorGroups(services, 1, 0x000E, nullptr));
    EXPECT_EQ(drive.requestLog(), (QStringList{QStringLiteral("f3 0D00 x2"), QStringLiteral("f3 0D08 x1")}))
        << "group 3 is not read after group 2 failed";
    EXPECT_TRUE(dialogs.isEmpty()) << "group reads fail without the error dialog";
    EXPECT_EQ(driveValue(SignalRow(deiDriveModel)), 40_cy);
    EXPECT_EQ(driveValue(resetRow), 0_cy) << "the refused row keeps its value";
    EXPECT_EQ(driveValue(signalRow), 1_cy) << "the unread group keeps its values";
}

TEST_F(MonitorGroups, SilentDriveLeavesEveryValue)
{
    drive.registers[0x0C10] = 6000;
    ASSERT_TRUE(ReadMonitorGroups(services, 1, 1u << 6, nullptr));
    // A silent register gives no reply, so the reference row keeps 60 and does not take 30.
    drive.silent = {0x0C10};
    drive.registers[0x0C10] = 3000;
    EXPECT_FALSE(ReadMonitorGroups(services, 1, 1u << 6, nullptr));
    EXPECT_EQ(driveValue(SignalRow(deiFrequencyReference)), 60_cy);
}

TEST_F(MonitorGroups, RegisterMapCopiesEachEntryOrStopsAtABadOne)
{
    // Each register 0x3000 to 0x300F holds its address minus 0x2F00, so a copied word shows the
    // register it came from: 0x3004 gives 0x104.
    for (quint16 r = 0x3000; r < 0x3010; ++r)
        drive.registers[r] = quint16(r - 0x2F00);
    {
        SCOPED_TRACE("entries in any order, sharing a register");
        // Entries are {array index, register}. The read covers the lowest to the highest register
        // named, 0x3001 to 0x3004, so one request of 4 serves all entries, including the two that
        // share 0x3004.
        const TKroArrayToRegister map[] = {{2, 0x3004}, {0, 0x3001}, {1, 0x3004}, {3, 0x3002}};
        std::array<quint16, 4> words{};
        EXPECT_TRUE(ReadRegisterMap(services, 1, map, words, nullptr));
        EXPECT_EQ(words, (std::array<quint16, 4>{0x101, 0x104, 0x104, 0x102}));
        EXPECT_EQ(drive.requestLog(), QStringList{QStringLiteral("f3 3001 x4")});
    }
    {
        SCOPED_TRACE("an entry past the word array ends the copy");
        // Entry 0 is copied as 0x100, then index 5 is past the two words, so the copy stops there.
        // words[1] keeps 0xBBBB although the entry for index 1 comes later.
        const TKroArrayToRegister map[] = {{0, 0x3000}, {5, 0x3001}, {1, 0x3002}};
        std::array<quint16, 2> words{0xAAAA, 0xBBBB};
        EXPECT_FALSE(ReadRegisterMap(services, 1, map, words, nullptr));
        EXPECT_EQ(words, (std::array<quint16, 2>{0x100, 0xBBBB}));
    }
    drive.requests.clear();
    {
        SCOPED_TRACE("an empty map or word array asks nothing");
        const TKroArrayToRegister map[] = {{0, 0x3000}};
        std::array<quint16, 1> words{};
        EXPECT_FALSE(ReadRegisterMap(services, 1, {}, words, nullptr));
        EXPECT_FALSE(ReadRegisterMap(services, 1, map, std::span<quint16>(), nullptr));
        EXPECT_TRUE(drive.requests.isEmpty());
    }
    {
        SCOPED_TRACE("a span wider than one request asks nothing");
        // 0x3000 to 0x3000 + 125 spans 126 registers, one more than a single read of holding
        // registers can ask.
        const TKroArrayToRegister map[] = {{0, 0x3000}, {1, 0x3000 + 125}};
        std::array<quint16, 2> words{};
        EXPECT_FALSE(ReadRegisterMap(services, 1, map, words, nullptr));
        EXPECT_TRUE(drive.requests.isEmpty());
    }
}

TEST_F(MonitorGroups, AddRegisterMapEntryKeepsWithinTheMapAndTheWords)
{
    QList<TKroArrayToRegister> map;
    // Here the map holds at most 2 entries and the array 3 words, as the failure messages show.
    // Refused entries are not added, so only the entries with indexes 0 and 2 stay.
    EXPECT_TRUE(AddRegisterMapEntry(map, 2, 3, 0, 0x100));
    EXPECT_FALSE(AddRegisterMapEntry(map, 2, 3, 3, 0x101)) << "array index past the words";
    EXPECT_TRUE(AddRegisterMapEntry(map, 2, 3, 2, 0x102));
    EXPECT_FALSE(AddRegisterMapEntry(map, 2, 3, 1, 0x103)) << "the map is full";
    ASSERT_EQ(map.size(), 2);
    EXPECT_EQ(map[1].ArrayIndex, 2);
    EXPECT_EQ(map[1].RegisterIndex, 0x102);
}

TEST_F(MonitorGroups, CancelledGroupReadFails)
{
    bool cancel = false;
    // The first request sets the cancel flag and the drive does not answer it. The read then stops
    // with one request, although mask 0x0006 selects groups 1 and 2.
    drive.onRequest = [&](const DriveRequest &) { cancel = true; };
    drive.silent = {0x0D00};
    EXPECT_FALSE(ReadMonitorGroups(services, 1, 0x0006, &cancel));
    EXPECT_EQ(drive.requests.size(), 1);
}

} // namespace
} // namespace q740::test
