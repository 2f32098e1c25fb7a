#pragma once

// The trend report without its window: the one page's description (TrendReportPage), and the
// texts, colours and picture filled in before it is printed (TrendReportBeforePrint) as a pure
// function of what the trend recorder shows, so every output (preview, print, exports, e-mail)
// lays out the chart and its signals as they stand.

#include "monitor/ReportFill.h"
#include "monitor/WindowReportTexts.h"
#include "monitor/trendfile/TrendFileFormat.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportOutput.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>

namespace q740 {

// One signal slot as the report names it.
struct TrendReportSlot
{
    QString Signal;      // the text of its signal box
    QColor Colour;       // its swatch
    QString CursorValue; // its read-out label ("1: 50.00 Hz")
    QString Node;        // the text of its node box
};

struct TrendReportState
{
    std::array<TrendReportSlot, kTrendSignalCount> Slots;
    // The chart shows its cursor: the read-outs are the values under it.
    bool CursorMode = false;
    bool MultiDrop = false;
    // The chart's picture; null when it could not be had (the picture is then left out).
    QImage Chart;
    // The information lines are the "Report Info" text's, not the project's.
    ReportHeader Header;
};

class TrendReport
{
public:
    static const QString kName;         // "Monitor Report", the page's name
    static const QString kTitle;        // "Trend Report"
    static const QString kProposedName; // "Q740PROJECT Trend"
    static const QString kChartFile;    // "TRDCHART.PNG"
    static const QSize kChartSize;      // 750 x 275 pixels

    // The trend recorder's report commands: their file name, hints and page texts; the mail
    // takes the PDF alone.
    static WindowReportTexts commandTexts();
    // What its exports start from: high picture quality, spreadsheet page breaks, fixed-width
    // HTML.
    static ReportOutputOptions exportOptions();

    // One Letter page: the heading with the project, state and information, the chart under
    // "Trend Chart", the six signals with their colours and cursor values, and the node column
    // (kept hidden); the footer with page count and program notice.
    static ReportDocument TrendReportPage();

    // The objects filled for the state: the six signals and swatches, the cursor values only in
    // cursor mode, the node memos (their texts in multi-drop mode, hidden always), the chart
    // picture (hidden without one), the project, the information lines each ended by a line
    // break, the state and the footer.
    static ReportFill TrendReportBeforePrint(const TrendReportState &state);

    // TrendReportPage with the state filled in: what every output lays out.
    static ReportDocument prepare(const TrendReportState &state);

    // The lines of the "Report Info" text as its memo holds them (a last line break ends the
    // last line rather than starting an empty one).
    static QStringList reportInfoLines(const QString &text);
};

} // namespace q740
