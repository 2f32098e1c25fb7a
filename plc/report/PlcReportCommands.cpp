#include "plc/report/PlcReportCommands.h"

#include "platform/IPrompt.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportLayouter.h"
#include "platform/report/ReportPreviewDialog.h"
#include "platform/report/ReportProgressDialog.h"

#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>

namespace q740 {

namespace {

QString documentsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder.isEmpty() || !QDir(folder).exists() ? QDir::homePath() : folder;
}

// The busy cursor while the report is filled, back however the fill ends.
class BusyCursor
{
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

PlcReportCommands::PlcReportCommands(std::function<ReportDocument()> prepare, IPrompt &prompt,
                                     IPrintDialog &printDialog, QWidget *owner)
    : m_prepare(std::move(prepare))
    , m_prompt(prompt)
    , m_printDialog(printDialog)
    , m_owner(owner)
    , m_folder(documentsFolder())
    , m_ownProgress(std::make_unique<ReportProgressDialog>(owner))
    , m_progress(m_ownProgress.get())
{
}

PlcReportCommands::~PlcReportCommands() = default;

ReportOutcome PlcReportCommands::PrintLogicClick()
{
    ReportDocument document;
    {
        const BusyCursor busy;
        document = m_prepare();
    }
    ReportPreviewDialog preview(document, {}, m_printDialog, m_prompt, m_owner);
    const ReportOutcome outcome = preview.prepare();
    if (!outcome.ok()) {
        m_prompt.error(kPreviewFailed + outcome.text);
        return outcome;
    }
    if (m_runPreview)
        m_runPreview(preview);
    else
        preview.exec();
    // A print from the preview that failed was said by the preview itself.
    return outcome;
}

ReportOutcome PlcReportCommands::PDFFormatClick()
{
    ReportLayoutResult laid;
    {
        const BusyCursor busy;
        laid = ReportLayouter::layout(m_prepare());
    }
    ReportOutcome outcome = laid.outcome;
    if (outcome.ok()) {
        ReportOutputOptions options;
        options.proposedName = QDir(m_folder).filePath(kProposedName);
        options.askOverwrite = true;
        options.openAfterwards = false;
        options.progress = m_progress;
        outcome = ReportExport::exportReport(ReportFormat::Pdf, laid.report, options, m_prompt);
    }
    if (!outcome.ok() && outcome.status != ReportStatus::Cancelled)
        m_prompt.error(kExportFailed + outcome.text);
    return outcome;
}

} // namespace q740
