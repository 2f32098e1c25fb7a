#pragma once

// A vertical drum scale behind a window with a fixed red pointer across its middle: the scale
// moves so that the position stands at the pointer, with `span` units in view. Disabled, the
// drum is grey and shows no scale.

#include "foundation/instruments/InstrumentCache.h"
#include "foundation/instruments/InstrumentWidget.h"
#include "foundation/instruments/SlidingScaleModel.h"

namespace q740 {

class SlidingScale : public InstrumentWidget<SlidingScaleModel>
{
    Q_OBJECT

public:
    explicit SlidingScale(QWidget *parent = nullptr);

    void setPosition(double position);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintPointer(QPainter &painter, const QRectF &window, qreal unit) const;

    InstrumentCache m_back;  // frame and face
    InstrumentCache m_front; // the drum's shade and the pointer, over the scale
};

} // namespace q740
