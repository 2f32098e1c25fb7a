/*
 * Works out the part of the scale in view around the position and keeps the major interval count
 * within bounds.
 */
#include "foundation/instruments/SlidingScaleModel.h"

#include <algorithm>

namespace q740 {

InstrumentRange SlidingScaleModel::visibleRange() const
{
    // NaN fails this test too, giving an empty range.
    if (!(m_span > 0.0))
        return {m_position, m_position};
    return {m_position - m_span / 2.0, m_position + m_span / 2.0};
}

void SlidingScaleModel::setMajorIntervals(int count)
{
    m_majorIntervals = std::clamp(count, 1, 50);
}

} // namespace q740
