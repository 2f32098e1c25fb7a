#pragma once

#include <QIcon>
#include <QIconEngine>

#include <functional>

namespace q740 {

// An icon drawn by code at whatever size and device pixel ratio it is asked for, so it stays
// sharp on any screen. The drawing function works in a square of kDesignSize units (the
// painter is scaled for it, antialiased) and learns the real size in device pixels, so it may
// thicken thin lines at small sizes. Disabled icons are the same drawing, greyed.
class PaintedIcon : public QIconEngine
{
public:
    static constexpr int kDesignSize = 32;
    using Drawing = std::function<void(QPainter &painter, qreal devicePixels, QIcon::State state)>;

    static QIcon make(Drawing drawing);

    explicit PaintedIcon(Drawing drawing);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine *clone() const override;

    // The drawing rendered into an image of size × scale device pixels.
    QImage render(const QSize &size, qreal scale, QIcon::Mode mode, QIcon::State state) const;

private:
    Drawing m_drawing;
};

} // namespace q740
