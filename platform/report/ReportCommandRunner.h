#pragma once

// The one way a report's commands run, for every window that has a report: the report is filled
// under the busy cursor and laid out afresh for each command; then the preview, the print through
// the print dialog, an export through its save dialog, or the mail with the report as a PDF
// attachment. Each failure is said through the prompt here (a failed preview in the same words
// for every report); a cancelled dialog is no failure and says nothing. What a window does with a
// file written (remember its folder, say where it went) stays the window's.

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportOutcome.h"
#include "platform/report/ReportOutput.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QWidget;

namespace q740 {

class IPrintDialog;
class IPrompt;
class IReportOptionsDialog;
class IReportProgress;
class IWaiter;
class ReportPreviewDialog;

class ReportCommandRunner
{
public:
    static const QString kPreviewFailed; // "The report could not be shown: ", then the reason
    static const QString kNoMailStatus;  // "-", the mail status when no mail is being made

    // What a mail takes: the attachment to write, the status texts shown in turn once it is
    // written, the parts handed to the mail program (empty: none), the button disabled meanwhile
    // (none when null) and what shows the status.
    struct Mail
    {
        QString attachment;
        QStringList opening;
        QString subject;
        QString body;
        QString to;
        QAbstractButton *button = nullptr;
        std::function<void(const QString &text)> status;
    };

    // prepare: the report as the window stands. prompt, printDialog: the window's services.
    // owner: parent of the preview and the print dialog.
    ReportCommandRunner(std::function<ReportDocument()> prepare, IPrompt &prompt, IPrintDialog &printDialog,
                        QWidget *owner);

    void setPrintDialog(IPrintDialog &dialog) { m_printDialog = &dialog; }
    // The export's options step and the outputs' progress (null: none, until set).
    void setOptionsDialog(IReportOptionsDialog *dialog) { m_optionsDialog = dialog; }
    void setProgress(IReportProgress *progress) { m_progress = progress; }
    // Runs a prepared preview (modally until replaced; tests and screenshots look at it instead).
    void setRunPreview(std::function<void(ReportPreviewDialog &)> run) { m_runPreview = std::move(run); }
    // The words before the reason when an export did not write its file; empty (until set): the
    // export error every report window shows.
    void setExportFailed(const QString &lead) { m_exportFailed = lead; }

    // The report as the next command lays it out.
    ReportDocument prepareReport() const;

    // The preview (printing from it); a report that cannot be laid out says why and shows none.
    ReportOutcome preview();
    // The print dialog offering printFile (empty: the printer), then the pages. On success the
    // outcome's file is the one printed to (empty for a printer).
    ReportOutcome print(const QString &printFile);
    // The save dialog, the format's options and the question before replacing files, then the
    // file: options give the proposed name and what the window starts from.
    ReportOutcome exportReport(ReportFormat format, ReportOutputOptions options);
    // The report as a PDF at the mail's attachment, then the mail program's compose window with it
    // attached (waiting on waiter for the mail program). Returns the mail result code, -2 when the
    // PDF could not be written.
    int mail(IWaiter &waiter, const Mail &mail);

    // What a failed preview says.
    static QString previewFailedText(const ReportOutcome &outcome);
    // What an export that did not write its file says.
    QString exportFailedText(const ReportOutcome &outcome) const;

private:
    void sayFailure(const ReportOutcome &outcome, const QString &text) const;

    std::function<ReportDocument()> m_prepare;
    IPrompt &m_prompt;
    IPrintDialog *m_printDialog;
    QPointer<QWidget> m_owner;
    IReportOptionsDialog *m_optionsDialog = nullptr;
    IReportProgress *m_progress = nullptr;
    std::function<void(ReportPreviewDialog &)> m_runPreview;
    QString m_exportFailed;
};

} // namespace q740
