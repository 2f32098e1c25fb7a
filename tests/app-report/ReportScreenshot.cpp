// Shows the main window's parameter page on the built-in tables with the report panel on its
// "Export" page, then on its "E-Mail" page, and the report's preview, and saves a picture of each
// into a folder. For looking at the panel and the report; not a test.
//
//   q740-report-screenshot --out FOLDER

#include "app/MainForm.h"
#include "app/ParameterOverviewAttach.h"
#include "app/ParameterReportAttach.h"
#include "model/ModelEvents.h"
#include "model/TableBuildSequence.h"
#include "model/TableBuilder.h"
#include "model/VarDriveState.h"
#include "model/VarDriveValues.h"
#include "platform/report/QtPrintDialog.h"
#include "platform/report/ReportPreviewDialog.h"
#include "support/screenshot/ScreenshotProgram.h"

#include <QApplication>
#include <QDir>
#include <QStackedWidget>

namespace {

bool save(QWidget &widget, const QString &file)
{
    return q740::test::saveGrab(widget, file, 400);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    q740::test::ScreenshotProgram program(app);
    if (!program.parse(QStringLiteral("folder for the pictures"), QStringLiteral("folder")))
        return 2;
    const QDir folder(program.out());
    q740::QtPrompt &prompt = program.qtPrompt;
    q740::QtPrintDialog printDialog;
    if (!InitializeTableBuilder(prompt))
        return q740::test::tableBuildFailed(LastTableBuildError());

    bool ok = true;
    {
        q740::MainForm window;
        q740::ParameterOverview page(prompt);
        q740::attachParameterOverview(page, window);
        q740::ParameterReportCommands report(prompt, program.waiter, &window, printDialog);
        const LinkState link;
        q740::attachParameterReport(report, window, &page, link);
        page.controller().followModel(StateEvents());
        mainFormState().MainFormReady = true;
        if (!BuildAllTables(1, prompt))
            return 1;
        // Two program values away from their defaults, for the red markers.
        PrmTable &table = Tables().ParameterTable;
        const int column = driveState().ControlModeColumn;
        for (const int row : {15, 16})
            SetParameterValue(table, row, column, GetParameterValue(table, row, column) + 1_cy, true);
        page.controller().Update_Parameter_Table(0, 1, q740::kReportProgram, false);
        projectState().CurrentProjectName = QStringLiteral("Pump station north");
        projectState().ProjectUserName = QStringLiteral("Technician");
        projectState().ProjectInfoLines[0].LINE = QStringLiteral("Two pumps on one line.");
        projectState().ProjectInfoLines[1].LINE = QStringLiteral("Set up in March.");

        window.setMinimumSize(0, 0);
        window.resize(1366, 768);
        window.show();
        window.action(QStringLiteral("btnExport"))->trigger();
        ok = save(window, folder.filePath(QStringLiteral("report-panel-export.png"))) && ok;
        window.reportSelection()->setCurrentIndex(q740::ParameterReportCommands::MailPage);
        ok = save(window, folder.filePath(QStringLiteral("report-panel-mail.png"))) && ok;

        q740::ParameterReportCommands::Hooks reportHooks = report.hooks();
        reportHooks.runPreview = [&](q740::ReportPreviewDialog &preview) {
            preview.resize(1100, 850);
            preview.show();
            ok = save(preview, folder.filePath(QStringLiteral("report-preview.png"))) && ok;
            preview.close();
        };
        report.setHooks(reportHooks);
        report.Preview_reportClick();
    }
    return ok ? 0 : 1;
}
