#pragma once

// A checkable button drawn as a panel switch, with its text beside it: a chrome toggle lever on
// a dark plate (up when checked), or an illuminated red rocker marked I and O (lit, with the I
// side pressed, when checked). Clicks and the space key flip it as any checkable button.

#include "foundation/instruments/InstrumentCache.h"

#include <QAbstractButton>

namespace q740 {

enum class SwitchStyle { Toggle, Rocker };

class SwitchButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit SwitchButton(SwitchStyle style = SwitchStyle::Toggle, QWidget *parent = nullptr);
    SwitchButton(SwitchStyle style, const QString &text, QWidget *parent = nullptr);

    SwitchStyle switchStyle() const { return m_style; }
    void setSwitchStyle(SwitchStyle style);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The switch itself, left of the text, in widget coordinates.
    QRectF switchRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintToggle(QPainter &painter, const QRectF &r) const;
    void paintRocker(QPainter &painter, const QRectF &r) const;

    SwitchStyle m_style;
    // On and off, each drawn once.
    InstrumentCache m_pictures{2};
};

} // namespace q740
