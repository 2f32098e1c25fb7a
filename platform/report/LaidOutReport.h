#pragma once

#include "platform/report/ReportDrawing.h"
#include "platform/report/ReportText.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QMarginsF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace q740 {

// Where a drawn operation came from, so exporters can walk a page in the report's own terms.
enum class ReportPart { Title, PageHeader, ColumnHeader, DataRow, HeadingRow, PageFooter, FreePage, FreePageFooter };

// A piece of one text line in one style. The font's pixel size is in layout units
// (ReportLayoutUnit::kPerInch per inch); the origin is the left end of the baseline, in mm.
struct TextFragment
{
    QPointF originMm;
    QString text;
    QFont font;
    QColor color;
};

enum class DrawKind { Text, Picture, Rectangle, Line };

// One thing to draw on a page, in millimetres from the paper's top left corner.
struct DrawOp
{
    DrawKind kind = DrawKind::Text;
    ReportPart part = ReportPart::Title;
    QString name;     // the item's name, or the column's field name for a cell
    int row = -1;     // data and heading rows: the row of the row source
    int column = -1;  // data cells: the column's index in the description
    QRectF rectMm;    // the frame (a cell: the whole cell)

    // Text: the styled spans after the placeholders were filled in, the laid-out lines, and whether
    // they reach outside the frame (then the painter clips them to it).
    QList<TextSpan> spans;
    // Band and free-page items: the markup before [Page#], [TotalPages#], [<Date>] and [<Time>]
    // were filled in, so a document format can write live page fields instead.
    QString source;
    QColor color; // the item's text colour, for spans without their own
    QList<TextFragment> fragments;
    Qt::Alignment alignment;
    bool clip = false;

    QColor background;          // invalid: none
    Qt::Edges frameLines;
    QColor frameColor;
    double frameWidthMm = 0.0;

    QImage image;               // Picture
    ReportDrawing drawing;      // Picture without an image: drawn when the page is
    QRectF imageRectMm;         // where the picture lands inside the frame

    QLineF lineMm;              // Line
    QColor lineColor;
    double lineWidthMm = 0.0;

    QString plainText() const { return ReportText::toPlainText(spans); }
    bool hasPicture() const { return !image.isNull() || !drawing.isNull(); }
    // The picture's pixels: its image, or its drawing drawn now.
    QImage picture() const { return image.isNull() ? drawing.render() : image; }
};

struct PageHeading
{
    QString text; // plain text of the heading row
    int row = -1;
};

struct PlacedRow
{
    int row = -1;
    int line = 0; // 1-based line number over every row
    bool heading = false;
    bool shaded = false;
    bool clipped = false; // taller than a whole page: cut at the page's end
    QRectF rectMm;
};

struct LaidOutPage
{
    int number = 1;          // 1-based, over band pages and free pages together
    bool freePage = false;
    QString freePageName;
    QList<DrawOp> ops;       // in drawing (and reading) order
    QList<PlacedRow> rows;   // data and heading rows placed on this page, in order
    QList<PageHeading> headings;

    // The texts of the page in drawing order (what find searches).
    QStringList texts() const;
};

struct ReportMatch
{
    int page = -1; // 0-based index into pages
    int op = -1;
    bool isValid() const { return page >= 0; }
};

// A report laid out into pages once; preview, printer, PDF and the exports draw or walk it.
struct LaidOutReport
{
    QString name;
    QSizeF pageSizeMm;
    QMarginsF marginsMm;
    bool landscape = false;
    QList<LaidOutPage> pages;

    int pageCount() const { return int(pages.size()); }
    // The next text op after `after` (page by page, op by op) whose text holds needle, wrapping
    // round to the first page; an invalid match when there is none.
    ReportMatch find(const QString &needle, const ReportMatch &after = {},
                     Qt::CaseSensitivity cs = Qt::CaseInsensitive) const;
};

} // namespace q740
