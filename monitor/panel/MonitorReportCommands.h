#pragma once

// The monitor panel's report commands: the monitor report filled from what the panel shows,
// with its preview, print, exports and e-mail, and the panel's "Export / E-Mail" page.

#include "monitor/panel/MonitorReport.h"
#include "monitor/WindowReportCommands.h"

#include <functional>

namespace q740 {

class MonitorReportCommands : public WindowReportCommands
{
    Q_OBJECT

public:
    static const QString kPreviewHint; // "Monitor Report Preview"
    static const QString kPrintHint;   // "Print Monitor Report"
    static const QString kExportHint;  // "Select format to export monitor status."
    static const QString kMailHint;    // "Click on create e-mail to send the report as a PDF attachment to recipient."
    static const QString kMailOpening; // "Opening e-mail client..."

    // state: what the panel shows when an output starts. owner: the panel.
    MonitorReportCommands(std::function<MonitorReportState()> state, IPrompt &prompt, IWaiter &waiter,
                          IPrintDialog &printDialog, QWidget *owner);

    // The "Export / E-Mail" page with its mail fields, its clicks handed here.
    ReportExportPage *buildPage(QWidget *parent = nullptr);
};

} // namespace q740
