/*
 * Swallows a key press whose text starts with a printable character. Every other event, including
 * keys that have no text, goes on to the base filter.
 */
#include "plc/editor/PlcTypedKeyFilter.h"

#include <QKeyEvent>

namespace q740 {

bool PlcTypedKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (!text.isEmpty() && text.at(0).isPrint())
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace q740
