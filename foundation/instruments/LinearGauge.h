#pragma once

// A vertical bar gauge: a scale with labelled ticks, a strip of the coloured sections beside it,
// and a bar in a dark channel that rises from zero (or the end of the scale nearer to zero) to
// the position, lit in the colours of the sections it covers. A red wedge marks the maximum
// pointer. Disabled, it shows its scale without bar and pointer.

#include "foundation/instruments/InstrumentCache.h"
#include "foundation/instruments/InstrumentWidget.h"
#include "foundation/instruments/LinearGaugeModel.h"

namespace q740 {

class LinearGauge : public InstrumentWidget<LinearGaugeModel>
{
    Q_OBJECT

public:
    explicit LinearGauge(QWidget *parent = nullptr);

    void setPosition(double position);

    // Where the strip of sections runs, in widget coordinates (for tests that look at a colour).
    QRectF sectionStripRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Layout
    {
        QRectF frame;
        QRectF face;
        QRectF labels;
        qreal tickRight = 0.0;
        QRectF strip;
        QRectF channel;
        qreal top = 0.0;    // y of the maximum
        qreal bottom = 0.0; // y of the minimum
        qreal unit = 0.0;
    };
    Layout layout() const;
    // Everything that does not move with the value: frame, face, scale, sections, channel.
    void paintScale(QPainter &painter, const Layout &l) const;

    InstrumentCache m_background;
};

} // namespace q740
