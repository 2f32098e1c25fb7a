// The PLC editor window's drive commands on the drive simulator: its read and write buttons run
// the transfer, the save question comes before a read replaces a modified ladder, the busy panel
// shows the progress and hides at the end, its Abort stops a read between blocks, and nothing
// pressed on the grid and its tools, nor a file or project information command, while the program
// moves edits the ladder, then or afterwards; a read or write that would start while an edit's
// dialog or menu is shown waits until it has closed.

#include "PlcTransferFixture.h"

#include "plc/PlcRunCommands.h"
#include "plc/grid/LadderGrid.h"
#include "plc/editor/PLCForm.h"
#include "plc/editor/PlcConnectionDrawing.h"
#include "plc/editor/PlcGridEditor.h"
#include "plc/editor/PlcInformationPage.h"
#include "plc/editor/PlcToolButton.h"
#include "plc/editor/PlcTransferPanel.h"
#include "plc/editor/PlcBusyPanel.h"
#include "plc/ladder/PlcCodes.h"
#include "plc/ladder/PlcFile.h"
#include "plc/ladder/PlcImageDecoder.h"
#include "plc/ladder/PlcImageEncoder.h"
#include "session/LineScheduler.h"
#include "support/MenuItem.h"
#include "support/ScriptedPrintDialog.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace q740::test {
namespace {

class PlcTransferForm : public PlcTransferFixture
{
protected:
    PlcTransferForm()
    {
        // The cell dialogs say that they were opened, and are cancelled unless selectInDialog
        // answers them: then the contact dialog gives M3, the input selection number 3 of the
        // contact chosen, and the coil dialog stores M5 into the rung's coil cell, as its Select does.
        PlcFormWindows windows;
        windows.CellDialogs.ShowContactDialog = [this] {
            cellDialogs << QStringLiteral("contact dialog");
            return selected() ? PlcContactAnswer{true, PlcCode::AuxiliaryOpen, 3} : PlcContactAnswer{};
        };
        windows.CellDialogs.ShowCoilDialog = [this](int rung, int) {
            cellDialogs << QStringLiteral("coil dialog");
            if (!selected())
                return PlcCoilAnswer{};
            EXPECT_TRUE(ladder().setElement(rung, LadderModel::kCoilColumn, PlcCode::AuxiliaryNormal, 5));
            return PlcCoilAnswer{true, 1, 5};
        };
        windows.CellDialogs.ShowInputSelection = [this] {
            cellDialogs << QStringLiteral("input selection");
            return selected() ? PlcContactAnswer{true, state.NewContactType, 3} : PlcContactAnswer{};
        };
        // The project information dialog says that it was opened, and is cancelled.
        hooks.ShowPlcProjectInformation = [this](bool) {
            cellDialogs << QStringLiteral("project information");
            return false;
        };
        form = std::make_unique<TPLCForm1>(session, state, hooks, windows, prompt, store, printDialog);
    }
    ~PlcTransferForm() override { form.reset(); }

    void click(const char *name) { form->action(QString::fromLatin1(name))->trigger(); }
    bool selected() { return selectInDialog && selectInDialog(); }

    ScriptedPrintDialog printDialog;
    QStringList cellDialogs; // the cell dialogs and the project information dialog opened
    // Runs while a cell dialog is shown; true: the dialog is answered with Select (OK).
    std::function<bool()> selectInDialog;
    std::unique_ptr<TPLCForm1> form;
};

struct SaveCase
{
    const char *name;
    PromptButton answer;
    bool saved;
    bool read;
};

const SaveCase kSaveCases[] = {
    {"Yes", PromptButton::Yes, true, true},
    {"No", PromptButton::No, false, true},
    {"Abort", PromptButton::Abort, false, false},
};

class PlcTransferFormSave : public PlcTransferForm, public ::testing::WithParamInterface<SaveCase>
{
};

TEST_P(PlcTransferFormSave, ReadAsksToSaveAModifiedLadderFirst)
{
    startDrive();
    command(QStringLiteral("set 1 0xA000 0x1000"));
    newRequests();
    ladder().setElement(3, 1, PlcCode::AuxiliaryOpen, 2);
    ladder().setLadderModified(true);
    const QString file = m_files.filePath(QStringLiteral("edited.Q740PLC"));
    prompt.expect(QStringLiteral("Save Q740 PLC Logic?"), GetParam().answer);
    if (GetParam().saved) {
        prompt.expectFile(file);
        expectInformationOffer();
    }

    click("dxBarLargeButton4");

    EXPECT_EQ(QFileInfo::exists(file), GetParam().saved);
    EXPECT_EQ(newRequests().size(), GetParam().read ? 62 : 0);
    EXPECT_EQ(ladder().cell(3, 1).CellType, GetParam().read ? PlcCode::ContactNone : PlcCode::AuxiliaryOpen);
    EXPECT_EQ(ladder().cell(1, 1).CellType, GetParam().read ? PlcCode::InputOpen : PlcCode::Empty);
    EXPECT_TRUE(form->transfer().busyPanel()->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Answers, PlcTransferFormSave, ::testing::ValuesIn(kSaveCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PlcTransferForm, AbortButtonStopsTheReadAndTheBusyPanelGoes)
{
    startDrive();
    ladder().setElement(5, 1, PlcCode::AuxiliaryOpen, 3);
    ladder().setLadderModified(false);
    form->show();
    QStringList seen;
    int position = 0;
    waiter.onWait = [&] {
        position = form->transfer().transmissionBar()->value();
        if (seen.isEmpty() && form->transfer().transmissionBar()->isVisibleTo(form.get()))
            seen << form->transfer().busyPanel()->findChild<QLabel *>()->text() << QString::number(form->transfer().transmissionBar()->maximum());
        if (position == 29)
            form->transfer().abortButton()->click();
    };

    click("dxBarButton17");

    EXPECT_EQ(seen, (QStringList{PlcTransferCommands::kReading, QStringLiteral("61")}));
    EXPECT_EQ(newRequests().size(), 31) << "0xAA03 and blocks 1 to 30";
    EXPECT_EQ(ladder().cell(5, 1).CellType, PlcCode::AuxiliaryOpen);
    EXPECT_TRUE(form->transfer().busyPanel()->isHidden());
}

// Abort takes the focus when it is clicked; hiding it afterwards leaves the grid's current cell and
// its focus as they were, after a read and after a write.
TEST_F(PlcTransferForm, AbortLeavesTheCursorAndTheFocusWhereTheyWere)
{
    startDrive();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    struct Case
    {
        const char *command;
        int rung;
        int column;
        const char *message; // what an aborted transfer says, if anything
    };
    for (const Case &c : {Case{"Upload", 1, 1, "PLC logic was not completely written to the Q740"},
                          Case{"dxBarButton17", 3, 7, nullptr}}) {
        SCOPED_TRACE(c.command);
        form->grid().setFocus();
        ASSERT_TRUE(form->grid().setCurrentCell(c.rung, c.column));
        bool aborted = false;
        waiter.onWait = [&] {
            if (!aborted && form->transfer().transmissionBar()->value() == 5) {
                aborted = true;
                QPushButton *abort = form->transfer().abortButton();
                abort->setFocus(Qt::MouseFocusReason); // as a mouse click gives it
                ASSERT_TRUE(abort->hasFocus());
                abort->click();
            }
        };
        if (c.message)
            prompt.expect(QString::fromLatin1(c.message));

        click(c.command);
        waiter.onWait = nullptr;

        EXPECT_TRUE(aborted);
        EXPECT_TRUE(form->transfer().busyPanel()->isHidden());
        EXPECT_EQ(form->grid().Row(), c.rung);
        EXPECT_EQ(form->grid().Col(), c.column);
        EXPECT_TRUE(form->grid().hasFocus());
    }
}

TEST_F(PlcTransferForm, WriteButtonWritesTheLadderAndLeavesItModified)
{
    startDrive();
    ladder().setElement(1, 1, PlcCode::InputOpen, 2);
    ladder().setElement(1, 7, PlcCode::RelayNormal, 11);
    ladder().setLadderModified(false);

    click("Upload");

    EXPECT_EQ(simRegisters(1, 0xA000, 1), QList<quint16>{0x1100});
    EXPECT_EQ(simRegisters(1, 0x0002), QList<quint16>{3});
    EXPECT_EQ(simRegisters(1, 0xA600), QList<quint16>{1});
    EXPECT_TRUE(ladder().LadderModified());
    EXPECT_TRUE(form->transfer().busyPanel()->isHidden());
}

// ---- Presses while the program moves ------------------------------------------------------------

// Every cell of the ladder.
std::vector<PlcCell> cellsOf(const LadderModel &ladder)
{
    std::vector<PlcCell> cells;
    for (int rung = 1; rung <= LadderModel::kRungCount; ++rung) {
        for (int column = 1; column <= LadderModel::kCoilColumn; ++column)
            cells.push_back(ladder.cell(rung, column));
    }
    return cells;
}

// The cells ("rung,column") where two ladders differ, empty when none does.
std::string differences(const std::vector<PlcCell> &expected, const std::vector<PlcCell> &actual)
{
    QStringList cells;
    for (std::size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
        if (!(expected[i] == actual[i])) {
            const int rung = int(i) / LadderModel::kCoilColumn + 1;
            const int column = int(i) % LadderModel::kCoilColumn + 1;
            cells << QStringLiteral("%1,%2").arg(rung).arg(column);
        }
    }
    return cells.join(u' ').toStdString();
}

class PlcTransferFormPresses : public PlcTransferForm
{
protected:
    // The cursor stands on rung 2, column 3 (an empty contact cell, above the busy panel) when a
    // transfer starts.
    static constexpr int kRung = 2;
    static constexpr int kColumn = 3;

    PlcTransferFormPresses()
    {
        // No tick of the live view comes between: the presses meet the transfer alone.
        session.Scheduler().setClock([] { return qint64(0); });
        // Two PLC files, each with an internal contact M4 on rung 4: the one last saved and the
        // first of the recent list.
        PlcCellGrid cells{};
        cells[4][1] = PlcCell{PlcCode::AuxiliaryOpen, 4, {}, {}};
        for (const QString *file : {&currentFile, &recentFile})
            EXPECT_TRUE(WritePlcFileLines(*file, PlcFileLines(cells, nullptr, QStringLiteral("01/01/2026"))));
    }

    // The program the drive gets: I1 driving relay Q1 on rung 1, NC I2 driving M3 on rung 2.
    void placeProgram()
    {
        ladder().resetCells();
        ladder().setElement(1, 1, PlcCode::InputOpen, 1);
        ladder().setElement(1, 7, PlcCode::RelayNormal, 9);
        ladder().setElement(2, 1, PlcCode::InputClosed, 2);
        ladder().setElement(2, 7, PlcCode::AuxiliaryNormal, 3);
    }

    // Shows the window, and then gives it a file last saved and a recent file.
    void showForm()
    {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        state.CurrentPlcFile = currentFile;
        state.RecentPlcFiles[0] = recentFile;
    }

    // The program placed goes to the drive, the window is shown and the program is read back into
    // an emptied ladder: read holds what a read leaves when nothing is pressed.
    void writeAndReadBack(std::vector<PlcCell> &read)
    {
        click("Upload");
        ASSERT_EQ(simRegisters(1, 0xA600), QList<quint16>{1}) << "the program is on the drive";
        showForm();
        ladder().resetCells();
        ladder().setLadderModified(false);
        click("dxBarButton17");
        read = cellsOf(ladder());
    }

    // Runs action while a step of a polling client waits for the drive's reply (as a live-view
    // tick does); what action leaves waiting for the line runs after that step.
    void duringAStep(const std::function<void()> &action)
    {
        LineScheduler &scheduler = session.Scheduler();
        bool ran = false;
        const LineScheduler::ClientId step = scheduler.addPeriodic(500, [&] {
            waiter.onWait = [&] {
                if (ran)
                    return;
                ran = true;
                action();
            };
            quint16 value = 0;
            session.Registers().ReadHoldingRegister(1, PlcRegisterServices::kRunSource, value, kmoAutoIgnoreError,
                                                    nullptr);
            waiter.onWait = nullptr;
            newRequests(); // what goes after the step is counted apart
        });
        scheduler.setPeriodicEnabled(step, true);
        scheduler.makeDue(step);
        scheduler.dispatch();
        scheduler.removePeriodic(step);
        EXPECT_TRUE(ran);
    }

    QAction *popupItem(const char *name) const { return menuItem(form->editing().popupMenu(), name); }
    // "Read PLC Logic" clicked and then press pressed, both during a step on the line: both wait
    // for it, the read first.
    void readClickedDuringAStepWith(const std::function<void()> &press)
    {
        LineScheduler &scheduler = session.Scheduler();
        const LineScheduler::ClientId step = scheduler.addPeriodic(500, [&] {
            click("dxBarButton17");
            press();
        });
        scheduler.setPeriodicEnabled(step, true);
        scheduler.makeDue(step);
        scheduler.dispatch();
        scheduler.removePeriodic(step);
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&form->grid(), key, modifiers);
    }
    QList<QMenu *> menus() const
    {
        return {form->editing().popupMenu(), form->editing().inputOptionsMenu(false),
                form->editing().inputOptionsMenu(true), form->connections().connectionMenu()};
    }

    // What can be pressed on the grid and its tools, each at the cursor.
    std::vector<std::pair<const char *, std::function<void()>>> presses()
    {
        return {
            {"Ins button", [this] { form->toolButton(QStringLiteral("SpeedButton2"))->click(); }},
            {"popup Insert row/rung", [this] { popupItem("Insertrowbelow1")->trigger(); }},
            {"popup Delete row/rung", [this] { popupItem("D3")->trigger(); }},
            {"popup Delete cell", [this] { popupItem("D1")->trigger(); }},
            {"Insert key", [this] { key(Qt::Key_Insert); }},
            {"Delete key", [this] { key(Qt::Key_Delete); }},
            {"Delete button", [this] { form->toolButton(QStringLiteral("DeleteButton"))->click(); }},
            {"Enter key", [this] { key(Qt::Key_Return); }},
            {"double click",
             [this] {
                 LadderGrid &grid = form->grid();
                 const QPoint cell = grid.visualRect(grid.model()->index(kRung, kColumn)).center();
                 QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
             }},
            {"Edit button", [this] { form->information().editButton()->click(); }},
            {"contact button", [this] { form->toolButton(QStringLiteral("Contact_NO"))->click(); }},
            {"timer button", [this] { form->toolButton(QStringLiteral("T_Function"))->click(); }},
            {"connection button", [this] { form->toolButton(QStringLiteral("Horizontal_Line_right"))->click(); }},
            {"Shift+Right", [this] { key(Qt::Key_Right, Qt::ShiftModifier); }},
        };
    }
    // The window's commands that replace or save the ladder, or edit the project information.
    std::vector<std::pair<const char *, std::function<void()>>> fileCommands()
    {
        std::vector<std::pair<const char *, std::function<void()>>> commands;
        for (const char *name :
             {"New", "OpenPLCFile", "OpenBackupPLC", "HIS1", "Save", "SaveAs", "dxBarButton23"})
            commands.emplace_back(name, [this, name] { click(name); });
        return commands;
    }
    std::vector<std::pair<const char *, std::function<void()>>> everyPress()
    {
        auto all = presses();
        for (auto &command : fileCommands())
            all.push_back(std::move(command));
        return all;
    }

    // Clicks the transfer's command with the cursor on its cell and the grid focused, and presses
    // once while the fifth block is on the wire; then what was pressed is over: no question, no
    // file dialog, no dialog or menu, the same files, nothing waiting for the line.
    void pressDuringTransfer(const char *command, const std::function<void()> &press)
    {
        ASSERT_TRUE(form->grid().setCurrentCell(kRung, kColumn));
        form->grid().setFocus();
        qsizetype asked = -1;
        const qsizetype fileDialogs = prompt.fileDialogs().size();
        const auto recentFiles = state.RecentPlcFiles;
        cellDialogs.clear();
        bool pressed = false;
        waiter.onWait = [&] {
            if (!pressed && form->transfer().transmissionBar()->value() == 5) {
                pressed = true;
                asked = prompt.shown().size();
                press();
            }
        };

        click(command);
        waiter.onWait = nullptr;

        EXPECT_TRUE(pressed);
        EXPECT_EQ(prompt.shown().size(), asked) << "no question";
        EXPECT_EQ(prompt.fileDialogs().size(), fileDialogs) << "no file dialog";
        EXPECT_TRUE(cellDialogs.isEmpty()) << cellDialogs.join(u'/').toStdString();
        EXPECT_EQ(state.CurrentPlcFile, currentFile);
        EXPECT_EQ(state.RecentPlcFiles, recentFiles);
        for (QMenu *menu : menus()) {
            EXPECT_FALSE(menu->isVisible()) << menu->objectName().toStdString();
            menu->hide();
        }
        EXPECT_EQ(session.Scheduler().queuedCount(), 0);
        EXPECT_TRUE(form->transfer().busyPanel()->isHidden());
    }

    const QString currentFile = m_files.filePath(QStringLiteral("current.Q740PLC"));
    const QString recentFile = m_files.filePath(QStringLiteral("recent.Q740PLC"));
};

TEST_F(PlcTransferFormPresses, NothingPressedDuringAReadEditsTheLadderRead)
{
    startDrive();
    placeProgram();
    std::vector<PlcCell> read;
    ASSERT_NO_FATAL_FAILURE(writeAndReadBack(read));
    ASSERT_EQ(ladder().cell(1, 1).CellType, PlcCode::InputOpen);

    for (const auto &[name, press] : everyPress()) {
        SCOPED_TRACE(name);
        // Edits kept through the read: a command that replaces the ladder would ask again.
        ladder().resetCells();
        ladder().setElement(5, 1, PlcCode::AuxiliaryOpen, 4);
        ASSERT_TRUE(ladder().LadderModified());
        prompt.expect(QStringLiteral("Save Q740 PLC Logic?"), PromptButton::No);

        pressDuringTransfer("dxBarButton17", press);

        EXPECT_EQ(differences(read, cellsOf(ladder())), "");
        EXPECT_EQ(form->grid().Row(), 1);
        EXPECT_EQ(form->grid().Col(), 1);
    }
}

TEST_F(PlcTransferFormPresses, NothingPressedDuringAWriteEditsTheLadderWritten)
{
    startDrive();
    showForm();
    for (const auto &[name, press] : everyPress()) {
        SCOPED_TRACE(name);
        placeProgram();
        const std::vector<PlcCell> written = cellsOf(ladder());

        pressDuringTransfer("Upload", press);

        EXPECT_EQ(differences(written, cellsOf(ladder())), "");
        EXPECT_EQ(simRegisters(1, 0xA600), QList<quint16>{1}) << "the whole write went";
    }
}

// Read clicked and then Ins pressed while a step is on the line: both wait for it, the read goes
// first, and the rung command that waited behind it is dropped with the ladder it was pressed on.
TEST_F(PlcTransferFormPresses, AnEditWaitingBehindAReadIsDropped)
{
    startDrive();
    command(QStringLiteral("set 1 0xA000 0x1000")); // I on rung 1, column 1
    ladder().setLadderModified(false);
    ASSERT_TRUE(form->grid().setCurrentCell(kRung, kColumn));
    newRequests();
    LineScheduler &scheduler = session.Scheduler();
    readClickedDuringAStepWith([this] { form->toolButton(QStringLiteral("SpeedButton2"))->click(); });

    EXPECT_EQ(newRequests().size(), 62) << "the read ran after the step";
    EXPECT_EQ(ladder().cell(1, 1).CellType, PlcCode::InputOpen);
    EXPECT_EQ(ladder().cell(2, 1).CellType, PlcCode::ContactNone);
    EXPECT_EQ(scheduler.queuedCount(), 0);
}

// Read clicked and then a file command while a step is on the line: the command waits for the
// line behind the read and is dropped with the ladder it was pressed on; it asks nothing, opens no
// file dialog and changes no file.
TEST_F(PlcTransferFormPresses, AFileCommandWaitingBehindAReadIsDropped)
{
    startDrive();
    command(QStringLiteral("set 1 0xA000 0x1000")); // I on rung 1, column 1
    showForm();
    LineScheduler &scheduler = session.Scheduler();
    for (const auto &[name, press] : fileCommands()) {
        SCOPED_TRACE(name);
        ladder().resetCells();
        ladder().setLadderModified(false);
        cellDialogs.clear();
        const qsizetype asked = prompt.shown().size();
        const qsizetype fileDialogs = prompt.fileDialogs().size();
        newRequests();
        readClickedDuringAStepWith(press);

        EXPECT_EQ(newRequests().size(), 62) << "the read ran after the step";
        EXPECT_EQ(ladder().cell(1, 1).CellType, PlcCode::InputOpen);
        EXPECT_EQ(ladder().cell(4, 1).CellType, PlcCode::ContactNone) << "no file was opened";
        EXPECT_EQ(prompt.shown().size(), asked) << prompt.shownTexts().join(u'/').toStdString();
        EXPECT_EQ(prompt.fileDialogs().size(), fileDialogs);
        EXPECT_TRUE(cellDialogs.isEmpty()) << cellDialogs.join(u'/').toStdString();
        EXPECT_EQ(state.CurrentPlcFile, currentFile);
        EXPECT_EQ(state.RecentPlcFiles[0], recentFile);
        EXPECT_EQ(scheduler.queuedCount(), 0);
    }
}

// Outside a transfer a file command still runs as it did: pressed while another step is on the
// line, New runs right after that step, its save question and the project information included.
TEST_F(PlcTransferFormPresses, AFileCommandPressedDuringAnotherStepRunsAfterIt)
{
    showForm();
    ladder().resetCells();
    ladder().setElement(5, 1, PlcCode::AuxiliaryOpen, 4);
    ASSERT_TRUE(ladder().LadderModified());
    LineScheduler &scheduler = session.Scheduler();
    bool askedInStep = true;
    prompt.expect(QStringLiteral("Save Q740 PLC Logic?"), PromptButton::No);
    prompt.whileShown = [&](const PromptRequest &) { askedInStep = scheduler.inStep(); };
    const LineScheduler::ClientId step = scheduler.addPeriodic(500, [this] { click("New"); });
    scheduler.setPeriodicEnabled(step, true);
    scheduler.makeDue(step);

    scheduler.dispatch();
    scheduler.removePeriodic(step);
    prompt.whileShown = nullptr;

    EXPECT_FALSE(askedInStep) << "asked after the step";
    EXPECT_EQ(ladder().cell(5, 1).CellType, PlcCode::Empty);
    EXPECT_FALSE(ladder().LadderModified());
    EXPECT_EQ(cellDialogs, QStringList{QStringLiteral("project information")});
    EXPECT_TRUE(state.CurrentPlcFile.isEmpty());
    EXPECT_EQ(scheduler.queuedCount(), 0);
}

// ---- The editor closed while its drive commands wait ---------------------------------------------

// Drive commands of the editor clicked while a step is on the line, and the editor closed in that
// step: PLC Stop still reaches the drive after the step (a stop must never be lost), once however
// often pressed, and also when clicked behind another command; PLC Start, which asks first when
// the PLC is not the run source, and a read go with the editor.
struct ClosedWhileWaitingCase
{
    const char *name;
    std::vector<const char *> clicks;
    int waiting;            // commands waiting for the step
    quint16 runStateBefore; // the PLC's run state (0xA600) on the drive
    quint16 runStateAfter;
    int requestsAfter; // sent after the step
};

void PrintTo(const ClosedWhileWaitingCase &c, std::ostream *os)
{
    *os << c.name;
}

class PlcTransferFormClosed : public PlcTransferFormPresses, public ::testing::WithParamInterface<ClosedWhileWaitingCase>
{
};

TEST_P(PlcTransferFormClosed, OnlyAStopRunsAfterTheStep)
{
    const ClosedWhileWaitingCase &c = GetParam();
    startDrive();
    // The PLC is the run command source and runs.
    command(QStringLiteral("set 1 0x0002 3"));
    command(QStringLiteral("set 1 0xA600 %1").arg(c.runStateBefore));
    ladder().setLadderModified(false);
    showForm();
    LineScheduler &scheduler = session.Scheduler();
    duringAStep([&] {
        for (const char *name : c.clicks)
            click(name);
        EXPECT_EQ(scheduler.queuedCount(), c.waiting);
        form->close();
        EXPECT_FALSE(form->isVisible());
    });
    const QList<SimRequest> after = newRequests();
    EXPECT_EQ(after.size(), c.requestsAfter);
    EXPECT_EQ(simRegisters(1, PlcRegisterServices::kPlcRunState), QList<quint16>{c.runStateAfter});
    EXPECT_EQ(scheduler.queuedCount(), 0);
    EXPECT_TRUE(prompt.shown().isEmpty()) << prompt.shownTexts().join(u'/').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PlcTransferFormClosed,
    ::testing::Values(
        // The run source read, then the run state written.
        ClosedWhileWaitingCase{"Stop", {"StopPLC"}, 1, 1, 0, 2},
        ClosedWhileWaitingCase{"StopTwice", {"StopPLC", "StopPLC"}, 1, 1, 0, 2},
        // A command clicked while a stop waits is ignored, as behind any command of the editor.
        ClosedWhileWaitingCase{"StopThenRead", {"StopPLC", "dxBarButton17"}, 1, 1, 0, 2},
        ClosedWhileWaitingCase{"ReadThenStop", {"dxBarButton17", "StopPLC"}, 2, 1, 0, 2},
        ClosedWhileWaitingCase{"StartThenStop", {"StartPLC", "StopPLC"}, 2, 1, 0, 2},
        ClosedWhileWaitingCase{"Start", {"StartPLC"}, 1, 0, 0, 0},
        ClosedWhileWaitingCase{"Read", {"dxBarButton17"}, 1, 1, 1, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// A stop that runs after its editor closed and finds no drive says so, after the step, over
// whatever window is in front, as from the open editor.
TEST_F(PlcTransferFormPresses, AStopOfAClosedEditorThatFindsNoDriveSaysSo)
{
    startDrive();
    showForm();
    prompt.answerAllWith(PromptButton::Ok);
    qsizetype shownInsideStep = -1;
    duringAStep([&] {
        click("StopPLC");
        form->close();
        killSim();
        shownInsideStep = prompt.shown().size();
    });
    EXPECT_EQ(shownInsideStep, 0);
    EXPECT_TRUE(prompt.shownTexts().contains(PlcRunCommands::kStopOffline)) << prompt.shownTexts().join(u'/').toStdString();
    EXPECT_FALSE(linkState().DriveOnline);
    EXPECT_EQ(session.Scheduler().queuedCount(), 0);
}

// A stop that waits after its editor closed runs on the editor's objects: once the editor itself
// is gone, nothing of it is left waiting for the line.
TEST_F(PlcTransferFormPresses, NothingOfAFreedEditorWaitsForTheLine)
{
    startDrive();
    showForm();
    LineScheduler &scheduler = session.Scheduler();
    duringAStep([&] {
        click("StopPLC");
        form->close();
        EXPECT_EQ(scheduler.queuedCount(), 1);
        form.reset();
        EXPECT_EQ(scheduler.queuedCount(), 0);
    });
    EXPECT_TRUE(newRequests().isEmpty());
}

// ---- A dialog or menu of an edit and a transfer -----------------------------------------------------

// An edit's dialog or menu opened right after a step of the line, with a read or write clicked
// during that step: the transfer waits until the dialog or menu has closed, and then runs; what the
// dialog stores goes into the ladder it was opened on, never into the ladder just read, and is
// part of what is written.
class PlcTransferFormEditWindows : public PlcTransferFormPresses
{
protected:
    // The program on the drive: rung 1 starts with a line-free column 1 (the cursor's cell after a
    // read), I1 driving relay Q1 on rung 1 and NC I2 driving M3 on rung 3; rung 2 empty.
    void placeDriveProgram()
    {
        ladder().resetCells();
        ladder().setElement(1, 3, PlcCode::InputOpen, 1);
        ladder().setElement(1, 7, PlcCode::RelayNormal, 9);
        ladder().setElement(3, 1, PlcCode::InputClosed, 2);
        ladder().setElement(3, 7, PlcCode::AuxiliaryNormal, 3);
    }

    // press pressed and then command clicked while a step of a polling client waits for the
    // drive's reply (as a live-view tick does): both wait for the step's end, the press first.
    void pressedThenClickedDuringAStep(const std::function<void()> &press, const char *command)
    {
        duringAStep([&] {
            press();
            click(command);
        });
    }

    // The dialogs answer Select after their event loop has had its turns: a transfer the line
    // would start meanwhile gets the line then. requestsWhileShown counts the requests sent
    // while a dialog was shown.
    void selectAfterTheLinesTurn()
    {
        requestsWhileShown = 0;
        selectInDialog = [this] {
            newRequests();
            LineScheduler &scheduler = session.Scheduler();
            for (int turn = 0; turn < 10 && scheduler.queuedCount() > 0; ++turn)
                QCoreApplication::processEvents();
            requestsWhileShown += newRequests().size();
            return true;
        };
    }

    // The event loop's turns until no drive command of the editor waits any more.
    void settle()
    {
        const PlcTransferCommands &commands = form->transfer().commands();
        for (int turn = 0; turn < 10 && (commands.waitingForEdit() || session.Scheduler().queuedCount() > 0); ++turn)
            QCoreApplication::processEvents();
    }

    QMenu *contactMenu() const { return form->editing().inputOptionsMenu(false); }
    QMenu *connectionMenu() const { return form->connections().connectionMenu(); }
    QMenu *popupMenu() const { return form->editing().popupMenu(); }

    struct EditWindow
    {
        const char *name;
        int rung;
        int column;
        std::function<void()> press;
        QMenu *(PlcTransferFormEditWindows::*menu)() const; // a menu shown, else null
        const char *item;                                   // the menu's item chosen
        QStringList dialogs;                                // the cell dialogs opened
    };

    std::vector<EditWindow> editWindows()
    {
        using F = PlcTransferFormEditWindows;
        const QStringList coil{QStringLiteral("coil dialog")};
        const QStringList contact{QStringLiteral("contact dialog")};
        return {
            {"Output block", 2, 7, [this] { form->toolButton(QStringLiteral("Output_block"))->click(); }, nullptr,
             nullptr, coil},
            {"timer button", 2, 7, [this] { form->toolButton(QStringLiteral("T_Function"))->click(); }, nullptr,
             nullptr, coil},
            {"Shift+Right", 2, 7, [this] { key(Qt::Key_Right, Qt::ShiftModifier); }, nullptr, nullptr, coil},
            {"Enter key", 2, 3, [this] { key(Qt::Key_Return); }, nullptr, nullptr, contact},
            {"contact button, Digital Input", 2, 3,
             [this] { form->toolButton(QStringLiteral("Contact_NO"))->click(); }, &F::contactMenu, "D2",
             {QStringLiteral("input selection")}},
            {"connection menu, Draw connection right", 2, 2, [this] { key(Qt::Key_Return); }, &F::connectionMenu,
             "MenuItem12", {}},
            {"popup, Insert row/rung", 2, 3,
             [this] {
                 QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), form->grid().mapToGlobal(QPoint(5, 5)));
                 QCoreApplication::sendEvent(&form->grid(), &event);
             },
             &F::popupMenu, "Insertrowbelow1", {}},
        };
    }

    // Presses the case's control on its cell and clicks command, both during a step; then
    // answers the dialog with Select, or picks the menu's item as a click does (the menu hides,
    // then the item acts), and lets the waiting transfer run.
    void editAcrossTransfer(const EditWindow &c, const char *command)
    {
        ASSERT_TRUE(form->grid().setCurrentCell(c.rung, c.column));
        form->grid().setFocus();
        cellDialogs.clear();
        selectAfterTheLinesTurn();

        pressedThenClickedDuringAStep(c.press, command);
        if (c.menu) {
            QMenu *menu = (this->*c.menu)();
            ASSERT_TRUE(menu->isVisible());
            // The transfer has not started while the menu is up.
            EXPECT_EQ(newRequests().size(), 0);
            menu->hide();
            menuItem(menu, c.item)->trigger();
        }
        settle();
        selectInDialog = nullptr;

        EXPECT_EQ(cellDialogs, c.dialogs);
        EXPECT_EQ(requestsWhileShown, 0) << "no block went while a dialog was shown";
        EXPECT_FALSE(form->transfer().commands().waitingForEdit());
        EXPECT_EQ(session.Scheduler().queuedCount(), 0);
        EXPECT_TRUE(form->transfer().busyPanel()->isHidden());
    }

    qsizetype requestsWhileShown = 0;
};

TEST_F(PlcTransferFormEditWindows, ADialogOrMenuOpenedBeforeAReadEditsTheLadderItWasOpenedOn)
{
    startDrive();
    placeDriveProgram();
    std::vector<PlcCell> read;
    ASSERT_NO_FATAL_FAILURE(writeAndReadBack(read));
    ASSERT_EQ(ladder().cell(1, 3).CellType, PlcCode::InputOpen);

    for (const EditWindow &c : editWindows()) {
        SCOPED_TRACE(c.name);
        // An empty cell, as on a new ladder (a read leaves contact cells without an element).
        ladder().emptyCell(c.rung, c.column);
        ladder().setLadderModified(false);
        // The edit goes into the ladder shown, which the read then replaces: it asks first.
        prompt.expect(QStringLiteral("Save Q740 PLC Logic?"), PromptButton::No);
        newRequests();

        editAcrossTransfer(c, "dxBarButton17");

        EXPECT_EQ(prompt.pendingCount(), 0) << "the edit came before the read";
        EXPECT_EQ(differences(read, cellsOf(ladder())), "");
        EXPECT_EQ(form->grid().Row(), 1);
        EXPECT_EQ(form->grid().Col(), 1);
    }
}

// The program closes the editor while a read waits for an edit's dialog to close: once the dialog
// has closed, the read does not run.
TEST_F(PlcTransferFormEditWindows, AReadWaitingForAnEditNeverRunsOnceTheProgramClosedTheEditor)
{
    startDrive();
    showForm();
    ladder().setLadderModified(false);
    const EditWindow c = editWindows().front();
    ASSERT_TRUE(form->grid().setCurrentCell(c.rung, c.column));
    form->grid().setFocus();
    cellDialogs.clear();
    bool readWaited = false;
    selectInDialog = [this, &readWaited] {
        LineScheduler &scheduler = session.Scheduler();
        for (int turn = 0; turn < 10 && scheduler.queuedCount() > 0; ++turn)
            QCoreApplication::processEvents();
        readWaited = form->transfer().commands().waitingForEdit();
        form->hide();
        return true;
    };

    pressedThenClickedDuringAStep(c.press, "dxBarButton17");
    settle();
    selectInDialog = nullptr;

    EXPECT_TRUE(readWaited) << "the read waited for the dialog";
    EXPECT_EQ(cellDialogs, c.dialogs);
    EXPECT_TRUE(newRequests().isEmpty()) << "the read did not run";
    EXPECT_FALSE(form->transfer().commands().waitingForEdit());
    EXPECT_EQ(session.Scheduler().queuedCount(), 0);
}

TEST_F(PlcTransferFormEditWindows, ADialogOrMenuOpenedBeforeAWriteIsPartOfWhatIsWritten)
{
    startDrive();
    showForm();
    for (const EditWindow &c : editWindows()) {
        SCOPED_TRACE(c.name);
        placeDriveProgram();
        const std::vector<PlcCell> placed = cellsOf(ladder());
        command(QStringLiteral("set 1 0xA600 0"));

        editAcrossTransfer(c, "Upload");

        EXPECT_NE(differences(placed, cellsOf(ladder())), "") << "the edit went into the ladder";
        EXPECT_EQ(simRegisters(1, 0xA600), QList<quint16>{1}) << "the whole write went";
        PlcTransfer transfer(session);
        PlcImage onDrive;
        ASSERT_TRUE(transfer.ReadPlcImage(onDrive).complete());
        EXPECT_TRUE(onDrive.LadderBlocks == EncodePlcImage(ladder()).LadderBlocks) << "the drive holds the ladder shown";
    }
}

} // namespace
} // namespace q740::test
