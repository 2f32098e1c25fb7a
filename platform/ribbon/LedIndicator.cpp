/*
 * Paints a round lamp as a radial gradient with a highlight up-left: lit uses the set colour, dark
 * uses it three times darker; setLit repaints only on a real change.
 */
#include "platform/ribbon/LedIndicator.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

namespace q740 {

LedIndicator::LedIndicator(const QString &objectName, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LedIndicator::setLit(bool lit)
{
    if (lit == m_lit)
        return;
    m_lit = lit;
    update();
}

void LedIndicator::setColor(const QColor &color)
{
    m_color = color;
    update();
}

QSize LedIndicator::sizeHint() const
{
    return {22, 18};
}

void LedIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Diameter is the smaller side minus 6; at the 22×18 size hint that is 12, placed at (5, 3).
    const qreal d = std::min(width(), height()) - 6.0;
    const QRectF r((width() - d) / 2.0, (height() - d) / 2.0, d, d);
    const QColor base = m_lit ? m_color : m_color.darker(300);
    QRadialGradient g(r.center() - QPointF(d / 6, d / 6), d / 1.6);
    g.setColorAt(0, m_lit ? base.lighter(170) : base.lighter(130));
    g.setColorAt(1, base);
    p.setPen(QPen(QColor(0, 0, 0, 90), 1));
    p.setBrush(g);
    p.drawEllipse(r);
}

} // namespace q740
