/*
 * Builds the .xlsx export by driving libxlsxwriter through the function table. Sheet::fill sets
 * the page first, then walks the flow: title lines, the column header written once before the
 * first data row, the data rows page by page, and finally the footer, with page breaks collected
 * along the way. Each distinct CellStyle maps to one library format that is created once and
 * reused. workbook() has the library write into a temporary folder and then reads the finished
 * file back as bytes for ReportFlow::write.
 */
#include "platform/report/ReportXlsxWriter.h"

#include "platform/AppFolders.h"
#include "platform/report/ReportFlow.h"
#include "platform/report/XlsxWriterLibrary.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtMath>


#include <map>
#include <tuple>

namespace q740 {

namespace {

constexpr double kPixelsPerMm = 96.0 / 25.4;

// Everything that decides a library format. Two cells with equal styles share one format through
// m_formats.
struct CellStyle
{
    bool bold = false;
    bool underline = false;
    QRgb color = 0;        // text colour (0 black)
    int background = -1;   // 0xRRGGBB, -1 none
    int align = 0;         // 0 left, 1 centre, 2 right
    bool cellFormat = true; // false: a font-only format for a rich-string fragment
    double size = 8.0;     // points

    // Every field takes part in the ordering, so styles that differ only in size or in cellFormat
    // get separate formats.
    auto key() const { return std::tie(bold, underline, color, background, align, cellFormat, size); }
    bool operator<(const CellStyle &o) const { return key() < o.key(); }
};

int rgbOf(const QColor &c)
{
    // Keeps only the 24-bit RGB, dropping alpha; -1 marks an invalid colour as "no background".
    return c.isValid() ? int(c.rgb() & 0xFFFFFF) : -1;
}

int alignOf(Qt::Alignment a)
{
    return (a & Qt::AlignRight) ? 2 : (a & Qt::AlignHCenter) ? 1 : 0;
}

double pointsOf(double pixels)
{
    // Pixels at 96 dpi converted to points and rounded to half points: 11 px gives 8.25 pt, which
    // doubles to 16.5, rounds to 17 and ends as 8.5 pt.
    return qRound(pixels * 0.75 * 2.0) / 2.0;
}

class Sheet
{
public:
    Sheet(const XlsxWriterFunctions &xlsx, lxw_workbook *book, lxw_worksheet *sheet, const ReportFlow &flow,
          const ReportOutputOptions &options)
        : m_xlsx(xlsx), m_book(book), m_sheet(sheet), m_flow(flow), m_options(options)
    {
    }

    lxw_error fill();

private:
    lxw_format *format(const CellStyle &style);
    CellStyle styleOf(const TextSpan &span, const CellStyle &base) const
    {
        CellStyle s = base;
        s.bold = base.bold || span.bold;
        s.underline = base.underline || span.underline;
        if (span.color.isValid())
            s.color = span.color.rgb() & 0xFFFFFF;
        return s;
    }
    lxw_error writeText(int row, int column, const QList<TextSpan> &spans, const CellStyle &base);
    int columnAt(double leftMm) const;
    void writeLines(const QList<FlowLine> &lines);
    lxw_error writeHeader();
    lxw_error writeRow(const FlowRow &row);

    const XlsxWriterFunctions &m_xlsx;
    lxw_workbook *m_book;
    lxw_worksheet *m_sheet;
    const ReportFlow &m_flow;
    const ReportOutputOptions &m_options;
    std::map<CellStyle, lxw_format *> m_formats;
    int m_row = 0;
    // The first write error seen while filling; fill stops its page and row loops once this is
    // set.
    lxw_error m_error = LXW_NO_ERROR;
};

lxw_format *Sheet::format(const CellStyle &style)
{
    auto it = m_formats.find(style);
    if (it != m_formats.end())
        return it->second;
    // Formats belong to the workbook, so a pointer kept in m_formats stays usable until the
    // workbook is closed.
    lxw_format *f = m_xlsx.workbook_add_format(m_book);
    m_xlsx.format_set_font_name(f, "Arial");
    m_xlsx.format_set_font_size(f, style.size);
    if (style.bold)
        m_xlsx.format_set_bold(f);
    if (style.underline)
        m_xlsx.format_set_underline(f, LXW_UNDERLINE_SINGLE);
    // A colour of 0 leaves the font at its default, so pure black and "no colour" give the same
    // format.
    if (style.color)
        m_xlsx.format_set_font_color(f, style.color);
    // Wrapping, alignment and fill apply only to whole-cell formats; rich-string fragments carry
    // font settings only.
    if (style.cellFormat) {
        m_xlsx.format_set_text_wrap(f);
        m_xlsx.format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        m_xlsx.format_set_align(f, style.align == 2 ? LXW_ALIGN_RIGHT : style.align == 1 ? LXW_ALIGN_CENTER : LXW_ALIGN_LEFT);
        if (style.background >= 0) {
            m_xlsx.format_set_pattern(f, LXW_PATTERN_SOLID);
            m_xlsx.format_set_bg_color(f, lxw_color_t(style.background));
        }
    }
    m_formats.emplace(style, f);
    return f;
}

// A cell with no text becomes a blank cell that still carries the base format, so its background
// and alignment show. A cell with one styled piece becomes a plain string; a cell with several
// becomes a rich string.
lxw_error Sheet::writeText(int row, int column, const QList<TextSpan> &spans, const CellStyle &base)
{
    QList<TextSpan> pieces;
    for (const TextSpan &s : spans)
        if (!s.text.isEmpty())
            pieces.append(s);
    // Empty spans are dropped first so that they do not count toward the number of pieces.
    if (pieces.isEmpty())
        return m_xlsx.worksheet_write_blank(m_sheet, row, column, format(base));
    if (pieces.size() == 1) {
        const QByteArray utf8 = pieces.first().text.toUtf8();
        return m_xlsx.worksheet_write_string(m_sheet, row, column, utf8.constData(), format(styleOf(pieces.first(), base)));
    }
    // A cell of several styles keeps each one: a rich string of font-only fragments.
    QList<QByteArray> texts;
    QList<lxw_rich_string_tuple> tuples;
    texts.reserve(pieces.size());
    tuples.reserve(pieces.size());
    for (const TextSpan &s : pieces) {
        // texts keeps each fragment's UTF-8 bytes alive until the library call below, because each
        // tuple points into them.
        texts.append(s.text.toUtf8());
        CellStyle fragment = styleOf(s, base);
        // Fragments are reduced to font settings, so equal fonts share a format whatever the
        // cell's fill or alignment; those stay on the cell format passed last.
        fragment.cellFormat = false;
        fragment.background = -1;
        fragment.align = 0;
        tuples.append(lxw_rich_string_tuple{format(fragment), texts.last().data()});
    }
    QList<lxw_rich_string_tuple *> list;
    for (lxw_rich_string_tuple &t : tuples)
        list.append(&t);
    // The library reads the fragment list up to a null pointer.
    list.append(nullptr);
    return m_xlsx.worksheet_write_rich_string(m_sheet, row, column, list.data(), format(base));
}

// Picks the last column whose left edge is at or before the item's left edge plus 0.5 mm. With
// columns starting at 0, 40 and 80 mm, an item at 39.6 mm goes to column 1, and an item left of
// every column goes to column 0.
int Sheet::columnAt(double leftMm) const
{
    int column = 0;
    for (qsizetype c = 0; c < m_flow.columns.size(); ++c)
        if (m_flow.columns[c].leftMm <= leftMm + 0.5)
            column = int(c);
    return column;
}

void Sheet::writeLines(const QList<FlowLine> &lines)
{
    for (const FlowLine &line : lines) {
        // One spreadsheet row per line unless a picture is taller.
        int rowsUsed = 1;
        QList<int> taken;
        for (const FlowItem &item : line.items) {
            int column = columnAt(item.rectMm.left());
            // Items that would land in the same column move right to the next free column, so none
            // of them overwrites another.
            while (taken.contains(column))
                ++column;
            taken.append(column);
            CellStyle base;
            base.bold = item.bold;
            base.underline = item.underline;
            // Item colour as 24-bit RGB, with 0 meaning the default font colour.
            base.color = item.color.isValid() ? item.color.rgb() & 0xFFFFFF : 0;
            base.size = pointsOf(item.pixelSize);
            switch (item.kind) {
            case DrawKind::Text:
                if (const lxw_error e = writeText(m_row, column, item.spans, base))
                    m_error = e;
                break;
            case DrawKind::Rectangle:
                // A rectangle becomes a blank cell filled with its background colour.
                base.background = rgbOf(item.background);
                m_xlsx.worksheet_write_blank(m_sheet, m_row, column, format(base));
                break;
            case DrawKind::Picture: {
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                item.image.save(&buffer, "PNG");
                const double widthPx = item.imageRectMm.width() * kPixelsPerMm;
                const double heightPx = item.imageRectMm.height() * kPixelsPerMm;
                lxw_image_options options{};
                // Scales the image's own pixels to its laid-out size at 96 dpi; qMax guards
                // against a zero-sized image.
                options.x_scale = widthPx / qMax(1, item.image.width());
                options.y_scale = heightPx / qMax(1, item.image.height());
                // The picture moves with its cells but keeps its size when rows or columns are
                // resized.
                options.object_position = LXW_OBJECT_MOVE_DONT_SIZE;
                const QByteArray description = item.name.toUtf8();
                options.description = const_cast<char *>(description.constData());
                if (const lxw_error e = m_xlsx.worksheet_insert_image_buffer_opt(
                        m_sheet, m_row, column, reinterpret_cast<const unsigned char *>(png.constData()),
                        size_t(png.size()), &options))
                    m_error = e;
                // Rows the picture covers at the default row height, so the next line starts below
                // it: a 30 mm picture is about 113 px, which is 5.67 rows, rounded up to 6.
                rowsUsed = qMax(rowsUsed, qCeil(heightPx / ReportXlsxWriter::kRowHeightPixels));
                break;
            }
            case DrawKind::Line:
                break;
            }
        }
        m_row += rowsUsed;
    }
}

lxw_error Sheet::writeHeader()
{
    // Captions are bold and aligned like their columns. On a failed write this returns before the
    // row is marked for repeating and before m_row moves on.
    for (qsizetype c = 0; c < m_flow.columns.size(); ++c) {
        CellStyle base;
        base.bold = true;
        base.align = alignOf(m_flow.columns[c].alignment);
        if (const lxw_error e = writeText(m_row, int(c), m_flow.columns[c].caption, base))
            return e;
    }
    // Marks this single row to print again at the top of every printed page.
    const lxw_error e = m_xlsx.worksheet_repeat_rows(m_sheet, m_row, m_row);
    ++m_row;
    return e;
}

lxw_error Sheet::writeRow(const FlowRow &row)
{
    CellStyle base;
    base.background = rgbOf(row.shade);
    base.size = pointsOf(row.pixelSize);
    lxw_error e = LXW_NO_ERROR;
    if (row.heading) {
        base.bold = true;
        base.underline = true;
        // A heading shows only the plain text of its first cell, so styles inside the heading text
        // are not kept.
        const QString text = row.cells.isEmpty() ? QString() : ReportText::toPlainText(row.cells.first());
        const QByteArray utf8 = text.toUtf8();
        // Index of the last column. With 4 columns the heading is merged over columns 0 to 3; with
        // one column or none, last is 0 and a plain string goes into column 0.
        const int last = int(qMax<qsizetype>(1, m_flow.columns.size())) - 1;
        e = last > 0 ? m_xlsx.worksheet_merge_range(m_sheet, m_row, 0, m_row, last, utf8.constData(), format(base))
                     : m_xlsx.worksheet_write_string(m_sheet, m_row, 0, utf8.constData(), format(base));
    } else {
        // Cells are written only for the flow's columns; a row with fewer cells gets blank cells
        // for the rest, keeping the shading across the row.
        for (qsizetype c = 0; c < m_flow.columns.size() && !e; ++c) {
            base.align = alignOf(m_flow.columns[c].alignment);
            e = writeText(m_row, int(c), c < row.cells.size() ? row.cells[c] : QList<TextSpan>{}, base);
        }
    }
    ++m_row;
    return e;
}

// Page numbers mean nothing where rows run on: the footer keeps its other lines.
QList<FlowLine> footerLines(const QList<FlowLine> &lines)
{
    QList<FlowLine> kept;
    for (FlowLine line : lines) {
        // Any item whose source contains "[Page#]" is removed, and lines left with no items are
        // dropped.
        line.items.removeIf([](const FlowItem &item) { return item.source.contains(QLatin1String("[Page#]")); });
        if (!line.items.isEmpty())
            kept.append(line);
    }
    return kept;
}

lxw_error Sheet::fill()
{
    const QMarginsF &m = m_flow.marginsMm;
    // Page size compared as oriented on paper, so a landscape A4 is still recognised.
    const QSizeF paper = m_flow.landscape ? m_flow.pageSizeMm.transposed() : m_flow.pageSizeMm;
    auto near = [](const QSizeF &a, double w, double h) { return qAbs(a.width() - w) < 1 && qAbs(a.height() - h) < 1; };
    // Only these two sizes, matched within 1 mm, set a paper; any other size leaves the library's
    // default.
    if (near(paper, 215.9, 279.4))
        m_xlsx.worksheet_set_paper(m_sheet, 1);
    else if (near(paper, 210, 297))
        m_xlsx.worksheet_set_paper(m_sheet, 9);
    // The library takes margins in inches.
    m_xlsx.worksheet_set_margins(m_sheet, m.left() / 25.4, m.right() / 25.4, m.top() / 25.4, m.bottom() / 25.4);
    if (m_flow.landscape)
        m_xlsx.worksheet_set_landscape(m_sheet);
    for (qsizetype c = 0; c < m_flow.columns.size(); ++c)
        m_xlsx.worksheet_set_column(m_sheet, lxw_col_t(c), lxw_col_t(c),
                             ReportXlsxWriter::columnWidthChars(m_flow.columns[c].widthMm), nullptr);

    writeLines(m_flow.header);
    QList<lxw_row_t> breaks;
    bool headerWritten = false;
    // A write error stops the walk over further pages.
    for (qsizetype p = 0; p < m_flow.pages.size() && !m_error; ++p) {
        const FlowPage &page = m_flow.pages[p];
        // Without the option, pages run on with no gap between them.
        if (p > 0 && m_options.spreadsheetPageBreaks) {
            ++m_row; // the empty line that ends the page
            breaks.append(lxw_row_t(m_row));
        }
        writeLines(page.lines);
        // The header goes in once, just before the first data row of the first page that has rows,
        // and only when the flow has columns.
        if (!page.rows.isEmpty() && !headerWritten && !m_flow.columns.isEmpty()) {
            m_error = writeHeader();
            headerWritten = true;
        }
        for (const FlowRow &row : page.rows) {
            if (m_error)
                break;
            m_error = writeRow(row);
        }
    }
    const QList<FlowLine> footer = footerLines(m_flow.footer);
    if (!footer.isEmpty()) {
        // Leaves one empty row between the data and the footer.
        ++m_row;
        writeLines(footer);
    }
    if (!m_error && !breaks.isEmpty()) {
        // The library reads the break list up to a 0 entry.
        breaks.append(0);
        m_error = m_xlsx.worksheet_set_h_pagebreaks(m_sheet, breaks.data());
    }
    return m_error;
}

QString sheetName(const QString &reportName)
{
    // Characters a sheet name may not contain; names are also cut to 31 characters, and an empty
    // result falls back to "Report".
    static const QRegularExpression forbidden(QStringLiteral(R"([\[\]:*?/\\'])"));
    QString name = reportName;
    name.remove(forbidden);
    name = name.trimmed().left(31);
    return name.isEmpty() ? QStringLiteral("Report") : name;
}

// The library writes its own file and temporaries; both go to a private folder, and the finished
// workbook reaches the target through the same temporary-and-rename as every save.
ReportOutcome workbook(const XlsxWriterFunctions &xlsx, const ReportFlow &flow, const ReportOutputOptions &options,
                       QByteArray &bytes)
{
    // QTemporaryDir removes the folder and its contents when it goes out of scope, after the file
    // has been read.
    QTemporaryDir work(AppFolders::tempFolder() + QStringLiteral("xlsx-XXXXXX"));
    if (!work.isValid())
        return ReportOutcome::failed(ReportStatus::Failed,
                                     QStringLiteral("No temporary folder for the spreadsheet: %1").arg(work.errorString()));
    const QString bookFile = work.filePath(QStringLiteral("report.xlsx"));
    const QByteArray bookPath = QFile::encodeName(bookFile);
    const QByteArray tmpdir = QFile::encodeName(work.path());
    lxw_workbook_options bookOptions{};
    bookOptions.tmpdir = const_cast<char *>(tmpdir.constData());
    lxw_workbook *book = xlsx.workbook_new_opt(bookPath.constData(), &bookOptions);
    if (!book)
        return ReportOutcome::failed(ReportStatus::Failed, QStringLiteral("The spreadsheet writer could not be started."));
    const QByteArray name = sheetName(flow.name).toUtf8();
    lxw_worksheet *sheet = xlsx.workbook_add_worksheet(book, name.constData());
    const lxw_error filled = sheet ? Sheet(xlsx, book, sheet, flow, options).fill() : LXW_ERROR_MEMORY_MALLOC_FAILED;
    // The workbook is closed even after a failed fill, since closing is what writes the file and
    // releases the book. The message reports the fill error first, or the close error when fill
    // succeeded.
    const lxw_error closed = xlsx.workbook_close(book);
    if (filled != LXW_NO_ERROR || closed != LXW_NO_ERROR)
        return ReportOutcome::failed(ReportStatus::Failed, QStringLiteral("The spreadsheet could not be made: %1")
                                                               .arg(QString::fromUtf8(xlsx.lxw_strerror(filled ? filled : closed))));
    QFile made(bookFile);
    if (!made.open(QIODevice::ReadOnly))
        return ReportOutcome::failed(ReportStatus::Failed, made.errorString());
    // The finished workbook is handed back as bytes; the file in the temporary folder is not the
    // target file.
    bytes = made.readAll();
    return ReportOutcome::done();
}

} // namespace

ReportOutcome ReportXlsxWriter::write(const LaidOutReport &report, const QString &fileName,
                                      const ReportOutputOptions &options)
{
    const XlsxWriterFunctions &xlsx = XlsxWriterLibrary::functions();
    return ReportFlow::write(report, fileName, options, [&](const ReportFlow &flow, QByteArray &bytes) {
        return workbook(xlsx, flow, options, bytes);
    });
}

} // namespace q740
