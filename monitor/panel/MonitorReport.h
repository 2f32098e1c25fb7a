#pragma once

// The monitor report without its window: the page's description (MONREPORT), and the texts
// filled in before it is printed (MONREPORTBeforePrint) as a pure function of what the monitor
// panel shows, so every output (preview, print, exports, e-mail) lays out the panel as it stands.

#include "monitor/ReportFill.h"
#include "monitor/WindowReportTexts.h"
#include "platform/report/ReportDocument.h"

#include <QString>

#include <array>

namespace q740 {

// One meter as the report names it: the texts of its signal and node boxes and its value display.
struct MonitorReportMeter
{
    QString Signal;
    QString Node;
    double Value = 0.0;
    int Precision = 0;
    QString Units; // the unit text, without a leading blank
};

struct MonitorReportState
{
    std::array<MonitorReportMeter, 4> Meters;
    bool MultiDrop = false;
    ReportHeader Header;
};

class MonitorReport
{
public:
    static const QString kName;         // "Monitor Report"
    static const QString kProposedName; // "Q740PROJECT Monitor"

    // The monitor panel's report commands: their file name, hints and page texts; the mail takes
    // the page's recipient, subject and message.
    static WindowReportTexts commandTexts();

    // One Letter page: the framed title band with the project, the information lines, the table
    // of the four meters and the panel's state; the footer with page count and program notice.
    static ReportDocument MONREPORT();

    // The object texts for the state: the signal, value and (in multi-drop mode) node of each
    // meter, the "Network Node" heading shown only in multi-drop mode, the project, the
    // information lines joined by line breaks, the state and the footer.
    static ReportFill MONREPORTBeforePrint(const MonitorReportState &state);

    // A value as the report prints it: the display's number in the program's number format with
    // thousands separators and the display's decimals, a blank and the unit.
    static QString valueText(const MonitorReportMeter &meter);

    // MONREPORT with the state's texts filled in: what every output lays out.
    static ReportDocument prepare(const MonitorReportState &state);
};

} // namespace q740
