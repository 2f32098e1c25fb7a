/*
 * Runs a report window's commands; each first asks the stored prepare function for a fresh report
 * under a busy cursor, then lays it out (the preview through its own prepare step) and hands it to
 * the preview, the printer, the export path, or the PDF writer and mail program. Failures go
 * through sayFailure. The print dialog, options step, progress and preview runner are read at each
 * command, so a setter takes effect on the next one.
 */
#include "platform/report/ReportCommandRunner.h"

#include "platform/IPrompt.h"
#include "platform/OutlookMail.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportExportError.h"
#include "platform/report/ReportLayouter.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportPreviewDialog.h"
#include "platform/report/ReportPrinter.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPrinter>

namespace q740 {

const QString ReportCommandRunner::kPreviewFailed = QStringLiteral("The report could not be shown: ");
const QString ReportCommandRunner::kNoMailStatus = QStringLiteral("-");

namespace {

// The busy cursor while a report is filled, back however the fill ends.
class BusyCursor
{
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    // Restores on every exit from the scope, including an exception from the prepare function, so
    // each override is matched by one restore.
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

ReportCommandRunner::ReportCommandRunner(std::function<ReportDocument()> prepare, IPrompt &prompt,
                                         IPrintDialog &printDialog, QWidget *owner)
    : m_prepare(std::move(prepare))
    , m_prompt(prompt)
    , m_printDialog(&printDialog)
    , m_owner(owner)
{
}

ReportDocument ReportCommandRunner::prepareReport() const
{
    const BusyCursor busy;
    // An empty prepare function yields a default ReportDocument, which the callers then lay out
    // like any other.
    return m_prepare ? m_prepare() : ReportDocument();
}

QString ReportCommandRunner::previewFailedText(const ReportOutcome &outcome)
{
    return kPreviewFailed + outcome.text;
}

QString ReportCommandRunner::exportFailedText(const ReportOutcome &outcome) const
{
    // Empty lead: the shared export error text; otherwise the lead with the outcome's own reason
    // appended.
    return m_exportFailed.isEmpty() ? ReportExportError::text(outcome) : m_exportFailed + outcome.text;
}

void ReportCommandRunner::sayFailure(const ReportOutcome &outcome, const QString &text) const
{
    // Success and a cancelled dialog both stay silent; every other status reaches the user as an
    // error.
    if (!outcome.ok() && outcome.status != ReportStatus::Cancelled)
        m_prompt.error(text);
}

ReportOutcome ReportCommandRunner::preview()
{
    ReportPreviewDialog preview(prepareReport(), {}, *m_printDialog, m_prompt, m_owner);
    const ReportOutcome outcome = preview.prepare();
    if (!outcome.ok()) {
        sayFailure(outcome, previewFailedText(outcome));
        return outcome;
    }
    // A set runner replaces the modal exec, so tests can look at the prepared dialog without
    // blocking.
    if (m_runPreview)
        m_runPreview(preview);
    else
        preview.exec();
    // A print from the preview that failed was said by the preview itself.
    return outcome;
}

ReportOutcome ReportCommandRunner::print(const QString &printFile)
{
    const ReportLayoutResult laid = ReportLayouter::layout(prepareReport());
    ReportOutcome outcome = laid.outcome;
    if (outcome.ok()) {
        QPrinter printer(QPrinter::HighResolution);
        // An empty printFile leaves the printer's own output, so the dialog starts on a physical
        // printer.
        if (!printFile.isEmpty())
            printer.setOutputFileName(printFile);
        outcome = ReportPrinter::print(laid.report, *m_printDialog, printer, m_owner, m_progress);
        // Read after printing because the dialog may have changed or cleared the output file; a
        // printer gives an empty name.
        if (outcome.ok())
            outcome.fileName = printer.outputFileName();
    }
    sayFailure(outcome, outcome.text);
    return outcome;
}

ReportOutcome ReportCommandRunner::exportReport(ReportFormat format, ReportOutputOptions options)
{
    const ReportLayoutResult laid = ReportLayouter::layout(prepareReport());
    ReportOutcome outcome = laid.outcome;
    if (outcome.ok()) {
        // Whatever the caller passed, an export from here always shows the save dialog and asks
        // before replacing, using this runner's progress and options step.
        options.showSaveDialog = true;
        options.askOverwrite = true;
        options.progress = m_progress;
        options.optionsDialog = m_optionsDialog;
        outcome = ReportExport::exportReport(format, laid.report, options, m_prompt);
    }
    // A file that was not written never looks exported.
    sayFailure(outcome, exportFailedText(outcome));
    return outcome;
}

int ReportCommandRunner::mail(IWaiter &waiter, const Mail &mail)
{
    // A guarded pointer, so a button destroyed while the mail program is awaited is not touched
    // again.
    const QPointer<QAbstractButton> button = mail.button;
    const auto status = [&mail](const QString &text) {
        if (mail.status)
            mail.status(text);
    };
    if (button)
        button->setEnabled(false);
    // Stays -2 unless the mail is handed to the mail program, which happens only once the PDF is
    // written.
    int result = -2;
    const ReportLayoutResult laid = ReportLayouter::layout(prepareReport());
    ReportOutcome written = laid.outcome;
    if (written.ok()) {
        ReportOutputOptions options;
        options.showSaveDialog = false;
        options.proposedName = mail.attachment;
        options.progress = m_progress;
        written = ReportPdfWriter::write(laid.report, mail.attachment, options);
    }
    if (written.ok()) {
        for (const QString &text : mail.opening)
            status(text);
        result = SendMapiMail(waiter, m_prompt, mail.subject, mail.body, mail.attachment, QString(), QString(),
                              QString(), QString(), mail.to);
    } else {
        // Without its attachment the mail would go out empty; say why instead.
        sayFailure(written, ReportExportError::text(written));
    }
    // Reset and re-enabled on both paths, after a sent mail or a failed write alike.
    status(kNoMailStatus);
    if (button)
        button->setEnabled(true);
    return result;
}

} // namespace q740
