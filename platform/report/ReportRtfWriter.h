#pragma once

#include "platform/report/LaidOutReport.h"
#include "platform/report/ReportOutput.h"

namespace q740 {

struct ReportFlow;

// Writes a laid-out report as RTF from its description: the report's paper and margins, title
// items in reading order, the data as table rows whose header row repeats on every printed page,
// free pages on pages of their own, and a footer with live page and page-count fields.
class ReportRtfWriter
{
public:
    static ReportOutcome write(const LaidOutReport &report, const QString &fileName, const ReportOutputOptions &options);
    static QByteArray toRtf(const ReportFlow &flow);

    static int twips(double mm) { return qRound(mm * 1440.0 / 25.4); }
};

} // namespace q740
