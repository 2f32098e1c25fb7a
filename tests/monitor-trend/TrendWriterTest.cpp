// The recording file as written: the header and data lines byte for byte, the rounding of
// values, a file read back, and what a failed create or write leaves behind.

#include "TrendFixture.h"
#include "support/ScopedFileSizeLimit.h"

#include <limits>
#include <random>

namespace q740::test {
namespace {

// Checks the trend recording file as the writer produces it. The fixture's writer gets scale
// limits, writes a header and samples against a controllable clock, and the bytes are then
// compared with a golden file or read back through the fixture's reader. Value fields are also
// checked on their own against the program's plain number format, over fixed and random raw
// values. Failures come from a path whose folder does not exist and from a file size limit that
// stops the next write, and each case checks which flags the writer clears and what stays on disk.
const TrendValues kFirstSample{50_cy, 0_cy, 12.5_cy, -3.25_cy, 0_cy, 0_cy};
const TrendValues kSecondSample{0.005_cy, -0.005_cy, 99999.99_cy, -9999.99_cy, 1.234_cy, 0_cy};

class TrendWriterTest : public TrendTest
{
protected:
    TrendWriterTest()
    {
        // The third minimum has three decimals but the header keeps two, so it reads back as
        // -12.35, rounded away from zero; the maxima need no rounding and read back equal.
        m_writer.TrendMinScale = {0_cy, 0_cy, -12.345_cy, -200_cy, 0_cy, 0_cy};
        m_writer.TrendMaxScale = {599_cy, 1_cy, 100_cy, 200_cy, 1_cy, 1_cy};
    }
};

TEST_F(TrendWriterTest, DataLineHasTheFixedColumns)
{
    const QString line = TrendDataLine(kFirstSample, QTime(14, 3, 7, 250));
    EXPECT_EQ(line, QStringLiteral("S1=   50.00;S2=    0.00;S3=   12.50;S4=   -3.25;S5=    0.00;S6=    0.00;TM=14:03:07:250;"));
    // Six fields of 3 + 8 + 1 characters make 72, and "TM=" with the twelve-character time and its
    // ';' adds 16, giving 88.
    EXPECT_EQ(line.size(), 88);
}

struct FieldCase
{
    const char *name;
    Currency value;
    const char *field;
};

class TrendValueFieldTest : public ::testing::TestWithParam<FieldCase>
{
};

TEST_P(TrendValueFieldTest, RoundsHalfAwayFromZeroInEightColumns)
{
    EXPECT_EQ(TrendValueField(GetParam().value), QLatin1String(GetParam().field));
}

// Values wider than eight columns are not cut but take the characters they need, and no thousands
// separator is put in.
INSTANTIATE_TEST_SUITE_P(Values, TrendValueFieldTest,
                         ::testing::Values(FieldCase{"half_up", 12.345_cy, "   12.35"},
                                           FieldCase{"half_down_negative", -12.345_cy, "  -12.35"},
                                           FieldCase{"below_half", 0.0049_cy, "    0.00"},
                                           FieldCase{"no_grouping", 99999.99_cy, "99999.99"},
                                           FieldCase{"wider_than_eight", 123456.78_cy, "123456.78"},
                                           FieldCase{"negative_wider", -10000_cy, "-10000.00"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TrendValueFieldFormat, AgreesWithThePlainNumberFormatOfTheProgram)
{
    // Raw values are in ten-thousandths, as 0.0049 and 0.005 in the cases above show, so 49 and
    // 50, and 149 and 150, sit on either side of a rounding half; the qint64 limits put both
    // formatters at the ends of the range.
    std::vector<qint64> raws{0, 49, 50, -49, -50, -51, 149, 150, -150, 99999999, -99999999, 1000000000,
                             std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(),
                             std::numeric_limits<qint64>::min() + 1};
    // A fixed seed gives the same 2000 values on every run, so a failure can be repeated.
    std::mt19937_64 random(740);
    for (int i = 0; i < 2000; ++i) {
        // Digit counts cycle from 1 to 18, so limit reaches at most 10^18, which still fits in a
        // qint64; odd i gives a negative value.
        const int digits = 1 + i % 18;
        qint64 limit = 1;
        for (int d = 0; d < digits; ++d)
            limit *= 10;
        raws.push_back(qint64(random() % quint64(limit)) * (i % 2 ? -1 : 1));
    }
    for (const qint64 raw : raws) {
        const Currency value = Currency::fromRaw(raw);
        // The raw value goes into the failure message, so a mismatch names its input.
        EXPECT_EQ(TrendValueField(value), FormatCurrency(8, 2, true, value)) << raw;
    }
}

TEST_F(TrendWriterTest, FileMatchesTheGoldenRecording)
{
    // A header is 25 lines, the same count the header-replacing test expects of its second file.
    ASSERT_TRUE(m_writer.WriteTrendHeader(path(QStringLiteral("Q740OSC.TMP"))));
    EXPECT_EQ(fileLines(path(QStringLiteral("Q740OSC.TMP"))).size(), 25);
    m_writer.WriteTrendSample(kFirstSample, false);
    // The second sample's time stamp is 1234 ms after the first, and the golden file holds that
    // time.
    m_clock.advanceMs(1234);
    m_writer.WriteTrendSample(kSecondSample, false);
    ASSERT_TRUE(m_writer.CloseTrendFile());

    const QByteArray golden = readFileBytes(trendDataFile(QStringLiteral("trend-golden.Q7O")));
    ASSERT_FALSE(golden.isEmpty());
    // Comparing as std::string makes a mismatch print both texts.
    EXPECT_EQ(readFileBytes(path(QStringLiteral("Q740OSC.TMP"))).toStdString(), golden.toStdString());
    EXPECT_FALSE(m_writer.TrendFileOpen);
    EXPECT_TRUE(m_writer.TrendRecordingFileExists);
    EXPECT_TRUE(m_writer.TrendFileHasSamples);
    EXPECT_EQ(m_writer.TrendSampleCount, 2);
    EXPECT_EQ(m_host.shownCount, 2);
    EXPECT_EQ(m_writer.m_strOscTempFile, path(QStringLiteral("Q740OSC.TMP")));
    // The temporary file's time is the fixture clock's time before it is advanced, which is also
    // the first sample's time.
    EXPECT_EQ(m_writer.m_datOscTempFileTime, QDateTime(QDate(2026, 3, 14), QTime(14, 3, 7, 250)));
}

TEST_F(TrendWriterTest, WrittenFileReadsBackWithItsSignalsScalingUnitsAndSamples)
{
    // Slot 4 gets row 0 and reads back as NotUsed; slot 6 is NotUsed yet has the unit "x", which
    // still comes back with the others.
    m_host.rows = {TrendRow::Torque, TrendRow::Voltage, TrendRow::Frequency, 0, TrendRow::Current, TrendRow::NotUsed};
    m_host.units = {QStringLiteral("Nm"), QStringLiteral("V"), QStringLiteral("Hz"), QString(), QStringLiteral("A"),
                    QStringLiteral("x")};
    send();
    const QList<TrendValues> samples{kFirstSample, kSecondSample,
                                      {123456.78_cy, -12345.67_cy, 0.01_cy, -0.01_cy, 599_cy, 1_cy}};
    const QString file = path(QStringLiteral("round.Q7O"));
    ASSERT_TRUE(m_writer.WriteTrendHeader(file));
    for (const TrendValues &sample : samples) {
        m_writer.WriteTrendSample(sample, false);
        // Each sample is 100 ms after the previous one, which gives the three time stamps checked
        // at the end.
        m_clock.advanceMs(100);
    }
    ASSERT_TRUE(m_writer.CloseTrendFile());

    const TrendTexts written = m_host.units;
    // The host's units are emptied, so finding them equal to the written ones after the read shows
    // that the reader put them back.
    m_host.units = {};
    int count = -1;
    ASSERT_TRUE(m_reader.ReadTrendFile(file, 0, count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(m_reader.TrendFileSignalRows,
              (std::array<int, 6>{TrendRow::Torque, TrendRow::Voltage, TrendRow::Frequency, TrendRow::NotUsed,
                                  TrendRow::Current, TrendRow::NotUsed}));
    EXPECT_EQ(m_reader.TrendFileMinScale, (TrendValues{0_cy, 0_cy, -12.35_cy, -200_cy, 0_cy, 0_cy}));
    EXPECT_EQ(m_reader.TrendFileMaxScale, m_writer.TrendMaxScale);
    EXPECT_EQ(m_reader.TrendFileUnits, written);
    EXPECT_EQ(m_host.units, written);
    EXPECT_EQ(driveFileParser().FileDriveModelCode, 1);
    EXPECT_EQ(driveFileParser().FileFlashNumber, 100);

    // The samples, line by line as the loader takes them.
    TextFileReader text;
    ASSERT_TRUE(text.open(file));
    // The data lines are read through the reader's own line handling, giving the values, the time
    // texts and a flag per line, all three of them true here.
    const TrendSamples read = classifyDataLines(m_reader, text);
    // The second sample comes back as it was rounded on writing; the third comes back unchanged
    // because its two decimals need no rounding, even past eight columns.
    const QList<TrendValues> expected{kFirstSample,
                                       {0.01_cy, -0.01_cy, 99999.99_cy, -9999.99_cy, 1.23_cy, 0_cy},
                                       samples[2]};
    EXPECT_EQ(read.values, expected);
    EXPECT_EQ(read.times, (QStringList{QStringLiteral("14:03:07:250"), QStringLiteral("14:03:07:350"),
                                       QStringLiteral("14:03:07:450")}));
    EXPECT_EQ(read.withMs, (QList<bool>{true, true, true}));
}

TEST_F(TrendWriterTest, FileThatCannotBeCreatedIsReportedAndNotMarkedOpen)
{
    // The prompt is expected before the call because the failed create shows it.
    m_prompt.expect(QLatin1String(TrendFileText::FileError));
    // The folder "missing" does not exist, so the file cannot be created.
    EXPECT_FALSE(m_writer.WriteTrendHeader(path(QStringLiteral("missing/Q740OSC.TMP"))));
    EXPECT_FALSE(m_writer.TrendFileOpen);
    EXPECT_FALSE(m_writer.TrendRecordingFileExists);
    EXPECT_FALSE(m_writer.lastErrorText().isEmpty());
}

TEST_F(TrendWriterTest, NewHeaderClosesTheOpenFileFirst)
{
    ASSERT_TRUE(m_writer.WriteTrendHeader(path(QStringLiteral("a.Q7O"))));
    m_writer.WriteTrendSample(kFirstSample, false);
    // Opening the second file must first close the first one with its single data line in place,
    // and must reset the sample count and the has-samples flag.
    ASSERT_TRUE(m_writer.WriteTrendHeader(path(QStringLiteral("b.Q7O"))));
    EXPECT_EQ(m_writer.TrendSampleCount, 0);
    EXPECT_FALSE(m_writer.TrendFileHasSamples);
    EXPECT_EQ(dataLineCount(path(QStringLiteral("a.Q7O"))), 1);
    EXPECT_EQ(fileLines(path(QStringLiteral("b.Q7O"))).size(), 25);
}

struct DiskFullCase
{
    const char *name;
    int samplesBefore; // written before the disk is full; 0: the scaling lines fail
};

class TrendDiskFullTest : public TrendWriterTest, public ::testing::WithParamInterface<DiskFullCase>
{
};

TEST_P(TrendDiskFullTest, FailedWriteStopsTheRecordingAndKeepsTheLinesWritten)
{
    const QString file = path(QStringLiteral("Q740OSC.TMP"));
    ASSERT_TRUE(m_writer.WriteTrendHeader(file));
    // Recording is set so that the failed write has a recording to stop.
    m_writer.TrendRecording = true;
    for (int i = 0; i < GetParam().samplesBefore; ++i)
        m_writer.WriteTrendSample(kFirstSample, false);
    // The limit is set to the current size, so the file cannot grow by one byte and the next write
    // fails.
    const qint64 written = QFileInfo(file).size();
    {
        // The limit lasts only for this block, so it does not affect closing the file afterwards.
        ScopedFileSizeLimit full(written);
        // Where the platform cannot set a size limit, the test is skipped rather than passed.
        if (!full.active())
            GTEST_SKIP() << "the file size limit cannot be set here";
        m_prompt.expect(QLatin1String(TrendFileText::FileError));
        m_writer.WriteTrendSample(kSecondSample, false);
    }
    EXPECT_TRUE(m_writer.TrendStopRequested);
    EXPECT_FALSE(m_writer.TrendRecording);
    EXPECT_EQ(m_host.stoppedByError, 1);
    // Has-samples stays true only when earlier samples went through; it is false in the case that
    // fails before any sample.
    EXPECT_EQ(m_writer.TrendFileHasSamples, GetParam().samplesBefore > 0);
    ASSERT_TRUE(m_writer.CloseTrendFile());
    EXPECT_FALSE(m_writer.TrendFileOpen);

    // The size is unchanged, so the failed write left no partial line, and the file still reads
    // back with exactly the earlier samples.
    EXPECT_EQ(QFileInfo(file).size(), written);
    int count = -1;
    EXPECT_TRUE(m_reader.ReadTrendFile(file, 0, count));
    EXPECT_EQ(count, GetParam().samplesBefore);
}

INSTANTIATE_TEST_SUITE_P(Writes, TrendDiskFullTest,
                         ::testing::Values(DiskFullCase{"scaling_lines", 0}, DiskFullCase{"data_line", 2}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TrendWriterTest, ClosingWithoutAnOpenFileIsQuiet)
{
    // Closing with nothing open returns true and shows no prompt.
    EXPECT_TRUE(m_writer.CloseTrendFile());
    EXPECT_FALSE(m_writer.TrendFileOpen);
    EXPECT_TRUE(m_prompt.shown().isEmpty());
}

} // namespace
} // namespace q740::test
