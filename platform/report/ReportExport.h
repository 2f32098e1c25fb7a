#pragma once

#include "platform/report/LaidOutReport.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportOutput.h"

namespace q740 {

class IPrompt;

// The one way into every export format: the export dialog (unless the caller skips it), then the
// format's writer. Failures come back as outcomes with their reason; nothing half-written is left.
class ReportExport
{
public:
    // With askOverwrite, asks once before replacing any of the files the export writes.
    static ReportOutcome exportReport(ReportFormat format, const LaidOutReport &report,
                                      const ReportOutputOptions &options, IPrompt &prompt);
    // The files an export to fileName writes: one, or a picture per page.
    static QStringList targetFiles(ReportFormat format, const LaidOutReport &report, const QString &fileName,
                                   const ReportOutputOptions &options);
    // Writes straight to fileName with the options as they are (no dialog, no question).
    static ReportOutcome write(ReportFormat format, const LaidOutReport &report, const QString &fileName,
                               const ReportOutputOptions &options);
};

} // namespace q740
