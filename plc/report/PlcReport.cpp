/*
 * Lays out the PLC report. collect gathers the content first: project and user names, the function
 * rows built through PlcFunctionTable, the input symbols, the information lines and one deferred
 * drawing per ladder page. document turns that content into a ReportDocument measured in
 * millimetres. Page one holds the title and the function table, whose cells come from
 * PlcReportGetValue. Page two lists the contact symbols in two columns above a project information
 * box. Each later free page holds one ladder drawing. Each drawing keeps its own copy of its
 * page's cells and paints it later through QPainter.
 */
#include "plc/report/PlcReport.h"

#include "plc/grid/LadderCellLook.h"
#include "plc/grid/LadderGridModel.h"
#include "plc/grid/LadderPictures.h"
#include "plc/ladder/PlcCodes.h"
#include "plc/ladder/VarPlc.h"

#include <QPainter>

#include <span>

namespace q740 {

namespace {

// kSmallFont is a pixel size; kFooterHeight is in millimetres and is also taken off the page
// height for the information box and the ladder pictures.
constexpr double kSmallFont = 11.0;
constexpr double kFooterHeight = 8.0;

ReportItem text(const QString &name, const QRectF &frameMm, const QString &content, bool bold = false,
                double pixelSize = 0.0)
{
    ReportItem item = ReportItem::textItem(name, frameMm, content);
    item.font = ReportFont{QString(), pixelSize, bold};
    return item;
}

// The page number on the right and, when footer names one, the program's footer line on the left.
ReportBand footerBand(const QString &name, double width, const QString &footer)
{
    ReportBand band;
    band.name = name;
    band.heightMm = kFooterHeight;
    // The rule sits 1 mm down across the full width; the page number sits in a 40 mm box at the
    // right edge, 2 mm down.
    band.items << ReportItem::lineItem(name + QStringLiteral("Line"), QLineF(0, 1, width, 1));
    ReportItem page = text(name + QStringLiteral("Page"), QRectF(width - 40, 2, 40, 5),
                           QStringLiteral("[Page#]/[TotalPages#]"), false, kSmallFont);
    page.alignment = Qt::AlignRight | Qt::AlignTop;
    band.items << page;
    if (!footer.isEmpty())
        band.items << text(footer, QRectF(0, 2, 140, 5), PlcReport::kFooterText, false, kSmallFont);
    return band;
}

struct SymbolGroup
{
    const char *caption;
    const char *memo;   // memo names: memo + n
    const char *letter; // the element's label beside each memo
    int first;
    int last;
    // With -1 every row of the group shows "-", as for S7 and S8.
    int kind; // InputSymbols kind filling the memos; -1: none
};

// In two columns, each group under its caption.
const SymbolGroup kLeftGroups[] = {
    {"Digital Inputs", "S", "I", 1, 6, InputSymbolKind::Input},
    {"Input Symbols", "S", "S", 7, 8, -1},
    {"Timer Contacts", "T", "T", 1, 8, InputSymbolKind::Timer},
    {"Operational/Control Contacts", "F", "F", 1, 8, InputSymbolKind::Operation},
    {"Compare Analog Contacts", "G", "G", 1, 8, InputSymbolKind::Comparator},
};
const SymbolGroup kRightGroups[] = {
    {"Internal Coil Contacts", "M", "M", 1, 15, InputSymbolKind::Auxiliary},
    {"Counter Contacts", "C", "C", 1, 8, InputSymbolKind::Counter},
    {"Coil/Relay Contacts", "Q", "Q", 1, 2, InputSymbolKind::Relay},
    {"Differential Contacts", "D", "D", 1, 1, InputSymbolKind::Differential},
};

// Height in millimetres of one symbol row.
constexpr double kSymbolLine = 4.6;

// Each group takes 6 mm for its caption and rule, kSymbolLine per element and a 2 mm gap. Digital
// Inputs takes 6 + 6 × 4.6 + 2 = 35.6 mm. Returns the y below the last group.
double addGroups(QList<ReportItem> &items, std::span<const SymbolGroup> groups, double left, double width,
                 double top, const PlcSymbolTable &symbols)
{
    double y = top;
    for (const SymbolGroup &g : groups) {
        // The name joins memo and first number, so the two S groups get the distinct names
        // "CaptionS1" and "CaptionS7".
        items << text(QStringLiteral("Caption") + QLatin1String(g.memo) + QString::number(g.first),
                      QRectF(left, y, width, 5.5), QLatin1String(g.caption), true);
        items << ReportItem::lineItem(QString(), QLineF(left, y + 5.3, left + width, y + 5.3));
        y += 6.0;
        for (int n = g.first; n <= g.last; ++n) {
            const QString memo = QLatin1String(g.memo) + QString::number(n);
            items << text(QString(), QRectF(left + 2, y, 12, kSymbolLine), QLatin1String(g.letter) + QString::number(n),
                          true, kSmallFont);
            // A kind with no text for n, or no kind, shows "-" so every row has a value.
            QString symbol = g.kind >= 0 ? symbols.text(g.kind, n) : QString();
            if (symbol.isEmpty())
                symbol = QStringLiteral("-");
            ReportItem item = text(memo, QRectF(left + 14, y, width - 14, kSymbolLine), symbol, false, kSmallFont);
            // No wrapping keeps each symbol to its single 4.6 mm row.
            item.wordWrap = false;
            items << item;
            y += kSymbolLine;
        }
        y += 2.0;
    }
    return y;
}

// The ladder cells of one report page, rung by rung and column 1 to 7 within a rung.
struct LadderPageCells
{
    int firstRung = 1;
    QList<LadderGridCell> cells;

    const LadderGridCell &cell(int rung, int column) const
    {
        // The cells are held rung after rung, kLastLadderColumn to a rung; with seven columns,
        // firstRung 5, rung 6 and column 3 give index (6 − 5) × 7 + 2 = 9.
        return cells[(rung - firstRung) * LadderGridModel::kLastLadderColumn + column - 1];
    }
};

// The picture at rung and grid column of the page (0 and 8 the rails).
LadderPicture pictureAt(const LadderPageCells &page, int rung, int column)
{
    // The rails have no cell of their own, so they are given fixed anchor pictures here.
    if (column == 0)
        return LadderPicture::StartAnchor2;
    if (column == LadderGridModel::kColumnCount - 1)
        return LadderPicture::EndAnchor2;
    return page.cell(rung, column).Picture;
}

void paintLadderPage(QPainter &painter, const LadderPageCells &page)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const int firstRung = page.firstRung;
    const auto cellOrigin = [firstRung](int rung, int column) {
        // Column 0, the left rail, starts at x 0; each rung is kBandHeight below the one before on
        // this page.
        return QPointF(LadderPictures::kWidth * column, (rung - firstRung) * PlcReport::kBandHeight);
    };
    // The rung lines, connectors and rails first, each joined over the cells it crosses: the page
    // may be drawn at any scale (the preview's), where cells that only met would show a seam.
    QList<LadderPictures::EdgeBand> bands;
    // Columns run over the full grid, rails included, so the rail bands join the rung lines.
    for (int rung = firstRung; rung < firstRung + PlcReport::kRungsPerPage; ++rung) {
        for (int column = 0; column < LadderGridModel::kColumnCount; ++column) {
            for (LadderPictures::EdgeBand band : LadderPictures::edgeBands(pictureAt(page, rung, column))) {
                band.area.translate(cellOrigin(rung, column));
                bands << band;
            }
        }
    }
    // Every joined band is filled before any cell body, so the bodies painted below lie over the
    // bands.
    for (const LadderPictures::EdgeBand &band : LadderPictures::joinBands(bands))
        painter.fillRect(band.area, band.ink);

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    // The rails are their bands alone; the cells' bodies go over the bands.
    constexpr auto kBandsDrawn = LadderPictures::Edges::Left;
    for (int rung = firstRung; rung < firstRung + PlcReport::kRungsPerPage; ++rung) {
        const int y = (rung - firstRung) * PlcReport::kBandHeight;
        // The rung number is drawn 20 px from the left and 38 px below the rung's top, in red for
        // the rungs isRedRung picks.
        painter.setPen(LadderCellLook::isRedRung(rung) ? Qt::red : Qt::black);
        painter.drawText(QRectF(20, y + 38, 40, 14), Qt::AlignLeft | Qt::AlignTop, QString::number(rung));
        for (int column = 1; column <= LadderGridModel::kLastLadderColumn; ++column) {
            const LadderGridCell &cell = page.cell(rung, column);
            const int x = LadderPictures::kWidth * column;
            LadderPictures::paint(painter, cell.Picture, cellOrigin(rung, column), kBandsDrawn);
            // The text before the first carriage return is drawn at the cell's top and the rest 70
            // px lower, with its other carriage returns removed: "I1\rStart\rX" gives "I1" and
            // "StartX".
            const qsizetype cr = cell.Text.indexOf(QLatin1Char('\r'));
            const QString label = cr < 0 ? cell.Text : cell.Text.left(cr);
            QString rest = cr < 0 ? QString() : cell.Text.mid(cr + 1);
            rest.remove(QLatin1Char('\r'));
            // Column 1 places its text at x 70 instead of its cell's x.
            const int textX = column == 1 ? 70 : x;
            painter.drawText(QRectF(textX, y, 60, 16), Qt::AlignLeft | Qt::AlignTop, label);
            painter.drawText(QRectF(textX, y + 70, 60, 16), Qt::AlignLeft | Qt::AlignTop, rest);
        }
    }
}

} // namespace

ReportDrawing PlcReport::LadderPageDrawing(const LadderGridModel &cells, int page, qreal scale)
{
    LadderPageCells pageCells;
    // Page p starts at rung (p − 1) × kRungsPerPage + 1: page 1 at rung 1, page 2 at kRungsPerPage
    // + 1.
    pageCells.firstRung = kRungsPerPage * page - (kRungsPerPage - 1);
    pageCells.cells.reserve(kRungsPerPage * LadderGridModel::kLastLadderColumn);
    for (int rung = pageCells.firstRung; rung < pageCells.firstRung + kRungsPerPage; ++rung)
        for (int column = 1; column <= LadderGridModel::kLastLadderColumn; ++column)
            pageCells.cells << cells.cell(rung, column);
    ReportDrawing drawing;
    drawing.size = QSize(kPageWidth, kPageHeight);
    drawing.scale = scale;
    // The lambda captures pageCells by value, so the drawing holds its own cells and does not
    // refer to cells once this returns.
    drawing.paint = [pageCells](QPainter &painter) { paintLadderPage(painter, pageCells); };
    return drawing;
}

QImage PlcReport::DrawLadderPage(const LadderGridModel &cells, int page, qreal scale)
{
    // Paints at once, unlike LadderPageDrawing, which leaves painting to whoever renders the
    // drawing.
    return LadderPageDrawing(cells, page, scale).render();
}

PlcReportContent PlcReport::collect(const PlcState &plc, PlcEditState &edit, const LadderGridModel &cells,
                                    const QStringList &infoLines, qreal scale)
{
    PlcReportContent content;
    content.ProjectName = plc.PlcProjectName;
    content.UserName = plc.PlcUserName;
    // Building the table runs the coil dialog's Load calls on edit, which is why edit is not
    // const; it ends holding the last element described.
    PlcFunctionTable table(plc, edit);
    table.BuildFunctionTable();
    content.Rows = table.rows();
    content.InputSymbols = plc.InputSymbols;
    content.InfoLines = infoLines;
    for (int p = 1; p <= kLadderPageCount; ++p)
        content.LadderPages[std::size_t(p - 1)] = LadderPageDrawing(cells, p, scale);
    return content;
}

QString PlcReport::PlcReportGetValue(const QList<TOutputBlock> &rows, int row, const QString &key)
{
    // A row outside the list gives an empty value; keys match without regard to case, and an
    // unknown key also gives an empty value.
    if (row < 0 || row >= rows.size())
        return {};
    const TOutputBlock &r = rows[row];
    if (key.compare(QStringLiteral("Function"), Qt::CaseInsensitive) == 0)
        return r.Func;
    if (key.compare(QStringLiteral("Settings"), Qt::CaseInsensitive) == 0)
        return r.Settings;
    if (key.compare(QStringLiteral("Symbol"), Qt::CaseInsensitive) == 0)
        return r.Symbol;
    return {};
}

ReportDocument PlcReport::document(const PlcReportContent &content)
{
    ReportDocument doc;
    doc.name = QStringLiteral("PLC Report");
    doc.page.paperMm = QSizeF(215.9, 279.4); // Letter
    doc.page.marginsMm = QMarginsF(10, 10, 10, 10);
    doc.page.baseFont = ReportFont{QStringLiteral("Arial"), 13.0};
    const QRectF area = doc.page.printableRectMm();
    const double width = area.width();

    // Page 1: the title and the function table.
    doc.title.name = QStringLiteral("ReportTitle1");
    doc.title.heightMm = 30;
    ReportItem title = text(QStringLiteral("ReportTitle"), QRectF(0, 0, 120, 10), QStringLiteral("PLC Report"), true, 24.0);
    ReportItem date = text(QStringLiteral("Date"), QRectF(width - 70, 1, 70, 6), QStringLiteral("[<Date>] [<Time>]"));
    date.alignment = Qt::AlignRight | Qt::AlignTop;
    doc.title.items << title << date << ReportItem::lineItem(QStringLiteral("TitleLine"), QLineF(0, 11, width, 11))
                    << text(QStringLiteral("ProjectLabel"), QRectF(0, 14, 24, 6), QStringLiteral("Project:"), true)
                    << text(QStringLiteral("ProjectName"), QRectF(24, 14, width - 24, 6), content.ProjectName)
                    << text(QStringLiteral("UsernameLabel"), QRectF(0, 20, 24, 6), QStringLiteral("Username:"), true)
                    << text(QStringLiteral("Username"), QRectF(24, 20, width - 24, 6), content.UserName);

    const struct
    {
        const char *field;
        double ratio;
    } columns[] = {{"Function", 1.0}, {"Settings", 3.2}, {"Symbol", 1.3}};
    for (const auto &c : columns) {
        ReportColumn column;
        column.key = QLatin1String(c.field);
        column.fieldName = column.key;
        column.header = text(column.key + QStringLiteral("Header"), QRectF(), column.key, true);
        column.widthRatio = c.ratio;
        doc.columns << column;
    }
    doc.columnHeader.heightMm = 7;
    doc.columnHeader.background = QColor(0xE0, 0xE0, 0xE0);
    doc.data.name = QStringLiteral("MasterData1");
    doc.data.rows.rowCount = int(content.Rows.size());
    // The lambda keeps its own copy of the rows, so the document does not depend on content
    // afterwards.
    doc.data.rows.cell = [rows = content.Rows](int row, const QString &key) {
        return PlcReportGetValue(rows, row, key);
    };
    doc.data.cellLines = Qt::BottomEdge;
    doc.data.minRowHeightMm = 5.0;
    doc.data.cellPaddingMm = 1.0;
    doc.pageFooter = footerBand(QStringLiteral("PageFooter1"), width, QStringLiteral("Footer1"));

    // Page 2: the contact symbols and the project information.
    ReportFreePage symbols;
    symbols.name = QStringLiteral("Page2");
    symbols.items << text(QStringLiteral("SymbolsTitle"), QRectF(0, 0, width, 8), QStringLiteral("Contact Symbols"), true,
                          18.0);
    // Two equal columns with a 6 mm gap between them.
    const double half = (width - 6) / 2;
    const double leftEnd = addGroups(symbols.items, kLeftGroups, 0, half, 10, content.InputSymbols);
    const double rightEnd = addGroups(symbols.items, kRightGroups, half + 6, half, 10, content.InputSymbols);
    // The left groups end at 10 + 187.2 = 197.2 mm and the right ones at 10 + 151.6 = 161.6 mm, so
    // the box starts at 199.2 mm.
    const double boxTop = std::max(leftEnd, rightEnd) + 2;
    // The box runs down to 2 mm above the footer band: 199.2 mm from the top gives a height of
    // area.height() − 209.2.
    const double boxHeight = area.height() - kFooterHeight - boxTop - 2;
    ReportItem box = ReportItem::rectangleItem(QStringLiteral("ProjectInformationBox"), QRectF(0, boxTop, width, boxHeight),
                                               QColor());
    box.frameLines = Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge;
    symbols.items << box
                  << text(QStringLiteral("ProjectInformationCaption"), QRectF(2, boxTop + 1, width - 4, 6),
                          QStringLiteral("Project Information"), true);
    QString info;
    for (const QString &line : content.InfoLines)
        info += line + QLatin1Char('\r');
    ReportItem infoMemo = text(QStringLiteral("ProjectInformation"), QRectF(2, boxTop + 8, width - 4, boxHeight - 9),
                               info, false, kSmallFont);
    symbols.items << infoMemo;
    symbols.footer = footerBand(QStringLiteral("PageFooter2"), width, QStringLiteral("Footer2"));
    doc.freePages << symbols;

    // Pages 3 to 10: the ladder, each page's picture stretched into its view.
    for (int p = 1; p <= kLadderPageCount; ++p) {
        ReportFreePage page;
        page.name = QStringLiteral("Page%1").arg(p + 2);
        // Each picture spans the full width and reaches 2 mm above the footer; without keepAspect
        // it is stretched to fill that frame.
        ReportItem picture = ReportItem::drawingItem(QStringLiteral("Ladder%1").arg(p),
                                                     QRectF(0, 0, width, area.height() - kFooterHeight - 2),
                                                     content.LadderPages[std::size_t(p - 1)]);
        picture.keepAspect = false;
        page.items << picture;
        page.footer = footerBand(QStringLiteral("PageFooter%1").arg(p + 2), width,
                                 p + 2 <= 6 ? QStringLiteral("Footer%1").arg(p + 2) : QString());
        doc.freePages << page;
    }
    return doc;
}

} // namespace q740
