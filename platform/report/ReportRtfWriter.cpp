/*
 * Turns a report's flow into RTF bytes. The builder writes each page's free lines as tab-stopped
 * paragraphs, and writes the whole table once, at the first page that is not a free page, as a
 * header row plus every row of every page. Colours are gathered into a table while the body,
 * header and footer are built, so the preamble holding that table is written last and put in
 * front. write hands toRtf to ReportFlow::write.
 */
#include "platform/report/ReportRtfWriter.h"

#include "platform/report/ReportFlow.h"

#include <QBuffer>

namespace q740 {

namespace {

// Font sizes in half points from pixels at 96 per inch.
int halfPoints(double pixels)
{
    // A pixel at 96 per inch is 0.75 point, so 1.5 half points: 11 px gives 16.5, rounded to 17.
    // The floor of 2 keeps every size at one point or more.
    return qMax(2, qRound(pixels * 1.5));
}

class RtfBuilder
{
public:
    explicit RtfBuilder(const ReportFlow &flow) : m_flow(flow) {}

    QByteArray build();

private:
    // Equal colours share one entry. For example, red, then blue, then red again give 1, 2 and 1.
    int colourIndex(const QColor &colour)
    {
        qsizetype at = m_colours.indexOf(colour);
        if (at < 0) {
            m_colours.append(colour);
            at = m_colours.size() - 1;
        }
        return int(at + 1); // entry 0 of the table is the automatic colour
    }
    QString text(const QList<TextSpan> &spans) { return ReportText::toRtf(spans, m_colours); }
    QString item(const FlowItem &item, bool withFields);
    QString lines(const QList<FlowLine> &lines, bool withFields);
    QString headerRow();
    QString row(const FlowRow &row);
    QString rowStart(const FlowRow *row);

    const ReportFlow &m_flow;
    QList<QColor> m_colours;
};

QString RtfBuilder::item(const FlowItem &it, bool withFields)
{
    switch (it.kind) {
    case DrawKind::Text: {
        QString codes = QStringLiteral("\\fs%1").arg(halfPoints(it.pixelSize));
        if (it.bold)
            codes += QLatin1String("\\b");
        if (it.underline)
            codes += QLatin1String("\\ul");
        // Black is left to the default colour and takes no table entry.
        if (it.color.isValid() && it.color != Qt::black)
            codes += QStringLiteral("\\cf%1").arg(colourIndex(it.color));
        if (it.background.isValid())
            codes += QStringLiteral("\\chcbpat%1").arg(colourIndex(it.background));
        QString body;
        // Only header and footer lines take fields, and only when the source holds a page
        // placeholder. The text is then built from the raw source rather than the spans, and date
        // and time placeholders become fields too.
        const bool pageFields = it.source.contains(QLatin1String("[Page#]"))
                                || it.source.contains(QLatin1String("[TotalPages#]"));
        if (withFields && pageFields) {
            // Placeholders hold no RTF special characters, so they come through the escaping whole.
            body = text(ReportText::parse(it.source));
            // The 1 in fldrslt is what shows until the reader updates the field.
            body.replace(QLatin1String("[Page#]"), QLatin1String("{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}"));
            body.replace(QLatin1String("[TotalPages#]"), QLatin1String("{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}"));
            body.replace(QLatin1String("[<Date>]"), QLatin1String("{\\field{\\*\\fldinst DATE}{\\fldrslt }}"));
            body.replace(QLatin1String("[<Time>]"), QLatin1String("{\\field{\\*\\fldinst TIME}{\\fldrslt }}"));
        } else {
            body = text(it.spans);
        }
        return QLatin1Char('{') + codes + QLatin1Char(' ') + body + QLatin1Char('}');
    }
    case DrawKind::Picture: {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        it.image.save(&buffer, "PNG");
        QString hex = QString::fromLatin1(png.toHex());
        // Each inserted newline shifts the rest by one, so the step is 129. Breaks land at 128,
        // 257 and so on, and each line keeps 128 hex digits.
        for (qsizetype at = 128; at < hex.size(); at += 129)
            hex.insert(at, QLatin1Char('\n'));
        // picw and pich give the image's pixel size; the goal sizes give its printed size in twips
        // from its millimetre rectangle.
        return QStringLiteral("{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4\n%5}")
            .arg(it.image.width())
            .arg(it.image.height())
            .arg(ReportRtfWriter::twips(it.imageRectMm.width()))
            .arg(ReportRtfWriter::twips(it.imageRectMm.height()))
            .arg(hex);
    }
    // A filled rectangle becomes six non-breaking spaces on its background shading; lines write
    // nothing.
    case DrawKind::Rectangle:
        return QStringLiteral("{\\chcbpat%1\\~\\~\\~\\~\\~\\~}").arg(colourIndex(it.background));
    case DrawKind::Line:
        break;
    }
    return {};
}

// Each flow line becomes one paragraph. Tab positions count from the left margin, so an item 50 mm
// across with a 20 mm margin stands at a stop 30 mm in.
QString RtfBuilder::lines(const QList<FlowLine> &flowLines, bool withFields)
{
    QString rtf;
    const double left = m_flow.marginsMm.left();
    for (const FlowLine &line : flowLines) {
        // Each item stands at a tab stop at its own left edge.
        QString stops;
        QString body;
        for (qsizetype i = 0; i < line.items.size(); ++i) {
            const FlowItem &it = line.items[i];
            const int stop = ReportRtfWriter::twips(it.rectMm.left() - left);
            // An item at or left of the margin takes no tab and opens the paragraph. A
            // right-aligned item gets a right tab at its right edge, so its text ends there.
            if (stop > 0) {
                if (it.alignment & Qt::AlignRight)
                    stops += QStringLiteral("\\tqr\\tx%1").arg(ReportRtfWriter::twips(it.rectMm.right() - left));
                else
                    stops += QStringLiteral("\\tx%1").arg(stop);
                body += QLatin1String("\\tab ");
            }
            body += item(it, withFields);
        }
        rtf += QStringLiteral("\\pard\\plain\\f0%1 %2\\par\n").arg(stops, body);
    }
    return rtf;
}

QString RtfBuilder::rowStart(const FlowRow *flowRow)
{
    // With no row this starts the header row: trhdr repeats it at the top of each page, and its
    // cells are bottom-aligned with a single bottom border.
    QString rtf = QStringLiteral("\\trowd\\trgaph57\\trleft0");
    if (!flowRow)
        rtf += QLatin1String("\\trhdr");
    const double left = m_flow.marginsMm.left();
    const QString shade = flowRow && flowRow->shade.isValid()
                              ? QStringLiteral("\\clcbpat%1").arg(colourIndex(flowRow->shade))
                              : QString();
    // Callers reach this only when the flow has columns, so last() has an element. Each cellx is a
    // cell's right edge measured from the left margin.
    if (flowRow && flowRow->heading) {
        // A heading row is one cell across the whole row.
        const FlowColumn &last = m_flow.columns.last();
        rtf += shade + QStringLiteral("\\cellx%1").arg(ReportRtfWriter::twips(last.leftMm + last.widthMm - left));
    } else {
        for (const FlowColumn &c : m_flow.columns) {
            if (!flowRow)
                rtf += QLatin1String("\\clvertalb\\clbrdrb\\brdrs\\brdrw15");
            rtf += shade + QStringLiteral("\\cellx%1").arg(ReportRtfWriter::twips(c.leftMm + c.widthMm - left));
        }
    }
    return rtf + QLatin1Char('\n');
}

// Right wins over centre; any other alignment is left.
QString alignment(Qt::Alignment a)
{
    if (a & Qt::AlignRight)
        return QStringLiteral("\\qr");
    if (a & Qt::AlignHCenter)
        return QStringLiteral("\\qc");
    return QStringLiteral("\\ql");
}

QString RtfBuilder::headerRow()
{
    QString rtf = rowStart(nullptr);
    for (const FlowColumn &c : m_flow.columns)
        rtf += QStringLiteral("\\pard\\intbl%1\\plain\\f0\\fs%2\\b %3\\cell\n")
                   .arg(alignment(c.alignment))
                   .arg(halfPoints(m_flow.pages.isEmpty() || m_flow.pages.first().rows.isEmpty()
                                       ? 11.0
                                       : m_flow.pages.first().rows.first().pixelSize))
                   .arg(text(c.caption));
    return rtf + QLatin1String("\\row\n");
}

QString RtfBuilder::row(const FlowRow &flowRow)
{
    QString rtf = rowStart(&flowRow);
    const QString size = QStringLiteral("\\fs%1").arg(halfPoints(flowRow.pixelSize));
    if (flowRow.heading) {
        rtf += QStringLiteral("\\pard\\intbl\\ql\\plain\\f0%1 %2\\cell\n")
                   .arg(size, flowRow.cells.isEmpty() ? QString() : text(flowRow.cells.first()));
    } else {
        // Cells past the column count are dropped, and columns without a cell get an empty one, so
        // every row matches the rowStart cells.
        for (qsizetype c = 0; c < m_flow.columns.size(); ++c)
            rtf += QStringLiteral("\\pard\\intbl%1\\plain\\f0%2 %3\\cell\n")
                       .arg(alignment(m_flow.columns[c].alignment), size,
                            c < flowRow.cells.size() ? text(flowRow.cells[c]) : QString());
    }
    return rtf + QLatin1String("\\row\n");
}

QByteArray RtfBuilder::build()
{
    QString body;
    bool tableWritten = false;
    bool firstPage = true;
    for (const FlowPage &page : m_flow.pages) {
        // A free page forces a page break, except as the first page.
        if (page.freePage && !firstPage)
            body += QLatin1String("\\pard\\plain\\page\n");
        body += lines(page.lines, false);
        // The rows of all pages go into one table, so the reader breaks it into pages itself. Once
        // checked, tableWritten stays set even when no page has rows.
        if (!tableWritten && !page.freePage && !m_flow.columns.isEmpty()) {
            bool anyRows = false;
            for (const FlowPage &p : m_flow.pages)
                anyRows = anyRows || !p.rows.isEmpty();
            if (anyRows) {
                body += headerRow();
                for (const FlowPage &p : m_flow.pages)
                    for (const FlowRow &r : p.rows)
                        body += row(r);
                body += QLatin1String("\\pard\\plain\n");
            }
            tableWritten = true;
        }
        firstPage = false;
    }
    // Header and footer are built before the preamble, since their fields and colours must already
    // be in the colour table.
    const QString header = m_flow.header.isEmpty() ? QString()
                                                   : QStringLiteral("{\\header %1}\n").arg(lines(m_flow.header, true));
    const QString footer = m_flow.footer.isEmpty() ? QString()
                                                   : QStringLiteral("{\\footer %1}\n").arg(lines(m_flow.footer, true));

    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
                                 "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n{\\colortbl;");
    for (const QColor &c : m_colours)
        rtf += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
    rtf += QStringLiteral("}\n{\\info{\\title %1}}\n").arg(ReportText::escapeRtf(m_flow.name));
    const QSizeF paper = m_flow.pageSizeMm;
    // Landscape is set both for the document and for the section.
    rtf += QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%4\\margt%5\\margb%6%7\n")
               .arg(ReportRtfWriter::twips(paper.width()))
               .arg(ReportRtfWriter::twips(paper.height()))
               .arg(ReportRtfWriter::twips(m_flow.marginsMm.left()))
               .arg(ReportRtfWriter::twips(m_flow.marginsMm.right()))
               .arg(ReportRtfWriter::twips(m_flow.marginsMm.top()))
               .arg(ReportRtfWriter::twips(m_flow.marginsMm.bottom()))
               .arg(m_flow.landscape ? QStringLiteral("\\landscape") : QString());
    rtf += QStringLiteral("\\sectd%1\n").arg(m_flow.landscape ? QStringLiteral("\\lndscpsxn") : QString());
    rtf += header + footer + body + QLatin1String("}\n");
    // Everything outside ASCII went out as \u escapes.
    return rtf.toLatin1();
}

} // namespace

QByteArray ReportRtfWriter::toRtf(const ReportFlow &flow)
{
    return RtfBuilder(flow).build();
}

ReportOutcome ReportRtfWriter::write(const LaidOutReport &report, const QString &fileName,
                                     const ReportOutputOptions &options)
{
    // The callback only turns the flow into bytes and reports done; ReportFlow::write handles the
    // file.
    return ReportFlow::write(report, fileName, options, [](const ReportFlow &flow, QByteArray &bytes) {
        bytes = toRtf(flow);
        return ReportOutcome::done();
    });
}

} // namespace q740
