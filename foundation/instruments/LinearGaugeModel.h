#pragma once

// What a bar gauge shows: a position between minimum and maximum, a pointer at the highest
// position since its last reset, and up to five coloured sections along the scale.
//
// Sections are given by their ends in scale units, in order; the first starts at the minimum and
// the last always reaches the maximum, whatever its own end says. Ends out of order or outside
// the scale are held to it, so a band never runs backwards.

#include "foundation/instruments/ScaleBounds.h"
#include "foundation/instruments/InstrumentSection.h"

#include <QList>

namespace q740 {

class LinearGaugeModel : public ScaleBounds
{
public:
    static constexpr int kMaxSections = 5;

    double position() const { return m_position; }
    // Also raises the maximum pointer when the new position lies above it (the first position
    // sets it).
    void setPosition(double position);
    double positionFraction() const { return range().fraction(m_position); }

    double maxPointer() const { return m_maxPointer; }
    double maxPointerFraction() const { return range().fraction(m_maxPointer); }
    // The maximum pointer back to the current position.
    void resetMaxPointer()
    {
        m_maxPointer = m_position;
        m_maxPointerHeld = true;
    }
    bool maxPointerVisible() const { return m_maxPointerVisible; }
    void setMaxPointerVisible(bool visible) { m_maxPointerVisible = visible; }

    QList<InstrumentSection> sections() const { return m_sections; }
    // Keeps the first kMaxSections.
    void setSections(const QList<InstrumentSection> &sections);
    // The sections as drawn on the current scale; none on an empty scale.
    QList<InstrumentBand> bands() const;

    int majorIntervals() const { return m_majorIntervals; }
    void setMajorIntervals(int count);
    InstrumentRange::Ticks ticks() const { return range().ticks(m_majorIntervals); }

    bool operator==(const LinearGaugeModel &) const = default;

private:
    double m_position = 0.0;
    double m_maxPointer = 0.0;
    bool m_maxPointerHeld = false; // false until the first position: that one sets the pointer
    bool m_maxPointerVisible = true;
    QList<InstrumentSection> m_sections;
    int m_majorIntervals = 10;
};

} // namespace q740
