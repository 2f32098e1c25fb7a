#include "plc/grid/LadderPictures.h"

#include "plc/ladder/PlcCodes.h"
#include "platform/ProgramFont.h"

#include <QHash>
#include <QPainter>

namespace {

constexpr qreal kMidX = LadderPictures::kWidth / 2.0;
constexpr qreal kMidY = LadderPictures::kHeight / 2.0;
constexpr qreal kLineWidth = 2.0;

const QColor kInk(0x20, 0x20, 0x20);
const QColor kActiveInk(0x00, 0x96, 0x00);
const QColor kActiveFill(0x7C, 0xE8, 0x7C);
const QColor kBlockFill(0xF4, 0xF4, 0xF4);

QPen inkPen(bool active, qreal width = kLineWidth)
{
    QPen pen(active ? kActiveInk : kInk, width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// A line or bar that reaches the cell's edge, where the next cell's goes on. Snapped, it is drawn
// without anti-aliasing: where a page's scale puts the edge inside a device pixel, two smoothed
// ends that only meet there leave a lighter dot, two snapped ones join without a seam. The lines
// lie on whole pixels at whole ratios, so there both ways draw the same.
void edgeLine(QPainter &p, const QLineF &line, bool snap)
{
    p.setRenderHint(QPainter::Antialiasing, !snap);
    p.drawLine(line);
    p.setRenderHint(QPainter::Antialiasing, true);
}

// A bar of ink that reaches the cell's edge or joins lines that do, drawn as they are.
void edgeBar(QPainter &p, const QRectF &bar, bool snap)
{
    p.setRenderHint(QPainter::Antialiasing, !snap);
    p.fillRect(bar, kInk);
    p.setRenderHint(QPainter::Antialiasing, true);
}

// The rung line from the left edge to x0 and from x1 to the right edge.
void rungStubs(QPainter &p, qreal x0, qreal x1, bool active, bool snap)
{
    p.setPen(inkPen(active));
    edgeLine(p, QLineF(0, kMidY, x0, kMidY), snap);
    edgeLine(p, QLineF(x1, kMidY, LadderPictures::kWidth, kMidY), snap);
}

void contact(QPainter &p, bool closed, bool active, bool snap)
{
    // Bars of 3 px centred on half pixels, so their edges fall on pixel edges at ratio 1.
    constexpr qreal left = 21.5, right = 38.5, top = 32, bottom = 58;
    rungStubs(p, left, right, active, snap);
    if (active)
        p.fillRect(QRectF(left, top, right - left, bottom - top), kActiveFill);
    p.setPen(inkPen(active, 3));
    p.drawLine(QPointF(left, top), QPointF(left, bottom));
    p.drawLine(QPointF(right, top), QPointF(right, bottom));
    if (closed) {
        p.setPen(inkPen(active));
        p.drawLine(QPointF(15, bottom + 2), QPointF(45, top - 2));
    }
}

// A relay coil: the rung ends in a pair of brackets.
void relayCoil(QPainter &p, bool active, bool snap)
{
    constexpr qreal radius = 13;
    const QRectF circle(kMidX - radius, kMidY - radius, 2 * radius, 2 * radius);
    rungStubs(p, kMidX - radius, kMidX + radius, active, snap);
    if (active) {
        p.setPen(Qt::NoPen);
        p.setBrush(kActiveFill);
        p.drawEllipse(circle.adjusted(3, 3, -3, -3));
        p.setBrush(Qt::NoBrush);
    }
    p.setPen(inkPen(active, 2.5));
    p.drawArc(circle, 120 * 16, 120 * 16);
    p.drawArc(circle, -60 * 16, 120 * 16);
}

// An auxiliary coil: a closed ring, so it reads apart from the relay's brackets.
void flagCoil(QPainter &p, bool active, bool snap)
{
    constexpr qreal radius = 12;
    rungStubs(p, kMidX - radius, kMidX + radius, active, snap);
    p.setPen(inkPen(active, 2.5));
    p.setBrush(active ? kActiveFill : QColor(Qt::transparent));
    p.drawEllipse(QPointF(kMidX, kMidY), radius, radius);
    p.setBrush(Qt::NoBrush);
    p.setPen(inkPen(active, 1.5));
    p.drawLine(QPointF(kMidX - 5, kMidY), QPointF(kMidX + 5, kMidY));
}

constexpr QRectF kBlockBox(13, 27, 34, 36);

// A function block: a box on the rung with the kind's sign inside.
void blockFrame(QPainter &p, bool active, bool snap)
{
    rungStubs(p, kBlockBox.left(), kBlockBox.right(), active, snap);
    p.setPen(inkPen(active));
    p.setBrush(active ? kActiveFill : kBlockFill);
    p.drawRect(kBlockBox);
    p.setBrush(Qt::NoBrush);
}

void blockText(QPainter &p, const QString &text, bool active, int pixelSize = 12)
{
    QFont font = q740::programFont(pixelSize);
    font.setBold(true);
    p.setFont(font);
    p.setPen(active ? kActiveInk.darker(140) : kInk);
    p.drawText(kBlockBox, Qt::AlignCenter, text);
}

void timerBlock(QPainter &p, bool active, bool snap)
{
    blockFrame(p, active, snap);
    const QPointF centre(kMidX, kMidY);
    p.setPen(inkPen(active, 1.5));
    p.drawEllipse(centre, 11, 11);
    p.drawLine(centre, centre + QPointF(0, -8));
    p.drawLine(centre, centre + QPointF(6, 0));
}

void compareBlock(QPainter &p, bool active, bool snap)
{
    blockFrame(p, active, snap);
    p.setPen(inkPen(active, 2));
    // A "greater or equal" sign.
    p.drawPolyline(QPolygonF({QPointF(23, 34), QPointF(37, 41), QPointF(23, 48)}));
    p.drawLine(QPointF(23, 54), QPointF(37, 54));
}

void connector(QPainter &p, int sides, bool snap)
{
    p.setPen(inkPen(false));
    const QPointF centre(kMidX, kMidY);
    if (sides & LadderPictures::kLeft)
        edgeLine(p, QLineF(QPointF(0, kMidY), centre), snap);
    if (sides & LadderPictures::kRight)
        edgeLine(p, QLineF(centre, QPointF(LadderPictures::kWidth, kMidY)), snap);
    if (sides & LadderPictures::kUp)
        edgeLine(p, QLineF(QPointF(kMidX, 0), centre), snap);
    if (sides & LadderPictures::kDown)
        edgeLine(p, QLineF(centre, QPointF(kMidX, LadderPictures::kHeight)), snap);
    // A branch point carries a dot; a plain line or corner does not.
    int count = 0;
    for (int bit = 1; bit <= 8; bit <<= 1)
        count += (sides & bit) ? 1 : 0;
    if (count >= 3) {
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawEllipse(centre, 3.5, 3.5);
        p.setBrush(Qt::NoBrush);
    }
    // Lines end square at the centre: a corner has no notch, and a single branch reaches it. It
    // joins the arms, so it is drawn as they are.
    edgeBar(p, QRectF(kMidX - kLineWidth / 2, kMidY - kLineWidth / 2, kLineWidth, kLineWidth), snap);
}

// The rails: a bar on the side that faces the rungs, with the rung line reaching the cell's edge.
// The grid shows the rails in narrow columns, centred, so only the middle half of the picture
// is seen there; the report shows the whole picture beside the first and last cells.
void rail(QPainter &p, bool start, bool snap)
{
    constexpr qreal barWidth = 3;
    const qreal barLeft = start ? 42 : 15;
    edgeBar(p, QRectF(barLeft, 0, barWidth, LadderPictures::kHeight), snap);
    p.setPen(inkPen(false));
    if (start)
        edgeLine(p, QLineF(barLeft + barWidth, kMidY, LadderPictures::kWidth, kMidY), snap);
    else
        edgeLine(p, QLineF(0, kMidY, barLeft, kMidY), snap);
}

void draw(QPainter &p, LadderPicture picture, bool snap)
{
    using P = LadderPicture;
    switch (picture) {
    case P::None: return;
    case P::Contact_Open: return contact(p, false, false, snap);
    case P::Contact_Closed: return contact(p, true, false, snap);
    case P::Contact_open_active: return contact(p, false, true, snap);
    case P::Contact_Closed_Active: return contact(p, true, true, snap);
    case P::Relay_Inactive: return relayCoil(p, false, snap);
    case P::Relay_active: return relayCoil(p, true, snap);
    case P::Flag_Inactive: return flagCoil(p, false, snap);
    case P::Flag_active: return flagCoil(p, true, snap);
    case P::Timer_Inactive: return timerBlock(p, false, snap);
    case P::Timer_Active: return timerBlock(p, true, snap);
    case P::Counter_Inactive:
    case P::Counter_active:
        blockFrame(p, picture == P::Counter_active, snap);
        return blockText(p, QStringLiteral("+1"), picture == P::Counter_active, 13);
    case P::Compare_Ana_Inactive: return compareBlock(p, false, snap);
    case P::Compare_Ana_active: return compareBlock(p, true, snap);
    case P::Operation_Inactive:
    case P::Operation_active:
        blockFrame(p, picture == P::Operation_active, snap);
        return blockText(p, QStringLiteral("f(x)"), picture == P::Operation_active, 11);
    case P::Add_Subtract_Inactive:
    case P::Add_Subtract_Active:
        blockFrame(p, picture == P::Add_Subtract_Active, snap);
        return blockText(p, QStringLiteral("+ \u2212"), picture == P::Add_Subtract_Active, 13);
    case P::Mult_Div_Inactive:
    case P::Mult_Div_Active:
        blockFrame(p, picture == P::Mult_Div_Active, snap);
        return blockText(p, QStringLiteral("\u00D7 \u00F7"), picture == P::Mult_Div_Active, 13);
    case P::StartAnchor2: return rail(p, true, snap);
    case P::EndAnchor2: return rail(p, false, snap);
    default: return connector(p, LadderPictures::connectorSides(picture), snap);
    }
}

} // namespace

void LadderPictures::paint(QPainter &painter, LadderPicture picture, const QPointF &origin, Edges edges)
{
    if (picture == LadderPicture::None)
        return;
    painter.save();
    painter.translate(origin);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    draw(painter, picture, edges == Edges::Snapped);
    painter.restore();
}

QPixmap LadderPictures::pixmap(LadderPicture picture, qreal devicePixelRatio)
{
    if (picture == LadderPicture::None)
        return QPixmap();
    // Keyed by picture and ratio in hundredths; a screen of another ratio adds its own set.
    static QHash<quint32, QPixmap> kept;
    const quint32 key = (quint32(qRound(devicePixelRatio * 100)) << 8) | quint32(picture);
    auto found = kept.constFind(key);
    if (found != kept.constEnd())
        return *found;
    QPixmap image(qCeil(kWidth * devicePixelRatio), qCeil(kHeight * devicePixelRatio));
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        paint(painter, picture, QPointF(0, 0));
    }
    kept.insert(key, image);
    return image;
}

QString LadderPictures::name(LadderPicture picture)
{
    using P = LadderPicture;
    switch (picture) {
    case P::None: return QStringLiteral("None");
    case P::Contact_Open: return QStringLiteral("Contact_Open");
    case P::Contact_Closed: return QStringLiteral("Contact_Closed");
    case P::Contact_open_active: return QStringLiteral("Contact_open_active");
    case P::Contact_Closed_Active: return QStringLiteral("Contact_Closed_Active");
    case P::Relay_Inactive: return QStringLiteral("Relay_Inactive");
    case P::Relay_active: return QStringLiteral("Relay_active");
    case P::Flag_Inactive: return QStringLiteral("Flag_Inactive");
    case P::Flag_active: return QStringLiteral("Flag_active");
    case P::Timer_Inactive: return QStringLiteral("Timer_Inactive");
    case P::Timer_Active: return QStringLiteral("Timer_Active");
    case P::Counter_Inactive: return QStringLiteral("Counter_Inactive");
    case P::Counter_active: return QStringLiteral("Counter_active");
    case P::Compare_Ana_Inactive: return QStringLiteral("Compare_Ana_Inactive");
    case P::Compare_Ana_active: return QStringLiteral("Compare_Ana_active");
    case P::Operation_Inactive: return QStringLiteral("Operation_Inactive");
    case P::Operation_active: return QStringLiteral("Operation_active");
    case P::Add_Subtract_Inactive: return QStringLiteral("Add_Subtract_Inactive");
    case P::Add_Subtract_Active: return QStringLiteral("Add_Subtract_Active");
    case P::Mult_Div_Inactive: return QStringLiteral("Mult_Div_Inactive");
    case P::Mult_Div_Active: return QStringLiteral("Mult_Div_Active");
    case P::Line_straight: return QStringLiteral("Line_straight");
    case P::Line_Cross: return QStringLiteral("Line_Cross");
    case P::Line_T_up: return QStringLiteral("Line_T_up");
    case P::Line_t_down: return QStringLiteral("Line_t_down");
    case P::LEFT_RA_DOWN: return QStringLiteral("LEFT_RA_DOWN");
    case P::LEFT_RA_UP: return QStringLiteral("LEFT_RA_UP");
    case P::RIGHT_RA_DOWN: return QStringLiteral("RIGHT_RA_DOWN");
    case P::RIGHT_RA_UP: return QStringLiteral("RIGHT_RA_UP");
    case P::Line_up: return QStringLiteral("Line_up");
    case P::Line_down: return QStringLiteral("Line_down");
    case P::Line_Straight_Up: return QStringLiteral("Line_Straight_Up");
    case P::LINE_T_RIGHT: return QStringLiteral("LINE_T_RIGHT");
    case P::LINE_T_LEFT: return QStringLiteral("LINE_T_LEFT");
    case P::StartAnchor2: return QStringLiteral("StartAnchor2");
    case P::EndAnchor2: return QStringLiteral("EndAnchor2");
    }
    return QString();
}

LadderPicture LadderPictures::forConnector(quint8 code)
{
    using P = LadderPicture;
    switch (code) {
    case PlcCode::ConnectorLine: return P::Line_straight;
    case PlcCode::ConnectorCross: return P::Line_Cross;
    case PlcCode::ConnectorUpRightLeft: return P::Line_T_up;
    case PlcCode::ConnectorRightDownLeft: return P::Line_t_down;
    case PlcCode::ConnectorDownLeft: return P::LEFT_RA_DOWN;
    case PlcCode::ConnectorUpLeft: return P::LEFT_RA_UP;
    case PlcCode::ConnectorRightDown: return P::RIGHT_RA_DOWN;
    case PlcCode::ConnectorUpRight: return P::RIGHT_RA_UP;
    case PlcCode::ConnectorUp: return P::Line_up;
    case PlcCode::ConnectorDown: return P::Line_down;
    case PlcCode::ConnectorUpDown: return P::Line_Straight_Up;
    case PlcCode::ConnectorUpRightDown: return P::LINE_T_RIGHT;
    case PlcCode::ConnectorUpDownLeft: return P::LINE_T_LEFT;
    default: return P::None;
    }
}

int LadderPictures::connectorSides(LadderPicture picture)
{
    using P = LadderPicture;
    switch (picture) {
    case P::Line_straight: return kLeft | kRight;
    case P::Line_Cross: return kUp | kRight | kDown | kLeft;
    case P::Line_T_up: return kUp | kRight | kLeft;
    case P::Line_t_down: return kRight | kDown | kLeft;
    case P::LEFT_RA_DOWN: return kDown | kLeft;
    case P::LEFT_RA_UP: return kUp | kLeft;
    case P::RIGHT_RA_DOWN: return kRight | kDown;
    case P::RIGHT_RA_UP: return kUp | kRight;
    case P::Line_up: return kUp;
    case P::Line_down: return kDown;
    case P::Line_Straight_Up: return kUp | kDown;
    case P::LINE_T_RIGHT: return kUp | kRight | kDown;
    case P::LINE_T_LEFT: return kUp | kDown | kLeft;
    default: return 0;
    }
}
