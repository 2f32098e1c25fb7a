#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace q740 {

// One stretch of report text in a single style. Line breaks inside text are '\n'.
struct TextSpan
{
    QString text;
    bool bold = false;
    bool underline = false;
    QColor color; // invalid: the item's own colour

    bool operator==(const TextSpan &other) const = default;
};

// The small markup report texts carry: <b>, <u> and <FONT COLOR="#RRGGBB"> with their closing
// tags, in any case and nested. Anything else between "<" and ">" is ordinary text, "&" is never an
// entity, and "\r" (or "\r\n") breaks the line. The converters give the same spans to the exports.
class ReportText
{
public:
    static QList<TextSpan> parse(const QString &markup);

    static QString toPlainText(const QList<TextSpan> &spans);
    // HTML body text: every character escaped, line breaks as <br>, styles as <b>, <u> and
    // <span style="color:#rrggbb">.
    static QString toHtml(const QList<TextSpan> &spans);
    // RTF group text: "\", "{" and "}" escaped, non-ASCII as \uN?, line breaks as \line. A colour
    // is written as \cfN, N its 1-based place in colourTable (added there when new).
    static QString toRtf(const QList<TextSpan> &spans, QList<QColor> &colourTable);

    static QString escapeHtml(const QString &text);
    static QString escapeRtf(const QString &text);
};

} // namespace q740
