// The PLC editor's cell editing: the contact and coil dialogs from a double click, Enter, "&Edit"
// and the tool buttons, the contact menus with the input selection, the function buttons, the
// grid's keys, and deleting a cell or an empty rung.

#include "plc/editor/PLCForm.h"

#include "plc/editor/PLCEDIT3.h"
#include "plc/editor/PlcAvailabilityPage.h"
#include "plc/editor/PlcGridEditing.h"
#include "plc/editor/PlcOptionsPage.h"
#include "plc/editor/PlcSymbolPages.h"
#include "plc/editor/PlcToolButton.h"
#include "plc/grid/LadderGrid.h"
#include "plc/grid/LadderPainter.h"
#include "plc/ladder/LadderCursor.h"
#include "plc/ladder/LadderModel.h"
#include "plc/ladder/LadderRules.h"
#include "plc/ladder/PlcCodes.h"
#include "plc/ladder/PlcContactKinds.h"
#include "plc/ladder/PlcWiring.h"
#include "plc/ladder/VarPlc.h"
#include "session/DriveSession.h"
#include "session/LineScheduler.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

using q740::LadderModel;

// Wires the grid, the edit button, the tool buttons and the three popup menus to their handlers.
// Tool buttons are looked up by object name in m_tools, and a name with no button is skipped
// without error.
void TPLCForm1::buildEditCommands()
{
    connectCellDialogs();
    connect(m_grid, &LadderGrid::cellDoubleClicked, this, [this] { PLCGRIDDblClick(); });
    connect(m_grid, &LadderGrid::keyPressed, this, &TPLCForm1::PLCGRIDKeyDown);
    connect(m_plcEdit, &QPushButton::clicked, this, &TPLCForm1::PLCEDITClick);

    const auto tool = [this](const char *name, void (TPLCForm1::*handler)()) {
        if (PlcToolButton *button = m_tools.value(QString::fromLatin1(name)))
            connect(button, &QToolButton::clicked, this, handler);
    };
    tool("DeleteButton", &TPLCForm1::DeleteButtonClick);
    tool("Contact_NO", &TPLCForm1::Contact_NOClick);
    tool("Contact_NC", &TPLCForm1::Contact_NCClick);
    tool("Output_block", &TPLCForm1::Q_FUNCTIONClick);
    tool("Horizontal_Line_right", &TPLCForm1::Horizontal_Line_rightClick);
    tool("Horizontal_Line_left", &TPLCForm1::Horizontal_Line_leftClick);
    // Crossed on purpose: the up button runs the handler that draws a line up.
    tool("Vertical_Line_up", &TPLCForm1::Vertical_Line_downClick);
    tool("Vertical_Line_down", &TPLCForm1::Vertical_Line_upClick);
    for (const q740::FunctionButtonInfo &f : q740::FunctionButtons()) {
        if (PlcToolButton *button = m_tools.value(QString::fromLatin1(f.name)))
            connect(button, &QToolButton::clicked, this, [this, page = f.page] { FunctionButtonClick(page); });
    }

    // The contact menus of the two contact buttons.
    m_inputOptionsNo = new QMenu(this);
    m_inputOptionsNo->setObjectName(QStringLiteral("InputOptions_NO"));
    m_inputOptionsNc = new QMenu(this);
    m_inputOptionsNc->setObjectName(QStringLiteral("InputOptions_NC"));
    for (const q740::ContactMenuItem &item : q740::ContactMenuItems()) {
        // Each contact menu item is added to both menus: the NO menu gets the item's open name and
        // code, and the NC menu gets the closed ones, under the same caption.
        for (const auto &[menu, name, code] : {std::tuple{m_inputOptionsNo, item.openName, item.openCode},
                                               std::tuple{m_inputOptionsNc, item.closedName, item.closedCode}}) {
            QAction *action = menu->addAction(QString::fromLatin1(item.caption));
            action->setObjectName(QString::fromLatin1(name));
            connect(action, &QAction::triggered, this, [this, code = int(code)] { ContactMenuItemClick(code); });
        }
    }

    m_connectionMenu = new QMenu(this);
    m_connectionMenu->setObjectName(QStringLiteral("ConnectionMenu"));
    const struct
    {
        const char *name;
        const char *caption;
        void (TPLCForm1::*handler)();
    } connectionItems[] = {
        {"MenuItem12", "Draw connection right", &TPLCForm1::Horizontal_Line_rightClick},
        {"MenuItem13", "Draw connection left", &TPLCForm1::Horizontal_Line_leftClick},
        {"MenuItem14", "Draw line up", &TPLCForm1::Vertical_Line_downClick},
        {"MenuItem15", "Draw line down", &TPLCForm1::Vertical_Line_upClick},
    };
    for (const auto &item : connectionItems) {
        QAction *action = m_connectionMenu->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        connect(action, &QAction::triggered, this, item.handler);
    }
}

// Dialog callbacks supplied in m_windows.CellDialogs are kept as they are; only the missing ones
// fall back to the form's own dialogs. Through the QPointer, a dialog that was never supplied, is
// of another type or has since been destroyed yields a default-constructed answer.
void TPLCForm1::connectCellDialogs()
{
    m_cellDialogs = m_windows.CellDialogs;
    if (!m_cellDialogs.ShowContactDialog) {
        m_cellDialogs.ShowContactDialog = [dialog = QPointer(qobject_cast<TPLCEDITFORM *>(m_windows.ContactDialog))] {
            return dialog ? dialog->ShowModal() : PlcContactAnswer{};
        };
    }
    if (!m_cellDialogs.ShowCoilDialog) {
        m_cellDialogs.ShowCoilDialog = [dialog = QPointer(qobject_cast<TPLCEDITFORM2 *>(m_windows.CoilDialog))](
                                           int rung, int page) {
            if (!dialog)
                return PlcCoilAnswer{};
            // A negative page, as editCell(-1) passes, leaves the coil dialog on whatever page it
            // already has.
            if (page >= 0)
                dialog->editState().setPage(page);
            return dialog->ShowModal(rung);
        };
    }
    if (!m_cellDialogs.ShowInputSelection) {
        m_cellDialogs.ShowInputSelection = [dialog = QPointer(qobject_cast<TPLCFORM3 *>(m_windows.InputSelection))] {
            return dialog ? dialog->ShowModal() : PlcContactAnswer{};
        };
    }
}

void TPLCForm1::windowCommand(const char *name, std::function<void()> action)
{
    // The same command of another editor waits apart.
    const QByteArray key = QByteArrayLiteral("plc-edit:") + QByteArray::number(quintptr(this), 16) + ':' + name;
    // Each key is recorded once in m_windowCommands; the command itself is queued on every call,
    // as a Window kind command.
    if (!m_windowCommands.contains(key))
        m_windowCommands << key;
    m_session.Scheduler().enqueue(key, std::move(action), q740::LineScheduler::CommandKind::Window);
}

// ---- Cell dialogs ----------------------------------------------------------------------------------

void TPLCForm1::PLCGRIDDblClick()
{
    windowCommand("PLCGRIDDblClick", [this] { editCell(-1); });
}

void TPLCForm1::editCell(int coilPage)
{
    const int rung = m_grid->Row();
    const int column = m_grid->Col();
    // Columns 1, 3 and 5 hold contacts and kCoilColumn holds the coil. Any other column, such as
    // the connector columns 2, 4 and 6, opens the connection menu at the mouse position.
    if (column == 1 || column == 3 || column == 5)
        editContact(rung, column);
    else if (column == LadderModel::kCoilColumn)
        editCoil(rung, coilPage);
    else
        m_connectionMenu->popup(QCursor::pos());
    m_grid->viewport()->update();
    m_painter->SnapshotIoStatus();
}

void TPLCForm1::editContact(int rung, int column)
{
    // Mode 1 marks a contact edit. The input symbols are backed up before the dialog opens, so a
    // cancel can restore them and refresh the symbol page.
    m_plc.CellEditMode = 1;
    const PlcCell &cell = m_plc.LadderCells.cell(rung, column);
    const q740::ContactHandOver handOver = q740::ContactDialogHandOver(cell.CellType, cell.ElementNumber);
    m_plc.DialogCellType = handOver.cellType;
    m_plc.DialogElementNumber = handOver.number;
    m_plc.BackupInputSymbols();
    const PlcContactAnswer answer = m_cellDialogs.ShowContactDialog();
    if (!answer.accepted) {
        m_plc.RestoreInputSymbols();
        m_symbols->Contact_Input_Symbol_SelectionChange();
        return;
    }
    m_plc.DialogContactType = answer.code;
    placeContact(rung, column, answer.code, answer.number);
}

void TPLCForm1::placeContact(int rung, int column, int code, int number)
{
    LadderModel &ladder = m_plc.LadderCells;
    // The BulkUpdate object lives until the function returns, so FixConnectors, StoreContact and
    // the element or symbol changes are grouped as one update of the ladder.
    LadderModel::BulkUpdate update(ladder);
    FixConnectors(ladder, rung, column);
    m_plc.NewContactType = code;
    m_plc.DialogElementNumber = number;
    q740::StoreContact(m_plc, rung, column);
    // A line chosen in the dialog is a connector: it carries no number and no symbol.
    const bool connector = PlcCode::IsConnectorCode(quint8(code));
    if (connector) {
        ladder.setElement(rung, column, quint8(code), 0);
    } else {
        const int kind = PlcCode::ContactSymbolKind(quint8(code));
        ApplySymbol(ladder, quint8(code), quint8(number), m_plc.InputSymbols.text(kind, number), column);
    }
    m_grid->setCurrentCell(rung, column);
    // A connector is painted with element number 0, matching the 0 stored just above.
    m_painter->PaintCell(quint8(code), connector ? 0 : quint8(number), false);
}

void TPLCForm1::editCoil(int rung, int coilPage)
{
    // Mode 2 marks a coil edit. DialogCellType is derived from the coil cell's current type and
    // the previous DialogCellType, which lets a function button's kCoilDialogFromButton reach the
    // dialog.
    m_plc.CellEditMode = 2;
    LadderModel &ladder = m_plc.LadderCells;
    m_plc.DialogCellType = q740::CoilDialogCellType(ladder.cell(rung, LadderModel::kCoilColumn).CellType,
                                                    m_plc.DialogCellType);
    m_plc.BackupOutputSymbols();
    // On Select the dialog itself stores the element, its settings and its symbol into the cell.
    const PlcCoilAnswer answer = m_cellDialogs.ShowCoilDialog(rung, coilPage);
    if (!answer.accepted) {
        m_plc.RestoreOutputSymbols();
        m_symbols->Contact_Output_Symbol_SelectionChange();
        return;
    }
    // The connector left of the coil joins it.
    const int left = LadderModel::kCoilColumn - 1;
    const quint8 connector = ladder.cell(rung, left).CellType;
    // The connector cell is rewritten only when WithRightBranch changes it, so a connector that
    // already joins the coil stays untouched.
    if (const quint8 joined = WithRightBranch(connector); joined != connector)
        ladder.setElement(rung, left, joined, 0);
    m_grid->setCurrentCell(rung, LadderModel::kCoilColumn);
    const PlcCell &coil = ladder.cell(rung, LadderModel::kCoilColumn);
    m_painter->PaintCell(coil.CellType, coil.ElementNumber, true);
}

// ---- Contact buttons and menus ---------------------------------------------------------------------

void TPLCForm1::Contact_NOClick()
{
    windowCommand("Contact_NO", [this] { contactButton(false); });
}

void TPLCForm1::Contact_NCClick()
{
    windowCommand("Contact_NC", [this] { contactButton(true); });
}

void TPLCForm1::contactButton(bool normallyClosed)
{
    // An occupied cell opens the editor for that cell, whichever button was pressed; only an empty
    // cell opens the NO or NC contact menu.
    if (m_plc.LadderCells.cell(m_grid->Row(), m_grid->Col()).CellType != PlcCode::Empty)
        editCell(-1);
    else
        inputOptionsMenu(normallyClosed)->popup(QCursor::pos());
}

void TPLCForm1::ContactMenuItemClick(int code)
{
    // The key includes the contact code, so different menu items queue separately, while repeat
    // picks of the same item share a key.
    const QByteArray name = "contact:" + QByteArray::number(code);
    windowCommand(name.constData(), [this, code] {
        m_plc.NewContactType = code;
        m_plc.CellEditMode = 1;
        // What the input selection changes in the symbol tables stays, even when it is cancelled.
        const PlcContactAnswer answer = m_cellDialogs.ShowInputSelection();
        if (answer.accepted)
            placeContact(m_grid->Row(), m_grid->Col(), code, answer.number);
        m_painter->SnapshotIoStatus();
    });
}

// ---- Function buttons --------------------------------------------------------------------------------

void TPLCForm1::FunctionButtonClick(int page)
{
    const QByteArray name = "function:" + QByteArray::number(page);
    windowCommand(name.constData(), [this, page] {
        m_plc.CellEditMode = 2;
        // The coil-from-button cell type is set before editCell, but editCell routes by the
        // current column, so outside the coil column the contact dialog or the connection menu
        // opens instead.
        m_plc.DialogCellType = PlcState::kCoilDialogFromButton;
        editCell(page);
        if (page == 0)
            m_painter->SnapshotIoStatus();
    });
}

// ---- Keys ----------------------------------------------------------------------------------------

void TPLCForm1::PLCGRIDKeyDown(QKeyEvent *event)
{
    // GridKeyDown decides from the key, its modifiers and the current column. The event is
    // accepted only when consumed, but the decided action runs either way.
    const q740::GridKeyDecision decision = q740::GridKeyDown(event->key(), event->modifiers(), m_grid->Col());
    if (decision.consumed)
        event->accept();
    using A = q740::GridKeyAction;
    switch (decision.action) {
    case A::None: break;
    case A::Delete: DeleteButtonClick(); break;
    case A::Edit: PLCGRIDDblClick(); break;
    case A::InsertRung:
        windowCommand("InsertRung", [this] {
            // One repaint for the whole move of the rungs.
            m_grid->setUpdatesEnabled(false);
            InsertRung(m_grid->Row());
            m_grid->setUpdatesEnabled(true);
        });
        break;
    // LineDown runs Vertical_Line_upClick, which draws ConnectionCommand::Down; LineUp is the
    // reverse.
    case A::LineDown: Vertical_Line_upClick(); break;
    case A::LineUp: Vertical_Line_downClick(); break;
    case A::OutputRelay: Q_FUNCTIONClick(); break;
    case A::ConnectionRight: Horizontal_Line_rightClick(); break;
    case A::ConnectionLeft: Horizontal_Line_leftClick(); break;
    }
}

// ---- Delete ----------------------------------------------------------------------------------------

void TPLCForm1::DeleteButtonClick()
{
    windowCommand("DeleteButton", [this] { deleteCurrentCell(); });
}

void TPLCForm1::deleteCurrentCell()
{
    const int rung = m_grid->Row();
    const int column = m_grid->Col();
    // An empty rung is deleted whole, and the cursor is not moved. Otherwise only the current cell
    // is cleared, and the cursor advances as a horizontal step would.
    if (q740::IsEmptyRung(m_plc.LadderCells, rung)) {
        DeleteRung(rung);
        m_painter->SnapshotIoStatus();
        return;
    }
    q740::DeleteCell(m_plc, rung, column);
    m_grid->clearCell(rung, column);
    m_grid->viewport()->update();
    m_availability->UpdateAvailability();
    moveCursor(AdvanceCursor({rung, column}, m_optionsPage->autoAdvanceHorizontal()));
    m_painter->SnapshotIoStatus();
}

void TPLCForm1::moveCursor(const LadderCursorMove &move)
{
    // When the move asks for refreshed cell information, the current cell is reselected and the
    // target position is ignored.
    if (move.RefreshCellInformation)
        m_grid->reselectCurrent();
    else
        m_grid->setCurrentCell(move.To.Rung, move.To.Column);
}
