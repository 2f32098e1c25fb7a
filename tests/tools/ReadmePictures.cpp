// Makes the README's pictures from the program as it starts for a user (its own start-up, settings
// held in memory, nothing of the user's read or written), and writes them into a folder;
// scripts/help-pictures.sh builds and runs it. Not a test:
//
//   q740-readme-pictures --out DIR
//
//   main-window.png         the main window after a start without a drive
//   compare-with-drive.png  the parameter overview after "Compare to Q740" against a drive
//                           simulator started here on 127.0.0.1: the program's settings were read
//                           from the drive, three of them away from their defaults (red), and the
//                           drive's acceleration time 2 was changed at its keypad since (yellow)
//
// The window has the size of a common laptop screen, 1366x768. Its heartbeat LED is shown lit
// (it blinks with each answer of the drive). A message box of any kind is answered with its
// escape button and ends the program with 1: the picture would show something other than the
// state described here. Each picture is taken once what it shows has arrived (the window active
// with its first control in focus; the drive's values read, compared and marked in the grid),
// however long that takes; when it has not arrived within a minute, the program names the picture
// and what is missing and ends with 1.

#include "app/MainForm.h"
#include "app/MainFormLifecycle.h"
#include "app/ProgramRun.h"
#include "app/Q740Application.h"
#include "app/RibbonIds.h"
#include "app/StartupSequence.h"
#include "app/WelcomePage.h"
#include "app/WindowRegistry.h"
#include "app/grid/ParameterGridModel.h"
#include "bench/BenchSim.h"
#include "foundation/instruments/Led.h"
#include "model/VarDriveDisplay.h"
#include "model/VarDriveState.h"
#include "platform/MemorySettingsStore.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/update/UpdateSettings.h"
#include "session/DriveSession.h"
#include "support/screenshot/ScreenshotProgram.h"

#include <QAbstractButton>
#include <QAction>
#include <QBrush>
#include <QColor>
#include <QCommandLineParser>
#include <QDir>
#include <QEventLoop>
#include <QMessageBox>
#include <QTableView>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

using namespace q740;

const QSize kWindowSize(1366, 768);

// Runs the event loop until arrived() holds; false, with a message naming the picture and what did
// not arrive, when it does not hold within the limit.
bool awaitArrival(const char *picture, const QString &what, const std::function<bool()> &arrived)
{
    return test::awaitArrival("q740-readme-pictures", picture, what, arrived);
}

bool savePicture(QWidget &window, const QDir &out, const char *name)
{
    const QString path = out.filePath(QLatin1String(name));
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "q740-readme-pictures: cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s (%dx%d)\n", qPrintable(path), window.width(), window.height());
    std::fflush(stdout);
    return true;
}

// Every message box that comes up is printed and answered with its escape button (the commands
// then end as the user's No, Abort or Cancel ends them), and counted.
class MessageWatch
{
public:
    MessageWatch()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            ++count;
            std::fprintf(stderr, "q740-readme-pictures: a message came up: %s\n", qPrintable(box->text()));
            box->reject();
        });
        m_timer.start(100);
    }
    int count = 0;

private:
    QTimer m_timer;
};

// A setting of the drive: its parameter, the simulator's command that sets its register (0xGGII)
// to a value in the register's units, and the value as the parameter overview shows it.
struct DriveSetting
{
    const char *number;
    const char *command;
    const char *shown;
};

const DriveSetting kDriveSettings[] = {
    {"00-02", "set 1 0x0002 1", "1"},           // Main Run Command Selection: external control
    {"00-14", "set 1 0x000E 125", "12.5 sec."}, // Acceleration Time 1
    {"00-15", "set 1 0x000F 333", "33.3 sec."}, // Deceleration Time 1
};
const DriveSetting kChangedAtKeypad = {"00-16", "set 1 0x0010 77", "7.7 sec."}; // Acceleration Time 2
// Acceleration time 2 as the program read it, before the keypad's change: its default.
const char *const kReadBeforeKeypad = "10.0 sec.";

// The program's setting of a parameter ("00-14") as the overview shows it; empty when the
// parameter table has no such row.
QString programSetting(const char *number)
{
    const PrmTable &table = Tables().ParameterTable;
    for (int row = 0; row < table.count(); ++row) {
        const PRM_REC *record = table.row(row);
        if (!record || record->PARAMETER_ID != QLatin1String(number) || !ParameterGridModel::isOverviewRow(table, row))
            continue;
        parameter_info program;
        BuildParameterInfo(*record, pivActive, program);
        return ShownValueText(program);
    }
    return {};
}

// A parameter's cell in the overview grid as the window draws it: its text and its mark, the
// background that says it differs (none: no mark).
struct GridCell
{
    QString text;
    QColor mark;

    bool operator==(const GridCell &) const = default;
};

// The cell of a parameter ("00-14") in column; an empty text and no mark when the grid shows no
// such row.
GridCell gridCell(const QTableView &grid, const char *number, ParameterGridModel::Column column)
{
    const QAbstractItemModel *model = grid.model();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        if (model->index(row, ParameterGridModel::ParameterNumber).data().toString() != QLatin1String(number))
            continue;
        const QModelIndex cell = model->index(row, column);
        const QVariant background = cell.data(Qt::BackgroundRole);
        return {cell.data().toString(), background.isValid() ? background.value<QBrush>().color() : QColor()};
    }
    return {};
}

bool comparePicture(MainForm &window, DriveSession &session, MainFormLifecycle &lifecycle, ISettingsStore &store,
                    const QDir &out)
{
    QStringList commands;
    for (const DriveSetting &setting : kDriveSettings)
        commands << QLatin1String(setting.command);
    bench::BenchSimulator sim;
    if (!sim.startTcpUnit(commands)) {
        std::fprintf(stderr, "q740-readme-pictures: the drive simulator did not start\n");
        return false;
    }
    bench::writeLoopbackTcpLink(store, sim.tcpPort());
    if (!session.GoOnlineWithoutWindow()) {
        std::fprintf(stderr, "q740-readme-pictures: the drive simulator does not answer\n");
        return false;
    }
    // The LED lit, as it is after each answer of the drive.
    lifecycle.setHeartbeatEnabled(false);

    window.action(QString::fromLatin1(RibbonId::kReadFromDrive))->trigger();
    // The keypad's change comes after the read: the program holds the drive's settings first. The
    // read puts the values it got into the program's column at its end, all at once: the three
    // settings there mean it has ended, acceleration time 2 read at its default with them.
    const bool read = awaitArrival("compare-with-drive.png", "the program's settings read from the drive", [] {
        for (const DriveSetting &setting : kDriveSettings) {
            if (programSetting(setting.number) != QLatin1String(setting.shown))
                return false;
        }
        return true;
    });
    if (!read) {
        session.close();
        return false;
    }
    sim.command(QLatin1String(kChangedAtKeypad.command));
    // "Compare to Q740" is on the EDIT tab.
    RibbonBar &ribbon = *window.ribbon();
    for (int i = 0; i < ribbon.pageCount(); ++i) {
        if (ribbon.page(i) == ribbon.pageByTitle(QStringLiteral("EDIT")))
            ribbon.setCurrentIndex(i);
    }
    window.action(QString::fromLatin1(RibbonId::kCompareToDrive))->trigger();
    window.heartbeat()->show();
    window.heartbeat()->setLit(true);
    // What the picture shows, once the comparison has drawn it: the drive's columns beside the
    // program's, the three settings the same in both and marked red in the program's (away from
    // their defaults), acceleration time 2 at the value read in the program's column and at the
    // keypad's value in the drive's, marked yellow (the drive differs), and the LED lit.
    using P = ParameterGridModel;
    const QTableView &grid = *window.parameterGrid();
    const QColor red = P::kModifiedBackground;
    const QColor yellow = P::kDriveDifferentBackground;
    const QString driveColumn =
        QStringLiteral("the drive's settings in the overview, marked (%1 at %2 from the keypad, yellow)")
            .arg(QLatin1String(kChangedAtKeypad.number), QLatin1String(kChangedAtKeypad.shown));
    const bool compared = awaitArrival("compare-with-drive.png", driveColumn, [&] {
        if (grid.isColumnHidden(P::DriveSetting) || grid.isColumnHidden(P::Description2) || !window.heartbeat()->isLit())
            return false;
        for (const DriveSetting &setting : kDriveSettings) {
            const QString shown = QLatin1String(setting.shown);
            if (gridCell(grid, setting.number, P::WORKVALUE) != GridCell{shown, red}
                || gridCell(grid, setting.number, P::DriveSetting) != GridCell{shown, QColor()})
                return false;
        }
        return gridCell(grid, kChangedAtKeypad.number, P::WORKVALUE)
                   == GridCell{QLatin1String(kReadBeforeKeypad), QColor()}
            && gridCell(grid, kChangedAtKeypad.number, P::DriveSetting)
                   == GridCell{QLatin1String(kChangedAtKeypad.shown), yellow};
    });
    const bool saved = compared && savePicture(window, out, "compare-with-drive.png");
    session.close();
    return saved;
}

} // namespace

int main(int argc, char *argv[])
{
    Q740Application app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("folder for the pictures"),
                                       QStringLiteral("dir"));
    parser.addOption(outOption);
    parser.addHelpOption();
    parser.process(app);
    if (!parser.isSet(outOption)) {
        std::fprintf(stderr, "--out is required\n");
        return 2;
    }
    const QDir out(parser.value(outOption));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "q740-readme-pictures: cannot make %s\n", qPrintable(out.path()));
        return 1;
    }

    // The settings after the first start, without the update notice.
    MemorySettingsStore settings;
    UpdateSettings update(settings);
    update.setFirstTimeStartId(update.server().startKey);
    update.setUpdateNotification(false);
    // The scan before a transfer shows no window of its results (an option of the program).
    settings.writeText(QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SETUP\\PRG"), QStringLiteral("L12"), QStringLiteral("0"));

    MessageWatch messages;
    ProgramRun run(app, settings);
    MainForm *window = run.start({});
    if (!window)
        return 1;
    window->show();
    window->setMinimumSize(0, 0);
    window->resize(kWindowSize);
    // The window active, its first control ("New Project") in focus and framed.
    const QAbstractButton *firstControl = window->welcomePage()->hotSpot(WelcomePage::NewProject);
    bool ok = awaitArrival("main-window.png", "the active window with \"New Project\" in focus",
                           [&] { return window->isActiveWindow() && firstControl->hasFocus(); });
    ok = ok && savePicture(*window, out, "main-window.png");

    WindowRegistry &windows = run.startup().windows();
    ok = comparePicture(*window, windows.session(), *windows.lifecycle(), settings, out) && ok;
    if (messages.count > 0) {
        std::fprintf(stderr, "q740-readme-pictures: %d message(s) came up; the pictures may not show what they should\n",
                     messages.count);
        return 1;
    }
    return ok ? 0 : 1;
}
