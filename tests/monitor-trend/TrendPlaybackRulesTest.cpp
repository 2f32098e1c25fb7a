// The rules of moving through a played-back recording and of reading its times: the automatic
// playback interval by speed, the step conditions at both ends, the slide bar's place in time,
// the times of data lines, the clock and date texts, the chart hints and the blinking indicators.

#include "TrendFixture.h"
#include "monitor/DayTime.h"
#include "monitor/trend/TrendFileLoad.h"
#include "monitor/trend/TrendPlayback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace q740::test {
namespace {

// One row of the speed table: the gtest name suffix, the speed bar's value and the timer interval
// in milliseconds that the row expects.
struct SpeedCase
{
    const char *name;
    int speed;
    int intervalMs;
};

class AutoPlaybackSpeedTest : public ::testing::TestWithParam<SpeedCase>
{
};

TEST_P(AutoPlaybackSpeedTest, TicksAtTheSpeedsInterval)
{
    // The interval depends only on the speed, with no window or timer involved.
    EXPECT_EQ(AutoPlaybackInterval(GetParam().speed), GetParam().intervalMs);
}

// The expected intervals drop by 25 ms per speed step: speed 10 gives 500 - 9 × 25 = 275 and speed
// 20 gives 25. Values outside 1..20 take the nearest end, so 0 gives 500 and 21 gives 25.
const SpeedCase kSpeedCases[] = {
    {"Slowest", 1, 500}, {"Default", 10, 275}, {"Fastest", 20, 25}, {"BelowTheBar", 0, 500}, {"AboveTheBar", 21, 25},
};

// Each case is named by its own name field, so a failure reports it as, for example,
// Speeds/AutoPlaybackSpeedTest.TicksAtTheSpeedsInterval/Fastest.
INSTANTIATE_TEST_SUITE_P(Speeds, AutoPlaybackSpeedTest, ::testing::ValuesIn(kSpeedCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A day time counts in days, with the fraction as the time of day, so kEnd is 60 s after kStart.
constexpr TDateTime kStart = 46095.5;
constexpr TDateTime kEnd = kStart + 60.0 / 86400.0;

// The first argument says whether a file is loaded, the second is the window's start and the third
// is the file's first time. A reverse step needs a loaded file and a window start later than the
// file's start.
TEST(TrendPlaybackSteps, ReverseGoesOnlyAfterTheStartOfALoadedFile)
{
    EXPECT_FALSE(CanStepBack(true, kStart, kStart)) << "at the start";
    EXPECT_TRUE(CanStepBack(true, kStart + kPlaybackStep, kStart));
    EXPECT_FALSE(CanStepBack(false, kStart + 1.0, kStart)) << "no file loaded";
}

// Here the second argument is the window's end and the third is the last sample's time. A window
// that ends exactly on the last sample may still move on. A negative end means no end is known,
// and that never stops a step.
TEST(TrendPlaybackSteps, ForwardGoesOnlyUntilTheWindowPassesTheLastSample)
{
    EXPECT_TRUE(CanStepForward(true, kEnd, kEnd)) << "ending on the last sample";
    EXPECT_FALSE(CanStepForward(true, kEnd + kPlaybackStep, kEnd)) << "past the end";
    EXPECT_TRUE(CanStepForward(true, kEnd + 1.0, -1.0)) << "no end known";
    EXPECT_FALSE(CanStepForward(false, kStart, kEnd)) << "no file loaded";
    // PlaybackAtEnd holds only once the window's end is strictly past the last sample, and never
    // when no end is known.
    EXPECT_TRUE(PlaybackAtEnd(kEnd + kPlaybackStep, kEnd));
    EXPECT_FALSE(PlaybackAtEnd(kEnd, kEnd));
    EXPECT_FALSE(PlaybackAtEnd(kEnd + 1.0, -1.0));
}

// With kStart = 0 and kEnd = 60 s, position 150 of 600 gives a start a quarter of the way in, 15 s
// after kStart. Position 600 gives kEnd itself.
TEST(TrendPlaybackBar, MapsLinearlyOntoTime)
{
    const int total = 600;
    for (int position : {0, 1, 150, 599, 600}) {
        const TDateTime expected = kStart + (kEnd - kStart) * position / total;
        EXPECT_NEAR(PlaybackWindowStart(kStart, kEnd, total, position), expected, 1e-12) << position;
    }
    // A total of zero would divide by zero, so the file's start is returned instead.
    EXPECT_EQ(PlaybackWindowStart(kStart, kEnd, 0, 5), kStart) << "no samples";
}

struct TimeCase
{
    const char *name;
    const char *text;
    bool withMs;
    // The expected time of day in milliseconds, or nullopt when the text must be refused.
    std::optional<int> msOfDay;
};

class TrendLineTimeTest : public ::testing::TestWithParam<TimeCase>
{
};

TEST_P(TrendLineTimeTest, ReadsTheDigitPlaces)
{
    const TimeCase &c = GetParam();
    // withMs says whether the line carries a fourth, milliseconds field.
    const std::optional<double> time = TrendLineTimeOfDay(QLatin1String(c.text), c.withMs);
    // Checking the presence first keeps the dereference of time below from running on a refused
    // text.
    ASSERT_EQ(time.has_value(), c.msOfDay.has_value());
    if (c.msOfDay) {
        // Multiplying the day fraction by 86,400,000 turns it into milliseconds. Rounding absorbs
        // the floating-point error, so "14:03:07:250" gives 14 × 3,600,000 + 3 × 60,000 + 7,000 +
        // 250 = 50,587,250.
        EXPECT_EQ(std::llround(*time * 86400000.0), *c.msOfDay);
    }
}

// The fields are read by their digit positions, so any separator character is accepted. Fields out
// of range, letters, blanks in the digits, texts that are too short, and a missing millisecond
// field when one is expected all yield nullopt.
const TimeCase kTimeCases[] = {
    {"WithMs", "14:03:07:250", true, 50587250},
    {"OtherSeparators", "14.03.07.250", true, 50587250},
    {"LastOfTheDay", "23:59:59:999", true, 86399999},
    {"Midnight", "00:00:00:000", true, 0},
    {"WithoutMs", "10:00:00", false, 36000000},
    {"HourTooLarge", "24:00:00:000", true, std::nullopt},
    {"MinuteTooLarge", "10:60:00:000", true, std::nullopt},
    {"LetterInMinutes", "08:3O:00:250", true, std::nullopt},
    {"BlankInMs", "08:30:00: 50", true, std::nullopt},
    {"TooShort", "08:30", false, std::nullopt},
    {"MsMissing", "08:30:00", true, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Times, TrendLineTimeTest, ::testing::ValuesIn(kTimeCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TrendRecorderClock, TimeDateAndHints)
{
    const TDateTime afternoon = DayTimeFromDateTime(QDateTime(QDate(2026, 3, 14), QTime(14, 3, 7)));
    // The date texts follow the default locale, so the British day/month/year order is fixed for
    // the checks.
    const ScopedDefaultLocale british(britishLocale());
    EXPECT_EQ(RecorderClockText(afternoon), QStringLiteral("14:03:07"));
    // The date is read from the same day time as the clock, in the locale's short numeric form
    // with a four-digit year.
    EXPECT_EQ(RecorderDateText(afternoon), QStringLiteral("14/03/2026"));
    // The overload that takes a QDate gives the same form as the one that takes a day time.
    EXPECT_EQ(RecorderDateText(QDate(2026, 3, 15)), QStringLiteral("15/03/2026"));
    EXPECT_EQ(RecorderModeHint(StripChartMode::Plot), QLatin1String(TrendPlaybackText::HintPlot));
    EXPECT_EQ(RecorderModeHint(StripChartMode::ZoomBox), QLatin1String(TrendPlaybackText::HintZoom));
    EXPECT_EQ(RecorderModeHint(StripChartMode::Cursor), QLatin1String(TrendPlaybackText::HintCursor));
    EXPECT_EQ(RecorderModeHint(StripChartMode::Scroll), QLatin1String(TrendPlaybackText::HintScroll));
}

// The models are optional: with empty model texts the question names only the two software
// versions.
TEST(TrendVersionSwitch, TheQuestionNamesBothVersionsAndTheModelsWhenGiven)
{
    EXPECT_EQ(TrendSwitchQuestion(QStringLiteral("1.00"), {}, QStringLiteral("1.25"), {}),
              QStringLiteral("This trend file was recorded with drive software 1.00, but the drive online has "
                             "software 1.25.\n\nPlaying it back switches the program to software 1.00: the parameter "
                             "grid then shows that version's parameters, without the drive's values.\n\n"
                             "Switch and play the file back?"));
    // When models are given, each follows its version in parentheses, both in the first sentence
    // and in the switch sentence.
    const QString withModels =
        TrendSwitchQuestion(QStringLiteral("1.00"), QStringLiteral("Q740-2002"), QStringLiteral("1.25"),
                            QStringLiteral("Q740-2001"));
    EXPECT_TRUE(withModels.startsWith(QStringLiteral("This trend file was recorded with drive software 1.00 "
                                                     "(Q740-2002), but the drive online has software 1.25 (Q740-2001).")));
    EXPECT_TRUE(withModels.contains(QStringLiteral("switches the program to software 1.00 (Q740-2002):")));
}

// Judging by the checks, the second argument is the trigger phase of the previous tick, and the
// returned tick's phase is passed back in on the next call.
TEST(TrendRecorderIndicators, BlinkWhileArmedAndRecording)
{
    // Armed on trigger channel 3: the LED shows the old phase, the swatch loses its outline when
    // the new phase is on.
    TrendIndicatorTick tick = TickIndicators(true, false, 3, false, false);
    // The LED shows the phase passed in (off) while the new phase turns on.
    EXPECT_FALSE(tick.triggerLed);
    EXPECT_TRUE(tick.triggerPhase);
    EXPECT_EQ(tick.hiddenOutlineSlot, 3);
    // Feeding the returned phase back in flips it again, lights the LED and gives the trigger
    // swatch its outline back.
    tick = TickIndicators(true, tick.triggerPhase, 3, false, false);
    EXPECT_TRUE(tick.triggerLed);
    EXPECT_FALSE(tick.triggerPhase);
    EXPECT_EQ(tick.hiddenOutlineSlot, 0);
    // Trigger channel 0 means there is no trigger signal, so no swatch loses its outline.
    EXPECT_EQ(TickIndicators(true, false, 0, false, false).hiddenOutlineSlot, 0) << "no trigger signal";

    // When the trigger is not armed, the trigger LED and phase stay off whatever phase is passed
    // in. With the recording arguments both on, the record LED lights and its phase turns off.
    tick = TickIndicators(false, true, 3, true, true);
    EXPECT_FALSE(tick.triggerLed) << "not armed";
    EXPECT_FALSE(tick.triggerPhase);
    EXPECT_EQ(tick.hiddenOutlineSlot, 0);
    EXPECT_TRUE(tick.recordLed);
    EXPECT_FALSE(tick.recordPhase);
    // The "not recording" message marks this call, whose recording arguments leave the record LED
    // and its phase off.
    tick = TickIndicators(false, false, 0, false, true);
    EXPECT_FALSE(tick.recordLed) << "not recording";
    EXPECT_FALSE(tick.recordPhase);
}

} // namespace
} // namespace q740::test
