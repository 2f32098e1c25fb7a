/*
 * Connects one window's report commands to a ReportCommandRunner. The constructor hands the runner
 * the window's own options and progress dialogs. buildPage routes the export page's clicks through
 * the click route to exportClick and CreateMailClick. Each command runs the runner, then tells the
 * optional callbacks and the signals which file was written. Save dialogs start from the name in
 * the Documents folder until setFolders replaces it. After any e-mail, later PDF exports open
 * their file.
 */
#include "monitor/WindowReportCommands.h"

#include "monitor/ReportExportPage.h"
#include "platform/OutputFolders.h"
#include "platform/OutlookMail.h"
#include "platform/report/QtReportOptionsDialog.h"
#include "platform/report/ReportProgressDialog.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace q740 {

namespace {

// The default proposal joins the bare name onto the Documents folder; setFolders falls back to it
// when given an empty function.
QString documentsPath(const QString &name)
{
    return QDir(OutputFolders::documentsFolder()).filePath(name);
}

} // namespace

WindowReportCommands::WindowReportCommands(WindowReportTexts texts, std::function<ReportDocument()> prepare,
                                           IPrompt &prompt, IWaiter &waiter, IPrintDialog &printDialog, QWidget *owner)
    : m_texts(std::move(texts))
    , m_runner(std::move(prepare), prompt, printDialog, owner)
    , m_waiter(waiter)
    , m_ownOptions(std::make_unique<QtReportOptionsDialog>(prompt, owner))
    , m_ownProgress(std::make_unique<ReportProgressDialog>(owner))
    , m_propose(documentsPath)
{
    // The runner is given plain pointers only; the unique_ptr members own these two dialogs.
    m_runner.setOptionsDialog(m_ownOptions.get());
    m_runner.setProgress(m_ownProgress.get());
}

WindowReportCommands::~WindowReportCommands() = default;

ReportExportPage *WindowReportCommands::buildPage(QWidget *parent)
{
    auto *page = new ReportExportPage({m_texts.exportHint, m_texts.mailHint, m_texts.mailFields}, parent);
    // m_page is a QPointer, so page() and the mail read null once the page has been deleted.
    m_page = page;
    connect(page, &ReportExportPage::exportRequested, this, [this](ReportFormat format) {
        // The entries are indexed by the format's enum value, so their order follows ReportFormat;
        // each name is what the click route runs that export under.
        static constexpr const char *kExportClicks[] = {"ExportPdf", "ExportXls", "ExportRtf", "ExportHtml",
                                                        "ExportJpg", "ExportGif", "ExportBmp", "ExportTiff"};
        m_route.run(kExportClicks[int(format)], [this, format] { exportClick(format); });
    });
    connect(page, &ReportExportPage::mailRequested, this,
            [this] { m_route.run("CreateMail", [this] { CreateMailClick(); }); });
    return page;
}

ReportExportPage *WindowReportCommands::page() const
{
    return m_page;
}

void WindowReportCommands::setFolders(std::function<QString(const QString &)> propose,
                                      std::function<void(const QString &)> written)
{
    // An empty propose restores documentsPath instead of leaving m_propose empty, because
    // exportClick calls it without a check.
    m_propose = propose ? std::move(propose) : std::function<QString(const QString &)>(documentsPath);
    m_written = std::move(written);
}

void WindowReportCommands::setPrintFiles(std::function<QString(const QString &)> propose,
                                         std::function<void(const QString &)> printed)
{
    m_printProposal = std::move(propose);
    m_printed = std::move(printed);
}

ReportOutcome WindowReportCommands::PreviewClick()
{
    return m_runner.preview();
}

ReportOutcome WindowReportCommands::PrintClick()
{
    // For a proposed name of "Report", the print proposal function is asked about "Report.pdf".
    // Without that function the proposal is empty.
    const QString proposal =
        m_printProposal ? m_printProposal(m_texts.proposedName + QStringLiteral(".pdf")) : QString();
    const ReportOutcome outcome = m_runner.print(proposal);
    if (outcome.ok()) {
        if (m_printed)
            m_printed(outcome.fileName);
        // A print that went to a printer has an empty file name: m_printed still hears of it, but
        // no written text is emitted.
        if (!outcome.fileName.isEmpty())
            emit outputWritten(OutputFolders::writtenText(outcome.fileName));
    }
    return outcome;
}

ReportOutcome WindowReportCommands::exportClick(ReportFormat format)
{
    // A copy, so that the per-output fields set below never stick to the window's export options.
    ReportOutputOptions options = m_exportOptions;
    options.proposedName = m_propose(m_texts.proposedName);
    // Only PDF exports open afterwards, and only once an e-mail has set m_openPdfExports.
    options.openAfterwards = format == ReportFormat::Pdf && m_openPdfExports;
    options.fileOpener = m_fileOpener;
    const ReportOutcome outcome = m_runner.exportReport(format, options);
    // A successful export without a file name reports nothing to the callback or the signals.
    if (outcome.ok() && !outcome.fileName.isEmpty()) {
        if (m_written)
            m_written(outcome.fileName);
        emit exportWritten(outcome.fileName);
        emit outputWritten(OutputFolders::writtenText(outcome.fileName));
    }
    return outcome;
}

QString WindowReportCommands::attachmentPath() const
{
    return MailAttachmentPath(m_texts.proposedName + QStringLiteral(".pdf"));
}

int WindowReportCommands::CreateMailClick()
{
    ReportCommandRunner::Mail mail;
    mail.attachment = attachmentPath();
    mail.opening = QStringList{m_texts.mailOpening};
    // The fields are read only when the texts ask for them and the page still exists; each widget
    // is null-checked, and the recipient is trimmed.
    if (m_texts.mailFields && m_page) {
        mail.subject = m_page->mailSubject() ? m_page->mailSubject()->text() : QString();
        mail.body = m_page->mailBody() ? m_page->mailBody()->toPlainText() : QString();
        mail.to = m_page->mailTo() ? m_page->mailTo()->text().trimmed() : QString();
    }
    mail.button = m_page ? m_page->mailButton() : nullptr;
    mail.status = [this](const QString &text) { setMailStatus(text); };
    const int result = m_runner.mail(m_waiter, mail);
    // Set whatever code the mail returned, including a failed PDF.
    m_openPdfExports = true;
    return result;
}

void WindowReportCommands::setMailStatus(const QString &text)
{
    if (m_page && m_page->mailStatus()) {
        m_page->mailStatus()->setText(text);
        // repaint paints at once instead of on a later event-loop pass, so the text shows while
        // the mail call is still running.
        m_page->mailStatus()->repaint();
    }
    emit mailStatusChanged(text);
}

} // namespace q740
