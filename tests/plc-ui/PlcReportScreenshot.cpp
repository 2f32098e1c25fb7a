// Saves pictures of the PLC report's preview (pages 1 to 3) of a fixture ladder with an element of
// every kind, and of the editor's information page on a timer and on a comparator. For looking at;
// not a test.
//
//   q740-plc-report-screenshot --out DIR

#include "PlcReportFixture.h"

#include "model/VarDriveState.h"
#include "platform/report/QtPrintDialog.h"
#include "platform/report/ReportPreviewDialog.h"
#include "plc/editor/PLCEDIT2.h"
#include "plc/editor/PLCForm.h"
#include "plc/editor/PlcInformationPage.h"
#include "plc/grid/LadderGrid.h"
#include "plc/report/PlcReportCommands.h"
#include "session/DriveSession.h"
#include "support/screenshot/ScreenshotProgram.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    q740::test::ScreenshotProgram program(app);
    if (!program.parse(QStringLiteral("folder for the pictures"), QStringLiteral("dir"), {}))
        return 2;
    const QDir out(program.out());
    if (!out.mkpath(QStringLiteral(".")))
        return 1;

    projectState().ProjectInfoLines[0].LINE = QStringLiteral("Packing hall, line 2");
    projectState().ProjectInfoLines[1].LINE = QStringLiteral("Commissioned in May");
    q740::DriveSession session(program.waiter, program.prompt());
    PlcState state;
    TPLCEDITFORM2 coilDialog(state, PlcHooks{}, program.prompt());
    PlcFormWindows windows;
    windows.CoilDialog = &coilDialog;
    q740::QtPrintDialog printDialog;
    TPLCForm1 form(session, state, PlcHooks{}, windows, program.prompt(), program.settings, printDialog);
    // The editor starts with an empty ladder; the fixture goes in afterwards, as a file's would.
    q740::test::fillReportLadder(state);
    form.show();

    bool ok = true;
    form.grid().setCurrentCell(11, 7);
    ok = q740::test::saveGrab(form, out.filePath(QStringLiteral("plc-info-timer.png")), 200) && ok;
    form.grid().setCurrentCell(13, 7);
    ok = q740::test::saveGrab(form, out.filePath(QStringLiteral("plc-info-comparator.png")), 200) && ok;

    form.information().reportCommands().setRunPreview([&](q740::ReportPreviewDialog &preview) {
        preview.resize(900, 1000);
        preview.show();
        for (int page = 1; page <= 3; ++page) {
            preview.setCurrentPage(page);
            ok = q740::test::saveGrab(preview, out.filePath(QStringLiteral("plc-report-page%1.png").arg(page)), 300) && ok;
        }
        preview.close();
    });
    form.information().PrintLogicClick();
    return ok ? 0 : 1;
}
