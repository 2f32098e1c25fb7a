/*
 * Builds the monitor panel's report commands on the shared window report commands. The constructor
 * gives the base the proposed report name, the mail-opening text and a preparer that turns the
 * panel's state into a monitor report each time an output starts. buildPage makes the "Export /
 * E-Mail" page and attaches it here.
 */
#include "monitor/panel/MonitorReportCommands.h"

#include "monitor/ReportExportPage.h"

namespace q740 {

const QString MonitorReportCommands::kPreviewHint = QStringLiteral("Monitor Report Preview");
const QString MonitorReportCommands::kPrintHint = QStringLiteral("Print Monitor Report");
const QString MonitorReportCommands::kExportHint = QStringLiteral("Select format to export monitor status.");
const QString MonitorReportCommands::kMailHint =
    QStringLiteral("Click on create e-mail to send the report as a PDF attachment to recipient.");
const QString MonitorReportCommands::kMailOpening = QStringLiteral("Opening e-mail client...");

MonitorReportCommands::MonitorReportCommands(std::function<MonitorReportState()> state, IPrompt &prompt,
                                             IWaiter &waiter, IPrintDialog &printDialog, QWidget *owner)
    : WindowReportCommands({MonitorReport::kProposedName, kMailOpening, true},
                           [state = std::move(state)] { return MonitorReport::prepare(state ? state() : MonitorReportState()); },
                           prompt, waiter, printDialog, owner)
{
}

ReportExportPage *MonitorReportCommands::buildPage(QWidget *parent)
{
    auto *page = new ReportExportPage({kExportHint, kMailHint, true}, parent);
    // Attaching ties the page's export and mail clicks to these commands before the page is handed
    // back.
    attachPage(page);
    return page;
}

} // namespace q740
