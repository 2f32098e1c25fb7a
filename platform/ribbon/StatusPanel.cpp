/*
 * Draws one status-bar label with an optional hover highlight, a rounded chip background and a
 * right-edge separator, then lets QLabel draw the text on top. Enter and leave events keep a hover
 * flag that paintEvent reads. A left-button release inside the panel emits clicked() only while
 * the panel is clickable.
 */
#include "platform/ribbon/StatusPanel.h"

#include "platform/ribbon/RibbonSkin.h"

#include <QMouseEvent>
#include <QPainter>

namespace q740 {

StatusPanel::StatusPanel(const QString &objectName, QWidget *parent)
    : QLabel(parent)
{
    setObjectName(objectName);
    setTextFormat(Qt::PlainText);
    setContentsMargins(6, 0, 8, 0);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Eight pixels above the font height leave room around the chip, which is inset 2.5 pixels top
    // and bottom.
    setMinimumHeight(fontMetrics().height() + 8);
    applyColors();
}

void StatusPanel::setClickable(bool clickable)
{
    m_clickable = clickable;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void StatusPanel::setTextColor(const QColor &color)
{
    m_textColor = color;
    applyColors();
}

void StatusPanel::setSeparatorVisible(bool visible)
{
    m_separator = visible;
    update();
}

void StatusPanel::setChipColor(const QColor &color)
{
    m_chipColor = color;
    update();
}

void StatusPanel::applyColors()
{
    QPalette pal = palette();
    // An invalid own colour falls back to the skin's status text colour as it is at the time of
    // this call.
    pal.setColor(QPalette::WindowText, m_textColor.isValid() ? m_textColor : RibbonSkin::current().statusText);
    setPalette(pal);
}

void StatusPanel::paintEvent(QPaintEvent *event)
{
    {
        const RibbonSkin &skin = RibbonSkin::current();
        QPainter p(this);
        if (m_clickable && m_hovered)
            p.fillRect(rect(), skin.statusHover);
        if (m_chipColor.isValid()) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(m_hovered && m_clickable ? m_chipColor.darker(106) : m_chipColor);
            p.drawRoundedRect(QRectF(rect()).adjusted(2, 2.5, -2, -2.5), 3, 3);
        }
        if (m_separator) {
            p.setPen(skin.statusBorder);
            p.drawLine(width() - 1, 3, width() - 1, height() - 4);
        }
    }
    QLabel::paintEvent(event);
}

void StatusPanel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // Requiring the release point inside rect() lets the user cancel a click by dragging off the
    // panel before releasing.
    if (m_clickable && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void StatusPanel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    m_hovered = true;
    update();
}

void StatusPanel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    m_hovered = false;
    update();
}

} // namespace q740
