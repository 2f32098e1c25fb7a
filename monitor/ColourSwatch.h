#pragma once

// A small filled rectangle showing a colour (a signal's trace, the chart cursor); a press on it
// emits pressed() so its owner can offer a colour choice.

#include <QColor>
#include <QWidget>

class ColourSwatch : public QWidget
{
    Q_OBJECT

public:
    explicit ColourSwatch(QWidget *parent = nullptr);

    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);
    // The dark outline around the colour (shown unless switched off, as a blinking mark does).
    bool outlined() const { return m_outlined; }
    void setOutlined(bool outlined);

    QSize sizeHint() const override { return {22, 16}; }

signals:
    void pressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QColor m_colour = Qt::white;
    bool m_outlined = true;
};
