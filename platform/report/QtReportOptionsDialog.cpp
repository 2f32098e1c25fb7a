/*
 * Runs the export options dialog modally and copies its edited options back only when accepted; a
 * cancel leaves the caller's options untouched.
 */
#include "platform/report/QtReportOptionsDialog.h"

#include "platform/report/ReportExportDialog.h"

namespace q740 {

bool QtReportOptionsDialog::edit(ReportFormat format, int pageCount, ReportOutputOptions &options)
{
    ReportExportDialog dialog(format, pageCount, options, m_prompt, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    options = dialog.options();
    return true;
}

} // namespace q740
