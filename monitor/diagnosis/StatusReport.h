#pragma once

// The status report without its window: the page's description (StatusReport), and the texts
// filled in before it is printed (StatusReportBeforePrint) as a pure function of what the
// diagnosis window shows: its LEDs as "On"/"Off", its labels with their units.

#include "monitor/ReportFill.h"
#include "monitor/WindowReportTexts.h"
#include "monitor/diagnosis/StatusDiagnosisController.h"
#include "platform/report/ReportDocument.h"

#include <QString>

#include <array>

namespace q740 {

// What the report reads of the window: its LEDs and labels (in the order of StatusLedRules and
// StatusLabelRules) and the project and link.
struct StatusReportState
{
    std::array<bool, kStatusLedCount> Leds{};
    std::array<QString, kStatusLabelCount> Labels{};
    ReportHeader Header;

    // The display as the window paints it; a greyed display keeps the texts of its last poll.
    static StatusReportState of(const StatusDisplay &display, const ReportHeader &header);
};

// One filled object and the LED or label it is read from.
struct StatusReportObject
{
    const char *Name;   // the report object
    const char *Source; // the LED ("On"/"Off") or label (its text and unit) of the window
};

class StatusReport
{
public:
    static const QString kName;         // "Status Report"
    static const QString kProposedName; // "Q740PROJECT Status"

    // The diagnosis window's report commands: their file name, hints and page texts; the mail
    // takes the PDF alone.
    static WindowReportTexts commandTexts();

    // The objects filled from the window, in the order the page shows them.
    static const QList<StatusReportObject> &objects();

    // One Letter page: title, date, project and information, the state, then the drive status,
    // signals, faults, digital inputs and outputs and the analog values; the footer with page
    // count and program notice.
    static ReportDocument StatusReportPage();

    // The object texts for the state.
    static ReportFill StatusReportBeforePrint(const StatusReportState &state);

    // StatusReportPage with the state's texts filled in: what every output lays out.
    static ReportDocument prepare(const StatusReportState &state);
};

} // namespace q740
