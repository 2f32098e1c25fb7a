#pragma once

#include "platform/report/LaidOutReport.h"
#include "platform/report/ReportOutput.h"

namespace q740 {

// Writes a laid-out report as a spreadsheet (.xlsx) with libxlsxwriter: one worksheet with the title lines, then the column header (bold,
// repeated on printed pages) and one row per data row. Cells keep the texts the report shows, mixed
// styles as rich strings; headings are merged across the row; pictures sit at their place. With
// spreadsheetPageBreaks each laid-out page ends with an empty line and a page break; otherwise rows
// run on.
class ReportXlsxWriter
{
public:
    static ReportOutcome write(const LaidOutReport &report, const QString &fileName, const ReportOutputOptions &options);

    // Excel column widths are in characters of the default font: about 7 pixels at 96 per inch.
    static double columnWidthChars(double mm) { return mm * 96.0 / 25.4 / 7.0; }
    static constexpr double kRowHeightPixels = 20.0; // Excel's default row height (15 points)
};

} // namespace q740
