#include "ModelFixture.h"

namespace q740::test {
namespace {

// A small pump table as the built-in definitions give it: the pressure rows come with divisor 1
// and the unit of the definition, before any unit dependency has been applied.
class UnitDependencyTest : public ModelTest
{
protected:
    enum Row {
        Selection = 1, // 23-20: 0 pressure unit setting, 1 percentage setting
        Units,         // 23-36: 0 PSI, 1 inchWc, 2 Bar, 3 Pa
        Tolerance,     // 23-09, Pressure01
        Leakage,       // 23-38, Pressure06
        Operation,     // 23-02, unit follows the pump units (type 33)
        AlternationSelection, // 23-72
        Alternation,   // 23-29 (type 32)
    };

    void SetUp() override
    {
        addListRow(params(), {0, 1}, 1_cy);
        addListRow(params(), {0, 1, 2, 3}, 0_cy);
        addPressure(QStringLiteral("%"), 5_cy);
        addPressure(QStringLiteral("PSI"), 1_cy);
        RowSpec operation;
        operation.editType = PrmEditType::PumpUnits;
        operation.divisor = 100_cy;
        operation.minimum = 1_cy;
        operation.maximum = 650_cy;
        operation.unit = QStringLiteral("PSI");
        operation.value = 4_cy;
        addRow(params(), operation);
        addListRow(params(), {0, 1}, 0_cy);
        RowSpec alternation;
        alternation.editType = PrmEditType::AlternationTime;
        alternation.maximum = 240_cy;
        alternation.unit = QStringLiteral("Hr");
        alternation.value = 3_cy;
        addRow(params(), alternation);

        bind(deiPumpUnitSelection, Selection);
        bind(deiPumpUnits, Units);
        bind(deiPressure01, Tolerance);
        bind(deiPressure06, Leakage);
        bind(deiPressure08, Operation);
        bind(deiAlternationTimeSelection, AlternationSelection);
    }

    void addPressure(const QString &unit, Currency value)
    {
        RowSpec shape;
        shape.editType = PrmEditType::PumpPressure;
        shape.minimum = 1_cy;
        shape.maximum = 65000_cy;
        shape.unit = unit;
        shape.value = value;
        addRow(params(), shape);
    }

    // Stores a unit parameter in every control-mode column, as a file or a read would.
    void setEverywhere(int row, Currency value)
    {
        for (int column = 0; column <= 3; ++column)
            SetRowValue(params(), row, column, value, false);
    }

    Currency value(int row, int column = 0) { return GetRowValue(params(), row, column); }
    QString unit(int row, int column = 0) { return GetParameterUnitText(params(), row, column); }
};

TEST_F(UnitDependencyTest, PercentSelectionGivesPercentScaling)
{
    RefreshUnitDependencies();
    EXPECT_EQ(unit(Tolerance), QStringLiteral("%"));
    EXPECT_EQ(GetParameterDivisor(params(), Tolerance), 1_cy);
    EXPECT_EQ(GetParameterMaximum(params(), Tolerance, 0), 100_cy);
    EXPECT_EQ(GetParameterMinimum(params(), Tolerance, 0), 0_cy);
    EXPECT_EQ(GetParameterMaximum(params(), Leakage, 0), 10_cy);
    EXPECT_EQ(value(Tolerance, kDefaultColumn), 5_cy);
    EXPECT_EQ(value(Leakage, kDefaultColumn), 1_cy);
    // The rows' own range records follow the active column for everything that reads them directly.
    EXPECT_EQ(GetRangeUnit(params().row(Tolerance)->Range_Step), QStringLiteral("%"));
    EXPECT_EQ(GetRangeValue(params().row(Leakage)->Range_Step, rkMaximum), 10_cy);
    EXPECT_TRUE(params().row(Tolerance)->Refresh_Prm);
}

// The user picks the pressure unit setting while the pump units hold PSI: the pressure rows
// change to hundredths of PSI, range 0 to 650 (65 for the leakage restart), and because their unit
// changed they take their new defaults.
TEST_F(UnitDependencyTest, UserEditToPressureUnitsTakesTheNewDefaults)
{
    RefreshUnitDependencies();
    SetRowValue(params(), Tolerance, 0, 12_cy, true);
    SetRowValue(params(), Selection, 0, 0_cy, true);
    RecalcUnitDependencies(UnitChange::UserEdit);

    EXPECT_EQ(GetParameterDivisor(params(), Tolerance), 100_cy);
    EXPECT_EQ(GetParameterMaximum(params(), Tolerance, 0), 650_cy);
    EXPECT_EQ(GetParameterMaximum(params(), Leakage, 0), 65_cy);
    EXPECT_EQ(unit(Tolerance), QStringLiteral("PSI"));
    EXPECT_EQ(value(Tolerance), 0.5_cy);
    EXPECT_EQ(value(Leakage), 0.1_cy);
    EXPECT_EQ(value(Tolerance, kDefaultColumn), 0.5_cy);
    EXPECT_EQ(GetParameterDecimals(params(), Tolerance), 2);
    // Only the active column is an edit; the other columns keep their values.
    EXPECT_EQ(value(Tolerance, 1), 5_cy);

    // Back to percent: the unit changes again, so the percent defaults return.
    SetRowValue(params(), Tolerance, 0, 3.5_cy, true);
    SetRowValue(params(), Selection, 0, 1_cy, true);
    RecalcUnitDependencies(UnitChange::UserEdit);
    EXPECT_EQ(unit(Tolerance), QStringLiteral("%"));
    EXPECT_EQ(value(Tolerance), 5_cy);
    EXPECT_EQ(value(Leakage), 1_cy);
}

TEST_F(UnitDependencyTest, UserEditOfThePumpUnitsAlone)
{
    setEverywhere(Selection, 0_cy);
    RecalcUnitDependencies();
    SetRowValue(params(), Tolerance, 0, 3_cy, true);
    // A user edit that leaves the unit as it is keeps the value.
    RecalcUnitDependencies(UnitChange::UserEdit);
    EXPECT_EQ(value(Tolerance), 3_cy);
    SetRowValue(params(), Units, 0, 2_cy, true);
    RecalcUnitDependencies(UnitChange::UserEdit);
    EXPECT_EQ(unit(Tolerance), QStringLiteral("BAR"));
    EXPECT_EQ(value(Tolerance), 0.5_cy);
}

// A project file brings the unit parameters and the pressures in their units: nothing is scaled
// or replaced by a default.
TEST_F(UnitDependencyTest, BulkLoadKeepsTheValuesThatArrived)
{
    RefreshUnitDependencies(); // the program was in percent
    setEverywhere(Selection, 0_cy);
    setEverywhere(Units, 2_cy);
    setEverywhere(Tolerance, 3_cy);
    setEverywhere(Leakage, 60_cy);
    RecalcUnitDependencies();
    EXPECT_EQ(value(Tolerance), 3_cy);
    EXPECT_EQ(value(Leakage), 60_cy);
    EXPECT_EQ(unit(Tolerance), QStringLiteral("BAR"));
    EXPECT_EQ(unit(Operation), QStringLiteral("BAR"));
    EXPECT_TRUE(IsValueInRange(params(), Tolerance, 0, value(Tolerance)));
    EXPECT_TRUE(IsValueInRange(params(), Leakage, 0, value(Leakage)));
    EXPECT_FALSE(IsValueInRange(params(), Leakage, 0, 65.01_cy)); // the leakage restart's own limit
    EXPECT_EQ(ClampParameterValue(params(), Leakage, 0, 100_cy), 65_cy);
    const ValueWord word = ValueToRegister(params(), Tolerance, 0);
    EXPECT_TRUE(word.ok());
    EXPECT_EQ(word.Word, 300);
}

// A drive read: the words arrive in register order, the pressure before its unit parameters. The
// pressure is scaled with the drive's own units, in the drive column, whatever the program holds.
TEST_F(UnitDependencyTest, DriveReadScalesWithTheUnitsOfTheSameRead)
{
    RefreshUnitDependencies(); // the program is in percent
    SetRowValue(params(), Selection, kDriveValueColumn, 1_cy, false); // so was the last read
    const QList<RowWord> words = {{Tolerance, 300}, {Leakage, 6000}, {Selection, 0}, {Units, 2}};
    EXPECT_EQ(StoreRegisterWords(params(), kDriveValueColumn, words), 4);
    EXPECT_EQ(value(Tolerance, kDriveValueColumn), 3_cy);
    EXPECT_EQ(value(Leakage, kDriveValueColumn), 60_cy);
    EXPECT_EQ(unit(Tolerance, kDriveValueColumn), QStringLiteral("BAR"));
    EXPECT_EQ(GetParameterValueText(params(), Tolerance, kDriveValueColumn), QStringLiteral("3.00"));
    // The program's own column still reads as percent.
    EXPECT_EQ(unit(Tolerance), QStringLiteral("%"));
    EXPECT_EQ(value(Tolerance), 5_cy);
    // Sending the drive column gives back the words that were read.
    EXPECT_EQ(ValueToRegister(params(), Tolerance, kDriveValueColumn).Word, 300);
    EXPECT_EQ(ValueToRegister(params(), Leakage, kDriveValueColumn).Word, 6000);

    // Copying the drive column into the program keeps the values and brings their units along.
    for (int row = 1; row <= params().count(); ++row)
        CopyRowValue(params(), row, kDriveValueColumn, 0, true);
    RecalcUnitDependencies();
    EXPECT_EQ(value(Tolerance), 3_cy);
    EXPECT_EQ(unit(Tolerance), QStringLiteral("BAR"));
    EXPECT_TRUE(projectState().ProjectModified);
}

TEST_F(UnitDependencyTest, FollowingUnitTexts)
{
    setEverywhere(Units, 3_cy);
    RefreshUnitDependencies();
    EXPECT_EQ(unit(Operation), QStringLiteral("Pa"));
    EXPECT_EQ(GetRangeUnit(params().row(Operation)->Range_Step), QStringLiteral("Pa"));
    EXPECT_EQ(unit(Alternation), QStringLiteral("Hr"));
    SetRowValue(params(), AlternationSelection, 1, 1_cy, false);
    EXPECT_EQ(unit(Alternation, 1), QStringLiteral("Min"));
    EXPECT_EQ(unit(Alternation, 0), QStringLiteral("Hr"));
    driveState().ControlModeColumn = 1;
    RefreshUnitDependencies();
    EXPECT_EQ(GetRangeUnit(params().row(Alternation)->Range_Step), QStringLiteral("Min"));
    EXPECT_EQ(unit(Alternation, kScratchColumn), QStringLiteral("Min")); // scratch follows the active column
}

TEST_F(UnitDependencyTest, UnitParametersWithoutItemsLeaveTheRowsAlone)
{
    params().row(Selection)->ValueSTR.Clear();
    params().row(Units)->ValueSTR.Clear();
    params().row(AlternationSelection)->ValueSTR.Clear();
    RecalcUnitDependencies(UnitChange::UserEdit);
    EXPECT_EQ(unit(Leakage), QStringLiteral("PSI"));
    EXPECT_EQ(GetParameterDivisor(params(), Leakage), 1_cy);
    EXPECT_EQ(value(Leakage), 1_cy);
    EXPECT_EQ(unit(Operation), QStringLiteral("PSI"));
    EXPECT_EQ(unit(Alternation), QStringLiteral("Hr"));
}

TEST_F(UnitDependencyTest, AfterABuildThePressuresTakeTheDefaultsOfTheirSelection)
{
    setEverywhere(Selection, 0_cy);
    SetRowValue(params(), Selection, kDriveValueColumn, 1_cy, false);
    ApplyUnitDefaults(true);
    EXPECT_EQ(value(Tolerance, 0), 0.5_cy);
    EXPECT_EQ(value(Tolerance, 3), 0.5_cy);
    EXPECT_EQ(value(Tolerance, kDriveValueColumn), 5_cy); // the drive column is in percent
    EXPECT_EQ(value(Leakage, 0), 0.1_cy);
    EXPECT_EQ(value(Leakage, kDefaultColumn), 0.1_cy);
    EXPECT_EQ(unit(Leakage), QStringLiteral("PSI"));
}

TEST_F(UnitDependencyTest, PressureDefaultsByRowAndVersion)
{
    // Re-bind the tolerance row in turn to each pressure identity.
    struct DefaultCase
    {
        TDependencyIndex index;
        int version;
        Currency pressure;
        Currency percent;
    };
    const DefaultCase cases[] = {{deiPressure01, 0, 0.5_cy, 5_cy},  {deiPressure02, 0, 5_cy, 50_cy},
                                 {deiPressure03, 0, 0.5_cy, 5_cy},  {deiPressure04, 0, 0.1_cy, 1_cy},
                                 {deiPressure05, 4, 0.1_cy, 5_cy},  {deiPressure05, 5, 0.5_cy, 5_cy},
                                 {deiPressure07, 0, 0.5_cy, 5_cy},  {deiPressure09, 0, 5_cy, 5_cy}};
    bind(deiPressure01, -1);
    for (const DefaultCase &c : cases) {
        SCOPED_TRACE(int(c.index));
        bind(c.index, Tolerance);
        driveState().SoftwareVersionIndex = c.version;
        setEverywhere(Selection, 0_cy);
        RefreshUnitDependencies();
        EXPECT_EQ(value(Tolerance, kDefaultColumn), c.pressure);
        setEverywhere(Selection, 1_cy);
        RefreshUnitDependencies();
        EXPECT_EQ(value(Tolerance, kDefaultColumn), c.percent);
        bind(c.index, -1);
    }
}

TEST(PumpUnitNameTest, Names)
{
    EXPECT_EQ(PumpPressureUnitName(0), QStringLiteral("PSI"));
    EXPECT_EQ(PumpPressureUnitName(1), QStringLiteral("inW"));
    EXPECT_EQ(PumpPressureUnitName(2), QStringLiteral("BAR"));
    EXPECT_EQ(PumpPressureUnitName(3), QStringLiteral("Pa"));
    EXPECT_EQ(PumpPressureUnitName(4), QString());
    EXPECT_EQ(PumpPressureUnitName(-1), QString());
}

} // namespace
} // namespace q740::test
