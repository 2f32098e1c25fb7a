#pragma once

// A row (or column) of rectangular lamps on a black panel: as many lit from the start as the
// position fills, each in the colour of its section; the others dark in their own colour.

#include "foundation/instruments/InstrumentWidget.h"
#include "foundation/instruments/LedBarModel.h"

namespace q740 {

class LedBar : public InstrumentWidget<LedBarModel>
{
    Q_OBJECT

public:
    explicit LedBar(QWidget *parent = nullptr);

    void setPosition(double position);

    Qt::Orientation orientation() const { return m_orientation; }
    void setOrientation(Qt::Orientation orientation);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Segment index (0 = first) in widget coordinates.
    QRectF segmentRect(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF panelRect() const;

    Qt::Orientation m_orientation = Qt::Horizontal;
};

} // namespace q740
