#pragma once

// The last 50000 samples of the trend recorder, oldest first, for the CSV export. Records come
// from recording and from loading a file; when the ring is full the oldest record goes.

#include "monitor/trendfile/TrendFileFormat.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace q740 {

class IPrompt;

struct TrendCsvRecord
{
    TrendValues Values{};
    QDateTime Time;
};

class TrendCsvRing
{
public:
    // Stores a record at m_intXlsDataEnd; a full ring drops its oldest record first.
    void AppendCsvSample(const TrendValues &Values, const QDateTime &Time);
    // Empties the ring.
    void ResetCsvBuffer();
    // The record at a 1-based ring index.
    const TrendCsvRecord &record(int Index) const { return TrendCsvBuffer[size_t(Index - 1)]; }

    // Writes "Time,S1 : <signal 1>,...,S6 : <signal 6>" (SignalTexts: the signal boxes' texts), an
    // empty line and one row per record, oldest first, through a temporary beside FileName. False
    // after TrendFileError (told through Prompt).
    bool WriteTrendCsv(const QString &FileName, const TrendTexts &SignalTexts, IPrompt &Prompt) const;

    // 1-based indexes: the oldest record and the next free place; both wrap from 50000 to 1.
    int m_intXlsDataStart = 1;
    int m_intXlsDataEnd = 1;
    int TrendCsvCount = 0;

private:
    // Allocated with the first record.
    std::vector<TrendCsvRecord> TrendCsvBuffer;
};

} // namespace q740
