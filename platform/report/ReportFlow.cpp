/*
 * Turns a laid-out report into a ReportFlow for the document writers. read walks the pages of the
 * options' range through addPage, one progress step each. addPage sorts every drawing operation by
 * its report part into page lines, data rows, shared columns and the report-wide header and
 * footer, and toLines groups positioned items into reading-order lines. write wraps read with the
 * range check, the format's maker and the file save, so every document format follows the same
 * order. Columns, header and footer live on the flow and come from the first pages that carry
 * them, so pages must be added in output order.
 */
#include "platform/report/ReportFlow.h"

#include "platform/report/ReportFonts.h"

#include <QHash>

#include <algorithm>

namespace q740 {

namespace {

// Null when the operation carries nothing a document could show (an empty text, a frame).
std::optional<FlowItem> itemOf(const DrawOp &op)
{
    // Kind, name, rectangle and background are copied for every kind; the switch then adds what
    // each kind needs or rejects the operation.
    FlowItem item;
    item.kind = op.kind;
    item.name = op.name;
    item.rectMm = op.rectMm;
    item.background = op.background;
    switch (op.kind) {
    case DrawKind::Text:
        // Text that is only whitespace once its placeholders are filled shows nothing, so it is
        // dropped.
        if (ReportText::toPlainText(op.spans).trimmed().isEmpty())
            return std::nullopt;
        item.spans = op.spans;
        item.source = op.source;
        item.alignment = op.alignment;
        if (!op.fragments.isEmpty()) {
            const TextFragment &f = op.fragments.first();
            // Fragments of bold spans are bold too: the item is bold only when every one is.
            item.bold = std::all_of(op.fragments.begin(), op.fragments.end(),
                                    [](const TextFragment &t) { return t.font.bold(); });
            item.underline = std::all_of(op.fragments.begin(), op.fragments.end(),
                                         [](const TextFragment &t) { return t.font.underline(); });
            // Font sizes are in layout units; dividing by kPerPixel96 (25) gives 96-per-inch
            // pixels, e.g. 275 units become 11. The first fragment's size stands for the whole
            // item.
            item.pixelSize = f.font.pixelSize() / ReportUnits::kPerPixel96;
        }
        // Only a valid colour is copied, so item.color stays invalid when the operation has none.
        if (op.color.isValid())
            item.color = op.color;
        return item;
    case DrawKind::Picture:
        if (!op.hasPicture())
            return std::nullopt;
        item.image = op.picture();
        item.imageRectMm = op.imageRectMm;
        return item;
    case DrawKind::Rectangle:
        // Only a filled rectangle with an area is kept, as a swatch; outlines and empty boxes are
        // dropped.
        if (!op.background.isValid() || op.rectMm.isEmpty())
            return std::nullopt;
        return item;
    case DrawKind::Line:
        // Lines are not carried into the flow.
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

ReportFlow::ReportFlow(const LaidOutReport &report)
    : name(report.name), pageSizeMm(report.pageSizeMm), marginsMm(report.marginsMm), landscape(report.landscape)
{
}

std::optional<ReportFlow> ReportFlow::read(const LaidOutReport &report, const ReportOutputOptions &options)
{
    // Copies the page geometry; columns, header, footer and pages start empty.
    ReportFlow flow(report);
    const QList<int> indexes = ReportOutput::pageIndexes(options, report.pageCount());
    IReportProgress *progress = options.progress;
    if (progress)
        progress->begin(QStringLiteral("Exporting %1").arg(report.name), int(indexes.size()));
    bool cancelled = false;
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        flow.addPage(report, indexes[i]);
        // advance gets the count of pages read so far (1 after the first); a false return stops
        // reading after that page.
        if (progress && !progress->advance(int(i + 1))) {
            cancelled = true;
            break;
        }
    }
    // end runs on cancel too, so a progress that was begun is always closed.
    if (progress)
        progress->end();
    if (cancelled)
        return std::nullopt;
    return flow;
}

ReportOutcome ReportFlow::write(const LaidOutReport &report, const QString &fileName,
                               const ReportOutputOptions &options, const Maker &make)
{
    // A range that selects no page ends here, before any progress is shown or any bytes are made.
    if (ReportOutput::pageIndexes(options, report.pageCount()).isEmpty())
        return ReportOutput::noPageOutcome();
    const std::optional<ReportFlow> flow = read(report, options);
    if (!flow)
        return ReportOutput::cancelledExport();
    QByteArray bytes;
    // A failed maker's outcome is returned as it is and nothing is saved.
    if (const ReportOutcome made = make(*flow, bytes); !made.ok())
        return made;
    return ReportOutput::saveFile(fileName, bytes, options);
}

QList<FlowLine> ReportFlow::toLines(QList<FlowItem> items)
{
    // Items whose tops differ by kLineToleranceMm or more order by top, closer ones by left edge.
    std::stable_sort(items.begin(), items.end(), [](const FlowItem &a, const FlowItem &b) {
        if (qAbs(a.rectMm.top() - b.rectMm.top()) >= kLineToleranceMm)
            return a.rectMm.top() < b.rectMm.top();
        return a.rectMm.left() < b.rectMm.left();
    });
    QList<FlowLine> lines;
    for (const FlowItem &item : items) {
        // A line's top is its first item's top, so an item joins when it lies within tolerance of
        // that top, not of its neighbour: with tolerance 1.5, tops 10.0, 11.0 and 12.0 give a line
        // at 10.0 with two items and one at 12.0.
        if (lines.isEmpty() || item.rectMm.top() - lines.last().topMm >= kLineToleranceMm)
            lines.append(FlowLine{item.rectMm.top(), {}});
        lines.last().items.append(item);
    }
    // Within a line the sort compared neighbours only; order each line by its left edges.
    for (FlowLine &line : lines)
        std::stable_sort(line.items.begin(), line.items.end(),
                         [](const FlowItem &a, const FlowItem &b) { return a.rectMm.left() < b.rectMm.left(); });
    return lines;
}

void ReportFlow::addPage(const LaidOutReport &report, int pageIndex)
{
    // An index outside report.pages is ignored and adds no page.
    if (pageIndex < 0 || pageIndex >= report.pageCount())
        return;
    const LaidOutPage &laid = report.pages[pageIndex];
    FlowPage page;
    page.number = laid.number;
    page.freePage = laid.freePage;

    QList<FlowItem> items;
    QList<FlowItem> headerItems;
    QList<FlowItem> footerItems;
    QHash<int, qsizetype> rowAt; // report row -> index in page.rows
    // Each operation goes by its report part: title and free-page items become this page's lines,
    // header and footer items are set aside, column-header texts define columns, and data and
    // heading operations build rows.
    for (const DrawOp &op : laid.ops) {
        switch (op.part) {
        case ReportPart::Title:
        case ReportPart::FreePage:
            if (const auto item = itemOf(op))
                items.append(*item);
            break;
        case ReportPart::PageHeader:
            if (const auto item = itemOf(op))
                headerItems.append(*item);
            break;
        case ReportPart::PageFooter:
        case ReportPart::FreePageFooter:
            if (const auto item = itemOf(op))
                footerItems.append(*item);
            break;
        case ReportPart::ColumnHeader:
            if (op.kind == DrawKind::Text && op.column >= 0) {
                auto it = std::find_if(columns.begin(), columns.end(),
                                       [&](const FlowColumn &c) { return c.column == op.column; });
                // The first header text met for a column gives its position, width and caption;
                // later ones, on this page or later pages, are ignored.
                if (it == columns.end())
                    columns.append(FlowColumn{op.column, op.rectMm.left(), op.rectMm.width(), op.spans, op.alignment});
            }
            break;
        case ReportPart::DataRow:
        case ReportPart::HeadingRow: {
            if (op.row < 0)
                break;
            // Operations of one report row merge into a single FlowRow of this page; the first
            // operation of the row decides whether it is a heading.
            qsizetype at = rowAt.value(op.row, -1);
            if (at < 0) {
                FlowRow row;
                row.row = op.row;
                row.heading = op.part == ReportPart::HeadingRow;
                page.rows.append(row);
                at = page.rows.size() - 1;
                rowAt.insert(op.row, at);
            }
            FlowRow &row = page.rows[at];
            // A filled rectangle shades the whole row; other rectangles, pictures and lines of a
            // row are skipped.
            if (op.kind == DrawKind::Rectangle && op.background.isValid()) {
                row.shade = op.background;
            } else if (op.kind == DrawKind::Text) {
                // Cells are appended in the order the operations come, not placed by column index,
                // so writers match them to columns by position.
                row.cells.append(op.spans);
                // Each text operation with fragments overwrites the row's size, so the last one
                // wins.
                if (!op.fragments.isEmpty())
                    row.pixelSize = op.fragments.first().font.pixelSize() / ReportUnits::kPerPixel96;
                // A column whose header is hidden still has its place from its cells.
                if (!row.heading && op.column >= 0
                    && std::none_of(columns.begin(), columns.end(),
                                    [&](const FlowColumn &c) { return c.column == op.column; }))
                    columns.append(FlowColumn{op.column, op.rectMm.left(), op.rectMm.width(), {}, op.alignment});
                // The column takes the alignment of its latest data cell, replacing the header's.
                if (!row.heading) {
                    auto it = std::find_if(columns.begin(), columns.end(),
                                           [&](const FlowColumn &c) { return c.column == op.column; });
                    if (it != columns.end())
                        it->alignment = op.alignment;
                }
            }
            break;
        }
        }
    }
    // Columns are re-sorted by left edge after every page, since new ones may appear on any page.
    std::sort(columns.begin(), columns.end(), [](const FlowColumn &a, const FlowColumn &b) { return a.leftMm < b.leftMm; });
    page.lines = toLines(items);
    // Only the first page added can supply the header, and only when it has header items.
    if (pages.isEmpty() && header.isEmpty())
        header = toLines(headerItems);
    // The band pages' footer is the report's footer; a free page's own footer serves only when
    // no band page is written.
    const bool bandFooterKnown = std::any_of(pages.begin(), pages.end(), [](const FlowPage &p) { return !p.freePage; });
    // bandFooterKnown looks only at earlier pages. The footer is set when none is known yet, or
    // when this is the first band page and the footer so far came from a free page: a free page
    // followed by a band page ends with the band page's footer.
    if (!footerItems.isEmpty() && (footer.isEmpty() || (!laid.freePage && !bandFooterKnown)))
        footer = toLines(footerItems);
    pages.append(page);
}

} // namespace q740
