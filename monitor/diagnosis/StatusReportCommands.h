#pragma once

// The diagnosis window's report commands: the status report filled from what the window shows,
// with its preview, print, exports and e-mail (the PDF alone), and the window's "Export / E-Mail"
// page.

#include "monitor/diagnosis/StatusReport.h"
#include "monitor/WindowReportCommands.h"

#include <functional>

namespace q740 {

class StatusReportCommands : public WindowReportCommands
{
    Q_OBJECT

public:
    static const QString kPreviewHint; // "Status Report Preview"
    static const QString kPrintHint;   // "Print Status Report"
    static const QString kExportHint;
    static const QString kMailHint;
    static const QString kMailOpening; // "Opening email client..."

    // state: what the window shows when an output starts. owner: the window.
    StatusReportCommands(std::function<StatusReportState()> state, IPrompt &prompt, IWaiter &waiter,
                         IPrintDialog &printDialog, QWidget *owner);

    // The "Export / E-Mail" page without mail fields, its clicks handed here.
    ReportExportPage *buildPage(QWidget *parent = nullptr);
};

} // namespace q740
