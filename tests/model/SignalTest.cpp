/*
 * Checks signals, the rows of the signal table that are filled from drive registers. Plain signals
 * decode with mask, shift and divisor. Advanced signals, built by addAdvanced, apply two
 * operations in a set order, and their operands are constants or values bound to other rows or to
 * the maxima table. RegisterToSignal stores a decoded word in the drive column, and
 * SignalToRegister inverts the decoding. Further tests cover maxima slots, dependency values, unit
 * and time texts, and demo values drawn from a scripted random source that fails the test on any
 * draw it was not given.
 */
#include "ModelFixture.h"

#include <deque>

namespace q740::test {
namespace {

// An operand with a fixed value and no binding.
TAdvancedOscValue constant(Currency value)
{
    TAdvancedOscValue result;
    result.Value = value;
    return result;
}

// An operand bound to a quantity, where type selects the bound row's value, divisor, maximum or
// minimum; while nothing is bound, GetValue returns the fallback.
TAdvancedOscValue bound(TDependencyIndex index, TAdvancedOscIndexType type, Currency fallback = {})
{
    TAdvancedOscValue result;
    result.Index = {index, type};
    result.Value = fallback;
    return result;
}

// An advanced signal row (EDIT_TYPE 50) with constant operations and range.
PRM_REC &addAdvanced(PrmTable &table, TAdvancedOscOrder order, Currency value1, Currency value2,
                     Currency minimum = 0_cy, Currency maximum = 65535_cy)
{
    RowSpec shape;
    shape.editType = SignalEditType::Advanced;
    shape.minimum = minimum;
    shape.maximum = maximum;
    PRM_REC &record = addRow(table, shape);
    record.Menu = QLatin1Char('U');
    // A full mask lets the whole word through unless an operation masks it.
    record.Mask = 0xFFFF;
    record.AdvancedOscOperations = {order, constant(value1), constant(value2)};
    // The range is held as operands too: maximum first, then minimum.
    record.AdvancedOscRange = {constant(maximum), constant(minimum)};
    return record;
}

// ---- Decoding and encoding ---------------------------------------------------------------------

struct DecodeCase
{
    const char *name;
    TAdvancedOscOrder order;
    Currency value1;
    Currency value2;
    Currency minimum;
    quint16 word;
    Currency value;
};

class AdvancedDecodeTest : public ModelTest, public ::testing::WithParamInterface<DecodeCase>
{
};

// Value1 belongs to the first operation of the order and Value2 to the second.
// Divide-then-multiply gives 6 / 4 × 10 = 15, and multiply-then-divide gives 6 × 10 / 4 = 15.
// Shift-then-mask gives (0x0004 >> 2) & 1 = 1, and mask-then-shift gives (0x1234 & 0x00F0) >> 4 =
// 3.
TEST_P(AdvancedDecodeTest, AppliesTheTwoOperationsInTheirOrder)
{
    const DecodeCase &c = GetParam();
    addAdvanced(signalTable(), c.order, c.value1, c.value2, c.minimum);
    // The decoded value lands in the drive column, where GetSignalValue also finds it.
    ASSERT_TRUE(RegisterToSignal(signalTable(), 1, c.word));
    EXPECT_EQ(GetSignalValue(signalTable(), 1, false), c.value);
    EXPECT_EQ(GetRowValue(signalTable(), 1, kDriveValueColumn), c.value);
}

// A division by 0 is skipped, so 7 stays 7, while a factor of 0 gives 0. With a minimum below
// zero, the word is read as two's complement first: 0xFFFF / 100 = −0.01, and 0x8000 = −32768.
// With a minimum of 0, bit 15 is an ordinary bit.
INSTANTIATE_TEST_SUITE_P(
    Operations, AdvancedDecodeTest,
    ::testing::Values(
        DecodeCase{"DivideBy100", aooDivideThenMultiply, 100_cy, 1_cy, 0_cy, 6000, 60_cy},
        DecodeCase{"DivideThenMultiply", aooDivideThenMultiply, 4_cy, 10_cy, 0_cy, 6, 15_cy},
        DecodeCase{"MultiplyThenDivide", aooMultiplyThenDivide, 10_cy, 4_cy, 0_cy, 6, 15_cy},
        DecodeCase{"DivisionByZeroSkipped", aooDivideThenMultiply, 0_cy, 1_cy, 0_cy, 7, 7_cy},
        DecodeCase{"FactorZeroMultiplies", aooDivideThenMultiply, 1_cy, 0_cy, 0_cy, 7, 0_cy},
        DecodeCase{"BitTwoSet", aooShiftThenMask, 2_cy, 1_cy, 0_cy, 0x0004, 1_cy},
        DecodeCase{"BitTwoClear", aooShiftThenMask, 2_cy, 1_cy, 0_cy, 0x0003, 0_cy},
        DecodeCase{"Bit15WithoutSign", aooShiftThenMask, 15_cy, 1_cy, 0_cy, 0x8000, 1_cy},
        DecodeCase{"MaskThenShift", aooMaskThenShift, Currency::fromWhole(0x00F0), 4_cy, 0_cy, 0x1234, 3_cy},
        DecodeCase{"SignRuleSkipsMask", aooDivideThenMultiply, 100_cy, 1_cy, -100_cy, 0xFFFF, -0.01_cy},
        DecodeCase{"SignRuleBottom", aooDivideThenMultiply, 1_cy, 1_cy, -100_cy, 0x8000, -32768_cy}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ModelTest, SendingInvertsTheOperations)
{
    addAdvanced(signalTable(), aooDivideThenMultiply, 100_cy, 1_cy);
    addAdvanced(signalTable(), aooMultiplyThenDivide, 10_cy, 4_cy);
    addAdvanced(signalTable(), aooDivideThenMultiply, 100_cy, 1_cy, -100_cy);
    // Each word is decoded and then encoded again; row 3 is the signed row, so 0xFFFF must survive
    // the trip through −0.01.
    for (const auto &[row, word] : {std::pair{1, quint16(6000)}, {2, quint16(6)}, {3, quint16(0xFFFF)}}) {
        ASSERT_TRUE(RegisterToSignal(signalTable(), row, word));
        // Sending divides where receiving multiplied and multiplies where it divided, so both rows
        // come back to their words.
        const ValueWord back = SignalToRegister(signalTable(), row);
        EXPECT_TRUE(back.ok()) << row;
        EXPECT_EQ(back.Word, word) << row;
    }
    SetSignalValue(signalTable(), 1, 700_cy); // 70000: more than the register holds
    EXPECT_EQ(SignalToRegister(signalTable(), 1).Outcome, WordOutcome::OutOfRange);
}

TEST_F(ModelTest, PlainSignalsUseMaskShiftAndDivisor)
{
    RowSpec shape;
    shape.editType = SignalEditType::Number;
    // Row 1 gets mask 0x00F0 and shift 4, so 0x1234 decodes as (0x1234 & 0x00F0) >> 4 = 3.
    addRow(signalTable(), shape).Mask = 0x00F0;
    signalTable().row(1)->Shift = 4;
    shape.divisor = 100_cy;
    addRow(signalTable(), shape);
    shape.divisor = 0_cy;
    addRow(signalTable(), shape);

    ASSERT_TRUE(RegisterToSignal(signalTable(), 1, 0x1234));
    EXPECT_EQ(GetSignalValue(signalTable(), 1, false), 3_cy);
    // Divisor 100 gives 6000 / 100 = 60, and sending multiplies it back to 6000.
    ASSERT_TRUE(RegisterToSignal(signalTable(), 2, 6000));
    EXPECT_EQ(GetSignalValue(signalTable(), 2, false), 60_cy);
    EXPECT_EQ(SignalToRegister(signalTable(), 2).Word, 6000);
    // The decimals follow the divisor: 100 gives two.
    EXPECT_EQ(GetSignalDecimals(signalTable(), 2), 2);
    // A divisor of 0 stores nothing and sends nothing.
    SetSignalValue(signalTable(), 3, 5_cy);
    EXPECT_FALSE(RegisterToSignal(signalTable(), 3, 9));
    EXPECT_EQ(GetSignalValue(signalTable(), 3, false), 5_cy);
    EXPECT_EQ(SignalToRegister(signalTable(), 3).Outcome, WordOutcome::NoValue);
}

TEST_F(ModelTest, ThirtyTwoBitSignalsJoinTheirRows)
{
    RowSpec shape;
    // A 32-bit signal spans its row and the continuation row added next.
    shape.editType = SignalEditType::Long32;
    addRow(signalTable(), shape);
    shape.continuation = true;
    addRow(signalTable(), shape);
    ASSERT_TRUE(RegisterToSignal(signalTable(), 1, 0x0001));
    ASSERT_TRUE(RegisterToSignal(signalTable(), 2, 0x0002));
    // Low word first: 1 + 2 × 65536 = 131073. Storing 70000 splits it into 4464 in row 1 and 1 in
    // row 2.
    EXPECT_EQ(GetSignalValue(signalTable(), 1, false), 131073_cy);
    SetSignalValue(signalTable(), 1, 70000_cy);
    EXPECT_EQ(GetRowValue(signalTable(), 1, kDriveValueColumn), 4464_cy);
    EXPECT_EQ(GetRowValue(signalTable(), 2, kDriveValueColumn), 1_cy);
}

// ---- Scaling values, maxima and dependencies ---------------------------------------------------

TEST_F(ModelTest, MaximaSlotsAreNormalised)
{
    // The record starts on slot 0, which both SetMaximum and SelectMaximaSlot turn into slot 1.
    MaximaRecord &maxima = Tables().MaximaTable;
    EXPECT_EQ(maxima.Slot, 0);
    SetMaximum(maxima, Max_Freq, 60_cy); // slot 0 means slot 1
    EXPECT_EQ(maxima.Slot, 1);
    // Asking for slot 9 ends on slot 6.
    SelectMaximaSlot(maxima, 9);
    EXPECT_EQ(maxima.Slot, 6);
    SetMaximum(maxima, Max_Freq, 50_cy);
    EXPECT_EQ(GetMaximum(maxima, Max_Freq), 50_cy);
    // Back on slot 1, the 60 stored there is found again, because each slot keeps its own maxima.
    SelectMaximaSlot(maxima, 0);
    EXPECT_EQ(maxima.Slot, 1);
    EXPECT_EQ(GetMaximum(maxima, Max_Freq), 60_cy);
    // deiPressure01 is not a maximum, so it reads 0.
    EXPECT_EQ(GetMaximum(maxima, deiPressure01), 0_cy);
    SetMaximum(maxima, deiNone, 5_cy); // not a maximum: ignored
    // The ignored store left every maximum untouched, so Max_RPM still reads 0.
    EXPECT_EQ(GetMaximum(maxima, Max_RPM), 0_cy);
}

TEST_F(ModelTest, ScalingValuesReadTheirBoundQuantity)
{
    // Signal row 1 (a plain signal of divisor 10 and range 0..500) bound to deiOutputCurrent;
    // parameter row 1 bound to deiMotorFla.
    RowSpec shape;
    shape.divisor = 10_cy;
    // A minimum of 2 makes the minimum operand tell its value apart from the default.
    shape.minimum = 2_cy;
    shape.maximum = 500_cy;
    addRow(signalTable(), shape);
    bind(deiOutputCurrent, 1);
    SetSignalValue(signalTable(), 1, 12.5_cy);
    shape.minimum = 0.1_cy;
    shape.maximum = 800_cy;
    addRow(params(), shape);
    bind(deiMotorFla, 1);
    // The parameter value goes only into the drive column, so column 0 of that row still reads 0.
    SetRowValue(params(), 1, kDriveValueColumn, 31.4_cy, false);
    SelectMaximaSlot(Tables().MaximaTable, 2);
    SetMaximum(Tables().MaximaTable, Max_Volt, 528_cy);

    EXPECT_EQ(constant(3_cy).GetValue(false), 3_cy);
    EXPECT_EQ(bound(Max_Volt, aitValue).GetValue(false), 528_cy);
    EXPECT_EQ(bound(deiOutputCurrent, aitDivisor).GetValue(false), 10_cy);
    EXPECT_EQ(bound(deiOutputCurrent, aitMaximum).GetValue(false), 500_cy);
    EXPECT_EQ(bound(deiOutputCurrent, aitMinimum).GetValue(false), 2_cy);
    EXPECT_EQ(bound(deiOutputCurrent, aitValue).GetValue(false), 12.5_cy);
    EXPECT_EQ(bound(deiMotorFla, aitDivisor).GetValue(false), 10_cy);
    EXPECT_EQ(bound(deiMotorFla, aitMaximum).GetValue(false), 800_cy);
    EXPECT_EQ(bound(deiMotorFla, aitMinimum).GetValue(false), 0.1_cy);
    EXPECT_EQ(bound(deiMotorFla, aitValue).GetValue(false), 31.4_cy);
    // The integer form drops the fraction: 31.4 gives 31.
    EXPECT_EQ(bound(deiMotorFla, aitValue).GetValue_Integer(false), 31);
    // Unbound: the constant.
    EXPECT_EQ(bound(deiOutputVoltage, aitValue, 7_cy).GetValue(false), 7_cy);
    EXPECT_EQ(bound(deiPumpUnits, aitValue, 8_cy).GetValue(false), 8_cy);

    EXPECT_EQ(GetDependencyValue(signalTable(), params(), deiOutputCurrent, 0, false), 12.5_cy);
    EXPECT_EQ(GetDependencyValue(signalTable(), params(), deiMotorFla, kDriveValueColumn, false), 31.4_cy);
    // deiMotorFla's value is only in the drive column, so column 0 gives 0.
    EXPECT_EQ(GetDependencyValue(signalTable(), params(), deiMotorFla, 0, false), 0_cy);
    // deiOutputVoltage is unbound and Max_Volt is a maximum rather than a table row, so both give
    // 0, although the bound Max_Volt operand above reads 528.
    EXPECT_EQ(GetDependencyValue(signalTable(), params(), deiOutputVoltage, 0, false), 0_cy);
    EXPECT_EQ(GetDependencyValue(signalTable(), params(), Max_Volt, 0, false), 0_cy);
    // The text uses the row's decimals: one, for divisor 10.
    EXPECT_EQ(GetDependencyValueText(signalTable(), params(), deiOutputCurrent, 0, false), QStringLiteral("12.5"));
    EXPECT_EQ(GetDependencyValueText(signalTable(), params(), deiMotorFla, kDriveValueColumn, false),
              QStringLiteral("31.4"));
    // deiNone names nothing, so its text is empty.
    EXPECT_EQ(GetDependencyValueText(signalTable(), params(), deiNone, 0, false), QString());
}

TEST_F(ModelTest, AdvancedRangeAndDivisorFromTheMaximaOfThePolledDrive)
{
    // Constant operands at first; the lines below replace the divisor and the range maximum with
    // bound ones.
    PRM_REC &frequency = addAdvanced(signalTable(), aooDivideThenMultiply, 1_cy, 1_cy);
    // Value1 is the divisor of the first operation, bound to Scaling_Hz, so 5000 / 100 × 1 = 50.
    frequency.AdvancedOscOperations.Value1 = bound(Scaling_Hz, aitValue);
    // The range maximum follows Max_Freq, which is 60.
    frequency.AdvancedOscRange.Maximum = bound(Max_Freq, aitValue);
    frequency.AdvancedOscPrecision = constant(2_cy);
    SetMaximum(Tables().MaximaTable, Scaling_Hz, 100_cy);
    SetMaximum(Tables().MaximaTable, Max_Freq, 60_cy);
    ASSERT_TRUE(RegisterToSignal(signalTable(), 1, 5000));
    EXPECT_EQ(GetSignalValue(signalTable(), 1, false), 50_cy);
    EXPECT_EQ(GetSignalMaximum(signalTable(), 1), 60_cy);
    // The precision operand, not the divisor, sets the two decimals shown in "50.00".
    EXPECT_EQ(GetSignalDecimals(signalTable(), 1), 2);
    EXPECT_EQ(SignalNumberText(signalTable(), 1, false), QStringLiteral("50.00"));
    // Clamping keeps values within the range: 75 becomes 60, and −1 becomes the constant minimum
    // 0.
    EXPECT_EQ(ClampSignalValue(signalTable(), 1, 75_cy), 60_cy);
    EXPECT_EQ(ClampSignalValue(signalTable(), 1, -1_cy), 0_cy);
}

TEST_F(ModelTest, ScalingThatRefersToItselfEnds)
{
    PRM_REC &record = addAdvanced(signalTable(), aooDivideThenMultiply, 1_cy, 1_cy);
    // deiOutputPower is bound to this same row, so its range maximum refers to itself. Reading it
    // must stop and give the fallback 99 instead of recursing forever.
    bind(deiOutputPower, 1);
    record.AdvancedOscRange.Maximum = bound(deiOutputPower, aitMaximum, 99_cy);
    // A unit that depends on the row itself gives an empty text.
    record.Dependencies[dtiUnits] = deiOutputPower;
    EXPECT_EQ(GetSignalMaximum(signalTable(), 1), 99_cy);
    EXPECT_EQ(GetSignalUnitText(signalTable(), 1, false), QString());
}

struct KindMaximumCase
{
    const char *name;
    quint8 editType;
    TPowerFormat power;
    TDependencyIndex maximum;
    Currency expected;
};

class SignalKindMaximumTest : public ModelTest, public ::testing::WithParamInterface<KindMaximumCase>
{
};

// Each signal kind takes its maximum from its own maxima entry instead of the row's 1234. A 15000
// W power in kilowatt format gives 15, while a power row without a format, or a plain number,
// keeps 1234.
TEST_P(SignalKindMaximumTest, TakesTheFullScaleOfItsKind)
{
    const KindMaximumCase &c = GetParam();
    RowSpec shape;
    shape.editType = c.editType;
    shape.maximum = 1234_cy;
    // The power format matters only for Power32 rows; the other cases leave it at pofNone.
    addRow(signalTable(), shape).PowerFormat = c.power;
    // deiNone marks a kind that has no maxima entry.
    if (c.maximum != deiNone)
        SetMaximum(Tables().MaximaTable, c.maximum, 15000_cy);
    EXPECT_EQ(GetSignalMaximum(signalTable(), 1), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SignalKindMaximumTest,
    ::testing::Values(KindMaximumCase{"AIn1", SignalEditType::AIn1, pofNone, Max_AIn1, 15000_cy},
                      KindMaximumCase{"AIn2", SignalEditType::AIn2, pofNone, Max_AIn2, 15000_cy},
                      KindMaximumCase{"Current", SignalEditType::Current, pofNone, Max_Curr, 15000_cy},
                      KindMaximumCase{"Frequency", SignalEditType::Frequency, pofNone, Max_Freq, 15000_cy},
                      KindMaximumCase{"Watts", SignalEditType::Power32, pofWatts, Max_Powr, 15000_cy},
                      KindMaximumCase{"Kilowatts", SignalEditType::Power32, pofKilowatts, Max_Powr, 15_cy},
                      KindMaximumCase{"PowerWithoutFormat", SignalEditType::Power32, pofNone, Max_Powr, 1234_cy},
                      KindMaximumCase{"Temperature", SignalEditType::Temperature, pofNone, Max_Temp, 15000_cy},
                      KindMaximumCase{"Voltage", SignalEditType::Voltage, pofNone, Max_Volt, 15000_cy},
                      KindMaximumCase{"Plain", SignalEditType::Number, pofNone, deiNone, 1234_cy}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ModelTest, CurrentAndFrequencyDivisorsComeFromTheDriveWhenKnown)
{
    RowSpec shape;
    shape.divisor = 10_cy;
    shape.editType = SignalEditType::Current;
    addRow(signalTable(), shape);
    shape.editType = SignalEditType::Frequency;
    addRow(signalTable(), shape);
    // With no drive maxima yet, both rows use their own divisor of 10.
    EXPECT_EQ(GetSignalDivisor(signalTable(), 1), 10_cy);
    EXPECT_EQ(GetSignalDivisor(signalTable(), 2), 10_cy);
    SetMaximum(Tables().MaximaTable, Max_Ct, 20_cy);
    SetMaximum(Tables().MaximaTable, Scaling_Hz, 100_cy);
    // Max_Ct and Scaling_Hz then supply the divisors 20 and 100.
    EXPECT_EQ(GetSignalDivisor(signalTable(), 1), 20_cy);
    EXPECT_EQ(GetSignalDivisor(signalTable(), 2), 100_cy);
    // Row 3 does not exist, and its divisor is then 1.
    EXPECT_EQ(GetSignalDivisor(signalTable(), 3), 1_cy);
}

// ---- Texts -------------------------------------------------------------------------------------

TEST_F(ModelTest, SignalUnitTextsFromRangeItemDependencyAndTemperature)
{
    // Parameters: row 1 the temperature unit (items 0, 1), row 2 a parameter with unit "kW".
    addListRow(params(), {0, 1});
    // Parameter row 1's value selects the temperature signal's range: 0 picks C, and 1 picks F.
    bind(deiTemperatureUnits, 1);
    RowSpec shape;
    shape.unit = QStringLiteral("kW");
    addRow(params(), shape);
    bind(deiMotorFla, 2);

    // Signals: 1 plain "Hz"; 2 a list signal whose items carry units; 3 takes the unit of
    // parameter 2; 4 a temperature signal with ranges C and F.
    shape.unit = QStringLiteral("Hz");
    addRow(signalTable(), shape);
    shape.editType = SignalEditType::List;
    shape.unit = QStringLiteral("?");
    PRM_REC &list = addRow(signalTable(), shape);
    list.ValueSTR.AddItem(QStringLiteral("Stopped"), 0, {true, true, true, true}, QStringLiteral("-"));
    list.ValueSTR.AddItem(QStringLiteral("Running"), 1, {true, true, true, true}, QStringLiteral("rpm"));
    shape.editType = SignalEditType::Number;
    addRow(signalTable(), shape).Dependencies[dtiUnits] = deiMotorFla;
    shape.editType = SignalEditType::Temperature;
    addRow(signalTable(), shape).Range_Step.Ranges = {{0_cy, 100_cy, QStringLiteral("C")},
                                                     {32_cy, 212_cy, QStringLiteral("F")}};

    EXPECT_EQ(GetSignalUnitText(signalTable(), 1, false), QStringLiteral("Hz"));
    SetSignalValue(signalTable(), 2, 1_cy);
    // Value 1 matches the item "Running", so the item's unit "rpm" replaces the row's unit.
    EXPECT_EQ(GetSignalUnitText(signalTable(), 2, false), QStringLiteral("rpm"));
    EXPECT_EQ(GetSignalValueText(signalTable(), 2, false), QStringLiteral("Running"));
    SetSignalValue(signalTable(), 2, 5_cy);
    // A value that matches no item falls back to the row's unit "?" and gives an empty value text.
    EXPECT_EQ(GetSignalUnitText(signalTable(), 2, false), QStringLiteral("?"));
    EXPECT_EQ(GetSignalValueText(signalTable(), 2, false), QString());
    // GetSignalListText looks up the given value (0 gives "Stopped") and returns the fallback
    // "none" for row 1, which has no items.
    EXPECT_EQ(GetSignalListText(signalTable(), 2, QStringLiteral("none"), 0_cy), QStringLiteral("Stopped"));
    EXPECT_EQ(GetSignalListText(signalTable(), 1, QStringLiteral("none"), 0_cy), QStringLiteral("none"));
    // Signal 3's unit dependency points at deiMotorFla, which is bound to parameter row 2 with
    // unit "kW".
    EXPECT_EQ(GetSignalUnitText(signalTable(), 3, false), QStringLiteral("kW"));
    SetRowValue(params(), 1, kDriveValueColumn, 1_cy, false); // the drive shows Fahrenheit
    // A temperature signal takes its unit from the range that the temperature unit parameter
    // selects.
    EXPECT_EQ(GetSignalUnitText(signalTable(), 4, false), QStringLiteral("F"));
    // Row 9 does not exist, so its unit text is empty.
    EXPECT_EQ(GetSignalUnitText(signalTable(), 9, false), QString());
}

struct TimeTextCase
{
    const char *name;
    TTimeFormat format;
    TKroTimeUnits units;
    Currency value;
    const char *text;
};

class SignalTimeTextTest : public ModelTest, public ::testing::WithParamInterface<TimeTextCase>
{
};

// Each format reads the value its own way. In hours-and-minutes, 1230 shows as 12:30; in
// minutes-and-seconds, 905 shows as 9:05. Automatic seconds turn 3723 into 1:02:03, and automatic
// milliseconds turn 3500 into 3.500.
TEST_P(SignalTimeTextTest, ShowsTimeSignalsByTheirFormat)
{
    const TimeTextCase &c = GetParam();
    RowSpec shape;
    shape.editType = SignalEditType::Time;
    PRM_REC &record = addRow(signalTable(), shape);
    // TimeFormat chooses the layout, and AutomaticTimeUnits gives the unit in which the stored
    // value counts.
    record.TimeFormat = c.format;
    record.AutomaticTimeUnits = c.units;
    SetSignalValue(signalTable(), 1, c.value);
    EXPECT_EQ(GetSignalValueText(signalTable(), 1, false), QString::fromUtf8(c.text));
}

// Microseconds are reduced to seconds first: 3723000000 µs is 3723 s, shown as 1:02:03, and
// 3002000 µs is 3.002 s. 90000000000 µs is 90000 s, which is 25 h and shows as 25:00:00. Without a
// format, the value is a number with group separators.
INSTANTIATE_TEST_SUITE_P(
    Formats, SignalTimeTextTest,
    ::testing::Values(TimeTextCase{"HoursAndMinutes", tifHoursAndMinutes, ktuSec, 1230_cy, "12:30"},
                      TimeTextCase{"MinutesAndSeconds", tifMinutesAndSeconds, ktuSec, 905_cy, "9:05"},
                      TimeTextCase{"AutomaticSeconds", tifAutomatic, ktuSec, 3723_cy, "1:02:03"},
                      TimeTextCase{"AutomaticMilliseconds", tifAutomatic, ktuMsec, 3500_cy, "3.500"},
                      TimeTextCase{"AutomaticHours", tifAutomatic, ktuHour, 30_cy, "30:00:00"},
                      TimeTextCase{"AlwaysHours", tifAutomatic_AlwaysShowHours, ktuSec, 5_cy, "0:00:05"},
                      TimeTextCase{"AlwaysMinutes", tifAutomatic_AlwaysShowMinutes, ktuMin, 0_cy, "0:00"},
                      TimeTextCase{"MicrosecondsHoursMinutesSeconds", tifAutomatic, ktuUsec, 3723000000_cy, "1:02:03"},
                      TimeTextCase{"MicrosecondsHalfSecondsPart", tifAutomatic, ktuUsec, 3500000_cy, "3.500"},
                      TimeTextCase{"MicrosecondsMillisecondsPart", tifAutomatic, ktuUsec, 3002000_cy, "3.002"},
                      TimeTextCase{"MicrosecondsZero", tifAutomatic, ktuUsec, 0_cy, "0"},
                      TimeTextCase{"MicrosecondsMinutesSeconds", tifAutomatic, ktuUsec, 65000000_cy, "1:05"},
                      TimeTextCase{"MicrosecondsAlwaysHours", tifAutomatic_AlwaysShowHours, ktuUsec, 5000000_cy, "0:00:05"},
                      TimeTextCase{"MicrosecondsAlwaysMinutes", tifAutomatic_AlwaysShowMinutes, ktuUsec, 5000000_cy, "0:05"},
                      // Elapsed times of a day and more keep counting hours.
                      TimeTextCase{"MicrosecondsPastADay", tifAutomatic, ktuUsec, 90000000000_cy, "25:00:00"},
                      TimeTextCase{"SecondsZeroAlwaysHours", tifAutomatic_AlwaysShowHours, ktuSec, 0_cy, "0:00:00"},
                      TimeTextCase{"NoFormatIsANumber", tifNone, ktuSec, 1230_cy, "1,230"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Offline demonstration ---------------------------------------------------------------------

// Hands out scripted numbers and fails the test when asked for one it does not have.
class ScriptedRandom : public IDemoRandom
{
public:
    // Installs itself as the demo random source and keeps the source it replaced.
    ScriptedRandom() : m_previous(SetDemoRandomSource(this)) {}
    ~ScriptedRandom() override
    {
        // Restores the previous source, then fails the test if any scripted number was left
        // unused.
        SetDemoRandomSource(m_previous);
        EXPECT_TRUE(wholes.empty() && fractions.empty()) << "scripted random numbers left over";
    }

    // Hands out the next scripted whole number in order and checks that it lies below the bound
    // asked for.
    int below(int bound) override
    {
        if (wholes.empty()) {
            ADD_FAILURE() << "unexpected random number below " << bound;
            return 0;
        }
        const int value = wholes.front();
        wholes.pop_front();
        EXPECT_LT(value, bound);
        return value;
    }
    Currency fraction() override
    {
        // An unscripted fraction request fails the test but still returns a value, so the code
        // under test can carry on.
        if (fractions.empty()) {
            ADD_FAILURE() << "unexpected random fraction";
            return {};
        }
        const Currency value = fractions.front();
        fractions.pop_front();
        return value;
    }

    // Tests fill these before each read; numbers are taken from the front.
    std::deque<int> wholes;
    std::deque<Currency> fractions;

private:
    IDemoRandom *m_previous;
};

class DemoValueTest : public ModelTest
{
protected:
    // A signal row whose demo value starts at base, with range setting how far the value may move.
    PRM_REC &addDemo(Currency base, quint8 range, Currency maximum, Currency minimum = 0_cy)
    {
        RowSpec shape;
        shape.minimum = minimum;
        shape.maximum = maximum;
        PRM_REC &record = addRow(signalTable(), shape);
        record.DemoModeBase = base;
        record.DemoModeRange = range;
        return record;
    }
    // As a fixture member, the scripted source is installed for the whole test and removed, with
    // its leftover check, when the fixture is destroyed.
    ScriptedRandom m_random;
};

TEST_F(DemoValueTest, WithoutSpreadTheBaseIsStoredExactly)
{
    addDemo(42.5_cy, 0, 100_cy);
    // The stored 3 is replaced: a demo read writes the base into the drive column, where a later
    // plain read finds it.
    SetSignalValue(signalTable(), 1, 3_cy);
    // A range of 0 draws no random numbers at all; the scripted source would fail the test on any
    // draw.
    EXPECT_EQ(GetSignalValue(signalTable(), 1, true), 42.5_cy);
    EXPECT_EQ(GetRowValue(signalTable(), 1, kDriveValueColumn), 42.5_cy);
    EXPECT_EQ(GetSignalValue(signalTable(), 1, false), 42.5_cy);
}

TEST_F(DemoValueTest, ABaseAboveTheMaximumShowsHalfOfIt)
{
    addDemo(65535_cy, 0, 60_cy);
    addDemo(65535_cy, 0, 60_cy, 40_cy);
    // Base 65535 exceeds the maximum of 60, so the value shown is 60 / 2 = 30. Row 2's minimum of
    // 40 lifts that to 40.
    EXPECT_EQ(GetSignalValue(signalTable(), 1, true), 30_cy);
    EXPECT_EQ(GetSignalValue(signalTable(), 2, true), 40_cy); // half the maximum is below the minimum
}

TEST_F(DemoValueTest, NowAndThenTheValueMovesBySomethingWithinTheSpread)
{
    addDemo(50_cy, 10, 100_cy);
    // The first whole number decides whether the value moves (9 and 10 move it, 8 does not), and
    // the second picks the direction, 1 down and 0 up. The expected results take the fraction as
    // the offset: 50 − 0.25 = 49.75, then 50 + 0.5 = 50.5.
    m_random.wholes = {9, 1};
    m_random.fractions = {0.25_cy};
    EXPECT_EQ(GetSignalValue(signalTable(), 1, true), 49.75_cy);
    m_random.wholes = {10, 0};
    m_random.fractions = {0.5_cy};
    EXPECT_EQ(GetSignalValue(signalTable(), 1, true), 50.5_cy);
    m_random.wholes = {8};
    // A draw that does not move the value shows the base again, not the last moved value.
    EXPECT_EQ(GetSignalValue(signalTable(), 1, true), 50_cy);
}

TEST_F(DemoValueTest, TheOffsetIsNeverMoreThanTheSpread)
{
    addDemo(2_cy, 5, 100_cy); // spread 0.1
    m_random.wholes = {9, 0};
    // The fraction 0.9 exceeds the spread of 0.1, so the offset stops at 0.1, giving 2 + 0.1 =
    // 2.1.
    m_random.fractions = {0.9_cy};
    EXPECT_EQ(GetSignalValue(signalTable(), 1, true), 2.1_cy);
}

} // namespace
} // namespace q740::test
