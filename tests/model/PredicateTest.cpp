/*
 * Tests the model's predicates and lookups: valid rows and columns, index categories, edit-type
 * kinds of parameters and signals, visibility by software version, mode and user level, disabled
 * values and ranges, walking continuation rows, list items, range records, group captions, signal
 * keys, the legacy signal order, drive size classes and file-error prompts. Most tests use the
 * ModelTest fixture, which supplies params(), signalTable(), driveState(), programOptions(), bind
 * and m_prompt. Others stand alone on plain records. The kind tests build a fresh PrmTable for
 * each case, so rows from earlier cases cannot affect later ones.
 */
#include "ModelFixture.h"

namespace q740::test {
namespace {

// ---- Rows and columns --------------------------------------------------------------------------

TEST_F(ModelTest, RowsAreValidOnlyWithinTheCountAndWhenSet)
{
    // Rows are numbered from 1. setRow(3, nullptr) with setCount(3) leaves a slot that is counted
    // but holds no record.
    addRow(params(), RowSpec{});
    addRow(params(), RowSpec{});
    params().setRow(3, nullptr);
    params().setCount(3); // row 3 counted but holding no record
    EXPECT_TRUE(IsValidParameterRow(params(), 1));
    EXPECT_TRUE(IsValidParameterRow(params(), 2));
    EXPECT_FALSE(IsValidParameterRow(params(), 3));
    EXPECT_FALSE(IsValidParameterRow(params(), 4));
    EXPECT_FALSE(IsValidParameterRow(params(), 0));
    EXPECT_FALSE(IsValidParameterRow(params(), -1));
    // Row 901 lies beyond the table, and row() answers nullptr there and for negative rows.
    EXPECT_FALSE(IsValidParameterRow(params(), 901));
    // The signal table has no rows here, so row 1 is invalid in it.
    EXPECT_FALSE(IsValidSignalRow(signalTable(), 1));
    EXPECT_EQ(params().row(901), nullptr);
    EXPECT_EQ(params().row(-5), nullptr);
}

TEST_F(ModelTest, ColumnsAndIndexKinds)
{
    // With ControlModeColumn 2, columns 7 and 9 resolve to column 2, while 4 and 0 keep their own
    // number.
    driveState().ControlModeColumn = 2;
    EXPECT_EQ(EffectiveColumn(7), 2);
    EXPECT_EQ(EffectiveColumn(9), 2);
    EXPECT_EQ(EffectiveColumn(4), 4);
    EXPECT_EQ(EffectiveColumn(0), 0);
    EXPECT_TRUE(IsModeColumn(4));
    EXPECT_FALSE(IsModeColumn(5));
    // Columns 0 to 9 are valid.
    EXPECT_TRUE(IsValidColumn(0));
    EXPECT_TRUE(IsValidColumn(9));
    EXPECT_FALSE(IsValidColumn(10));
    EXPECT_FALSE(IsValidColumn(-1));

    // deiNone is not a signal index; the maximum indexes such as Max_AIn1 are a category apart
    // from parameters.
    EXPECT_FALSE(IsSignalIndex(deiNone));
    EXPECT_TRUE(IsSignalIndex(deiAbnormalState));
    EXPECT_TRUE(IsSignalIndex(PidOut_Addr));
    EXPECT_FALSE(IsSignalIndex(deiAccelerationTime1));
    EXPECT_TRUE(IsParameterIndex(deiAccelerationTime1));
    EXPECT_TRUE(IsParameterIndex(deiPressure09));
    EXPECT_FALSE(IsParameterIndex(Max_AIn1));
    EXPECT_TRUE(IsMaximumIndex(Max_AIn1));
    EXPECT_TRUE(IsMaximumIndex(Max_RPM));
    EXPECT_FALSE(IsMaximumIndex(164));

    // No dependency holds before bind.
    EXPECT_FALSE(IsSignalDependency(deiOutputCurrent));
    // The same bind call gives a signal dependency for deiOutputCurrent and a parameter dependency
    // for deiMotorFla, so the kind follows the index and not the call.
    bind(deiOutputCurrent, 3);
    EXPECT_TRUE(IsSignalDependency(deiOutputCurrent));
    EXPECT_FALSE(IsParameterDependency(deiOutputCurrent));
    bind(deiMotorFla, 4);
    EXPECT_TRUE(IsParameterDependency(deiMotorFla));
    EXPECT_EQ(BoundParameterRow(deiMotorFla), 4);
    // A parameter binding has no signal row, so the lookup gives -1.
    EXPECT_EQ(BoundSignalRow(deiMotorFla), -1);
    EXPECT_EQ(BoundSignalRow(deiOutputCurrent), 3);
}

// ---- Kinds -------------------------------------------------------------------------------------

struct KindCase
{
    // Holds the raw edit type, whether the row is editable, and whether it has a disabled value.
    int editType;
    bool editable;
    bool disabledValue;
};

TEST_F(ModelTest, ParameterKindsFollowTheEditType)
{
    // The list type 1 and types 2, 22, 55, 56 and 255 are not editable. Disabled values exist only
    // for types 10, 11, 13, 23 and 30.
    const KindCase cases[] = {{0, true, false},   {1, false, false},  {10, true, true},  {11, true, true},
                              {12, true, false},  {13, true, true},   {23, true, true},  {24, true, false},
                              {25, true, false},  {30, true, true},   {31, true, false}, {32, true, false},
                              {33, true, false},  {40, true, false},  {50, true, false}, {2, false, false},
                              {22, false, false}, {55, false, false}, {56, false, false}, {255, false, false}};
    for (const KindCase &c : cases) {
        // Only row 1 is added, so row 2 stays absent for the checks at the end of the loop.
        PrmTable table(2); // a table of this case alone
        RowSpec shape;
        shape.editType = quint8(c.editType);
        addRow(table, shape);
        SCOPED_TRACE(c.editType);
        EXPECT_EQ(IsEditableParameter(table, 1), c.editable);
        EXPECT_EQ(HasDisabledValue(table, 1), c.disabledValue);
        // Each single-kind predicate holds for exactly one edit type; multi-register and step size
        // each hold for two.
        EXPECT_EQ(IsListParameter(table, 1), c.editType == 1);
        EXPECT_EQ(IsTextParameter(table, 1), c.editType == 24);
        EXPECT_EQ(IsMultiRegisterParameter(table, 1), c.editType == 23 || c.editType == 25);
        EXPECT_EQ(HasStepSize(table, 1), c.editType == 12 || c.editType == 13);
        EXPECT_EQ(IsTimeOfDayParameter(table, 1), c.editType == 10);
        EXPECT_EQ(IsTemperatureUnitParameter(table, 1), c.editType == 30);
        EXPECT_EQ(IsPumpPressureParameter(table, 1), c.editType == 31);
        EXPECT_EQ(IsAlternationTimeParameter(table, 1), c.editType == 32);
        EXPECT_EQ(IsPumpUnitParameter(table, 1), c.editType == 33);
        EXPECT_EQ(IsMinutesParameter(table, 1), c.editType == 40);
        EXPECT_EQ(IsDateParameter(table, 1), c.editType == 50);
        // Nothing holds for a row that does not exist.
        EXPECT_FALSE(IsEditableParameter(table, 2));
        EXPECT_FALSE(HasDisabledValue(table, 2));
    }
}

TEST_F(ModelTest, SignalKindsFollowTheEditTypeAndFormats)
{
    struct SignalCase
    {
        int editType;
        TTimeFormat time;
        TPowerFormat power;
        TOscListId list;
    };
    // Types 33, 35 and 50 appear twice to show that the format fields matter. 33 counts as time
    // only with a time format, 35 is multi-register either way but power only with a power format,
    // and 50 is a list only with an OscListId.
    const SignalCase cases[] = {{0, tifNone, pofNone, oliNone},        {3, tifNone, pofNone, oliNone},
                                {4, tifNone, pofNone, oliNone},        {6, tifNone, pofNone, oliNone},
                                {20, tifNone, pofNone, oliNone},       {22, tifNone, pofNone, oliNone},
                                {30, tifNone, pofNone, oliNone},       {31, tifNone, pofNone, oliNone},
                                {32, tifNone, pofNone, oliNone},       {33, tifNone, pofNone, oliNone},
                                {33, tifAutomatic, pofNone, oliNone},  {34, tifHoursAndMinutes, pofNone, oliNone},
                                {35, tifNone, pofNone, oliNone},       {35, tifNone, pofKilowatts, oliNone},
                                {50, tifNone, pofNone, oliNone},       {50, tifNone, pofNone, oliFaultLog}};
    for (const SignalCase &c : cases) {
        PrmTable t(2); // a table of this case alone
        RowSpec shape;
        shape.editType = quint8(c.editType);
        PRM_REC &record = addRow(t, shape);
        record.TimeFormat = c.time;
        record.PowerFormat = c.power;
        record.OscListId = c.list;
        SCOPED_TRACE(c.editType);
        EXPECT_EQ(IsNumericSignal(t, 1), c.editType == 0);
        EXPECT_EQ(IsCurrentSignal(t, 1), c.editType == 3);
        EXPECT_EQ(IsFrequencySignal(t, 1), c.editType == 4);
        EXPECT_EQ(IsVoltageSignal(t, 1), c.editType == 6);
        EXPECT_EQ(IsTemperatureSignal(t, 1), c.editType == 30);
        EXPECT_EQ(IsAIn1Signal(t, 1), c.editType == 31);
        EXPECT_EQ(IsAIn2Signal(t, 1), c.editType == 32);
        // Types 34 and 35 are multi-register even when the time or power format is none.
        EXPECT_EQ(IsMultiRegisterSignal(t, 1), c.editType == 22 || c.editType == 34 || c.editType == 35);
        EXPECT_EQ(IsTimeSignal(t, 1), (c.editType == 33 || c.editType == 34) && c.time != tifNone);
        EXPECT_EQ(IsPowerSignal(t, 1), c.editType == 35 && c.power != pofNone);
        EXPECT_EQ(IsAdvancedSignal(t, 1), c.editType == 50);
        EXPECT_EQ(IsListSignal(t, 1), c.editType == 20 || (c.editType == 50 && c.list != oliNone));
    }
}

// ---- Visibility --------------------------------------------------------------------------------

class VisibilityTest : public ModelTest
{
protected:
    void SetUp() override
    {
        // Row 1 exists for software version indexes 5 to 255 and is marked visible only in mode
        // column 1.
        PRM_REC &record = addRow(params(), RowSpec{});
        record.FLASHNO_INDEX = FlashSetRange(5, 255);
        record.Visible_M1 = {false, true, false, false, false};
    }
    // Gives the row built in SetUp, so tests can change its flags after construction.
    PRM_REC &record() { return *params().row(1); }
};

// The last argument is the mode. Version 4 lies below the range, and 300 and -1 lie outside it.
TEST_F(VisibilityTest, ModeZeroAsksOnlyForTheSoftwareVersion)
{
    driveState().SoftwareVersionIndex = 4;
    EXPECT_FALSE(IsParameterVisible(params(), 1, 0, 0));
    driveState().SoftwareVersionIndex = 5;
    EXPECT_TRUE(IsParameterVisible(params(), 1, 0, 0)); // hidden in mode column 0, still exists
    driveState().SoftwareVersionIndex = 300;
    EXPECT_FALSE(IsParameterVisible(params(), 1, 0, 0));
    driveState().SoftwareVersionIndex = -1;
    EXPECT_FALSE(IsParameterVisible(params(), 1, 0, 0));
}

// Mode 2 also checks the column: column 0 is hidden and column 1 is shown.
TEST_F(VisibilityTest, ModeTwoAsksForTheControlModeAndTheUser)
{
    driveState().SoftwareVersionIndex = 8;
    EXPECT_FALSE(IsParameterVisible(params(), 1, 0, 2));
    EXPECT_TRUE(IsParameterVisible(params(), 1, 1, 2));
    driveState().ControlModeColumn = 1;
    EXPECT_TRUE(IsParameterVisible(params(), 1, kDriveValueColumn, 2)); // column 7 means the active one
    // An ADVANCED row is hidden in mode 2 until FactoryMode is set.
    record().ADVANCED = 1;
    EXPECT_FALSE(IsParameterVisible(params(), 1, 1, 2));
    programOptions().FactoryMode = true;
    EXPECT_TRUE(IsParameterVisible(params(), 1, 1, 2));
    EXPECT_TRUE(IsParameterAccessible(params(), 1));
}

// In mode 1, column 0 stays hidden unless the row is bound to deiCtValue. That binding does not
// help in mode 2, and a version outside the range still hides the row.
TEST_F(VisibilityTest, ModeOneAlwaysAdmitsTheCtValueParameter)
{
    driveState().SoftwareVersionIndex = 8;
    EXPECT_FALSE(IsParameterVisible(params(), 1, 0, 1));
    bind(deiCtValue, 1);
    EXPECT_TRUE(IsParameterVisible(params(), 1, 0, 1));
    EXPECT_FALSE(IsParameterVisible(params(), 1, 0, 2));
    driveState().SoftwareVersionIndex = 2;
    EXPECT_FALSE(IsParameterVisible(params(), 1, 0, 1)); // not in this version at all
}

TEST_F(VisibilityTest, MonitorOnlyRowsAreVisibleButNotEnabled)
{
    driveState().SoftwareVersionIndex = 8;
    EXPECT_TRUE(IsParameterEnabled(params(), 1, 1, 2));
    // MONITOR_ONLY keeps the row visible but disables it, and the absent row 2 is never enabled.
    record().MONITOR_ONLY = true;
    EXPECT_TRUE(IsParameterVisible(params(), 1, 1, 2));
    EXPECT_FALSE(IsParameterEnabled(params(), 1, 1, 2));
    EXPECT_FALSE(IsParameterEnabled(params(), 2, 1, 2));
}

TEST_F(ModelTest, SignalsAreAvailableByVersionModeAndAccess)
{
    PRM_REC &record = addRow(signalTable(), RowSpec{});
    // Availability reads the Visible_M1 entry at ControlModeColumn: index 1 is false, and index 2
    // is true but is then refused for ADVANCED 3.
    record.Visible_M1 = {true, false, true, true, false};
    EXPECT_TRUE(IsSignalAvailable(signalTable(), 1));
    driveState().ControlModeColumn = 1;
    EXPECT_FALSE(IsSignalAvailable(signalTable(), 1));
    driveState().ControlModeColumn = 2;
    record.ADVANCED = 3;
    EXPECT_FALSE(IsSignalAvailable(signalTable(), 1));
    record.ADVANCED = 0;
    // After the version range is reset, the row is refused even with ADVANCED back at 0.
    record.FLASHNO_INDEX.reset(0);
    EXPECT_FALSE(IsSignalAvailable(signalTable(), 1));
}

// ---- Disabled values, ranges and continuation rows ---------------------------------------------

TEST_F(ModelTest, DisabledValuesAndRanges)
{
    RowSpec shape;
    // The disabled value -1 spans the head row and its continuation row, whose range is zeroed.
    shape.editType = PrmEditType::Long32Disabled;
    shape.minimum = 10_cy;
    shape.maximum = 20_cy;
    shape.value = -1_cy;
    addRow(params(), shape);
    shape.continuation = true;
    shape.minimum = 0_cy;
    shape.maximum = 0_cy;
    addRow(params(), shape);
    EXPECT_TRUE(IsDisabledValue(params(), 1, 0));
    // Writing 0 into the continuation row breaks the pair, so the head row alone no longer reads
    // as disabled.
    SetRowValue(params(), 2, 0, 0_cy, false); // only the first row holds it now
    EXPECT_FALSE(IsDisabledValue(params(), 1, 0));
    // The disabled text is matched case by case, so only "Off" counts.
    EXPECT_TRUE(IsDisabledText(params(), 1, QStringLiteral("Off")));
    EXPECT_FALSE(IsDisabledText(params(), 1, QStringLiteral("off")));
    EXPECT_TRUE(IsValueInRange(params(), 1, 0, 15_cy));
    // The disabled value is accepted although it lies below the minimum of 10.
    EXPECT_TRUE(IsValueInRange(params(), 1, 0, -1_cy)); // the disabled value
    EXPECT_FALSE(IsValueInRange(params(), 1, 0, 21_cy));
    // Row 3 does not exist yet at this point; it is added just below.
    EXPECT_FALSE(IsValueInRange(params(), 3, 0, 15_cy));
    EXPECT_TRUE(RowValueEquals(params(), 1, 0, -1_cy));
    EXPECT_FALSE(RowValueEquals(params(), 1, 0, 0_cy));

    // A plain number has no disabled value even though the record carries -1 and "Off".
    addRow(params(), RowSpec{});
    EXPECT_FALSE(IsDisabledText(params(), 3, QStringLiteral("Off")));
    EXPECT_FALSE(IsValueInRange(params(), 3, 0, -1_cy));
}

TEST_F(ModelTest, NextRowWalksTheContinuationRows)
{
    // Row 1 heads rows 2 and 3, and row 4 starts a new parameter.
    RowSpec shape;
    addRow(params(), shape);
    shape.continuation = true;
    addRow(params(), shape);
    addRow(params(), shape);
    shape.continuation = false;
    addRow(params(), shape);

    QList<int> visited;
    int row = 1;
    // NextParameterRow returns false while it moves within the same parameter and true once it
    // reaches a new one, so the loop visits 1, 2 and 3.
    do
        visited << row;
    while (!NextParameterRow(params(), row, true));
    EXPECT_EQ(visited, (QList<int>{1, 2, 3}));
    row = 4;
    // From row 4 the walk ends at row 5, beyond the last row.
    EXPECT_TRUE(NextParameterRow(params(), row, true)); // past the end
    EXPECT_EQ(row, 5);
    row = 2;
    EXPECT_FALSE(NextSignalRow(params(), row, false)); // row 2 itself is a continuation
}

TEST_F(ModelTest, ListItemsAreFoundByTheirRegisterValue)
{
    // The items carry the register values 0, 2, 5 and 2, and the row value is 5.
    PRM_REC &record = addListRow(params(), {0, 2, 5, 2}, 5_cy);
    // The first matching item wins, so value 2 finds index 1 and not 3.
    EXPECT_EQ(FindListItem(record.ValueSTR, 2_cy), 1); // the first of two
    EXPECT_EQ(FindListItem(record.ValueSTR, 5_cy), 2);
    EXPECT_EQ(FindListItem(record.ValueSTR, 2.5_cy), -1);
    EXPECT_EQ(FindListItem(record.ValueSTR, 7_cy), -1);
    EXPECT_EQ(ListIndexOfValue(params(), 1, 0_cy), 0);
    // The row value 5 lies at item 2.
    EXPECT_EQ(ListIndexInColumn(params(), 1, 0), 2);
    EXPECT_EQ(record.ValueSTR.STRARRAY[1], QStringLiteral("02:Item 2"));
    addRow(params(), RowSpec{});
    // A plain row has no list, and row 9 does not exist, so both give -1.
    EXPECT_EQ(ListIndexOfValue(params(), 2, 0_cy), -1); // not a list
    EXPECT_EQ(ListIndexInColumn(params(), 9, 0), -1);
}

TEST(ListItemsTest, HoldAtMostEightyOneItems)
{
    DESC_REC items;
    // The loop fills all 81 slots; the next AddItem is refused and TOTAL stays unchanged.
    for (int i = 0; i < DESC_REC::kMaxItems; ++i)
        ASSERT_TRUE(items.AddItem(QString::number(i), quint16(i), {true, false, false, false}));
    EXPECT_FALSE(items.AddItem(QStringLiteral("one too many"), 99, {true, true, true, true}));
    EXPECT_EQ(items.TOTAL, 81);
    // The four flags given to AddItem fill the first four of the five enable slots, and the fifth
    // is false.
    EXPECT_EQ(items.ENABLE_A[0], (std::array<bool, 5>{true, false, false, false, false}));
    items.Clear();
    EXPECT_EQ(items.TOTAL, 0);
    EXPECT_EQ(FindListItem(items, 0_cy), -1);
}

TEST(RangeRecordTest, ReadsWithoutARangeAndCreatesOneOnWrite)
{
    // Reading an empty range record gives 0 for every kind except the divisor, which reads as 1,
    // and an empty unit.
    TPrmRangeStep range;
    EXPECT_FALSE(HasRange(range));
    EXPECT_EQ(GetRangeValue(range, rkMaximum), 0_cy);
    EXPECT_EQ(GetRangeValue(range, rkMinimum), 0_cy);
    EXPECT_EQ(GetRangeValue(range, 0), 0_cy);
    EXPECT_EQ(GetRangeValue(range, rkDivisor), 1_cy);
    EXPECT_EQ(GetRangeUnit(range), QString());
    // The first write creates the one range, and later writes reuse it.
    SetRangeValue(range, rkMaximum, 650_cy);
    ASSERT_EQ(range.Ranges.size(), 1u);
    SetRangeValue(range, rkMinimum, 1_cy);
    SetRangeUnit(range, QStringLiteral("PSI"));
    SetRangeValue(range, rkDivisor, 100_cy);
    EXPECT_EQ(range.Ranges.size(), 1u);
    EXPECT_EQ(GetRangeValue(range, rkMaximum), 650_cy);
    // Kind 7 reads the minimum, as any kind other than maximum and divisor does.
    EXPECT_EQ(GetRangeValue(range, 7), 1_cy); // any other kind is the minimum
    EXPECT_EQ(GetRangeUnit(range), QStringLiteral("PSI"));
    // The divisor is stored in the record's Divisor field, not in a range.
    EXPECT_EQ(range.Divisor, 100_cy);

    TPrmRangeStep other;
    // Passing true makes HasRange create the missing range.
    EXPECT_TRUE(HasRange(other, true));
    EXPECT_EQ(other.Ranges.size(), 1u);
}

// ---- Groups, keys and order --------------------------------------------------------------------

TEST(GroupNameTest, TheTwentyFiveGroupCaptions)
{
    const char *const captions[] = {"00:Basic",
                                    "01:V/F Control",
                                    "02:IM Motor",
                                    "03:External Digital Input and Output",
                                    "04:External Analog Input and Output",
                                    "05:Multi-Speed",
                                    "06:Automatic Operation",
                                    "07:Start/Stop",
                                    "08:Protection",
                                    "09:Communication",
                                    "10:PID",
                                    "11:Auxiliary",
                                    "12:Monitoring",
                                    "13:Maintenance",
                                    "14:PLC Setting",
                                    "15:PLC Monitoring",
                                    "16:LCM Function",
                                    "17:Automatic Tuning",
                                    "18:Slip Compensation",
                                    "19:Wobble Frequency",
                                    "20:Speed Control",
                                    "21:Torque Limit",
                                    "22:IPM Motor",
                                    "23:Pump & HVAC",
                                    "24:1 to 8 Pump Card"};
    // Letters A to Y select groups 0 to 24 in either case, and only the suffix "1" is accepted.
    for (int group = 0; group < 25; ++group) {
        const QChar letter = QChar(u'A' + group);
        EXPECT_EQ(GroupName(QString(letter) + QLatin1Char('1')), QString::fromLatin1(captions[group]));
        EXPECT_EQ(GroupName(QString(letter.toLower()) + QLatin1Char('1')), QString::fromLatin1(captions[group]));
    }
    // An unknown letter, a different suffix or an empty key gives "<->".
    EXPECT_EQ(GroupName(QStringLiteral("z1")), QStringLiteral("<->"));
    EXPECT_EQ(GroupName(QStringLiteral("A2")), QStringLiteral("<->"));
    EXPECT_EQ(GroupName(QString()), QStringLiteral("<->"));
}

TEST_F(ModelTest, SignalKeys)
{
    PRM_REC &record = addRow(signalTable(), RowSpec{});
    record.Menu = QLatin1Char('U');
    record.PRMNUM = 5;
    // The key is built from Menu, "1", a dash and PRMNUM padded to three digits; a missing row
    // gives "N/A".
    EXPECT_EQ(FormatSignalKey(signalTable(), 1), QStringLiteral("U1-005"));
    EXPECT_EQ(FormatSignalKey(signalTable(), 2), QStringLiteral("N/A"));
}

// The legacy order of a signal table made afresh of rows with these legacy positions.
TLegacyIndexToNumArray legacyOrderOf(std::initializer_list<int> legacyIndexes)
{
    // The monitor table is cleared first, so each call holds only the rows it is given.
    PrmTable &signalRows = Tables().MonitorTable;
    signalRows.clear();
    for (const int legacy : legacyIndexes)
        addRow(signalRows, RowSpec{}).LegacyIndex = legacy;
    return BuildLegacySignalOrder();
}

std::vector<std::pair<int, int>> pairs(const TLegacyIndexToNumArray &order)
{
    // Flattens the order into pairs so EXPECT_EQ can compare it with a literal list.
    std::vector<std::pair<int, int>> result;
    for (const TLegacyIndexToNum &entry : order)
        result.emplace_back(entry.LegacyIndex, entry.Num);
    return result;
}

TEST_F(ModelTest, LegacyOrderFillsGapsInTableOrder)
{
    using P = std::vector<std::pair<int, int>>;
    // Entries follow legacy position. In {-1, 0, -1}, row 2 claims position 0, and positions 1 and
    // 2 take the unclaimed rows 1 and 3 in table order, keeping LegacyIndex -1. In the second
    // case, position 1 takes row 2 and position 3 takes row 4.
    EXPECT_EQ(pairs(legacyOrderOf({-1, 0, -1})), (P{{0, 2}, {-1, 1}, {-1, 3}}));
    EXPECT_EQ(pairs(legacyOrderOf({2, -1, 0, -1, 4})), (P{{0, 3}, {-1, 2}, {2, 1}, {-1, 4}, {4, 5}}));
    // Two rows share position 1: the first holds it; nothing fills a gap that has no free row.
    EXPECT_EQ(pairs(legacyOrderOf({1, 1, 0})), (P{{0, 3}, {1, 1}, {-1, -1}}));
    // An empty table gives an empty order.
    EXPECT_TRUE(legacyOrderOf({}).empty());
}

// ---- Drive models ------------------------------------------------------------------------------

TEST_F(ModelTest, SizeClassesOfTheDriveModels)
{
    // Codes 4 to 18 form class 1 and codes 36 to 55 form class 2; every other code, including -1,
    // is class 0.
    const std::pair<int, int> classes[] = {{1, 0}, {3, 0}, {4, 1}, {18, 1}, {19, 0}, {33, 0},
                                           {35, 0}, {36, 2}, {55, 2}, {56, 0}, {-1, 0}};
    for (const auto &[code, sizeClass] : classes)
        EXPECT_EQ(DriveSizeClass(code), sizeClass) << code;

    driveState().DriveModelCode = 5;
    // Code 5 and code 18 are both class 1, while 40 is class 2.
    EXPECT_TRUE(IsSameSizeClass(18));
    EXPECT_FALSE(IsSameSizeClass(40));
    driveState().DriveModelCode = 2;
    // Class 0 never matches, not even another class 0 code.
    EXPECT_FALSE(IsSameSizeClass(3)); // both without a class

    // Class 1 gives 60 and class 2 with true gives 50, while class 0 gives 0 for frequency and
    // voltage alike.
    EXPECT_EQ(SizeClassFrequency(5, false), 60_cy);
    EXPECT_EQ(SizeClassFrequency(40, true), 50_cy);
    EXPECT_EQ(SizeClassFrequency(2, false), 0_cy);
    EXPECT_EQ(SizeClassVoltage(5), 264_cy);
    EXPECT_EQ(SizeClassVoltage(40), 528_cy);
    EXPECT_EQ(SizeClassVoltage(34), 0_cy);

    // 60 Hz defaults apply unless Motor50HzDefaults is set.
    EXPECT_TRUE(Use60HzMotorDefaults());
    programOptions().Motor50HzDefaults = true;
    EXPECT_FALSE(Use60HzMotorDefaults());
}

TEST(DriveModelRecordTest, ModelCodesMatchTheirRange)
{
    // The first field is the upper code and the second the lower, so {18, 4} covers codes 4 to 18
    // inclusive.
    const TInvNum single{33, 33};
    EXPECT_TRUE(single.IsSameModel(33));
    EXPECT_FALSE(single.IsSameModel(32));
    EXPECT_FALSE(single.IsSameModel(34));
    const TInvNum span{18, 4};
    for (int code = 4; code <= 18; ++code)
        EXPECT_TRUE(span.IsSameModel(code));
    EXPECT_FALSE(span.IsSameModel(3));
    EXPECT_FALSE(span.IsSameModel(19));
}

TEST_F(ModelTest, FileErrorsAreReported)
{
    // A result of 0 reports no error and shows nothing; any other result shows one "FILE ERROR!"
    // warning and returns true.
    EXPECT_FALSE(CheckIoResult(0, m_prompt));
    EXPECT_TRUE(m_prompt.shown().isEmpty());
    m_prompt.expect(QStringLiteral("FILE ERROR!"));
    EXPECT_TRUE(CheckIoResult(5, m_prompt));
    ASSERT_EQ(m_prompt.shown().size(), 1);
    EXPECT_EQ(m_prompt.shown().front().icon, PromptIcon::Warning);
    EXPECT_EQ(m_prompt.shown().front().text, QStringLiteral("FILE ERROR!"));
}

} // namespace
} // namespace q740::test
