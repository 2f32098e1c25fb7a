/*
 * Draws the drive's wiring examples, one picture per WiringKind, on a fixed 560 by 300 logical
 * canvas that paint scales evenly into the target rectangle and centres. Every picture starts with
 * drawDrive, which draws the drive box and its column of terminals and returns a map from each
 * terminal's name to where its wire ends. The device routines look terminals up in that map by
 * name and route wires to them with wire, so each device lines up with its terminal's row. Helpers
 * that fill a shape set the brush back to none afterwards, so the next shape is not filled by
 * accident. The widget keeps the canvas's aspect through heightForWidth and paints its one kind in
 * paintEvent.
 */
#include "app/dialogs/WiringPicture.h"

#include <QPainter>
#include <QPainterPath>

#include <map>

using q740::WiringKind;

namespace {

// The logical canvas every picture is drawn on.
constexpr qreal kWidth = 560;
// With kWidth this fixes the 560:300 aspect that sizeHint, heightForWidth and the scaling in paint
// all use.
constexpr qreal kHeight = 300;

// The drive: its box and the column of its terminals.
constexpr qreal kDriveLeft = 340;
constexpr qreal kDriveTop = 16;
constexpr qreal kDriveWidth = 200;
constexpr qreal kDriveHeight = 268;
// Terminals sit on the drive's left edge, so wires coming from the devices on the left end at the
// box.
constexpr qreal kTerminalX = kDriveLeft;

const QColor kInk(40, 48, 60);
const QColor kWire(30, 70, 140);
const QColor kDriveFill(226, 232, 240);
const QColor kDeviceFill(250, 250, 246);
const QColor kAccent(200, 60, 40);

// The pixel size is cut to an int, so the 9.5 used for current-source names becomes 9.
QFont font(qreal pixelSize, bool bold = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(int(pixelSize));
    f.setBold(bold);
    return f;
}

QPen pen(const QColor &color, qreal width = 1.6)
{
    QPen p(color, width);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

// Always word-wraps; it leaves the painter's font and pen changed, which is why every drawing
// helper sets its own pen before drawing lines.
void text(QPainter &p, const QRectF &box, const QString &s, qreal size, int flags = Qt::AlignCenter, bool bold = false,
          const QColor &color = kInk)
{
    p.setFont(font(size, bold));
    p.setPen(color);
    p.drawText(box, flags | Qt::TextWordWrap, s);
}

// The brush is cleared after the fill so outlines drawn next stay hollow.
void dot(QPainter &p, const QPointF &at, qreal radius = 2.6)
{
    p.setPen(pen(kInk, 1.2));
    p.setBrush(kInk);
    p.drawEllipse(at, radius, radius);
    p.setBrush(Qt::NoBrush);
}

// The drive with its terminals from the top; returns where each terminal's wire ends.
std::map<QString, QPointF> drawDrive(QPainter &p, const QStringList &terminals, const QString &note = {})
{
    p.setPen(pen(kInk, 2));
    p.setBrush(kDriveFill);
    p.drawRoundedRect(QRectF(kDriveLeft, kDriveTop, kDriveWidth, kDriveHeight), 10, 10);
    p.setBrush(Qt::NoBrush);
    text(p, QRectF(kDriveLeft, kDriveTop + 8, kDriveWidth, 26), QStringLiteral("Q740"), 20, Qt::AlignCenter, true);
    if (!terminals.isEmpty())
        text(p, QRectF(kDriveLeft + 70, kDriveTop + 40, kDriveWidth - 80, 20), QStringLiteral("Control terminals"), 11,
             Qt::AlignLeft | Qt::AlignVCenter);
    if (!note.isEmpty())
        text(p, QRectF(kDriveLeft + 70, kDriveTop + kDriveHeight - 60, kDriveWidth - 80, 50), note, 11,
             Qt::AlignLeft | Qt::AlignBottom);

    std::map<QString, QPointF> points;
    // Terminal spacing is 180 divided by the gaps, capped at 60: three or four terminals give 60,
    // five give 45, and one gives 0. The rows therefore never span more than 180, so with the
    // first row at 92 the last stays above the box's bottom at 284.
    const qreal step = terminals.size() > 1 ? std::min<qreal>(60, 180 / qreal(terminals.size() - 1)) : 0;
    // The first row starts at 92, below the "Control terminals" heading, which spans 56 to 76.
    qreal y = kDriveTop + 76;
    for (const QString &name : terminals) {
        const QRectF screw(kTerminalX - 7, y - 7, 14, 14);
        p.setPen(pen(kInk, 1.4));
        p.setBrush(Qt::white);
        p.drawRect(screw);
        p.drawLine(screw.topLeft() + QPointF(3, 3), screw.bottomRight() - QPointF(3, 3));
        p.setBrush(Qt::NoBrush);
        text(p, QRectF(kTerminalX + 12, y - 10, 60, 20), name, 13, Qt::AlignLeft | Qt::AlignVCenter, true);
        // The end point is the screw's left edge on its centre line; a repeated name would
        // overwrite the earlier point.
        points[name] = QPointF(kTerminalX - 7, y);
        y += step;
    }
    return points;
}

// A wire from a device's pin to a terminal: across, down or up at column x, then across.
void wire(QPainter &p, const QPointF &from, const QPointF &to, qreal x)
{
    p.setPen(pen(kWire, 2));
    QPainterPath path(from);
    // If from and to share a y, both vertical runs have zero length and the wire is one straight
    // line.
    path.lineTo(x, from.y());
    path.lineTo(x, to.y());
    path.lineTo(to);
    p.drawPath(path);
    // Only the device end gets a dot; the terminal end meets the screw.
    dot(p, from, 2.2);
}

// A device's name, left of its first pin and clear of the common wire there.
void deviceLabel(QPainter &p, const QPointF &left, const QString &label)
{
    // The label box runs from x 0 to 40 left of the pin; at kDeviceLeft 190 it ends at 150, clear
    // of the common wire at 165.
    text(p, QRectF(0, left.y() - 20, left.x() - 40, 40), label, 12, Qt::AlignRight | Qt::AlignVCenter);
}

// A maintained switch between two pins on one line, the lever open upwards.
void switchSymbol(QPainter &p, const QPointF &left, const QPointF &right, const QString &label)
{
    p.setPen(pen(kInk, 2));
    const QPointF a = left + QPointF(18, 0);
    const QPointF b = right - QPointF(18, 0);
    p.drawLine(left, a);
    p.drawLine(b, right);
    dot(p, a);
    dot(p, b);
    // The lever runs from the left contact to 2 short of the right one and 14 above it, which
    // draws an open contact.
    p.drawLine(a, QPointF(b.x() - 2, b.y() - 14));
    deviceLabel(p, left, label);
}

// A push button between two pins: normally open (contact above the line) or closed (below).
void pushButton(QPainter &p, const QPointF &left, const QPointF &right, bool normallyOpen, const QString &label)
{
    p.setPen(pen(kInk, 2));
    const QPointF a = left + QPointF(18, 0);
    const QPointF b = right - QPointF(18, 0);
    p.drawLine(left, a);
    p.drawLine(b, right);
    dot(p, a);
    dot(p, b);
    // A normally open bar sits 8 above the line and a closed bar 5 below it; the plunger rises
    // from the bar to a cap 20 above the line.
    const qreal contactY = normallyOpen ? a.y() - 8 : a.y() + 5;
    p.drawLine(QPointF(a.x() - 2, contactY), QPointF(b.x() + 2, contactY));
    const qreal mid = (a.x() + b.x()) / 2;
    p.drawLine(QPointF(mid, contactY), QPointF(mid, a.y() - 20));
    p.drawLine(QPointF(mid - 8, a.y() - 20), QPointF(mid + 8, a.y() - 20));
    deviceLabel(p, left, label);
}

// A circle standing for a source, with its name inside and "+"/"-" at its pins (top and bottom).
void source(QPainter &p, const QPointF &centre, const QString &name, bool current)
{
    constexpr qreal radius = 30;
    p.setPen(pen(kInk, 2));
    p.setBrush(kDeviceFill);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(Qt::NoBrush);
    // For a current source the label's left edge moves to 12 left of centre, clearing the arrow
    // drawn at 19 left of centre.
    QRectF label(centre.x() - radius + 4, centre.y() - 12, 2 * radius - 8, 24);
    if (current) {
        // The arrow of a current source, from minus to plus, left of the name.
        const QPointF base = centre + QPointF(-19, 13);
        const QPointF tip = centre + QPointF(-19, -13);
        p.drawLine(base, tip);
        p.drawLine(tip, tip + QPointF(-4, 7));
        p.drawLine(tip, tip + QPointF(4, 7));
        label.setLeft(centre.x() - 12);
    }
    text(p, label, name, current ? 9.5 : 11, Qt::AlignCenter, true);
    // The plus sign sits above the top pin and the minus below the bottom pin; the callers wire
    // the top pin to the signal terminal and the bottom pin to GND.
    text(p, QRectF(centre.x() + 8, centre.y() - radius - 16, 20, 16), QStringLiteral("+"), 13, Qt::AlignCenter, true);
    text(p, QRectF(centre.x() + 8, centre.y() + radius, 20, 16), QStringLiteral("\u2212"), 13, Qt::AlignCenter, true);
}

// The keypad of the drive, drawn large beside it, with the keys the example uses picked out.
void keypad(QPainter &p, const QRectF &box, bool runStop)
{
    p.setPen(pen(kInk, 2));
    p.setBrush(kDeviceFill);
    p.drawRoundedRect(box, 8, 8);
    const QRectF display(box.left() + 16, box.top() + 16, box.width() - 32, 40);
    p.setBrush(QColor(36, 44, 40));
    p.drawRect(display);
    p.setBrush(Qt::NoBrush);
    text(p, display, QStringLiteral("60.00 Hz"), 20, Qt::AlignCenter, true, QColor(120, 240, 140));
    struct Key
    {
        QString label;
        bool used;
    };
    const Key keys[] = {{QStringLiteral("RUN"), runStop},         {QStringLiteral("STOP"), runStop},
                        {QStringLiteral("\u25B2"), !runStop},     {QStringLiteral("\u25BC"), !runStop},
                        {QStringLiteral("FWD/REV"), false},       {QStringLiteral("ENTER"), !runStop}};
    // There are two columns, with 16 of margin on each side and 16 between them; the 210-wide box
    // gives (210 - 48) / 2 = 81 per key.
    const qreal keyWidth = (box.width() - 48) / 2;
    for (int i = 0; i < 6; ++i) {
        // i % 2 picks the column and i / 2 the row, so the six keys make three rows 44 apart,
        // starting 72 below the box's top, under the display.
        const QRectF key(box.left() + 16 + (i % 2) * (keyWidth + 16), box.top() + 72 + (i / 2) * 44, keyWidth, 32);
        p.setPen(pen(keys[i].used ? kAccent : kInk, keys[i].used ? 2.6 : 1.4));
        p.setBrush(keys[i].used ? QColor(252, 228, 220) : Qt::white);
        p.drawRoundedRect(key, 5, 5);
        p.setBrush(Qt::NoBrush);
        text(p, key, keys[i].label, 12, Qt::AlignCenter, true, keys[i].used ? kAccent : kInk);
    }
    text(p, QRectF(box.left(), box.bottom() + 4, box.width(), 34),
         runStop ? QStringLiteral("RUN and STOP on the keypad") : QStringLiteral("Frequency set with \u25B2 \u25BC and ENTER"),
         11);
}

// A Modbus master on the RS-485 pair, with the register it writes.
void modbusMaster(QPainter &p, std::map<QString, QPointF> &terminals, const QString &what)
{
    // The box is fixed, with its pins on the right edge at y 120 and 156; the two wires turn at
    // columns 250 and 270 so their vertical runs do not overlap.
    const QRectF box(24, 90, 150, 96);
    p.setPen(pen(kInk, 2));
    p.setBrush(kDeviceFill);
    p.drawRoundedRect(box, 8, 8);
    p.setBrush(Qt::NoBrush);
    text(p, box.adjusted(6, 6, -6, -40), QStringLiteral("Modbus master"), 14, Qt::AlignCenter, true);
    text(p, box.adjusted(6, 46, -6, -6), QStringLiteral("PC or PLC, RS-485\nRTU, address 01"), 11);
    const QPointF plus(box.right(), box.top() + 30);
    const QPointF minus(box.right(), box.top() + 66);
    // operator[] on the map would add a point at (0, 0) for a name drawDrive did not draw; both
    // callers pass 485+ and 485-.
    wire(p, plus, terminals[QStringLiteral("485+")], 250);
    wire(p, minus, terminals[QStringLiteral("485-")], 270);
    text(p, QRectF(24, 200, 300, 60), what, 12, Qt::AlignLeft | Qt::AlignTop);
}

void drawKeypadExample(QPainter &p, bool runStop)
{
    drawDrive(p, {}, runStop ? QStringLiteral("No control wiring:\nthe keypad starts\nand stops the drive")
                             : QStringLiteral("No reference wiring:\nthe keypad gives\nthe frequency"));
    // The keypad's right edge is at 270; the two lines at y 80 and 180 join it to the drive's left
    // edge at 340.
    keypad(p, QRectF(60, 24, 210, 214), runStop);
    // The keypad sits on the drive's front.
    p.setPen(pen(kInk, 1.4));
    p.drawLine(QPointF(270, 80), QPointF(kDriveLeft, 80));
    p.drawLine(QPointF(270, 180), QPointF(kDriveLeft, 180));
}

// The switches and buttons sit between x 190 and 290, their common wire at x 165.
constexpr qreal kDeviceLeft = 190;
constexpr qreal kDeviceRight = 290;
constexpr qreal kCommonX = 165;

// Each device's right pin to its terminal, its left pin to the common terminal.
void wireToCommon(QPainter &p, std::map<QString, QPointF> &t, const QStringList &inputs)
{
    // COM must be among the drawn terminals and inputs must not be empty, since first() is read
    // below.
    const QPointF common = t[QStringLiteral("COM")];
    for (const QString &input : inputs) {
        const qreal y = t[input].y();
        // Each wire turns at column 315, between the devices' right pins at 290 and the terminals
        // at 333.
        wire(p, QPointF(kDeviceRight, y), t[input], 315);
        p.setPen(pen(kWire, 2));
        p.drawLine(QPointF(kDeviceLeft, y), QPointF(kCommonX, y));
        // A junction dot marks only where a later branch meets the common wire; the first input is
        // where that wire starts.
        if (input != inputs.first())
            dot(p, QPointF(kCommonX, y), 2.2);
    }
    p.setPen(pen(kWire, 2));
    // The common wire runs from the first input's row down to COM, so the callers list COM last
    // among the terminals.
    p.drawLine(QPointF(kCommonX, t[inputs.first()].y()), QPointF(kCommonX, common.y()));
    p.drawLine(QPointF(kCommonX, common.y()), common);
}

void drawTwoWire(QPainter &p)
{
    auto t = drawDrive(p, {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("COM")});
    const qreal s1 = t[QStringLiteral("S1")].y();
    const qreal s2 = t[QStringLiteral("S2")].y();
    switchSymbol(p, QPointF(kDeviceLeft, s1), QPointF(kDeviceRight, s1), QStringLiteral("Forward / Stop"));
    switchSymbol(p, QPointF(kDeviceLeft, s2), QPointF(kDeviceRight, s2), QStringLiteral("Reverse / Stop"));
    wireToCommon(p, t, {QStringLiteral("S1"), QStringLiteral("S2")});
    text(p, QRectF(20, 250, 300, 40), QStringLiteral("Closed: the drive runs; open: it stops."), 12,
         Qt::AlignLeft | Qt::AlignTop);
}

void drawThreeWire(QPainter &p)
{
    auto t = drawDrive(p, {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S5"), QStringLiteral("COM")});
    const qreal s1 = t[QStringLiteral("S1")].y();
    const qreal s2 = t[QStringLiteral("S2")].y();
    const qreal s5 = t[QStringLiteral("S5")].y();
    pushButton(p, QPointF(kDeviceLeft, s1), QPointF(kDeviceRight, s1), true, QStringLiteral("Run\n(normally open)"));
    pushButton(p, QPointF(kDeviceLeft, s2), QPointF(kDeviceRight, s2), false, QStringLiteral("Stop\n(normally closed)"));
    switchSymbol(p, QPointF(kDeviceLeft, s5), QPointF(kDeviceRight, s5), QStringLiteral("Forward / Reverse"));
    wireToCommon(p, t, {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S5")});
}

void drawVoltage(QPainter &p, bool potentiometer)
{
    auto t = potentiometer ? drawDrive(p, {QStringLiteral("+10V"), QStringLiteral("AI1"), QStringLiteral("GND")})
                           : drawDrive(p, {QStringLiteral("AI1"), QStringLiteral("GND")});
    const qreal ai = t[QStringLiteral("AI1")].y();
    const qreal gnd = t[QStringLiteral("GND")].y();
    if (potentiometer) {
        // The resistor between +10V and GND, its wiper on AI1.
        const qreal top = t[QStringLiteral("+10V")].y();
        // The body runs from 14 below +10V to 14 above GND. With rows at 92, 152 and 212, the top
        // is 106 and the height is 212 - 92 - 28 = 92, so AI1's row at 152 falls inside the body.
        const QRectF body(150, top + 14, 22, gnd - top - 28);
        p.setPen(pen(kInk, 2));
        p.setBrush(kDeviceFill);
        p.drawRect(body);
        p.setBrush(Qt::NoBrush);
        // Each wire's turning column is the body's own centre x, so it drops straight from the
        // body's end and then runs across to its terminal.
        wire(p, QPointF(body.center().x(), body.top()), t[QStringLiteral("+10V")], body.center().x());
        wire(p, QPointF(body.center().x(), body.bottom()), t[QStringLiteral("GND")], body.center().x());
        p.setPen(pen(kInk, 2));
        const QPointF tip(body.right() + 2, ai);
        // The wiper arrow points left, from 26 right of the body to just off its edge, with its
        // head at the body.
        p.drawLine(QPointF(body.right() + 26, ai), tip);
        p.drawLine(tip, tip + QPointF(8, -5));
        p.drawLine(tip, tip + QPointF(8, 5));
        wire(p, QPointF(body.right() + 26, ai), t[QStringLiteral("AI1")], 300);
        text(p, QRectF(30, ai - 30, 110, 60), QStringLiteral("Potentiometer\n1-5 k\u03A9"), 12, Qt::AlignCenter, true);
    } else {
        // With two terminals the rows are 92 and 152, so the centre is 122 and the pins at plus or
        // minus 30 land exactly on both rows, which makes each wire a straight line.
        const QPointF centre(150, (ai + gnd) / 2);
        source(p, centre, QStringLiteral("0-10 V"), false);
        wire(p, centre + QPointF(0, -30), t[QStringLiteral("AI1")], centre.x());
        wire(p, centre + QPointF(0, 30), t[QStringLiteral("GND")], centre.x());
    }
    text(p, QRectF(20, 250, 300, 30), QStringLiteral("0 V: minimum, 10 V: maximum frequency"), 12,
         Qt::AlignLeft | Qt::AlignTop);
}

void drawCurrent(QPainter &p, bool sensor)
{
    auto t = drawDrive(p, {QStringLiteral("AI2"), QStringLiteral("GND")});
    const qreal ai = t[QStringLiteral("AI2")].y();
    const qreal gnd = t[QStringLiteral("GND")].y();
    // Placed the same way as the voltage source: with rows at 92 and 152 the pins meet AI2 and GND
    // head-on.
    const QPointF centre(150, (ai + gnd) / 2);
    source(p, centre, sensor ? QStringLiteral("Sensor") : QStringLiteral("4-20 mA"), true);
    wire(p, centre + QPointF(0, -30), t[QStringLiteral("AI2")], centre.x());
    wire(p, centre + QPointF(0, 30), t[QStringLiteral("GND")], centre.x());
    text(p, QRectF(20, 220, 300, 60),
         sensor ? QStringLiteral("4-20 mA feedback transmitter\n(pressure, flow, level) on AI2")
                : QStringLiteral("4 mA: minimum, 20 mA: maximum frequency"),
         12, Qt::AlignLeft | Qt::AlignTop);
}

void drawPulse(QPainter &p)
{
    auto t = drawDrive(p, {QStringLiteral("PI"), QStringLiteral("GND")});
    const qreal pi = t[QStringLiteral("PI")].y();
    const qreal gnd = t[QStringLiteral("GND")].y();
    // The box reaches from 20 above PI to 20 below GND, so both wires leave its right edge level
    // with their terminals.
    const QRectF box(60, pi - 20, 150, gnd - pi + 40);
    p.setPen(pen(kInk, 2));
    p.setBrush(kDeviceFill);
    p.drawRoundedRect(box, 8, 8);
    p.setBrush(Qt::NoBrush);
    // Four periods of square wave, 26 wide and 20 high, starting on the low level.
    QPainterPath wave(QPointF(box.left() + 20, box.center().y() + 10));
    for (int i = 0; i < 4; ++i) {
        const qreal x = box.left() + 20 + i * 26;
        wave.lineTo(x, box.center().y() - 10);
        wave.lineTo(x + 13, box.center().y() - 10);
        wave.lineTo(x + 13, box.center().y() + 10);
        wave.lineTo(x + 26, box.center().y() + 10);
    }
    p.drawPath(wave);
    text(p, QRectF(box.left(), box.bottom() + 4, box.width(), 20), QStringLiteral("Pulse generator"), 12);
    wire(p, QPointF(box.right(), pi), t[QStringLiteral("PI")], 280);
    wire(p, QPointF(box.right(), gnd), t[QStringLiteral("GND")], 280);
}

} // namespace

WiringPicture::WiringPicture(WiringKind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    // The width may grow; the height is meant to follow heightForWidth, keeping the canvas's
    // aspect.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QSize WiringPicture::sizeHint() const
{
    return QSize(int(kWidth), int(kHeight));
}

QSize WiringPicture::minimumSizeHint() const
{
    return QSize(int(kWidth / 2), int(kHeight / 2));
}

int WiringPicture::heightForWidth(int width) const
{
    // A width of 280 gives 280 * 300 / 560 = 150.
    return int(width * kHeight / kWidth);
}

void WiringPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), m_kind);
}

void WiringPicture::paint(QPainter &painter, const QRectF &target, WiringKind kind)
{
    // Saving and restoring around the drawing leaves the caller's painter with its own transform
    // and render hints.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The smaller ratio keeps the whole canvas visible: a 700 by 300 target gives min(1.25, 1.0) =
    // 1.0, and the picture is shifted right by (700 - 560) / 2 = 70.
    const qreal scale = std::min(target.width() / kWidth, target.height() / kHeight);
    painter.translate(target.left() + (target.width() - kWidth * scale) / 2,
                      target.top() + (target.height() - kHeight * scale) / 2);
    painter.scale(scale, scale);
    switch (kind) {
    case WiringKind::KeypadRunStop:
        drawKeypadExample(painter, true);
        break;
    case WiringKind::KeypadReference:
        drawKeypadExample(painter, false);
        break;
    case WiringKind::TwoWire:
        drawTwoWire(painter);
        break;
    case WiringKind::ThreeWire:
        drawThreeWire(painter);
        break;
    case WiringKind::Voltage:
        drawVoltage(painter, false);
        break;
    case WiringKind::Potentiometer:
        drawVoltage(painter, true);
        break;
    case WiringKind::Current:
        drawCurrent(painter, false);
        break;
    case WiringKind::PidFeedback:
        drawCurrent(painter, true);
        break;
    case WiringKind::PulseInput:
        drawPulse(painter);
        break;
    // The braces give the local terminal map its own scope inside this case.
    case WiringKind::Rs485Reference: {
        auto terminals = drawDrive(painter, {QStringLiteral("485+"), QStringLiteral("485-")});
        modbusMaster(painter, terminals, QStringLiteral("Writes the frequency reference\nto register 2502h"));
        break;
    }
    case WiringKind::Rs485RunStop: {
        auto terminals = drawDrive(painter, {QStringLiteral("485+"), QStringLiteral("485-")});
        modbusMaster(painter, terminals, QStringLiteral("Writes run, stop and direction\nto register 2501h"));
        break;
    }
    }
    painter.restore();
}
