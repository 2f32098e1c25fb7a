/*
 * Turns a report description into pages of positioned draw operations, with every length in
 * millimetres. An Engine built from the document first checks that the report's fonts are usable.
 * A first pass then measures every data row, gives it a page and a place, and so learns the page
 * count. A second pass emits the bands, the column header, the row cells and the free pages, page
 * by page. Texts are measured by layText, positioned by placeBlock, and have their page
 * placeholders filled only in the second pass, once m_totalPages holds the real count.
 */
#include "platform/report/ReportLayouter.h"

#include "platform/report/ReportFonts.h"

#include <QFontMetricsF>
#include <QSet>
#include <QTextLayout>

namespace q740 {

namespace {

// Tolerance in millimetres for fit and overflow tests, so that rounding in the unit conversions
// neither pushes a row that fits exactly onto the next page nor marks exactly fitting text as
// clipped.
constexpr double kEpsilonMm = 0.001;

// A text laid out at the top left corner of its box.
struct TextBlock
{
    // Fragments have their origins on the baseline, relative to the block's top left corner;
    // placeBlock shifts them into the page.
    QList<TextFragment> fragments;
    double heightMm = 0.0;
    double widthMm = 0.0; // widest line
};

// Holds the document and the options for one layout run; the page count it learns in the first
// pass is read back by fillPlaceholders.
class Engine
{
public:
    // An invalid now is replaced once here, so every page of one run shows the same date and time.
    Engine(const ReportDocument &doc, const ReportLayoutOptions &options) : m_doc(doc), m_options(options)
    {
        if (!m_options.now.isValid())
            m_options.now = QDateTime::currentDateTime();
    }

    ReportLayoutResult run();

private:
    // Fills an empty family and a non-positive size from the page's base font, so a font may leave
    // either of them unset.
    ReportFont resolve(const ReportFont &font) const
    {
        ReportFont f = font;
        if (f.family.isEmpty())
            f.family = m_doc.page.baseFont.family;
        if (f.pixelSize <= 0.0)
            f.pixelSize = m_doc.page.baseFont.pixelSize;
        return f;
    }

    // Returns the first problem found, or an empty string when every font passes.
    QString checkFonts() const;
    TextBlock layText(const QList<TextSpan> &spans, const ReportFont &font, const QColor &colour, double widthMm,
                      bool wrap, Qt::Alignment alignment) const;
    QString fillPlaceholders(const QString &text, int page) const;
    double bandHeight(const ReportBand &band) const;
    void emitBand(LaidOutPage &page, const ReportBand &band, const QPointF &topLeft, ReportPart part) const;
    void emitItem(LaidOutPage &page, const ReportItem &item, const QPointF &topLeft, ReportPart part) const;
    static DrawOp placeBlock(const TextBlock &block, const QList<TextSpan> &spans, const QRectF &rect, double padding,
                             Qt::Alignment alignment);
    DrawOp textOp(const QList<TextSpan> &spans, const ReportFont &font, const QColor &colour, const QRectF &rect,
                  double padding, bool wrap, Qt::Alignment alignment) const;

    // Data is laid out only when the data band is visible and at least one column is visible.
    bool dataShown() const { return m_doc.data.visible && !visibleColumns().isEmpty(); }
    // Indexes into m_doc.columns of the visible columns, in document order; the position in this
    // list is what columnX is indexed by.
    QList<int> visibleColumns() const
    {
        QList<int> list;
        for (int i = 0; i < m_doc.columns.size(); ++i)
            if (m_doc.columns[i].visible)
                list << i;
        return list;
    }

    const ReportDocument &m_doc;
    ReportLayoutOptions m_options;
    // Stays 1 until run has counted the pages, so texts measured before that see [TotalPages#] as
    // 1.
    int m_totalPages = 1;
};

QString Engine::checkFonts() const
{
    // Covers the base font, the data font, the column header font and, below, every text item;
    // each is resolved first so that an unset family is checked as the base family.
    QSet<QString> families{resolve(m_doc.page.baseFont).family, resolve(m_doc.data.font).family,
                           resolve(m_doc.columnHeader.font).family};
    m_doc.forEachItem([&](const ReportItem &item) {
        if (item.kind == ReportItemKind::Text)
            families.insert(resolve(item.font).family);
    });
    // Sorting makes the reported problem the same one on every run, whatever order the set yields.
    QStringList sorted(families.begin(), families.end());
    sorted.sort();
    for (const QString &family : sorted) {
        const QString problem = ReportFonts::check(family);
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

TextBlock Engine::layText(const QList<TextSpan> &spans, const ReportFont &font, const QColor &colour,
                          double widthMm, bool wrap, Qt::Alignment alignment) const
{
    // Concatenates all spans into one QTextLayout with one format range per span, so that wrapping
    // follows the whole text; formats[s] therefore always belongs to spans[s].
    TextBlock block;
    const QFont base = ReportFonts::layoutFont(font);
    QString text;
    QList<QTextLayout::FormatRange> formats;
    for (const TextSpan &span : spans) {
        QString piece = span.text;
        // A line separator breaks the line without starting a new paragraph, so the whole text
        // stays one layout.
        piece.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout::FormatRange range;
        range.start = int(text.size());
        range.length = int(piece.size());
        if (span.bold)
            range.format.setFontWeight(QFont::Bold);
        if (span.underline)
            range.format.setFontUnderline(true);
        formats.append(range);
        text += piece;
    }
    // An empty text still takes the height of one line of the base font, so an empty cell keeps
    // the height of a one-line cell.
    if (text.isEmpty()) {
        block.heightMm = ReportUnits::toMm(QFontMetricsF(base).height());
        return block;
    }

    QTextLayout layout(text, base);
    QTextOption option;
    // Wrapping also breaks inside a word that is too long, so no line is wider than the box;
    // without wrapping, the huge line width below leaves only the line separators as breaks.
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.setFormats(formats);
    const double widthUnits = ReportUnits::fromMm(qMax(0.0, widthMm));

    layout.beginLayout();
    double y = 0.0;
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(wrap ? widthUnits : 1.0e9);
        line.setPosition(QPointF(0.0, y));
        y += line.height();
    }
    layout.endLayout();

    // Splits each line into one fragment per span part on it, positioned at the span's x and the
    // line's baseline.
    for (int l = 0; l < layout.lineCount(); ++l) {
        const QTextLine line = layout.lineAt(l);
        const double natural = line.naturalTextWidth();
        block.widthMm = qMax(block.widthMm, ReportUnits::toMm(natural));
        double offset = 0.0;
        // Alignment is computed against the box width even when not wrapping, so a line wider than
        // the box gets a negative offset. With a 100-unit box and a 60-unit line, right gives
        // offset 40 and centre gives 20.
        if (alignment & Qt::AlignRight)
            offset = widthUnits - natural;
        else if (alignment & Qt::AlignHCenter)
            offset = (widthUnits - natural) / 2.0;
        const double baseline = line.y() + line.ascent();
        const int lineStart = line.textStart();
        const int lineEnd = lineStart + line.textLength();
        for (qsizetype s = 0; s < spans.size(); ++s) {
            const QTextLayout::FormatRange &range = formats[s];
            const int start = qMax(lineStart, range.start);
            const int end = qMin(lineEnd, range.start + range.length);
            if (start >= end)
                continue;
            QString piece = text.mid(start, end - start);
            piece.remove(QChar::LineSeparator);
            // Whitespace-only pieces are dropped, but underlined ones are kept because the
            // underline under the spaces is visible.
            if (piece.trimmed().isEmpty() && !spans[s].underline)
                continue;
            TextFragment fragment;
            fragment.text = piece;
            fragment.font = base;
            if (spans[s].bold)
                fragment.font.setBold(true);
            if (spans[s].underline)
                fragment.font.setUnderline(true);
            fragment.color = spans[s].color.isValid() ? spans[s].color : colour;
            // Subtracting line.x() makes the x relative to the block; the separators removed above
            // take no width at the line's end.
            const double x = offset + line.cursorToX(start) - line.x();
            fragment.originMm = QPointF(ReportUnits::toMm(x), ReportUnits::toMm(baseline));
            block.fragments.append(fragment);
        }
    }
    block.heightMm = ReportUnits::toMm(y);
    return block;
}

QString Engine::fillPlaceholders(const QString &text, int page) const
{
    // Without a bracket there can be no placeholder, so the text is returned unchanged.
    if (!text.contains(QLatin1Char('[')))
        return text;
    QString out = text;
    // Page numbers are 1-based; date and time come from the fixed now in the locale's short
    // format.
    out.replace(QLatin1String("[Page#]"), QString::number(page));
    out.replace(QLatin1String("[TotalPages#]"), QString::number(m_totalPages));
    out.replace(QLatin1String("[<Date>]"), m_options.locale.toString(m_options.now.date(), QLocale::ShortFormat));
    out.replace(QLatin1String("[<Time>]"), m_options.locale.toString(m_options.now.time(), QLocale::ShortFormat));
    return out;
}

DrawOp Engine::placeBlock(const TextBlock &block, const QList<TextSpan> &spans, const QRectF &rect, double padding,
                          Qt::Alignment alignment)
{
    DrawOp op;
    op.kind = DrawKind::Text;
    op.rectMm = rect;
    op.spans = spans;
    op.alignment = alignment;
    // Padding shrinks the box on all four sides. With a 10 mm tall box, 1 mm padding and a 6 mm
    // block centred vertically, the inner height is 8 and the text starts 1 mm below the inner
    // top.
    const QRectF inner = rect.adjusted(padding, padding, -padding, -padding);
    double top = inner.top();
    if (alignment & Qt::AlignBottom)
        top = inner.bottom() - block.heightMm;
    else if (alignment & Qt::AlignVCenter)
        top = inner.top() + (inner.height() - block.heightMm) / 2.0;
    op.fragments = block.fragments;
    for (TextFragment &f : op.fragments)
        f.originMm += QPointF(inner.left(), top);
    // Clipping is asked for only when the text is taller or wider than the inner box by more than
    // the tolerance.
    op.clip = block.heightMm > inner.height() + kEpsilonMm || block.widthMm > inner.width() + kEpsilonMm;
    return op;
}

DrawOp Engine::textOp(const QList<TextSpan> &spans, const ReportFont &font, const QColor &colour, const QRectF &rect,
                      double padding, bool wrap, Qt::Alignment alignment) const
{
    const double innerWidth = rect.width() - 2 * padding;
    return placeBlock(layText(spans, font, colour, innerWidth, wrap, alignment), spans, rect, padding, alignment);
}

double Engine::bandHeight(const ReportBand &band) const
{
    // An empty band takes no height at all, not even its declared height.
    if (band.isEmpty())
        return 0.0;
    // The declared height is a minimum; a stretching, visible text item may make the band taller,
    // never shorter. With a frame top of 5 mm, a 12 mm text and 1 mm padding, the band becomes at
    // least 19 mm.
    double height = band.heightMm;
    for (const ReportItem &item : band.items) {
        if (!item.visible || !item.stretch || item.kind != ReportItemKind::Text)
            continue;
        const QRectF inner = item.frameMm.adjusted(item.paddingMm, item.paddingMm, -item.paddingMm, -item.paddingMm);
        // Measured with page 1 and, before counting, a total of 1; a placeholder that later gets
        // longer digits is not remeasured.
        const TextBlock block = layText(ReportText::parse(fillPlaceholders(item.text, 1)), resolve(item.font),
                                        item.textColor, inner.width(), item.wordWrap, item.alignment);
        height = qMax(height, item.frameMm.top() + block.heightMm + 2 * item.paddingMm);
    }
    return height;
}

void Engine::emitItem(LaidOutPage &page, const ReportItem &item, const QPointF &topLeft, ReportPart part) const
{
    if (!item.visible)
        return;
    QRectF rect = item.frameMm.translated(topLeft);
    DrawOp op;
    switch (item.kind) {
    case ReportItemKind::Text: {
        // Placeholders are filled with the page being drawn; in the second pass the total page
        // count is already final.
        const QList<TextSpan> spans = ReportText::parse(fillPlaceholders(item.text, page.number));
        if (item.stretch) {
            const TextBlock block = layText(spans, resolve(item.font), item.textColor,
                                            rect.width() - 2 * item.paddingMm, item.wordWrap, item.alignment);
            // Stretching only grows the frame downwards to fit the wrapped text; a taller frame
            // keeps its height.
            rect.setHeight(qMax(rect.height(), block.heightMm + 2 * item.paddingMm));
        }
        op = textOp(spans, resolve(item.font), item.textColor, rect, item.paddingMm, item.wordWrap, item.alignment);
        op.source = item.text;
        op.color = item.textColor;
        break;
    }
    case ReportItemKind::Picture:
        // A picture item with neither an image nor a drawing produces no operation at all.
        if (item.picture.isNull() && item.drawing.isNull())
            return;
        op.kind = DrawKind::Picture;
        op.rectMm = rect;
        op.image = item.picture;
        // The image wins when both are set; the drawing is passed on only when there is no image.
        if (item.picture.isNull())
            op.drawing = item.drawing;
        op.imageRectMm = rect;
        // The source's pixel size is scaled to fit the frame and centred. A 200×200 picture in a
        // 40×20 mm frame becomes 20×20 mm, starting 10 mm from the frame's left edge.
        if (item.keepAspect) {
            const QSize pixels = item.picture.isNull() ? item.drawing.pixelSize() : item.picture.size();
            const QSizeF size = QSizeF(pixels).scaled(rect.size(), Qt::KeepAspectRatio);
            op.imageRectMm = QRectF(rect.center() - QPointF(size.width() / 2, size.height() / 2), size);
        }
        break;
    case ReportItemKind::Rectangle:
        op.kind = DrawKind::Rectangle;
        op.rectMm = rect;
        break;
    case ReportItemKind::Line:
        op.kind = DrawKind::Line;
        // The bounding rectangle is normalized, but the line keeps the frame's own corners, so a
        // frame with a negative width or height draws the other diagonal.
        op.rectMm = rect.normalized();
        op.lineMm = QLineF(rect.topLeft(), rect.bottomRight());
        op.lineColor = item.lineColor;
        op.lineWidthMm = item.lineWidthMm;
        break;
    }
    op.part = part;
    op.name = item.name;
    // Lines take only their own colour and width; the background and frame settings apply to the
    // other kinds.
    if (item.kind != ReportItemKind::Line) {
        op.background = item.background;
        op.frameLines = item.frameLines;
        op.frameColor = item.frameColor;
        op.frameWidthMm = item.frameWidthMm;
    }
    page.ops.append(op);
}

void Engine::emitBand(LaidOutPage &page, const ReportBand &band, const QPointF &topLeft, ReportPart part) const
{
    if (band.isEmpty())
        return;
    for (const ReportItem &item : band.items)
        emitItem(page, item, topLeft, part);
}

ReportLayoutResult Engine::run()
{
    ReportLayoutResult result;
    // Fonts are checked before any geometry, so a missing font fails the whole layout and no page
    // is produced.
    if (const QString problem = checkFonts(); !problem.isEmpty()) {
        result.outcome = ReportOutcome::failed(ReportStatus::FontMissing, problem);
        return result;
    }

    const QRectF area = m_doc.page.printableRectMm();
    LaidOutReport &report = result.report;
    // The page description is filled in before the room check, so even a failed result carries the
    // page size and margins.
    report.name = m_doc.name;
    report.pageSizeMm = m_doc.page.pageSizeMm();
    report.marginsMm = m_doc.page.marginsMm;
    report.landscape = m_doc.page.orientation == ReportOrientation::Landscape;
    if (area.width() <= 0 || area.height() <= 0) {
        result.outcome = ReportOutcome::failed(ReportStatus::Failed, QStringLiteral("The page margins leave no room to print."));
        return result;
    }

    const double headerH = bandHeight(m_doc.pageHeader);
    const double titleH = bandHeight(m_doc.title);
    const double footerH = bandHeight(m_doc.pageFooter);
    const bool withData = dataShown();
    const bool withColumnHeader = withData && m_doc.columnHeader.visible;
    const double columnHeaderH = withColumnHeader ? m_doc.columnHeader.heightMm : 0.0;
    const double footerTop = area.bottom() - footerH;
    // Only the first page loses room to the title; the page header and the column header take room
    // on every band page.
    auto bodyTop = [&](int page) { return area.top() + headerH + (page == 0 ? titleH : 0.0) + columnHeaderH; };

    // Column geometry: visible columns share the width by their ratios.
    const QList<int> shown = visibleColumns();
    // Negative ratios count as zero. When all ratios are zero, the columns share the width
    // equally. With a 180 mm area and ratios 1 and 2, the columns are 60 mm and 120 mm wide.
    double ratioSum = 0.0;
    for (int c : shown)
        ratioSum += qMax(0.0, m_doc.columns[c].widthRatio);
    QList<QPair<double, double>> columnX; // left and width in mm, per shown column
    double x = area.left();
    for (int c : shown) {
        const double w = ratioSum > 0 ? area.width() * qMax(0.0, m_doc.columns[c].widthRatio) / ratioSum
                                      : area.width() / shown.size();
        columnX.append({x, w});
        x += w;
    }

    // First pass: measure every row and give it a page and a place.
    const ReportDataBand &data = m_doc.data;
    const ReportFont dataFont = resolve(data.font);
    const double pad = data.cellPaddingMm;
    struct Cell
    {
        QList<TextSpan> spans;
        TextBlock block;
        int column = 0;
    };
    struct Placed
    {
        int page = 0;
        PlacedRow row;
        QList<Cell> cells;
    };
    QList<Placed> placed;
    int bandPages = 1;
    // Rows need the data band shown, a positive row count and a cell callback; otherwise no row is
    // placed, but one band page is still made for the header, title and footer.
    if (withData && data.rows.rowCount > 0 && data.rows.cell) {
        placed.reserve(data.rows.rowCount);
        int page = 0;
        double y = bodyTop(0);
        bool pageHasRows = false;
        for (int r = 0; r < data.rows.rowCount; ++r) {
            Placed p;
            p.row.row = r;
            // The 1-based line number is what the shading callback is asked with.
            p.row.line = r + 1;
            p.row.heading = data.rows.kind && data.rows.kind(r) == ReportRowKind::Heading;
            p.row.shaded = data.shaded && data.shaded(p.row.line);
            double height = data.minRowHeightMm;
            // A heading row is one cell spanning the whole width, filled from the first column of
            // the document, visible or not, and always left-aligned.
            if (p.row.heading) {
                const ReportColumn &first = m_doc.columns.first();
                Cell cell;
                cell.spans = ReportText::parse(data.rows.cell(r, first.key));
                cell.block = layText(cell.spans, dataFont, Qt::black, area.width() - 2 * pad, true, Qt::AlignLeft);
                cell.column = 0;
                height = qMax(height, cell.block.heightMm + 2 * pad);
                p.cells.append(cell);
            } else {
                for (qsizetype k = 0; k < shown.size(); ++k) {
                    const ReportColumn &column = m_doc.columns[shown[k]];
                    Cell cell;
                    cell.spans = ReportText::parse(data.rows.cell(r, column.key));
                    cell.block = layText(cell.spans, dataFont, Qt::black, columnX[k].second - 2 * pad, true,
                                         column.alignment);
                    cell.column = shown[k];
                    // A row is as tall as its tallest cell plus padding, and never lower than the
                    // minimum row height.
                    height = qMax(height, cell.block.heightMm + 2 * pad);
                    p.cells.append(cell);
                }
            }
            // A row that does not fit above the footer goes to a new page, but only if the current
            // page already has rows; this keeps a very tall row from pushing forever to empty
            // pages. With the footer at 270 mm, a row at 260 mm that is 15 mm tall moves on.
            if (y + height > footerTop + kEpsilonMm && pageHasRows) {
                ++page;
                y = bodyTop(page);
                pageHasRows = false;
            }
            // The first page's title may leave less room than any later page: try a fresh page once.
            if (y + height > footerTop + kEpsilonMm && !pageHasRows && page == 0 && bodyTop(1) < y) {
                ++page;
                y = bodyTop(page);
            }
            // A row that still does not fit is cut at the footer and marked clipped; qMax guards
            // against a body with no room left.
            if (y + height > footerTop + kEpsilonMm) {
                height = qMax(0.0, footerTop - y);
                p.row.clipped = true;
            }
            p.page = page;
            p.row.rectMm = QRectF(area.left(), y, area.width(), height);
            y += height;
            pageHasRows = true;
            placed.append(p);
        }
        bandPages = page + 1;
    }

    QList<const ReportFreePage *> freePages;
    for (const ReportFreePage &fp : m_doc.freePages)
        if (fp.visible)
            freePages.append(&fp);
    // Every visible free page adds one page after the band pages; the total is fixed here, before
    // anything is drawn.
    m_totalPages = bandPages + int(freePages.size());

    // Second pass: draw operations, page by page, now that the page count is known.
    report.pages.resize(m_totalPages);
    // Rows were placed in page order, so one index walks through them while the pages are emitted
    // in turn.
    qsizetype next = 0;
    for (int p = 0; p < bandPages; ++p) {
        LaidOutPage &page = report.pages[p];
        page.number = p + 1;
        double y = area.top();
        emitBand(page, m_doc.pageHeader, QPointF(area.left(), y), ReportPart::PageHeader);
        y += headerH;
        if (p == 0) {
            emitBand(page, m_doc.title, QPointF(area.left(), y), ReportPart::Title);
            y += titleH;
        }
        if (withColumnHeader) {
            const ReportColumnHeader &ch = m_doc.columnHeader;
            const QRectF band(area.left(), y, area.width(), ch.heightMm);
            // The header's rectangle is emitted only when it has a background or lines, and before
            // the header texts so they are drawn on top of it.
            if (ch.background.isValid() || ch.lines) {
                DrawOp frame;
                frame.kind = DrawKind::Rectangle;
                frame.part = ReportPart::ColumnHeader;
                frame.rectMm = band;
                frame.background = ch.background;
                frame.frameLines = ch.lines;
                frame.frameColor = ch.lineColor;
                frame.frameWidthMm = 0.3;
                page.ops.append(frame);
            }
            for (qsizetype k = 0; k < shown.size(); ++k) {
                const ReportColumn &column = m_doc.columns[shown[k]];
                if (!column.header.visible)
                    continue;
                // A column's own header font is used only when it names a family; otherwise the
                // column header's font is used.
                const ReportFont font = resolve(column.header.font.family.isEmpty() ? ch.font : column.header.font);
                DrawOp op = textOp(ReportText::parse(fillPlaceholders(column.header.text, page.number)), font,
                                   column.header.textColor, QRectF(columnX[k].first, y, columnX[k].second, ch.heightMm),
                                   ch.paddingMm, column.header.wordWrap, column.header.alignment);
                op.part = ReportPart::ColumnHeader;
                op.name = column.header.name;
                op.column = shown[k];
                page.ops.append(op);
            }
        }
        for (; next < placed.size() && placed[next].page == p; ++next) {
            Placed &pr = placed[next];
            const QRectF rowRect = pr.row.rectMm;
            const ReportPart part = pr.row.heading ? ReportPart::HeadingRow : ReportPart::DataRow;
            // The shade is emitted before the cells, so the cell texts are drawn over it.
            if (pr.row.shaded) {
                DrawOp shade;
                shade.kind = DrawKind::Rectangle;
                shade.part = part;
                shade.row = pr.row.row;
                shade.rectMm = rowRect;
                shade.background = data.shadeColor;
                page.ops.append(shade);
            }
            for (qsizetype k = 0; k < pr.cells.size(); ++k) {
                const Cell &cell = pr.cells[k];
                const ReportColumn &column = m_doc.columns[cell.column];
                QRectF rect = rowRect;
                Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
                // The k-th cell of a data row belongs to the k-th visible column, which is why
                // columnX[k] gives its place; a heading cell keeps the full row rectangle.
                if (!pr.row.heading) {
                    rect = QRectF(columnX[k].first, rowRect.top(), columnX[k].second, rowRect.height());
                    alignment = column.alignment;
                }
                DrawOp op = placeBlock(cell.block, cell.spans, rect, pad, alignment);
                op.part = part;
                op.name = column.fieldName;
                op.row = pr.row.row;
                op.column = cell.column;
                op.frameLines = data.cellLines;
                op.frameColor = data.cellLineColor;
                op.frameWidthMm = 0.2;
                page.ops.append(op);
            }
            page.rows.append(pr.row);
            if (pr.row.heading)
                page.headings.append({ReportText::toPlainText(pr.cells.first().spans).trimmed(), pr.row.row});
        }
        // Every band page carries the page footer at the bottom of the printable area, whether or
        // not rows reach it.
        emitBand(page, m_doc.pageFooter, QPointF(area.left(), footerTop), ReportPart::PageFooter);
    }
    // Free pages get no page header or page footer; their items are placed relative to the
    // printable area, and their own footer is measured and set at its bottom.
    for (qsizetype f = 0; f < freePages.size(); ++f) {
        LaidOutPage &page = report.pages[bandPages + f];
        page.number = bandPages + int(f) + 1;
        page.freePage = true;
        page.freePageName = freePages[f]->name;
        for (const ReportItem &item : freePages[f]->items)
            emitItem(page, item, area.topLeft(), ReportPart::FreePage);
        const double h = bandHeight(freePages[f]->footer);
        emitBand(page, freePages[f]->footer, QPointF(area.left(), area.bottom() - h), ReportPart::FreePageFooter);
    }
    return result;
}

} // namespace

ReportLayoutResult ReportLayouter::layout(const ReportDocument &document, const ReportLayoutOptions &options)
{
    // Runs before every layout, so the font check and the measurements happen after it.
    ReportFonts::install();
    Engine engine(document, options);
    return engine.run();
}

} // namespace q740
