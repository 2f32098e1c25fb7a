// One signal or parameter through its dependency index, bits, PID items and the scaling maxima,
// on a scripted drive.

#include "DriveItemsTestBase.h"

#include "model/VarDrivePredicates.h"

namespace q740::test {
namespace {

// Fixture that adds parameter rows to the scripted drive's tables and wraps the dependency read
// and write calls for unit 1, with auto-ignore-error as the default option.
class DependencyValues : public DriveItemsTestBase
{
protected:
    // A parameter row at register address bound to index, with the given divisor.
    int addParameter(TDependencyIndex index, quint16 address, Currency divisor, Currency maximum = 6553.5_cy,
                     quint8 editType = PrmEditType::Number)
    {
        // Rows are numbered from 1, and the new row goes after the current last one. setCount
        // below makes it the last row.
        const int row = params().count() + 1;
        auto record = std::make_unique<PRM_REC>();
        record->Index = row;
        record->PRMADDR = address;
        record->EDIT_TYPE = editType;
        record->FLASHNO_INDEX = FlashSetRange(0, 255);
        SetRangeValue(record->Range_Step, rkDivisor, divisor);
        SetRangeValue(record->Range_Step, rkMaximum, maximum);
        params().setRow(row, std::move(record));
        params().setCount(row);
        // Binding the index in DependencyMap is what lets ReadDependencyValue and
        // WriteDependencyValue find this row.
        Tables().DependencyMap[size_t(index)] = row;
        return row;
    }
    // A continuation row after the last parameter (one more register of the same quantity).
    void addContinuation(quint16 address)
    {
        // The row is not entered in DependencyMap. It is found only because it directly follows
        // the bound row, which MultiRegisterQuantityIsOneRequest relies on.
        const int row = params().count() + 1;
        auto record = std::make_unique<PRM_REC>();
        record->Index = row;
        record->PRMADDR = address;
        record->IsContinuation = true;
        record->FLASHNO_INDEX = FlashSetRange(0, 255);
        SetRangeValue(record->Range_Step, rkDivisor, 1_cy);
        SetRangeValue(record->Range_Step, rkMaximum, 65535_cy);
        params().setRow(row, std::move(record));
        params().setCount(row);
    }
    Currency read(TDependencyIndex index, TKroModbus_Options options = kmoAutoIgnoreError, bool *ok = nullptr)
    {
        // -7 is a marker: tests check that a failed read returns it unchanged, which shows the
        // caller's value was left alone.
        Currency value = -7_cy;
        const bool done = ReadDependencyValue(services, 1, signalTable(), params(), index, value, options, nullptr);
        if (ok)
            *ok = done;
        return value;
    }
    bool write(TDependencyIndex index, Currency value, TKroModbus_Options options = kmoAutoIgnoreError)
    {
        return WriteDependencyValue(services, 1, signalTable(), params(), index, value, options, nullptr);
    }
};

TEST_F(DependencyValues, ReadsTheBoundSignalOrParameter)
{
    // The register contents give the values below. 5000 reads as 50 for the maximum frequency, so
    // that row divides by 100.
    drive.registers[0x0D01] = 125;
    // 0x0005 in this one word makes both the operation state and the ready state read as 1.
    drive.registers[0x2520] = 0x0005;
    drive.registers[0x0102] = 5000;
    drive.registers[0x0207] = 6;
    const struct
    {
        TDependencyIndex index;
        Currency value;
        QString request;
    } cases[] = {
        {deiSoftwareVersion, 125_cy, QStringLiteral("f3 0D01 x1")},
        {deiOperationState, 1_cy, QStringLiteral("f3 2520 x1")},
        {deiReadyState, 1_cy, QStringLiteral("f3 2520 x1")},
        {deiMaximumFrequency, 50_cy, QStringLiteral("f3 0102 x1")},
        {deiMotorPoles, 6_cy, QStringLiteral("f3 0207 x1")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.request.toStdString());
        // Requests are cleared for each case, so the log holds exactly one read per index.
        drive.requests.clear();
        bool ok = false;
        EXPECT_EQ(read(c.index, kmoAutoIgnoreError, &ok), c.value);
        EXPECT_TRUE(ok);
        EXPECT_EQ(drive.requestLog(), QStringList{c.request});
    }
    EXPECT_EQ(parameterValue(deiMaximumFrequency), 50_cy) << "a parameter lands in its drive-value column";
    EXPECT_EQ(GetParameterValue(params(), Tables().BoundRow(deiMaximumFrequency), 0), 60_cy)
        << "the program value keeps its default";
}

TEST_F(DependencyValues, IndexesWithoutARegisterFailWithoutARequest)
{
    // Setting -1 unbinds the DC bus voltage, so that index has a name but no row. The other
    // indices in the loop have no register either: no index at all, the PID gain (never added in
    // this test) and computed maxima.
    Tables().DependencyMap[deiDcBusVoltage] = -1;
    for (const int index : {int(deiNone), int(deiDcBusVoltage), int(deiPidGain), int(Max_AIn1), int(Max_Curr),
                            int(Max_RPM)}) {
        SCOPED_TRACE(index);
        bool ok = true;
        EXPECT_EQ(read(TDependencyIndex(index), kmoAutoIgnoreError, &ok), -7_cy) << "the caller's value stays";
        EXPECT_FALSE(ok);
        EXPECT_FALSE(write(TDependencyIndex(index), 1_cy));
    }
    // One check after the loop shows that none of the twelve reads and writes reached the drive.
    EXPECT_TRUE(drive.requests.isEmpty());
}

TEST_F(DependencyValues, FailedReadKeepsTheRowAndTheCallersValue)
{
    // The first read stores 60 in the row. The second read is refused and must leave both that 60
    // and the caller's -7.
    drive.registers[0x0102] = 6000;
    ASSERT_EQ(read(deiMaximumFrequency), 60_cy);
    drive.registers[0x0102] = 5000;
    drive.refused = {0x0102};
    bool ok = true;
    EXPECT_EQ(read(deiMaximumFrequency, kmoAutoIgnoreError, &ok), -7_cy);
    EXPECT_FALSE(ok);
    EXPECT_EQ(parameterValue(deiMaximumFrequency), 60_cy);
    // kmoAutoIgnoreError suppresses the error dialog, so a refusal shows up only in the return
    // value.
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(DependencyValues, ReadWithoutOptionsAsksTheErrorDialog)
{
    drive.refused = {0x0D01};
    // Empty options bring up the error dialog. Retry repeats the refused read, which shows the
    // dialog a second time, and Abort then ends it: two dialogs in all.
    answers = {meaRetry, meaAbort};
    bool ok = true;
    read(deiSoftwareVersion, {}, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(dialogs.size(), 2);
}

TEST_F(DependencyValues, MultiRegisterQuantityIsOneRequest)
{
    addParameter(deiPidGain, 0x4000, 1_cy, 0_cy, PrmEditType::Long32);
    addContinuation(0x4001);
    // 0x86A0 is 34464, and adding 0x0001 × 65536 gives 100000.
    drive.registers[0x4000] = 0x86A0; // 100000, low word first
    drive.registers[0x4001] = 0x0001;
    EXPECT_EQ(read(deiPidGain), 100000_cy);
    EXPECT_EQ(drive.requestLog(), QStringList{QStringLiteral("f3 4000 x2")});

    drive.requests.clear();
    // 70000 splits as 0x0001 × 65536 + 0x1170 (4464). Both words go low word first in one write of
    // two registers.
    EXPECT_TRUE(write(deiPidGain, 70000_cy));
    ASSERT_EQ(drive.requests.size(), 1);
    EXPECT_EQ(drive.requests[0].values, (QList<quint16>{0x1170, 0x0001}));
}

TEST_F(DependencyValues, QuantityOfMoreThanThirteenRowsFailsWithoutARequest)
{
    // One bound row plus 13 continuations makes 14 rows, one more than a single quantity may span.
    addParameter(deiPidGain, 0x4000, 1_cy);
    for (int i = 1; i <= 13; ++i)
        addContinuation(quint16(0x4000 + i));
    EXPECT_FALSE(write(deiPidGain, 1_cy));
    bool ok = true;
    read(deiPidGain, kmoAutoIgnoreError, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(drive.requests.isEmpty());
}

TEST_F(DependencyValues, WriteSendsTheScaledWordAndKeepsTheDriveColumnOnFailure)
{
    // 50.5 × 100 = 5050 goes out in one function 16 write, and the drive-value column takes 50.5
    // only after the write succeeds.
    EXPECT_TRUE(write(deiMaximumFrequency, 50.5_cy));
    ASSERT_EQ(drive.requestLog(), QStringList{QStringLiteral("f16 0102 x1")});
    EXPECT_EQ(drive.requests[0].values, QList<quint16>{5050});
    EXPECT_EQ(parameterValue(deiMaximumFrequency), 50.5_cy);

    drive.refused = {0x0102};
    EXPECT_FALSE(write(deiMaximumFrequency, 45_cy));
    EXPECT_EQ(parameterValue(deiMaximumFrequency), 50.5_cy) << "column 7 still says what the drive holds";

    drive.requests.clear();
    // 700 × 100 = 70000 is above 65535, so the value is rejected before any request is sent.
    EXPECT_FALSE(write(deiMaximumFrequency, 700_cy)) << "70000 does not fit the register";
    EXPECT_TRUE(drive.requests.isEmpty());
    EXPECT_EQ(parameterValue(deiMaximumFrequency), 50.5_cy);
}

TEST_F(DependencyValues, SignalWriteGoesThroughItsScaling)
{
    // The frequency command scales by 100, so 42.5 goes out as 4250, and the signal row's drive
    // value follows it.
    EXPECT_TRUE(write(deiFrequencyCommand, 42.5_cy));
    ASSERT_EQ(drive.requestLog(), QStringList{QStringLiteral("f16 2502 x1")});
    EXPECT_EQ(drive.requests[0].values, QList<quint16>{4250});
    EXPECT_EQ(driveValue(SignalRow(deiFrequencyCommand)), 42.5_cy);
}

TEST_F(DependencyValues, UpdateBitsSetsOrClearsInTheWordRead)
{
    const struct
    {
        const char *name;
        quint16 stored;
        quint16 bits;
        bool set;
        quint16 written;
    } cases[] = {
        {"set on 0x0001", 0x0001, 0x0004, true, 0x0005},
        {"clear on 0x0005", 0x0005, 0x0004, false, 0x0001},
        {"set what is set", 0x0005, 0x0004, true, 0x0005},
        {"clear the high bit", 0x8001, 0x8000, false, 0x0001},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        drive.requests.clear();
        // Each case reads the stored word, then writes it back with the bits ORed in or masked
        // out. For example, clearing 0x0004 from 0x0005 writes 0x0001. Setting bits that are
        // already set still sends the write.
        drive.registers[0x2501] = c.stored;
        EXPECT_TRUE(UpdateDependencyBits(services, 1, signalTable(), params(), deiOperationSignal, c.bits, c.set,
                                         kmoAutoIgnoreError, nullptr));
        ASSERT_EQ(drive.requestLog(), (QStringList{QStringLiteral("f3 2501 x1"), QStringLiteral("f16 2501 x1")}));
        EXPECT_EQ(drive.requests[1].values, QList<quint16>{c.written});
    }
    drive.requests.clear();
    // Refusing the register makes the read fail, so the write step never runs.
    drive.refused = {0x2501};
    EXPECT_FALSE(UpdateDependencyBits(services, 1, signalTable(), params(), deiOperationSignal, 1, true,
                                      kmoAutoIgnoreError, nullptr));
    EXPECT_EQ(drive.requests.size(), 1) << "nothing is written after a failed read";
}

TEST_F(DependencyValues, PidParametersAreWrittenOnlyWhenChanged)
{
    // The divisors 100, 10 and 100 set how each PID value is scaled into its register.
    addParameter(deiPidGain, 0x0A00, 100_cy);
    addParameter(deiPidIntegralTime, 0x0A01, 10_cy);
    addParameter(deiPidDerivativeTime, 0x0A02, 100_cy);

    bool gain = false, integral = true, derivative = false;
    // Only pending items are written: here just the integral time, 2.5 × 10 = 25, and its flag is
    // cleared once the write is sent.
    EXPECT_TRUE(WritePidParameters(services, 1, gain, integral, 1.5_cy, 2.5_cy, 0.01_cy, derivative));
    EXPECT_EQ(drive.requestLog(), QStringList{QStringLiteral("f16 0A01 x1")});
    EXPECT_EQ(drive.requests[0].values, QList<quint16>{25});
    EXPECT_FALSE(integral);

    drive.requests.clear();
    drive.refused = {0x0A00};
    // All three are pending and the gain is refused. The integral and derivative writes still go
    // out and clear their flags, while the refused gain keeps its flag.
    gain = integral = derivative = true;
    EXPECT_FALSE(WritePidParameters(services, 1, gain, integral, 1.5_cy, 2.5_cy, 0.01_cy, derivative));
    EXPECT_EQ(drive.requestLog(), (QStringList{QStringLiteral("f16 0A00 x1"), QStringLiteral("f16 0A01 x1"),
                                               QStringLiteral("f16 0A02 x1")}));
    EXPECT_TRUE(gain) << "the refused write stays pending";
    EXPECT_FALSE(integral);
    EXPECT_FALSE(derivative);
    EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(DependencyValues, PidSignalsAreAssignedOnlyWhenAllThreeArrive)
{
    // Feedback and input are not bound in the built-in tables; bind them to rows of their own.
    Tables().DependencyMap[PidFb_Addr] = SignalRow(deiAnalogAi1);
    Tables().DependencyMap[PidIn_Addr] = SignalRow(deiFrequencyReference);
    // Feedback 455 reads as 45.5, input 3000 as 30 and output 2990 as 29.9, each in its own
    // request, in that order.
    drive.registers[0x252C] = 455;
    drive.registers[0x0C10] = 3000;
    drive.registers[0x0C11] = 2990;
    Currency feedback = 1_cy, input = 2_cy, output = 3_cy;
    EXPECT_TRUE(ReadPidSignals(services, 1, feedback, input, output, nullptr));
    EXPECT_EQ(feedback, 45.5_cy);
    EXPECT_EQ(input, 30_cy);
    EXPECT_EQ(output, 29.9_cy);
    EXPECT_EQ(drive.requestLog(), (QStringList{QStringLiteral("f3 252C x1"), QStringLiteral("f3 0C10 x1"),
                                               QStringLiteral("f3 0C11 x1")}));

    drive.requests.clear();
    drive.refused = {0x0C10};
    // The outputs are reset to 1, 2 and 3 so the test can see that a failure part-way assigns none
    // of them, not even the feedback already read.
    feedback = 1_cy, input = 2_cy, output = 3_cy;
    EXPECT_FALSE(ReadPidSignals(services, 1, feedback, input, output, nullptr));
    EXPECT_EQ(drive.requests.size(), 2) << "the output is not read after the input failed";
    EXPECT_EQ(feedback, 1_cy);
    EXPECT_EQ(input, 2_cy);
    EXPECT_EQ(output, 3_cy);
}

// ---- Maxima ------------------------------------------------------------------------------------

TEST_F(DependencyValues, ResetMaximaTakesTheModelsFigures)
{
    const struct
    {
        const char *name;
        int modelCode;
        bool motor50Hz;
        Currency frequency;
        Currency voltage;
    } cases[] = {
        {"small 230 V model, no class", 1, false, 0_cy, 0_cy},
        {"class 1 at 60 Hz", 4, false, 60_cy, 264_cy},
        {"class 1 at 50 Hz", 18, true, 50_cy, 264_cy},
        {"class 2 at 60 Hz", 36, false, 60_cy, 528_cy},
        {"class 2 at 50 Hz", 55, true, 50_cy, 528_cy},
        {"small 460 V model, no class", 33, true, 0_cy, 0_cy},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        driveState().DriveModelCode = c.modelCode;
        programOptions().Motor50HzDefaults = c.motor50Hz;
        // Column 2 of every maximum is set to 9999 first, so any figure that ResetMaxima(3) leaves
        // alone stays visible. Slot n lives in column n - 1.
        for (int index = Max_AIn1; index <= Max_RPM; ++index)
            Tables().MaximaTable.Values[size_t(index - Max_AIn1)][2] = 9999_cy;
        ResetMaxima(3);
        for (TDependencyIndex index : {Max_AIn1, Max_AIn2, Max_Ct, Max_Temp})
            EXPECT_EQ(maximum(index, 3), 0_cy);
        EXPECT_EQ(maximum(Max_Freq, 3), c.frequency);
        EXPECT_EQ(maximum(Max_Volt, 3), c.voltage);
        EXPECT_EQ(maximum(Scaling_Hz, 3), 100_cy);
        EXPECT_EQ(maximum(Max_RPM, 3), 1800_cy);
        EXPECT_EQ(maximum(Max_Powr, 3), 9999_cy) << "power is not reset";
        EXPECT_GT(maximum(Max_Curr, 3), 0_cy) << "the model's rated current";
        EXPECT_EQ(maximum(Max_Freq, 2), 0_cy) << "other slots stay";
    }
}

TEST_F(DependencyValues, ResetMaximaUsesTheModelsRatedCurrent)
{
    // Rated current per model code. Code 20 matches no model and falls back to the first model's
    // 3.4.
    const struct
    {
        int modelCode;
        Currency current;
    } cases[] = {
        {1, 3.4_cy}, {18, 370_cy}, {33, 1.7_cy}, {36, 6.8_cy}, {55, 465_cy},
        {20, 3.4_cy}, // no such model: the first model's figure
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.modelCode);
        driveState().DriveModelCode = c.modelCode;
        ResetMaxima(1);
        EXPECT_EQ(maximum(Max_Curr, 1), c.current);
    }
    // ResetCurrentMaxima takes its slot from MaximaTable.Slot, so setting Slot to 2 sends model
    // 36's 6.8 there.
    Tables().MaximaTable.Slot = 2;
    driveState().DriveModelCode = 36;
    ResetCurrentMaxima();
    EXPECT_EQ(maximum(Max_Curr, 2), 6.8_cy);

    driveState().DriveModelCode = 55;
    // Model 55 would give 465, but slots 0 and 7 are ignored, so slots 1 and 2 keep their earlier
    // 3.4 and 6.8.
    ResetMaxima(0);
    ResetMaxima(7);
    EXPECT_EQ(maximum(Max_Curr, 1), 3.4_cy) << "slots outside 1 to 6 change nothing";
    EXPECT_EQ(maximum(Max_Curr, 2), 6.8_cy);
}

TEST_F(DependencyValues, ComputeMaximaDerivesTheMotorSpeed)
{
    // Speed is 120 × frequency ÷ poles. 60 Hz with 4 poles gives 1800, and 33.33 Hz with 6 poles
    // gives 666.6. With zero poles at 60 Hz the result is still 1800, the same as four poles.
    const struct
    {
        const char *name;
        quint16 frequency; // × 0.01 Hz
        quint16 poles;
        Currency rpm;
    } cases[] = {
        {"60 Hz, 4 poles", 6000, 4, 1800_cy},
        {"50 Hz, 6 poles", 5000, 6, 1000_cy},
        {"no poles", 6000, 0, 1800_cy},
        {"50 Hz, 16 poles", 5000, 16, 375_cy},
        {"33.33 Hz, 6 poles", 3333, 6, 666.6_cy},
    };
    const int voltageRow = Tables().BoundRow(deiMotorRatedVoltage);
    const int currentRow = Tables().BoundRow(deiMotorFla);
    const quint16 voltageRegister = params().row(voltageRow)->PRMADDR;
    const quint16 currentRegister = params().row(currentRow)->PRMADDR;
    // Rated voltage 4600 and current 52 read as 460 and 5.2, and stay the same in every case.
    drive.registers[voltageRegister] = 4600;
    drive.registers[currentRegister] = 52;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        drive.registers[0x0102] = c.frequency;
        drive.registers[0x0207] = c.poles;
        // This test passes false and checks slot 2 only. The next test passes true and checks that
        // the following slots are filled too.
        EXPECT_TRUE(ComputeMaxima(services, 1, 2, false, nullptr));
        EXPECT_EQ(maximum(Max_RPM, 2), c.rpm);
        EXPECT_EQ(maximum(Max_Freq, 2), Currency::fromWhole(c.frequency) / 100_cy);
        EXPECT_EQ(maximum(Max_Volt, 2), 460_cy);
        EXPECT_EQ(maximum(Max_Curr, 2), 5.2_cy);
    }
}

TEST_F(DependencyValues, ComputeMaximaCopiesToTheFollowingSlotsEvenAfterAFailure)
{
    driveState().DriveModelCode = 36;
    drive.registers[0x0102] = 5000;
    drive.registers[0x0207] = 4;
    const quint16 voltageRegister = params().row(Tables().BoundRow(deiMotorRatedVoltage))->PRMADDR;
    // Refusing the voltage register makes the computation fail part-way. Slots 4 to 6 still get
    // model 36's reset figures, 60 Hz and 528 V.
    drive.refused = {voltageRegister};
    // Slot 1 (column 0) is preset to 77 to show that slots before the start slot are left alone.
    Tables().MaximaTable.Values[Max_Freq - Max_AIn1][0] = 77_cy;
    EXPECT_FALSE(ComputeMaxima(services, 1, 4, true, nullptr));
    EXPECT_EQ(drive.requests.size(), 3) << "poles are not read after the voltage failed";
    for (int slot = 4; slot <= 6; ++slot) {
        EXPECT_EQ(maximum(Max_Freq, slot), 60_cy) << "reset figures, not the frequency read";
        EXPECT_EQ(maximum(Max_Volt, slot), 528_cy);
    }
    EXPECT_EQ(maximum(Max_Freq, 1), 77_cy) << "slots before it stay";

    drive.refused.clear();
    drive.registers[voltageRegister] = 4000;
    // Starting at slot 5 with the voltage readable writes 4000 ÷ 10 = 400 into slots 5 and 6 and
    // leaves slot 4 at 528. Slot 7 is outside the range and fails.
    EXPECT_TRUE(ComputeMaxima(services, 1, 5, true, nullptr));
    EXPECT_EQ(maximum(Max_Volt, 6), 400_cy);
    EXPECT_EQ(maximum(Max_Volt, 4), 528_cy);
    EXPECT_FALSE(ComputeMaxima(services, 1, 7, true, nullptr));
}

TEST_F(DependencyValues, ScalingReferencesAreReadOnceEach)
{
    // Two rows scale by the PID gain and one by the output frequency; the computed maxima are
    // never read.
    addParameter(deiPidGain, 0x0A00, 100_cy);
    PRM_REC &current = *signalTable().row(SignalRow(deiOutputCurrent));
    // Two rows refer to the PID gain by value, yet it is read only once. Max_Curr is a computed
    // maximum and is not read, and PidOut_Addr is read from 0x0C11.
    current.AdvancedOscRange.Maximum.Index = {deiPidGain, aitValue};
    current.AdvancedOscUnits.Index = {Max_Curr, aitValue};
    PRM_REC &voltage = *signalTable().row(SignalRow(deiOutputVoltage));
    voltage.AdvancedOscOperations.Value2.Index = {deiPidGain, aitValue};
    voltage.AdvancedOscPrecision.Index = {PidOut_Addr, aitValue};
    voltage.AdvancedOscRange.Minimum.Index = {deiMotorPoles, aitMaximum}; // not a value reference
    drive.registers[0x0A00] = 150;
    drive.registers[0x0102] = 6000;
    drive.registers[0x0207] = 4;
    EXPECT_TRUE(ReadScalingReferences(services, 1, signalTable(), params(), nullptr));
    const QStringList log = drive.requestLog();
    // Six requests: the four that the computed maxima come from, then the PID gain and the PID
    // output.
    ASSERT_EQ(log.size(), 6);
    EXPECT_EQ(log.mid(4), (QStringList{QStringLiteral("f3 0A00 x1"), QStringLiteral("f3 0C11 x1")}));
    // 150 ÷ 100 gives 1.5 in the gain's row.
    EXPECT_EQ(parameterValue(deiPidGain), 1.5_cy);
    // Slot ends at 1 while slot 6 holds an RPM of 1800, so the maxima were computed for every
    // slot.
    EXPECT_EQ(Tables().MaximaTable.Slot, 1);
    EXPECT_EQ(maximum(Max_RPM, 6), 1800_cy);

    drive.requests.clear();
    drive.refused = {0x0A00};
    // A refused PID gain stops the pass at that request.
    EXPECT_FALSE(ReadScalingReferences(services, 1, signalTable(), params(), nullptr));
    EXPECT_EQ(drive.requestLog().last(), QStringLiteral("f3 0A00 x1")) << "nothing is read after the failure";
}

TEST_F(DependencyValues, BuiltInSignalsScaleByConstantsAndComputedMaximaOnly)
{
    // The built-in signals refer by value only to computed maxima, so the references read are the
    // four that the maxima come from.
    drive.registers[0x0102] = 6000;
    drive.registers[0x0207] = 4;
    // Frequency 6000 and 4 poles are enough for the maxima, and the four reads give 60 Hz in every
    // slot.
    EXPECT_TRUE(ReadScalingReferences(services, 1, signalTable(), params(), nullptr));
    EXPECT_EQ(drive.requests.size(), 4);
    for (int slot = 1; slot <= kMaximaSlots; ++slot)
        EXPECT_EQ(maximum(Max_Freq, slot), 60_cy);
}

TEST_F(DependencyValues, WriteStepsSendNothing)
{
    // All three write steps succeed on the scripted drive without sending a single request.
    EXPECT_TRUE(EnableParameterWrite());
    EXPECT_TRUE(CommitToNonVolatileMemory(1));
    EXPECT_TRUE(WriteDriveDateTime(2024, 2, 29, 23, 59, 59));
    EXPECT_TRUE(drive.requests.isEmpty());
}

} // namespace
} // namespace q740::test
