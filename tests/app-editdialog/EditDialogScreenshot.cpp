// Saves a picture of the parameter edit dialog after a value beyond an estimated range was typed
// and Save pressed: the value put back to its limit and the note beside the box. For looking at
// it; not a test.
//
//   q740-editdialog-screenshot --out DIR

#include "app/editdialog/TGroupPrm2.h"
#include "model/TableBuildSequence.h"
#include "model/TableBuilder.h"
#include "model/VarDriveState.h"
#include "platform/IWaiter.h"
#include "platform/MemorySettingsStore.h"
#include "platform/ProgramFont.h"
#include "platform/QtPrompt.h"
#include "platform/Services.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    q740::installProgramFont();
    QCommandLineParser parser;
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("folder for the PNG files"), QStringLiteral("dir"));
    parser.addOption(out);
    parser.process(app);
    if (!parser.isSet(out))
        return 2;

    q740::MemorySettingsStore settings;
    q740::QtPrompt prompt;
    q740::EventLoopWaiter waiter;
    q740::Services::setSettings(&settings);
    q740::Services::setPrompt(&prompt);
    q740::Services::setWaiter(&waiter);
    if (!InitializeTableBuilder() || !BuildAllTables(1))
        return 1;
    int row = 0;
    const TPrmTable &table = Tables().ParameterTable;
    for (int r = 1; r <= table.count() && row == 0; ++r) {
        if (table.row(r)->PARAMETER_ID == QLatin1String("17-02"))
            row = r;
    }

    TGroupPrm2 dialog;
    dialog.FillControls(row, false);
    dialog.show();
    QLineEdit *edit = dialog.PrmEdit().EditBox;
    edit->setFocus();
    edit->setText(QStringLiteral("99999"));
    if (auto *save = dialog.findChild<QPushButton *>(QStringLiteral("SavePrmButton")))
        save->click();
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    const QString file = QDir(parser.value(out)).filePath(QStringLiteral("edit-range-note.png"));
    if (!dialog.grab().save(file)) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}
