#pragma once

// Seven-segment digits (QLCDNumber, flat segments) on a dark glass behind a metal frame. The
// unlit segments of every place show faintly, as on a real display: a second QLCDNumber under
// the digits shows all eights in a dim shade of the segment colour. What the display shows is
// always the model's text, so a number too long for its places shows dashes.

#include "foundation/instruments/SevenSegmentModel.h"

#include <QWidget>

class QLCDNumber;

namespace q740 {

class SevenSegmentDisplay : public QWidget
{
    Q_OBJECT

public:
    explicit SevenSegmentDisplay(QWidget *parent = nullptr);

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

    SevenSegmentModel m_model;
    QLCDNumber *m_ghost;  // behind: every segment, dim
    QLCDNumber *m_digits; // in front: the text
};

} // namespace q740
