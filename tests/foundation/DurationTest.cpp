/*
 * Checks FormatDuration on times built by MsToTime or MicrosecondsToDateTime, giving each case in
 * compact form and, with kdfLabelled added, in labelled form. Compact form drops leading zero
 * hours and minutes unless kdfAlwaysHours or kdfAlwaysMinutes asks for them. It writes
 * milliseconds after a point as three digits. Labelled form leaves out zero parts the flags do not
 * ask for, writing a bare 0 for zero.
 */
#include "foundation/KroShared.h"
#include "FoundationTestUtil.h"

#include <gtest/gtest.h>

namespace {

struct DurationCase
{
    const char *name;
    quint32 ms;
    int flags;
    const char *compact;
    const char *labelled;
};

void PrintTo(const DurationCase &c, std::ostream *os)
{
    *os << c.name;
}

class Duration : public ::testing::TestWithParam<DurationCase>
{
};

TEST_P(Duration, CompactAndLabelled)
{
    const DurationCase &c = GetParam();
    EXPECT_EQ(FormatDuration(c.flags, MsToTime(c.ms)), QString::fromUtf8(c.compact));
    // The same time and flags with kdfLabelled or-ed in must give the labelled text, so each case
    // checks both forms.
    EXPECT_EQ(FormatDuration(c.flags | kdfLabelled, MsToTime(c.ms)), QString::fromUtf8(c.labelled));
}

constexpr quint32 kSecond = 1000;
constexpr quint32 kMinute = 60 * kSecond;
constexpr quint32 kHour = 60 * kMinute;

// HourAndMilliseconds traced: 3,600,000 + 60,000 + 1 ms is 1 h, 1 min, 0 s, 1 ms, so compact
// writes 1:01:00.001 while labelled skips the zero seconds. PastADay shows that hours are not
// wrapped at 24.
INSTANTIATE_TEST_SUITE_P(
    Cases, Duration,
    ::testing::Values(
        DurationCase{"Zero", 0, 0, "0", "0"},
        DurationCase{"ZeroAlwaysHours", 0, kdfAlwaysHours, "0:00:00", "0 h 0 min 0 s"},
        DurationCase{"ZeroAlwaysMinutes", 0, kdfAlwaysMinutes, "0:00", "0 min 0 s"},
        DurationCase{"HoursMinutesSeconds", kHour + 2 * kMinute + 3 * kSecond, 0, "1:02:03", "1 h 2 min 3 s"},
        DurationCase{"WholeHour", kHour, 0, "1:00:00", "1 h"},
        DurationCase{"MinutesSeconds", 2 * kMinute + 3 * kSecond, 0, "2:03", "2 min 3 s"},
        DurationCase{"SecondsOnly", 3 * kSecond, 0, "3", "3 s"},
        DurationCase{"HalfSecondsPart", 3500, 0, "3.500", "3 s 500 ms"},
        DurationCase{"MillisecondsThreeDigits", 3050, 0, "3.050", "3 s 50 ms"},
        DurationCase{"MillisecondsOnly", 500, 0, "0.500", "500 ms"},
        DurationCase{"OneMillisecond", 1, 0, "0.001", "1 ms"},
        DurationCase{"AlwaysMinutes", 3 * kSecond, kdfAlwaysMinutes, "0:03", "0 min 3 s"},
        DurationCase{"AlwaysHours", 3 * kSecond, kdfAlwaysHours, "0:00:03", "0 h 0 min 3 s"},
        DurationCase{"HourAndMilliseconds", kHour + kMinute + 1, 0, "1:01:00.001", "1 h 1 min 1 ms"},
        DurationCase{"PastADay", 25 * kHour, 0, "25:00:00", "25 h"}),
    [](const ::testing::TestParamInfo<DurationCase> &info) { return std::string(info.param.name); });

TEST(DurationValues, MicrosecondsAreCutToWholeMilliseconds)
{
    // Microseconds are cut, not rounded: 1,999,999 us is 1999 ms, and 999 us is 0 ms, shown as 0.
    EXPECT_EQ(FormatDuration(0, MicrosecondsToDateTime(1999999)), QStringLiteral("1.999"));
    EXPECT_EQ(FormatDuration(0, MicrosecondsToDateTime(999)), QStringLiteral("0"));
    EXPECT_EQ(FormatDuration(0, MicrosecondsToDateTime(61000000)), QStringLiteral("1:01"));
    // MsToTime gives a fraction of a day: 43,200,000 ms is 12 h, so 0.5.
    EXPECT_DOUBLE_EQ(MsToTime(43200000), 0.5); // half a day
    EXPECT_DOUBLE_EQ(MsToTime(0), 0.0);
}

} // namespace
