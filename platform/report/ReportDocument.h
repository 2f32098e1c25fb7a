#pragma once

#include "platform/report/ReportDrawing.h"

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

namespace q740 {

// A font as a report names it. Sizes are pixels at 96 per inch, the unit report layouts are
// drawn in; "Arial" is drawn with its metric twin (see ReportFonts).
struct ReportFont
{
    QString family = QStringLiteral("Arial");
    double pixelSize = 11.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const ReportFont &other) const = default;
};

enum class ReportItemKind { Text, Picture, Rectangle, Line };

// One object on a band or a free page. The frame is in millimetres from the band's (or the free
// page's printable area's) top left corner. Callers find items by name before laying out and
// fill them in: text, picture, colour, visibility.
struct ReportItem
{
    ReportItemKind kind = ReportItemKind::Text;
    QString name;
    bool visible = true;
    QRectF frameMm;

    // Text: markup as ReportText reads it, and the placeholders [Page#], [TotalPages#], [<Date>],
    // [<Time>]. An empty family takes the report's base font.
    QString text;
    ReportFont font{QString(), 0.0};
    QColor textColor = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    // The frame grows downwards to hold all of its text (and its band with it).
    bool stretch = false;
    double paddingMm = 0.5;

    // Frame lines (any of Qt::LeftEdge ... Qt::BottomEdge), their colour and width, and the
    // background; a rectangle item is its background and frame.
    Qt::Edges frameLines;
    QColor frameColor = Qt::black;
    double frameWidthMm = 0.2;
    QColor background; // invalid: none

    // Picture: drawn into the frame, its aspect kept (centred) unless keepAspect is off. Without
    // a picture, the drawing stands in for it.
    QImage picture;
    ReportDrawing drawing;
    bool keepAspect = true;

    // Line: from the frame's top left to its bottom right corner (a horizontal line has a frame of
    // zero height).
    QColor lineColor = Qt::black;
    double lineWidthMm = 0.2;

    static ReportItem textItem(const QString &name, const QRectF &frameMm, const QString &text = {});
    static ReportItem pictureItem(const QString &name, const QRectF &frameMm, const QImage &picture = {});
    static ReportItem drawingItem(const QString &name, const QRectF &frameMm, const ReportDrawing &drawing);
    static ReportItem rectangleItem(const QString &name, const QRectF &frameMm, const QColor &fill);
    static ReportItem lineItem(const QString &name, const QLineF &lineMm);
};

// A horizontal band of fixed height (it grows only for stretching text items).
struct ReportBand
{
    QString name;
    bool visible = true;
    double heightMm = 0.0;
    QList<ReportItem> items;

    bool isEmpty() const { return !visible || heightMm <= 0.0; }
};

// A column of the data band: its header caption (an item, so it can be filled and hidden by
// name), the key its cells are asked by, and its share of the width. Hidden columns give their
// width to the others.
struct ReportColumn
{
    QString key;
    QString fieldName; // the name the column's cells answer to
    ReportItem header;
    double widthRatio = 1.0;
    bool visible = true;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
};

enum class ReportRowKind { Data, Heading };

// Where the data band's rows come from. Rows are numbered from 0; a heading row shows the cell of
// the first column across the whole width and is listed in the outline.
struct ReportRowSource
{
    int rowCount = 0;
    std::function<QString(int row, const QString &key)> cell;
    std::function<ReportRowKind(int row)> kind; // empty: every row is a data row
};

struct ReportDataBand
{
    QString name;
    bool visible = true;
    ReportRowSource rows;
    ReportFont font{QString(), 0.0};
    double minRowHeightMm = 4.0;
    double cellPaddingMm = 0.5;
    Qt::Edges cellLines;          // lines around every cell
    QColor cellLineColor = QColor(0xC0, 0xC0, 0xC0);
    // Line numbers count from 1 over every row, headings included.
    std::function<bool(int line)> shaded;
    QColor shadeColor = QColor(0xEB, 0xEB, 0xEB);

    static std::function<bool(int line)> everySecondLine();
};

struct ReportColumnHeader
{
    bool visible = true;
    double heightMm = 6.0;
    ReportFont font{QString(), 0.0, true};
    QColor background;             // invalid: none
    Qt::Edges lines = Qt::BottomEdge;
    QColor lineColor = Qt::black;
    double paddingMm = 0.5;
};

// A page drawn as it stands after the band pages, with a footer of its own.
struct ReportFreePage
{
    QString name;
    bool visible = true;
    QList<ReportItem> items;
    ReportBand footer;
};

enum class ReportOrientation { Portrait, Landscape };

struct ReportPageSetup
{
    QSizeF paperMm{215.9, 279.4}; // portrait width and height; US Letter
    ReportOrientation orientation = ReportOrientation::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10};
    ReportFont baseFont;

    QSizeF pageSizeMm() const;      // as oriented
    QRectF printableRectMm() const; // inside the margins, from the paper's corner
};

// A report defined in code: page setup, bands in the order they are printed, then free pages.
// Plain data; copy it freely (pictures are shared, row sources are functions).
struct ReportDocument
{
    QString name; // becomes the PDF title and the print job's name
    ReportPageSetup page;
    ReportBand title;       // first page only, under the page header
    ReportBand pageHeader;  // top of every band page
    QList<ReportColumn> columns;
    ReportColumnHeader columnHeader;
    ReportDataBand data;
    ReportBand pageFooter;  // bottom of every band page
    QList<ReportFreePage> freePages;

    // Calls fn for every item named name (bands, column headers, free pages and their footers).
    // Returns how many there were.
    int forEachItem(const QString &name, Qt::CaseSensitivity cs, const std::function<void(ReportItem &)> &fn);
    void forEachItem(const std::function<void(ReportItem &)> &fn);
    void forEachItem(const std::function<void(const ReportItem &)> &fn) const;

    // The usual fill-ins by name; each returns how many items (or columns) took it.
    int setText(const QString &name, const QString &text, Qt::CaseSensitivity cs = Qt::CaseSensitive);
    int setVisible(const QString &name, bool visible, Qt::CaseSensitivity cs = Qt::CaseSensitive);
    int setPicture(const QString &name, const QImage &picture, Qt::CaseSensitivity cs = Qt::CaseSensitive);
    int setFillColor(const QString &name, const QColor &colour, Qt::CaseSensitivity cs = Qt::CaseSensitive);
    ReportColumn *column(const QString &fieldName, Qt::CaseSensitivity cs = Qt::CaseSensitive);
};

} // namespace q740
