#pragma once

// The sample store of a strip chart: one ring of sample times shared by every channel and one
// fixed-point value per channel and sample. Data indexes run from 0 to count() - 1; the next
// sample goes to nextIndex(), which a caller may move back to overwrite older samples. Nothing is
// ever written beyond the capacity: an add there is refused.

#include "model/Currency.h"
#include "monitor/stripchart/StripChartTypes.h"

#include <optional>
#include <vector>

// Indexes [first, last] whose times never decrease: the pieces a chart draws as lines.
struct StripChartRun
{
    int first = 0;
    int last = -1;
};

class StripChartSamples
{
public:
    StripChartSamples(int channelCount, int capacity);

    int channelCount() const { return m_channelCount; }
    int capacity() const { return m_capacity; }
    int count() const { return int(m_times.size()); }
    int nextIndex() const { return m_next; }
    bool isFull() const { return m_next >= m_capacity; }

    // Stores a time at nextIndex() with no channel values and advances nextIndex().
    StripChartAdd add(TDateTime time);
    // 0..count(): a lower index makes the next adds overwrite what is there.
    StripChartOutcome setNextIndex(int index);
    void clear();

    bool validIndex(int index) const { return index >= 0 && index < count(); }
    TDateTime timeAt(int index) const { return m_times[size_t(index)]; }
    StripChartOutcome setValue(int channel, int index, Currency value);
    std::optional<Currency> value(int channel, int index) const;
    bool hasValue(int channel, int index) const { return (m_masks[size_t(index)] >> channel) & 1u; }
    qint64 rawValue(int channel, int index) const { return m_values[size_t(channel)][size_t(index)]; }
    // For drawing loops: count() entries each.
    const TDateTime *timeData() const { return m_times.data(); }
    const quint32 *maskData() const { return m_masks.data(); }
    const qint64 *valueData(int channel) const { return m_values[size_t(channel)].data(); }

    // The time-ordered pieces in index order: more than one after the next index was moved back.
    const std::vector<StripChartRun> &runs() const;
    // First index of the run at or after the time (run.last + 1 when none).
    int lowerBound(const StripChartRun &run, TDateTime time) const;
    // The sample whose time lies closest to the time; -1 when there is none.
    int nearestIndex(TDateTime time) const;

    // Removes the samples before the cutoff time but the latest of them, which carries the line
    // to the cutoff; returns how many went.
    int dropBefore(TDateTime cutoff);
    // Of the samples in each time bucket (buckets of the width, from day 0) keeps only those that
    // hold some channel's smallest or largest value there, so the picture keeps its peaks; the
    // first and the newest sample always stay.
    void keepBucketExtremes(TDateTime bucketWidth);

private:
    void keepOnly(const std::vector<char> &keep);

    int m_channelCount;
    int m_capacity;
    int m_next = 0;
    std::vector<TDateTime> m_times;
    std::vector<quint32> m_masks; // bit n: channel n holds a value at the index
    std::vector<std::vector<qint64>> m_values; // per channel, value × 10000
    mutable std::vector<StripChartRun> m_runs;
    mutable bool m_runsValid = false;
};
