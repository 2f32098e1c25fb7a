/*
 * Draws a side view of a ribbed motor body with its fan cover at the left end, and animates the
 * fan by switching between two frames on a timer. setFan decides whether the timer runs and at
 * what interval. Each timeout calls advance, which flips m_frame between 0 and 1 and asks for a
 * repaint. paintEvent then turns the blades by half their spacing on frame 1, so the alternation
 * reads as turning. m_on also picks a lighter blade colour.
 */
#include "monitor/keypad/MotorFanPicture.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace q740 {

namespace {

constexpr int kBlades = 6;

} // namespace

MotorFanPicture::MotorFanPicture(QWidget *parent)
    : QWidget(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &MotorFanPicture::advance);
}

void MotorFanPicture::setFan(bool on, int intervalMs)
{
    // The timer runs only when the fan is on with a positive interval. An on fan with a zero or
    // negative interval still records m_on but stays still.
    const bool turning = on && intervalMs > 0;
    m_on = on;
    if (!turning) {
        m_timer.stop();
        return;
    }
    // The interval is set only when it differs, so repeated calls with the same interval do not
    // restart the timer's count and stall the animation.
    if (m_timer.interval() != intervalMs)
        m_timer.setInterval(intervalMs);
    if (!m_timer.isActive())
        m_timer.start();
}

void MotorFanPicture::advance()
{
    // Toggles 0 → 1 → 0, so only two frames ever exist.
    m_frame = 1 - m_frame;
    update();
}

QSize MotorFanPicture::sizeHint() const
{
    return {240, 170};
}

QSize MotorFanPicture::minimumSizeHint() const
{
    return {160, 110};
}

void MotorFanPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A 4-pixel margin on every side; every shape below is placed in fractions of this area.
    const QRectF area = QRectF(rect()).adjusted(4, 4, -4, -4);
    const qreal h = area.height();
    // Feet and base.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0x30, 0x38));
    // The base runs from 10% to 85% of the width and fills the bottom 8% of the height.
    p.drawRect(QRectF(area.left() + area.width() * 0.1, area.bottom() - h * 0.08, area.width() * 0.75, h * 0.08));
    // The body: a ribbed cylinder from the side, the fan cover at its left end.
    const QRectF body(area.left() + area.width() * 0.22, area.top() + h * 0.12, area.width() * 0.6, h * 0.74);
    QLinearGradient metal(body.topLeft(), body.bottomLeft());
    metal.setColorAt(0.0, QColor(0x9a, 0xb4, 0xd0));
    metal.setColorAt(0.45, QColor(0x3c, 0x5a, 0x84));
    metal.setColorAt(1.0, QColor(0x1c, 0x2c, 0x44));
    p.setBrush(metal);
    p.setPen(QPen(QColor(0x14, 0x1c, 0x28), 1.2));
    p.drawRoundedRect(body, 6, 6);
    p.setPen(QPen(QColor(0x1c, 0x2c, 0x44, 160), 1.0));
    // Eight rib lines at ribs 1 to 8, each a ninth of the body height apart, inset 6 pixels from
    // each end.
    for (int rib = 1; rib < 9; ++rib) {
        const qreal y = body.top() + body.height() * rib / 9.0;
        p.drawLine(QPointF(body.left() + 6, y), QPointF(body.right() - 6, y));
    }
    // The shaft at the drive end.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xb0, 0xb0, 0xb0));
    p.drawRect(QRectF(body.right(), body.center().y() - h * 0.04, area.width() * 0.14, h * 0.08));
    // The terminal box.
    p.setBrush(QColor(0x2a, 0x40, 0x60));
    p.drawRoundedRect(QRectF(body.center().x() - body.width() * 0.15, area.top(), body.width() * 0.3, h * 0.14), 3, 3);
    // The fan cover, seen at an angle, with the fan inside.
    const qreal r = h * 0.38;
    const QPointF centre(body.left(), body.center().y());
    QRadialGradient cover(centre, r);
    cover.setColorAt(0.0, QColor(0x22, 0x22, 0x28));
    cover.setColorAt(1.0, QColor(0x50, 0x5a, 0x68));
    p.setBrush(cover);
    p.setPen(QPen(QColor(0x10, 0x10, 0x14), 1.5));
    p.drawEllipse(centre, r * 0.55, r);
    p.save();
    p.translate(centre);
    // The same 0.55 squeeze keeps the blades inside the cover ellipse. On frame 1 the rotation is
    // 180/6 = 30°, half the 60° blade spacing, so frame 1's blades sit between frame 0's.
    p.scale(0.55, 1.0);
    p.rotate(m_frame * 180.0 / kBlades);
    p.setBrush(m_on ? QColor(0xe0, 0xe0, 0xe8) : QColor(0x90, 0x90, 0x98));
    p.setPen(QPen(QColor(0x20, 0x20, 0x24), 1.0));
    // Each blade is a closed path of two cubic curves, from the hub out to 0.85 r and back. It is
    // followed by a 60° turn for the next blade.
    for (int blade = 0; blade < kBlades; ++blade) {
        QPainterPath path;
        path.moveTo(0, 0);
        path.cubicTo(r * 0.3, -r * 0.25, r * 0.85, -r * 0.2, r * 0.85, 0);
        path.cubicTo(r * 0.7, r * 0.12, r * 0.3, r * 0.12, 0, 0);
        p.drawPath(path);
        p.rotate(360.0 / kBlades);
    }
    p.setBrush(QColor(0x30, 0x30, 0x34));
    // The hub, drawn last, covers the blade roots.
    p.drawEllipse(QPointF(0, 0), r * 0.16, r * 0.16);
    // Undoes the translate, scale and rotations, so nothing after this point is squeezed or
    // turned.
    p.restore();
}

} // namespace q740
