// Day values (days since 1899-12-30) and their date-time texts.

#include "monitor/DayTime.h"

#include <gtest/gtest.h>

namespace {

TEST(DayTimeTest, DayZeroAndFractionsOfADay)
{
    EXPECT_DOUBLE_EQ(DayTimeFromDateTime(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    EXPECT_DOUBLE_EQ(DayTimeFromDateTime(QDateTime(QDate(1900, 1, 1), QTime(18, 0))), 2.75);
    EXPECT_DOUBLE_EQ(DayTimeFromDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0))), 36526.0);
}

TEST(DayTimeTest, RoundTripKeepsMilliseconds)
{
    const QDateTime start(QDate(2026, 12, 13), QTime(23, 59, 59, 999));
    EXPECT_EQ(DateTimeFromDayTime(DayTimeFromDateTime(start)), start);
    // A value a hair below midnight rounds into the next day instead of giving 24:00.
    EXPECT_EQ(DateTimeFromDayTime(36526.0 - 1e-10), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    EXPECT_FALSE(DateTimeFromDayTime(std::numeric_limits<double>::quiet_NaN()).isValid());
}

TEST(DayTimeTest, NowIsTheLocalClock)
{
    // Taken between two readings of the local clock, now lies between them (and the zone is
    // applied: a UTC value would be hours off wherever the offset is not zero).
    const TDateTime before = DayTimeFromDateTime(QDateTime::currentDateTime());
    const TDateTime now = NowDayTime();
    const TDateTime after = DayTimeFromDateTime(QDateTime::currentDateTime());
    constexpr double kMs = 1.0 / 86400000.0;
    EXPECT_GE(now, before - kMs);
    EXPECT_LE(now, after + kMs);
}

struct FormatCase
{
    const char *name;
    const char *format;
    QTime time;
    const char *expected;
};

class DayTimeFormatTest : public testing::TestWithParam<FormatCase>
{
};

TEST_P(DayTimeFormatTest, Formats)
{
    const FormatCase &c = GetParam();
    const TDateTime value = DayTimeFromDateTime(QDateTime(QDate(2026, 3, 7), c.time));
    EXPECT_EQ(FormatDayTime(QString::fromLatin1(c.format), value), QString::fromLatin1(c.expected));
}

const FormatCase kFormatCases[] = {
    {"Axis", "hh:nn:ss.zzz", QTime(14, 5, 9, 123), "14:05:09.123"},
    {"AxisAmPmAfternoon", "hh:nn:ss.zzz ampm", QTime(14, 5, 9, 123), "02:05:09.123 PM"},
    {"AxisAmPmMidnight", "hh:nn:ss.zzz ampm", QTime(0, 0, 0, 7), "12:00:00.007 AM"},
    {"AxisAmPmNoon", "hh:nn:ss.zzz ampm", QTime(12, 30), "12:30:00.000 PM"},
    {"FourZeds", "hh:nn:ss.zzzz", QTime(1, 2, 3, 45), "01:02:03.045"},
    {"MinutesAfterHours", "hh:mm:ss:zzz", QTime(1, 2, 3, 4), "01:02:03:004"},
    {"FileName", "yyyy_mm_dd__hh_nn_ss", QTime(8, 9, 10), "2026_03_07__08_09_10"},
    {"ShortParts", "d.m.yy h:n:s", QTime(8, 9, 10), "7.3.26 8:9:10"},
    {"QuotedText", "'at' hh\"h\"", QTime(8, 0), "at 08h"},
    {"LowerAmPm", "h am/pm", QTime(20, 0), "8 pm"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DayTimeFormatTest, testing::ValuesIn(kFormatCases),
                         [](const testing::TestParamInfo<FormatCase> &info) { return std::string(info.param.name); });

} // namespace
