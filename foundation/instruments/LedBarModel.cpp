/*
 * Holds the bar's position, segment count and colour sections. Section ends are percentages, and a
 * segment takes its colour from where its middle falls. By default the bar is lime up to 70 %,
 * yellow up to 90 % and red to the end.
 */
#include "foundation/instruments/LedBarModel.h"

#include <algorithm>
#include <cmath>

namespace q740 {

LedBarModel::LedBarModel()
    : m_sections{{70.0, Colors::kLime}, {90.0, Colors::kYellow}, {100.0, Colors::kRed}}
{
}

void LedBarModel::setSegmentCount(int count)
{
    // At least one segment, so the pitch and colour divisions never divide by zero.
    m_segmentCount = std::clamp(count, 1, kMaxSegments);
}

int LedBarModel::litSegments() const
{
    // Rounds half up: a fraction of 0.33 over 20 segments gives 6.6, which lights 7 segments.
    return int(std::floor(fraction() * m_segmentCount + 0.5));
}

ColorValue LedBarModel::segmentColour(int index) const
{
    if (m_sections.isEmpty())
        return Colors::kLime;
    // With 20 segments, index 13 has its middle at 67.5 % and is lime, and index 14 at 72.5 % is
    // yellow.
    const double middle = (index + 0.5) * 100.0 / m_segmentCount;
    for (const InstrumentSection &section : m_sections) {
        if (middle <= section.end)
            return section.colour;
    }
    // If every end lies below the middle, the last section's colour applies.
    return m_sections.last().colour;
}

void LedBarModel::setSections(const QList<InstrumentSection> &sections)
{
    m_sections = sections;
}

ColorValue LedBarModel::firstSectionColour() const
{
    return m_sections.isEmpty() ? Colors::kLime : m_sections.first().colour;
}

void LedBarModel::setFirstSectionColour(ColorValue colour)
{
    // An empty list gains one section that covers the whole bar.
    if (m_sections.isEmpty())
        m_sections.append({100.0, colour});
    else
        m_sections.first().colour = colour;
}

} // namespace q740
