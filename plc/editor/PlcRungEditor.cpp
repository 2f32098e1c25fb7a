/*
 * Wraps rung insertion and deletion with the user's refusal and confirmation prompts, a busy
 * notice, and the follow-up moves of the grid cursor and updates of the availability page.
 * InsertRung and DeleteRung first consult free functions that report a refusal or a lost coil, ask
 * before anything is lost, and only then call the ladder functions of the same names. The click
 * handlers act on the grid's current row.
 */
#include "plc/editor/PlcRungEditor.h"

#include "platform/IPrompt.h"
#include "plc/editor/PlcAvailabilityPage.h"
#include "plc/editor/PlcBusyPanel.h"
#include "plc/editor/PlcFormContext.h"
#include "plc/grid/LadderGrid.h"
#include "plc/grid/LadderPainter.h"
#include "plc/ladder/LadderModel.h"
#include "plc/ladder/LadderRungs.h"
#include "plc/ladder/VarPlc.h"

using q740::LadderModel;

PlcRungEditor::PlcRungEditor(const PlcFormContext &context, PlcBusyPanel &busy, PlcAvailabilityPage &availability,
                             QObject *parent)
    : QObject(parent), m_plc(context.state), m_prompt(context.prompt), m_grid(&context.grid),
      m_painter(&context.painter), m_busy(busy), m_availability(availability)
{
}

void PlcRungEditor::InsertRung(int rung, Repaint repaint)
{
    // A non-empty refusal text is shown and ends the insert; the lost-coil question is asked only
    // when the insert is allowed.
    const QString refusal = InsertRungRefusal(rung);
    if (!refusal.isEmpty()) {
        m_prompt.show(refusal, q740::PromptIcon::None, q740::PromptButton::Ok);
        return;
    }
    if (InsertRungLosesCoil(m_plc)
        && !m_prompt.confirm(QStringLiteral(
            "Inserting a new rung here will automatically remove the contents of the last rung, continue?")))
        return;
    // Updates are switched off only after both checks pass, and switched back on at the end.
    if (repaint == Repaint::OnceAfter)
        m_grid->setUpdatesEnabled(false);
    m_busy.showBusy(QStringLiteral("Please wait ..."));
    ::InsertRung(m_plc, rung);
    m_grid->setCurrentCell(rung, 1);
    m_availability.UpdateAvailability();
    m_busy.hideBusy();
    if (repaint == Repaint::OnceAfter)
        m_grid->setUpdatesEnabled(true);
}

void PlcRungEditor::DeleteRung(int rung)
{
    if (!LadderModel::isCellPosition(rung, 1))
        return;
    if (DeleteRungLosesCoil(m_plc, rung) && !m_prompt.confirm(QStringLiteral("Delete entire rung, continue?")))
        return;
    m_busy.showBusy(QStringLiteral("Please wait ..."));
    ::DeleteRung(m_plc, rung);
    // qMax keeps the cursor on rung 1 when rung 1 is deleted: deleting rung 3 leaves it on rung 2,
    // and deleting rung 1 leaves it on rung 1.
    m_grid->setCurrentCell(qMax(1, rung - 1), 1);
    m_availability.UpdateAvailability();
    m_busy.hideBusy();
}

void PlcRungEditor::Insertrowbelow1Click()
{
    InsertRung(m_grid->Row());
}

void PlcRungEditor::SpeedButton2Click()
{
    InsertRung(m_grid->Row());
    // Only this tool button insert takes a snapshot of the painter's I/O status; the popup insert
    // does not.
    m_painter->SnapshotIoStatus();
}

void PlcRungEditor::D3Click()
{
    DeleteRung(m_grid->Row());
}
