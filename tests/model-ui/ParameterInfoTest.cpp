/*
 * Tests BuildParameterInfo, which fills a parameter_info from one row record and a mode that
 * chooses which value is shown. Rows are built with the fixture's addRow and addListRow, and
 * infoOf runs the build. The tests check the number, title, address, range, value, unit, search
 * text and list item. Parameterised suites cover the value text per edit type, the value chosen
 * per mode, and the list item found for a value within the row's range.
 */
#include "model/ModelFixture.h"
#include "model/VarDriveDisplay.h"

namespace q740::test {
namespace {

// The argument is the value shown in the pivArgument mode.
parameter_info infoOf(const PRM_REC &record, int mode, Currency argument = {})
{
    parameter_info info;
    BuildParameterInfo(record, mode, info, argument);
    return info;
}

TEST_F(ModelTest, InfoNamesTheParameterItsAddressRangeAndUnit)
{
    RowSpec shape;
    shape.divisor = 100_cy;
    shape.minimum = -10_cy;
    shape.maximum = 300_cy;
    shape.unit = QStringLiteral("Hz");
    shape.value = 12.5_cy;
    PRM_REC &record = addRow(params(), shape);
    // Prm_Addr shows the address in decimal and then in hex: 0x0A05 is 2565, so it reads 2565
    // (0A05h).
    record.PRMADDR = 0x0A05;

    const parameter_info info = infoOf(record, pivActive);
    EXPECT_EQ(info.Prm_Number, QStringLiteral("00-01"));
    EXPECT_EQ(info.Prm_Title, QStringLiteral("Row 1"));
    EXPECT_EQ(info.Prm_Addr, QStringLiteral("2565 (0A05h)"));
    EXPECT_EQ(info.Prm_Display, 1);
    // A divisor of 100 gives two digits, so the minimum, maximum and value all show two decimals:
    // -10 as -10.00 and 12.5 as 12.50.
    EXPECT_EQ(info.Number_of_Digits, 2);
    EXPECT_EQ(info.Prm_Multiplier, 100_cy);
    EXPECT_EQ(info.strMinValue, QStringLiteral("-10.00"));
    EXPECT_EQ(info.strMaxValue, QStringLiteral("300.00"));
    EXPECT_EQ(info.Prm_Value, QStringLiteral("12.50"));
    EXPECT_EQ(info.Prm_Actual_Value, QStringLiteral("12.50"));
    EXPECT_EQ(info.PrmRealActualValue, 12.5_cy);
    EXPECT_EQ(info.Prm_Unit, QStringLiteral("Hz"));
    EXPECT_EQ(info.Prm_Unit_wSp, QStringLiteral(" Hz"));
    // The search text joins number, title, value and unit, each followed by one space. That is why
    // the empty unit below leaves two trailing spaces.
    EXPECT_EQ(info.Prm_Search_Str, QStringLiteral("00-01 Row 1 12.50 Hz "));
    EXPECT_EQ(info.Prm_Select_Index, 0) << "no list item lies within the range";

    // A monitor-only row shows with Prm_Display 2 instead of 1. Once the unit is cleared, both
    // unit texts are empty.
    record.MONITOR_ONLY = true;
    SetRangeUnit(record.Range_Step, QString());
    const parameter_info readOnly = infoOf(record, pivActive);
    EXPECT_EQ(readOnly.Prm_Display, 2);
    EXPECT_EQ(readOnly.Prm_Unit, QString());
    EXPECT_EQ(readOnly.Prm_Unit_wSp, QString());
    EXPECT_EQ(readOnly.Prm_Search_Str, QStringLiteral("00-01 Row 1 12.50  "));

    // A copy of the row gives the same record.
    const PRM_REC copy = record;
    EXPECT_EQ(infoOf(copy, pivActive).Prm_Search_Str, readOnly.Prm_Search_Str);
}

TEST_F(ModelTest, InfoTakesItsUnitFromTheTableWhereTheUnitFollowsAnotherParameter)
{
    addListRow(params(), {0, 1}); // row 1: the temperature unit, 0 Celsius and 1 Fahrenheit
    // Binds the temperature-unit identity to row 1, the list row above, so that row's value
    // chooses the unit.
    bind(deiTemperatureUnits, 1);
    RowSpec shape;
    shape.editType = PrmEditType::Temperature;
    shape.maximum = 100_cy;
    PRM_REC &record = addRow(params(), shape);
    // There is one range per unit, and the info takes the unit of the range that row 1's value
    // selects. It gives C for 0, and F once SetRowValue sets 1.
    record.Range_Step.Ranges = {{0_cy, 100_cy, QStringLiteral("C")}, {32_cy, 212_cy, QStringLiteral("F")}};
    EXPECT_EQ(infoOf(record, pivActive).Prm_Unit, QStringLiteral("C"));
    SetRowValue(params(), 1, 0, 1_cy, false);
    EXPECT_EQ(infoOf(record, pivActive).Prm_Unit, QStringLiteral("F"));
}

struct ValueTextCase
{
    const char *name;
    quint8 editType;
    Currency divisor;
    Currency value;
    const char *text;
};

class InfoValueTextTest : public ModelTest, public ::testing::WithParamInterface<ValueTextCase>
{
};

TEST_P(InfoValueTextTest, ShowsTheValueByTheKindOfParameter)
{
    const ValueTextCase &c = GetParam();
    RowSpec shape;
    shape.editType = c.editType;
    shape.divisor = c.divisor;
    // A minimum of -65535 keeps every case's value inside the range, including the negative
    // -1.235.
    shape.minimum = -65535_cy;
    shape.value = c.value;
    const parameter_info info = infoOf(addRow(params(), shape), pivActive);
    EXPECT_EQ(info.Prm_Value, QString::fromUtf8(c.text));
    // The real value stays unrounded even where the text is rounded.
    EXPECT_EQ(info.PrmRealActualValue, c.value);
}

// Number rows show no thousands grouping, so 6000 at divisor 10 is 6000.0. They round half away
// from zero, so -1.235 at two digits is -1.24. A time of day of 1229.5 rounds to 1230 and shows as
// 12:30, and 90 minutes shows as 01:30.
INSTANTIATE_TEST_SUITE_P(
    Kinds, InfoValueTextTest,
    ::testing::Values(ValueTextCase{"Date", PrmEditType::Date, 1_cy, Currency::fromWhole(0x3265), "25.03.05"},
                      ValueTextCase{"TimeOfDay", PrmEditType::TimeOfDay, 1_cy, 1230_cy, "12:30"},
                      ValueTextCase{"TimeOfDayRoundsHalfAway", PrmEditType::TimeOfDay, 1_cy, 1229.5_cy, "12:30"},
                      ValueTextCase{"Minutes", PrmEditType::Minutes, 1_cy, 90_cy, "01:30"},
                      ValueTextCase{"PlainWithoutGrouping", PrmEditType::Number, 10_cy, 6000_cy, "6000.0"},
                      ValueTextCase{"RoundedHalfAway", PrmEditType::Number, 100_cy, -1.235_cy, "-1.24"},
                      ValueTextCase{"Whole", PrmEditType::Number, 1_cy, 65535_cy, "65535"}),
    [](const auto &info) { return std::string(info.param.name); });

struct ModeCase
{
    const char *name;
    int mode;
    const char *text;
};

class InfoModeTest : public ModelTest, public ::testing::WithParamInterface<ModeCase>
{
};

TEST_P(InfoModeTest, ShowsTheValueTheModeNames)
{
    const ModeCase &c = GetParam();
    // With control mode column 2, the active value is the one in column 2.
    driveState().ControlModeColumn = 2;
    PRM_REC &record = addRow(params(), RowSpec{});
    // Column n holds 10 + n, so the shown number identifies the column read: 12 for the active
    // column 2, and 17, 18 and 19 in the drive, default and scratch modes.
    for (int column = 0; column < kValueColumns; ++column)
        record.Value_Index[size_t(column)] = Currency::fromWhole(10 + column);
    const parameter_info info = infoOf(record, c.mode, 55_cy);
    EXPECT_EQ(info.Prm_Value, QString::fromUtf8(c.text));
    // The real value is the shown whole number, or zero where nothing is shown.
    EXPECT_EQ(info.PrmRealActualValue, info.Prm_Value.isEmpty() ? Currency() : Currency::fromWhole(info.Prm_Value.toInt()));
}

// An unknown mode shows 0, while pivNone shows nothing.
INSTANTIATE_TEST_SUITE_P(Modes, InfoModeTest,
                         ::testing::Values(ModeCase{"Active", pivActive, "12"}, ModeCase{"None", pivNone, ""},
                                           ModeCase{"Argument", pivArgument, "55"}, ModeCase{"Drive", pivDrive, "17"},
                                           ModeCase{"Default", pivDefault, "18"}, ModeCase{"Scratch", pivScratch, "19"},
                                           ModeCase{"Unknown", 6, "0"}),
                         [](const auto &info) { return std::string(info.param.name); });

struct SelectCase
{
    const char *name;
    Currency value;
    Currency minimum;
    Currency maximum;
    int index;
    const char *item;
};

class InfoListItemTest : public ModelTest, public ::testing::WithParamInterface<SelectCase>
{
};

// Items 0 to 5; the index counts only the items within the range.
TEST_P(InfoListItemTest, FindsTheItemAmongThoseWithinTheRange)
{
    const SelectCase &c = GetParam();
    // The list row holds items 0 to 5 and the value under test. The range set next narrows which
    // items count.
    PRM_REC &record = addListRow(params(), {0, 1, 2, 3, 4, 5}, c.value);
    SetRangeValue(record.Range_Step, rkMinimum, c.minimum);
    SetRangeValue(record.Range_Step, rkMaximum, c.maximum);
    const parameter_info info = infoOf(record, pivActive);
    EXPECT_EQ(info.Prm_Select_Index, c.index);
    EXPECT_EQ(info.Prm_Info, QString::fromUtf8(c.item));
}

// With range 1 to 4, the counted items are 1 to 4, so value 3 is index 2 and 2.5 rounds half away
// to 3. Value 5 is an item outside the range and 9 is no item at all; both give -1 and no text.
// With no item in the range 10 to 20, the index is 0. Item text is the two-digit value, a colon
// and the title.
INSTANTIATE_TEST_SUITE_P(Items, InfoListItemTest,
                         ::testing::Values(SelectCase{"InRange", 3_cy, 1_cy, 4_cy, 2, "03:Item 3"},
                                           SelectCase{"FirstInRange", 1_cy, 1_cy, 4_cy, 0, "01:Item 1"},
                                           SelectCase{"RoundedHalfAway", 2.5_cy, 1_cy, 4_cy, 2, "03:Item 3"},
                                           SelectCase{"ItemOutsideTheRange", 5_cy, 1_cy, 4_cy, -1, ""},
                                           SelectCase{"NoSuchItem", 9_cy, 0_cy, 20_cy, -1, ""},
                                           SelectCase{"NoItemInRange", 3_cy, 10_cy, 20_cy, 0, ""}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace q740::test
