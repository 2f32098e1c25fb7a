/*
 * Tests how parameter values become display text and back for each edit type, in English and
 * German number formats, and checks text packing, text sanitizing, clamping, step rounding and
 * temperature-unit ranges. Each test fills the fixture's parameter table with addRow from a
 * RowSpec, then calls the model's free functions by row number (starting at 1) and column. The
 * parameterized suites take their case structs through GetParam. The display suite also feeds each
 * shown text back through ParameterTextToValue, so every rendered value must parse back to itself.
 */
#include "ModelFixture.h"

namespace q740::test {
namespace {

// ---- Value texts by kind -----------------------------------------------------------------------

struct TextCase
{
    // Becomes the test instance name through the lambda at the end of the instantiation.
    const char *name;
    quint8 editType;
    // Sets the shown decimals in the cases below: 10 gives one decimal, 100 two, 1000 three and 1
    // none.
    Currency divisor;
    Currency value;
    // Expected text under the English format, compared against the German field on the second loop
    // pass.
    const char *english;
    const char *german;
};

class ParameterValueTextTest : public ModelTest, public ::testing::WithParamInterface<TextCase>
{
};

TEST_P(ParameterValueTextTest, ShowsEachKindAndReadsItsOwnTextBack)
{
    // The row gets a range of -100000 to 100000, so every case value lies inside it.
    const TextCase &c = GetParam();
    RowSpec shape;
    shape.editType = c.editType;
    shape.divisor = c.divisor;
    shape.minimum = -100000_cy;
    shape.maximum = 100000_cy;
    shape.value = c.value;
    addRow(params(), shape);
    for (const bool german : {false, true}) {
        // Each pass sets the format under test before rendering, so the same row is shown once per
        // format.
        const ScopedNumberFormat format(german ? germanFormat() : englishFormat());
        const QString text = GetParameterValueText(params(), 1, 0);
        EXPECT_EQ(text, QString::fromUtf8(german ? c.german : c.english));
        // A value left unchanged in its box is never wiped: the shown text reads back as itself.
        Currency back = -1_cy;
        ASSERT_TRUE(ParameterTextToValue(params(), 1, text, back)) << text.toStdString();
        EXPECT_EQ(back, c.value) << text.toStdString();
    }
}

// For example, Tenths renders 6000 with divisor 10 as "6,000.0" in English and "6.000,0" in
// German. TimeOfDay shows 1230 as "12:30", while Minutes shows 90 as "01:30" because that value
// counts minutes.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ParameterValueTextTest,
    ::testing::Values(TextCase{"Tenths", PrmEditType::Number, 10_cy, 6000_cy, "6,000.0", "6.000,0"},
                      TextCase{"NegativeTenths", PrmEditType::Number, 10_cy, -1234.5_cy, "-1,234.5", "-1.234,5"},
                      TextCase{"Hundredths", PrmEditType::Number, 100_cy, 599_cy, "599.00", "599,00"},
                      TextCase{"Thousandths", PrmEditType::Number, 1000_cy, 1.234_cy, "1.234", "1,234"},
                      TextCase{"Whole", PrmEditType::Number, 1_cy, 2416_cy, "2,416", "2.416"},
                      TextCase{"TimeOfDay", PrmEditType::TimeOfDay, 1_cy, 1230_cy, "12:30", "12:30"},
                      TextCase{"TimeOfDayEarly", PrmEditType::TimeOfDay, 1_cy, 915_cy, "09:15", "09:15"},
                      TextCase{"Minutes", PrmEditType::Minutes, 1_cy, 90_cy, "01:30", "01:30"},
                      TextCase{"MinutesEight", PrmEditType::Minutes, 1_cy, 480_cy, "08:00", "08:00"},
                      TextCase{"Date", PrmEditType::Date, 1_cy, Currency::fromWhole(0x3265), "25.03.05", "25.03.05"},
                      TextCase{"DateZero", PrmEditType::Date, 1_cy, 0_cy, "00.00.00", "00.00.00"}),
    [](const auto &info) { return std::string(info.param.name); });

struct TypedCase
{
    const char *name;
    quint8 editType;
    const char *text;
    // Whether ParameterTextToValue must accept the text; value is only checked when this is true.
    bool readable;
    Currency value;
};

class TypedTextTest : public ModelTest, public ::testing::WithParamInterface<TypedCase>
{
};

TEST_P(TypedTextTest, ReadsWhatUsersTypeIntoTimeAndNumberBoxes)
{
    const TypedCase &c = GetParam();
    RowSpec shape;
    shape.editType = c.editType;
    addRow(params(), shape);
    // Preset to 77 so a rejected text is shown to leave the output untouched.
    Currency value = 77_cy;
    EXPECT_EQ(ParameterTextToValue(params(), 1, QString::fromUtf8(c.text), value), c.readable);
    EXPECT_EQ(value, c.readable ? c.value : 77_cy);
}

// Minutes read plain digits as hhmm, so "145" is 1 h 45 = 105 and "1:30" is 90. TimeOfDay keeps
// the hhmm digits, so "9:05" gives 905. Letters, empty or negative texts, a month of 16, a
// two-part date and any text-type row are all refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedTextTest,
    ::testing::Values(TypedCase{"MinutesAsHhmm", PrmEditType::Minutes, "145", true, 105_cy},
                      TypedCase{"MinutesWithColon", PrmEditType::Minutes, "1:30", true, 90_cy},
                      TypedCase{"MinutesPadded", PrmEditType::Minutes, "0800", true, 480_cy},
                      TypedCase{"TimeOfDayHhmm", PrmEditType::TimeOfDay, "0915", true, 915_cy},
                      TypedCase{"TimeOfDayColon", PrmEditType::TimeOfDay, "9:05", true, 905_cy},
                      TypedCase{"TimeOfDayLetters", PrmEditType::TimeOfDay, "9h05", false, {}},
                      TypedCase{"MinutesEmpty", PrmEditType::Minutes, "", false, {}},
                      TypedCase{"MinutesNegative", PrmEditType::Minutes, "-5", false, {}},
                      TypedCase{"DateParts", PrmEditType::Date, "25.03.05", true, Currency::fromWhole(0x3265)},
                      TypedCase{"DateMonthTooLarge", PrmEditType::Date, "25.16.05", false, {}},
                      TypedCase{"DateTwoParts", PrmEditType::Date, "25.03", false, {}},
                      TypedCase{"NumberGrouped", PrmEditType::Number, "12,345", true, 12345_cy},
                      TypedCase{"NumberGarbage", PrmEditType::Number, "twelve", false, {}},
                      TypedCase{"TextParameter", PrmEditType::Text, "12", false, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Text parameters ---------------------------------------------------------------------------

TEST_F(ModelTest, TextParametersTakeTwoCharactersPerRowLowByteFirst)
{
    // One head row and two continuation rows make up the text parameter.
    RowSpec shape;
    shape.editType = PrmEditType::Text;
    addRow(params(), shape);
    shape.continuation = true;
    addRow(params(), shape);
    addRow(params(), shape);
    // "AB", "c" and a 0 byte, then a row that must not be read any more.
    ASSERT_TRUE(RegisterToValue(params(), 1, 0, quint16('A' | ('B' << 8))));
    ASSERT_TRUE(RegisterToValue(params(), 2, 0, quint16('c')));
    ASSERT_TRUE(RegisterToValue(params(), 3, 0, quint16('X' | ('Y' << 8))));
    // Reading stops at row 2's zero high byte, so row 3's "XY" never appears.
    EXPECT_EQ(GetTextParameter(params(), 1, 0), QStringLiteral("ABC"));
    EXPECT_EQ(GetParameterValueText(params(), 1, 0), QStringLiteral("ABC"));
}

// Letters are upper-cased and cut to 15 characters. The characters ; / , : " ' and the non-ASCII é
// become blanks, while the punctuation on the fourth line is kept.
TEST(SanitizeTextTest, UpperCaseFifteenCharactersAndBlanksForOthers)
{
    EXPECT_EQ(SanitizeParameterText(QStringLiteral("ab;c")), QStringLiteral("AB C"));
    EXPECT_EQ(SanitizeParameterText(QStringLiteral("abcdefghijklmnop")), QStringLiteral("ABCDEFGHIJKLMNO"));
    EXPECT_EQ(SanitizeParameterText(QStringLiteral("a/b,c:d\"e'")), QStringLiteral("A B C D E "));
    EXPECT_EQ(SanitizeParameterText(QStringLiteral("!#$%&()*+-.@^_")), QStringLiteral("!#$%&()*+-.@^_"));
    EXPECT_EQ(SanitizeParameterText(QStringLiteral("caf\u00e9")), QStringLiteral("CAF "));
}

// ---- Limits ------------------------------------------------------------------------------------

TEST_F(ModelTest, ClampLimitsNumbersToTheRange)
{
    // Row 1 allows 0.1 to 6000 in tenths.
    RowSpec shape;
    shape.minimum = 0.1_cy;
    shape.maximum = 6000_cy;
    shape.divisor = 10_cy;
    addRow(params(), shape);
    EXPECT_EQ(ClampParameterValue(params(), 1, 0, 0_cy), 0.1_cy);
    EXPECT_EQ(ClampParameterValue(params(), 1, 0, 7000_cy), 6000_cy);
    EXPECT_EQ(ClampParameterValue(params(), 1, 0, 12.5_cy), 12.5_cy);
    // Row 2 was never added, so clamping gives 0.
    EXPECT_EQ(ClampParameterValue(params(), 2, 0, 12.5_cy), 0_cy);
}

TEST_F(ModelTest, ClampReadsTimesOfDayAsTimes)
{
    // Minutes past 59 are carried into hours before the range check, and the hour wraps past 24.
    RowSpec shape;
    shape.editType = PrmEditType::TimeOfDay;
    shape.minimum = 100_cy;   // 01:00
    shape.maximum = 2200_cy;  // 22:00
    addRow(params(), shape);
    EXPECT_EQ(ClampParameterValue(params(), 1, 0, 175_cy), 215_cy);    // 01:75 is 02:15
    EXPECT_EQ(ClampParameterValue(params(), 1, 0, 2500_cy), 100_cy);   // 25:00 wraps to 01:00
    EXPECT_EQ(ClampParameterValue(params(), 1, 0, 30_cy), 100_cy);     // 00:30 is below
    EXPECT_EQ(ClampParameterValue(params(), 1, 0, 2330_cy), 2200_cy);  // above
}

class StepSizeTest : public ModelTest
{
protected:
    void SetUp() override
    {
        // Row 1 is stepped in 0.5 units with divisor 10 and maximum 100; row 2 is a plain number.
        RowSpec shape;
        shape.editType = PrmEditType::Stepped;
        shape.divisor = 10_cy;
        shape.maximum = 100_cy;
        // addRow returns the new record, so the step size is set on it directly.
        addRow(params(), shape).StepSize = 0.5_cy;
        addRow(params(), RowSpec{}); // not stepped
    }
};

TEST_F(StepSizeTest, RoundsToTheStepHalvesToEvenWithTheWarning)
{
    m_prompt.expect(QStringLiteral("Parameter has to be set in increments of 0.5, the value entered will be "
                                   "automatically adjusted."));
    // 1.25 / 0.5 = 2.5 steps, and ties go to the even step count.
    EXPECT_EQ(ApplyStepSize(params(), 1, 1.25_cy, m_prompt), 1_cy); // 2.5 steps round to 2
    m_prompt.expect(QStringLiteral("increments of 0.5"));
    EXPECT_EQ(ApplyStepSize(params(), 1, 1.75_cy, m_prompt), 2_cy); // 3.5 steps round to 4
    // One warning is shown for each adjusted value.
    ASSERT_EQ(m_prompt.shown().size(), 2);
    EXPECT_EQ(m_prompt.shown().front().icon, PromptIcon::Warning);
}

TEST_F(StepSizeTest, ValuesOnTheStepPassSilently)
{
    // 1.5 is exactly 3 steps, and row 2 has no step, so 1.25 stays as given and no prompt appears.
    EXPECT_EQ(ApplyStepSize(params(), 1, 1.5_cy, m_prompt), 1.5_cy);
    EXPECT_EQ(ApplyStepSize(params(), 2, 1.25_cy, m_prompt), 1.25_cy);
    EXPECT_TRUE(m_prompt.shown().isEmpty());
}

// ---- Temperature rows --------------------------------------------------------------------------

TEST_F(ModelTest, TemperatureRangeFollowsTheTemperatureUnitInTheColumn)
{
    // bind makes this list row the source of the temperature unit for the temperature row.
    addListRow(params(), {0, 1}); // row 1: the temperature unit, item 0 or 1
    bind(deiTemperatureUnits, 1);
    RowSpec shape;
    shape.editType = PrmEditType::Temperature;
    PRM_REC &temperature = addRow(params(), shape);
    // Range 0 is Celsius and range 1 Fahrenheit, picked by the unit item in the same column.
    temperature.Range_Step.Ranges = {{-10_cy, 50_cy, QStringLiteral("C")}, {14_cy, 122_cy, QStringLiteral("F")}};

    SetRowValue(params(), 1, 0, 0_cy, false);
    SetRowValue(params(), 1, 1, 1_cy, false);
    // Item 7 matches no range, so the limits fall back to the first range while the unit text is
    // empty.
    SetRowValue(params(), 1, 2, 7_cy, false); // no such item
    EXPECT_EQ(GetParameterMaximum(params(), 2, 0), 50_cy);
    EXPECT_EQ(GetParameterMinimum(params(), 2, 0), -10_cy);
    EXPECT_EQ(GetParameterUnitText(params(), 2, 0), QStringLiteral("C"));
    EXPECT_EQ(GetParameterMaximum(params(), 2, 1), 122_cy);
    EXPECT_EQ(GetParameterMinimum(params(), 2, 1), 14_cy);
    EXPECT_EQ(GetParameterUnitText(params(), 2, 1), QStringLiteral("F"));
    EXPECT_EQ(GetParameterMaximum(params(), 2, 2), 50_cy); // the first range
    EXPECT_EQ(GetParameterUnitText(params(), 2, 2), QString());
    // Signed by the range in force: -10 C is a negative word, 14 F is not.
    ASSERT_TRUE(RegisterToValue(params(), 2, 0, 0xFFF6));
    EXPECT_EQ(GetRowValue(params(), 2, 0), -10_cy);
}

} // namespace
} // namespace q740::test
