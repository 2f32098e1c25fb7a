// The keypad's knob and reference conversions and the stepping of its main monitor line, as
// tables of cases.

#include "model/VarDriveNumbers.h"
#include "monitor/keypad/KeypadConversions.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace q740::test {
namespace {

// Parses a case's text into a Currency value.
Currency cy(const char *text)
{
    return TextToCurrency(QString::fromLatin1(text), true);
}

// Formats with two decimals, the form every expected value below takes.
QString plain(Currency value)
{
    return FormatCurrency(0, 2, true, value);
}

// One knob case. driveMaximum stands for the drive's answer when it is asked for its maximum.
struct KnobCase
{
    const char *name;
    const char *position;   // percent
    const char *signalMaximum;
    std::optional<const char *> driveMaximum; // nullopt: the read fails
    const char *expected;   // the reference, two decimals
};

// Lets GoogleTest print a case by its name instead of its raw bytes.
void PrintTo(const KnobCase &c, std::ostream *os)
{
    *os << c.name;
}

class KnobToReferenceCases : public ::testing::TestWithParam<KnobCase>
{
};

TEST_P(KnobToReferenceCases, Reference)
{
    const KnobCase &c = GetParam();
    int reads = 0;
    // The lambda counts how often the drive is asked for its maximum; an empty optional stands for
    // a failed read.
    const Currency maximum = ReferenceMaximum(cy(c.signalMaximum), [&]() -> std::optional<Currency> {
        ++reads;
        if (!c.driveMaximum)
            return std::nullopt;
        return cy(*c.driveMaximum);
    });
    // Uses a minimum of 0 and the signal maximum as the range. For example, "12.34" is 0.1234 of
    // 60, which is 7.404 and prints as 7.40; "33.33" gives 19.998, which prints as 20.00.
    const Currency value = KnobToReference(cy(c.position), maximum, Currency(), cy(c.signalMaximum));
    EXPECT_EQ(plain(value), QString::fromLatin1(c.expected));
    EXPECT_EQ(reads, cy(c.signalMaximum) > Currency() ? 0 : 1) << "the drive is asked only without a signal maximum";
}

// Without a signal maximum, the drive's maximum is used. A failed read or a drive maximum of 0
// both leave 60, so 50 % gives 30.00. Positions outside 0 to 100 are held at the range's ends.
const KnobCase kKnobCases[] = {
    {"HalfOfSixty", "50", "60", std::nullopt, "30.00"},
    {"FullOfFifty", "100", "50", std::nullopt, "50.00"},
    {"ZeroPercent", "0", "60", std::nullopt, "0.00"},
    {"ThirdRoundedToHundredths", "33.33", "60", std::nullopt, "20.00"},
    {"QuarterPercentSteps", "12.34", "60", std::nullopt, "7.40"},
    {"NoSignalMaximumTheDrivesMaximum", "50", "0", "50", "25.00"},
    {"NoSignalMaximumAndTheReadFailsSixty", "50", "0", std::nullopt, "30.00"},
    {"NoSignalMaximumAndTheDriveSaysZeroSixty", "50", "0", "0", "30.00"},
    {"AboveTheRangeHeldAtTheMaximum", "150", "60", std::nullopt, "60.00"},
    {"BelowZeroHeldAtTheMinimum", "-10", "60", std::nullopt, "0.00"},
};

INSTANTIATE_TEST_SUITE_P(Knob, KnobToReferenceCases, ::testing::ValuesIn(kKnobCases),
                         [](const ::testing::TestParamInfo<KnobCase> &info) { return std::string(info.param.name); });

TEST(KnobFraction, IsThePositionInTenThousandths)
{
    EXPECT_EQ(KnobFraction(cy("50")), cy("0.5"));
    // 12.345 % is 0.12345, halfway between 0.1234 and 0.1235, and the even 0.1234 is kept.
    EXPECT_EQ(KnobFraction(cy("12.345")), cy("0.1234")) << "halves to even";
    EXPECT_EQ(KnobFraction(cy("100")), cy("1"));
}

TEST(KnobToReference, IsHeldAboveTheSignalsMinimum)
{
    // 1 % of 60 is 0.6, below the minimum of 5, so 5 is returned.
    EXPECT_EQ(plain(KnobToReference(cy("1"), cy("60"), cy("5"), cy("60"))), QStringLiteral("5.00"));
}

struct ValueCase
{
    const char *name;
    const char *value;
    const char *maximum;
    const char *expected; // knob percent
};

void PrintTo(const ValueCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReferenceToKnobCases : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(ReferenceToKnobCases, Position)
{
    const ValueCase &c = GetParam();
    // The percent is the value over the maximum. 20 of 60 gives 33.33, and 90 of 60 gives 150.00
    // with no limit. A maximum of 0 is taken as 60, so 15 gives 25.00.
    EXPECT_EQ(plain(ReferenceToKnob(cy(c.value), cy(c.maximum))), QString::fromLatin1(c.expected));
}

const ValueCase kValueCases[] = {
    {"FifteenOfSixty", "15", "60", "25.00"},
    {"ThirtyOfSixty", "30", "60", "50.00"},
    {"TwentyOfSixtyToHundredths", "20", "60", "33.33"},
    {"AboveTheMaximum", "90", "60", "150.00"},
    {"ZeroMaximumTakesSixty", "15", "0", "25.00"},
    {"ZeroReference", "0", "50", "0.00"},
};

INSTANTIATE_TEST_SUITE_P(Reference, ReferenceToKnobCases, ::testing::ValuesIn(kValueCases),
                         [](const ::testing::TestParamInfo<ValueCase> &info) { return std::string(info.param.name); });

struct StepCase
{
    const char *name;
    int current;
    int count;
    bool up;
    int expected;
};

void PrintTo(const StepCase &c, std::ostream *os)
{
    *os << c.name;
}

class MonitorStepCases : public ::testing::TestWithParam<StepCase>
{
};

TEST_P(MonitorStepCases, NextItem)
{
    const StepCase &c = GetParam();
    // Item 0 is the "not used" place and items 1 to count − 1 are the signals. Up from the last
    // item or beyond goes to 1, and down from 1 or from 0 goes to count − 1, so with count 6 those
    // are 1 and 5. With count 1 only 0 remains, and with count 2 item 1 stays.
    EXPECT_EQ(StepMonitorItem(c.current, c.count, c.up), c.expected);
}

const StepCase kStepCases[] = {
    {"UpOnePlace", 2, 6, true, 3},
    {"UpFromTheLastWrapsToOne", 5, 6, true, 1},
    {"UpFromBeyondTheLastGoesToOne", 9, 6, true, 1},
    {"UpFromNotUsed", 0, 6, true, 1},
    {"DownOnePlace", 3, 6, false, 2},
    {"DownFromOneWrapsToTheLast", 1, 6, false, 5},
    {"DownFromNotUsedGoesToTheLast", 0, 6, false, 5},
    {"OnlyNotUsedStays", 0, 1, true, 0},
    {"OneSignalStaysOnIt", 1, 2, false, 1},
};

INSTANTIATE_TEST_SUITE_P(Step, MonitorStepCases, ::testing::ValuesIn(kStepCases),
                         [](const ::testing::TestParamInfo<StepCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace q740::test
