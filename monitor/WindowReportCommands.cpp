#include "monitor/WindowReportCommands.h"

#include "monitor/ReportExportPage.h"
#include "platform/IPrompt.h"
#include "platform/OutputFolders.h"
#include "platform/OutlookMail.h"
#include "platform/report/QtReportOptionsDialog.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportExportError.h"
#include "platform/report/ReportLayouter.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/report/ReportPreviewDialog.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/ReportProgressDialog.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>

namespace q740 {

namespace {

const QString kNoMailStatus = QStringLiteral("-");

// The busy cursor while a report is filled, back however the fill ends.
class BusyCursor
{
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

QString documentsPath(const QString &name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(name);
}

} // namespace

WindowReportCommands::WindowReportCommands(Setup setup, std::function<ReportDocument()> prepare, IPrompt &prompt,
                                           IWaiter &waiter, IPrintDialog &printDialog, QWidget *owner)
    : m_setup(std::move(setup))
    , m_prepare(std::move(prepare))
    , m_prompt(prompt)
    , m_waiter(waiter)
    , m_owner(owner)
    , m_printDialog(&printDialog)
    , m_propose(documentsPath)
{
    m_ownOptions = std::make_unique<QtReportOptionsDialog>(this->prompt(), owner);
    m_ownProgress = std::make_unique<ReportProgressDialog>(owner);
    m_optionsDialog = m_ownOptions.get();
    m_progress = m_ownProgress.get();
}

WindowReportCommands::~WindowReportCommands() = default;

void WindowReportCommands::attachPage(ReportExportPage *page)
{
    m_page = page;
    if (!page)
        return;
    connect(page, &ReportExportPage::exportRequested, this, [this](ReportFormat format) { exportClick(format); });
    connect(page, &ReportExportPage::mailRequested, this, [this] { CreateMailClick(); });
}

ReportExportPage *WindowReportCommands::page() const
{
    return m_page;
}

void WindowReportCommands::setFolders(std::function<QString(const QString &)> propose,
                                      std::function<void(const QString &)> written)
{
    m_propose = propose ? std::move(propose) : std::function<QString(const QString &)>(documentsPath);
    m_written = std::move(written);
}

void WindowReportCommands::setPrintFiles(std::function<QString(const QString &)> propose,
                                         std::function<void(const QString &)> printed)
{
    m_printProposal = std::move(propose);
    m_printed = std::move(printed);
}

ReportDocument WindowReportCommands::prepareReport() const
{
    const BusyCursor busy;
    return m_prepare ? m_prepare() : ReportDocument();
}

ReportOutcome WindowReportCommands::PreviewClick()
{
    ReportPreviewDialog preview(prepareReport(), {}, printDialog(), prompt(), m_owner);
    const ReportOutcome outcome = preview.prepare();
    if (!outcome.ok()) {
        prompt().error(outcome.text);
        return outcome;
    }
    if (m_runPreview)
        m_runPreview(preview);
    else
        preview.exec();
    return outcome;
}

ReportOutcome WindowReportCommands::PrintClick()
{
    const ReportLayoutResult laid = ReportLayouter::layout(prepareReport());
    ReportOutcome outcome = laid.outcome;
    if (outcome.ok()) {
        QPrinter printer(QPrinter::HighResolution);
        if (m_printProposal)
            printer.setOutputFileName(m_printProposal(m_setup.proposedName + QStringLiteral(".pdf")));
        outcome = ReportPrinter::print(laid.report, printDialog(), printer, m_owner, m_progress);
        if (outcome.ok()) {
            if (m_printed)
                m_printed(printer.outputFileName());
            if (!printer.outputFileName().isEmpty())
                emit outputWritten(OutputFolders::writtenText(printer.outputFileName()));
        }
    }
    // A print that failed says why; a cancelled dialog is no failure.
    if (!outcome.ok() && outcome.status != ReportStatus::Cancelled)
        prompt().error(outcome.text);
    return outcome;
}

ReportOutcome WindowReportCommands::exportClick(ReportFormat format)
{
    const ReportLayoutResult laid = ReportLayouter::layout(prepareReport());
    ReportOutcome outcome = laid.outcome;
    if (outcome.ok()) {
        ReportOutputOptions options = m_setup.exportOptions;
        options.showSaveDialog = true;
        options.proposedName = m_propose(m_setup.proposedName);
        options.progress = m_progress;
        options.optionsDialog = m_optionsDialog;
        options.askOverwrite = true;
        options.openAfterwards = format == ReportFormat::Pdf && m_openPdfExports;
        options.fileOpener = m_fileOpener;
        outcome = ReportExport::exportReport(format, laid.report, options, prompt());
        if (outcome.ok() && !outcome.fileName.isEmpty()) {
            if (m_written)
                m_written(outcome.fileName);
            emit exportWritten(outcome.fileName);
            emit outputWritten(OutputFolders::writtenText(outcome.fileName));
        }
    }
    // A file that was not written never looks exported; a cancelled dialog is no failure.
    if (!outcome.ok() && outcome.status != ReportStatus::Cancelled)
        prompt().error(ReportExportError::text(outcome));
    return outcome;
}

QString WindowReportCommands::attachmentPath() const
{
    return MailAttachmentPath(m_setup.proposedName + QStringLiteral(".pdf"));
}

int WindowReportCommands::CreateMailClick()
{
    QPushButton *button = m_page ? m_page->mailButton() : nullptr;
    if (button)
        button->setEnabled(false);
    int result = -2;
    const ReportLayoutResult laid = ReportLayouter::layout(prepareReport());
    const QString attachment = attachmentPath();
    ReportOutcome written = laid.outcome;
    if (written.ok()) {
        ReportOutputOptions options;
        options.showSaveDialog = false;
        options.proposedName = attachment;
        options.progress = m_progress;
        written = ReportPdfWriter::write(laid.report, attachment, options);
    }
    if (written.ok()) {
        setMailStatus(m_setup.mailOpening);
        QString subject;
        QString body;
        QString to;
        if (m_setup.mailFields && m_page) {
            subject = m_page->mailSubject() ? m_page->mailSubject()->text() : QString();
            body = m_page->mailBody() ? m_page->mailBody()->toPlainText() : QString();
            to = m_page->mailTo() ? m_page->mailTo()->text().trimmed() : QString();
        }
        result = SendMapiMail(m_waiter, prompt(), subject, body, attachment, QString(), QString(), QString(), QString(),
                              to);
    } else if (written.status != ReportStatus::Cancelled) {
        // Without its attachment the mail would go out empty; say why instead.
        prompt().error(ReportExportError::text(written));
    }
    setMailStatus(kNoMailStatus);
    if (button)
        button->setEnabled(true);
    m_openPdfExports = true;
    return result;
}

void WindowReportCommands::setMailStatus(const QString &text)
{
    if (m_page && m_page->mailStatus()) {
        m_page->mailStatus()->setText(text);
        m_page->mailStatus()->repaint();
    }
    emit mailStatusChanged(text);
}

} // namespace q740
