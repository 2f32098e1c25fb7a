/*
 * Paints each LadderPicture into a cell of kWidth by kHeight in two layers. The first layer is the
 * edge bands, the straight rung and connector strokes that reach the cell's edges, given as filled
 * rectangles. The second is the body drawn by draw(). paint() fills the bands only for
 * Edges::Drawn and then draws the body, in cell coordinates moved to origin; pixmap() renders a
 * picture once for each device pixel ratio and keeps it. edgeBands() lets a caller fill the bands
 * itself, and joinBands() merges touching bands of one ink into single rectangles. forConnector,
 * connectorSides and name map connector codes to pictures, pictures to their arms, and pictures to
 * their enumerator names.
 */
#include "plc/grid/LadderPictures.h"

#include "plc/ladder/PlcCodes.h"
#include "platform/ProgramFont.h"

#include <QHash>
#include <QPainter>

#include <algorithm>
#include <tuple>

namespace {

// The centre of the cell; every rung band and connector arm is centred on kMidX or kMidY.
constexpr qreal kMidX = LadderPictures::kWidth / 2.0;
constexpr qreal kMidY = LadderPictures::kHeight / 2.0;
constexpr qreal kLineWidth = 2.0;

const QColor kInk(0x20, 0x20, 0x20);
const QColor kActiveInk(0x00, 0x96, 0x00);
const QColor kActiveFill(0x7C, 0xE8, 0x7C);
const QColor kBlockFill(0xF4, 0xF4, 0xF4);

// Flat caps and mitre joins end each stroke exactly at its end points instead of extending it by
// half its width.
QPen inkPen(bool active, qreal width = kLineWidth)
{
    QPen pen(active ? kActiveInk : kInk, width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Where the rung line meets an element: it runs from the left edge to the first x and from the
// second to the right edge (the element's edge bands, below).
constexpr qreal kContactLeft = 21.5, kContactRight = 38.5;
// The relay's rung bands stop at kMidX - 13 and kMidX + 13, where its arcs begin.
constexpr qreal kRelayRadius = 13;
constexpr qreal kFlagRadius = 12;
// The box spans x 13 to 47 and y 27 to 63; block rung bands run from 0 to 13 and from 47 to the
// right edge.
constexpr QRectF kBlockBox(13, 27, 34, 36);
constexpr qreal kRailBar = 3;
// The start rail bar covers x 42 to 45 and the end rail bar x 15 to 18, each kRailBar wide.
constexpr qreal kStartRailLeft = 42, kEndRailLeft = 15;

// The rung line as a band of ink from x0 to x1.
LadderPictures::EdgeBand rungBand(qreal x0, qreal x1, bool active)
{
    // With kLineWidth 2, the band covers kMidY - 1 to kMidY + 1 over its whole length.
    return {QRectF(x0, kMidY - kLineWidth / 2, x1 - x0, kLineWidth), active ? kActiveInk : kInk};
}

void contact(QPainter &p, bool closed, bool active)
{
    // Bars of 3 px centred on half pixels, so their edges fall on pixel edges at ratio 1.
    constexpr qreal left = kContactLeft, right = kContactRight, top = 32, bottom = 58;
    // The fill goes first, so the bars are drawn over it.
    if (active)
        p.fillRect(QRectF(left, top, right - left, bottom - top), kActiveFill);
    // The rung bands end at 21.5 and 38.5, the middles of the bars, which span 20 to 23 and 37 to
    // 40.
    p.setPen(inkPen(active, 3));
    p.drawLine(QPointF(left, top), QPointF(left, bottom));
    p.drawLine(QPointF(right, top), QPointF(right, bottom));
    if (closed) {
        p.setPen(inkPen(active));
        // The diagonal runs from (15, 60) to (45, 30), 2 px past the bars' ends at top and bottom.
        p.drawLine(QPointF(15, bottom + 2), QPointF(45, top - 2));
    }
}

// A relay coil: the rung ends in a pair of brackets.
void relayCoil(QPainter &p, bool active)
{
    constexpr qreal radius = kRelayRadius;
    const QRectF circle(kMidX - radius, kMidY - radius, 2 * radius, 2 * radius);
    if (active) {
        p.setPen(Qt::NoPen);
        p.setBrush(kActiveFill);
        // The fill is inset 3 px, so it stays inside the arcs.
        p.drawEllipse(circle.adjusted(3, 3, -3, -3));
        p.setBrush(Qt::NoBrush);
    }
    p.setPen(inkPen(active, 2.5));
    // Qt arc angles are in sixteenths of a degree: 120 to 240 degrees forms the left bracket and
    // -60 to 60 degrees the right one, leaving gaps at the top and bottom.
    p.drawArc(circle, 120 * 16, 120 * 16);
    p.drawArc(circle, -60 * 16, 120 * 16);
}

// An auxiliary coil: a closed ring, so it reads apart from the relay's brackets.
void flagCoil(QPainter &p, bool active)
{
    constexpr qreal radius = kFlagRadius;
    p.setPen(inkPen(active, 2.5));
    // An inactive ring is transparent, so the cell background shows through it.
    p.setBrush(active ? kActiveFill : QColor(Qt::transparent));
    p.drawEllipse(QPointF(kMidX, kMidY), radius, radius);
    p.setBrush(Qt::NoBrush);
    p.setPen(inkPen(active, 1.5));
    // A 10 px stroke through the centre.
    p.drawLine(QPointF(kMidX - 5, kMidY), QPointF(kMidX + 5, kMidY));
}

// A function block: a box on the rung with the kind's sign inside.
void blockFrame(QPainter &p, bool active)
{
    p.setPen(inkPen(active));
    // The brush is reset so that later strokes are not filled.
    p.setBrush(active ? kActiveFill : kBlockFill);
    p.drawRect(kBlockBox);
    p.setBrush(Qt::NoBrush);
}

void blockText(QPainter &p, const QString &text, bool active, int pixelSize = 12)
{
    QFont font = q740::programFont(pixelSize);
    font.setBold(true);
    p.setFont(font);
    // Active text is a darkened form of the active ink, so it stands out on the active fill.
    p.setPen(active ? kActiveInk.darker(140) : kInk);
    p.drawText(kBlockBox, Qt::AlignCenter, text);
}

void timerBlock(QPainter &p, bool active)
{
    blockFrame(p, active);
    const QPointF centre(kMidX, kMidY);
    p.setPen(inkPen(active, 1.5));
    // A dial of radius 11 at the centre, with hands 8 px up and 6 px to the right.
    p.drawEllipse(centre, 11, 11);
    p.drawLine(centre, centre + QPointF(0, -8));
    p.drawLine(centre, centre + QPointF(6, 0));
}

void compareBlock(QPainter &p, bool active)
{
    blockFrame(p, active);
    p.setPen(inkPen(active, 2));
    // A "greater or equal" sign.
    p.drawPolyline(QPolygonF({QPointF(23, 34), QPointF(37, 41), QPointF(23, 48)}));
    p.drawLine(QPointF(23, 54), QPointF(37, 54));
}

// A connector's arms are its edge bands; a branch point carries a dot, a plain line or corner
// does not.
void connector(QPainter &p, int sides)
{
    // The bits 1, 2, 4 and 8 are counted; three or more draw the dot, so a T or a cross gets one
    // while a line or corner with two bits does not.
    int count = 0;
    for (int bit = 1; bit <= 8; bit <<= 1)
        count += (sides & bit) ? 1 : 0;
    if (count >= 3) {
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawEllipse(QPointF(kMidX, kMidY), 3.5, 3.5);
        p.setBrush(Qt::NoBrush);
    }
}

// The body of the picture: everything but its edge bands.
void draw(QPainter &p, LadderPicture picture)
{
    using P = LadderPicture;
    // Pictures without a case of their own fall to default, where their connector sides decide
    // what is drawn.
    switch (picture) {
    case P::None: return;
    case P::Contact_Open: return contact(p, false, false);
    case P::Contact_Closed: return contact(p, true, false);
    case P::Contact_open_active: return contact(p, false, true);
    case P::Contact_Closed_Active: return contact(p, true, true);
    case P::Relay_Inactive: return relayCoil(p, false);
    case P::Relay_active: return relayCoil(p, true);
    case P::Flag_Inactive: return flagCoil(p, false);
    case P::Flag_active: return flagCoil(p, true);
    case P::Timer_Inactive: return timerBlock(p, false);
    case P::Timer_Active: return timerBlock(p, true);
    case P::Counter_Inactive:
    case P::Counter_active:
        // Counter, operation, add/subtract and multiply/divide blocks share the frame and differ
        // only in their text and its size; the active flag comes from the picture.
        blockFrame(p, picture == P::Counter_active);
        return blockText(p, QStringLiteral("+1"), picture == P::Counter_active, 13);
    case P::Compare_Ana_Inactive: return compareBlock(p, false);
    case P::Compare_Ana_active: return compareBlock(p, true);
    case P::Operation_Inactive:
    case P::Operation_active:
        blockFrame(p, picture == P::Operation_active);
        return blockText(p, QStringLiteral("f(x)"), picture == P::Operation_active, 11);
    case P::Add_Subtract_Inactive:
    case P::Add_Subtract_Active:
        blockFrame(p, picture == P::Add_Subtract_Active);
        return blockText(p, QStringLiteral("+ \u2212"), picture == P::Add_Subtract_Active, 13);
    case P::Mult_Div_Inactive:
    case P::Mult_Div_Active:
        blockFrame(p, picture == P::Mult_Div_Active);
        return blockText(p, QStringLiteral("\u00D7 \u00F7"), picture == P::Mult_Div_Active, 13);
    case P::StartAnchor2:
    case P::EndAnchor2: return; // a rail is its edge bands
    // A picture with no connector sides gets 0 from connectorSides and so draws nothing.
    default: return connector(p, LadderPictures::connectorSides(picture));
    }
}

} // namespace

void LadderPictures::paint(QPainter &painter, LadderPicture picture, const QPointF &origin, Edges edges)
{
    // None returns before save, so the painter is left untouched.
    if (picture == LadderPicture::None)
        return;
    // save and restore keep the translation, render hints, pens and brushes set below from leaking
    // into the caller's painter.
    painter.save();
    painter.translate(origin);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Bands are filled first, so the body is painted over them.
    if (edges == Edges::Drawn) {
        for (const EdgeBand &band : edgeBands(picture))
            painter.fillRect(band.area, band.ink);
    }
    draw(painter, picture);
    painter.restore();
}

QList<LadderPictures::EdgeBand> LadderPictures::edgeBands(LadderPicture picture)
{
    using P = LadderPicture;
    const qreal w = kWidth;
    // Two bands on the rung: one from the left edge to x0 and one from x1 to the right edge w.
    const auto onRung = [w](qreal x0, qreal x1, bool active) {
        return QList<EdgeBand>{rungBand(0, x0, active), rungBand(x1, w, active)};
    };
    switch (picture) {
    case P::None: return {};
    case P::Contact_Open:
    case P::Contact_Closed: return onRung(kContactLeft, kContactRight, false);
    case P::Contact_open_active:
    case P::Contact_Closed_Active: return onRung(kContactLeft, kContactRight, true);
    case P::Relay_Inactive:
    case P::Relay_active: return onRung(kMidX - kRelayRadius, kMidX + kRelayRadius, picture == P::Relay_active);
    case P::Flag_Inactive:
    case P::Flag_active: return onRung(kMidX - kFlagRadius, kMidX + kFlagRadius, picture == P::Flag_active);
    case P::Timer_Active:
    case P::Counter_active:
    case P::Compare_Ana_active:
    case P::Operation_active:
    case P::Add_Subtract_Active:
    case P::Mult_Div_Active: return onRung(kBlockBox.left(), kBlockBox.right(), true);
    case P::Timer_Inactive:
    case P::Counter_Inactive:
    case P::Compare_Ana_Inactive:
    case P::Operation_Inactive:
    case P::Add_Subtract_Inactive:
    case P::Mult_Div_Inactive: return onRung(kBlockBox.left(), kBlockBox.right(), false);
    // The rails: a bar on the side that faces the rungs, with the rung line reaching the cell's
    // edge. The grid shows the rails in narrow columns, centred, so only the middle half of the
    // picture is seen there; the report shows the whole picture beside the first and last cells.
    case P::StartAnchor2:
        // Start rail: a bar from 42 to 45 and the rung from 45 to the right edge. End rail: a bar
        // from 15 to 18 and the rung from 0 to 15.
        return {{QRectF(kStartRailLeft, 0, kRailBar, kHeight), kInk}, rungBand(kStartRailLeft + kRailBar, w, false)};
    case P::EndAnchor2: return {{QRectF(kEndRailLeft, 0, kRailBar, kHeight), kInk}, rungBand(0, kEndRailLeft, false)};
    default: break;
    }
    // A connector's arms, each ending square at the centre, so that a corner has no notch and a
    // single branch reaches it.
    const int sides = connectorSides(picture);
    QList<EdgeBand> bands;
    const qreal half = kLineWidth / 2;
    // With both sides set, a single band crosses the whole cell; with one side, it stops at kMidX
    // plus or minus 1. For left and down: a band from 0 to kMidX + 1 and an arm from kMidY - 1 to
    // kHeight, overlapping in the 2 by 2 centre square.
    if (sides & (kLeft | kRight)) {
        const qreal x0 = (sides & kLeft) ? 0 : kMidX - half;
        const qreal x1 = (sides & kRight) ? w : kMidX + half;
        bands << rungBand(x0, x1, false);
    }
    if (sides & (kUp | kDown)) {
        const qreal y0 = (sides & kUp) ? 0 : kMidY - half;
        const qreal y1 = (sides & kDown) ? qreal(kHeight) : kMidY + half;
        bands << EdgeBand{QRectF(kMidX - half, y0, kLineWidth, y1 - y0), kInk};
    }
    // A picture with no sides returns no bands.
    return bands;
}

QList<LadderPictures::EdgeBand> LadderPictures::joinBands(QList<EdgeBand> bands)
{
    // Bands of one ink on one line that touch or overlap become one; a band wider than high runs
    // along its row, any other down its column. line(): the row or column and the ink; the band
    // spans from() to to() along it.
    const auto along = [](const EdgeBand &b) { return b.area.width() > b.area.height(); };
    const auto line = [&along](const EdgeBand &b) {
        // Two bands share a line only when they have the same orientation, the same cross extent
        // and the same ink.
        return along(b) ? std::tuple(0, b.area.top(), b.area.bottom(), b.ink.rgba())
                        : std::tuple(1, b.area.left(), b.area.right(), b.ink.rgba());
    };
    const auto from = [&along](const EdgeBand &b) { return along(b) ? b.area.left() : b.area.top(); };
    const auto to = [&along](const EdgeBand &b) { return along(b) ? b.area.right() : b.area.bottom(); };
    // Sorting by line and then by start puts the bands of each line next to each other, in order
    // along it.
    std::sort(bands.begin(), bands.end(), [&](const EdgeBand &a, const EdgeBand &b) {
        return std::tuple(line(a), from(a)) < std::tuple(line(b), from(b));
    });
    QList<EdgeBand> joined;
    for (const EdgeBand &band : std::as_const(bands)) {
        // A band that starts at or before the end of the previous one on its line is merged: 0 to
        // 21.5 and 21.5 to 38.5 become 0 to 38.5, while a band starting at 40 stays separate.
        if (!joined.isEmpty() && line(joined.last()) == line(band) && from(band) <= to(joined.last()))
            joined.last().area = joined.last().area.united(band.area);
        else
            joined << band;
    }
    return joined;
}

QPixmap LadderPictures::pixmap(LadderPicture picture, qreal devicePixelRatio)
{
    if (picture == LadderPicture::None)
        return QPixmap();
    // Keyed by picture and ratio in hundredths; a screen of another ratio adds its own set.
    static QHash<quint32, QPixmap> kept;
    // The ratio in hundredths is shifted left 8 bits and combined with the picture's value: at
    // ratio 1.5, 150 << 8 = 38400 is ORed with the picture.
    const quint32 key = (quint32(qRound(devicePixelRatio * 100)) << 8) | quint32(picture);
    auto found = kept.constFind(key);
    if (found != kept.constEnd())
        return *found;
    // The size is rounded up, so a fractional ratio never cuts off the right or bottom edge.
    QPixmap image(qCeil(kWidth * devicePixelRatio), qCeil(kHeight * devicePixelRatio));
    // Setting the ratio makes paint() work in logical cell coordinates at any ratio.
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        paint(painter, picture, QPointF(0, 0));
    }
    // Entries are never removed; they stay for the life of the program.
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
    // Reached only for a value with no enumerator of its own, which gets an empty name.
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
    // A code that is not a connector maps to None.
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
    // Element, rail and None pictures have no arms, so edgeBands gives them nothing here and
    // draw() adds no dot.
    default: return 0;
    }
}
