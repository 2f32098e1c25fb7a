// The acquisition's small rules without a loop: the level trigger of a round, the "1 of n samples"
// choice and the entry rules of the "Sample Rate" dialog and the trigger level.

#include "model/VarDriveNumbers.h"
#include "model/VarDriveState.h"
#include "monitor/trend/TrendAcquisitionRules.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <vector>

namespace q740::test {
namespace {

// Turns the text of a case into a Currency, so fractional levels such as 9.99 can be written.
Currency cy(const char *text)
{
    return TextToCurrency(QString::fromLatin1(text), true);
}

// The values go in round by round; sampled holds each round's result, and armedAfter the state
// once they are all in.
struct TriggerRuleCase
{
    const char *name;
    bool onFall;
    bool singleShot;
    std::vector<const char *> values;
    std::vector<bool> sampled;
    bool armedAfter;
};

class TrendTriggerRule : public ::testing::TestWithParam<TriggerRuleCase>
{
};

TEST_P(TrendTriggerRule, SamplesTheRoundsItLets)
{
    const TriggerRuleCase &c = GetParam();
    // Unlike the default state of AnUnarmedTriggerSamplesEveryRound, this one is given {true,
    // false}.
    TrendTriggerState state{true, false};
    std::vector<bool> sampled;
    for (const char *value : c.values) {
        // The level is 10 for every case.
        const bool take = TestTrendTrigger(state, cy(value), 10_cy, c.onFall, c.singleShot);
        sampled.push_back(take);
        if (!take) {
            // A round that is not sampled must not leave the trigger marked as hit.
            EXPECT_FALSE(state.hit) << value;
        }
    }
    EXPECT_EQ(sampled, c.sampled);
    EXPECT_EQ(state.armed, c.armedAfter);
}

// Rising: 8 and 9.99 stay below 10, and 10 itself triggers. The gate stops once 9 falls below the
// level again, while a single shot samples 9 too and disarms. The falling cases mirror this, with
// 10.01 still above.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrendTriggerRule,
    ::testing::Values(
        TriggerRuleCase{"RiseGate", false, false, {"8", "9.99", "10", "12", "10", "9"},
                        {false, false, true, true, true, false}, true},
        TriggerRuleCase{"RiseSingleShot", false, true, {"8", "9.99", "10", "12", "10", "9"},
                        {false, false, true, true, true, true}, false},
        TriggerRuleCase{"FallGate", true, false, {"12", "10.01", "10", "8", "10", "11"},
                        {false, false, true, true, true, false}, true},
        TriggerRuleCase{"FallSingleShot", true, true, {"12", "10.01", "10", "8", "10", "11"},
                        {false, false, true, true, true, true}, false}),
    [](const ::testing::TestParamInfo<TriggerRuleCase> &info) { return std::string(info.param.name); });

TEST(TrendTriggerRuleTest, AnUnarmedTriggerSamplesEveryRound)
{
    TrendTriggerState state;
    // With no trigger armed, even -5, below the level, is sampled, and hit stays false.
    EXPECT_TRUE(TestTrendTrigger(state, -5_cy, 10_cy, false, false));
    EXPECT_FALSE(state.hit);
}

TEST(TrendSampleDivisorTest, EachItemGivesItsDivisor)
{
    // Items 0 to 4 give fixed divisors and item 5 the given rate, 37 here; items outside 0..5 give
    // 10.
    const int expected[] = {1, 5, 10, 15, 20, 37};
    for (int item = 0; item <= 5; ++item)
        EXPECT_EQ(SampleDivisorOf(item, 37), expected[item]) << item;
    EXPECT_EQ(SampleDivisorOf(6, 37), 10);
    EXPECT_EQ(SampleDivisorOf(-1, 37), 10);
    EXPECT_EQ(EffectiveSampleDivisor(0), 1) << "a rate of 0 stores every round";
    EXPECT_EQ(EffectiveSampleDivisor(7), 7);
    // -5 is read as an unsigned 16-bit word: 65536 - 5 = 65531.
    EXPECT_EQ(EffectiveSampleDivisor(-5), 65531) << "a rate kept out of bounds counts as its word";
}

struct SampleRateCase
{
    const char *name;
    const char *text;
    // Enter stores the number unbounded, and leaving the edit bounds it to 1..9999.
    quint16 entered; // Enter
    quint16 bounded; // leaving the edit
};

class TrendSampleRateRule : public ::testing::TestWithParam<SampleRateCase>
{
};

TEST_P(TrendSampleRateRule, EnterStoresAndLeavingBounds)
{
    const SampleRateCase &c = GetParam();
    EXPECT_EQ(SampleRateEntered(QString::fromLatin1(c.text)), c.entered);
    EXPECT_EQ(SampleRateBounded(QString::fromLatin1(c.text)), c.bounded);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrendSampleRateRule,
                         ::testing::Values(SampleRateCase{"Empty", "", 0, 1}, SampleRateCase{"Negative", "-5", 65531, 9999},
                                           SampleRateCase{"Zero", "0", 0, 1}, SampleRateCase{"TwentyFive", "25", 25, 25},
                                           SampleRateCase{"Largest", "9999", 9999, 9999},
                                           SampleRateCase{"LeadingNumber", "12-3", 12, 12},
                                           SampleRateCase{"SignOnly", "-", 0, 1},
                                           SampleRateCase{"MinusZero", "-0", 0, 1}),
                         [](const ::testing::TestParamInfo<SampleRateCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(TrendSampleRateRuleTest, TheEditTakesDigitsAndMinusOnly)
{
    for (QChar key : QStringLiteral("0123456789-"))
        EXPECT_TRUE(SampleRateKeyAllowed(key)) << key.toLatin1();
    for (QChar key : QStringLiteral("a .+,e"))
        EXPECT_FALSE(SampleRateKeyAllowed(key)) << key.toLatin1();
}

TEST(TrendTriggerLevelTest, ANumberIsTakenAndShownWithTwoDecimalsOtherTextKeepsTheLevel)
{
    const QLocale previous;
    // A US locale makes '.' the decimal separator; ReadLocaleSeparators must run after setDefault
    // for the rules to see it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ReadLocaleSeparators();
    EXPECT_EQ(TriggerLevelOf(QStringLiteral("12.5"), 3_cy), cy("12.5"));
    EXPECT_EQ(TriggerLevelText(cy("12.5")), QStringLiteral("12.50"));
    // Text that is no number keeps the level given, 3 here.
    EXPECT_EQ(TriggerLevelOf(QStringLiteral("abc"), 3_cy), 3_cy) << "no number: the level as it was";
    EXPECT_EQ(TriggerLevelOf(QStringLiteral("-"), 3_cy), 3_cy);
    EXPECT_TRUE(TriggerLevelKeyAllowed(QLatin1Char('.')));
    EXPECT_FALSE(TriggerLevelKeyAllowed(QLatin1Char('x')));
    // The previous locale and its separators are restored for the tests that follow.
    QLocale::setDefault(previous);
    ReadLocaleSeparators();
}

TEST(TrendElapsedTextTest, CountsHoursMinutesAndSeconds)
{
    // The argument is a fraction of a day: (3600 + 125) / 86400 gives 01:02:05. A negative value
    // shows as zero, and 1.5 days as 36 hours.
    EXPECT_EQ(ElapsedText(0.0), QStringLiteral("00:00:00"));
    EXPECT_EQ(ElapsedText((3600.0 + 2 * 60 + 5) / 86400.0), QStringLiteral("01:02:05"));
    EXPECT_EQ(ElapsedText(-1.0), QStringLiteral("00:00:00"));
    EXPECT_EQ(ElapsedText(1.5), QStringLiteral("36:00:00")) << "a run past a day goes on counting";
}

} // namespace
} // namespace q740::test
