/*
 * Paints a checkable button as a toggle lever or a rocker switch, with its text to the right and a
 * dotted focus rectangle. The switch's picture is cached under a key of style, checked and enabled
 * state and font, and drawn by paintToggle or paintRocker into the rect that switchRect derives
 * from the widget's height; the text and focus mark are drawn live on top. Changing the style
 * updates geometry, since sizeHint depends on the style's aspect.
 */
#include "foundation/instruments/SwitchButton.h"

#include "foundation/instruments/InstrumentPaint.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace q740 {

namespace {

// Width of the switch for its height.
qreal aspectOf(SwitchStyle style)
{
    // At the 56-pixel hint height this gives switches 35 and 32 pixels wide.
    return style == SwitchStyle::Toggle ? 0.62 : 0.58;
}

} // namespace

SwitchButton::SwitchButton(SwitchStyle style, QWidget *parent) : QAbstractButton(parent), m_style(style)
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
}

SwitchButton::SwitchButton(SwitchStyle style, const QString &text, QWidget *parent) : SwitchButton(style, parent)
{
    setText(text);
}

void SwitchButton::setSwitchStyle(SwitchStyle style)
{
    if (style == m_style)
        return;
    m_style = style;
    updateGeometry();
    update();
}

QSize SwitchButton::sizeHint() const
{
    const int h = 56;
    const int switchWidth = qRound(h * aspectOf(m_style));
    // The text needs its advance plus 10 pixels for the gap drawn in paintEvent; without text the
    // hint is the switch alone plus 4.
    const int textWidth = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text()) + 10;
    return {switchWidth + textWidth + 4, h};
}

QSize SwitchButton::minimumSizeHint() const
{
    return {16, 24};
}

QRectF SwitchButton::switchRect() const
{
    const qreal h = height() - 2.0;
    // The height sets the width, but a widget narrower than that squeezes the switch to its own
    // width minus the 1-pixel margins.
    const qreal w = std::min<qreal>(h * aspectOf(m_style), width() - 2.0);
    return {1.0, 1.0, w, h};
}

void SwitchButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    InstrumentPaint::prepare(painter);
    const QRectF r = switchRect();
    // Below these sizes nothing is drawn, not even text or focus.
    if (r.width() < 6 || r.height() < 10)
        return;
    // Any change of style, checked or enabled state or font gives a new key, so the picture is
    // drawn for that state.
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(int(m_style))
                            .arg(isChecked())
                            .arg(isEnabled())
                            .arg(font().key());
    painter.drawPixmap(0, 0, m_pictures.picture(key, size(), devicePixelRatioF(), [&](QPainter &painter) {
        // A disabled switch is drawn at 45 percent opacity into the cached picture, which is why
        // the enabled state is part of the key.
        if (!isEnabled())
            painter.setOpacity(0.45);
        if (m_style == SwitchStyle::Toggle)
            paintToggle(painter, r);
        else
            paintRocker(painter, r);
    }));

    if (!text().isEmpty()) {
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter.setFont(font());
        // Text starts 8 pixels right of the switch and is centred vertically in the full height.
        painter.drawText(QRectF(r.right() + 8, 0, width() - r.right() - 8, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         text());
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1.0, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(-0.5, -0.5, 0.5, 0.5));
    }
}

void SwitchButton::paintToggle(QPainter &painter, const QRectF &r) const
{
    // Plate.
    const QRectF plate = InstrumentPaint::drawFrame(painter, r, std::max<qreal>(1.5, r.width() * 0.06), r.width() * 0.12);
    painter.fillRect(plate, QColor(32, 34, 37));
    const QPointF centre = plate.center();
    const qreal w = plate.width();

    // ON / OFF marks at the ends of the plate, where there is room beside the lever's ball.
    const bool marks = plate.height() >= 70;
    if (marks) {
        const qreal px = std::max<qreal>(5.0, w * 0.22);
        painter.setFont(InstrumentPaint::sizedFont(font(), px, QFont::Bold));
        painter.setPen(isChecked() ? QColor(235, 235, 230) : QColor(130, 132, 135));
        painter.drawText(QRectF(plate.left(), plate.top() + 1, w, px * 1.3), Qt::AlignCenter, QStringLiteral("ON"));
        painter.setPen(isChecked() ? QColor(130, 132, 135) : QColor(235, 235, 230));
        painter.drawText(QRectF(plate.left(), plate.bottom() - px * 1.3 - 1, w, px * 1.3), Qt::AlignCenter,
                         QStringLiteral("OFF"));
    }

    // Threaded bushing with a hex nut.
    const qreal nut = w * 0.3;
    QRadialGradient metal(centre - QPointF(nut * 0.3, nut * 0.3), nut * 1.4);
    metal.setColorAt(0.0, QColor(235, 236, 238));
    metal.setColorAt(1.0, QColor(95, 97, 102));
    painter.setPen(QPen(QColor(20, 20, 22), 1.0));
    painter.setBrush(metal);
    QPolygonF hex;
    for (int i = 0; i < 6; ++i) {
        // Vertices every 60 degrees starting at angle 0 give a nut with points left and right and
        // flat top and bottom.
        const qreal a = std::numbers::pi / 3 * i;
        hex << centre + QPointF(nut * std::cos(a), nut * std::sin(a));
    }
    painter.drawPolygon(hex);
    painter.setBrush(QColor(60, 62, 66));
    painter.drawEllipse(centre, nut * 0.55, nut * 0.55);

    // Lever: a chrome bat from the bushing toward the checked end, ball at its tip.
    const qreal direction = isChecked() ? -1.0 : 1.0;
    // With marks the lever is shorter, keeping its ball clear of the ON and OFF text.
    const qreal length = plate.height() * (marks ? 0.26 : 0.36);
    const QPointF tip = centre + QPointF(0, direction * length);
    const qreal baseHalf = w * 0.09;
    const qreal tipHalf = w * 0.16;
    QPainterPath bat;
    bat.moveTo(centre + QPointF(-baseHalf, 0));
    bat.lineTo(tip + QPointF(-tipHalf, 0));
    bat.lineTo(tip + QPointF(tipHalf, 0));
    bat.lineTo(centre + QPointF(baseHalf, 0));
    bat.closeSubpath();
    // The chrome shading runs across the bat's widest width, so the highlight stays at fixed x
    // positions along its length.
    QLinearGradient chrome(QPointF(centre.x() - tipHalf, 0), QPointF(centre.x() + tipHalf, 0));
    chrome.setColorAt(0.0, QColor(110, 112, 118));
    chrome.setColorAt(0.35, QColor(250, 250, 252));
    chrome.setColorAt(1.0, QColor(80, 82, 88));
    painter.setPen(QPen(QColor(30, 30, 34), 0.8));
    painter.setBrush(chrome);
    painter.drawPath(bat);
    QRadialGradient ball(tip - QPointF(tipHalf * 0.4, tipHalf * 0.4), tipHalf * 1.6);
    ball.setColorAt(0.0, QColor(255, 255, 255));
    ball.setColorAt(1.0, QColor(95, 97, 104));
    painter.setBrush(ball);
    painter.drawEllipse(tip, tipHalf * 1.15, tipHalf * 1.15);
}

void SwitchButton::paintRocker(QPainter &painter, const QRectF &r) const
{
    // Black housing.
    painter.setPen(QPen(QColor(8, 8, 10), 1.0));
    QLinearGradient housing(r.topLeft(), r.bottomLeft());
    housing.setColorAt(0.0, QColor(70, 72, 76));
    housing.setColorAt(1.0, QColor(20, 21, 23));
    painter.setBrush(housing);
    painter.drawRoundedRect(r, r.width() * 0.14, r.width() * 0.14);

    // Rocker: the raised half catches the light, the pressed half falls into shadow. When on, the
    // translucent red body glows.
    const QRectF rocker = r.adjusted(r.width() * 0.14, r.width() * 0.14, -r.width() * 0.14, -r.width() * 0.14);
    const bool on = isChecked();
    const QColor body = on ? QColor(235, 40, 30) : QColor(120, 18, 16);
    const qreal mid = rocker.center().y();
    const QRectF top(rocker.left(), rocker.top(), rocker.width(), mid - rocker.top());
    const QRectF bottom(rocker.left(), mid, rocker.width(), rocker.bottom() - mid);
    // Each half is lit at its outer end and darker toward the middle seam; a raised half uses a
    // lighter tint, a pressed half a darker one.
    const auto half = [&](const QRectF &part, bool raised, bool upper) {
        QLinearGradient shade(part.topLeft(), part.bottomLeft());
        const QColor light = raised ? body.lighter(118) : body.darker(118);
        const QColor dark = raised ? body.darker(110) : body.darker(150);
        shade.setColorAt(0.0, upper ? light : dark);
        shade.setColorAt(1.0, upper ? dark : light);
        painter.fillRect(part, shade);
    };
    painter.save();
    QPainterPath outline;
    outline.addRoundedRect(rocker, rocker.width() * 0.1, rocker.width() * 0.1);
    // Clipping to the rounded outline keeps the square halves and the glow inside the rocker's
    // corners.
    painter.setClipPath(outline);
    // On: the I half is pressed down; off: the O half.
    half(top, !on, true);
    half(bottom, on, false);
    if (on) {
        QRadialGradient glow(rocker.center(), rocker.height() * 0.6);
        glow.setColorAt(0.0, QColor(255, 190, 150, 110));
        glow.setColorAt(1.0, QColor(255, 120, 90, 0));
        painter.fillRect(rocker, glow);
    }
    painter.setPen(QPen(QColor(0, 0, 0, 150), std::max<qreal>(1.0, rocker.height() * 0.02)));
    painter.drawLine(QPointF(rocker.left(), mid), QPointF(rocker.right(), mid));
    // Restored before the outline stroke, so the stroke is not half cut away by the clip path it
    // follows.
    painter.restore();
    painter.setPen(QPen(QColor(0, 0, 0, 180), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);

    // I and O marks.
    const qreal stroke = std::max<qreal>(1.2, rocker.width() * 0.09);
    // Marks are nearly opaque when on and fainter when off.
    painter.setPen(QPen(QColor(255, 240, 235, on ? 240 : 170), stroke, Qt::SolidLine, Qt::RoundCap));
    // The mark size follows the smaller of the half's height and the rocker's width, so it fits
    // either shape.
    const qreal markHalf = std::min(top.height(), rocker.width()) * 0.22;
    painter.drawLine(top.center() - QPointF(0, markHalf), top.center() + QPointF(0, markHalf));
    painter.setBrush(Qt::NoBrush);
    // The O is drawn 0.8 times as wide as it is tall.
    painter.drawEllipse(bottom.center(), markHalf * 0.8, markHalf);
}

} // namespace q740
