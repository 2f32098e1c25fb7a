/*
 * Connects the status report to the shared report commands. The constructor hands
 * WindowReportCommands the proposed file name, the mail-opening text and a builder that prepares
 * the report from the current state each time it runs. buildPage makes the export page with the
 * export and mail hints and attaches it.
 */
#include "monitor/diagnosis/StatusReportCommands.h"

#include "monitor/ReportExportPage.h"

namespace q740 {

const QString StatusReportCommands::kPreviewHint = QStringLiteral("Status Report Preview");
const QString StatusReportCommands::kPrintHint = QStringLiteral("Print Status Report");
const QString StatusReportCommands::kExportHint = QStringLiteral("Select format to export the drive status.");
const QString StatusReportCommands::kMailHint =
    QStringLiteral("Click on create e-mail to send the status report as a PDF attachment.");
const QString StatusReportCommands::kMailOpening = QStringLiteral("Opening email client...");

StatusReportCommands::StatusReportCommands(std::function<StatusReportState()> state, IPrompt &prompt,
                                           IWaiter &waiter, IPrintDialog &printDialog, QWidget *owner)
    : WindowReportCommands({StatusReport::kProposedName, kMailOpening, false},
                           [state = std::move(state)] { return StatusReport::prepare(state ? state() : StatusReportState()); },
                           prompt, waiter, printDialog, owner)
{
}

ReportExportPage *StatusReportCommands::buildPage(QWidget *parent)
{
    auto *page = new ReportExportPage({kExportHint, kMailHint, false}, parent);
    // The page is attached to these commands before it is returned to the caller.
    attachPage(page);
    return page;
}

} // namespace q740
