#pragma once

#include "platform/report/LaidOutReport.h"
#include "platform/report/ReportOutput.h"

namespace q740 {

// Writes a laid-out report as a PDF made for printing: 1200 dots per inch, text as text with its
// fonts embedded, pictures at their full resolution, the report's paper; the report's name as
// title. The file is replaced only once every page is written.
class ReportPdfWriter
{
public:
    static inline const QString kCreator = QStringLiteral("ZEMO Q740 Link Software");
    static constexpr int kResolution = 1200;

    // Writes straight to fileName (the e-mail path: no dialog, no question); the export dialog is
    // ReportExport's.
    static ReportOutcome write(const LaidOutReport &report, const QString &fileName, const ReportOutputOptions &options);
};

} // namespace q740
