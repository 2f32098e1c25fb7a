/*
 * Builds software-version sets, keeps the parallel arrays of a list record in step, and stores
 * PrmTable rows in a vector of capacity + 1 owners. Slot 0 stays empty so row numbers index the
 * vector directly. The row count lives in the caller's integer when one is given, else in the
 * table's own.
 */
#include "model/VarDrive.h"

FLASHSET FlashSetRange(int lo, int hi)
{
    FLASHSET set;
    // Bounds are clipped to 0..255 so bitset::set never sees an out-of-range bit: lo = -3, hi =
    // 300 sets all 256 bits, and lo > hi sets none.
    for (int i = qMax(lo, 0); i <= qMin(hi, 255); ++i)
        set.set(size_t(i));
    return set;
}

bool DESC_REC::AddItem(const QString &text, quint16 value, const std::array<bool, 4> &enabled,
                       const QString &ext, quintptr units)
{
    if (TOTAL >= kMaxItems)
        return false;
    STRARRAY.push_back(text);
    ENABLE_A.push_back({enabled[0], enabled[1], enabled[2], enabled[3], false});
    TRVALUE.push_back(value);
    Ext.push_back(ext);
    Units.push_back(units);
    // TOTAL is taken from the array size after each append, so it matches the items pushed so far.
    TOTAL = int(STRARRAY.size());
    return true;
}

void DESC_REC::Clear()
{
    STRARRAY.clear();
    ENABLE_A.clear();
    TRVALUE.clear();
    Ext.clear();
    Units.clear();
    TOTAL = 0;
}

void DESC_REC::Reserve(int items)
{
    const size_t n = size_t(qBound(0, items, kMaxItems));
    STRARRAY.reserve(n);
    ENABLE_A.reserve(n);
    TRVALUE.reserve(n);
    Ext.reserve(n);
    Units.reserve(n);
}

PrmTable::PrmTable(int capacity, int *count)
    : m_capacity(capacity)
    , m_count(count ? count : &m_ownCount)
    , m_rows(size_t(capacity) + 1)
{
}

PRM_REC *PrmTable::row(int row) const
{
    if (row < 1 || row > m_capacity)
        return nullptr;
    // A slot that never received a record holds an empty owner, so this gives null for it.
    return m_rows[size_t(row)].get();
}

PRM_REC *PrmTable::setRow(int row, std::unique_ptr<PRM_REC> record)
{
    Q_ASSERT(row >= 1 && row <= m_capacity);
    if (row < 1 || row > m_capacity)
        return nullptr;
    // Storing replaces the slot's owner and destroys any record held there before; the count is
    // left unchanged.
    m_rows[size_t(row)] = std::move(record);
    return m_rows[size_t(row)].get();
}

void PrmTable::clear()
{
    // Each owner is reset but the vector keeps its capacity + 1 slots, so rows can be stored again
    // without resizing.
    for (auto &record : m_rows)
        record.reset();
    *m_count = 0;
}
