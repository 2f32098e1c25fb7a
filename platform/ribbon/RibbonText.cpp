/*
 * Turns button captions into display text: mnemonic ampersands are removed, and a large button's
 * caption is split into at most two lines by measuring each possible split with the given font
 * metrics.
 */
#include "platform/ribbon/RibbonText.h"

#include <QFontMetrics>

#include <algorithm>

namespace q740 {

QString RibbonText::stripMnemonic(const QString &caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c == u'&') {
            // A doubled ampersand yields one literal '&' and skips its partner; a lone one, even a
            // trailing one, is dropped. Example: "A&&B&c" gives "A&Bc".
            if (i + 1 < caption.size() && caption.at(i + 1) == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += c;
    }
    return out;
}

QStringList RibbonText::largeButtonLines(const QString &text, const QFontMetrics &metrics, int oneLineWidth)
{
    if (!text.contains(u' ') || metrics.horizontalAdvance(text) <= oneLineWidth)
        return {text};
    QStringList best{text};
    int bestWidth = metrics.horizontalAdvance(text);
    for (qsizetype i = text.indexOf(u' '); i >= 0; i = text.indexOf(u' ', i + 1)) {
        const QString first = text.left(i);
        const QString second = text.mid(i + 1);
        const int width = std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
        // The strict comparison keeps the earliest blank among equal widths.
        if (width < bestWidth) {
            bestWidth = width;
            best = {first, second};
        }
    }
    return best;
}

} // namespace q740
