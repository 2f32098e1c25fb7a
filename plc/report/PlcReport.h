#pragma once

// The PLC report "PLC Report" as a report description on Letter paper: page 1 the function table
// with the project's name and user, page 2 the contact symbols in groups with the parameter
// project's information lines, then eight pages of the ladder, ten rungs a page, drawn with the
// ladder pictures from a copy of the grid's cells each time a page is painted. Every page carries
// "[Page#]/[TotalPages#]"; pages 1 to 6 also the program's footer line.

#include "plc/ladder/PlcSymbolTable.h"
#include "plc/report/PlcFunctionTable.h"
#include "platform/report/ReportDocument.h"

#include <QImage>
#include <QStringList>

#include <array>

class LadderGridModel;
class PlcState;

namespace q740 {

class PlcEditState;

// What the report prints, gathered before the description is filled.
struct PlcReportContent
{
    QString ProjectName;
    QString UserName;
    QList<TOutputBlock> Rows;
    PlcSymbolTable InputSymbols;
    QStringList InfoLines;
    std::array<ReportDrawing, 8> LadderPages;
};

class PlcReport
{
public:
    static inline const QString kFooterText = QStringLiteral("ZEMO Q740 Link Software");
    static constexpr int kLadderPageCount = 8;
    static constexpr int kRungsPerPage = 10;
    static constexpr int kPageWidth = 540;  // logical pixels
    static constexpr int kPageHeight = 900;
    static constexpr int kBandHeight = 90;
    // The ladder pages are drawn at this many device pixels per logical pixel: sharp on paper at
    // the size the page's view stretches them to.
    static constexpr qreal kLadderScale = 2.0;

    // Ladder page 1 to 8: rungs 10p - 9 to 10p from the grid's cells, the rails at x 0 and 480,
    // cell i at 60 x i, each rung's number at (20, y + 38), black for odd rungs and red for even.
    // The drawing keeps a copy of the page's cells, so later edits of the grid do not reach it.
    static ReportDrawing LadderPageDrawing(const LadderGridModel &cells, int page, qreal scale = kLadderScale);
    // The same drawn now.
    static QImage DrawLadderPage(const LadderGridModel &cells, int page, qreal scale = kLadderScale);

    // The function table (which leaves edit holding the element described last), the symbols, the
    // project's information lines and the ladder pages, as they stand now.
    static PlcReportContent collect(const PlcState &plc, PlcEditState &edit, const LadderGridModel &cells,
                                    const QStringList &infoLines, qreal scale = kLadderScale);

    // The report description filled with content.
    static ReportDocument document(const PlcReportContent &content);

    // The function table's cell of row for the column key "Function", "Settings" or "Symbol".
    static QString PlcReportGetValue(const QList<TOutputBlock> &rows, int row, const QString &key);
};

} // namespace q740
