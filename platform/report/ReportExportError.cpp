/*
 * Builds the export failure message: the fixed text alone, or followed by two carriage returns and
 * the reason when a failed, uncancelled outcome carries one.
 */
#include "platform/report/ReportExportError.h"

namespace q740 {

const QString ReportExportError::kText = QStringLiteral("An error occurred during export of the report !");

QString ReportExportError::text(const ReportOutcome &outcome)
{
    if (!outcome.ok() && outcome.status != ReportStatus::Cancelled && !outcome.text.isEmpty())
        return kText + QStringLiteral("\r\r") + outcome.text;
    return kText;
}

} // namespace q740
