// The main window's drive commands in the running program against the drive simulator, each
// started from its button: writing all parameters (question, scan, version and model check, the
// blocks on the wire, the event text, the status bar), reading all (drive column, program column,
// grid), a drive of another model (two questions, model-dependent rows left out), "Go!" on node 12
// of a multi-drop line found by the network scan, the comparison's colours, the factory reset and
// the backup offered after going online.

#include "CommandsSimFixture.h"

#include "app/grid/ParameterGridModel.h"
#include "app/RibbonIds.h"
#include "link/NetworkTreeComboSink.h"
#include "model/FileDrive.h"
#include "model/InitModeController.h"
#include "platform/ribbon/TreeComboBox.h"

#include <QCursor>
#include <QGuiApplication>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QStandardItemModel>

namespace q740::test {
namespace {

using B = PromptButton;

// The program starts offline here, so the write must bring the link up by itself.
TEST_F(CommandsSim, WriteAllFromTheRibbon)
{
    startProgram();
    startDrive();
    // The first three number rows that do not depend on the model; the assert guards against a
    // table with fewer.
    const QList<int> rows = plainNumberRows(false).mid(0, 3);
    ASSERT_EQ(rows.size(), 3);
    QList<quint16> words;
    // Only the program changes; the drive still holds its defaults, so each expected word can show
    // up only through the write.
    for (int row : rows)
        words << setToMaximum(row);

    // Offline: the write goes online with the saved settings, without the link window.
    prompt.expect(QStringLiteral("Overwrite Q740 settings?"), B::Yes);
    // The checks run right after the press, so the whole command has ended by the time it returns.
    press(RibbonId::kWriteToDrive);

    EXPECT_TRUE(linkState().DriveOnline);
    const QList<SimRequest> requests = newRequests();
    ASSERT_FALSE(requests.isEmpty());
    // The scan: software number and model, then the transfer: running state, then the blocks.
    QStringList reads;
    // Function 3 is the Modbus holding-register read; addresses are formatted in hex with no
    // prefix, so 0xD01 appears as "d01".
    for (const SimRequest &r : requests)
        if (r.function == 3)
            reads << QString::number(r.address, 16);
    EXPECT_TRUE(reads.contains(QStringLiteral("d01")) && reads.contains(QStringLiteral("d00"))) << reads.join(" ").toStdString();
    // Function 16 is the Modbus multiple-register write.
    const QList<SimRequest> writes = withFunction(requests, 16);
    ASSERT_GT(writes.size(), 20);
    for (const SimRequest &w : writes) {
        // Every block carries at most 13 registers, goes to unit 1 and gets a normal reply from
        // the simulator.
        EXPECT_LE(w.count, 13);
        EXPECT_EQ(w.unit, 1);
        EXPECT_EQ(w.action, QStringLiteral("reply"));
    }
    // Each changed row's register now holds exactly the word computed from the program's maximum.
    for (qsizetype i = 0; i < rows.size(); ++i)
        EXPECT_EQ(driveRegister(1, rows[i]), words[i]) << params().row(rows[i])->PARAMETER_ID.toStdString();
    EXPECT_TRUE(events.contains(QStringLiteral("Transmitted parameters to Q740"))) << events.join(" / ").toStdString();
    // The status text starts with a space.
    EXPECT_EQ(panel("StatusPanel1"), QStringLiteral(" ONLINE, SINGLE"));
    EXPECT_TRUE(form().action(QString::fromLatin1(RibbonId::kOnline))->isChecked());
    EXPECT_EQ(pollingState().BusyCount.load(), 0) << "the heartbeat polls again";
    // The transfer's status window is hidden again once the write ends.
    EXPECT_FALSE(windows().window(QStringLiteral("StatusWin"))->isVisible());
}

TEST_F(CommandsSim, WriteToAnOlderDriveIsRefused)
{
    startProgram();
    // A drive with software 124 against the program's 125.
    startDrive(QStringLiteral("1"), 1, 124);
    goOnline();
    // The two answers are expected in this order: the confirmation, then the version refusal.
    prompt.expect(QStringLiteral("Overwrite Q740 settings?"), B::Yes)
        .expect(QStringLiteral("To download parameters to the Q740 the Software Version has to match."), B::Ok);
    press(RibbonId::kWriteToDrive);
    // The refusal comes before any block is written.
    EXPECT_TRUE(withFunction(newRequests(), 16).isEmpty());
}

TEST_F(CommandsSim, ReadAllIntoTheProgram)
{
    startProgram();
    startDrive();
    // Rows 3 to 5 of the same list, each changed only on the drive.
    const QList<int> rows = plainNumberRows(false).mid(3, 3);
    ASSERT_EQ(rows.size(), 3);
    // The drive holds other values than the program: their maxima.
    QList<Currency> driveValues;
    for (int row : rows) {
        // Writes the maximum, scaled by the row's divisor and rounded half-even, into the
        // register: a maximum of 10.0 with divisor 10 gives 100.
        driveValues << setDriveToMaximum(1, row);
    }
    goOnline();
    overview().MemorySettings1Click();
    // Report type 2 is the comparison view, with drive columns; the later check shows that the
    // read sets it back to 0.
    projectState().ReportType = 2;

    press(RibbonId::kReadFromDrive);

    const QList<SimRequest> requests = newRequests();
    const QList<SimRequest> blocks = withFunction(requests, 3);
    ASSERT_GT(blocks.size(), 20);
    for (const SimRequest &r : blocks) {
        EXPECT_LE(r.count, 13);
        EXPECT_EQ(r.unit, 1);
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const PRM_REC &record = *params().row(rows[i]);
        // The read fills both the drive column and the program column with the drive's value.
        EXPECT_EQ(record.Value_Index[kDriveValueColumn], driveValues[i]) << record.PARAMETER_ID.toStdString();
        EXPECT_EQ(record.Value_Index[column()], driveValues[i]) << record.PARAMETER_ID.toStdString();
    }
    // The grid shows the program values read, without the drive columns.
    EXPECT_EQ(projectState().ReportType, 0);
    EXPECT_FALSE(overview().driveColumnsShown());
    const ParameterGridModel &grid = *overview().gridModel();
    bool found = false;
    for (int r = 0; r < grid.rowCount(); ++r) {
        // Grid rows are matched by their table row rather than their position.
        if (grid.index(r, 0).data(ParameterGridModel::TableRowRole).toInt() != rows[0])
            continue;
        found = true;
        // Compared by prefix, so any text after the value in the cell does not matter.
        EXPECT_TRUE(grid.index(r, ParameterGridModel::WORKVALUE)
                        .data()
                        .toString()
                        .startsWith(GetParameterValueText(params(), rows[0], column())))
            << grid.index(r, ParameterGridModel::WORKVALUE).data().toString().toStdString();
        // plainNumberRows picks rows whose maximum differs from the default, so the value read
        // must show as modified.
        EXPECT_EQ(grid.index(r, ParameterGridModel::WORKVALUE).data(Qt::BackgroundRole).value<QColor>(),
                  ParameterGridModel::kModifiedBackground)
            << "the value read differs from the default";
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(panel("StatusPanel1"), QStringLiteral(" ONLINE, SINGLE"));
}

// The transfer's window leaves the main window usable: "Write to Drive" clicked while the read's
// blocks are on the wire waits, with the busy pointer, and runs when the read has ended; no
// request starts inside another.
TEST_F(CommandsSim, AWriteClickedDuringAReadRunsAfterIt)
{
    startProgram();
    startDrive();
    goOnline();
    QWidget *status = windows().window(QStringLiteral("StatusWin"));
    ASSERT_NE(status, nullptr);
    // Filled inside the busyChanged handler while the read runs, and checked after it.
    struct Seen
    {
        int blocks = 0;
        bool clicked = false;
        bool statusShown = false;
        // Starts true, so the modeless check fails unless the handler actually saw no modal
        // widget.
        bool modal = true;
        bool writeEnabled = false;
        int waiting = 0;
        bool busyPointer = false;
        qsizetype requestsAtClick = -1;
        bool readEndedAtQuestion = false;
        bool questionAfterBusyPointer = false;
        QStringList overlaps;
    } seen;
    QList<SimRequest> requests;
    bool onWire = false;
    // A true while a request is already on the wire means two requests overlap.
    const QMetaObject::Connection watch = QObject::connect(&session, &DriveSession::busyChanged, &session, [&](bool busy) {
        if (busy && onWire)
            seen.overlaps << QStringLiteral("a request inside another");
        onWire = busy;
        // The read's fifth block on the wire: the click.
        if (!busy || seen.clicked || !status->isVisible() || ++seen.blocks < 5)
            return;
        seen.clicked = true;
        seen.statusShown = status->isVisible();
        seen.modal = QApplication::activeModalWidget() != nullptr;
        seen.writeEnabled = form().isEnabled() && form().action(QString::fromLatin1(RibbonId::kWriteToDrive))->isEnabled();
        // Two presses check that the command is queued once.
        press(RibbonId::kWriteToDrive);
        press(RibbonId::kWriteToDrive);
        seen.waiting = session.Scheduler().queuedCount();
        const QCursor *cursor = QGuiApplication::overrideCursor();
        seen.busyPointer = cursor && cursor->shape() == Qt::BusyCursor;
        // Keeps the requests up to the click, so the first write's position can be compared with
        // requestsAtClick.
        requests << newRequests();
        seen.requestsAtClick = requests.size();
    });
    // Runs while the "Overwrite" question is shown, which is when the queued write starts.
    prompt.whileShown = [&](const PromptRequest &request) {
        if (!request.text.contains(QStringLiteral("Overwrite Q740 settings?")))
            return;
        // The read has ended if its received-event text is already in the log.
        seen.readEndedAtQuestion = events.contains(QString::fromLatin1(Transmit::kReceived));
        seen.questionAfterBusyPointer = QGuiApplication::overrideCursor() == nullptr;
    };
    prompt.expect(QStringLiteral("Overwrite Q740 settings?"), B::Yes);

    press(RibbonId::kReadFromDrive);
    // Disconnected only after the press returns, so the overlap check covers both the read and the
    // queued write.
    QObject::disconnect(watch);
    prompt.whileShown = {};
    requests << newRequests();

    ASSERT_TRUE(seen.clicked);
    EXPECT_TRUE(seen.statusShown);
    EXPECT_FALSE(seen.modal) << "the transfer's window is modeless";
    EXPECT_TRUE(seen.writeEnabled);
    EXPECT_EQ(seen.waiting, 1) << "queued once, the second click ignored";
    EXPECT_TRUE(seen.busyPointer);
    EXPECT_TRUE(seen.readEndedAtQuestion) << "the write starts after the read";
    EXPECT_TRUE(seen.questionAfterBusyPointer) << "the pointer is back once the write runs";
    EXPECT_TRUE(seen.overlaps.isEmpty()) << seen.overlaps.join(u'/').toStdString();
    // On the wire: the read's blocks, then the write's.
    qsizetype firstWrite = -1;
    qsizetype lastBlockRead = -1;
    for (qsizetype i = 0; i < requests.size(); ++i) {
        if (requests[i].function == 16 && firstWrite < 0)
            firstWrite = i;
        // Block reads are the function-3 requests with more than 2 registers; this skips the short
        // reads of the scan.
        if (requests[i].function == 3 && requests[i].count > 2)
            lastBlockRead = i;
    }
    // The first write comes after every request logged at the click.
    ASSERT_GT(firstWrite, seen.requestsAtClick);
    EXPECT_LT(lastBlockRead, firstWrite);
    EXPECT_GT(withFunction(requests, 16).size(), 20);
    EXPECT_TRUE(events.contains(QStringLiteral("Transmitted parameters to Q740"))) << events.join(" / ").toStdString();
    EXPECT_LT(events.indexOf(QString::fromLatin1(Transmit::kReceived)),
              events.indexOf(QStringLiteral("Transmitted parameters to Q740")));
    EXPECT_FALSE(status->isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(CommandsSim, WriteToAnotherModelLeavesOutModelDependentRows)
{
    startProgram();
    // A drive of model code 2, while the program keeps model 1.
    startDrive(QStringLiteral("1"), 2, 125);
    goOnline();
    const QList<int> independent = plainNumberRows(false).mid(0, 2);
    const QList<int> dependent = plainNumberRows(true).mid(0, 2);
    ASSERT_EQ(independent.size(), 2);
    ASSERT_EQ(dependent.size(), 2);
    QList<quint16> before;
    // Drive values of the model-dependent rows before the write, for the check that they stay.
    for (int row : dependent)
        before << driveRegister(1, row);
    QList<quint16> words;
    for (int row : independent)
        words << setToMaximum(row);
    // The dependent rows change in the program too, so a write of them would show on the drive.
    for (int row : dependent)
        setToMaximum(row);

    // The three questions are answered in this order.
    prompt.expect(QStringLiteral("Overwrite Q740 settings?"), B::Yes)
        .expect(QStringLiteral("Transmit model independent parameters only?"), B::Yes)
        .expect(QStringLiteral("some parameters are Q740 size dependent"), B::Yes);
    press(RibbonId::kWriteToDrive);

    const QList<SimRequest> writes = withFunction(newRequests(), 16);
    ASSERT_FALSE(writes.isEmpty());
    QSet<int> written;
    // Collects every register each block covers: a block at address A with count 13 covers A to
    // A+12.
    for (const SimRequest &w : writes)
        for (int a = w.address; a < w.address + w.count; ++a)
            written.insert(a);
    // Table rows run from 1 to count inclusive.
    for (int row = 1; row <= params().count(); ++row) {
        if (params().row(row)->KVA_TOTAL) {
            EXPECT_FALSE(written.contains(params().row(row)->PRMADDR)) << params().row(row)->PARAMETER_ID.toStdString();
        }
    }
    for (qsizetype i = 0; i < independent.size(); ++i)
        EXPECT_EQ(driveRegister(1, independent[i]), words[i]);
    for (qsizetype i = 0; i < dependent.size(); ++i)
        EXPECT_EQ(driveRegister(1, dependent[i]), before[i]) << "the drive keeps its model's value";
    EXPECT_EQ(driveState().DriveModelCode, 1) << "the program keeps its selection";
}

// The first model question aborted must stop the command before any block.
TEST_F(CommandsSim, FirstModelQuestionAbortedWritesNothing)
{
    startProgram();
    startDrive(QStringLiteral("1"), 2, 125);
    goOnline();
    prompt.expect(QStringLiteral("Overwrite Q740 settings?"), B::Yes)
        .expect(QStringLiteral("Transmit model independent parameters only?"), B::Abort);
    press(RibbonId::kWriteToDrive);
    EXPECT_TRUE(withFunction(newRequests(), 16).isEmpty());
}

TEST_F(CommandsSim, GoOnNode12OfTheScannedNetwork)
{
    startProgram();
    // The simulator answers on units 1 and 12 only.
    startDrive(QStringLiteral("1,12"), 1, 125);
    useNetwork();
    // Addresses 2 to 11 stay silent; each is given up after its short time-out.
    put("ModbusTcp_ResponseTimeout", "5");
    // The link settings are reloaded so the new time-out takes effect.
    windows().serialSetup()->Load_Baud();
    // The scan stops at address 12, so node 12 is the last one asked.
    programOptions().MaxNodesToScan = 12;
    const int row = plainNumberRows(false).value(0);
    // Only node 12 holds the maximum; the program keeps the default.
    const Currency maximum = setDriveToMaximum(12, row);
    goOnline();

    // The network scan fills the network bar's tree.
    press("ScanNetwork");
    ASSERT_TRUE(linkState().NetworkScanned);
    ASSERT_TRUE(linkState().NodeTable[12].NODE_ID);
    // Discards the scan's requests, so the checks below see only those of "Go!".
    newRequests();

    TreeComboBox *tree = form().networkCombo();
    QModelIndex parameters;
    const QAbstractItemModel *model = tree->treeModel();
    // Depth-first search over the whole tree; std::function lets the lambda call itself, and the
    // last match wins.
    std::function<void(const QModelIndex &)> find = [&](const QModelIndex &parent) {
        for (int r = 0; r < model->rowCount(parent); ++r) {
            const QModelIndex item = model->index(r, 0, parent);
            if (item.data().toString() == QStringLiteral("012: Parameters"))
                parameters = item;
            find(item);
        }
    };
    find(QModelIndex());
    ASSERT_TRUE(parameters.isValid());
    tree->setCurrentItem(parameters);
    press(RibbonId::kGoNetwork);

    EXPECT_EQ(linkState().CurrentDeviceAddress, 12);
    const QList<SimRequest> requests = newRequests();
    ASSERT_GT(requests.size(), 20);
    // Every request after "Go!" addresses unit 12.
    for (const SimRequest &r : requests)
        EXPECT_EQ(r.unit, 12) << r.function << " " << r.address;
    EXPECT_EQ(params().row(row)->Value_Index[column()], maximum) << "node 12's value is the program's";
    EXPECT_EQ(form().mainPageControl()->currentIndex(), MainForm::ParametersPageIndex);
}

TEST_F(CommandsSim, ComparisonColoursTheDifferingDriveValues)
{
    startProgram();
    startDrive();
    goOnline();
    const QList<int> rows = plainNumberRows(false);
    ASSERT_GE(rows.size(), 2);
    const int changed = rows[0];
    const int same = rows[1];
    // Only the program changes, so this row alone differs from the drive's default.
    setToMaximum(changed);

    press(RibbonId::kCompareToDrive);

    EXPECT_EQ(projectState().ReportType, 2);
    EXPECT_TRUE(overview().driveColumnsShown());
    EXPECT_EQ(form().mainPageControl()->currentIndex(), MainForm::ParametersPageIndex);
    const ParameterGridModel &grid = *overview().gridModel();
    // The lambda returns the row's DriveSetting cell, or an invalid index when the row is not in
    // the grid.
    auto driveCell = [&](int tableRow) {
        for (int r = 0; r < grid.rowCount(); ++r)
            if (grid.index(r, 0).data(ParameterGridModel::TableRowRole).toInt() == tableRow)
                return grid.index(r, ParameterGridModel::DriveSetting);
        return QModelIndex();
    };
    const QModelIndex differs = driveCell(changed);
    const QModelIndex equal = driveCell(same);
    ASSERT_TRUE(differs.isValid());
    ASSERT_TRUE(equal.isValid());
    EXPECT_EQ(differs.data(Qt::BackgroundRole).value<QColor>(), ParameterGridModel::kDriveDifferentBackground);
    EXPECT_NE(equal.data(Qt::BackgroundRole).value<QColor>(), ParameterGridModel::kDriveDifferentBackground);
    // The equal row shows the same text in both columns; the changed row does not.
    EXPECT_EQ(equal.data().toString(), equal.siblingAtColumn(ParameterGridModel::WORKVALUE).data().toString());
    EXPECT_NE(differs.data().toString(), differs.siblingAtColumn(ParameterGridModel::WORKVALUE).data().toString());
    EXPECT_EQ(params().row(changed)->Value_Index[column()], GetParameterMaximum(params(), changed, column()))
        << "the comparison leaves the program's values alone";
}

TEST_F(CommandsSim, FactoryResetWritesItsCodeAndReadsTheDriveBack)
{
    startProgram();
    startDrive();
    goOnline();
    const int row = plainNumberRows(false).value(0);
    setToMaximum(row);
    // The script polls every 5 ms for the InitMode window and reports a failure when destroyed if
    // the window never came up.
    ModalScript script;
    script.on(QStringLiteral("InitMode"), [](QWidget *window) {
        // Choice S1, then Accept; the caption of choice 1 is the question expected next.
        auto *choice = window->findChild<QRadioButton *>(QStringLiteral("S1"));
        ASSERT_NE(choice, nullptr);
        choice->click();
        auto *accept = window->findChild<QAbstractButton *>(QStringLiteral("Accept"));
        ASSERT_NE(accept, nullptr);
        accept->click();
    });
    // The read that follows replaces the program's edited values: the user may save them first.
    prompt.expect(InitModeController::ChoiceCaption(1), B::Yes)
        .expect(QStringLiteral("Save Q740 active parameter settings?"), B::No);

    press(RibbonId::kFactoryReset);

    EXPECT_EQ(script.pending(), 0);
    // Asks the simulator for unit 1's resets, showing that the reset code reached the drive.
    EXPECT_TRUE(simCommand(QStringLiteral("resets 1")).startsWith(QLatin1String("OK resets 1 1")));
    EXPECT_GT(withFunction(newRequests(), 3).size(), 20) << "the read command follows";
    // The read after the reset brings the drive's default back into the program column.
    EXPECT_EQ(params().row(row)->Value_Index[column()], params().row(row)->Value_Index[kDefaultColumn])
        << "the drive's value (its default) is the program's again";
}

TEST_F(CommandsSim, BackupOfferedAfterGoingOnline)
{
    startProgram();
    startDrive();
    programOptions().OfferBackupAfterOnline = true;
    const int row = plainNumberRows(false).value(0);
    const Currency maximum = setDriveToMaximum(1, row);
    // A path without extension; the backup is written with ".Q7B" appended.
    const QString file = m_files.filePath(QStringLiteral("drive"));
    ModalScript script;
    // Three modal windows, in order: the link settings confirmed, "Connected?" answered Yes, the
    // backup view closed.
    script.click(QStringLiteral("SerialSetup"), QStringLiteral("OkBtn"))
        .click(QStringLiteral("ConnectedWindow"), QStringLiteral("YesBtn"))
        .click(QStringLiteral("BackupView"), QStringLiteral("CloseB"));
    // The file dialog is answered with the path, then the project-info question with No.
    prompt.expectFile(file).expect(QString::fromLatin1(DriveFileText::AskProjectInfo), B::No);

    // The Online button opens the link window, unlike the write, which goes online without it.
    press(RibbonId::kOnline);

    EXPECT_EQ(script.pending(), 0) << script.seen().join(" ").toStdString();
    EXPECT_TRUE(linkState().DriveOnline);
    EXPECT_TRUE(form().action(QString::fromLatin1(RibbonId::kOnline))->isChecked());
    EXPECT_EQ(params().row(row)->Value_Index[column()], maximum) << "the drive's values are the program's";
    // The grid shows the values read at once, without a click on the tree.
    const ParameterGridModel &grid = *overview().gridModel();
    QString shown = QStringLiteral("<row not in the grid>");
    for (int r = 0; r < grid.rowCount(); ++r) {
        if (grid.index(r, 0).data(ParameterGridModel::TableRowRole).toInt() == row)
            shown = grid.index(r, ParameterGridModel::WORKVALUE).data().toString();
    }
    EXPECT_TRUE(shown.startsWith(GetParameterValueText(params(), row, column()))) << shown.toStdString();
    QFile backup(file + QStringLiteral(".Q7B"));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly)) << backup.fileName().toStdString();
    const QString text = QString::fromLatin1(backup.readAll());
    // The backup starts with its [FILE INFO] section and holds the row's SaveId as a key.
    EXPECT_TRUE(text.startsWith(QStringLiteral("[FILE INFO]")));
    EXPECT_TRUE(text.contains(params().row(row)->SaveId + QLatin1Char('=')));
    EXPECT_EQ(panel("StatusPanel1"), QStringLiteral(" ONLINE, SINGLE"));
}

// The backup puts the drive's values into the program only to write them to the file: nothing was
// edited, so the project stays unmodified and the next read asks for no save.
TEST_F(CommandsSim, TakingTheBackupLeavesTheProjectUnmodified)
{
    startProgram();
    startDrive();
    programOptions().OfferBackupAfterOnline = true;
    // The drive holds another value than the program, so the backup changes a program value.
    const int row = plainNumberRows(false).value(0);
    // The drive holds the maximum while the program holds the default.
    const Currency maximum = setDriveToMaximum(1, row);
    ModalScript script;
    script.click(QStringLiteral("SerialSetup"), QStringLiteral("OkBtn"))
        .click(QStringLiteral("ConnectedWindow"), QStringLiteral("YesBtn"))
        .click(QStringLiteral("BackupView"), QStringLiteral("CloseB"));
    prompt.expectFile(m_files.filePath(QStringLiteral("drive")))
        .expect(QString::fromLatin1(DriveFileText::AskProjectInfo), B::No);
    press(RibbonId::kOnline);
    ASSERT_EQ(script.pending(), 0) << script.seen().join(" ").toStdString();
    ASSERT_EQ(params().row(row)->Value_Index[column()], maximum);

    // Although the backup changed a program value, the project counts as unmodified.
    EXPECT_FALSE(projectState().ProjectModified);
    // No "Save Q740 active parameter settings?": the scripted prompt fails on any question.
    press(RibbonId::kReadFromDrive);
    // Had the save question appeared, the scripted prompt would have failed the test; this also
    // checks its text directly.
    EXPECT_FALSE(prompt.shownTexts().contains(QString::fromLatin1(MainFormLifecycle::kSaveSettings)));
    EXPECT_GT(withFunction(newRequests(), 3).size(), 20) << "the read ran";
}

} // namespace
} // namespace q740::test
