/*
 * Keeps a short list of pixmaps, most recently used first. picture moves a matching entry to the
 * front, or paints a new one, puts it at the front and drops the oldest entries beyond capacity.
 * The returned reference points into the list, so it holds only until the next call.
 */
#include "foundation/instruments/InstrumentCache.h"

#include "foundation/instruments/InstrumentPaint.h"

#include <QPainter>

#include <algorithm>

namespace q740 {

InstrumentCache::InstrumentCache(int capacity) : m_capacity(std::max(1, capacity))
{
}

const QPixmap &InstrumentCache::picture(const QString &key, QSize size, qreal devicePixelRatio,
                                        const std::function<void(QPainter &)> &draw)
{
    // A hit needs the key, the logical size and the ratio all equal.
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const Entry &entry = m_entries.at(i);
        if (entry.key == key && entry.size == size && entry.devicePixelRatio == devicePixelRatio) {
            m_entries.move(i, 0);
            return m_entries.first().pixmap;
        }
    }
    // The pixmap is sized in device pixels: 100x50 at ratio 1.5 gives 150x75. setDevicePixelRatio
    // then lets draw work in logical 100x50 coordinates.
    Entry entry{key, size, devicePixelRatio, QPixmap((QSizeF(size) * devicePixelRatio).toSize())};
    entry.pixmap.setDevicePixelRatio(devicePixelRatio);
    entry.pixmap.fill(Qt::transparent);
    {
        // The painter ends with this block, before the pixmap is stored.
        QPainter painter(&entry.pixmap);
        InstrumentPaint::prepare(painter);
        draw(painter);
    }
    m_entries.prepend(entry);
    while (m_entries.size() > m_capacity)
        m_entries.removeLast();
    return m_entries.first().pixmap;
}

} // namespace q740
