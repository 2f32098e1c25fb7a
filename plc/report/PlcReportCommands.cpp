/*
 * Connects the PLC report's two menu commands to one shared command runner. The constructor gives
 * the runner its progress window and its export-failure prefix. The preview command hands over
 * directly, and the PDF command proposes a file name inside the current folder.
 */
#include "plc/report/PlcReportCommands.h"

#include "platform/OutputFolders.h"
#include "platform/report/ReportProgressDialog.h"

#include <QDir>

namespace q740 {

PlcReportCommands::PlcReportCommands(std::function<ReportDocument()> prepare, IPrompt &prompt,
                                     IPrintDialog &printDialog, QWidget *owner)
    : m_runner(std::move(prepare), prompt, printDialog, owner)
    , m_folder(OutputFolders::documentsFolder())
    , m_ownProgress(std::make_unique<ReportProgressDialog>(owner))
{
    // m_ownProgress owns this window; setProgress can later point the runner elsewhere or at none.
    m_runner.setProgress(m_ownProgress.get());
    m_runner.setExportFailed(kExportFailed);
}

PlcReportCommands::~PlcReportCommands() = default;

ReportOutcome PlcReportCommands::PrintLogicClick()
{
    return m_runner.preview();
}

ReportOutcome PlcReportCommands::PDFFormatClick()
{
    ReportOutputOptions options;
    // With the default folder this is the Documents folder joined with "Q740PROJECT PLC"; no
    // extension is added here.
    options.proposedName = QDir(m_folder).filePath(kProposedName);
    options.openAfterwards = false;
    return m_runner.exportReport(ReportFormat::Pdf, options);
}

} // namespace q740
