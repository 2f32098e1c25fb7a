#pragma once

// The parameter report without its widgets: the rows of the view on show (ReportType) prepared in
// ReportColumns, the report's description for the report engine (PrmReport), the texts and
// visibility filled in per report kind (PrmReportBeforePrint) and the cell values asked by the
// data band (PrmReportGetValue). Every output prepares the report afresh, so it always follows the
// last view chosen.

#include "platform/report/ReportDocument.h"

#include <QString>
#include <QStringList>

namespace q740 {

// The drive a comparison read its values from, as the comparison report's "Compare to:" names it.
struct ComparedDrive
{
    QString model;   // the model's text, as the selection's "Series:"
    QString version; // the software version's display text

    // The texts of a scanned model code and software number (the drive's FLASH NO.); empty for a
    // code or number below 0 (no drive answered).
    static ComparedDrive of(int modelCode, int softwareNumber);
};

class ParameterReport
{
public:
    static const QString kFooterText;      // "ZEMO Q740 Link Software"
    static const QString kProposedName;    // "Q740PROJECT Parameters"
    static const QString kDefaultTitle;    // "Parameter Overview"

    // The cell keys of the data band, in ReportColumns order.
    static const QStringList &columnKeys();

    // Fills ReportColumns and ReportRowCount for ReportType from the visible rows of the parameter
    // table; searchText is the grid's search box (the search report only). The columns grow with
    // the rows. The first argument is kept for the callers and not used.
    static void Initialize_Print_Overview(int unused, const QString &searchText);

    // The report's description without data: page, title band, column header, data band and
    // footer, every item named as the texts below fill it in.
    static ReportDocument PrmReport();

    // The colour of a drive value that differs from the program value (the grid marks the cell).
    static const QString kDriveDifferentColor;

    // Fixed texts, project texts and the per-kind title and visibility, for ReportType.
    // infoLines are the lines of the project information text; drive is the compared drive that
    // a comparison report names beside "Compare to:".
    static void PrmReportBeforePrint(ReportDocument &report, const QStringList &infoLines,
                                     const ComparedDrive &drive = {});

    // The value of a data-band variable at a record (counted from 0); names compared without
    // case, any other name (or a record outside the prepared rows) leaves Value as it was.
    static void PrmReportGetValue(const QString &VarName, QString &Value, int record);

    // Whether a prepared row is a group heading (only column 0 filled, underlined bold).
    static bool isHeadingRow(int record);

    // Initialize_Print_Overview, then PrmReport with its data band on the prepared rows and
    // PrmReportBeforePrint: what every output lays out.
    static ReportDocument prepare(const QString &searchText, const QStringList &infoLines,
                                  const ComparedDrive &drive = {});
};

} // namespace q740
