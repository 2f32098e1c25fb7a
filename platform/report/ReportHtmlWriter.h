#pragma once

#include "platform/report/LaidOutReport.h"
#include "platform/report/ReportOutput.h"

namespace q740 {

struct ReportFlow;

// Writes a laid-out report as one self-contained UTF-8 HTML file, from its description rather
// than from pictures: title items in reading order, the data as one table with its header once,
// free pages after it, the footer line at the end. Pictures are embedded as PNG data; nothing is
// loaded from elsewhere and there is no script.
class ReportHtmlWriter
{
public:
    static ReportOutcome write(const LaidOutReport &report, const QString &fileName, const ReportOutputOptions &options);
    // The document of the pages a flow holds; fixedWidth gives columns in pixels from the page width.
    static QString toHtml(const ReportFlow &flow, bool fixedWidth);
};

} // namespace q740
