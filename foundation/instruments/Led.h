#pragma once

// A panel lamp in a dark bezel: round or square, lit in its on-colour or dark (the same colour,
// far darker), with an optional centre text. The hint is the widget's tooltip. A click on it
// emits clicked(). It never changes state by itself.

#include "foundation/instruments/InstrumentCache.h"
#include "foundation/instruments/InstrumentWidget.h"
#include "foundation/instruments/LedModel.h"

namespace q740 {

class Led : public InstrumentWidget<LedModel>
{
    Q_OBJECT

public:
    explicit Led(QWidget *parent = nullptr);

    bool isLit() const { return m_model.lit; }
    void setLit(bool lit);
    void toggle() { setLit(!m_model.lit); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The lens inside the bezel, in widget coordinates.
    QRectF lensRect() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QRectF bezelRect() const;
    void paintLamp(QPainter &painter) const;

    // Lit and dark, so a blinking lamp draws each look once.
    InstrumentCache m_pictures{2};
    bool m_pressed = false;
};

} // namespace q740
