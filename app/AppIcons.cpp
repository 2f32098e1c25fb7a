/*
 * Draws each AppIcon picture in code with QPainter shapes inside a square of 32 design units, with
 * the painter scaled to fit that square. icon() hands drawIcon to PaintedIcon::make inside a
 * lambda and derives the pen width from the device pixel size it is asked to paint. paint() and
 * paintDrive() instead scale a caller's painter to a rect and draw with a fixed width. The helpers
 * each draw one motif at a given rect or point, and drawIcon combines them per enum value. All of
 * them share one Ink: shapes drawn later cover earlier ones, and pen and brush carry over from one
 * step to the next until set again.
 */
#include "app/AppIcons.h"

#include "platform/ribbon/PaintedIcon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>

namespace q740 {

namespace {

// Colours of the icon set.
const QColor kBlue(0x2b, 0x57, 0x9a);
const QColor kSky(0x3d, 0x8b, 0xd8);
const QColor kGreen(0x34, 0x9a, 0x48);
const QColor kRed(0xd6, 0x3b, 0x30);
const QColor kOrange(0xef, 0x8a, 0x14);
const QColor kYellow(0xf6, 0xc3, 0x43);
const QColor kFolderBack(0xdf, 0xa3, 0x23);
const QColor kOutline(0x5f, 0x66, 0x72);
const QColor kPaper(0xff, 0xff, 0xff);
const QColor kLines(0xa9, 0xb2, 0xbd);
const QColor kDark(0x2f, 0x3a, 0x47);
const QColor kSteel(0xd9, 0xe0, 0xe8);

// Drawing context: the painter works in 32 design units; line is a pen width that stays
// visible when the icon is shown small.
struct Ink
{
    // Held by reference, so an Ink must not outlive the painter it was built from; every helper
    // draws through it.
    QPainter &p;
    // Default pen width in design units, used whenever pen() gets a negative width; icon()
    // computes it per size, paint() passes 1.5 and paintDrive() 0.25.
    qreal line;

    // A negative width (the default -1) picks line; round caps and joins give rounded line ends
    // and polyline corners.
    void pen(const QColor &c, qreal width = -1) const
    {
        QPen pen(c, width < 0 ? line : width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
    }
    void noPen() const { p.setPen(Qt::NoPen); }
    void fill(const QColor &c) const { p.setBrush(c); }
    void noFill() const { p.setBrush(Qt::NoBrush); }
};

// The fold is 32% of the shorter side, so an 18x26 page gets a 5.76-unit corner. With lines,
// ruling starts 3 units below the fold and repeats every 3.5 units while y stays above bottom - 3.
// For ProjectInfo's rect (5,3,18,24) that gives y = 11.76, 15.26, 18.76 and 22.26, and stops
// before 25.76 because it is not below 24.
void document(const Ink &k, const QRectF &r, const QColor &fill = kPaper, bool lines = false)
{
    const qreal fold = std::min(r.width(), r.height()) * 0.32;
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    k.pen(kOutline);
    k.fill(fill);
    k.p.drawPath(path);
    // The corner path is left open: the fill closes it implicitly, but only the two drawn sides
    // are stroked, and the diagonal comes from the page outline beneath. It reuses the outline pen
    // set above.
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    k.fill(QColor(0xe4, 0xe8, 0xee));
    k.p.drawPath(corner);
    if (lines) {
        k.pen(kLines, k.line * 0.9);
        for (qreal y = r.top() + fold + 3; y < r.bottom() - 3; y += 3.5)
            k.p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
    }
}

// The back panel has a tab running from the left edge to 38% of the width at top + 2, sloping down
// to 46% at top + 5. Its darker pen is not reset, so the front panel is outlined with it too.
void folder(const Ink &k, const QRectF &r, bool open)
{
    QPainterPath back;
    back.moveTo(r.left(), r.top() + 2);
    back.lineTo(r.left() + r.width() * 0.38, r.top() + 2);
    back.lineTo(r.left() + r.width() * 0.46, r.top() + 5);
    back.lineTo(r.right(), r.top() + 5);
    back.lineTo(r.right(), r.bottom());
    back.lineTo(r.left(), r.bottom());
    back.closeSubpath();
    k.pen(kFolderBack.darker(130));
    k.fill(kFolderBack);
    k.p.drawPath(back);
    QPainterPath front;
    // The open front is a slanted panel starting 10 units down and reaching 3 units past the right
    // edge. For Open's rect (2,6,26,21) its top runs from (5,16) to (31,16) and its right side
    // ends at (27,27), still inside the 32-unit square.
    if (open) {
        front.moveTo(r.left() + 3, r.top() + 10);
        front.lineTo(r.right() + 3, r.top() + 10);
        front.lineTo(r.right() - 1, r.bottom());
        front.lineTo(r.left(), r.bottom());
    } else {
        front.moveTo(r.left(), r.top() + 8);
        front.lineTo(r.right(), r.top() + 8);
        front.lineTo(r.right(), r.bottom());
        front.lineTo(r.left(), r.bottom());
    }
    front.closeSubpath();
    k.fill(kYellow);
    k.p.drawPath(front);
}

// All parts are proportional to r: a light shutter across 22%-78% of the width and the top 30% of
// the height, a blue slot inside the shutter, and a white label from 52% to 98% of the height
// carrying two ruled lines.
void floppy(const Ink &k, const QRectF &r)
{
    k.pen(kBlue.darker(125));
    k.fill(kBlue);
    k.p.drawRoundedRect(r, 2, 2);
    const qreal w = r.width();
    const qreal h = r.height();
    // The inner parts are drawn without an outline so they read as flat regions of the disk body.
    k.noPen();
    k.fill(QColor(0xdd, 0xe6, 0xf2));
    k.p.drawRect(QRectF(r.left() + w * 0.22, r.top() + 1, w * 0.56, h * 0.3));
    k.fill(kBlue);
    k.p.drawRect(QRectF(r.left() + w * 0.56, r.top() + 3, w * 0.12, h * 0.2));
    k.fill(kPaper);
    k.p.drawRect(QRectF(r.left() + w * 0.16, r.top() + h * 0.52, w * 0.68, h * 0.46));
    k.pen(kLines, k.line * 0.8);
    k.p.drawLine(QPointF(r.left() + w * 0.26, r.top() + h * 0.68), QPointF(r.left() + w * 0.74, r.top() + h * 0.68));
    k.p.drawLine(QPointF(r.left() + w * 0.26, r.top() + h * 0.82), QPointF(r.left() + w * 0.74, r.top() + h * 0.82));
}

// The head arms start from the reversed line (to to from), which keeps its p1 at the tip. Each
// copy is set to 2.3 x width and turned 35 degrees either way, because setAngle keeps p1 and the
// length. For width 2.6 the arms are 5.98 long. With halo, the same path is stroked first in
// white, 2.6 units wider (5.2 here), so the arrow stands apart from the shapes under it.
void arrow(const Ink &k, QPointF from, QPointF to, const QColor &c, qreal width, bool halo = true)
{
    const QLineF line(from, to);
    const qreal head = width * 2.3;
    const QLineF back = QLineF(to, from);
    QLineF left = back;
    left.setLength(head);
    left.setAngle(back.angle() + 35);
    QLineF right = back;
    right.setLength(head);
    right.setAngle(back.angle() - 35);
    QPainterPath path;
    path.moveTo(from);
    path.lineTo(to);
    path.moveTo(left.p2());
    path.lineTo(to);
    path.lineTo(right.p2());
    k.noFill();
    if (halo) {
        k.pen(kPaper, width + 2.6);
        k.p.drawPath(path);
    }
    k.pen(c, width);
    k.p.drawPath(path);
    Q_UNUSED(line);
}

// The white 1.5-unit rim separates the badge from the picture it overlaps.
void badgeCircle(const Ink &k, QPointF c, qreal r, const QColor &fill)
{
    k.pen(kPaper, 1.5);
    k.fill(fill);
    k.p.drawEllipse(c, r, r);
}

// Eight vertices alternate between r and 0.38 r every 45 degrees, starting at -90 degrees, which
// points straight up because y grows downward. The result is a four-pointed star; for r = 6.5 the
// inner radius is 2.47.
void star(const Ink &k, QPointF c, qreal r, const QColor &fill)
{
    QPainterPath path;
    for (int i = 0; i < 8; ++i) {
        const qreal radius = i % 2 == 0 ? r : r * 0.38;
        const qreal a = qDegreesToRadians(i * 45.0 - 90.0);
        const QPointF pt(c.x() + radius * qCos(a), c.y() + radius * qSin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    k.pen(fill.darker(120), 0.8);
    k.fill(fill);
    k.p.drawPath(path);
}

// Every part scales with r: corner radius 12% of the width, a blue band at 8% of the height, a
// display across 18%-82% of the width, three keys of 16% of the width, and vent lines at 72%, 80%
// and 88% of the height. The display line and vent pens have floors of 0.8 and 0.7 units, which
// take over when line is small, as with paintDrive's 0.25.
void driveBox(const Ink &k, const QRectF &r)
{
    const qreal w = r.width();
    const qreal h = r.height();
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, QColor(0xe9, 0xee, 0xf3));
    g.setColorAt(1, QColor(0xc9, 0xd2, 0xdc));
    k.pen(kOutline);
    // setBrush is called on the painter directly because the brush here is a gradient, not a plain
    // colour.
    k.p.setBrush(g);
    k.p.drawRoundedRect(r, w * 0.12, w * 0.12);
    k.noPen();
    k.fill(kBlue);
    k.p.drawRect(QRectF(r.left() + 0.8, r.top() + h * 0.08, w - 1.6, h * 0.06));
    k.fill(kDark);
    const QRectF display(r.left() + w * 0.18, r.top() + h * 0.2, w * 0.64, h * 0.2);
    k.p.drawRoundedRect(display, 1, 1);
    k.pen(QColor(0x6c, 0xf0, 0x7a), std::max(0.8, k.line * 0.7));
    k.p.drawLine(QPointF(display.left() + display.width() * 0.2, display.center().y()),
                 QPointF(display.right() - display.width() * 0.2, display.center().y()));
    k.noPen();
    const qreal key = w * 0.16;
    // The keys sit 24% of the width apart, and the middle one is green. For an 18-wide box the key
    // size is 2.88 and the left edges are at 18%, 42% and 66% of the width.
    for (int i = 0; i < 3; ++i) {
        k.fill(i == 1 ? kGreen : kSteel.darker(115));
        k.p.drawEllipse(QRectF(r.left() + w * 0.18 + i * w * 0.24, r.top() + h * 0.5, key, key));
    }
    k.pen(kOutline.lighter(140), std::max(0.7, k.line * 0.6));
    for (int i = 0; i < 3; ++i) {
        const qreal y = r.top() + h * (0.72 + i * 0.08);
        k.p.drawLine(QPointF(r.left() + w * 0.22, y), QPointF(r.right() - w * 0.22, y));
    }
}

// A sky-blue header takes 20% of the height. The rest is split into four rows, each with a short
// dark stroke from left + 3 to 22% of the width and a light line from 34% to right - 3, both at
// the row's middle. For Parameters' rect (4,5,24,22) rows are 4.4 tall and the first line lies at
// y = 11.6.
void table(const Ink &k, const QRectF &r)
{
    k.pen(kOutline);
    k.fill(kPaper);
    k.p.drawRoundedRect(r, 1.5, 1.5);
    k.noPen();
    k.fill(kSky);
    k.p.drawRect(QRectF(r.left() + 0.8, r.top() + 0.8, r.width() - 1.6, r.height() * 0.2));
    const qreal rowH = (r.height() * 0.8) / 4;
    for (int i = 0; i < 4; ++i) {
        const qreal y = r.top() + r.height() * 0.2 + rowH * i + rowH / 2;
        k.pen(kLines, k.line * 0.9);
        k.p.drawLine(QPointF(r.left() + r.width() * 0.34, y), QPointF(r.right() - 3, y));
        k.pen(kOutline.lighter(130), k.line * 0.9);
        k.p.drawLine(QPointF(r.left() + 3, y), QPointF(r.left() + r.width() * 0.22, y));
    }
}

// The pencil is built along +x with its tip at the origin: a cone 4 units long, then the body up
// to length. rotate(-45) turns it up and to the right, since y points down. For SaveAs' tip at
// (14,29) and length 18, the far end lands near (26.7,16.3). restore() brings back the transform,
// pen and brush, so later steps are not affected.
void pencil(const Ink &k, QPointF tip, qreal length, const QColor &body)
{
    k.p.save();
    k.p.translate(tip);
    k.p.rotate(-45);
    k.pen(body.darker(140), 0.9);
    k.fill(body);
    k.p.drawRect(QRectF(4, -2.4, length - 4, 4.8));
    k.fill(QColor(0xf2, 0xd3, 0xa6));
    QPainterPath cone;
    cone.moveTo(0, 0);
    cone.lineTo(4, -2.4);
    cone.lineTo(4, 2.4);
    cone.closeSubpath();
    k.p.drawPath(cone);
    k.p.restore();
}

// drawArc takes angles in sixteenths of a degree, counterclockwise from three o'clock. The head
// triangle is placed at -30 degrees on the same circle, measured the same way, which is why y
// subtracts r sin(a). Its size follows the stroke width.
void circularArrow(const Ink &k, QPointF c, qreal r, const QColor &color, qreal width)
{
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    k.noFill();
    k.pen(color, width);
    k.p.drawArc(box, 100 * 16, 290 * 16);
    const qreal a = qDegreesToRadians(-30.0);
    const QPointF end(c.x() + r * qCos(a), c.y() - r * qSin(a));
    QPainterPath head;
    head.moveTo(end + QPointF(-width * 1.6, -width * 0.6));
    head.lineTo(end + QPointF(width * 0.3, width * 1.8));
    head.lineTo(end + QPointF(width * 1.9, -width * 0.9));
    head.closeSubpath();
    k.pen(color, 0.8);
    k.fill(color);
    k.p.drawPath(head);
}

// The green display takes 22% of the height. A 3x3 grid of keys fills the space from 2.5 below the
// display down to bottom - 3, with 1.6-unit gaps; bottom-left is green and bottom-right red. For
// Keypad's rect (7,2,18,28) the keys are about 2.93 by 3.38.
void keypad(const Ink &k, const QRectF &r)
{
    k.pen(kDark.darker(120));
    k.fill(QColor(0x4a, 0x55, 0x63));
    k.p.drawRoundedRect(r, 2.5, 2.5);
    k.noPen();
    k.fill(QColor(0x9c, 0xe8, 0x8f));
    const QRectF display(r.left() + 3, r.top() + 3, r.width() - 6, r.height() * 0.22);
    k.p.drawRect(display);
    const qreal top = display.bottom() + 2.5;
    const qreal gap = 1.6;
    const qreal kw = (r.width() - 6 - 2 * gap) / 3;
    const qreal kh = (r.bottom() - 3 - top - 2 * gap) / 3;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            k.fill(row == 2 && col == 0 ? kGreen : row == 2 && col == 2 ? kRed : QColor(0xe3, 0xe7, 0xec));
            k.p.drawRoundedRect(QRectF(r.left() + 3 + col * (kw + gap), top + row * (kh + gap), kw, kh), 0.8, 0.8);
        }
    }
}

// The screen takes the top 72% of r. It is filled dark, then a 2-unit inset receives the gradient,
// so the dark edge shows as a bezel. A stand 4 wide and 16% of the height tall hangs under it,
// with a base 56% of the width along the bottom.
void computer(const Ink &k, const QRectF &r)
{
    const QRectF screen(r.left(), r.top(), r.width(), r.height() * 0.72);
    k.pen(kDark);
    k.fill(kDark);
    k.p.drawRoundedRect(screen, 1.5, 1.5);
    QLinearGradient g(screen.topLeft(), screen.bottomRight());
    g.setColorAt(0, kSky.lighter(130));
    g.setColorAt(1, kBlue);
    k.noPen();
    k.p.setBrush(g);
    k.p.drawRect(screen.adjusted(2, 2, -2, -2));
    k.fill(kOutline);
    k.p.drawRect(QRectF(r.center().x() - 2, screen.bottom(), 4, r.height() * 0.16));
    k.p.drawRoundedRect(QRectF(r.center().x() - r.width() * 0.28, r.bottom() - 2.5, r.width() * 0.56, 2.5), 1, 1);
}

// The handle is drawn first so the lens, filled light, covers its inner end. It runs diagonally
// from 0.7 r to 1.7 r, and both pen widths scale with r; for Search (r = 8 at 13,13) the handle
// ends at (26.6,26.6).
void magnifier(const Ink &k, QPointF c, qreal r)
{
    k.pen(kDark, r * 0.45);
    k.p.drawLine(c + QPointF(r * 0.7, r * 0.7), c + QPointF(r * 1.7, r * 1.7));
    k.pen(kBlue, r * 0.3);
    k.fill(QColor(0xe8, 0xf1, 0xfb));
    k.p.drawEllipse(c, r, r);
}

// Works in fixed design coordinates with no rect: a bus at y = 25 and three 7x13 drives at x = 6,
// 16 and 26, each joined to the bus by a drop line from y = 18. The pen is set again on each pass
// because driveBox leaves its own pen behind.
void network(const Ink &k)
{
    k.pen(kOutline, k.line * 1.2);
    k.p.drawLine(QPointF(3, 25), QPointF(29, 25));
    for (int i = 0; i < 3; ++i) {
        const qreal x = 6 + i * 10;
        k.pen(kOutline, k.line * 1.2);
        k.p.drawLine(QPointF(x + 2, 18), QPointF(x + 2, 25));
        driveBox(k, QRectF(x - 1.5, 5, 7, 13));
    }
}

// The state only matters for Online and Offline. Each case sets its own pen and brush, and its
// drawing order decides what overlaps: badges, pencils and arrows come last so they sit on top.
void drawIcon(AppIcon which, const Ink &k, QIcon::State state)
{
    QPainter &p = k.p;
    switch (which) {
    case AppIcon::New:
        document(k, QRectF(7, 3, 18, 26), kPaper, false);
        star(k, QPointF(24, 8), 6.5, kOrange);
        break;
    case AppIcon::Open:
        folder(k, QRectF(2, 6, 26, 21), true);
        break;
    case AppIcon::Folder:
        folder(k, QRectF(3, 6, 26, 21), false);
        break;
    case AppIcon::Save:
        floppy(k, QRectF(5, 5, 22, 22));
        break;
    case AppIcon::SaveAs:
        floppy(k, QRectF(3, 3, 20, 20));
        pencil(k, QPointF(14, 29), 18, kOrange);
        break;
    case AppIcon::ProjectInfo:
        document(k, QRectF(5, 3, 18, 24), kPaper, true);
        badgeCircle(k, QPointF(22, 22), 7.5, kBlue);
        k.pen(kPaper, 2.4);
        p.drawLine(QPointF(22, 21), QPointF(22, 26));
        p.drawPoint(QPointF(22, 17.8));
        break;
    case AppIcon::Online:
    case AppIcon::Offline: {
        // Online always draws the connected picture. Offline draws it only when the icon is asked
        // for its On state, so a checkable action showing Offline looks connected while checked.
        // When disconnected, gap pulls the plug halves 4 units apart: the left body moves to x
        // 4-11 and the right to 22-28. Red crosses are added above and below.
        const bool online = which == AppIcon::Online || state == QIcon::On;
        const QColor c = online ? kGreen : kOutline;
        const qreal gap = online ? 0 : 4;
        k.pen(c, 2.4);
        p.drawLine(QPointF(2, 16), QPointF(8 - gap, 16));
        p.drawLine(QPointF(24 + gap, 16), QPointF(30, 16));
        k.pen(c.darker(130), 1.2);
        k.fill(c);
        p.drawRoundedRect(QRectF(8 - gap, 10, 7, 12), 1.5, 1.5);
        p.drawRoundedRect(QRectF(18 + gap, 9, 6, 14), 1.5, 1.5);
        k.pen(c.darker(130), 2.2);
        p.drawLine(QPointF(15 - gap, 13), QPointF(19 - gap, 13));
        p.drawLine(QPointF(15 - gap, 19), QPointF(19 - gap, 19));
        if (!online) {
            k.pen(kRed, 2.0);
            p.drawLine(QPointF(14, 4), QPointF(18, 8));
            p.drawLine(QPointF(18, 4), QPointF(14, 8));
            p.drawLine(QPointF(14, 24), QPointF(18, 28));
            p.drawLine(QPointF(18, 24), QPointF(14, 28));
        }
        break;
    }
    case AppIcon::DriveModel:
        driveBox(k, QRectF(7, 2, 18, 28));
        break;
    case AppIcon::DriveNode:
        driveBox(k, QRectF(8, 3, 16, 26));
        break;
    case AppIcon::DriveMemory:
        driveBox(k, QRectF(3, 2, 16, 26));
        table(k, QRectF(15, 13, 15, 16));
        break;
    case AppIcon::ReadFromDrive:
        driveBox(k, QRectF(2, 3, 13, 26));
        document(k, QRectF(18, 7, 12, 18), kPaper, true);
        arrow(k, QPointF(9, 16), QPointF(26, 16), kGreen, 2.6);
        break;
    case AppIcon::WriteToDrive:
        driveBox(k, QRectF(17, 3, 13, 26));
        document(k, QRectF(2, 7, 12, 18), kPaper, true);
        arrow(k, QPointF(6, 16), QPointF(23, 16), kOrange, 2.6);
        break;
    case AppIcon::Welcome: {
        QPainterPath roof;
        roof.moveTo(3, 15);
        roof.lineTo(16, 4);
        roof.lineTo(29, 15);
        k.pen(kRed.darker(110), 2.6);
        k.noFill();
        p.drawPath(roof);
        k.pen(kOutline);
        k.fill(kPaper);
        p.drawRect(QRectF(7, 14, 18, 14));
        k.noPen();
        k.fill(kBlue);
        p.drawRect(QRectF(13.5, 19, 5, 9));
        k.fill(kSky.lighter(140));
        p.drawRect(QRectF(9, 17, 3.5, 3.5));
        p.drawRect(QRectF(19.5, 17, 3.5, 3.5));
        break;
    }
    case AppIcon::Parameters:
        table(k, QRectF(4, 5, 24, 22));
        break;
    case AppIcon::ModifiedParameters:
        table(k, QRectF(2, 3, 22, 20));
        pencil(k, QPointF(15, 29), 18, kRed);
        break;
    case AppIcon::HelpPanel: {
        k.pen(kBlue.darker(120));
        k.fill(kPaper);
        QPainterPath left;
        left.moveTo(16, 8);
        left.cubicTo(12, 5, 6, 5, 3, 7);
        left.lineTo(3, 26);
        left.cubicTo(6, 24, 12, 24, 16, 27);
        left.closeSubpath();
        p.drawPath(left);
        // The right page reuses the left path mirrored: this transform maps x to 32 - x.
        p.drawPath(left * QTransform(-1, 0, 0, 1, 32, 0));
        k.pen(kBlue, 1.2);
        // Lines at y = 11, 14.5, 18 and 21.5 on each page, sloping half a unit toward the spine.
        for (qreal y = 11; y < 22; y += 3.5) {
            p.drawLine(QPointF(6, y), QPointF(13, y + 0.5));
            p.drawLine(QPointF(19, y + 0.5), QPointF(26, y));
        }
        break;
    }
    case AppIcon::StartupWizard:
        k.pen(kDark, 3.2);
        p.drawLine(QPointF(5, 27), QPointF(19, 13));
        k.pen(kPaper, 3.2);
        p.drawLine(QPointF(17, 15), QPointF(20, 12));
        star(k, QPointF(23, 8), 6.5, kYellow);
        star(k, QPointF(10, 7), 3.5, kOrange);
        star(k, QPointF(27, 20), 3.5, kSky);
        break;
    case AppIcon::FactoryReset:
        driveBox(k, QRectF(3, 2, 16, 26));
        badgeCircle(k, QPointF(22, 21), 9, kPaper);
        circularArrow(k, QPointF(22, 21), 6, kRed, 2.4);
        break;
    case AppIcon::Compare:
        document(k, QRectF(2, 4, 13, 20), kPaper, true);
        document(k, QRectF(17, 8, 13, 20), kPaper, true);
        arrow(k, QPointF(8, 27), QPointF(22, 27), kBlue, 2.0);
        arrow(k, QPointF(24, 3.5), QPointF(10, 3.5), kBlue, 2.0);
        break;
    case AppIcon::CompareFile:
        document(k, QRectF(2, 6, 12, 19), kPaper, true);
        driveBox(k, QRectF(18, 3, 12, 24));
        arrow(k, QPointF(8, 29), QPointF(24, 29), kBlue, 2.0, false);
        arrow(k, QPointF(22, 1.6), QPointF(8, 1.6), kBlue, 2.0, false);
        break;
    case AppIcon::Restore:
        document(k, QRectF(4, 3, 18, 24), kPaper, true);
        badgeCircle(k, QPointF(22, 21), 9, kPaper);
        circularArrow(k, QPointF(22, 21), 6, kGreen, 2.4);
        break;
    case AppIcon::Email:
        k.pen(kBlue.darker(110));
        k.fill(kPaper);
        p.drawRoundedRect(QRectF(3, 8, 26, 17), 1.5, 1.5);
        k.noFill();
        k.pen(kBlue, k.line * 1.1);
        p.drawPolyline(QPolygonF({QPointF(4, 9), QPointF(16, 18), QPointF(28, 9)}));
        break;
    case AppIcon::Export:
        document(k, QRectF(3, 3, 18, 25), kPaper, true);
        arrow(k, QPointF(12, 18), QPointF(29, 18), kGreen, 2.8);
        break;
    case AppIcon::Search:
        magnifier(k, QPointF(13, 13), 8);
        break;
    case AppIcon::TrendRecorder:
        k.pen(kOutline);
        k.fill(kPaper);
        p.drawRect(QRectF(3, 4, 26, 24));
        k.pen(kLines, 0.8);
        for (int i = 1; i < 4; ++i) {
            p.drawLine(QPointF(3 + i * 6.5, 5), QPointF(3 + i * 6.5, 27));
            p.drawLine(QPointF(4, 4 + i * 6), QPointF(28, 4 + i * 6));
        }
        k.noFill();
        k.pen(kBlue, 2.0);
        p.drawPolyline(QPolygonF({QPointF(4, 22), QPointF(9, 15), QPointF(14, 18), QPointF(20, 8), QPointF(28, 12)}));
        k.pen(kRed, 2.0);
        p.drawPolyline(QPolygonF({QPointF(4, 25), QPointF(10, 23), QPointF(16, 24), QPointF(22, 19), QPointF(28, 21)}));
        break;
    case AppIcon::MonitorPanel: {
        const QRectF dial(3, 6, 26, 26);
        k.pen(kOutline);
        k.fill(kPaper);
        QPainterPath face;
        face.moveTo(dial.center());
        // Starting at the centre, arcTo adds a line to the arc's start and sweeps 180 degrees over
        // the top, and closeSubpath returns to the centre, giving a half disc around (16,19). The
        // bands below are green on the left, yellow at the top and red on the right.
        face.arcTo(dial, 0, 180);
        face.closeSubpath();
        p.drawPath(face);
        k.noFill();
        const QRectF arc = dial.adjusted(3.5, 3.5, -3.5, -3.5);
        k.pen(kGreen, 3.2);
        p.drawArc(arc, 120 * 16, 60 * 16);
        k.pen(kYellow.darker(110), 3.2);
        p.drawArc(arc, 60 * 16, 60 * 16);
        k.pen(kRed, 3.2);
        p.drawArc(arc, 5 * 16, 55 * 16);
        k.pen(kDark, 2.2);
        p.drawLine(dial.center(), dial.center() + QPointF(7, -8));
        k.fill(kDark);
        p.drawEllipse(dial.center(), 2, 2);
        break;
    }
    case AppIcon::Diagnostics:
        k.pen(kOutline);
        k.fill(kPaper);
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
        k.noFill();
        k.pen(kRed, 2.2);
        p.drawPolyline(QPolygonF({QPointF(6, 17), QPointF(11, 17), QPointF(13, 11), QPointF(16, 23), QPointF(19, 9),
                                  QPointF(21, 17), QPointF(26, 17)}));
        break;
    case AppIcon::Keypad:
        keypad(k, QRectF(7, 2, 18, 28));
        break;
    case AppIcon::KeypadDemo: {
        keypad(k, QRectF(3, 2, 17, 27));
        badgeCircle(k, QPointF(23, 22), 7.5, kGreen);
        QPainterPath play;
        play.moveTo(21, 18.5);
        play.lineTo(27, 22);
        play.lineTo(21, 25.5);
        play.closeSubpath();
        k.noPen();
        k.fill(kPaper);
        p.drawPath(play);
        break;
    }
    case AppIcon::OpenPlcProject:
        folder(k, QRectF(2, 6, 26, 21), true);
        k.pen(kDark, 1.4);
        p.drawLine(QPointF(10, 17), QPointF(10, 25));
        p.drawLine(QPointF(22, 17), QPointF(22, 25));
        p.drawLine(QPointF(10, 21), QPointF(22, 21));
        break;
    case AppIcon::PlcEditor:
        k.pen(kBlue, 2.4);
        p.drawLine(QPointF(4, 3), QPointF(4, 29));
        p.drawLine(QPointF(28, 3), QPointF(28, 29));
        k.pen(kDark, 1.6);
        for (const qreal y : {10.0, 22.0}) {
            p.drawLine(QPointF(4, y), QPointF(10, y));
            p.drawLine(QPointF(10, y - 4), QPointF(10, y + 4));
            p.drawLine(QPointF(13, y - 4), QPointF(13, y + 4));
            p.drawLine(QPointF(13, y), QPointF(18, y));
            k.noFill();
            p.drawArc(QRectF(18, y - 4, 6, 8), 100 * 16, 160 * 16);
            p.drawArc(QRectF(18, y - 4, 6, 8), -80 * 16, 160 * 16);
            p.drawLine(QPointF(24, y), QPointF(28, y));
        }
        break;
    case AppIcon::HelpContents: {
        k.pen(kBlue.darker(120), 1.0);
        k.fill(kBlue);
        p.drawEllipse(QPointF(16, 16), 13, 13);
        // A bold 20-pixel "?" is drawn with a plain colour pen, which replaces the Ink pen set for
        // the circle.
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(20);
        f.setBold(true);
        p.setFont(f);
        p.setPen(kPaper);
        p.drawText(QRectF(3, 3, 26, 27), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case AppIcon::SetupExamples:
        k.pen(kOutline);
        k.fill(kSteel);
        p.drawRoundedRect(QRectF(3, 4, 26, 10), 1.5, 1.5);
        for (int i = 0; i < 4; ++i) {
            const qreal x = 7 + i * 6;
            k.pen(kOutline, 0.9);
            k.fill(kPaper);
            p.drawEllipse(QPointF(x, 9), 2.2, 2.2);
            const QColor wire = i == 0 ? kRed : i == 1 ? kDark : i == 2 ? kBlue : kGreen;
            k.noFill();
            k.pen(wire, 2.2);
            QPainterPath path;
            path.moveTo(x, 14);
            // Each wire ends (i - 1.5) x 3 units from its socket, that is -4.5, -1.5, 1.5 and 4.5,
            // so the four wires fan out; the first one, from x = 7, ends at x = 2.5.
            path.cubicTo(x, 22, x + (i - 1.5) * 3, 22, x + (i - 1.5) * 3, 29);
            p.drawPath(path);
        }
        break;
    case AppIcon::CheckUpdates: {
        k.pen(kSky.darker(120), 1.0);
        k.fill(kSky);
        p.drawEllipse(QPointF(16, 16), 13, 13);
        k.noFill();
        k.pen(kPaper, 1.1);
        p.drawEllipse(QPointF(16, 16), 6, 13);
        p.drawLine(QPointF(3, 16), QPointF(29, 16));
        p.drawLine(QPointF(16, 3), QPointF(16, 29));
        badgeCircle(k, QPointF(24, 24), 7, kGreen);
        arrow(k, QPointF(24, 19.5), QPointF(24, 28), kPaper, 2.0, false);
        break;
    }
    case AppIcon::Print:
        k.pen(kOutline);
        k.fill(kPaper);
        p.drawRect(QRectF(9, 3, 14, 10));
        k.fill(QColor(0x8a, 0x93, 0x9e));
        p.drawRoundedRect(QRectF(3, 11, 26, 12), 2, 2);
        k.fill(kPaper);
        p.drawRect(QRectF(8, 19, 16, 10));
        k.pen(kLines, 1.0);
        p.drawLine(QPointF(11, 23), QPointF(21, 23));
        p.drawLine(QPointF(11, 26), QPointF(21, 26));
        k.noPen();
        k.fill(kGreen);
        p.drawEllipse(QPointF(25, 15), 1.3, 1.3);
        break;
    case AppIcon::Exit:
        k.pen(kOutline);
        k.fill(QColor(0xb0, 0x7a, 0x4a));
        p.drawRect(QRectF(4, 3, 14, 26));
        k.fill(kYellow);
        k.noPen();
        p.drawEllipse(QPointF(15, 16), 1.2, 1.2);
        arrow(k, QPointF(14, 16), QPointF(29, 16), kRed, 2.8);
        break;
    case AppIcon::Properties: {
        QPainterPath gear;
        const QPointF c(16, 16);
        // Sixteen vertices alternate between radius 13 and 10 every 22.5 degrees, giving eight
        // teeth. Subtracting the hole leaves a real opening instead of a circle painted over the
        // gear.
        for (int i = 0; i < 16; ++i) {
            const qreal a = qDegreesToRadians(i * 22.5);
            const qreal r = (i % 2 == 0) ? 13 : 10;
            const QPointF pt(c.x() + r * qCos(a), c.y() + r * qSin(a));
            i == 0 ? gear.moveTo(pt) : gear.lineTo(pt);
        }
        gear.closeSubpath();
        QPainterPath hole;
        hole.addEllipse(c, 4.5, 4.5);
        k.pen(kOutline.darker(120), 1.0);
        k.fill(QColor(0x8a, 0x93, 0x9e));
        p.drawPath(gear.subtracted(hole));
        break;
    }
    case AppIcon::Go:
        k.pen(kGreen.darker(120), 1.0);
        k.fill(kGreen);
        p.drawEllipse(QPointF(16, 16), 13, 13);
        arrow(k, QPointF(9, 16), QPointF(23, 16), kPaper, 3.0, false);
        break;
    case AppIcon::Network:
        network(k);
        break;
    case AppIcon::ScanNetwork:
        network(k);
        magnifier(k, QPointF(22, 20), 5.5);
        break;
    case AppIcon::Computer:
        computer(k, QRectF(3, 4, 26, 25));
        break;
    case AppIcon::RecentProjects: {
        document(k, QRectF(4, 3, 17, 23), kPaper, true);
        badgeCircle(k, QPointF(21, 21), 9, kBlue);
        k.pen(kPaper, 1.8);
        p.drawLine(QPointF(21, 21), QPointF(21, 15.5));
        p.drawLine(QPointF(21, 21), QPointF(25, 23));
        break;
    }
    case AppIcon::Backup:
        k.pen(QColor(0x8d, 0x63, 0x2f));
        k.fill(QColor(0xd9, 0xa8, 0x6c));
        p.drawRect(QRectF(5, 14, 22, 15));
        k.fill(QColor(0xc4, 0x8f, 0x50));
        p.drawRect(QRectF(3, 10, 26, 5));
        arrow(k, QPointF(16, 1.5), QPointF(16, 22), kBlue, 2.8);
        break;
    case AppIcon::Document:
        document(k, QRectF(6, 3, 20, 26), kPaper, true);
        break;
    case AppIcon::PdfDocument: {
        document(k, QRectF(6, 3, 20, 26), kPaper, true);
        k.noPen();
        k.fill(kRed);
        // The red band starts 3 units left of the page, so it sticks out past the page's edge.
        p.drawRect(QRectF(3, 17, 20, 9));
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(7);
        f.setBold(true);
        p.setFont(f);
        p.setPen(kPaper);
        p.drawText(QRectF(3, 17, 20, 9), Qt::AlignCenter, QStringLiteral("PDF"));
        break;
    }
    case AppIcon::Brochure:
        document(k, QRectF(6, 3, 20, 26), kPaper, false);
        k.noPen();
        k.fill(kSky.lighter(130));
        p.drawRect(QRectF(9, 10, 14, 9));
        k.fill(kGreen);
        p.drawPolygon(QPolygonF({QPointF(9, 19), QPointF(14, 13), QPointF(19, 19)}));
        k.pen(kLines, 1.0);
        p.drawLine(QPointF(9, 22.5), QPointF(23, 22.5));
        p.drawLine(QPointF(9, 25.5), QPointF(20, 25.5));
        break;
    case AppIcon::WebLink:
        k.pen(kSky.darker(120), 1.0);
        k.fill(kSky);
        p.drawEllipse(QPointF(16, 16), 13, 13);
        k.noFill();
        k.pen(kPaper, 1.2);
        p.drawEllipse(QPointF(16, 16), 6, 13);
        p.drawLine(QPointF(3, 16), QPointF(29, 16));
        p.drawLine(QPointF(16, 3), QPointF(16, 29));
        break;
    }
}

} // namespace

QIcon AppIcons::icon(AppIcon which)
{
    // The lambda captures which by value, so the icon can be redrawn at any size after this
    // returns.
    return PaintedIcon::make([which](QPainter &p, qreal devicePixels, QIcon::State state) {
        // 1.5 units at 32 pixels; never thinner than about one device pixel.
        const qreal line = std::max(1.5, 1.05 * PaintedIcon::kDesignSize / std::max<qreal>(devicePixels, 1.0));
        // At 16 device pixels in the 32-unit design the width is 1.05 x 32 / 16 = 2.1 units, about
        // 1.05 pixels. From about 22 pixels up, the 1.5 floor applies instead. Sizes below 1 are
        // treated as 1, so the division never sees zero.
        drawIcon(which, Ink{p, line}, state);
    });
}

void AppIcons::paint(AppIcon which, QPainter &painter, const QRectF &rect)
{
    // For a 100x60 rect, side is 60: the picture's square is centred in the rect and scaled by 60
    // / 32 = 1.875. Strokes use a fixed 1.5 units, so they grow with the picture. save and restore
    // keep the caller's transform and render hint unchanged.
    const qreal side = std::min(rect.width(), rect.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect.center().x() - side / 2, rect.center().y() - side / 2);
    painter.scale(side / PaintedIcon::kDesignSize, side / PaintedIcon::kDesignSize);
    drawIcon(which, Ink{painter, 1.5}, QIcon::Off);
    painter.restore();
}

void AppIcons::paintDrive(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // w is limited by both the width and 0.75 x the height, so the 3:4 box always fits; a 300x200
    // rect gives w = 150 and h = 200. The 24x32 design box is then stretched onto that box.
    const qreal w = std::min(rect.width(), rect.height() * 0.75);
    const qreal h = w / 0.75;
    const QRectF r(rect.center().x() - w / 2, rect.center().y() - h / 2, w, h);
    painter.translate(r.topLeft());
    painter.scale(w / 24.0, h / 32.0);
    driveBox(Ink{painter, 0.25}, QRectF(0, 0, 24, 32));
    painter.restore();
}

} // namespace q740
