/*
 * Stores sample times in one vector, each channel's raw fixed-point values in parallel vectors,
 * and a per-sample bitmask of the channels that hold a value. add writes a time at the next index,
 * either appending or overwriting, and setValue then fills channel values at an existing index.
 * runs() splits the times into non-decreasing pieces and caches them until an out-of-order append,
 * an overwrite or a compaction clears the cache; lowerBound and nearestIndex search inside those
 * pieces. dropBefore and keepBucketExtremes mark the samples to keep, and keepOnly compacts every
 * vector together.
 */
#include "monitor/stripchart/StripChartSamples.h"

#include <algorithm>
#include <cmath>

StripChartSamples::StripChartSamples(int channelCount, int capacity)
    : m_channelCount(qBound(1, channelCount, 32)), m_capacity(std::max(2, capacity)),
      m_values(size_t(m_channelCount))
{
}

StripChartAdd StripChartSamples::add(TDateTime time)
{
    // A NaN or infinite time is refused before anything changes.
    if (!std::isfinite(time))
        return {StripChartOutcome::NotFinite, -1};
    if (isFull())
        return {StripChartOutcome::BufferFull, -1};
    const int index = m_next;
    // An index equal to count() appends; a lower one, set through setNextIndex, overwrites.
    if (index == count()) {
        // An append in time order only lengthens the last run.
        if (m_runsValid && !m_runs.empty() && time >= m_times.back())
            m_runs.back().last = index;
        else
            m_runsValid = false;
        m_times.push_back(time);
        m_masks.push_back(0);
        for (std::vector<qint64> &values : m_values)
            values.push_back(0);
    } else {
        m_times[size_t(index)] = time;
        // Zeroing the mask makes the old channel values at this index count as absent.
        m_masks[size_t(index)] = 0;
        m_runsValid = false;
    }
    ++m_next;
    return {StripChartOutcome::Ok, index};
}

StripChartOutcome StripChartSamples::setNextIndex(int index)
{
    if (index < 0 || index > count())
        return StripChartOutcome::IndexOutOfRange;
    m_next = index;
    return StripChartOutcome::Ok;
}

void StripChartSamples::clear()
{
    m_next = 0;
    m_times.clear();
    m_masks.clear();
    for (std::vector<qint64> &values : m_values)
        values.clear();
    m_runs.clear();
    m_runsValid = true;
}

StripChartOutcome StripChartSamples::setValue(int channel, int index, Currency value)
{
    if (channel < 0 || channel >= m_channelCount)
        return StripChartOutcome::NoSuchChannel;
    if (!validIndex(index))
        return StripChartOutcome::IndexOutOfRange;
    m_values[size_t(channel)][size_t(index)] = value.raw();
    m_masks[size_t(index)] |= 1u << channel;
    return StripChartOutcome::Ok;
}

std::optional<Currency> StripChartSamples::value(int channel, int index) const
{
    if (channel < 0 || channel >= m_channelCount || !validIndex(index) || !hasValue(channel, index))
        return std::nullopt;
    return Currency::fromRaw(rawValue(channel, index));
}

const std::vector<StripChartRun> &StripChartSamples::runs() const
{
    if (m_runsValid)
        return m_runs;
    m_runs.clear();
    const int n = count();
    int first = 0;
    // The loop runs to n to close the last run. Times 1, 2, 3, 1, 2 give runs [0, 2] and [3, 4];
    // no samples give no runs.
    for (int i = 1; i <= n; ++i) {
        if (i == n || m_times[size_t(i)] < m_times[size_t(i - 1)]) {
            m_runs.push_back({first, i - 1});
            first = i;
        }
    }
    m_runsValid = true;
    return m_runs;
}

int StripChartSamples::lowerBound(const StripChartRun &run, TDateTime time) const
{
    const auto begin = m_times.begin() + run.first;
    const auto end = m_times.begin() + run.last + 1;
    // The result is an index into the whole store, not an offset inside the run.
    return int(std::lower_bound(begin, end, time) - m_times.begin());
}

int StripChartSamples::nearestIndex(TDateTime time) const
{
    int best = -1;
    double bestDistance = 0.0;
    const auto consider = [&](int index) {
        const double distance = std::fabs(m_times[size_t(index)] - time);
        // Strict comparison means that on a tie the sample found first, in an earlier run, stays.
        if (best < 0 || distance < bestDistance) {
            best = index;
            bestDistance = distance;
        }
    };
    for (const StripChartRun &run : runs()) {
        const int at = lowerBound(run, time);
        if (at <= run.last)
            consider(at);
        if (at > run.first)
            consider(at - 1);
    }
    return best;
}

int StripChartSamples::dropBefore(TDateTime cutoff)
{
    std::vector<char> keep(m_times.size());
    int latestBefore = -1;
    for (size_t i = 0; i < m_times.size(); ++i) {
        keep[i] = m_times[i] >= cutoff;
        // Among samples before the cutoff, the one with the latest time is kept. Times 1, 2, 5
        // with cutoff 3 drop only the 1 and return 1.
        if (!keep[i] && (latestBefore < 0 || m_times[i] >= m_times[size_t(latestBefore)]))
            latestBefore = int(i);
    }
    if (latestBefore < 0)
        return 0;
    keep[size_t(latestBefore)] = 1;
    const int dropped = int(std::count(keep.begin(), keep.end(), 0));
    // A single sample before the cutoff is itself kept, so nothing is dropped and nothing is
    // compacted.
    if (dropped > 0)
        keepOnly(keep);
    return dropped;
}

void StripChartSamples::keepBucketExtremes(TDateTime bucketWidth)
{
    const size_t n = m_times.size();
    // The negated test also returns on a NaN width.
    if (n < 3 || !(bucketWidth > 0.0))
        return;
    std::vector<char> keep(n);
    keep.front() = 1;
    // The newest sample is the last one written, at m_next - 1, which after the next index was
    // moved back need not be the last in the store.
    keep[size_t(m_next > 0 ? m_next - 1 : n - 1)] = 1;
    std::vector<int> lowest(static_cast<size_t>(m_channelCount));
    std::vector<int> highest(static_cast<size_t>(m_channelCount));
    size_t i = 0;
    while (i < n) {
        const double bucket = std::floor(m_times[i] / bucketWidth);
        std::fill(lowest.begin(), lowest.end(), -1);
        std::fill(highest.begin(), highest.end(), -1);
        size_t j = i;
        // A bucket is a stretch of consecutive indexes with the same floor(time / width). With
        // width 0.5, times 1.2 and 1.4 share bucket 2 while 1.6 is in bucket 3, and an
        // out-of-order time starts a new stretch.
        for (; j < n && std::floor(m_times[j] / bucketWidth) == bucket; ++j) {
            for (int c = 0; c < m_channelCount; ++c) {
                if (!hasValue(c, int(j)))
                    continue;
                const std::vector<qint64> &values = m_values[size_t(c)];
                int &low = lowest[size_t(c)];
                int &high = highest[size_t(c)];
                // Strict comparisons keep the first index among equal values.
                if (low < 0 || values[j] < values[size_t(low)])
                    low = int(j);
                if (high < 0 || values[j] > values[size_t(high)])
                    high = int(j);
            }
        }
        bool any = false;
        for (int c = 0; c < m_channelCount; ++c) {
            if (lowest[size_t(c)] < 0)
                continue;
            keep[size_t(lowest[size_t(c)])] = 1;
            keep[size_t(highest[size_t(c)])] = 1;
            any = true;
        }
        if (!any)
            keep[i] = 1; // a bucket of bare times keeps one of them
        i = j;
    }
    keepOnly(keep);
}

void StripChartSamples::keepOnly(const std::vector<char> &keep)
{
    // to never passes from, so the copy runs forward in place and keeps the order.
    size_t to = 0;
    for (size_t from = 0; from < keep.size(); ++from) {
        if (!keep[from])
            continue;
        m_times[to] = m_times[from];
        m_masks[to] = m_masks[from];
        for (std::vector<qint64> &values : m_values)
            values[to] = values[from];
        ++to;
    }
    m_times.resize(to);
    m_masks.resize(to);
    for (std::vector<qint64> &values : m_values)
        values.resize(to);
    // After compaction the next add appends at the end.
    m_next = int(to);
    m_runsValid = false;
}
