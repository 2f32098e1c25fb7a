#pragma once

#include <QColor>
#include <QWidget>

namespace q740 {

// A round LED that is lit or dark, in one colour.
class LedIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit LedIndicator(const QString &objectName, QWidget *parent = nullptr);

    bool isLit() const { return m_lit; }
    void setLit(bool lit);
    void toggle() { setLit(!m_lit); }
    void setColor(const QColor &color);
    QColor color() const { return m_color; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_lit = false;
    QColor m_color{0x2e, 0xcc, 0x40};
};

} // namespace q740
