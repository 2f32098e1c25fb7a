#pragma once

// The report commands of a monitoring window (the monitor panel's report, the diagnosis window's
// status report, the trend recorder's report): preview and print, the eight exports and the
// e-mail with the report as a PDF attachment, each filling and laying the report out afresh from
// the window as it stands, and the window's "Export / E-Mail" page. The windows differ only in
// their record of texts (and the options the exports start from). Every failure is said; nothing
// ends the window. After the first e-mail, PDF exports of the window open their file.

#include "monitor/WindowReportTexts.h"
#include "platform/ClickRoute.h"
#include "platform/report/ReportCommandRunner.h"
#include "platform/report/ReportFormat.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace q740 {

class ReportExportPage;

class WindowReportCommands : public QObject, public ReportFormatClicks
{
    Q_OBJECT

public:
    // texts: the window's own. prepare: the report filled from the window. prompt, waiter,
    // printDialog: the window's services (the mail waits on waiter for the mail program). owner:
    // the window, parent of the preview and the dialogs.
    WindowReportCommands(WindowReportTexts texts, std::function<ReportDocument()> prepare, IPrompt &prompt,
                         IWaiter &waiter, IPrintDialog &printDialog, QWidget *owner);
    ~WindowReportCommands() override;

    const WindowReportTexts &texts() const { return m_texts; }

    // The "Export / E-Mail" page (with the mail fields where the texts ask for them), its clicks
    // handed here and the mail reading its fields.
    ReportExportPage *buildPage(QWidget *parent = nullptr);
    ReportExportPage *page() const;
    // How the page's clicks (the exports, the mail) run: through the window's line clicks.
    void setClickRoute(ClickRoute::Route route) { m_route.set(std::move(route)); }

    // What the exports start from: picture quality, spreadsheet page breaks, fixed-width HTML
    // (the file, dialog, progress and opening are set for each output); the defaults until set.
    void setExportOptions(const ReportOutputOptions &options) { m_exportOptions = options; }
    // Another print dialog than the one given at the start; the export's options step and the
    // outputs' progress (the window's own dialogs until replaced; null: none).
    void setPrintDialog(IPrintDialog &dialog) { m_runner.setPrintDialog(dialog); }
    void setOptionsDialog(IReportOptionsDialog *dialog) { m_runner.setOptionsDialog(dialog); }
    void setProgress(IReportProgress *progress) { m_runner.setProgress(progress); }
    // Opens an exported file in place of the desktop's viewer (tests); null: the desktop's.
    void setFileOpener(std::function<bool(const QString &fileName)> opener) { m_fileOpener = std::move(opener); }
    // Runs a prepared preview (modally until replaced; tests look at it instead).
    void setRunPreview(std::function<void(ReportPreviewDialog &)> run) { m_runner.setRunPreview(std::move(run)); }
    // Where an export's save dialog starts (the name in the Documents folder until replaced) and
    // what learns of a file written.
    void setFolders(std::function<QString(const QString &name)> propose, std::function<void(const QString &)> written);
    // The file a print offers in its dialog (empty: the printer; none until replaced) and what
    // learns where a print went (its file, empty for a printer).
    void setPrintFiles(std::function<QString(const QString &name)> propose, std::function<void(const QString &)> printed);

    // The report as the next output lays it out (the busy cursor while it is filled).
    ReportDocument prepareReport() const { return m_runner.prepareReport(); }

    ReportOutcome PreviewClick();
    ReportOutcome PrintClick();
    ReportOutcome exportClick(ReportFormat format) override;
    // The report as a PDF at the mail attachment path, then the mail program's compose window with
    // it attached. Returns the mail result code (-2 when the PDF could not be written).
    int CreateMailClick();

    // Set by the first e-mail: later PDF exports open their file.
    bool opensPdfExports() const { return m_openPdfExports; }
    // The attachment an e-mail writes.
    QString attachmentPath() const;

signals:
    void mailStatusChanged(const QString &text);
    // An export was written to a file (the file's name).
    void exportWritten(const QString &fileName);
    // An export or a print went to a file: what to tell the user ("Report written to " the file).
    void outputWritten(const QString &text);

private:
    void setMailStatus(const QString &text);

    WindowReportTexts m_texts;
    ReportCommandRunner m_runner;
    IWaiter &m_waiter;
    QPointer<ReportExportPage> m_page;
    std::unique_ptr<IReportOptionsDialog> m_ownOptions;
    std::unique_ptr<IReportProgress> m_ownProgress;
    ReportOutputOptions m_exportOptions;
    std::function<bool(const QString &)> m_fileOpener;
    ClickRoute m_route;
    std::function<QString(const QString &)> m_propose;
    std::function<void(const QString &)> m_written;
    std::function<QString(const QString &)> m_printProposal;
    std::function<void(const QString &)> m_printed;
    bool m_openPdfExports = false;
};

} // namespace q740
