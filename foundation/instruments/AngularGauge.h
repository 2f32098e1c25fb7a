#pragma once

// A round panel meter: a 270° scale with labelled ticks on a light face, a needle for the value,
// a thin red needle for the held maximum, the dial text and a digital read-out of the value in
// the value format. Disabled, it shows its scale without needles.

#include "foundation/instruments/AngularGaugeModel.h"
#include "foundation/instruments/InstrumentCache.h"

#include <QWidget>

namespace q740 {

class AngularGauge : public QWidget
{
    Q_OBJECT

public:
    explicit AngularGauge(QWidget *parent = nullptr);

    const AngularGaugeModel &model() const { return m_model; }
    // Repaints only when something changed.
    void setModel(const AngularGaugeModel &model);
    void setValue(double value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Everything that does not move with the value: bezel, face, scale, labels, dial text.
    void paintDial(QPainter &painter, QPointF centre, qreal r, const QRectF &window) const;

    AngularGaugeModel m_model;
    InstrumentCache m_background;
};

} // namespace q740
