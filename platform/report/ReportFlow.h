#pragma once

#include "platform/report/LaidOutReport.h"
#include "platform/report/ReportOutput.h"

#include <QList>

#include <functional>
#include <optional>

namespace q740 {

// A title, header, footer or free-page object as the document formats write it.
struct FlowItem
{
    DrawKind kind = DrawKind::Text;
    QString name;
    QRectF rectMm;
    QList<TextSpan> spans;
    QString source;        // markup before the placeholders were filled in
    QColor color;          // the item's own text colour (spans may override it)
    bool bold = false;     // of the item's font
    bool underline = false;
    double pixelSize = 11; // at 96 per inch
    Qt::Alignment alignment;
    QColor background;     // a coloured rectangle (a swatch) or a text's background
    QImage image;
    QRectF imageRectMm;

    QString plainText() const { return ReportText::toPlainText(spans); }
};

// Items that share a line of the page, left to right.
struct FlowLine
{
    double topMm = 0.0;
    QList<FlowItem> items;
};

struct FlowColumn
{
    int column = -1;   // index in the report description
    double leftMm = 0.0;
    double widthMm = 0.0;
    QList<TextSpan> caption;
    Qt::Alignment alignment;
};

struct FlowRow
{
    int row = -1;
    bool heading = false;
    QColor shade;                 // invalid: not shaded
    double pixelSize = 11;        // of the cells' font, at 96 per inch
    QList<QList<TextSpan>> cells; // one per flow column; a heading row has one
};

// What one laid-out page gives the document formats: its title or free-page lines, then its
// data rows.
struct FlowPage
{
    int number = 1;
    bool freePage = false;
    QList<FlowLine> lines;
    QList<FlowRow> rows;
};

// A laid-out report read back in its own terms for the document formats (HTML, RTF, spreadsheet),
// which write a flow rather than pictures of pages: items in reading order (top to bottom, left
// to right), the data as rows under one column header, the page header and footer once.
struct ReportFlow
{
    QString name;
    QSizeF pageSizeMm;
    QMarginsF marginsMm;
    bool landscape = false;
    QList<FlowColumn> columns; // the data columns, left to right
    QList<FlowLine> header;    // the page header of the first page written
    QList<FlowLine> footer;    // the page footer of the first band page written (else of a free page)
    QList<FlowPage> pages;

    explicit ReportFlow(const LaidOutReport &report);
    // The pages of the options' range, one progress step each; nullopt when the user cancelled.
    static std::optional<ReportFlow> read(const LaidOutReport &report, const ReportOutputOptions &options);
    // What every document format does: read the range's pages, make the file's bytes from them
    // (make may fail with its outcome) and save them through a temporary beside the file.
    using Maker = std::function<ReportOutcome(const ReportFlow &flow, QByteArray &bytes)>;
    static ReportOutcome write(const LaidOutReport &report, const QString &fileName, const ReportOutputOptions &options,
                               const Maker &make);
    // Reads one page (0-based index into report.pages) and adds it.
    void addPage(const LaidOutReport &report, int pageIndex);

    double bodyWidthMm() const { return pageSizeMm.width() - marginsMm.left() - marginsMm.right(); }

    // Lines of items: the same line when their tops lie within this distance.
    static constexpr double kLineToleranceMm = 1.5;
    static QList<FlowLine> toLines(QList<FlowItem> items);
};

} // namespace q740
