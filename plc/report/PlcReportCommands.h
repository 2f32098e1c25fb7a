#pragma once

// The PLC editor's report commands: the preview (printing from it) and the PDF export with its
// save dialog proposing "Q740PROJECT PLC", the question before replacing a file and the progress;
// the exported file is not opened. The report is filled and laid out afresh for each command, run
// as every report's commands run. A failure is said with the engine's reason; a cancelled dialog
// writes and shows nothing.

#include "platform/report/ReportCommandRunner.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportOutcome.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace q740 {

class IPrintDialog;
class IPrompt;
class IReportProgress;
class ReportPreviewDialog;

class PlcReportCommands
{
public:
    static inline const QString kProposedName = QStringLiteral("Q740PROJECT PLC");
    static inline const QString kExportFailed = QStringLiteral("The PLC report could not be exported: ");

    // prepare: the report as the window stands. owner: parent of the preview and the progress.
    PlcReportCommands(std::function<ReportDocument()> prepare, IPrompt &prompt, IPrintDialog &printDialog,
                      QWidget *owner);
    ~PlcReportCommands();

    // "Print PLC Report" and "Preview/Print".
    ReportOutcome PrintLogicClick();
    // "PDF Format".
    ReportOutcome PDFFormatClick();

    // Runs a prepared preview (modally until replaced; tests and screenshots look at it instead).
    void setRunPreview(std::function<void(ReportPreviewDialog &)> run) { m_runner.setRunPreview(std::move(run)); }
    // The folder the save dialog starts in (the Documents folder until replaced).
    void setFolder(const QString &folder) { m_folder = folder; }
    // The export's progress (the owner's progress window until replaced; null: none).
    void setProgress(IReportProgress *progress) { m_runner.setProgress(progress); }

private:
    ReportCommandRunner m_runner;
    QString m_folder;
    std::unique_ptr<IReportProgress> m_ownProgress;
};

} // namespace q740
