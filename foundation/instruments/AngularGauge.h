#pragma once

// A round panel meter: a 270° scale with labelled ticks on a light face, a needle for the value,
// a thin red needle for the held maximum, the dial text and a digital read-out of the value in
// the value format. Disabled, it shows its scale without needles.

#include "foundation/instruments/AngularGaugeModel.h"
#include "foundation/instruments/InstrumentCache.h"
#include "foundation/instruments/InstrumentWidget.h"

namespace q740 {

class AngularGauge : public InstrumentWidget<AngularGaugeModel>
{
    Q_OBJECT

public:
    explicit AngularGauge(QWidget *parent = nullptr);

    void setValue(double value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Everything that does not move with the value: bezel, face, scale, labels, dial text.
    void paintDial(QPainter &painter, QPointF centre, qreal r, const QRectF &window) const;

    InstrumentCache m_background;
};

} // namespace q740
