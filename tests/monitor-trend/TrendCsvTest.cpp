// The ring of the last 50000 samples and its CSV export.

#include "TrendFixture.h"

#include <time.h>

namespace q740::test {
namespace {

class TrendCsvTest : public TrendTest
{
protected:
    // Record n (from 1) has the value n in slot 1, -n/100 in slot 6 and a time n ms after 10:00.
    static TrendValues valuesOf(int n)
    {
        // The header test shows record 1's slot 6 as -0.01, so a raw value of 100 stands for 0.01.
        return {Currency::fromWhole(n), 0_cy, 0_cy, 0_cy, 0_cy, Currency::fromRaw(-qint64(n) * 100)};
    }
    // Millisecond steps make each row's time differ only in its last field: record 1 is
    // 10:00:00:001.
    static QDateTime timeOf(int n) { return QDateTime(QDate(2026, 3, 14), QTime(10, 0)).addMSecs(n); }

    void fill(int count)
    {
        for (int n = 1; n <= count; ++n)
            m_ring.AppendCsvSample(valuesOf(n), timeOf(n));
    }

    // Record n as a CSV row.
    static QString rowOf(int n)
    {
        // Uses the same formatting helpers as the export, so the ring tests check order. The
        // header test pins the literal format.
        QString row = TrendTimeText(timeOf(n).time());
        for (const Currency &value : valuesOf(n))
            row += QLatin1Char(',') + TrendValueField(value);
        return row;
    }

    QStringList writeCsv()
    {
        const QString file = path(QStringLiteral("trend.csv"));
        EXPECT_TRUE(m_ring.WriteTrendCsv(file, m_host.texts, m_prompt));
        return fileLines(file);
    }

    TrendCsvRing m_ring;
};

// appended is how many records are fed in. start, end and count are the ring state expected after
// that.
struct RingCase
{
    const char *name;
    int appended;
    int start;
    int end;
    int count;
    int oldest; // the record written first to the CSV
};

class TrendCsvRingTest : public TrendCsvTest, public ::testing::WithParamInterface<RingCase>
{
};

TEST_P(TrendCsvRingTest, KeepsTheLastFiftyThousandOldestFirst)
{
    const RingCase &c = GetParam();
    fill(c.appended);
    EXPECT_EQ(m_ring.m_intXlsDataStart, c.start);
    EXPECT_EQ(m_ring.m_intXlsDataEnd, c.end);
    EXPECT_EQ(m_ring.TrendCsvCount, c.count);
    EXPECT_EQ(m_ring.record(c.start).Values, valuesOf(c.oldest));

    const QStringList lines = writeCsv();
    // Two extra lines, the header and an empty line, come before the data rows.
    ASSERT_EQ(lines.size(), c.count + 2);
    EXPECT_EQ(lines[2], rowOf(c.oldest));
    EXPECT_EQ(lines[3], rowOf(c.oldest + 1));
    EXPECT_EQ(lines.last(), rowOf(c.appended));
}

// Three records leave end on the next free slot, 4. At 50000 the end wraps to 1, onto the start.
// At 100003 records, 50003 are dropped, so the oldest is 50004 and it sits at index 4.
INSTANTIATE_TEST_SUITE_P(Ring, TrendCsvRingTest,
                         ::testing::Values(RingCase{"three", 3, 1, 4, 3, 1},
                                           RingCase{"exactly_full", 50000, 1, 1, 50000, 1},
                                           RingCase{"one_over", 50001, 2, 2, 50000, 2},
                                           RingCase{"wrapped_twice", 100003, 4, 4, 50000, 50004}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TrendCsvTest, FirstLinesAreTheHeaderAnEmptyLineAndTheOldestRow)
{
    fill(3);
    const QStringList lines = writeCsv();
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Time,S1 : Output Frequency,S2 : NOT USED,S3 : Output Current,S4 : Motor Torque,"
                                       "S5 : NOT USED,S6 : NOT USED"));
    EXPECT_EQ(lines[1], QString());
    // Values are right-aligned in eight characters with two decimals, and the time puts a colon
    // before the milliseconds.
    EXPECT_EQ(lines[2], QStringLiteral("10:00:00:001,    1.00,    0.00,    0.00,    0.00,    0.00,   -0.01"));
    EXPECT_TRUE(readFileBytes(path(QStringLiteral("trend.csv"))).startsWith("Time,S1 : Output Frequency,"));
    // Lines end in CRLF, so the empty line after the header shows as two CRLFs in a row.
    EXPECT_TRUE(readFileBytes(path(QStringLiteral("trend.csv"))).contains("NOT USED\r\n\r\n10:00:00:001,"));
}

TEST_F(TrendCsvTest, SignalTextWithACommaStaysInItsColumn)
{
    // Slot 2's text contains a comma and quotes. The field is wrapped in quotes and each inner
    // quote is doubled.
    m_host.texts[1] = QStringLiteral("Speed, actual \"filtered\"");
    fill(1);
    EXPECT_EQ(writeCsv().value(0), QStringLiteral("Time,S1 : Output Frequency,\"S2 : Speed, actual \"\"filtered\"\"\","
                                                  "S3 : Output Current,S4 : Motor Torque,S5 : NOT USED,S6 : NOT USED"));
}

TEST_F(TrendCsvTest, ResetEmptiesTheRing)
{
    fill(10);
    // After a reset the indices start again at 1. Two new records give start 1 and end 3, and the
    // file has four lines.
    m_ring.ResetCsvBuffer();
    EXPECT_EQ(m_ring.TrendCsvCount, 0);
    fill(2);
    EXPECT_EQ(writeCsv().size(), 4);
    EXPECT_EQ(m_ring.m_intXlsDataStart, 1);
    EXPECT_EQ(m_ring.m_intXlsDataEnd, 3);
}

// The loop stamps its samples in universal time; the export shows the clock of the PC.
TEST_F(TrendCsvTest, TimesAreWrittenInLocalTime)
{
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "CET-1"); // one hour ahead of universal time, no summer time
    ::tzset();
    // 09:30 universal time is one hour behind the zone set above, so the row should read 10:30.
    m_ring.AppendCsvSample(valuesOf(1), QDateTime(QDate(2026, 3, 14), QTime(9, 30), Qt::UTC));
    const QString row = writeCsv().value(2);
    // The zone is restored before the check, so later tests see the original setting. A TZ that
    // was unset is unset again rather than set empty.
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    ::tzset();
    EXPECT_TRUE(row.startsWith(QStringLiteral("10:30:00:000,"))) << row.toStdString();
}

TEST_F(TrendCsvTest, ExportThatCannotBeWrittenIsReported)
{
    fill(2);
    // A plain file where a folder is expected makes the export path unwritable. The export must
    // show the file-error prompt, return false, and leave the blocking file unchanged.
    const QString blocked = path(QStringLiteral("not-a-folder"));
    ASSERT_TRUE(writeFileBytes(blocked, "keep"));
    m_prompt.expect(QLatin1String(TrendFileText::FileError));
    EXPECT_FALSE(m_ring.WriteTrendCsv(blocked + QStringLiteral("/trend.csv"), m_host.texts, m_prompt));
    EXPECT_EQ(readFileBytes(blocked), QByteArray("keep"));
}

} // namespace
} // namespace q740::test
