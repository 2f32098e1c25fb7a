/*
 * Checks the fixed-point Currency type, whose raw value counts ten-thousandths. It covers
 * literals, products and quotients rounded half to even, saturation, division by zero, the
 * whole-number roundings and comparisons. The product, quotient and rounding checks are
 * table-driven: each instantiation feeds named cases into a TEST_P body, and the lambda turns each
 * case name into its test name. The product and quotient bodies also negate operands, so one row
 * checks several sign identities.
 */
#include "ModelFixture.h"

namespace q740::test {
namespace {

TEST(CurrencyTest, LiteralsAreReadExactlyFromTheirDigits)
{
    // One raw unit is 0.0001, so a literal's digits scale by 10000: 650.0 becomes 6,500,000 and 5
    // becomes 50,000.
    EXPECT_EQ(0.0001_cy .raw(), 1);
    EXPECT_EQ(650.0_cy .raw(), 6500000);
    EXPECT_EQ(5_cy .raw(), 50000);
    EXPECT_EQ(0.1_cy .raw(), 1000);
    // The parentheses make the minus apply to the Currency value before raw() is called, so
    // Currency's own negation is what gets checked.
    EXPECT_EQ((-1.25_cy).raw(), -12500);
    // 0.1 + 0.2 is exactly 0.3: no binary fractions involved.
    EXPECT_EQ(0.1_cy + 0.2_cy, 0.3_cy);
}

// One row of the product table: name labels the generated test, and product is the expected a * b
// after rounding to four decimals.
struct ProductCase
{
    const char *name;
    Currency a;
    Currency b;
    Currency product;
};

class CurrencyProductTest : public ::testing::TestWithParam<ProductCase>
{
};

// Both operand orders must give the same result, and negating one operand must exactly negate the
// rounded result, so rounding is symmetric around zero.
TEST_P(CurrencyProductTest, RoundsToTheNearestTenThousandthHalvesToEven)
{
    const ProductCase &c = GetParam();
    EXPECT_EQ(c.a * c.b, c.product);
    EXPECT_EQ(c.b * c.a, c.product);
    EXPECT_EQ((-c.a) * c.b, -c.product);
}

// HalfToEvenUp: 0.0003 × 0.5 = 0.00015 lies exactly between 0.0001 and 0.0002 and goes to the even
// 0.0002. HalfToEvenDown: 0.00005 goes to 0. Fractions: 1.2345 × 2.5 = 3.08625 goes to the even
// 3.0862.
INSTANTIATE_TEST_SUITE_P(Products, CurrencyProductTest,
                         ::testing::Values(ProductCase{"Exact", 5.5_cy, 10_cy, 55_cy},
                                           ProductCase{"HalfToEvenDown", 0.0001_cy, 0.5_cy, 0_cy},
                                           ProductCase{"HalfToEvenUp", 0.0003_cy, 0.5_cy, 0.0002_cy},
                                           ProductCase{"AboveHalf", 0.0003_cy, 0.6_cy, 0.0002_cy},
                                           ProductCase{"BelowHalf", 0.0003_cy, 0.4_cy, 0.0001_cy},
                                           ProductCase{"Large", 65535_cy, 10000_cy, 655350000_cy},
                                           ProductCase{"Fractions", 1.2345_cy, 2.5_cy, 3.0862_cy}),
                         [](const auto &info) { return std::string(info.param.name); });

struct QuotientCase
{
    const char *name;
    Currency a;
    Currency b;
    Currency quotient;
};

class CurrencyQuotientTest : public ::testing::TestWithParam<QuotientCase>
{
};

// A negative dividend or a negative divisor must each mirror the result, which checks that sign
// handling and rounding agree.
TEST_P(CurrencyQuotientTest, RoundsToTheNearestTenThousandthHalvesToEven)
{
    const QuotientCase &c = GetParam();
    EXPECT_EQ(c.a / c.b, c.quotient);
    EXPECT_EQ((-c.a) / c.b, -c.quotient);
    EXPECT_EQ(c.a / (-c.b), -c.quotient);
}

// Thirds: 10 / 3 = 3.33333… cuts to 3.3333. TwoThirds: 0.66666… rounds up to 0.6667. HalfToEvenUp:
// 0.0003 / 2 = 0.00015 goes to 0.0002.
INSTANTIATE_TEST_SUITE_P(Quotients, CurrencyQuotientTest,
                         ::testing::Values(QuotientCase{"Thirds", 10_cy, 3_cy, 3.3333_cy},
                                           QuotientCase{"TwoThirds", 2_cy, 3_cy, 0.6667_cy},
                                           QuotientCase{"HalfToEvenDown", 0.0001_cy, 2_cy, 0_cy},
                                           QuotientCase{"HalfToEvenUp", 0.0003_cy, 2_cy, 0.0002_cy},
                                           QuotientCase{"Word", 65526_cy, 10_cy, 6552.6_cy},
                                           QuotientCase{"ByFraction", 1_cy, 0.3_cy, 3.3333_cy}),
                         [](const auto &info) { return std::string(info.param.name); });

// A zero divisor yields zero, not a fault.
TEST(CurrencyTest, DivisionByZeroGivesZero)
{
    EXPECT_EQ(12_cy / 0_cy, 0_cy);
}

// Results beyond the range clamp to max() or min() instead of wrapping around.
TEST(CurrencyTest, ProductsBeyondTheRangeSaturate)
{
    EXPECT_EQ(Currency::max() * 2_cy, Currency::max());
    EXPECT_EQ(Currency::min() * 2_cy, Currency::min());
}

// The expected whole results of one value under three rules: halves to even, halves away from
// zero, and cutting toward zero.
struct WholeCase
{
    const char *name;
    Currency value;
    qint64 halfEven;
    qint64 halfAway;
    qint64 truncated;
};

class CurrencyWholeTest : public ::testing::TestWithParam<WholeCase>
{
};

TEST_P(CurrencyWholeTest, TheTwoRoundingsAndTruncation)
{
    const WholeCase &c = GetParam();
    EXPECT_EQ(c.value.roundedHalfEven(), c.halfEven);
    EXPECT_EQ(RoundHalfAway(c.value), c.halfAway);
    EXPECT_EQ(c.value.truncated(), c.truncated);
}

// At exact halves only the two roundings differ: 2.5 gives 2 and 3. MinusTwoPointSix shows that
// truncation moves toward zero (-2), while both roundings give -3.
INSTANTIATE_TEST_SUITE_P(Roundings, CurrencyWholeTest,
                         ::testing::Values(WholeCase{"TwoAndAHalf", 2.5_cy, 2, 3, 2},
                                           WholeCase{"ThreeAndAHalf", 3.5_cy, 4, 4, 3},
                                           WholeCase{"MinusTwoAndAHalf", -2.5_cy, -2, -3, -2},
                                           WholeCase{"MinusHalf", -0.5_cy, 0, -1, 0},
                                           WholeCase{"JustBelowHalf", 0.49_cy, 0, 0, 0},
                                           WholeCase{"TwoPointFour", 2.4_cy, 2, 2, 2},
                                           WholeCase{"MinusTwoPointSix", -2.6_cy, -3, -3, -2},
                                           WholeCase{"Whole", 7_cy, 7, 7, 7}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(CurrencyTest, ComparesByValue)
{
    EXPECT_LT(-0.0001_cy, 0_cy);
    EXPECT_GT(650.0001_cy, 650_cy);
    EXPECT_TRUE(7_cy .isWhole());
    EXPECT_FALSE(7.5_cy .isWhole());
    EXPECT_EQ((-3.25_cy).abs(), 3.25_cy);
}

} // namespace
} // namespace q740::test
