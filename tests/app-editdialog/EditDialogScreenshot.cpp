// Saves a picture of the parameter edit dialog after a value beyond an estimated range was typed
// and Save pressed: the value put back to its limit and the note beside the box. For looking at
// it; not a test.
//
//   q740-editdialog-screenshot --out DIR

#include "app/editdialog/TGroupPrm2.h"
#include "model/TableBuildSequence.h"
#include "model/TableBuilder.h"
#include "model/VarDriveState.h"
#include "support/screenshot/ScreenshotProgram.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    q740::test::ScreenshotProgram program(app, false);
    if (!program.parse(QStringLiteral("folder for the PNG files"), QStringLiteral("dir")))
        return 2;
    if (!InitializeTableBuilder(program.prompt()) || !BuildAllTables(1, program.prompt()))
        return 1;
    int row = 0;
    const PrmTable &table = Tables().ParameterTable;
    for (int r = 1; r <= table.count() && row == 0; ++r) {
        if (table.row(r)->PARAMETER_ID == QLatin1String("17-02"))
            row = r;
    }

    TGroupPrm2 dialog(nullptr, program.prompt());
    dialog.FillControls(row, false);
    dialog.show();
    QLineEdit *edit = dialog.PrmEdit().EditBox;
    edit->setFocus();
    edit->setText(QStringLiteral("99999"));
    if (auto *save = dialog.findChild<QPushButton *>(QStringLiteral("SavePrmButton")))
        save->click();
    const QString file = QDir(program.out()).filePath(QStringLiteral("edit-range-note.png"));
    return q740::test::saveGrab(dialog, file, 300) ? 0 : 1;
}
