/*
 * Wires the ladder grid, the tool panel's buttons, the popup menu and the two contact menus to
 * cell editing on the shared PlcState. Every press goes through whenLineFree to the gate first,
 * and only then reaches editCell, placeContact or deleteCurrentCell. Those write the ladder model,
 * then repaint through the painter and take an I/O snapshot. The cell dialogs are called through
 * m_cellDialogs, which connectCellDialogs fills with a test's scripted dialogs and with the real
 * windows for any entry left empty. State passes between editor and dialogs in PlcState fields
 * (CellEditMode, DialogCellType, DialogElementNumber, NewContactType), so these are set before
 * each dialog is shown.
 */
#include "plc/editor/PlcGridEditor.h"

#include "plc/editor/PLCEDIT3.h"
#include "plc/editor/PlcAvailabilityPage.h"
#include "plc/editor/PlcConnectionDrawing.h"
#include "plc/editor/PlcEditGate.h"
#include "plc/editor/PlcFormContext.h"
#include "plc/editor/PlcFormWindows.h"
#include "plc/editor/PlcGridEditing.h"
#include "plc/editor/PlcOptionsPage.h"
#include "plc/editor/PlcRungEditor.h"
#include "plc/editor/PlcSymbolPages.h"
#include "plc/editor/PlcToolButton.h"
#include "plc/editor/PlcToolPanel.h"
#include "plc/grid/LadderGrid.h"
#include "plc/grid/LadderPainter.h"
#include "plc/ladder/LadderCursor.h"
#include "plc/ladder/LadderModel.h"
#include "plc/ladder/LadderRules.h"
#include "plc/ladder/PlcCodes.h"
#include "plc/ladder/PlcContactKinds.h"
#include "plc/ladder/PlcWiring.h"
#include "plc/ladder/VarPlc.h"

#include <QAction>
#include <QCursor>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>

using q740::LadderModel;

PlcGridEditor::PlcGridEditor(const PlcFormContext &context, const PlcFormWindows &windows,
                             const PlcToolPanel &toolPanel, PlcSymbolPages &symbols,
                             PlcAvailabilityPage &availability, const PlcOptionsPage &options,
                             PlcConnectionDrawing &connections, PlcRungEditor &rungs, PlcEditGate &gate,
                             QObject *parent)
    : QObject(parent), m_gate(gate), m_plc(context.state), m_grid(&context.grid),
      m_painter(&context.painter), m_toolPanel(toolPanel), m_symbols(symbols), m_availability(availability),
      m_options(options), m_connections(connections), m_rungs(rungs)
{
    // The tool buttons match the current cell however the cursor got there (mouse, keys, program).
    connect(m_grid, &LadderGrid::cellClicked, this, [this] { PLCGRIDClick(); });
    connect(m_grid, &LadderGrid::cellSelected, this, [this] { PLCGRIDClick(); });
    buildMenus(context.window);
    connectCellDialogs(windows);
    connect(m_grid, &LadderGrid::cellDoubleClicked, this, [this] { PLCGRIDDblClick(); });
    connect(m_grid, &LadderGrid::keyPressed, this, &PlcGridEditor::PLCGRIDKeyDown);

    m_toolPanel.onClicked("DeleteButton", this, &PlcGridEditor::DeleteButtonClick);
    m_toolPanel.onClicked("Contact_NO", this, &PlcGridEditor::Contact_NOClick);
    m_toolPanel.onClicked("Contact_NC", this, &PlcGridEditor::Contact_NCClick);
    // Output_block and the Q_FUNCTION function button both end in FunctionButtonClick(0).
    m_toolPanel.onClicked("Output_block", this, &PlcGridEditor::Q_FUNCTIONClick);
    m_toolPanel.onClicked("SpeedButton2", this, &PlcGridEditor::SpeedButton2Click);
    for (const q740::FunctionButtonInfo &f : q740::FunctionButtons()) {
        // A function button the panel lacks is skipped; the page is captured by value, so each
        // button keeps its own page.
        if (PlcToolButton *button = m_toolPanel.tool(f.name))
            connect(button, &QToolButton::clicked, this, [this, page = f.page] { FunctionButtonClick(page); });
    }
}

void PlcGridEditor::buildMenus(QWidget &window)
{
    m_popupMenu = new QMenu(&window);
    m_popupMenu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *deleteCell = m_popupMenu->addAction(QStringLiteral("Delete cell"));
    deleteCell->setObjectName(QStringLiteral("D1"));
    // "Delete cell" shares DeleteButtonClick, so it passes the gate under the same name as the
    // tool button, and a press of either while the other waits is ignored.
    connect(deleteCell, &QAction::triggered, this, &PlcGridEditor::DeleteButtonClick);
    QAction *remove = m_popupMenu->addAction(QStringLiteral("Delete row/rung"));
    remove->setObjectName(QStringLiteral("D3"));
    // The rung commands pass the gate under their menu item names before reaching the rung editor.
    connect(remove, &QAction::triggered, this, [this] { whenLineFree("D3", [this] { m_rungs.D3Click(); }); });
    QAction *insert = m_popupMenu->addAction(QStringLiteral("Insert row/rung"));
    insert->setObjectName(QStringLiteral("Insertrowbelow1"));
    connect(insert, &QAction::triggered, this,
            [this] { whenLineFree("Insertrowbelow1", [this] { m_rungs.Insertrowbelow1Click(); }); });
    m_grid->setContextMenu(m_popupMenu);

    // The contact menus of the two contact buttons.
    m_inputOptionsNo = new QMenu(&window);
    m_inputOptionsNo->setObjectName(QStringLiteral("InputOptions_NO"));
    m_inputOptionsNc = new QMenu(&window);
    m_inputOptionsNc->setObjectName(QStringLiteral("InputOptions_NC"));
    for (const q740::ContactMenuItem &item : q740::ContactMenuItems()) {
        // For each kind, one action is added to the normally open menu with the open code and one
        // to the normally closed menu with the closed code, both with the same caption.
        for (const auto &[menu, name, code] : {std::tuple{m_inputOptionsNo, item.openName, item.openCode},
                                               std::tuple{m_inputOptionsNc, item.closedName, item.closedCode}}) {
            QAction *action = menu->addAction(QString::fromLatin1(item.caption));
            action->setObjectName(QString::fromLatin1(name));
            // The code is captured as int, so a code of 0x10 arrives as ContactMenuItemClick(16).
            connect(action, &QAction::triggered, this, [this, code = int(code)] { ContactMenuItemClick(code); });
        }
    }
}

// ---- Tool buttons ----------------------------------------------------------------------------------

void PlcGridEditor::PLCGRIDClick()
{
    // While the grid reports an update in progress, no tool state is changed.
    if (m_grid->GridUpdating())
        return;
    const int column = m_grid->Col();
    const quint8 code = m_plc.LadderCells.cell(m_grid->Row(), column).CellType;
    // The raw cell code is shown as a number, e.g. 255 for an empty cell.
    m_toolPanel.blockId->setText(QString::number(code));
    // Columns 1 to 6 form the contact side; only in the coil column are the horizontal line tools
    // disallowed and the Output_block button shown.
    const bool contactSide = column >= 1 && column <= 6;
    allowTool("Horizontal_Line_right", contactSide);
    allowTool("Horizontal_Line_left", contactSide);
    m_toolPanel.tool("Output_block")->setVisible(!contactSide);
    const bool connector = column == 2 || column == 4 || column == 6;
    allowTool("Vertical_Line_up", connector);
    allowTool("Vertical_Line_down", connector);
    const bool contact = column == 1 || column == 3 || column == 5;
    allowTool("Contact_NO", contact);
    allowTool("Contact_NC", contact);
    // These are allowed in every column; whether the function buttons can be used depends on the
    // panel's visibility below.
    for (const char *anyCell : {"DeleteButton", "SpeedButton2", "Output_block", "Q_FUNCTION", "M_Function",
                                "T_Function", "C_Function", "G_Function", "H_Function", "F_Function", "AS_Function",
                                "MD_Function"})
        allowTool(anyCell, true);
    // The function buttons can be pressed only in the coil column.
    QFrame *functionPanel = m_toolPanel.functionPanel;
    // The panel is raised only when shown, so it then sits above its sibling widgets.
    functionPanel->setVisible(column != LadderModel::kCoilColumn);
    if (functionPanel->isVisible())
        functionPanel->raise();
}

void PlcGridEditor::allowTool(const char *name, bool allowed)
{
    // A name the panel does not know is ignored.
    if (PlcToolButton *tool = m_toolPanel.tool(name))
        tool->setAllowed(allowed);
}

void PlcGridEditor::connectCellDialogs(const PlcFormWindows &windows)
{
    // Scripted entries are copied first; only entries still empty get the real dialogs.
    m_cellDialogs = windows.CellDialogs;
    if (!m_cellDialogs.ShowContactDialog) {
        // qobject_cast yields null when the window is not of that dialog type, and QPointer
        // becomes null once the dialog is destroyed; in either case a default-constructed answer
        // comes back.
        m_cellDialogs.ShowContactDialog = [dialog = QPointer(qobject_cast<TPLCEDITFORM *>(windows.ContactDialog))] {
            return dialog ? dialog->ShowModal() : PlcContactAnswer{};
        };
    }
    if (!m_cellDialogs.ShowCoilDialog) {
        m_cellDialogs.ShowCoilDialog = [dialog = QPointer(qobject_cast<TPLCEDITFORM2 *>(windows.CoilDialog))](
                                           int rung, int page) {
            if (!dialog)
                return PlcCoilAnswer{};
            // A negative page, as editCell(-1) passes for a double click, leaves the dialog on its
            // current page.
            if (page >= 0)
                dialog->editState().setPage(page);
            return dialog->ShowModal(rung);
        };
    }
    if (!m_cellDialogs.ShowInputSelection) {
        m_cellDialogs.ShowInputSelection = [dialog = QPointer(qobject_cast<TPLCFORM3 *>(windows.InputSelection))] {
            return dialog ? dialog->ShowModal() : PlcContactAnswer{};
        };
    }
}

void PlcGridEditor::whenLineFree(const char *name, const std::function<void()> &handler)
{
    m_gate.whenLineFree(name, handler);
}

// ---- Cell dialogs ----------------------------------------------------------------------------------

void PlcGridEditor::PLCGRIDDblClick()
{
    // -1 asks for no particular coil dialog page.
    whenLineFree("PLCGRIDDblClick", [this] { editCell(-1); });
}

void PlcGridEditor::editCell(int coilPage)
{
    const int rung = m_grid->Row();
    const int column = m_grid->Col();
    // Any other column, meaning the connector columns 2, 4 and 6, gets the connection menu.
    if (column == 1 || column == 3 || column == 5)
        editContact(rung, column);
    else if (column == LadderModel::kCoilColumn)
        editCoil(rung, coilPage);
    else
        m_connections.connectionMenu()->popup(QCursor::pos());
    // The repaint and snapshot follow every branch, including a cancelled dialog. QMenu::popup
    // returns without waiting, so in connector columns they run before any menu choice.
    m_grid->viewport()->update();
    m_painter->SnapshotIoStatus();
}

void PlcGridEditor::editContact(int rung, int column)
{
    // 1 here and 2 in editCoil record which kind of cell is being edited.
    m_plc.CellEditMode = 1;
    const PlcCell &cell = m_plc.LadderCells.cell(rung, column);
    const q740::ContactHandOver handOver = q740::ContactDialogHandOver(cell.CellType, cell.ElementNumber);
    m_plc.DialogCellType = handOver.cellType;
    m_plc.DialogElementNumber = handOver.number;
    // The input symbols are backed up before the dialog opens, so a cancel can undo what it
    // changed in them.
    m_plc.BackupInputSymbols();
    const PlcContactAnswer answer = m_cellDialogs.ShowContactDialog();
    if (!answer.accepted) {
        m_plc.RestoreInputSymbols();
        m_symbols.Contact_Input_Symbol_SelectionChange();
        return;
    }
    m_plc.DialogContactType = answer.code;
    placeContact(rung, column, answer.code, answer.number);
}

void PlcGridEditor::placeContact(int rung, int column, int code, int number)
{
    LadderModel &ladder = m_plc.LadderCells;
    // The bulk update is held to the end of the function, so all the model changes below fall
    // inside it.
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
        // Any other code gets its number and that number's text from the input symbol table of the
        // code's symbol kind.
        ApplySymbol(ladder, quint8(code), quint8(number), m_plc.InputSymbols.text(kind, number), column);
    }
    m_grid->setCurrentCell(rung, column);
    // A connector is painted with number 0, the same number that was stored for it.
    m_painter->PaintCell(quint8(code), connector ? 0 : quint8(number), false);
}

void PlcGridEditor::editCoil(int rung, int coilPage)
{
    m_plc.CellEditMode = 2;
    LadderModel &ladder = m_plc.LadderCells;
    // Passing the current DialogCellType lets the marker set by FunctionButtonClick force a new
    // element even over an occupied coil cell.
    m_plc.DialogCellType = q740::CoilDialogCellType(ladder.cell(rung, LadderModel::kCoilColumn).CellType,
                                                    m_plc.DialogCellType);
    m_plc.BackupOutputSymbols();
    // On Select the dialog itself stores the element, its settings and its symbol into the cell.
    const PlcCoilAnswer answer = m_cellDialogs.ShowCoilDialog(rung, coilPage);
    if (!answer.accepted) {
        m_plc.RestoreOutputSymbols();
        m_symbols.Contact_Output_Symbol_SelectionChange();
        return;
    }
    // The connector left of the coil joins it.
    const int left = LadderModel::kCoilColumn - 1;
    const quint8 connector = ladder.cell(rung, left).CellType;
    // The connector is written only when WithRightBranch changes its code, and it then gets number
    // 0.
    if (const quint8 joined = WithRightBranch(connector); joined != connector)
        ladder.setElement(rung, left, joined, 0);
    m_grid->setCurrentCell(rung, LadderModel::kCoilColumn);
    const PlcCell &coil = ladder.cell(rung, LadderModel::kCoilColumn);
    // The coil is painted with what the dialog stored, read back from the cell.
    m_painter->PaintCell(coil.CellType, coil.ElementNumber, true);
}

// ---- Contact buttons and menus ---------------------------------------------------------------------

void PlcGridEditor::Contact_NOClick()
{
    whenLineFree("Contact_NO", [this] { contactButton(false); });
}

void PlcGridEditor::Contact_NCClick()
{
    whenLineFree("Contact_NC", [this] { contactButton(true); });
}

void PlcGridEditor::contactButton(bool normallyClosed)
{
    // An occupied cell in any column goes to editCell; only an empty cell pops up the open or
    // closed contact menu.
    if (m_plc.LadderCells.cell(m_grid->Row(), m_grid->Col()).CellType != PlcCode::Empty)
        editCell(-1);
    else
        inputOptionsMenu(normallyClosed)->popup(QCursor::pos());
}

void PlcGridEditor::ContactMenuItemClick(int code)
{
    // Each code gets its own gate name, e.g. "contact:16" for code 16, so a second press of the
    // same item is ignored while the first is still waiting.
    const QByteArray name = "contact:" + QByteArray::number(code);
    whenLineFree(name.constData(), [this, code] {
        m_plc.NewContactType = code;
        m_plc.CellEditMode = 1;
        // What the input selection changes in the symbol tables stays, even when it is cancelled.
        const PlcContactAnswer answer = m_cellDialogs.ShowInputSelection();
        if (answer.accepted)
            placeContact(m_grid->Row(), m_grid->Col(), code, answer.number);
        // The snapshot is taken whether or not the selection was accepted.
        m_painter->SnapshotIoStatus();
    });
}

// ---- Function buttons --------------------------------------------------------------------------------

void PlcGridEditor::FunctionButtonClick(int page)
{
    // The gate name follows the page, so H and F both give "function:5" and share one gate name.
    const QByteArray name = "function:" + QByteArray::number(page);
    whenLineFree(name.constData(), [this, page] {
        m_plc.CellEditMode = 2;
        // editCell still goes by the current column; only in the coil column does this marker
        // reach the coil dialog.
        m_plc.DialogCellType = PlcState::kCoilDialogFromButton;
        editCell(page);
        if (page == 0)
            m_painter->SnapshotIoStatus();
    });
}

// ---- Keys ----------------------------------------------------------------------------------------

void PlcGridEditor::PLCGRIDKeyDown(QKeyEvent *event)
{
    const q740::GridKeyDecision decision = q740::GridKeyDown(event->key(), event->modifiers(), m_grid->Col());
    // Accepting stops the grid's own cursor move; the action below runs either way, and Delete
    // runs without being consumed.
    if (decision.consumed)
        event->accept();
    using A = q740::GridKeyAction;
    switch (decision.action) {
    case A::None: break;
    case A::Delete: DeleteButtonClick(); break;
    case A::Edit: PLCGRIDDblClick(); break;
    case A::InsertRung:
        // One repaint for the whole move of the rungs.
        whenLineFree("InsertRung", [this] { m_rungs.InsertRung(m_grid->Row(), PlcRungEditor::Repaint::OnceAfter); });
        break;
    case A::LineDown: m_connections.Vertical_Line_upClick(); break;
    case A::LineUp: m_connections.Vertical_Line_downClick(); break;
    case A::OutputRelay: Q_FUNCTIONClick(); break;
    case A::ConnectionRight: m_connections.Horizontal_Line_rightClick(); break;
    case A::ConnectionLeft: m_connections.Horizontal_Line_leftClick(); break;
    }
}

// ---- Delete ----------------------------------------------------------------------------------------

void PlcGridEditor::SpeedButton2Click()
{
    whenLineFree("SpeedButton2", [this] { m_rungs.SpeedButton2Click(); });
}

void PlcGridEditor::DeleteButtonClick()
{
    whenLineFree("DeleteButton", [this] { deleteCurrentCell(); });
}

void PlcGridEditor::deleteCurrentCell()
{
    const int rung = m_grid->Row();
    const int column = m_grid->Col();
    // An empty rung is checked before the cell and is removed as a whole instead of emptying one
    // cell.
    if (q740::IsEmptyRung(m_plc.LadderCells, rung)) {
        m_rungs.DeleteRung(rung);
        m_painter->SnapshotIoStatus();
        return;
    }
    q740::DeleteCell(m_plc, rung, column);
    // The grid's own copy of the cell is cleared separately from the model.
    m_grid->clearCell(rung, column);
    m_grid->viewport()->update();
    // Availability is refreshed because DeleteCell may have cleared a function block's usage flag.
    m_availability.UpdateAvailability();
    // AdvanceCursor picks the next position from the deleted cell and the horizontal auto-advance
    // option.
    m_grid->moveCursor(AdvanceCursor({rung, column}, m_options.autoAdvanceHorizontal()));
    m_painter->SnapshotIoStatus();
}
