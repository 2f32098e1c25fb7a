/*
 * Checks how a table row's value becomes a 16-bit register word and how a word becomes a value
 * again. Each case shapes a row through addRow and a RowSpec (divisor, minimum, maximum, value),
 * then calls ValueToRegister, RegisterToValue and the text and store helpers on it. The row's
 * minimum decides how the word is read: below zero it is two's complement, otherwise unsigned.
 * Later groups cover disabled values, 32-bit values split over a row and its continuation row, and
 * which stores set the refresh flag and the project-modified flag.
 */
#include "ModelFixture.h"

namespace q740::test {
namespace {

// ---- Value -> word -----------------------------------------------------------------------------

struct ToWordCase
{
    const char *name;
    Currency divisor;
    Currency minimum;
    Currency value;
    // Expected outcome; the word is compared only when this is Ok, since a refused value carries
    // no meaningful word.
    WordOutcome outcome;
    quint16 word;
};

class ValueToRegisterTest : public ModelTest, public ::testing::WithParamInterface<ToWordCase>
{
};

// The value is multiplied by the divisor and rounded half to even: 0.25 × 10 = 2.5 gives 2, and
// 0.35 × 10 = 3.5 gives 4. A signed word must fall within −32768..32767 and an unsigned one within
// 0..65535, otherwise the outcome is OutOfRange.
TEST_P(ValueToRegisterTest, ScalesRoundsHalvesToEvenAndRefusesWhatSixteenBitsCannotCarry)
{
    const ToWordCase &c = GetParam();
    RowSpec shape;
    shape.divisor = c.divisor;
    shape.minimum = c.minimum;
    // A maximum of 100000 lies above every case's value, so only the width of the word can refuse
    // a value.
    shape.maximum = 100000_cy;
    shape.value = c.value;
    addRow(params(), shape);
    // Row 1, column 0: rows are counted from 1, so the first added row is row 1.
    const ValueWord word = ValueToRegister(params(), 1, 0);
    EXPECT_EQ(word.Outcome, c.outcome);
    if (c.outcome == WordOutcome::Ok) {
        EXPECT_EQ(word.Word, c.word);
    }
    // Signed is reported for every outcome, including OutOfRange.
    EXPECT_EQ(word.Signed, c.minimum < 0_cy);
}

// Negative values go out as two's complement. For example, −10 at divisor 10 is −100, and 65536 −
// 100 = 0xFF9C. Likewise −2.5 rounds to the even −2, which is 0xFFFE. 599 at divisor 100 is 59900
// = 0xE9FC, which sets bit 15 without being negative because the minimum is 0. Finally, 6553.6 ×
// 10 = 65536 is one above the top.
INSTANTIATE_TEST_SUITE_P(
    Divisors, ValueToRegisterTest,
    ::testing::Values(
        ToWordCase{"D10Plain", 10_cy, 0_cy, 5.5_cy, WordOutcome::Ok, 55},
        ToWordCase{"D10TieDown", 10_cy, 0_cy, 0.25_cy, WordOutcome::Ok, 2},
        ToWordCase{"D10TieUp", 10_cy, 0_cy, 0.35_cy, WordOutcome::Ok, 4},
        ToWordCase{"D1MinusOne", 1_cy, -100_cy, -1_cy, WordOutcome::Ok, 0xFFFF},
        ToWordCase{"D1NegativeRoundsToZero", 1_cy, -100_cy, -0.4_cy, WordOutcome::Ok, 0},
        ToWordCase{"D1NegativeTie", 1_cy, -100_cy, -2.5_cy, WordOutcome::Ok, 0xFFFE},
        ToWordCase{"D10MinusTen", 10_cy, -100_cy, -10_cy, WordOutcome::Ok, 0xFF9C},
        ToWordCase{"D10MinusHundred", 10_cy, -100_cy, -100_cy, WordOutcome::Ok, 0xFC18},
        ToWordCase{"D100MinusHundredth", 100_cy, -1_cy, -0.01_cy, WordOutcome::Ok, 0xFFFF},
        ToWordCase{"D100Bit15Unsigned", 100_cy, 0_cy, 599_cy, WordOutcome::Ok, 0xE9FC},
        ToWordCase{"D1000Top", 1000_cy, 0_cy, 65.535_cy, WordOutcome::Ok, 0xFFFF},
        ToWordCase{"D1000SignedBottom", 1000_cy, -40_cy, -32.768_cy, WordOutcome::Ok, 0x8000},
        ToWordCase{"D1UnsignedTop", 1_cy, 0_cy, 65535_cy, WordOutcome::Ok, 0xFFFF},
        ToWordCase{"D1UnsignedAbove", 1_cy, 0_cy, 65536_cy, WordOutcome::OutOfRange, 0},
        ToWordCase{"D1SeventyThousand", 1_cy, 0_cy, 70000_cy, WordOutcome::OutOfRange, 0},
        ToWordCase{"D1UnsignedNegative", 1_cy, 0_cy, -1_cy, WordOutcome::OutOfRange, 0},
        ToWordCase{"D1SignedTop", 1_cy, -100_cy, 32767_cy, WordOutcome::Ok, 0x7FFF},
        ToWordCase{"D1SignedAbove", 1_cy, -100_cy, 32768_cy, WordOutcome::OutOfRange, 0},
        ToWordCase{"D1SignedBelow", 1_cy, -100_cy, -32769_cy, WordOutcome::OutOfRange, 0},
        ToWordCase{"D10JustFits", 10_cy, 0_cy, 6553.5_cy, WordOutcome::Ok, 0xFFFF},
        ToWordCase{"D10JustAbove", 10_cy, 0_cy, 6553.6_cy, WordOutcome::OutOfRange, 0}),
    [](const auto &info) {
        // The case name becomes the suffix of the generated test name, so it may hold only
        // letters, digits and underscores.
        return std::string(info.param.name);
    });

// ---- Word -> value -----------------------------------------------------------------------------

struct FromWordCase
{
    const char *name;
    Currency divisor;
    Currency minimum;
    quint16 word;
    Currency value;
};

class RegisterToValueTest : public ModelTest, public ::testing::WithParamInterface<FromWordCase>
{
};

// When the minimum is below zero, the word is read as two's complement before dividing: 0xFFF6 is
// −10, and −10 / 10 = −1. With a minimum of 0, the same word is 65526, and 65526 / 10 = 6552.6.
TEST_P(RegisterToValueTest, ReadsBit15AsSignOnlyWhenTheMinimumIsBelowZero)
{
    const FromWordCase &c = GetParam();
    RowSpec shape;
    shape.divisor = c.divisor;
    shape.minimum = c.minimum;
    addRow(params(), shape);
    // The word is stored in the drive column, which GetRowValue then reads back.
    ASSERT_TRUE(RegisterToValue(params(), 1, kDriveValueColumn, c.word));
    EXPECT_EQ(GetRowValue(params(), 1, kDriveValueColumn), c.value);
}

// An odd divisor gives an inexact quotient: 10 / 3 is expected back as 3.3333.
INSTANTIATE_TEST_SUITE_P(
    Words, RegisterToValueTest,
    ::testing::Values(FromWordCase{"SignedTenths", 10_cy, -100_cy, 0xFFF6, -1_cy},
                      FromWordCase{"UnsignedTenths", 10_cy, 0_cy, 0xFFF6, 6552.6_cy},
                      FromWordCase{"SignedBottom", 1_cy, -100_cy, 0x8000, -32768_cy},
                      FromWordCase{"SignedTop", 1_cy, -100_cy, 0x7FFF, 32767_cy},
                      FromWordCase{"UnsignedBit15", 1_cy, 0_cy, 0x8000, 32768_cy},
                      FromWordCase{"Hundredths", 100_cy, 0_cy, 0xE9FC, 599_cy},
                      FromWordCase{"SignedHundredths", 100_cy, -1_cy, 0xFFFF, -0.01_cy},
                      FromWordCase{"Thousandths", 1000_cy, 0_cy, 1234, 1.234_cy},
                      FromWordCase{"SignedThousandths", 1000_cy, -1_cy, 0xFFFF, -0.001_cy},
                      FromWordCase{"OddDivisorHalfToEven", 3_cy, 0_cy, 10, 3.3333_cy}),
    [](const auto &info) { return std::string(info.param.name); });

// Every word read into a row and written back gives the same word, for each divisor, signed or not.
TEST_F(ModelTest, WordsSurviveARoundTripForEachDivisorAndSign)
{
    const Currency divisors[] = {1_cy, 10_cy, 100_cy, 1000_cy};
    // The words straddle bit 15 (32767, 32768) and include both extremes, so the signed rows meet
    // negative values too.
    const quint16 words[] = {0, 1, 2, 5, 99, 100, 32767, 32768, 40000, 65534, 65535};
    for (const Currency divisor : divisors) {
        for (const Currency minimum : {0_cy, -1_cy}) {
            // A fresh table for each divisor and sign keeps every pass on row 1 with its own
            // shape.
            PrmTable table(1); // one row of this divisor and sign
            RowSpec shape;
            shape.divisor = divisor;
            shape.minimum = minimum;
            // A maximum of 65535 lets the row hold every unsigned word; on the signed rows, words
            // above 32767 read as negatives and must still go back unchanged.
            shape.maximum = 65535_cy;
            addRow(table, shape);
            for (const quint16 word : words) {
                ASSERT_TRUE(RegisterToValue(table, 1, 0, word));
                const ValueWord back = ValueToRegister(table, 1, 0);
                EXPECT_TRUE(back.ok()) << "divisor " << divisor.raw() << " word " << word;
                EXPECT_EQ(back.Word, word) << "divisor " << divisor.raw() << " minimum " << minimum.raw();
            }
        }
    }
}

// Reading a word divides by the divisor, so a divisor of 0 must neither store a value nor send
// one.
TEST_F(ModelTest, ADivisorOfZeroStoresNothing)
{
    RowSpec shape;
    shape.divisor = 0_cy;
    shape.value = 4_cy;
    addRow(params(), shape);
    // RegisterToValue reports false, and the row keeps its earlier value of 4.
    EXPECT_FALSE(RegisterToValue(params(), 1, 0, 100));
    EXPECT_EQ(GetRowValue(params(), 1, 0), 4_cy);
    EXPECT_EQ(ValueToRegister(params(), 1, 0).Outcome, WordOutcome::NoValue);
}

TEST_F(ModelTest, InvalidRowsAndColumnsNeitherReadNorWrite)
{
    // Only row 1 exists, so row 2, row 0 and columns 10 and −1 all fall outside the table.
    addRow(params(), RowSpec{});
    EXPECT_FALSE(RegisterToValue(params(), 2, 0, 5));
    EXPECT_FALSE(RegisterToValue(params(), 1, 10, 5));
    EXPECT_FALSE(RegisterToValue(params(), 1, -1, 5));
    EXPECT_EQ(ValueToRegister(params(), 0, 0).Outcome, WordOutcome::NoValue);
    // A read outside the table gives 0 rather than failing.
    EXPECT_EQ(GetRowValue(params(), 1, 12), 0_cy);
    // A store to an invalid column does nothing, so the project stays unmodified.
    SetRowValue(params(), 1, 10, 5_cy, true);
    EXPECT_FALSE(projectState().ProjectModified);
}

TEST_F(ModelTest, OutOfRangeMessageNamesTheParameterAndWhatTheRegisterHolds)
{
    RowSpec shape;
    shape.divisor = 10_cy;
    // 7000 × 10 = 70000 exceeds 65535, so the word is OutOfRange.
    shape.value = 7000_cy;
    addRow(params(), shape).Title = QStringLiteral("Acceleration Time 1");
    const ValueWord word = ValueToRegister(params(), 1, 0);
    ASSERT_EQ(word.Outcome, WordOutcome::OutOfRange);
    // The message gives the value and the register's range in the row's decimals (one, from
    // divisor 10) with group separators, along with the row's title and code.
    EXPECT_EQ(RegisterWordText(params(), 1, 0, word),
              QStringLiteral("The value 7,000.0 of \"Acceleration Time 1\" (00-01) does not fit its register "
                             "(0.0 to 6,553.5); it is not sent."));
    // A word for a missing row has outcome NoValue, and its text is empty.
    EXPECT_TRUE(RegisterWordText(params(), 1, 0, ValueToRegister(params(), 2, 0)).isEmpty());
}

// ---- Disabled values ---------------------------------------------------------------------------

TEST_F(ModelTest, DisabledValueGoesOutAndComesBackUnscaled)
{
    RowSpec shape;
    shape.editType = PrmEditType::NumberDisabled;
    shape.divisor = 10_cy;
    shape.maximum = 100_cy;
    // −1 is the disabled value of a NumberDisabled row, as IsDisabledValue confirms below.
    shape.value = -1_cy;
    addRow(params(), shape);
    ASSERT_TRUE(IsDisabledValue(params(), 1, 0));
    const ValueWord word = ValueToRegister(params(), 1, 0);
    EXPECT_TRUE(word.ok());
    // The disabled value goes out unscaled: −1 is sent as 0xFFFF, not as −1 × 10.
    EXPECT_EQ(word.Word, 0xFFFF);
    EXPECT_EQ(GetParameterValueText(params(), 1, 0), QStringLiteral("Off"));

    // The received word of the disabled value stores the disabled value, whatever the row held.
    SetRowValue(params(), 1, kDriveValueColumn, 12.5_cy, false);
    // 0xFFFF stores −1 even though the drive column held 12.5.
    ASSERT_TRUE(RegisterToValue(params(), 1, kDriveValueColumn, 0xFFFF));
    EXPECT_EQ(GetRowValue(params(), 1, kDriveValueColumn), -1_cy);
    // Any other word is scaled as usual, even while the row holds its disabled value.
    ASSERT_TRUE(RegisterToValue(params(), 1, 0, 125));
    EXPECT_EQ(GetRowValue(params(), 1, 0), 12.5_cy);
}

// ---- Values over continuation rows --------------------------------------------------------------

class MultiRegisterTest : public ModelTest
{
protected:
    // Row 1 is the low part of a 32-bit value (maximum 65535), row 2 is its continuation (maximum
    // 1), and row 3 is an ordinary row that the value must not touch.
    void SetUp() override
    {
        RowSpec first;
        first.editType = PrmEditType::Long32;
        first.maximum = 65535_cy;
        addRow(params(), first);
        RowSpec second = first;
        second.maximum = 1_cy;
        second.continuation = true;
        addRow(params(), second);
        addRow(params(), RowSpec{}); // an ordinary row after the value
    }
};

TEST_F(MultiRegisterTest, JoinsLowWordFirst)
{
    ASSERT_TRUE(RegisterToValue(params(), 1, 0, 0x0001));
    ASSERT_TRUE(RegisterToValue(params(), 2, 0, 0x0002));
    // Low word first: 1 + 2 × 65536 = 131073.
    EXPECT_EQ(GetParameterValue(params(), 1, 0), 131073_cy);
    // The joined range: maximum parts 65535 and 1.
    EXPECT_EQ(GetParameterMaximum(params(), 1, 0), 131071_cy);
}

TEST_F(MultiRegisterTest, SplitsAndSendsRowByRow)
{
    // 70000 = 1 × 65536 + 4464, so row 1 gets 4464 and row 2 gets 1, and the marked store sets
    // ProjectModified.
    SetParameterValue(params(), 1, 0, 70000_cy, true);
    EXPECT_EQ(GetRowValue(params(), 1, 0), 4464_cy);
    EXPECT_EQ(GetRowValue(params(), 2, 0), 1_cy);
    // Row 3 is not part of the value and keeps 0.
    EXPECT_EQ(GetRowValue(params(), 3, 0), 0_cy);
    EXPECT_EQ(ValueToRegister(params(), 1, 0).Word, 4464);
    EXPECT_EQ(ValueToRegister(params(), 2, 0).Word, 1);
    EXPECT_TRUE(projectState().ProjectModified);
}

TEST_F(MultiRegisterTest, JoinedValuesAreUnsigned)
{
    // 0xFFFFFFFF splits into 65535 twice. Row 2 takes 65535 despite its own maximum of 1, and the
    // joined value reads back as positive, not as −1.
    SetParameterValue(params(), 1, 0, 4294967295_cy, false);
    EXPECT_EQ(GetRowValue(params(), 1, 0), 65535_cy);
    EXPECT_EQ(GetRowValue(params(), 2, 0), 65535_cy);
    EXPECT_EQ(GetParameterValue(params(), 1, 0), 4294967295_cy);
    // Copying moves the joined value to the drive column as a whole.
    CopyParameterValue(params(), 1, 0, kDriveValueColumn, false);
    EXPECT_EQ(GetParameterValue(params(), 1, kDriveValueColumn), 4294967295_cy);
}

TEST_F(MultiRegisterTest, PartsIgnoreTheDivisor)
{
    // Divisors on the parts do not scale them: word 100 stays 100 rather than becoming 10.
    params().row(1)->Range_Step.Divisor = 10_cy;
    params().row(2)->Range_Step.Divisor = 10_cy;
    ASSERT_TRUE(RegisterToValue(params(), 1, 0, 100));
    ASSERT_TRUE(RegisterToValue(params(), 2, 0, 0));
    EXPECT_EQ(GetParameterValue(params(), 1, 0), 100_cy);
    EXPECT_EQ(ValueToRegister(params(), 1, 0).Word, 100);
}

// ---- Stores ------------------------------------------------------------------------------------

TEST_F(ModelTest, StoresMarkRefreshAndModifiedOnlyOnRealChanges)
{
    // Column 2 becomes the active column; only stores there mark the project modified.
    addRow(params(), RowSpec{});
    driveState().ControlModeColumn = 2;
    // A changed value sets the row's refresh flag even outside the active column.
    SetRowValue(params(), 1, 0, 5_cy, true);
    EXPECT_TRUE(params().row(1)->Refresh_Prm);
    EXPECT_FALSE(projectState().ProjectModified); // not the active column

    SetRowValue(params(), 1, 2, 5_cy, false);
    EXPECT_FALSE(projectState().ProjectModified); // not marked

    // This is a changed value in the active column with marking requested, the only combination
    // here that sets ProjectModified.
    SetRowValue(params(), 1, 2, 6_cy, true);
    EXPECT_TRUE(projectState().ProjectModified);

    projectState().ProjectModified = false;
    // Storing the value the column already holds leaves the refresh flag false and the project
    // unmodified.
    SetRowValue(params(), 1, 2, 6_cy, true); // unchanged
    EXPECT_FALSE(params().row(1)->Refresh_Prm);
    EXPECT_FALSE(projectState().ProjectModified);

    // Copies column 2's 6 into column 9 without marking.
    CopyRowValue(params(), 1, 2, 9, false);
    EXPECT_EQ(GetRowValue(params(), 1, 9), 6_cy);
}

} // namespace
} // namespace q740::test
