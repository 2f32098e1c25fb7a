/*
 * Exercises edit boxes bound to numeric, time, 32-bit and text parameter rows. showInEdit shows
 * the value formatted in the current number format, optionally with a range hint.
 * StoreEditBoxValue with true reads the typed text, clamps or rounds it, rewrites the box in
 * canonical form and stores the value. InitializeEditBox with iemEditToPrm and false stores
 * without reformatting, so no clamping protects it and values too wide for the register are
 * refused with a message. Hidden, monitor-only and wrongly bound boxes show a dash or stay
 * untouched and store nothing.
 */
#include "ModelUiFixture.h"

namespace q740::test {
namespace {

// ---- Showing, typing and leaving ---------------------------------------------------------------

struct RoundTripCase
{
    const char *name;
    quint8 editType;
    Currency divisor;
    Currency minimum;
    Currency maximum;
    Currency held;
    Format format;
    const char *shown;
    // When null, the text is not changed, which checks that storing an unedited box round-trips
    // its value exactly.
    const char *typed; // null: the box is left as it was shown
    const char *shownAfter;
    Currency stored;
};

class EditRoundTripTest : public EditControlTest, public ::testing::WithParamInterface<RoundTripCase>
{
};

// The box shows the value, the user types (or not) and leaves it: the text is put into its
// canonical form and the value it shows is stored.
TEST_P(EditRoundTripTest, ShowsTypesAndStores)
{
    const RoundTripCase &c = GetParam();
    // The separators are switched for this case only, so German cases show "6.000,0" and read
    // "12,5" as twelve and a half.
    const ScopedNumberFormat format(c.format == Format::German ? germanFormat() : englishFormat());
    RowSpec shape;
    shape.editType = c.editType;
    shape.divisor = c.divisor;
    shape.minimum = c.minimum;
    shape.maximum = c.maximum;
    shape.value = c.held;
    addRow(params(), shape);

    showInEdit(1);
    EXPECT_EQ(m_edit.text(), QString::fromUtf8(c.shown));
    if (c.typed)
        m_edit.setText(QString::fromUtf8(c.typed));
    // Passing true reformats the box, so the expected text after storing is the canonical form of
    // the stored value, not what was typed.
    StoreEditBoxValue(params(), 0, &m_edit, true, m_prompt);
    EXPECT_EQ(m_edit.text(), QString::fromUtf8(c.shownAfter));
    EXPECT_EQ(value(1), c.stored);
    // The project counts as modified exactly when the stored value differs from the one held
    // before.
    EXPECT_EQ(projectState().ProjectModified, c.stored != c.held);
}

using PE = RoundTripCase;
constexpr auto En = Format::English;
constexpr auto De = Format::German;
namespace T = PrmEditType;

// Worked times: "0175" is read as 1 hour 75 minutes, which carries to 02:15 and is stored as 215.
// For Minutes rows 90 shows as "01:30", "145" means 1:45 and is stored as 105, and "2500" is 1500
// minutes, clamped to 1439 and shown as "23:59". With divisor 10, "12.34" rounds to 12.3 and
// "7000" is clamped to 6000.
INSTANTIATE_TEST_SUITE_P(
    Values, EditRoundTripTest,
    ::testing::Values(
        PE{"TimeOfDayTyped", T::TimeOfDay, 1_cy, 0_cy, 2359_cy, 1230_cy, En, "12:30", "0915", "09:15", 915_cy},
        PE{"TimeOfDayTypedWithColon", T::TimeOfDay, 1_cy, 0_cy, 2359_cy, 1230_cy, En, "12:30", "7:05", "07:05", 705_cy},
        PE{"TimeOfDayMinutesCarry", T::TimeOfDay, 1_cy, 0_cy, 2359_cy, 1230_cy, En, "12:30", "0175", "02:15", 215_cy},
        PE{"TimeOfDayLeftUnchanged", T::TimeOfDay, 1_cy, 0_cy, 2359_cy, 1230_cy, En, "12:30", nullptr, "12:30", 1230_cy},
        PE{"MinutesTyped", T::Minutes, 1_cy, 0_cy, 1439_cy, 90_cy, En, "01:30", "145", "01:45", 105_cy},
        PE{"MinutesTypedWithColon", T::Minutes, 1_cy, 0_cy, 1439_cy, 90_cy, En, "01:30", "2:05", "02:05", 125_cy},
        PE{"MinutesLeftUnchanged", T::Minutes, 1_cy, 0_cy, 1439_cy, 480_cy, En, "08:00", nullptr, "08:00", 480_cy},
        PE{"MinutesClamped", T::Minutes, 1_cy, 0_cy, 1439_cy, 480_cy, En, "08:00", "2500", "23:59", 1439_cy},
        PE{"ThousandsLeftUnchanged", T::Number, 10_cy, 0_cy, 6000_cy, 6000_cy, En, "6,000.0", nullptr, "6,000.0", 6000_cy},
        PE{"ThousandsLeftUnchangedGerman", T::Number, 10_cy, 0_cy, 6000_cy, 6000_cy, De, "6.000,0", nullptr, "6.000,0", 6000_cy},
        PE{"ThousandsTyped", T::Number, 10_cy, 0_cy, 6000_cy, 6000_cy, En, "6,000.0", "1,234.5", "1,234.5", 1234.5_cy},
        PE{"DecimalCommaGerman", T::Number, 10_cy, 0_cy, 6000_cy, 6000_cy, De, "6.000,0", "12,5", "12,5", 12.5_cy},
        PE{"RoundedToTheDivisor", T::Number, 10_cy, 0_cy, 6000_cy, 250_cy, En, "250.0", "12.34", "12.3", 12.3_cy},
        PE{"ClampedToTheMaximum", T::Number, 10_cy, 0_cy, 6000_cy, 250_cy, En, "250.0", "7000", "6,000.0", 6000_cy},
        PE{"ClampedToTheMinimum", T::Number, 1_cy, 10_cy, 100_cy, 50_cy, En, "50", "-5", "10", 10_cy},
        PE{"Negative", T::Number, 1_cy, -100_cy, 100_cy, -20_cy, En, "-20", "-35", "-35", -35_cy},
        // Text that is not a number gives way to the value held; nothing is lost.
        PE{"UnreadableKeepsTheValue", T::Number, 10_cy, 0_cy, 6000_cy, 250_cy, En, "250.0", "1-2", "250.0", 250_cy},
        PE{"EmptyKeepsTheValue", T::Number, 10_cy, 0_cy, 6000_cy, 250_cy, En, "250.0", "", "250.0", 250_cy},
        PE{"UnreadableTimeKeepsTheValue", T::Minutes, 1_cy, 0_cy, 1439_cy, 90_cy, En, "01:30", "1:", "01:30", 90_cy}),
    [](const auto &info) { return std::string(info.param.name); });

// Column 0 stays 0 and the project flag stays clear when only the scratch column is written.
TEST_F(EditControlTest, StoringIntoTheScratchColumnLeavesTheProjectUnmodified)
{
    RowSpec shape;
    shape.maximum = 1000_cy;
    addRow(params(), shape);
    showInEdit(1, kScratchColumn);
    m_edit.setText(QStringLiteral("42"));
    StoreEditBoxValue(params(), kScratchColumn, &m_edit, true, m_prompt);
    EXPECT_EQ(value(1, kScratchColumn), 42_cy);
    EXPECT_EQ(value(1), 0_cy);
    EXPECT_FALSE(projectState().ProjectModified);
}

// 1.25 is 2.5 steps of 0.5. Halving to even gives 2 steps, so 1.0 is stored and the prompt warns
// about the step size.
TEST_F(EditControlTest, SteppedValueIsRoundedToItsStepWithAWarning)
{
    RowSpec shape;
    shape.editType = PrmEditType::Stepped;
    shape.divisor = 10_cy;
    shape.maximum = 100_cy;
    addRow(params(), shape).StepSize = 0.5_cy;
    showInEdit(1);
    m_edit.setText(QStringLiteral("1.25"));
    m_prompt.expect(QStringLiteral("increments of 0.5"));
    StoreEditBoxValue(params(), 0, &m_edit, true, m_prompt);
    EXPECT_EQ(m_edit.text(), QStringLiteral("1.0")); // 2.5 steps, halves to even
    EXPECT_EQ(value(1), 1_cy);
}

// ---- Disabled values ---------------------------------------------------------------------------

TEST_F(EditControlTest, DisabledTextShowsAndStoresTheDisabledValue)
{
    RowSpec shape;
    shape.editType = PrmEditType::NumberDisabled;
    shape.maximum = 100_cy;
    shape.value = -1_cy; // the fixture's disabled value
    addRow(params(), shape);
    showInEdit(1);
    EXPECT_EQ(m_edit.text(), QStringLiteral("Off"));

    m_edit.setText(QStringLiteral("40"));
    StoreEditBoxValue(params(), 0, &m_edit, true, m_prompt);
    EXPECT_EQ(value(1), 40_cy);

    m_edit.setText(QStringLiteral("Off"));
    StoreEditBoxValue(params(), 0, &m_edit, true, m_prompt);
    EXPECT_EQ(m_edit.text(), QStringLiteral("Off"));
    EXPECT_EQ(value(1), -1_cy);
    EXPECT_TRUE(IsDisabledValue(params(), 1, 0));
}

// ---- Register limits ---------------------------------------------------------------------------

struct RefusedCase
{
    const char *name;
    Currency divisor;
    Currency minimum;
    Currency maximum;
    const char *text;
    // The register range as the message words it, for example "0.0 to 6,553.5", which is 65535
    // divided by 10.
    const char *limits;
};

class EditRefusesWhatTheRegisterCannotCarry : public EditControlTest,
                                              public ::testing::WithParamInterface<RefusedCase>
{
};

// Stored without being reformatted first (as a dialog's save does), a value that needs more than
// its register's 16 bits is refused with a message instead of being cut.
TEST_P(EditRefusesWhatTheRegisterCannotCarry, WithAMessage)
{
    const RefusedCase &c = GetParam();
    RowSpec shape;
    shape.divisor = c.divisor;
    shape.minimum = c.minimum;
    shape.maximum = c.maximum;
    shape.value = 5_cy;
    addRow(params(), shape);
    SetControlTag(&m_edit, 1);
    m_edit.setText(QString::fromUtf8(c.text));
    m_prompt.expect(QStringLiteral("does not fit its register (%1)").arg(QString::fromUtf8(c.limits)));
    InitializeEditBox(params(), 0, &m_edit, iemEditToPrm, false, m_prompt);
    EXPECT_EQ(value(1), 5_cy);
    EXPECT_FALSE(projectState().ProjectModified);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditRefusesWhatTheRegisterCannotCarry,
    ::testing::Values(RefusedCase{"Unsigned", 10_cy, 0_cy, 6000_cy, "7000", "0.0 to 6,553.5"},
                      RefusedCase{"UnsignedNegative", 1_cy, 0_cy, 100_cy, "-3", "0 to 65,535"},
                      RefusedCase{"SignedBelow", 100_cy, -100_cy, 100_cy, "-400", "-327.68 to 327.67"},
                      RefusedCase{"SignedAbove", 1_cy, -100_cy, 100_cy, "40000", "-32,768 to 32,767"}),
    [](const auto &info) { return std::string(info.param.name); });

// A Long32 row spans two rows. 70,000 is 65,536 + 4,464, so the first row holds 4464 and the
// continuation row holds 1. 5,000,000,000 exceeds 4,294,967,295 and is refused, leaving 70,000.
TEST_F(EditControlTest, ThirtyTwoBitValueSpansItsRowsAndMustFitThem)
{
    RowSpec shape;
    shape.editType = PrmEditType::Long32;
    addRow(params(), shape);
    RowSpec high;
    high.continuation = true;
    addRow(params(), high);
    SetParameterValue(params(), 1, 0, 100000_cy, false);
    showInEdit(1);
    EXPECT_EQ(m_edit.text(), QStringLiteral("100,000"));
    EXPECT_EQ(m_edit.toolTip(), QStringLiteral("0 to 4,294,967,295"));

    m_edit.setText(QStringLiteral("70,000"));
    StoreEditBoxValue(params(), 0, &m_edit, true, m_prompt);
    EXPECT_EQ(GetRowValue(params(), 1, 0), 4464_cy); // low 16 bits first
    EXPECT_EQ(GetRowValue(params(), 2, 0), 1_cy);
    EXPECT_EQ(value(1), 70000_cy);

    m_edit.setText(QStringLiteral("5,000,000,000"));
    m_prompt.expect(QStringLiteral("does not fit its register (0 to 4,294,967,295)"));
    InitializeEditBox(params(), 0, &m_edit, iemEditToPrm, false, m_prompt);
    EXPECT_EQ(value(1), 70000_cy);
}

// ---- Text parameters ---------------------------------------------------------------------------

// A text parameter over rows rows (two characters each).
void addTextParameter(PrmTable &table, int rows)
{
    RowSpec shape;
    shape.editType = PrmEditType::Text;
    addRow(table, shape);
    RowSpec part;
    part.continuation = true;
    // Each continuation row adds room for two more characters.
    for (int i = 1; i < rows; ++i)
        addRow(table, part);
}

struct TextCase
{
    const char *name;
    int rows;
    const char *typed;
    const char *shown;
    QList<int> words;
};

class EditTextParameterTest : public EditControlTest, public ::testing::WithParamInterface<TextCase>
{
};

// Each row stores two characters, the first in the low byte and the second times 256. Text is
// uppercased and ';' becomes a space. Eight rows keep only 15 characters, so the last row holds
// 'O' alone, and non-Latin characters become spaces.
TEST_P(EditTextParameterTest, IsStoredInUpperCaseTwoCharactersPerRow)
{
    const TextCase &c = GetParam();
    addTextParameter(params(), c.rows);
    showInEdit(1);
    EXPECT_EQ(m_edit.text(), QString());
    EXPECT_EQ(m_edit.toolTip(), QString()) << "text parameters have no range";
    m_edit.setText(QString::fromUtf8(c.typed));
    StoreEditBoxValue(params(), 0, &m_edit, true, m_prompt);
    EXPECT_EQ(m_edit.text(), QString::fromUtf8(c.shown));
    QList<int> words;
    for (int row = 1; row <= c.rows; ++row)
        words << int(GetRowValue(params(), row, 0).truncated());
    EXPECT_EQ(words, c.words);
    showInEdit(1);
    EXPECT_EQ(m_edit.text(), QString::fromUtf8(c.shown)) << "shown again from the stored rows";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EditTextParameterTest,
    ::testing::Values(
        TextCase{"Sanitised", 2, "ab;c", "AB C", {'A' + 256 * 'B', ' ' + 256 * 'C'}},
        TextCase{"ShorterThanItsRows", 3, "x", "X", {'X', 0, 0}},
        TextCase{"FifteenCharactersKept", 8, "abcdefghijklmnop", "ABCDEFGHIJKLMNO",
                 {'A' + 256 * 'B', 'C' + 256 * 'D', 'E' + 256 * 'F', 'G' + 256 * 'H', 'I' + 256 * 'J',
                  'K' + 256 * 'L', 'M' + 256 * 'N', 'O'}},
        TextCase{"NonLatinCharacters", 2, "\xc3\xa9\xe2\x82\xac" "1", "  1", {' ' + 256 * ' ', '1'}}),
    [](const auto &info) { return std::string(info.param.name); });

// Even the unformatted path sanitises, so "a€b" is stored as 'A' and a space in row 1 and 'B' in
// row 2, and read back as "A B".
TEST_F(EditControlTest, TextStoredWithoutReformattingIsStillSanitised)
{
    addTextParameter(params(), 2);
    SetControlTag(&m_edit, 1);
    m_edit.setText(QStringLiteral("a\u20acb"));
    InitializeEditBox(params(), 0, &m_edit, iemEditToPrm, false, m_prompt);
    EXPECT_EQ(GetRowValue(params(), 1, 0), Currency::fromWhole('A' + 256 * ' '));
    EXPECT_EQ(GetTextParameter(params(), 1, 0), QStringLiteral("A B"));
}

// ---- Range hints -------------------------------------------------------------------------------

struct HintCase
{
    const char *name;
    quint8 editType;
    Currency divisor;
    Currency minimum;
    Currency maximum;
    const char *unit;
    const char *hint;
};

class RangeHintTest : public EditControlTest, public ::testing::WithParamInterface<HintCase>
{
};

// The hint is set only when showInEdit is asked for it. It joins the formatted range, the unit,
// and "or Off" for types that accept a disabled value. Minutes show 1439 as "23:59".
TEST_P(RangeHintTest, NamesTheRangeTheUnitAndTheDisabledText)
{
    const HintCase &c = GetParam();
    RowSpec shape;
    shape.editType = c.editType;
    shape.divisor = c.divisor;
    shape.minimum = c.minimum;
    shape.maximum = c.maximum;
    shape.unit = QString::fromUtf8(c.unit);
    addRow(params(), shape);
    showInEdit(1, 0, false);
    EXPECT_EQ(m_edit.toolTip(), QString());
    showInEdit(1, 0, true);
    EXPECT_EQ(m_edit.toolTip(), QString::fromUtf8(c.hint));
}

INSTANTIATE_TEST_SUITE_P(
    Hints, RangeHintTest,
    ::testing::Values(HintCase{"WithUnit", T::Number, 10_cy, 0_cy, 400_cy, "Hz", "0.0 to 400.0 Hz"},
                      HintCase{"Thousands", T::Number, 10_cy, 0_cy, 6000_cy, "s", "0.0 to 6,000.0 s"},
                      HintCase{"Negative", T::Number, 100_cy, -100_cy, 100_cy, "", "-100.00 to 100.00"},
                      HintCase{"Disabled", T::NumberDisabled, 1_cy, 0_cy, 100_cy, "%", "0 to 100 % or Off"},
                      HintCase{"TimeOfDay", T::TimeOfDay, 1_cy, 0_cy, 2359_cy, "", "00:00 to 23:59 or Off"},
                      HintCase{"Minutes", T::Minutes, 1_cy, 0_cy, 1439_cy, "Min", "00:00 to 23:59 Min"}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Hidden, read-only and wrongly bound boxes -------------------------------------------------

TEST_F(EditControlTest, HiddenParameterShowsADashAndStoresNothing)
{
    addTextParameter(params(), 2);
    params().row(1)->Visible_M1[0] = false;
    SetRowValue(params(), 1, 0, Currency::fromWhole('O' + 256 * 'K'), false);
    showInEdit(1);
    EXPECT_EQ(m_edit.text(), QStringLiteral("-"));
    EXPECT_FALSE(m_edit.isEnabled());
    InitializeEditBox(params(), 0, &m_edit, iemEditToPrm, false, m_prompt);
    StoreEditBoxValue(params(), 0, &m_edit, false, m_prompt);
    EXPECT_EQ(GetTextParameter(params(), 1, 0), QStringLiteral("OK"));
    EXPECT_FALSE(projectState().ProjectModified);
}

// A monitor-only row shows its value disabled, and typed text is never stored.
TEST_F(EditControlTest, ReadOnlyParameterIsShownDisabledAndNeverStored)
{
    RowSpec shape;
    shape.value = 7_cy;
    addRow(params(), shape).MONITOR_ONLY = true;
    showInEdit(1);
    EXPECT_EQ(m_edit.text(), QStringLiteral("7"));
    EXPECT_FALSE(m_edit.isEnabled());
    m_edit.setText(QStringLiteral("9"));
    InitializeEditBox(params(), 0, &m_edit, iemEditToPrm, false, m_prompt);
    EXPECT_EQ(value(1), 7_cy);
}

// Tag 1 is a list row, tag 0 has no parameter and tag 5 lies past the table. Each is reported and
// the box text is untouched. Storing then ignores the list row, a combo box and a null control.
TEST_F(EditControlTest, EditBoundToARowThatCannotBeEditedIsReportedAndLeftAlone)
{
    addListRow(params(), {0, 1}, 1_cy);
    m_edit.setText(QStringLiteral("kept"));
    for (const int tag : {1, 0, 5}) {
        m_prompt.expect(QStringLiteral("Edit tag number is invalid."));
        SetControlTag(&m_edit, tag);
        InitializeEditBox(params(), 0, &m_edit, iemPrmToEdit, true, m_prompt);
    }
    EXPECT_EQ(m_edit.text(), QStringLiteral("kept"));
    // The store routine only acts on edit boxes bound to an editable parameter.
    StoreEditBoxValue(params(), 0, &m_edit, true, m_prompt);
    StoreEditBoxValue(params(), 0, &m_combo, true, m_prompt);
    StoreEditBoxValue(params(), 0, nullptr, true, m_prompt);
    InitializeEditBox(params(), 0, nullptr, iemPrmToEdit, true, m_prompt);
    EXPECT_EQ(m_edit.text(), QStringLiteral("kept"));
    EXPECT_EQ(value(1), 1_cy);
}

} // namespace
} // namespace q740::test
