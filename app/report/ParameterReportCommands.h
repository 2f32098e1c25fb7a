#pragma once

// The parameter report's outputs and the report panel of the main window: preview, print, the
// eight exports and the e-mail with the report as a PDF attachment, each preparing the report
// from the view on show first (run as every report's commands run); the panel (ReportSelection)
// with its "Overview", "Export" and "E-Mail" pages. Messages go through the prompt service, the
// printer is chosen through the print-dialog service, so every output runs offscreen in tests.

#include "platform/OutputFolders.h"
#include "platform/ClickRoute.h"
#include "app/report/ParameterReport.h"
#include "platform/report/ReportCommandRunner.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportFormat.h"
#include "platform/report/ReportOutcome.h"

#include <QObject>
#include <QPointer>
#include <QStackedWidget>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace q740 {

class IPrintDialog;
class IPrompt;
class ISettingsStore;
class IReportOptionsDialog;
class IReportProgress;
class IWaiter;
class ReportPreviewDialog;

class ParameterReportCommands : public QObject, public ReportFormatClicks
{
    Q_OBJECT

public:
    static const QString kExportHint;    // "Select export format to export parameter overview."
    static const QString kMailHint;      // "Click on create e-mail to send ..."
    static const QString kMailOpening;   // "Opening e-mail client..."
    static const QString kMailProgram;   // "Opening email program..."
    static constexpr int kPanelHeight = 80;
    static constexpr int kMailPanelHeight = 224;
    enum PanelPage { OverviewPage = 0, ExportPage = 1, MailPage = 2 };

    // What the report asks of the window around it; an empty hook gives nothing.
    struct Hooks
    {
        std::function<void()> showParameterScreen;
        std::function<QString()> searchText;      // the grid's search box
        std::function<QStringList()> infoLines;   // the project information text
        // The drive the last comparison read (a comparison report names it); empty: none.
        std::function<ComparedDrive()> comparedDrive;
        // Runs a prepared preview (modally in the program); tests look at it instead.
        std::function<void(ReportPreviewDialog &)> runPreview;
    };

    // prompt, waiter, printDialog: the report's messages, the wait for the mail program and the
    // print dialog.
    ParameterReportCommands(IPrompt &prompt, IWaiter &waiter, QWidget *owner, IPrintDialog &printDialog);
    ~ParameterReportCommands() override;

    void setHooks(Hooks hooks);
    const Hooks &hooks() const { return m_hooks; }
    // The export dialog's options step (none when null) and the progress of long outputs.
    void setOptionsDialog(IReportOptionsDialog *dialog) { m_runner.setOptionsDialog(dialog); }
    void setProgress(IReportProgress *progress) { m_runner.setProgress(progress); }
    // Where exports and prints to a file start and are remembered (none: the Documents folder).
    void setSettings(ISettingsStore *store) { m_folders = OutputFolders(store); }
    const OutputFolders &outputFolders() const { return m_folders; }

    // Builds the three pages into the panel; it is hidden and 80 pixels high.
    void attachPanel(QStackedWidget *panel);
    // How the panel's export and mail buttons run: through the main window's line clicks.
    void setClickRoute(ClickRoute::Route route) { m_route.set(std::move(route)); }
    QStackedWidget *panel() const { return m_panel; }
    QPushButton *exportButton(ReportFormat format) const;
    QPushButton *mailButton() const { return m_mailButton; }
    QLabel *mailStatus() const { return m_mailStatus; }
    QLineEdit *mailTo() const { return m_mailTo; }
    QLineEdit *mailSubject() const { return m_mailSubject; }
    QPlainTextEdit *mailMessage() const { return m_mailMessage; }

    // The report as the next output would lay it out.
    ReportDocument prepareReport() const;

    // ---- Outputs ----
    ReportOutcome Preview_reportClick();
    ReportOutcome print_reportClick();
    ReportOutcome exportClick(ReportFormat format) override;
    // The report as a PDF in the mail folder, then the mail program's compose window with it
    // attached. Returns the mail result code (-2 when the PDF could not be written).
    int CreateMailClick();

    // ---- Commands of the ribbon and the panel ----
    void btnEmailClick();
    void btnPreviewClick();
    void btnPrintClick();
    void btnExportClick();
    // The "Close" buttons: the panel is hidden.
    void cxButton1Click();
    void ReportSelectionChange();
    // ShowParameterScreen and ShowWelcomeScreen put the panel back on its first page.
    void resetPanelPage();

    // The status line's text after an export or a print to a file: where it was written.
    static QString writtenText(const QString &fileName);

signals:
    void mailStatusChanged(const QString &text);
    // An output was written to a file; text says where (for the status bar).
    void outputWritten(const QString &text);
    // An export or print failed (its message said why): where the last output went is no longer
    // what the user has just asked for.
    void outputFailed();

private:
    // What the report is prepared from: the hooks' answers (without a hook: no search text, the
    // project's information, no compared drive).
    QString searchText() const;
    QStringList infoLines() const;
    ComparedDrive comparedDrive() const;
    void setMailStatus(const QString &text);
    QWidget *buildExportPage();
    QWidget *buildMailPage();

    IWaiter &m_waiter;
    Hooks m_hooks;
    ReportCommandRunner m_runner;
    QPointer<QStackedWidget> m_panel;
    QList<QPushButton *> m_exportButtons;
    QPushButton *m_mailButton = nullptr;
    ClickRoute m_route;
    QLabel *m_mailStatus = nullptr;
    QLineEdit *m_mailTo = nullptr;
    QLineEdit *m_mailSubject = nullptr;
    QPlainTextEdit *m_mailMessage = nullptr;
    OutputFolders m_folders;
};

} // namespace q740
