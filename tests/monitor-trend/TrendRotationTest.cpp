// When a recording stops or changes to its next file: the 50000-sample limit without long-term
// recording, and the long-term changes by count, by interval and by trigger, with a clock the
// test moves.

#include "TrendFixture.h"

namespace q740::test {
namespace {

const TrendValues kSample{1_cy, 2_cy, 3_cy, 4_cy, 5_cy, 6_cy};

class TrendRotationTest : public TrendTest
{
protected:
    // Long-term recording with the interval item Index, into files named after "base.Q7O".
    void startLongTerm(int index)
    {
        m_host.longTerm = true;
        m_host.longTermIndex = index;
        m_host.baseName = path(QStringLiteral("base.Q7O"));
        send();
        // The interval is read back from the writer only after send(), so the host fields above
        // must be set first; copying it here gives the rotation checks a value to compare.
        m_writer.m_datOscTempFileFrequency = m_writer.GetLongTermInterval();
        // Opening the first stamped file here means recordings() already lists one file before any
        // sample is written.
        ASSERT_TRUE(m_writer.WriteTrendHeader(m_writer.BuildLongTermFileName()));
        // Samples are only taken once recording is marked on, after the header exists.
        m_writer.TrendRecording = true;
    }

    // Samples one every StepMs, the first one StepMs after now.
    void record(int count, qint64 stepMs = 0, bool triggered = false)
    {
        // A stepMs of 0 keeps the clock still, so every sample in the call shares one time stamp.
        for (int i = 0; i < count; ++i) {
            m_clock.advanceMs(stepMs);
            m_writer.WriteTrendSample(kSample, triggered);
        }
    }

    // Gives only the bare file name, the form recordings() returns; the file is read through
    // path().
    QString stamped(const QString &stamp) const { return QStringLiteral("base.") + stamp + QStringLiteral(".Q7O"); }
};

TEST_F(TrendRotationTest, LongTermTableHasItsTextsAndIntervals)
{
    // Index 0 is the buffer-full item, 1 to 13 are time intervals and 14 is the trigger item.
    ASSERT_EQ(LongTermFrequencies.size(), 15u);
    EXPECT_STREQ(LongTermFrequencies[0].Text, "The buffer is full");
    EXPECT_STREQ(LongTermFrequencies[1].Text, "5 minutes has elapsed");
    EXPECT_STREQ(LongTermFrequencies[7].Text, "1 hour has elapsed");
    EXPECT_STREQ(LongTermFrequencies[13].Text, "24 hours has elapsed");
    EXPECT_STREQ(LongTermFrequencies[14].Text, "Signal is triggered");

    // Index 1 gives 300000 ms (5 min) and 7 gives 3600000 ms (1 h), but 13 gives 86399999 ms, one
    // millisecond short of 24 h. Items 0 and 14 and the out-of-range -1 and 15 give no interval.
    const std::pair<int, qint64> cases[] = {{-1, 0},          {0, 0},           {1, 300000},     {6, 3000000},
                                            {7, 3600000},     {12, 36000000},   {13, 86399999},  {14, 0},
                                            {15, 0}};
    for (const auto &[index, ms] : cases) {
        m_host.longTermIndex = index;
        send();
        EXPECT_EQ(m_writer.GetLongTermInterval(), ms) << "item " << index;
        // An index outside 0 to 14 is reported as item 0.
        EXPECT_EQ(m_writer.GetLongTermIndex(), index >= 0 && index <= 14 ? index : 0);
    }
}

TEST_F(TrendRotationTest, LongTermNameCarriesTheStartTime)
{
    // The 500 ms are dropped from the stamp, so 08:05:09.500 becomes 08_05_09.
    m_clock.now = QDateTime(QDate(2025, 3, 14), QTime(8, 5, 9, 500));
    m_host.baseName = QStringLiteral("/records/pump.station/base.Q7O");
    send();
    EXPECT_EQ(m_writer.BuildLongTermFileName(), QStringLiteral("/records/pump.station/base.2025_03_14__08_05_09.Q7O"));
    // A base name without the extension still ends in .Q7O, the same as when the stamp goes in
    // before it.
    m_host.baseName = QStringLiteral("/records/pump.station/base");
    send();
    EXPECT_EQ(m_writer.BuildLongTermFileName(), QStringLiteral("/records/pump.station/base.2025_03_14__08_05_09.Q7O"));
}

TEST_F(TrendRotationTest, TwoFilesWithinOneSecondGetTwoNames)
{
    // Traced: the header opens at 09.100; the trigger at 09.400 opens _2 in the same second; the
    // header at 09.700 opens _3.
    m_clock.now = QDateTime(QDate(2025, 3, 14), QTime(8, 5, 9, 100));
    startLongTerm(14);
    m_clock.advanceMs(300);
    record(1, 0, true);
    m_clock.advanceMs(300);
    ASSERT_TRUE(m_writer.WriteTrendHeader(m_writer.BuildLongTermFileName()));
    EXPECT_EQ(recordings(), (QStringList{stamped(QStringLiteral("2025_03_14__08_05_09")),
                                         stamped(QStringLiteral("2025_03_14__08_05_09_2")),
                                         stamped(QStringLiteral("2025_03_14__08_05_09_3"))}));
    // The triggering sample is written to the file it closes, so the first file holds it as its
    // only line.
    EXPECT_EQ(dataLineCount(path(stamped(QStringLiteral("2025_03_14__08_05_09")))), 1);
}

TEST_F(TrendRotationTest, ShortRecordingStopsOnceAfterFiftyThousandSamples)
{
    // Without long-term recording a fixed file name is used, so no stamped recording appears.
    const QString file = path(QStringLiteral("Q740OSC.TMP"));
    ASSERT_TRUE(m_writer.WriteTrendHeader(file));
    m_writer.TrendRecording = true;
    // Exactly kTrendMaxSamples samples still fit without a stop request.
    record(kTrendMaxSamples);
    EXPECT_FALSE(m_writer.TrendStopRequested);
    EXPECT_EQ(m_writer.TrendSampleCount, kTrendMaxSamples);

    m_prompt.expect(QLatin1String(TrendFileText::RecorderFull));
    // Sample 50001 is not stored: the count stays at the limit, stop is requested and one "full"
    // prompt is shown.
    record(1);
    EXPECT_TRUE(m_writer.TrendStopRequested);
    EXPECT_EQ(m_writer.TrendSampleCount, kTrendMaxSamples);
    EXPECT_EQ(m_host.shownCount, kTrendMaxSamples);
    EXPECT_EQ(m_prompt.shown().size(), 1);
    ASSERT_TRUE(m_writer.CloseTrendFile());
    // The file keeps exactly the limit, not the refused sample.
    EXPECT_EQ(dataLineCount(file), kTrendMaxSamples);
    EXPECT_TRUE(recordings().isEmpty());
}

TEST_F(TrendRotationTest, BufferFullItemChangesTheFileAfterSample50001)
{
    // With the buffer-full item, reaching the limit changes to the next file instead of stopping.
    startLongTerm(0);
    const QString first = m_writer.m_strOscTempFile;
    record(kTrendMaxSamples + 1);
    EXPECT_FALSE(m_writer.TrendStopRequested);
    EXPECT_EQ(m_writer.TrendSampleCount, 0);
    const QString second = m_writer.m_strOscTempFile;
    EXPECT_NE(second, first);
    record(1);
    ASSERT_TRUE(m_writer.CloseTrendFile());
    EXPECT_EQ(recordings().size(), 2);
    // Sample 50001 still goes into the first file; only then is the next file opened and the count
    // reset to 0.
    EXPECT_EQ(dataLineCount(first), kTrendMaxSamples + 1);
    EXPECT_EQ(dataLineCount(second), 1);
}

// One interval item, the clock time recording starts at and the two stamps expected.
struct IntervalCase
{
    const char *name;
    int item;
    qint64 intervalMs;
    QTime start;
    const char *firstStamp;
    const char *secondStamp;
};

class TrendIntervalTest : public TrendRotationTest, public ::testing::WithParamInterface<IntervalCase>
{
};

TEST_P(TrendIntervalTest, ChangesTheFileOnceTheIntervalIsReached)
{
    const IntervalCase &c = GetParam();
    m_clock.now = QDateTime(QDate(2025, 3, 14), c.start);
    startLongTerm(c.item);
    EXPECT_EQ(m_writer.m_datOscTempFileFrequency, c.intervalMs);
    // Five-minute trace: steps of 150000 and 149999 ms reach 299999 ms, still short of the
    // interval, so one file remains.
    record(1, c.intervalMs / 2);
    record(1, c.intervalMs - c.intervalMs / 2 - 1);
    EXPECT_EQ(recordings().size(), 1);
    // The 1 ms step reaches exactly 300000 ms; that third sample is written to the old file before
    // the next one opens.
    record(1, 1);
    EXPECT_FALSE(m_writer.TrendStopRequested);
    const QStringList names{stamped(QLatin1String(c.firstStamp)), stamped(QLatin1String(c.secondStamp))};
    EXPECT_EQ(recordings(), names);
    EXPECT_EQ(dataLineCount(path(names[0])), 3);
    // The next file's time is start plus the interval; for the day item, 00:00 plus 86399999 ms is
    // 23:59:59.999, stamped 23_59_59.
    EXPECT_EQ(m_writer.m_datOscTempFileTime, QDateTime(QDate(2025, 3, 14), c.start).addMSecs(c.intervalMs));
    EXPECT_EQ(m_writer.TrendSampleCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Items, TrendIntervalTest,
    ::testing::Values(IntervalCase{"five_minutes", 1, 300000, QTime(8, 0), "2025_03_14__08_00_00", "2025_03_14__08_05_00"},
                      IntervalCase{"one_hour", 7, 3600000, QTime(8, 0), "2025_03_14__08_00_00", "2025_03_14__09_00_00"},
                      IntervalCase{"day", 13, 86399999, QTime(0, 0), "2025_03_14__00_00_00", "2025_03_14__23_59_59"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TrendRotationTest, TriggerItemStartsOneFilePerTriggerEpisode)
{
    m_clock.now = QDateTime(QDate(2025, 3, 14), QTime(8, 0, 0));
    startLongTerm(14);
    // The trigger item has no time interval.
    EXPECT_EQ(m_writer.m_datOscTempFileFrequency, 0);
    record(2, 1000);
    record(3, 1000, true); // one episode: only its first sample starts a file
    // The flag stays set for the whole episode, which keeps the later triggered samples from
    // opening more files.
    EXPECT_TRUE(m_writer.TriggerFileStarted);
    EXPECT_EQ(recordings().size(), 2);
    record(2, 1000);
    m_writer.TriggerFileStarted = false; // the recorder armed the trigger again
    record(2, 1000, true);
    ASSERT_TRUE(m_writer.CloseTrendFile());
    EXPECT_EQ(recordings(), (QStringList{stamped(QStringLiteral("2025_03_14__08_00_00")),
                                         stamped(QStringLiteral("2025_03_14__08_00_03")),
                                         stamped(QStringLiteral("2025_03_14__08_00_08"))}));
    // The triggering sample closes the file before it.
    EXPECT_EQ(dataLineCount(path(stamped(QStringLiteral("2025_03_14__08_00_00")))), 3);
    // Samples at 08:00:04 to 08:00:08: two triggered, two plain and the first re-armed trigger,
    // written here before the third file opens.
    EXPECT_EQ(dataLineCount(path(stamped(QStringLiteral("2025_03_14__08_00_03")))), 5);
    // Only the sample at 08:00:09.
    EXPECT_EQ(dataLineCount(path(stamped(QStringLiteral("2025_03_14__08_00_08")))), 1);
}

TEST_F(TrendRotationTest, TriggerCountsOnlyWithTheTriggerItemOfLongTermRecording)
{
    // The trigger item is chosen, but long-term recording stays off.
    m_host.longTermIndex = 14;
    send();
    ASSERT_TRUE(m_writer.WriteTrendHeader(path(QStringLiteral("Q740OSC.TMP"))));
    record(2, 1000, true);
    EXPECT_FALSE(m_writer.TriggerFileStarted);

    // Long-term recording with a time item: triggered samples neither set the flag nor open files.
    startLongTerm(3);
    record(2, 1000, true);
    EXPECT_FALSE(m_writer.TriggerFileStarted);
    EXPECT_EQ(recordings().size(), 1);
}

TEST_F(TrendRotationTest, NextFileThatCannotBeOpenedStopsAsFull)
{
    startLongTerm(14);
    // The next file's folder does not exist, so it cannot be created.
    m_host.baseName = path(QStringLiteral("gone/base.Q7O"));
    send();
    // The two prompts are expected in this order: the file error, then "full".
    m_prompt.expect(QLatin1String(TrendFileText::FileError)).expect(QLatin1String(TrendFileText::RecorderFull));
    record(1, 1000, true);
    EXPECT_TRUE(m_writer.TrendStopRequested);
    EXPECT_FALSE(m_writer.TrendFileOpen);
    // The sample that failed to open a file is not counted, and only the first file exists.
    EXPECT_EQ(m_writer.TrendSampleCount, 0);
    EXPECT_EQ(recordings().size(), 1);
}

} // namespace
} // namespace q740::test
