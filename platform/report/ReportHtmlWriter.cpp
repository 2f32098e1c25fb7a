/*
 * Writes a ReportFlow as one HTML page: the header lines, each page's title or free-page lines, a
 * single table with the data rows of all pages at the first band page, and the footer without page
 * numbers. Millimetre sizes become 96-per-inch pixels, and column widths are either fixed pixels
 * or percentages of the page's body width. Pictures are embedded as PNG data URLs inside the file.
 * write plugs toHtml into ReportFlow::write, which handles the range, the progress and the saving.
 */
#include "platform/report/ReportHtmlWriter.h"

#include "platform/report/ReportFlow.h"

#include <QBuffer>
#include <QtMath>

namespace q740 {

namespace {

constexpr double kPixelsPerMm = 96.0 / 25.4;

int px(double mm)
{
    // Millimetres to 96-per-inch pixels, rounded: 25.4 mm gives 96.
    return qRound(mm * kPixelsPerMm);
}

QString pngDataUrl(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The PNG is encoded in memory and placed inline as base64 text.
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QString itemHtml(const FlowItem &item)
{
    switch (item.kind) {
    case DrawKind::Text: {
        // The 'g' form with 4 significant digits writes 11 as 11 and 10.5 as 10.5.
        QString style = QStringLiteral("font-size:%1px").arg(item.pixelSize, 0, 'g', 4);
        if (item.bold)
            style += QStringLiteral(";font-weight:bold");
        if (item.underline)
            style += QStringLiteral(";text-decoration:underline");
        // Black text adds no colour rule.
        if (item.color.isValid() && item.color != Qt::black)
            style += QStringLiteral(";color:") + item.color.name();
        if (item.background.isValid())
            style += QStringLiteral(";background-color:") + item.background.name();
        return QStringLiteral("<span style=\"%1\">%2</span>").arg(style, ReportText::toHtml(item.spans));
    }
    case DrawKind::Picture:
        return QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"%4\">")
            .arg(pngDataUrl(item.image))
            .arg(px(item.imageRectMm.width()))
            .arg(px(item.imageRectMm.height()))
            .arg(ReportText::escapeHtml(item.name));
    // The non-breaking spaces give the inline block content besides its width and height.
    case DrawKind::Rectangle:
        // A colour swatch: a filled box of the item's size.
        return QStringLiteral("<span style=\"display:inline-block;width:%1px;height:%2px;background-color:%3\">"
                              "&nbsp;&nbsp;&nbsp;&nbsp;</span>")
            .arg(px(item.rectMm.width()))
            .arg(px(item.rectMm.height()))
            .arg(item.background.name());
    case DrawKind::Line:
        // Lines produce no HTML.
        break;
    }
    return {};
}

void writeLines(QString &html, const QList<FlowLine> &lines, const QString &cssClass)
{
    // An empty list writes nothing, not even the div.
    if (lines.isEmpty())
        return;
    html += QStringLiteral("<div class=\"%1\">\n").arg(cssClass);
    for (const FlowLine &line : lines) {
        html += QStringLiteral("<p>");
        for (qsizetype i = 0; i < line.items.size(); ++i) {
            // Items of one line are separated by a space, a non-breaking space and a space.
            if (i > 0)
                html += QStringLiteral(" &nbsp; ");
            html += itemHtml(line.items[i]);
        }
        html += QStringLiteral("</p>\n");
    }
    html += QStringLiteral("</div>\n");
}

QString alignAttribute(Qt::Alignment alignment)
{
    // Right wins over centre when both are set; left or unset alignment writes no attribute,
    // leaving the stylesheet's left alignment for headers.
    if (alignment & Qt::AlignRight)
        return QStringLiteral(" align=\"right\"");
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral(" align=\"center\"");
    return {};
}

void writeTable(QString &html, const ReportFlow &flow, bool fixedWidth)
{
    const double bodyMm = flow.bodyWidthMm();
    auto width = [&](double mm) {
        // Fixed width gives pixels; otherwise a percentage of the body width with two decimals,
        // e.g. 40 mm of a 160 mm body gives 25.00%, and a body of zero width or less gives 0.00%.
        return fixedWidth ? QStringLiteral("%1px").arg(px(mm))
                          : QStringLiteral("%1%").arg(bodyMm > 0 ? 100.0 * mm / bodyMm : 0.0, 0, 'f', 2);
    };
    auto widthAttribute = [&](double mm) {
        // The width attribute takes a bare number for pixels but keeps the percent sign for
        // percentages.
        return fixedWidth ? QString::number(px(mm)) : width(mm);
    };
    const int columnCount = int(flow.columns.size());
    html += QStringLiteral("<table class=\"data\" cellspacing=\"0\" cellpadding=\"2\" width=\"%1\">\n")
                .arg(fixedWidth ? QString::number(px(bodyMm)) : QStringLiteral("100%"));
    html += QStringLiteral("<colgroup>");
    for (const FlowColumn &c : flow.columns)
        html += QStringLiteral("<col style=\"width:%1\">").arg(width(c.widthMm));
    html += QStringLiteral("</colgroup>\n<thead><tr>");
    for (const FlowColumn &c : flow.columns)
        html += QStringLiteral("<th width=\"%1\" style=\"width:%2\"%3>%4</th>")
                    .arg(widthAttribute(c.widthMm), width(c.widthMm), alignAttribute(c.alignment),
                         ReportText::toHtml(c.caption));
    html += QStringLiteral("</tr></thead>\n<tbody>\n");
    // Rows of every page run on in one tbody under the single header row.
    for (const FlowPage &page : flow.pages) {
        for (const FlowRow &row : page.rows) {
            const QString shade = row.shade.isValid()
                                      ? QStringLiteral(" style=\"background-color:%1\"").arg(row.shade.name())
                                      : QString();
            html += QStringLiteral("<tr>");
            // A heading row spans all columns and shows only its first cell.
            if (row.heading) {
                html += QStringLiteral("<td class=\"heading\" colspan=\"%1\"%2>%3</td>")
                            .arg(columnCount)
                            .arg(shade, row.cells.isEmpty() ? QString() : ReportText::toHtml(row.cells.first()));
            } else {
                // Cells are matched to columns by position; missing ones are written empty, extras
                // beyond the column count are dropped, and every cell carries the row's shade.
                for (qsizetype c = 0; c < columnCount; ++c) {
                    const QString text = c < row.cells.size() ? ReportText::toHtml(row.cells[c]) : QString();
                    html += QStringLiteral("<td%1%2>%3</td>").arg(alignAttribute(flow.columns[c].alignment), shade, text);
                }
            }
            html += QStringLiteral("</tr>\n");
        }
    }
    html += QStringLiteral("</tbody>\n</table>\n");
}

// Page numbers mean nothing in one running document: the footer keeps its other lines.
QList<FlowLine> withoutPageNumbers(const QList<FlowLine> &lines)
{
    QList<FlowLine> kept;
    for (FlowLine line : lines) {
        // Matching the source markup rather than the filled text finds the page-number items
        // whatever number they show.
        line.items.removeIf([](const FlowItem &item) {
            return item.source.contains(QLatin1String("[Page#]")) || item.source.contains(QLatin1String("[TotalPages#]"));
        });
        // Lines left with no items are dropped.
        if (!line.items.isEmpty())
            kept.append(line);
    }
    return kept;
}

} // namespace

QString ReportHtmlWriter::toHtml(const ReportFlow &flow, bool fixedWidth)
{
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n")
                .arg(ReportText::escapeHtml(flow.name));
    html += QStringLiteral("<style>\n"
                           "body { font-family: Arial, \"Liberation Sans\", sans-serif; font-size: 11px; }\n"
                           "p { margin: 2px 0; }\n"
                           "table.data { border-collapse: collapse; margin: 8px 0; }\n"
                           "table.data th { text-align: left; vertical-align: bottom; border-bottom: 1px solid black; }\n"
                           "table.data td { vertical-align: top; }\n"
                           "div.page { margin-top: 16px; }\n"
                           "div.footer { margin-top: 8px; border-top: 1px solid black; }\n"
                           "</style>\n</head>\n<body>\n");
    writeLines(html, flow.header, QStringLiteral("header"));
    bool tableWritten = false;
    // A report without data rows writes no table at all.
    const bool anyRows = std::any_of(flow.pages.begin(), flow.pages.end(),
                                     [](const FlowPage &p) { return !p.rows.isEmpty(); });
    for (const FlowPage &page : flow.pages) {
        writeLines(html, page.lines, page.freePage ? QStringLiteral("page") : QStringLiteral("title"));
        // The data of every band page runs on in one table, written where the first band page stands.
        if (!tableWritten && anyRows && !page.freePage) {
            writeTable(html, flow, fixedWidth);
            tableWritten = true;
        }
    }
    // The footer is written once, after all pages.
    writeLines(html, withoutPageNumbers(flow.footer), QStringLiteral("footer"));
    html += QStringLiteral("</body>\n</html>\n");
    return html;
}

ReportOutcome ReportHtmlWriter::write(const LaidOutReport &report, const QString &fileName,
                                      const ReportOutputOptions &options)
{
    return ReportFlow::write(report, fileName, options, [&](const ReportFlow &flow, QByteArray &bytes) {
        // Encoded as UTF-8 to match the page's charset; this maker never fails.
        bytes = toHtml(flow, options.htmlFixedWidth).toUtf8();
        return ReportOutcome::done();
    });
}

} // namespace q740
