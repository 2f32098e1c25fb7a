/*
 * Paints the PLC editor's icons in code instead of loading images. icon() hands a lambda to
 * PaintedIcon::make, and that lambda calls draw with a QPainter and the requested PlcIcon. draw
 * picks a shape for each enum value and builds it from the small helpers (document, drive, arrow,
 * badge, plug) and the shared colour constants, using coordinates between 0 and 32. Each helper
 * sets its own pen and brush, so the order of calls within a case decides which shape lies on top.
 */
#include "plc/editor/PlcIcons.h"

#include "platform/ribbon/PaintedIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// This is the shared palette; darker() and lighter() variants of these colours give the edges and
// lighter fills.
const QColor kOutline(0x44, 0x4B, 0x55);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kGreen(0x2E, 0x9E, 0x3E);
const QColor kRed(0xD0, 0x32, 0x2B);
const QColor kBlue(0x2B, 0x6C, 0xC4);
const QColor kYellow(0xF2, 0xC2, 0x2E);
const QColor kDrive(0x5C, 0x6B, 0x7A);

void pen(QPainter &p, const QColor &colour, qreal width)
{
    // Every stroke in the icons uses round caps and joins.
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// Draws a page with a folded top-right corner 6 units deep and ruled lines every 4 units. For
// QRectF(6, 3, 20, 26) the bottom is 29, so the lines fall at y 12, 16, 20 and 24, each inset 3
// from the sides.
void document(QPainter &p, const QRectF &r)
{
    pen(p, kOutline, 1.6);
    p.setBrush(kPaper);
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 6, r.top());
    path.lineTo(r.right(), r.top() + 6);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.drawPath(path);
    pen(p, kOutline.lighter(160), 1.2);
    for (qreal y = r.top() + 9; y < r.bottom() - 3; y += 4)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

// A drive box with its keypad window.
void drive(QPainter &p, const QRectF &r)
{
    pen(p, kDrive.darker(140), 1.4);
    p.setBrush(kDrive);
    p.drawRoundedRect(r, 2, 2);
    p.setBrush(QColor(0x9F, 0xD8, 0xA8));
    // The window is inset 3 from the top and sides and takes 30% of the box height, e.g. 7.8 units
    // for a height of 26.
    p.drawRect(QRectF(r.left() + 3, r.top() + 3, r.width() - 6, r.height() * 0.3));
}

void arrow(QPainter &p, QPointF from, QPointF to, const QColor &colour)
{
    pen(p, colour, 3.2);
    p.drawLine(from, to);
    // d is the unit direction of the shaft; taking the max with 1 keeps a zero-length arrow from
    // dividing by zero.
    const QPointF d = (to - from) / std::max(1.0, std::hypot(to.x() - from.x(), to.y() - from.y()));
    // n is d turned a quarter turn and gives the arrowhead its width.
    const QPointF n(-d.y(), d.x());
    p.setBrush(colour);
    pen(p, colour, 1);
    // The arrowhead's tip is 3 past the end, and its base is 5 back with a half-width of 5. From
    // (14, 8) to (24, 8) this gives the points (27, 8), (19, 13) and (19, 3).
    p.drawPolygon(QPolygonF{to + d * 3, to - d * 5 + n * 5, to - d * 5 - n * 5});
}

void badge(QPainter &p, QPointF centre, qreal radius, const QColor &colour, const QString &text)
{
    pen(p, colour.darker(130), 1.2);
    p.setBrush(colour);
    p.drawEllipse(centre, radius, radius);
    QFont font = p.font();
    font.setBold(true);
    // The text height follows the radius, truncated to whole pixels, so radius 6.5 gives 9.
    font.setPixelSize(int(radius * 1.5));
    p.setFont(font);
    // Setting the pen to a colour gives a plain text pen in place of the circle's outline pen.
    p.setPen(kPaper);
    p.drawText(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), Qt::AlignCenter, text);
}

void plug(QPainter &p, bool online)
{
    const QColor c = online ? kGreen : kOutline;
    // Offline moves the two plug halves 4 units apart each way: the left body starts at x 4
    // instead of 8, and the right at 22 instead of 18.
    const qreal gap = online ? 0 : 4;
    pen(p, c, 2.4);
    p.drawLine(QPointF(2, 16), QPointF(8 - gap, 16));
    p.drawLine(QPointF(24 + gap, 16), QPointF(30, 16));
    pen(p, c.darker(130), 1.2);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(8 - gap, 10, 7, 12), 1.5, 1.5);
    p.drawRoundedRect(QRectF(18 + gap, 9, 6, 14), 1.5, 1.5);
    pen(p, c.darker(130), 2.2);
    p.drawLine(QPointF(15 - gap, 13), QPointF(19 - gap, 13));
    p.drawLine(QPointF(15 - gap, 19), QPointF(19 - gap, 19));
    // A small red cross above the gap marks the offline state.
    if (!online) {
        pen(p, kRed, 2.0);
        p.drawLine(QPointF(14, 4), QPointF(18, 8));
        p.drawLine(QPointF(18, 4), QPointF(14, 8));
    }
}

void draw(QPainter &p, PlcIcon which)
{
    switch (which) {
    // Nothing is painted for None; icon() returns before it reaches draw.
    case PlcIcon::None:
        break;
    case PlcIcon::Online:
    case PlcIcon::Offline:
        plug(p, which == PlcIcon::Online);
        break;
    case PlcIcon::ReadLogic:
        drive(p, QRectF(3, 3, 14, 26));
        document(p, QRectF(19, 12, 11, 17));
        arrow(p, QPointF(14, 8), QPointF(24, 8), kBlue);
        break;
    case PlcIcon::WriteLogic:
        drive(p, QRectF(15, 3, 14, 26));
        document(p, QRectF(2, 12, 11, 17));
        arrow(p, QPointF(5, 8), QPointF(17, 8), kGreen);
        break;
    case PlcIcon::Start:
        pen(p, kGreen.darker(130), 1.4);
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF{QPointF(8, 5), QPointF(27, 16), QPointF(8, 27)});
        break;
    case PlcIcon::Stop:
        pen(p, kRed.darker(130), 1.4);
        p.setBrush(kRed);
        p.drawRoundedRect(QRectF(6, 6, 20, 20), 2, 2);
        break;
    case PlcIcon::Clear:
        drive(p, QRectF(4, 3, 16, 26));
        pen(p, kRed, 3.4);
        p.drawLine(QPointF(17, 14), QPointF(29, 26));
        p.drawLine(QPointF(29, 14), QPointF(17, 26));
        break;
    case PlcIcon::LinkSettings:
        plug(p, true);
        badge(p, QPointF(24, 24), 6.5, kBlue, QStringLiteral("…"));
        break;
    case PlcIcon::New:
        document(p, QRectF(6, 3, 20, 26));
        badge(p, QPointF(23, 23), 6.5, kGreen, QStringLiteral("+"));
        break;
    case PlcIcon::Open: {
        pen(p, QColor(0xB8, 0x86, 0x1B), 1.4);
        p.setBrush(kYellow);
        p.drawRoundedRect(QRectF(3, 8, 26, 19), 2, 2);
        p.setBrush(kYellow.lighter(120));
        p.drawPolygon(QPolygonF{QPointF(7, 14), QPointF(31, 14), QPointF(27, 27), QPointF(3, 27)});
        break;
    }
    case PlcIcon::Save:
    case PlcIcon::SaveAs:
        pen(p, kBlue.darker(140), 1.4);
        p.setBrush(kBlue);
        p.drawRoundedRect(QRectF(5, 5, 22, 22), 2, 2);
        p.setBrush(kPaper);
        p.drawRect(QRectF(9, 5, 14, 8));
        p.drawRect(QRectF(9, 18, 14, 9));
        // SaveAs is the Save drawing plus a badge.
        if (which == PlcIcon::SaveAs)
            badge(p, QPointF(25, 25), 6, kYellow.darker(120), QStringLiteral("…"));
        break;
    case PlcIcon::Backup:
        document(p, QRectF(4, 3, 18, 24));
        badge(p, QPointF(23, 23), 7, kDrive, QStringLiteral("B"));
        break;
    case PlcIcon::Report:
        document(p, QRectF(6, 3, 20, 26));
        pen(p, kGreen, 2);
        p.drawLine(QPointF(9, 22), QPointF(13, 16));
        p.drawLine(QPointF(13, 16), QPointF(17, 19));
        p.drawLine(QPointF(17, 19), QPointF(23, 11));
        break;
    case PlcIcon::Pdf:
        document(p, QRectF(6, 3, 20, 26));
        badge(p, QPointF(16, 20), 8, kRed, QStringLiteral("P"));
        break;
    case PlcIcon::ProjectInfo:
        document(p, QRectF(5, 3, 18, 24));
        badge(p, QPointF(22, 22), 7.5, kBlue, QStringLiteral("i"));
        break;
    case PlcIcon::Help:
        badge(p, QPointF(16, 16), 13, kBlue, QStringLiteral("?"));
        break;
    case PlcIcon::Close:
        pen(p, kOutline, 1.6);
        p.setBrush(QColor(0xC8, 0x9B, 0x6C));
        p.drawRect(QRectF(7, 3, 16, 26));
        pen(p, kRed, 3.2);
        p.drawLine(QPointF(19, 13), QPointF(29, 23));
        p.drawLine(QPointF(29, 13), QPointF(19, 23));
        break;
    }
}

} // namespace

QIcon PlcIcons::icon(PlcIcon which)
{
    // None gives a null QIcon without painting anything.
    if (which == PlcIcon::None)
        return {};
    // The size and state arguments are ignored, so every icon state shows the same drawing.
    return q740::PaintedIcon::make([which](QPainter &p, qreal, QIcon::State) { draw(p, which); });
}
