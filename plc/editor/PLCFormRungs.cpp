// The PLC editor's rung commands: inserting and deleting whole rungs from the grid's popup menu
// (which also deletes a cell) and the tool panel's button.

#include "plc/editor/PLCForm.h"

#include "platform/IPrompt.h"
#include "plc/editor/PlcBusyPanel.h"
#include "plc/editor/PlcAvailabilityPage.h"
#include "plc/grid/LadderGrid.h"
#include "plc/ladder/LadderModel.h"
#include "plc/grid/LadderPainter.h"
#include "plc/ladder/LadderRungs.h"
#include "plc/editor/PlcToolButton.h"
#include "plc/VarPlc.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

using q740::LadderModel;

// The three popup actions get object names so they can be found by name. The grid shows the menu,
// and every action works on the grid's current row.
void TPLCForm1::buildRungCommands()
{
    m_popupMenu = new QMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("PopupMenu1"));
    QAction *deleteCell = m_popupMenu->addAction(QStringLiteral("Delete cell"));
    deleteCell->setObjectName(QStringLiteral("D1"));
    connect(deleteCell, &QAction::triggered, this, &TPLCForm1::D1Click);
    QAction *remove = m_popupMenu->addAction(QStringLiteral("Delete row/rung"));
    remove->setObjectName(QStringLiteral("D3"));
    connect(remove, &QAction::triggered, this, &TPLCForm1::D3Click);
    QAction *insert = m_popupMenu->addAction(QStringLiteral("Insert row/rung"));
    insert->setObjectName(QStringLiteral("Insertrowbelow1"));
    connect(insert, &QAction::triggered, this, &TPLCForm1::Insertrowbelow1Click);
    m_grid->setContextMenu(m_popupMenu);
    // The insert button is looked up by name among the tool buttons. If no button has that name,
    // nothing is connected, and the popup menu still inserts rungs.
    if (QToolButton *button = m_tools.value(QStringLiteral("SpeedButton2")))
        connect(button, &QToolButton::clicked, this, &TPLCForm1::SpeedButton2Click);
}

void TPLCForm1::InsertRung(int rung)
{
    // A non-empty refusal text means the rung cannot be inserted here. It is shown with only OK,
    // and the ladder is left as it was.
    const QString refusal = InsertRungRefusal(rung);
    if (!refusal.isEmpty()) {
        prompt().show(refusal, q740::PromptIcon::None, q740::PromptButton::Ok);
        return;
    }
    // When the insert would push the last rung's contents out, the user must confirm, and
    // declining changes nothing.
    if (InsertRungLosesCoil(m_plc)
        && !prompt().confirm(QStringLiteral(
            "Inserting a new rung here will automatically remove the contents of the last rung, continue?")))
        return;
    // The busy panel covers the grid while the ladder is rewritten. Availability is then counted
    // afresh because the element counts may have changed.
    m_busy->showBusy(QStringLiteral("Please wait ..."));
    ::InsertRung(m_plc, rung);
    m_grid->setCurrentCell(rung, 1);
    m_availability->UpdateAvailability();
    m_busy->hideBusy();
}

void TPLCForm1::DeleteRung(int rung)
{
    // Only a row that is a cell position in column 1 can be deleted; any other row returns at
    // once.
    if (!LadderModel::isCellPosition(rung, 1))
        return;
    if (DeleteRungLosesCoil(m_plc, rung) && !prompt().confirm(QStringLiteral("Delete entire rung, continue?")))
        return;
    m_busy->showBusy(QStringLiteral("Please wait ..."));
    ::DeleteRung(m_plc, rung);
    // The cursor goes to the rung above the deleted one, but never above rung 1: deleting rung 5
    // leaves it on rung 4, deleting rung 1 leaves it on rung 1.
    m_grid->setCurrentCell(qMax(1, rung - 1), 1);
    m_availability->UpdateAvailability();
    m_busy->hideBusy();
}

void TPLCForm1::Insertrowbelow1Click()
{
    InsertRung(m_grid->Row());
}

void TPLCForm1::SpeedButton2Click()
{
    InsertRung(m_grid->Row());
    // Only the tool button's path takes a fresh I/O status snapshot after inserting; the popup
    // menu's path does not.
    m_painter->SnapshotIoStatus();
}

void TPLCForm1::D3Click()
{
    DeleteRung(m_grid->Row());
}
