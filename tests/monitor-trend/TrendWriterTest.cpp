// The recording file as written: the header and data lines byte for byte, the rounding of
// values, a file read back, and what a failed create or write leaves behind.

#include "TrendFixture.h"

#include <csignal>
#include <sys/resource.h>

namespace q740::test {
namespace {

const TTrendValues kFirstSample{50_cy, 0_cy, 12.5_cy, -3.25_cy, 0_cy, 0_cy};
const TTrendValues kSecondSample{0.005_cy, -0.005_cy, 99999.99_cy, -9999.99_cy, 1.234_cy, 0_cy};

class TrendWriterTest : public TrendTest
{
protected:
    TrendWriterTest()
    {
        m_writer.TrendMinScale = {0_cy, 0_cy, -12.345_cy, -200_cy, 0_cy, 0_cy};
        m_writer.TrendMaxScale = {599_cy, 1_cy, 100_cy, 200_cy, 1_cy, 1_cy};
    }
};

TEST_F(TrendWriterTest, DataLineHasTheFixedColumns)
{
    const QString line = TrendDataLine(kFirstSample, QTime(14, 3, 7, 250));
    EXPECT_EQ(line, QStringLiteral("S1=   50.00;S2=    0.00;S3=   12.50;S4=   -3.25;S5=    0.00;S6=    0.00;TM=14:03:07:250;"));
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

INSTANTIATE_TEST_SUITE_P(Values, TrendValueFieldTest,
                         ::testing::Values(FieldCase{"half_up", 12.345_cy, "   12.35"},
                                           FieldCase{"half_down_negative", -12.345_cy, "  -12.35"},
                                           FieldCase{"below_half", 0.0049_cy, "    0.00"},
                                           FieldCase{"no_grouping", 99999.99_cy, "99999.99"},
                                           FieldCase{"wider_than_eight", 123456.78_cy, "123456.78"},
                                           FieldCase{"negative_wider", -10000_cy, "-10000.00"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TrendWriterTest, FileMatchesTheGoldenRecording)
{
    ASSERT_TRUE(m_writer.WriteTrendHeader(path(QStringLiteral("Q740OSC.TMP"))));
    EXPECT_EQ(fileLines(path(QStringLiteral("Q740OSC.TMP"))).size(), 25);
    m_writer.WriteTrendSample(kFirstSample, false);
    m_clock.advanceMs(1234);
    m_writer.WriteTrendSample(kSecondSample, false);
    ASSERT_TRUE(m_writer.CloseTrendFile());

    const QByteArray golden = readFileBytes(trendDataFile(QStringLiteral("trend-golden.Q7O")));
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(readFileBytes(path(QStringLiteral("Q740OSC.TMP"))).toStdString(), golden.toStdString());
    EXPECT_FALSE(m_writer.TrendFileOpen);
    EXPECT_TRUE(m_writer.TrendRecordingFileExists);
    EXPECT_TRUE(m_writer.TrendFileHasSamples);
    EXPECT_EQ(m_writer.TrendSampleCount, 2);
    EXPECT_EQ(m_host.shownCount, 2);
    EXPECT_EQ(m_writer.m_strOscTempFile, path(QStringLiteral("Q740OSC.TMP")));
    EXPECT_EQ(m_writer.m_datOscTempFileTime, QDateTime(QDate(2026, 3, 14), QTime(14, 3, 7, 250)));
}

TEST_F(TrendWriterTest, WrittenFileReadsBackWithItsSignalsScalingUnitsAndSamples)
{
    m_host.rows = {TrendRow::Torque, TrendRow::Voltage, TrendRow::Frequency, 0, TrendRow::Current, TrendRow::NotUsed};
    m_host.units = {QStringLiteral("Nm"), QStringLiteral("V"), QStringLiteral("Hz"), QString(), QStringLiteral("A"),
                    QStringLiteral("x")};
    const QList<TTrendValues> samples{kFirstSample, kSecondSample,
                                      {123456.78_cy, -12345.67_cy, 0.01_cy, -0.01_cy, 599_cy, 1_cy}};
    const QString file = path(QStringLiteral("round.Q7O"));
    ASSERT_TRUE(m_writer.WriteTrendHeader(file));
    for (const TTrendValues &sample : samples) {
        m_writer.WriteTrendSample(sample, false);
        m_clock.advanceMs(100);
    }
    ASSERT_TRUE(m_writer.CloseTrendFile());

    const TTrendTexts written = m_host.units;
    m_host.units = {};
    int count = -1;
    ASSERT_TRUE(m_reader.ReadTrendFile(file, 0, count));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(m_reader.TrendFileSignalRows,
              (std::array<int, 6>{TrendRow::Torque, TrendRow::Voltage, TrendRow::Frequency, TrendRow::NotUsed,
                                  TrendRow::Current, TrendRow::NotUsed}));
    EXPECT_EQ(m_reader.TrendFileMinScale, (TTrendValues{0_cy, 0_cy, -12.35_cy, -200_cy, 0_cy, 0_cy}));
    EXPECT_EQ(m_reader.TrendFileMaxScale, m_writer.TrendMaxScale);
    EXPECT_EQ(m_reader.TrendFileUnits, written);
    EXPECT_EQ(m_host.units, written);
    EXPECT_EQ(DriveFileParser().FileDriveModelCode, 1);
    EXPECT_EQ(DriveFileParser().FileFlashNumber, 100);

    // The samples, line by line as the loader takes them.
    TextFileReader text;
    ASSERT_TRUE(text.open(file));
    m_reader.resetParser();
    QList<TTrendValues> read;
    QStringList times;
    QString line;
    while (text.readLine(line)) {
        if (m_reader.ParseTrendLine(line) == TTrendLineKind::DataLine) {
            read << m_reader.TrendFileSample;
            times << m_reader.TrendFileLastTime;
            EXPECT_TRUE(m_reader.TrendFileTimeHasMs);
        }
    }
    const QList<TTrendValues> expected{kFirstSample,
                                       {0.01_cy, -0.01_cy, 99999.99_cy, -9999.99_cy, 1.23_cy, 0_cy},
                                       samples[2]};
    EXPECT_EQ(read, expected);
    EXPECT_EQ(times, (QStringList{QStringLiteral("14:03:07:250"), QStringLiteral("14:03:07:350"),
                                  QStringLiteral("14:03:07:450")}));
}

TEST_F(TrendWriterTest, FileThatCannotBeCreatedIsReportedAndNotMarkedOpen)
{
    m_prompt.expect(QLatin1String(TrendFileText::FileError));
    EXPECT_FALSE(m_writer.WriteTrendHeader(path(QStringLiteral("missing/Q740OSC.TMP"))));
    EXPECT_FALSE(m_writer.TrendFileOpen);
    EXPECT_FALSE(m_writer.TrendRecordingFileExists);
    EXPECT_FALSE(m_writer.lastErrorText().isEmpty());
}

TEST_F(TrendWriterTest, NewHeaderClosesTheOpenFileFirst)
{
    ASSERT_TRUE(m_writer.WriteTrendHeader(path(QStringLiteral("a.Q7O"))));
    m_writer.WriteTrendSample(kFirstSample, false);
    ASSERT_TRUE(m_writer.WriteTrendHeader(path(QStringLiteral("b.Q7O"))));
    EXPECT_EQ(m_writer.TrendSampleCount, 0);
    EXPECT_FALSE(m_writer.TrendFileHasSamples);
    EXPECT_EQ(dataLineCount(path(QStringLiteral("a.Q7O"))), 1);
    EXPECT_EQ(fileLines(path(QStringLiteral("b.Q7O"))).size(), 25);
}

// Limits the size of files this process may write, the way a full disk would stop it.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(qint64 bytes)
    {
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = rlim_t(bytes);
        m_active = limit.rlim_cur <= m_previous.rlim_max && setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~ScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    bool active() const { return m_active; }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
    bool m_active = false;
};

TEST_F(TrendWriterTest, FailedSampleWriteStopsTheRecordingAndKeepsTheLinesWritten)
{
    const QString file = path(QStringLiteral("Q740OSC.TMP"));
    ASSERT_TRUE(m_writer.WriteTrendHeader(file));
    m_writer.TrendRecording = true;
    m_writer.WriteTrendSample(kFirstSample, false);
    m_writer.WriteTrendSample(kSecondSample, false);
    const qint64 written = QFileInfo(file).size();
    {
        ScopedFileSizeLimit full(written);
        if (!full.active())
            GTEST_SKIP() << "the file size limit cannot be set here";
        m_prompt.expect(QLatin1String(TrendFileText::FileError));
        m_writer.WriteTrendSample(kFirstSample, false);
    }
    EXPECT_TRUE(m_writer.TrendStopRequested);
    EXPECT_FALSE(m_writer.TrendRecording);
    EXPECT_EQ(m_host.stoppedByError, 1);
    ASSERT_TRUE(m_writer.CloseTrendFile());

    int count = -1;
    EXPECT_TRUE(m_reader.ReadTrendFile(file, 0, count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(QFileInfo(file).size(), written);
}

TEST_F(TrendWriterTest, FailedScalingLinesStopTheRecordingAndKeepTheHeader)
{
    const QString file = path(QStringLiteral("Q740OSC.TMP"));
    ASSERT_TRUE(m_writer.WriteTrendHeader(file));
    m_writer.TrendRecording = true;
    const qint64 written = QFileInfo(file).size();
    {
        ScopedFileSizeLimit full(written);
        if (!full.active())
            GTEST_SKIP() << "the file size limit cannot be set here";
        m_prompt.expect(QLatin1String(TrendFileText::FileError));
        m_writer.WriteTrendSample(kFirstSample, false);
    }
    EXPECT_TRUE(m_writer.TrendStopRequested);
    EXPECT_FALSE(m_writer.TrendRecording);
    EXPECT_EQ(m_host.stoppedByError, 1);
    EXPECT_FALSE(m_writer.TrendFileHasSamples);
    EXPECT_EQ(fileLines(file).size(), 25);
}

} // namespace
} // namespace q740::test
