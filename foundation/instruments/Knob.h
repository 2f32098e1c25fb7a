#pragma once

// A rotary control (QDial, no wrap-around) drawn as a black knurled knob with a white index line
// over a 300° scale with labelled ticks. Its value runs over the model's range in the model's
// steps; the dial itself counts whole steps. pressed() and released() come from the mouse, so a
// caller can act once when the user lets go.

#include "foundation/instruments/InstrumentCache.h"
#include "foundation/instruments/KnobModel.h"

#include <QDial>

namespace q740 {

class Knob : public QDial
{
    Q_OBJECT

public:
    explicit Knob(QWidget *parent = nullptr);

    const KnobModel &model() const { return m_model; }
    // Takes range, decimals and value; moves the dial without emitting knobValueChanged.
    void setModel(const KnobModel &model);
    double knobValue() const { return m_model.value(); }
    // Emits knobValueChanged when the step changes.
    void setKnobValue(double value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void knobValueChanged(double value);
    void pressed();
    void released();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onStepChanged(int step);
    // Scale and knob, without the index line.
    void paintBody(QPainter &painter, QPointF centre, qreal r) const;

    KnobModel m_model;
    InstrumentCache m_background;
    bool m_applying = false;
};

} // namespace q740
