#pragma once

#include "platform/report/LaidOutReport.h"
#include "platform/report/ReportOutput.h"

namespace q740 {

class IPrompt;

// Writes a laid-out report as a PDF made for printing: 1200 dots per inch, text as text with its
// fonts embedded, pictures at their full resolution, the report's paper; the report's name as
// title. The file is replaced only once every page is written.
class ReportPdfWriter
{
public:
    static inline const QString kCreator = QStringLiteral("ZEMO Q740 Link Software");
    static constexpr int kResolution = 1200;

    // Asks for the file through the prompt service (unless the options say not to), then writes.
    static ReportOutcome exportPdf(const LaidOutReport &report, const ReportOutputOptions &options, IPrompt &prompt);
    // Writes straight to fileName (the e-mail path: no dialog, no question).
    static ReportOutcome write(const LaidOutReport &report, const QString &fileName, const ReportOutputOptions &options);

    static inline const QString kFilter = QStringLiteral("PDF file (*.pdf)");
};

} // namespace q740
