#pragma once

#include <QColor>
#include <QLabel>

namespace q740 {

// One panel of the status bar: a text (or a picture) that can be clicked, with a hint. It is
// lit while the mouse is over it when clickable, and separated from its right neighbour by a
// thin line.
class StatusPanel : public QLabel
{
    Q_OBJECT

public:
    explicit StatusPanel(const QString &objectName, QWidget *parent = nullptr);

    void setClickable(bool clickable);
    bool isClickable() const { return m_clickable; }
    // A colour of its own for the text; an invalid colour returns to the skin's.
    void setTextColor(const QColor &color);
    void setSeparatorVisible(bool visible);
    // A background of its own (a rounded chip inside the panel); invalid for none.
    void setChipColor(const QColor &color);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void applyColors();

    bool m_clickable = false;
    bool m_hovered = false;
    bool m_separator = true;
    QColor m_textColor;
    QColor m_chipColor;
};

} // namespace q740
