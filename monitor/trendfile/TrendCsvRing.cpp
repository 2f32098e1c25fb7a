/*
 * Keeps a ring of up to kTrendMaxSamples timestamped value records and writes them out as CSV.
 * AppendCsvSample and ResetCsvBuffer move the 1-based start and end indexes and the count.
 * WriteTrendCsv walks count records from the start index, wrapping with nextIndex, so the rows
 * come oldest first.
 */
#include "monitor/trendfile/TrendCsvRing.h"

#include "platform/TextFile.h"

namespace q740 {

namespace {

// Wraps a 1-based index: 49999 gives 50000, and 50000 gives 1.
int nextIndex(int index)
{
    return index >= kTrendMaxSamples ? 1 : index + 1;
}

// A signal text with a comma or a quote would move the columns after it: such a cell is quoted.
QString csvCell(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')))
        return text;
    QString quoted = text;
    // Embedded quotes are doubled: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

void TrendCsvRing::AppendCsvSample(const TrendValues &Values, const QDateTime &Time)
{
    // The records are allocated on first use only; ResetCsvBuffer keeps the storage.
    if (TrendCsvBuffer.empty())
        TrendCsvBuffer.resize(size_t(kTrendMaxSamples));
    TrendCsvRecord &slot = TrendCsvBuffer[size_t(m_intXlsDataEnd - 1)];
    slot.Values = Values;
    slot.Time = Time;
    // End meeting start while records are held means the ring is full: the record just written
    // replaced the oldest, so start moves past it. Example: after 50000 appends end has wrapped to
    // 1, equal to start; the next append overwrites index 1 and start becomes 2.
    if (m_intXlsDataEnd == m_intXlsDataStart && TrendCsvCount > 0)
        m_intXlsDataStart = nextIndex(m_intXlsDataStart);
    m_intXlsDataEnd = nextIndex(m_intXlsDataEnd);
    // The count stops at kTrendMaxSamples while older records are overwritten.
    TrendCsvCount = qMin(TrendCsvCount + 1, kTrendMaxSamples);
}

void TrendCsvRing::ResetCsvBuffer()
{
    m_intXlsDataStart = 1;
    m_intXlsDataEnd = 1;
    TrendCsvCount = 0;
}

bool TrendCsvRing::WriteTrendCsv(const QString &FileName, const TrendTexts &SignalTexts, IPrompt &Prompt) const
{
    TextFileWriter writer(FileName);
    if (!writer.open()) {
        TrendFileError(Prompt, writer.errorText());
        return false;
    }
    QString header = QStringLiteral("Time");
    for (int slot = 1; slot <= kTrendSignalCount; ++slot)
        header += QLatin1Char(',') + csvCell(QStringLiteral("S%1 : ").arg(slot) + SignalTexts[size_t(slot - 1)]);
    writer.writeLine(header);
    writer.writeLine();
    int index = m_intXlsDataStart;
    for (int written = 0; written < TrendCsvCount; ++written) {
        const TrendCsvRecord &r = record(index);
        // Only the local time of day is written, so rows from different days carry no date.
        QString row = TrendTimeText(r.Time.toLocalTime().time());
        for (const Currency &value : r.Values)
            row += QLatin1Char(',') + TrendValueField(value);
        writer.writeLine(row);
        index = nextIndex(index);
    }
    // A failure to commit is reported the same way as a failure to open.
    if (!writer.commit()) {
        TrendFileError(Prompt, writer.errorText());
        return false;
    }
    return true;
}

} // namespace q740
