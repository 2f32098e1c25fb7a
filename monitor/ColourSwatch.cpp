/*
 * Paints a fixed-size rectangle filled with the stored colour, with an optional one-pixel outline
 * in the palette's text colour, and emits pressed() on a left click. Both setters repaint only
 * when the value really changes.
 */
#include "monitor/ColourSwatch.h"

#include <QMouseEvent>
#include <QPainter>

ColourSwatch::ColourSwatch(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ColourSwatch::setColour(const QColor &colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    update();
}

void ColourSwatch::setOutlined(bool outlined)
{
    if (outlined == m_outlined)
        return;
    m_outlined = outlined;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_outlined)
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    else
        painter.setPen(Qt::NoPen);
    painter.setBrush(m_colour);
    // Shrinking by one pixel keeps the outline's right and bottom edges inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ColourSwatch::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed();
    // Presses of any button are accepted, so none reach the parent.
    event->accept();
}
