#pragma once

// What a bar of lamps shows: a position between minimum and maximum as a count of lit segments,
// each segment in the colour of the section it lies in.
//
// Section ends are in percent of the bar, not in scale units, so a bar keeps its colours when
// its range changes (a progress bar that runs 0..1 and then 0..2).

#include "foundation/instruments/ScaleBounds.h"
#include "foundation/instruments/InstrumentSection.h"

#include <QList>

namespace q740 {

class LedBarModel : public ScaleBounds
{
public:
    static constexpr int kMaxSegments = 100;

    LedBarModel();

    double position() const { return m_position; }
    void setPosition(double position) { m_position = InstrumentRange::sanitized(position, m_minimum); }
    // 0..1 of the bar; 0 when the range is empty.
    double fraction() const { return range().fraction(m_position); }

    int segmentCount() const { return m_segmentCount; }
    void setSegmentCount(int count);
    // Segments lit from the start: the fraction of the bar rounded to whole segments.
    int litSegments() const;
    // The colour of segment index (0 = first), by the section its middle lies in.
    ColorValue segmentColour(int index) const;

    // Ends in percent (0..100), in order; the last section reaches the end of the bar.
    QList<InstrumentSection> sections() const { return m_sections; }
    void setSections(const QList<InstrumentSection> &sections);
    ColorValue firstSectionColour() const;
    void setFirstSectionColour(ColorValue colour);

    bool operator==(const LedBarModel &) const = default;

private:
    double m_position = 0.0;
    int m_segmentCount = 20;
    QList<InstrumentSection> m_sections;
};

} // namespace q740
