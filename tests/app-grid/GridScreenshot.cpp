// Shows the main window's parameter page on the built-in tables, with a group selected, a few
// program values changed and a comparison against a drive that differs in a few values, and saves
// a picture of it. For looking at the tree and grid; not a test.
//
//   q740-grid-screenshot --out grid.png [--version N] [--model CODE] [--group "02:"] [--no-compare]

#include "app/MainForm.h"
#include "app/ParameterOverviewAttach.h"
#include "foundation/KroShared.h"
#include "model/ModelEvents.h"
#include "model/TableBuildSequence.h"
#include "model/TableBuilder.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveState.h"
#include "model/VarDriveValues.h"
#include "model/VersionDefinitions.h"
#include "support/screenshot/ScreenshotProgram.h"

#include <QApplication>
#include <QTableView>
#include <QTreeView>

namespace {

// Finds the table row whose PARAMETER_ID equals id by a linear scan over rows 1 to count, skipping
// rows that are null. It returns 0 when nothing matches, so callers can use it as the condition of
// an if with an initializer.
int rowOf(const QString &id)
{
    const PrmTable &table = Tables().ParameterTable;
    // Table rows are numbered from 1, so the scan runs to count inclusive and never looks at row
    // 0.
    for (int row = 1; row <= table.count(); ++row)
        if (table.row(row) && table.row(row)->PARAMETER_ID == id)
            return row;
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    q740::test::ScreenshotProgram program(app);
    // The default of -1 is not a real index; any negative value is replaced below by the table's
    // LastFlashVersionIndex.
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("software-version index"),
                                     QStringLiteral("index"), QStringLiteral("-1"));
    const QCommandLineOption model(QStringLiteral("model"), QStringLiteral("drive model code"),
                                   QStringLiteral("code"), QStringLiteral("37"));
    const QCommandLineOption group(QStringLiteral("group"), QStringLiteral("caption start of the group node"),
                                   QStringLiteral("text"), QStringLiteral("02:"));
    const QCommandLineOption noCompare(QStringLiteral("no-compare"), QStringLiteral("no drive column"));
    // Parsed below by splitting at 'x'; the default 1366x768 gives a width of 1366 and a height of
    // 768.
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("WxH"), QStringLiteral("size"),
                                  QStringLiteral("1366x768"));
    // Exits with 2 when the command line cannot be parsed, so it can be told apart from a failed
    // grab (1) or success (0).
    if (!program.parse(QStringLiteral("PNG file"), QStringLiteral("file"), {version, model, group, noCompare, size}))
        return 2;
    const QCommandLineParser &parser = program.arguments();

    // The table builder has to be initialised before BuildAllTables can be called further down.
    if (!InitializeTableBuilder(program.prompt()))
        return q740::test::tableBuildFailed(LastTableBuildError());

    // The window and page live in the inner block, so they are destroyed before main returns
    // result.
    int result = 0;
    {
        q740::MainForm window;
        q740::ParameterOverview page(program.prompt());
        q740::attachParameterOverview(page, window);
        q740::ParameterOverviewController &overview = page.controller();
        // Makes the overview follow the model's state events.
        overview.followModel(StateEvents());
        // While MainFormReady is false the controller ignores tree selections, so it is set before
        // a group node is selected below.
        mainFormState().MainFormReady = true;

        int index = parser.value(version).toInt();
        if (index < 0)
            index = Tables().LastFlashVersionIndex;
        DriveState &drive = driveState();
        drive.SoftwareVersionIndex = index;
        drive.DriveModelCode = parser.value(model).toInt();
        // The model index is stored one lower than the value FindModelIndex returns.
        drive.DriveModelIndex = FindModelIndex(drive.DriveModelCode, 1) - 1;
        // Runs after the version index and model code are set, so the tables are built for that
        // drive. A failure returns from inside the block, and the window is destroyed on the way
        // out.
        if (!BuildAllTables(1, program.prompt()))
            return q740::test::tableBuildFailed(LastTableBuildError());

        // A few program values away from their defaults.
        PrmTable &table = Tables().ParameterTable;
        // Program values are read and written in the column of the current control mode.
        const int column = drive.ControlModeColumn;
        // An identifier that is not in the table gives row 0 and is skipped, so a table without
        // one of these rows still produces a picture.
        for (const char *id : {"02-01", "02-03", "00-14"}) {
            if (const int row = rowOf(QString::fromLatin1(id)))
                SetParameterValue(table, row, column, GetParameterValue(table, row, column) + 1_cy, true);
        }
        // Without --no-compare, the drive column is filled so that the comparison report has
        // something to show.
        if (!parser.isSet(noCompare)) {
            // The drive holds the program's values except in two rows.
            for (int row = 1; row <= table.count(); ++row)
                table.row(row)->Value_Index[kDriveValueColumn] = table.row(row)->Value_Index[size_t(column)];
            for (const char *id : {"02-02", "02-05"}) {
                if (const int row = rowOf(QString::fromLatin1(id)))
                    table.row(row)->Value_Index[kDriveValueColumn] += 2_cy;
            }
            // Fills the grid as a comparison report; Show_drive_setting_overview then reveals the
            // drive columns, which stay hidden until a comparison is shown.
            overview.Update_Parameter_Table(0, 1, q740::kReportComparison, true);
            overview.Show_drive_setting_overview();
        } else {
            // Program report only, with the drive columns left hidden.
            overview.Update_Parameter_Table(0, 1, q740::kReportProgram, false);
        }

        // Checks only the root's direct children. The first one whose caption starts with the
        // --group text is chosen; with the default "02:" that is the first node captioned "02:…".
        const q740::ParameterGroupTreeModel &tree = *overview.treeModel();
        const QModelIndex root = tree.rootIndex();
        for (int i = 0; i < tree.rowCount(root); ++i) {
            const QModelIndex node = tree.index(i, 0, root);
            if (node.data().toString().startsWith(parser.value(group))) {
                // Setting the current index does not run the controller's click handler, so
                // ParameterGroupTreeClick is called directly to filter the grid to that group.
                window.parameterGroupTree()->setCurrentIndex(node);
                overview.ParameterGroupTreeClick();
                break;
            }
        }

        // "1366x768" splits into "1366" and "768". A missing part gives an empty string from
        // value(), which converts to 0.
        const QStringList wh = parser.value(size).split(u'x');
        // Clears the minimum size so the resize can make the window smaller than its layout would
        // otherwise allow.
        window.setMinimumSize(0, 0);
        window.resize(wh.value(0).toInt(), wh.value(1).toInt());
        window.ShowParameterScreen();
        window.show();
        // With focus on the grid, the selected row is drawn in its active highlight colours in the
        // picture.
        window.parameterGrid()->setFocus();
        window.parameterGrid()->selectRow(2);
        // A failed grab or save makes the program return 1.
        if (!q740::test::saveGrab(window, program.out(), 600))
            result = 1;
    }
    return result;
}
