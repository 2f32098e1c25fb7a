#pragma once

// Pictures of the parts of an instrument that change rarely (frame, face, scale, labels), kept
// between paints so that a new value repaints only the needle or bar. A picture is redrawn when
// its key (what it shows), the widget's size or the device pixel ratio change.

#include <QList>
#include <QPixmap>
#include <QString>

#include <functional>

class QPainter;

namespace q740 {

class InstrumentCache
{
public:
    // capacity: how many pictures to keep, for instruments that flip between a few looks.
    explicit InstrumentCache(int capacity = 1);

    // The picture for key at size (logical pixels); draw paints it on a transparent pixmap,
    // in logical coordinates, when it is not kept.
    const QPixmap &picture(const QString &key, QSize size, qreal devicePixelRatio,
                           const std::function<void(QPainter &)> &draw);

private:
    struct Entry
    {
        QString key;
        QSize size;
        qreal devicePixelRatio = 1.0;
        QPixmap pixmap;
    };
    QList<Entry> m_entries; // most recently used first
    int m_capacity;
};

} // namespace q740
