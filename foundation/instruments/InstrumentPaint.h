#pragma once

// Drawing pieces the instruments share: the metal frame around a panel instrument, the face,
// tick labels and colours of unlit lamps. Everything is in the painter's logical coordinates,
// so the instruments scale with the widget and with the screen's device pixel ratio.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

class QPainter;

namespace q740::InstrumentPaint {

// Antialiased lines and text.
void prepare(QPainter &painter);

// The point at radius from centre in direction angle (radians counter-clockwise from the right,
// as on paper; the screen's y axis points down).
QPointF polar(const QPointF &centre, qreal radius, qreal angle);

// The largest circle inside a widget of the given size; `fits` is false when it is too small
// to draw an instrument in.
struct Round
{
    QPointF centre;
    qreal radius = 0.0;
    bool fits = false;
};
Round roundIn(QSize size);

// A cache key part for a scale's ends, exact to the last bit.
QString rangeKey(double minimum, double maximum);

// a and b mixed: t = 0 gives a, 1 gives b.
QColor mix(const QColor &a, const QColor &b, qreal t);
// The look of a lamp or segment that is off: its colour, far darker.
QColor unlit(const QColor &on);

// A frame of brushed dark metal of the given width around rect; returns the rectangle inside it.
QRectF drawFrame(QPainter &painter, const QRectF &rect, qreal width, qreal radius);
// A flat instrument face with a slight shade toward the bottom, and a thin shadow along its top
// edge where the frame overhangs it.
void drawFace(QPainter &painter, const QRectF &rect, const QColor &colour);

// base at the given pixel size (at least 5 px so small instruments keep legible labels).
QFont sizedFont(const QFont &base, qreal pixelSize, int weight = QFont::Normal);
// The largest pixel size, at most pixelSize, at which the widest of texts fits into width.
qreal fittingPixelSize(const QFont &base, const QStringList &texts, qreal pixelSize, qreal width,
                       int weight = QFont::Normal);

// The colour of text and lines on a disabled instrument.
QColor disabledInk();

} // namespace q740::InstrumentPaint
