/*
 * Keeps the position and the maximum pointer. It turns section ends into from/to bands on the
 * current scale.
 */
#include "foundation/instruments/LinearGaugeModel.h"

#include <algorithm>

namespace q740 {

void LinearGaugeModel::setPosition(double position)
{
    m_position = InstrumentRange::sanitized(position, m_minimum);
    // The first position sets the pointer whatever its value. Later positions only raise it.
    if (!m_maxPointerHeld || m_position > m_maxPointer)
        m_maxPointer = m_position;
    m_maxPointerHeld = true;
}

void LinearGaugeModel::setSections(const QList<InstrumentSection> &sections)
{
    // Sections past the fifth are dropped.
    m_sections = sections.mid(0, kMaxSections);
}

QList<InstrumentBand> LinearGaugeModel::bands() const
{
    QList<InstrumentBand> result;
    const InstrumentRange scale = range();
    if (scale.isEmpty())
        return result;
    double from = scale.minimum();
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        const bool last = i + 1 == m_sections.size();
        // Each end is clamped into the scale and never falls below the previous end, and the last
        // is forced to the maximum. On 0..100, ends 60, 40 and 200 give the bands 0–60, 60–60 and
        // 60–100.
        const double to = last ? scale.maximum() : std::max(from, scale.clamp(m_sections.at(i).end));
        result.append({from, to, m_sections.at(i).colour});
        from = to;
    }
    return result;
}

void LinearGaugeModel::setMajorIntervals(int count)
{
    // Between 1 and 50 major intervals.
    m_majorIntervals = std::clamp(count, 1, 50);
}

} // namespace q740
