#pragma once

// Seven-segment digits (QLCDNumber, flat segments) on a dark glass behind a metal frame. The
// unlit segments of every place show faintly, as on a real display: a second QLCDNumber with all
// eights in a dim shade of the segment colour is drawn once into the background picture. What
// the display shows is always the model's text, so a number too long for its places shows dashes.

#include "foundation/instruments/InstrumentCache.h"
#include "foundation/instruments/SevenSegmentModel.h"

#include <QWidget>

#include <memory>

class QLCDNumber;

namespace q740 {

class SevenSegmentDisplay : public QWidget
{
    Q_OBJECT

public:
    explicit SevenSegmentDisplay(QWidget *parent = nullptr);
    ~SevenSegmentDisplay() override;

    const SevenSegmentModel &model() const { return m_model; }
    void setModel(const SevenSegmentModel &model);
    void setValue(double value);

    // The digits in front (for tests and for the caller's tooltips).
    QLCDNumber *digits() const { return m_digits; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyModel();
    qreal frameWidth() const;
    QRect digitsRect() const;

    SevenSegmentModel m_model;
    // Every segment, dim: never shown, only drawn into the background picture.
    std::unique_ptr<QLCDNumber> m_ghost;
    QLCDNumber *m_digits; // the text, a child over the background
    InstrumentCache m_background;
};

} // namespace q740
