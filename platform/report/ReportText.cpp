/*
 * Turns the small report markup into styled spans and writes those spans back out as plain text,
 * HTML or RTF. parse walks the markup once, keeping nesting counts for bold and underline and a
 * stack of colours; text is buffered until a tag changes the style, and is then flushed as a span.
 * The converters only read the spans, with escapeHtml and escapeRtf doing the character-level
 * work, so every export shows the same text and styles.
 */
#include "platform/report/ReportText.h"

#include <QRegularExpression>

namespace q740 {

namespace {

enum class TagKind { None, BoldOpen, BoldClose, UnderlineOpen, UnderlineClose, FontOpen, FontClose };

// The result of reading one tag; color is set only for a FontOpen tag.
struct Tag
{
    TagKind kind = TagKind::None;
    QColor color;
};

// Reads the tag whose text (without the angle brackets) is given; TagKind::None for anything
// that is not one of ours, which then stays literal text.
Tag readTag(const QString &inner)
{
    // Trimming lets "< b >" count as a bold tag.
    const QString t = inner.trimmed();
    if (t.compare(QLatin1String("b"), Qt::CaseInsensitive) == 0)
        return {TagKind::BoldOpen, {}};
    if (t.compare(QLatin1String("/b"), Qt::CaseInsensitive) == 0)
        return {TagKind::BoldClose, {}};
    if (t.compare(QLatin1String("u"), Qt::CaseInsensitive) == 0)
        return {TagKind::UnderlineOpen, {}};
    if (t.compare(QLatin1String("/u"), Qt::CaseInsensitive) == 0)
        return {TagKind::UnderlineClose, {}};
    if (t.compare(QLatin1String("/font"), Qt::CaseInsensitive) == 0)
        return {TagKind::FontClose, {}};
    // The quote is optional, but \1 makes the closing quote match the opening one: font
    // color='#FF0000' is a tag, font color="#FF0000' is not. Exactly six hex digits are accepted.
    static const QRegularExpression font(
        QStringLiteral(R"(^font\s+color\s*=\s*(["']?)#([0-9a-f]{6})\1$)"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = font.match(t);
    if (m.hasMatch())
        return {TagKind::FontOpen, QColor(QLatin1Char('#') + m.captured(2))};
    return {};
}

} // namespace

QList<TextSpan> ReportText::parse(const QString &markup)
{
    QList<TextSpan> spans;
    // Depth counters, not flags, so "<b><b>x</b>y</b>" keeps y bold; a stray closing tag is
    // clamped at zero instead of going negative.
    int bold = 0;
    int underline = 0;
    // The innermost open font wins, and closing it brings back the outer colour; an empty stack
    // means the item's own colour.
    QList<QColor> colours;
    QString pending;

    // Appends the buffered text as a span, or adds it to the last span when the style is
    // unchanged, so "<b>a</b><b>b</b>" yields one bold span "ab". An empty buffer adds nothing, so
    // back-to-back tags leave no empty spans.
    auto flush = [&] {
        if (pending.isEmpty())
            return;
        TextSpan span{pending, bold > 0, underline > 0, colours.isEmpty() ? QColor() : colours.last()};
        if (!spans.isEmpty()) {
            TextSpan &last = spans.last();
            if (last.bold == span.bold && last.underline == span.underline && last.color == span.color) {
                last.text += pending;
                pending.clear();
                return;
            }
        }
        spans.append(span);
        pending.clear();
    };

    const qsizetype n = markup.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = markup.at(i);
        // "\r" and "\r\n" both become one '\n'; a lone '\n' reaches the buffer unchanged, so all
        // three line-break forms end up the same.
        if (c == QLatin1Char('\r')) {
            pending += QLatin1Char('\n');
            if (i + 1 < n && markup.at(i + 1) == QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('<')) {
            const qsizetype close = markup.indexOf(QLatin1Char('>'), i + 1);
            // Another "<" before the ">" means this one opens no tag.
            const qsizetype nextOpen = markup.indexOf(QLatin1Char('<'), i + 1);
            // indexOf returns -1 when no '>' follows, which fails close > i. In "a < b <b>c" the
            // first '<' has another '<' before any '>', so it stays literal and only "<b>" is read
            // as a tag.
            if (close > i && (nextOpen < 0 || nextOpen > close)) {
                const Tag tag = readTag(markup.mid(i + 1, close - i - 1));
                // An unknown tag falls through to the character-by-character path, so its brackets
                // and inner text are kept as ordinary text.
                if (tag.kind != TagKind::None) {
                    flush();
                    switch (tag.kind) {
                    case TagKind::BoldOpen: ++bold; break;
                    case TagKind::BoldClose: bold = qMax(0, bold - 1); break;
                    case TagKind::UnderlineOpen: ++underline; break;
                    case TagKind::UnderlineClose: underline = qMax(0, underline - 1); break;
                    case TagKind::FontOpen: colours.append(tag.color); break;
                    case TagKind::FontClose:
                        if (!colours.isEmpty())
                            colours.removeLast();
                        break;
                    case TagKind::None: break;
                    }
                    // Jumps to the '>'; the loop's increment then resumes just after the tag.
                    i = close;
                    continue;
                }
            }
        }
        pending += c;
    }
    flush();
    return spans;
}

QString ReportText::toPlainText(const QList<TextSpan> &spans)
{
    QString text;
    for (const TextSpan &s : spans)
        text += s.text;
    return text;
}

QString ReportText::escapeHtml(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '&': out += QLatin1String("&amp;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        case '\n': out += QLatin1String("<br>"); break;
        default: out += c;
        }
    }
    return out;
}

QString ReportText::toHtml(const QList<TextSpan> &spans)
{
    QString html;
    for (const TextSpan &s : spans) {
        QString piece = escapeHtml(s.text);
        // Underline is wrapped first, then bold, then the colour span, so the colour is always the
        // outermost element.
        if (s.underline)
            piece = QLatin1String("<u>") + piece + QLatin1String("</u>");
        if (s.bold)
            piece = QLatin1String("<b>") + piece + QLatin1String("</b>");
        if (s.color.isValid())
            piece = QLatin1String("<span style=\"color:") + s.color.name() + QLatin1String("\">") + piece
                    + QLatin1String("</span>");
        html += piece;
    }
    return html;
}

QString ReportText::escapeRtf(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Only these three characters need escaping; a backslash in front makes each one literal
        // in RTF.
        if (u == '\\' || u == '{' || u == '}') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == '\n') {
            out += QLatin1String("\\line ");
        } else if (u == '\t') {
            out += QLatin1String("\\tab ");
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x80) {
            out += c;
        } else {
            // RTF keeps \u values as signed 16-bit numbers; '?' is the fallback for old readers.
            out += QStringLiteral("\\u%1?").arg(qint16(u));
        }
    }
    return out;
}

// colourTable is shared with the caller across calls, so every span with the same colour reuses
// one entry.
QString ReportText::toRtf(const QList<TextSpan> &spans, QList<QColor> &colourTable)
{
    QString rtf;
    for (const TextSpan &s : spans) {
        QString codes;
        if (s.bold)
            codes += QLatin1String("\\b");
        if (s.underline)
            codes += QLatin1String("\\ul");
        if (s.color.isValid()) {
            qsizetype index = colourTable.indexOf(s.color);
            if (index < 0) {
                colourTable.append(s.color);
                index = colourTable.size() - 1;
            }
            // The index is 1-based because \cf0 is the document's default colour. With an empty
            // table, a bold red span becomes "{\b\cf1 text}" and red becomes entry 0 of the table.
            codes += QStringLiteral("\\cf%1").arg(index + 1);
        }
        const QString body = escapeRtf(s.text);
        if (codes.isEmpty())
            rtf += body;
        else
            rtf += QLatin1Char('{') + codes + QLatin1Char(' ') + body + QLatin1Char('}');
    }
    return rtf;
}

} // namespace q740
