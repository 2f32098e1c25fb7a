#pragma once

#include <QString>

namespace q740 {

enum class ReportStatus {
    Done,
    Cancelled,   // the user cancelled a dialog or the progress; nothing was written or printed
    FontMissing, // a font of the report is not installed
    CannotWrite, // the target could not be written; an older file of that name is whole
    Failed,      // anything else, with its reason
};

// What a report output (layout, print, PDF, export) ended with. Outputs never throw; the caller
// decides which message to show.
struct ReportOutcome
{
    ReportStatus status = ReportStatus::Done;
    QString text;     // the reason, for anything but Done
    QString fileName; // the file written, when there is one

    bool ok() const { return status == ReportStatus::Done; }
    static ReportOutcome done(const QString &fileName = {}) { return {ReportStatus::Done, {}, fileName}; }
    static ReportOutcome cancelled(const QString &text = QStringLiteral("Cancelled."))
    {
        return {ReportStatus::Cancelled, text, {}};
    }
    static ReportOutcome failed(ReportStatus status, const QString &text) { return {status, text, {}}; }
};

} // namespace q740
