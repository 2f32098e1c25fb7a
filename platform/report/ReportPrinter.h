#pragma once

#include "platform/report/LaidOutReport.h"
#include "platform/report/ReportOutcome.h"

class QPrinter;
class QWidget;

namespace q740 {

class IPrintDialog;
class IReportProgress;

// Prints a laid-out report: the print dialog first (cancel prints nothing and changes nothing),
// then the chosen pages at the printer's own resolution. The progress ends however the print
// does. A print to a file puts the file in place only when the whole document is written: one
// that fails or is cancelled leaves an older file of that name whole, and a failure says why.
class ReportPrinter
{
public:
    // Prints on printer after the dialog; the printer is set to the report's paper first.
    static ReportOutcome print(const LaidOutReport &report, IPrintDialog &dialog, QPrinter &printer,
                               QWidget *parent = nullptr, IReportProgress *progress = nullptr);
    // The same on the system's default printer.
    static ReportOutcome print(const LaidOutReport &report, IPrintDialog &dialog, QWidget *parent = nullptr,
                               IReportProgress *progress = nullptr);
    // The pages straight onto a printer that is already set up (the preview's print button, tests).
    static ReportOutcome printPages(const LaidOutReport &report, QPrinter &printer, IReportProgress *progress = nullptr);
    // Sets the printer's paper, orientation and document name from the report.
    static void preparePrinter(const LaidOutReport &report, QPrinter &printer);
};

} // namespace q740
