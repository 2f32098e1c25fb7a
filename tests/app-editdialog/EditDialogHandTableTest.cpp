// The parameter edit dialog on rows built by hand, where the built-in tables have no example: the
// dependency rows written before the motor FLA and before a temperature, the failures and
// refusals of a write, a 32-bit value, and the conversion of temperatures when their unit changes.

#include "session/DriveSession.h"
#include "EditDialogFixture.h"

#include "app/editdialog/TemperatureUnits.h"
#include "model/ModelFixture.h"

#include <QLabel>

namespace q740::test {
namespace {

// Rows of the hand-built table.
enum : int {
    kCt = 1,
    kFrame,
    kTurns,
    kServiceFactor,
    kFla,
    kUnits,     // temperature unit list: 0 Celsius, 1 Fahrenheit, 2 Kelvin
    kTemp,      // 40.00 °C, range by unit
    kTempOff,   // at its disabled value
    kTempFine,  // 37.35 °C
    kTempLimit, // 100.00 °C, the Fahrenheit range ends at 200.00
    kPlain,
    kLong,      // 32-bit value over kLong and kLongHigh
    kLongHigh,
};

constexpr Currency kDisabled = 999_cy;

class HandTableTest : public ModelTest
{
protected:
    HandTableTest()
    {
        programOptions().ConfirmProgramParameterChange = false;
        addNumber(100_cy, 1_cy);       // CT value
        addNumber(5_cy, 1_cy);         // frame rating
        addNumber(2_cy, 1_cy);         // turns through the CT
        addNumber(1.15_cy, 100_cy);    // service factor
        addNumber(20_cy, 10_cy);       // motor FLA
        PRM_REC &units = addListRow(params(), {0, 1, 2});
        units.ValueSTR.Units = {ttuCelsius, ttuFahrenheit, ttuKelvin};
        addTemperature(40_cy, {{-20_cy, 120_cy}, {-4_cy, 248_cy}, {253.15_cy, 393.15_cy}});
        addTemperature(kDisabled, {{-20_cy, 120_cy}, {-4_cy, 248_cy}, {253.15_cy, 393.15_cy}});
        addTemperature(37.35_cy, {{-20_cy, 120_cy}, {-4_cy, 248_cy}, {253.15_cy, 393.15_cy}});
        addTemperature(100_cy, {{0_cy, 100_cy}, {32_cy, 200_cy}, {273.15_cy, 373.15_cy}});
        addNumber(10_cy, 1_cy);
        RowSpec wide;
        wide.editType = PrmEditType::Long32;
        wide.maximum = 65535_cy;
        addRow(params(), wide);
        wide.continuation = true;
        addRow(params(), wide);
        // The continuation row is part of its parameter (same group and number).
        params().row(kLongHigh)->PRMNUM = params().row(kLong)->PRMNUM;
        SetParameterValue(params(), kLong, 0, 70000_cy, false);

        bind(deiCtValue, kCt);
        bind(deiFrameRating, kFrame);
        bind(deiNumberOfTurnsThroughCt, kTurns);
        bind(deiServiceFactor, kServiceFactor);
        bind(deiMotorFla, kFla);
        bind(deiTemperatureUnits, kUnits);
        dialog.Controller().setLineHolder(&session.Scheduler());
        // The drive column holds values of its own, so that a write shows which rows it changed.
        for (int row = 1; row <= params().count(); ++row)
            SetRowValue(params(), row, kDriveValueColumn, Currency::fromWhole(5000 + row), false);
        projectState().ProjectModified = false;
    }
    ~HandTableTest() override
    {
        dialog.hide();
        EXPECT_EQ(pollingState().BusyCount.load(), 0);
        EXPECT_EQ(m_prompt.pendingCount(), 0);
    }

    void addNumber(Currency value, Currency divisor)
    {
        RowSpec shape;
        shape.maximum = 1000_cy;
        shape.divisor = divisor;
        shape.value = value;
        addRow(params(), shape);
    }
    void addTemperature(Currency value, std::initializer_list<std::pair<Currency, Currency>> ranges)
    {
        RowSpec shape;
        shape.editType = PrmEditType::Temperature;
        shape.divisor = 100_cy;
        shape.value = value;
        PRM_REC &record = addRow(params(), shape);
        record.DisabledValue = kDisabled;
        record.Range_Step.Ranges.clear();
        const char *names[] = {"C", "F", "K"};
        int i = 0;
        for (const auto &[minimum, maximum] : ranges)
            record.Range_Step.Ranges.push_back({minimum, maximum, QString::fromLatin1(names[i++])});
    }

    // Opens the row online, types value and presses Write.
    void writeRow(int row, const QString &typed)
    {
        writer.online = true;
        ui.open(row);
        if (!typed.isEmpty())
            ui.type(typed);
        ui.press("WriteToDrive");
    }

    // Rows whose drive column changed.
    static QList<int> driveColumnChanges()
    {
        QList<int> rows;
        for (int row = 1; row <= Tables().ParameterTable.count(); ++row)
            if (GetRowValue(Tables().ParameterTable, row, kDriveValueColumn) != Currency::fromWhole(5000 + row))
                rows << row;
        return rows;
    }

    RecordingEditHooks hooks;
    RecordingWriter writer;
    // Its line scheduler is held while the dialog is shown.
    DriveSession session{m_waiter, m_prompt};
    TGroupPrm2 dialog{nullptr, m_prompt, &writer, hooks.make()};

    const PollingState &pollingState() const { return session.polling(); }
    DialogDriver ui{dialog};
};

// ---- Dependency rows ----------------------------------------------------------------------------

struct OrderCase
{
    const char *name;
    int edited;
    QList<TDependencyIndex> unbound;
    QList<int> sent;
};

class WriteOrderTest : public HandTableTest, public ::testing::WithParamInterface<OrderCase>
{
};

// The parameters a value depends on go first, from the scratch column (without refusal messages),
// then the edited parameter with the value just saved; only the rows written change in the drive
// column.
TEST_P(WriteOrderTest, DependenciesFirstThenTheEditedRow)
{
    const OrderCase &c = GetParam();
    for (const TDependencyIndex index : c.unbound)
        bind(index, -1);
    writeRow(c.edited, QStringLiteral("30"));

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(writer.checks, QList<int>{1});
    EXPECT_EQ(writer.cancelClears, 1);
    EXPECT_EQ(writer.hides, 1);
    EXPECT_EQ(writer.rowsSent(), c.sent);
    for (int i = 0; i < writer.calls.size(); ++i) {
        const TransmitCall &call = writer.calls.at(i);
        const bool edited = call.row == c.edited;
        EXPECT_EQ(call.column, kScratchColumn);
        EXPECT_EQ(call.showMessages, edited) << "row " << call.row;
        EXPECT_EQ(call.value, edited ? 30_cy : activeValue(call.row)) << "row " << call.row;
    }
    EXPECT_EQ(activeValue(c.edited), 30_cy);
    QList<int> sorted = c.sent;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(driveColumnChanges(), sorted);
    EXPECT_EQ(columnValue(c.edited, kDriveValueColumn), 30_cy);
    EXPECT_TRUE(params().row(c.edited)->Refresh_Prm);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WriteOrderTest,
    ::testing::Values(OrderCase{"MotorFla", kFla, {}, {kCt, kFrame, kTurns, kServiceFactor, kFla}},
                      OrderCase{"MotorFlaWithUnboundDependencies", kFla, {deiFrameRating, deiNumberOfTurnsThroughCt},
                                {kCt, kServiceFactor, kFla}},
                      OrderCase{"Temperature", kTemp, {}, {kUnits, kTemp}},
                      OrderCase{"TemperatureWithoutUnitParameter", kTemp, {deiTemperatureUnits}, {kTemp}},
                      OrderCase{"PlainNumber", kPlain, {}, {kPlain}},
                      OrderCase{"CtValueItself", kCt, {}, {kCt}}),
    [](const auto &info) { return std::string(info.param.name); });

struct FailureCase
{
    const char *name;
    int row;                          // the row that fails
    RecordingWriter::Answer answer;
    QList<int> sent;
    Currency activeAfter;             // of the FLA
    bool refused;
};

class WriteFailureTest : public HandTableTest, public ::testing::WithParamInterface<FailureCase>
{
};

// A dependency the drive cannot take now is passed over; one that fails stops the write; the FLA
// refused by the drive takes its value from before the dialog back.
TEST_P(WriteFailureTest, StopsOrTakesTheValueBack)
{
    const FailureCase &c = GetParam();
    writer.answers[c.row] = c.answer;
    writeRow(kFla, QStringLiteral("30"));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(writer.rowsSent(), c.sent);
    EXPECT_EQ(activeValue(kFla), c.activeAfter);
    EXPECT_EQ(transferState().SingleTransmitRefused, c.refused);
    EXPECT_EQ(projectState().ProjectModified, !c.refused);
    EXPECT_TRUE(params().row(kFla)->Refresh_Prm);
    EXPECT_EQ(columnValue(kFla, kDriveValueColumn), c.answer == RecordingWriter::Answer::Skip ? 30_cy : 5005_cy);
    EXPECT_EQ(writer.hides, 1);
    EXPECT_TRUE(ui.button("ESCCANCEL")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteFailureTest,
    ::testing::Values(
        FailureCase{"DependencySkipped", kFrame, RecordingWriter::Answer::Skip, {kCt, kFrame, kTurns, kServiceFactor, kFla}, 30_cy, false},
        FailureCase{"DependencyFailed", kFrame, RecordingWriter::Answer::Fail, {kCt, kFrame}, 30_cy, false},
        FailureCase{"DependencyDeclined", kCt, RecordingWriter::Answer::Fail, {kCt}, 30_cy, false},
        FailureCase{"EditedRowFailed", kFla, RecordingWriter::Answer::Fail, {kCt, kFrame, kTurns, kServiceFactor, kFla}, 30_cy, false},
        FailureCase{"EditedRowRefused", kFla, RecordingWriter::Answer::Refuse, {kCt, kFrame, kTurns, kServiceFactor, kFla}, 20_cy, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(HandTableTest, DriveCheckRefusedSendsNothingAndKeepsTheSavedValue)
{
    writer.checkAnswer = false;
    writeRow(kPlain, QStringLiteral("12"));
    EXPECT_TRUE(writer.calls.isEmpty());
    EXPECT_EQ(activeValue(kPlain), 12_cy);
    EXPECT_TRUE(driveColumnChanges().isEmpty());
    EXPECT_TRUE(params().row(kPlain)->Refresh_Prm);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(HandTableTest, LinkGoneAtWriteSaysTheValueWasSavedButNotWritten)
{
    writer.online = true;
    ui.open(kPlain);
    ui.type(QStringLiteral("12"));
    writer.online = false; // the link went down after the dialog offered the write
    m_prompt.expect(QStringLiteral("saved, but it was not written to the Q740"));
    ui.press("WriteToDrive");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(activeValue(kPlain), 12_cy);
    EXPECT_TRUE(writer.checks.isEmpty());
    EXPECT_TRUE(writer.calls.isEmpty());
    EXPECT_TRUE(driveColumnChanges().isEmpty());
}

TEST_F(HandTableTest, ButtonsAreDisabledWhileTheWriteRuns)
{
    QList<bool> enabled;
    writer.onTransmit = [&](int) {
        for (const char *name : {"WriteToDrive", "SavePrmButton", "ESCCANCEL", "btnDefault"})
            enabled << ui.button(name)->isEnabled();
    };
    writeRow(kPlain, QStringLiteral("12"));
    EXPECT_EQ(enabled, QList<bool>({false, false, false, false}));
    for (const char *name : {"WriteToDrive", "SavePrmButton", "ESCCANCEL", "btnDefault"})
        EXPECT_TRUE(ui.button(name)->isEnabled()) << name;
}

// Write pressed by its shortcut, the focus still in the box: the value in the box is the one sent,
// never the scratch value of before.
TEST_F(HandTableTest, WriteSendsTheValueInTheBox)
{
    writer.online = true;
    ui.open(kFla);
    ui.type(QStringLiteral("44.4"));
    EXPECT_EQ(columnValue(kFla, kScratchColumn), 20_cy);
    ui.pressWithoutLeaving("WriteToDrive");
    ASSERT_FALSE(writer.calls.isEmpty());
    EXPECT_EQ(writer.calls.last().row, kFla);
    EXPECT_EQ(writer.calls.last().value, 44.4_cy);
    EXPECT_EQ(activeValue(kFla), 44.4_cy);
}

// A German user pasting the grid's old "12.5": the "." is dropped as before, but a hint says so
// and the "125" left in the box is neither saved nor written.
TEST_F(HandTableTest, DroppedForeignSeparatorShowsAHintAndKeepsTheValue)
{
    const ScopedNumberFormat german{germanFormat()};
    for (const bool online : {false, true}) {
        SCOPED_TRACE(online ? "Write" : "Save");
        writer.online = online;
        ui.open(kFla);
        ui.type(QStringLiteral("12.5"));
        EXPECT_EQ(ui.edit()->text(), QStringLiteral("125"));
        auto *hint = dialog.findChild<QLabel *>(QStringLiteral("DecimalSeparatorHint"));
        ASSERT_NE(hint, nullptr);
        EXPECT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->text(), QStringLiteral("Use , as the decimal separator"));
        const char *button = online ? "WriteToDrive" : "SavePrmButton";
        ui.press(button);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(hint->isVisible());
        EXPECT_TRUE(writer.calls.isEmpty());
        EXPECT_EQ(activeValue(kFla), 20_cy);

        ui.type(QStringLiteral("12,5"));
        EXPECT_FALSE(hint->isVisible());
        ui.press(button);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(activeValue(kFla), 12.5_cy);
        SetParameterValue(params(), kFla, driveState().ControlModeColumn, 20_cy, false);
    }
    ASSERT_FALSE(writer.calls.isEmpty());
    EXPECT_EQ(writer.calls.last().row, kFla);
    EXPECT_EQ(writer.calls.last().value, 12.5_cy);
}

// The hint up, then a number out of range: the press that leaves the box puts the limit there and
// shows the range's note; the hint goes with the value it was about, so the next press stores the
// limit.
TEST_F(HandTableTest, ALimitPutIntoTheBoxEndsTheSeparatorHint)
{
    const ScopedNumberFormat german{germanFormat()};
    for (const bool online : {false, true}) {
        SCOPED_TRACE(online ? "Write" : "Save");
        writer.online = online;
        ui.open(kFla);
        ui.type(QStringLiteral("12.5"));
        auto *hint = dialog.findChild<QLabel *>(QStringLiteral("DecimalSeparatorHint"));
        auto *note = dialog.findChild<QLabel *>(QStringLiteral("RangeNote"));
        ASSERT_TRUE(hint && note);
        ASSERT_TRUE(hint->isVisible());
        ui.type(QStringLiteral("99999"));
        ASSERT_TRUE(hint->isVisible()) << "typing on without the separator keeps the hint";

        const char *button = online ? "WriteToDrive" : "SavePrmButton";
        ui.press(button);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(note->isVisible());
        EXPECT_FALSE(hint->isVisible());
        EXPECT_EQ(activeValue(kFla), 20_cy) << "the first press only shows what the value became";
        ui.press(button);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(activeValue(kFla), 1000_cy);
        SetParameterValue(params(), kFla, driveState().ControlModeColumn, 20_cy, false);
    }
    ASSERT_FALSE(writer.calls.isEmpty());
    EXPECT_EQ(writer.calls.last().row, kFla);
    EXPECT_EQ(writer.calls.last().value, 1000_cy);
}

TEST_F(HandTableTest, ReadOnlyRowIsNotWritten)
{
    params().row(kPlain)->MONITOR_ONLY = true;
    writer.online = true;
    ui.open(kPlain);
    EXPECT_FALSE(ui.edit()->isEnabled());
    m_prompt.expect(QStringLiteral("This parameter cannot be changed through this program."));
    ui.press("WriteToDrive");
    EXPECT_TRUE(writer.calls.isEmpty());
    EXPECT_EQ(activeValue(kPlain), 10_cy);
    EXPECT_FALSE(projectState().ProjectModified);
}

TEST_F(HandTableTest, WideValueIsWrittenWithItsContinuationRow)
{
    writeRow(kLong, QStringLiteral("100000"));
    ASSERT_EQ(writer.rowsSent(), QList<int>{kLong});
    EXPECT_EQ(writer.calls.first().value, 100000_cy);
    EXPECT_EQ(columnValue(kLong, kScratchColumn), 100000_cy);
    EXPECT_EQ(driveColumnChanges(), QList<int>({kLong, kLongHigh}));
    EXPECT_EQ(GetRowValue(params(), kLongHigh, kDriveValueColumn), 1_cy); // 100000 = 0x186A0
    EXPECT_EQ(GetRowValue(params(), kLong, kDriveValueColumn), Currency::fromWhole(0x86A0));
}

// ---- Temperature unit ----------------------------------------------------------------------------

struct UnitCase
{
    const char *name;
    int unit;                    // item picked
    bool codes;                  // the list items carry unit codes
    QList<Currency> after;       // kTemp, kTempOff, kTempFine, kTempLimit
};

class UnitChangeTest : public HandTableTest, public ::testing::WithParamInterface<UnitCase>
{
};

// Saving another temperature unit converts every temperature of the active column (those at
// their disabled value excepted) and limits it to the new unit's range; list items without unit
// codes convert nothing.
TEST_P(UnitChangeTest, SaveConvertsTheTemperatures)
{
    const UnitCase &c = GetParam();
    if (!c.codes)
        params().row(kUnits)->ValueSTR.Units = {ttuNone, ttuNone, ttuNone};
    ui.open(kUnits);
    ui.pick(c.unit);
    ui.press("SavePrmButton");
    EXPECT_EQ(activeValue(kUnits), Currency::fromWhole(c.unit));
    const QList<Currency> after = {activeValue(kTemp), activeValue(kTempOff), activeValue(kTempFine),
                                   activeValue(kTempLimit)};
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(projectState().ProjectModified, c.unit != 0);
}

INSTANTIATE_TEST_SUITE_P(
    Units, UnitChangeTest,
    ::testing::Values(UnitCase{"Fahrenheit", 1, true, {104_cy, kDisabled, 99.23_cy, 200_cy}},
                      UnitCase{"Kelvin", 2, true, {313.15_cy, kDisabled, 310.5_cy, 373.15_cy}},
                      UnitCase{"SameUnit", 0, true, {40_cy, kDisabled, 37.35_cy, 100_cy}},
                      UnitCase{"WithoutUnitCodes", 1, false, {40_cy, kDisabled, 37.35_cy, 100_cy}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(HandTableTest, UnitChangeThenDefaultThenCancelChangesNothing)
{
    ui.open(kUnits);
    ui.pick(1);
    ui.press("btnDefault");
    ui.press("ESCCANCEL");
    EXPECT_EQ(activeValue(kUnits), 0_cy);
    EXPECT_EQ(activeValue(kTemp), 40_cy);
    EXPECT_EQ(activeValue(kTempFine), 37.35_cy);
    EXPECT_FALSE(projectState().ProjectModified);
}

TEST_F(HandTableTest, DefaultAfterAUnitChangeSavesTheDefaultUnitConverted)
{
    // The project holds Fahrenheit; the unit's default is Celsius.
    SetParameterValue(params(), kUnits, 0, 1_cy, false);
    SetParameterValue(params(), kTemp, 0, 104_cy, false);
    ui.open(kUnits);
    ui.pick(2);
    ui.press("btnDefault");
    EXPECT_EQ(SelectedComboTag(ui.combo(), -1), 0);
    ui.press("SavePrmButton");
    EXPECT_EQ(activeValue(kUnits), 0_cy);
    EXPECT_EQ(activeValue(kTemp), 40_cy);
}

TEST_F(HandTableTest, UnitRefusedByTheDriveTakesTheConversionBackToo)
{
    writer.answers[kUnits] = RecordingWriter::Answer::Refuse;
    writer.online = true;
    ui.open(kUnits);
    ui.pick(1);
    ui.press("WriteToDrive");
    EXPECT_EQ(writer.rowsSent(), QList<int>{kUnits});
    EXPECT_EQ(writer.calls.first().value, 1_cy);
    EXPECT_EQ(activeValue(kUnits), 0_cy);
    EXPECT_EQ(activeValue(kTemp), 40_cy);
    EXPECT_EQ(activeValue(kTempLimit), 100_cy);
    EXPECT_FALSE(projectState().ProjectModified);
}

TEST(TemperatureConversion, ExactToTheLastDecimal)
{
    struct Case
    {
        Currency value;
        quintptr from;
        quintptr to;
        std::optional<Currency> expected;
    };
    const Case cases[] = {
        {100_cy, ttuCelsius, ttuFahrenheit, 212_cy},
        {-40_cy, ttuFahrenheit, ttuCelsius, -40_cy},
        {Currency::fromRaw(1), ttuFahrenheit, ttuCelsius, Currency::fromRaw(-177777)},
        {0_cy, ttuKelvin, ttuFahrenheit, -459.67_cy},
        {98.6_cy, ttuFahrenheit, ttuKelvin, 310.15_cy},
        {25_cy, ttuCelsius, ttuCelsius, 25_cy},
        {25_cy, ttuCelsius, ttuNone, std::nullopt},
        {25_cy, 7, ttuCelsius, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ConvertTemperature(c.value, c.from, c.to), c.expected) << c.from << "->" << c.to;
}

} // namespace
} // namespace q740::test
