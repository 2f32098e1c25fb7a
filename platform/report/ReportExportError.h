#pragma once

#include "platform/report/ReportOutcome.h"

#include <QString>

namespace q740 {

// The message every report window shows when an export did not write its file, so a file that
// was not written never looks exported.
class ReportExportError
{
public:
    static const QString kText; // "An error occurred during export of the report !"

    // kText, with the reason: why the file could not be written (a full disk, a read-only folder)
    // or why the report could not be laid out (a missing font, margins that leave no room).
    static QString text(const ReportOutcome &outcome);
};

} // namespace q740
