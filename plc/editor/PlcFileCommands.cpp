/*
 * Carries out the PLC editor's file commands on the shared PLC state, the ladder grid and the
 * settings store. Every command that replaces the ladder first goes through AskSavePlcLogic.
 * Loading goes through loadPlcFile, which reads the file into a PlcFileContent, applies it while
 * the grid's painting is paused, and redraws every cell through LadderFromCells. Saves go through
 * SavePlcFile, and Save falls back to Save As when there is no current file or it is gone. The
 * recent list lives in PlcState and in the settings, and UpdateRecentPlcMenu mirrors it onto the
 * HIS actions.
 */
#include "plc/editor/PlcFileCommands.h"

#include "foundation/uReg.h"
#include "platform/IPrompt.h"
#include "plc/editor/PlcAvailabilityPage.h"
#include "plc/editor/PlcBusyPanel.h"
#include "plc/editor/PlcFormContext.h"
#include "plc/editor/PlcFormController.h"
#include "plc/editor/PlcSymbolPages.h"
#include "plc/grid/LadderCellLook.h"
#include "plc/grid/LadderGrid.h"
#include "plc/grid/LadderPainter.h"
#include "plc/ladder/LadderModel.h"
#include "plc/ladder/LadderRules.h"
#include "plc/PlcHooks.h"
#include "plc/ladder/VarPlc.h"
#include "session/DriveSession.h"

#include <QAction>
#include <QFileInfo>

using q740::LadderModel;
using q740::PromptButton;
using q740::PromptIcon;

namespace {

const QString kPlcFilter = QStringLiteral("Q740 PLC Files (*.Q740PLC)|*.Q740PLC|");
const QString kBackupFilter = QStringLiteral("Q740 PLC Backup Files (*.Q740CPB)|*.Q740CPB|");

// The grid paints nothing while a whole ladder is loaded into it.
class GridPaintPause
{
public:
    // The grid's own updatesEnabled is captured, so a grid that was already paused stays paused
    // afterwards instead of being switched on.
    explicit GridPaintPause(QWidget &grid) : m_grid(grid), m_enabled(grid.updatesEnabled())
    {
        m_grid.setUpdatesEnabled(false);
    }
    // Runs on every way out of the scope, so painting comes back even when a step returns early.
    ~GridPaintPause() { m_grid.setUpdatesEnabled(m_enabled); }
    // A copy would restore the flag a second time, possibly to a stale value.
    GridPaintPause(const GridPaintPause &) = delete;
    GridPaintPause &operator=(const GridPaintPause &) = delete;

private:
    QWidget &m_grid;
    bool m_enabled;
};

} // namespace

// The grid and painter are kept as pointers and the rest as references; m_actions refers to the
// window's map, which must outlive this object.
PlcFileCommands::PlcFileCommands(const PlcFormContext &context, TReg &registry, PlcBusyPanel &busy,
                                 PlcAvailabilityPage &availability, PlcSymbolPages &symbols,
                                 const QMap<QString, QAction *> &actions, QObject *parent)
    : QObject(parent), m_session(context.session), m_plc(context.state), m_prompt(context.prompt),
      m_hooks(context.hooks), m_grid(&context.grid), m_painter(&context.painter), m_regist(registry), m_busy(busy),
      m_availability(availability), m_symbols(symbols), m_actions(actions)
{
}

bool PlcFileCommands::editProjectInformation()
{
    // The shared state is marked editable before the hook opens its dialog.
    m_plc.PlcUserInfoViewOnly = false;
    return m_hooks.showPlcProjectInformation(false);
}

bool PlcFileCommands::AskSavePlcLogic()
{
    // An unmodified ladder needs no question, and the command goes on.
    if (!m_plc.LadderCells.LadderModified())
        return true;
    // Yes lets the command go on only if the save really wrote; Abort or any other answer ends it.
    switch (m_prompt.show(QStringLiteral("Save Q740 PLC Logic?"), PromptIcon::Question,
                          PromptButton::Yes | PromptButton::No | PromptButton::Abort)) {
    case PromptButton::Yes: return SavePlc();
    case PromptButton::No: return true;
    default: return false;
    }
}

// ---- Loading -------------------------------------------------------------------------------------

bool PlcFileCommands::loadPlcFile(const QString &fileName, FileLoad kind)
{
    // Read whole before anything changes: a rejected file leaves the ladder, the symbols and the
    // project information as they were.
    PlcFileContent content;
    // On false nothing has been touched yet: no busy panel, no cleared symbols.
    if (!LoadPlcFile(fileName, content, 1, m_prompt))
        return false;

    m_busy.showBusy(QStringLiteral("Please wait transferring file to PLC program logic..."));
    {
        GridPaintPause pause(*m_grid);
        // A backup load keeps the symbol tables in place, while Open and open-by-name empty them
        // before the content is applied.
        if (kind != FileLoad::Backup)
            ClearSymbolTables(m_plc);
        ApplyPlcFileContent(m_plc, content);
        // Save later writes back to this name.
        m_plc.CurrentPlcFile = fileName;
        // Every cell is rewritten while painting is off, and painting returns before the busy
        // panel goes.
        LadderFromCells();
    }
    m_busy.hideBusy();
    // A freshly loaded file counts as unchanged, whatever the load set on the way.
    m_plc.LadderCells.setLadderModified(false);
    return true;
}

void PlcFileCommands::LadderFromCells()
{
    // Clearing first matters, because MarkFunctionBlockUsage only sets flags: a block no longer on
    // the ladder would otherwise stay marked.
    ClearFunctionBlockUsage(m_plc);
    PlcFormController::MarkFunctionBlockUsage(m_plc);
    // Every cell drawn afresh from the ladder, in its inactive picture.
    LadderGridModel &cells = m_grid->cells();
    // Rungs and columns are 1-based, and kCoilColumn is the last column drawn.
    for (int rung = 1; rung <= LadderModel::kRungCount; ++rung) {
        for (int column = 1; column <= LadderModel::kCoilColumn; ++column) {
            const PlcCell &source = m_plc.LadderCells.cell(rung, column);
            const LadderCellLook look =
                LadderCellLook::of(source.CellType, source.ElementNumber, column == LadderModel::kCoilColumn);
            LadderGridCell &cell = cells.edit(rung, column);
            cell.Picture = look.Picture;
            cell.Text = look.IsElement ? LadderCellLook::caption(look.Label, source.CellSymbol) : QString();
            cell.Red = LadderCellLook::isRedRung(rung);
            cell.DrawnCode = source.CellType;
            cell.DrawnNumber = source.ElementNumber;
        }
    }
    // One refresh covers the whole grid instead of one per cell.
    m_grid->refreshCells(1, 1, LadderModel::kRungCount, LadderModel::kCoilColumn);
    m_grid->setCurrentCell(1, 1);
    m_availability.UpdateAvailability();
}

bool PlcFileCommands::OpenPlcFileByName(const QString &fileName)
{
    if (!AskSavePlcLogic())
        return false;
    // The follow-up steps run whether or not the load succeeded, so the panels reflect the ladder
    // as it now stands. Only a refused save question skips them.
    const bool opened = loadPlcFile(fileName, FileLoad::ByName);
    m_availability.UpdateAvailability();
    m_painter->SnapshotIoStatus();
    m_grid->revisitCurrentCell();
    return opened;
}

bool PlcFileCommands::openChosenFile(const QString &title, const QString &filter, FileLoad kind)
{
    if (!AskSavePlcLogic())
        return false;
    q740::FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    const QString fileName = m_prompt.openFileName(request);
    // An empty name means the dialog was cancelled. Only a file that actually loaded enters the
    // recent list.
    if (!fileName.isEmpty() && loadPlcFile(fileName, kind))
        AddRecentPlcFile(fileName);
    // Also true after a cancelled dialog or a rejected file.
    return true;
}

void PlcFileCommands::OpenPLCFileClick()
{
    if (!openChosenFile(QStringLiteral("Open Q740 PLC File"), kPlcFilter, FileLoad::Open))
        return;
    m_availability.UpdateAvailability();
    m_painter->SnapshotIoStatus();
}

void PlcFileCommands::OpenBackupPLCClick()
{
    // No follow-up here; the load's LadderFromCells has already updated the availability page.
    openChosenFile(QStringLiteral("Open Q740 PLC Backup Files File"), kBackupFilter, FileLoad::Backup);
}

void PlcFileCommands::ReopenClick(int index)
{
    // The index is 1-based: HIS4 gives index 4, which reads RecentPlcFiles[3]. Values outside 1 to
    // kRecentPlcFileCount are ignored.
    if (index < 1 || index > kRecentPlcFileCount)
        return;
    const QString fileName = m_plc.RecentPlcFiles[std::size_t(index - 1)];
    if (!fileName.isEmpty() && QFileInfo::exists(fileName))
        OpenPlcFileByName(fileName);
    else
        m_prompt.show(QStringLiteral("File does not exist!"), PromptIcon::Error, PromptButton::Ok);
}

// ---- Saving --------------------------------------------------------------------------------------

bool PlcFileCommands::SavePlc()
{
    const QString fileName = m_plc.CurrentPlcFile;
    // A file deleted since it was opened is treated as unnamed and goes to Save As.
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return SavePlcAs();
    // On failure the modified flag stays set, so AskSavePlcLogic keeps asking.
    if (!SavePlcFile(m_plc, fileName, m_prompt, [this] { return editProjectInformation(); }, m_fileDate))
        return false;
    m_plc.LadderCells.setLadderModified(false);
    m_session.LogEvent(QStringLiteral("PLC Logic File Saved: ") + fileName);
    return true;
}

bool PlcFileCommands::SavePlcAs()
{
    q740::FileDialogRequest request;
    request.title = QStringLiteral("Save Q740 PLC File");
    request.filter = kPlcFilter;
    request.fileName = PlcFormController::SaveAsInitialName(m_plc);
    const QString chosen = m_prompt.saveFileName(request);
    // What the dialog holds at its end enters the recent list, whether or not a file was written.
    QString held = request.fileName;
    bool written = false;
    if (!chosen.isEmpty()) {
        bool otherExtension = false;
        // For example, "plan.txt" becomes "plan.Q740PLC" and the warning is shown; "plan" becomes
        // "plan.Q740PLC" with no warning.
        const QString fileName = PlcFormController::WithPlcExtension(chosen, &otherExtension);
        held = fileName;
        if (otherExtension)
            m_prompt.warn(QStringLiteral("The Extension specified does not match the program's file extension, the "
                                         "program will automatically update the specified extension to the correct "
                                         "extension."));
        // Only an existing file asks for confirmation. If the replace is refused, nothing is
        // written, but held still enters the recent list.
        const bool replace = !QFileInfo::exists(fileName) || m_prompt.confirmReplace(fileName);
        if (replace
            && SavePlcFile(m_plc, fileName, m_prompt, [this] { return editProjectInformation(); }, m_fileDate)) {
            m_plc.CurrentPlcFile = fileName;
            m_plc.LadderCells.setLadderModified(false);
            // Runs here because the current file name has just changed.
            m_hooks.updateStatusPanels();
            m_session.LogEvent(QStringLiteral("Save PLC File: ") + fileName);
            written = true;
        }
    }
    AddRecentPlcFile(held);
    return written;
}

// ---- New -----------------------------------------------------------------------------------------

void PlcFileCommands::NewClick()
{
    if (!AskSavePlcLogic())
        return;
    {
        GridPaintPause pause(*m_grid);
        // Held for the whole loop and ended together with the paint pause at the closing brace,
        // before the symbols are cleared.
        LadderModel::BulkUpdate update(m_plc.LadderCells);
        for (int rung = 1; rung <= LadderModel::kRungCount; ++rung)
            ClearRung(m_plc, rung);
    }
    PlcFormController::ClearSymbolsForNew(m_plc);
    m_symbols.refresh();
    m_grid->setCurrentCell(1, 1);
    m_availability.UpdateAvailability();
    // The information of the previous program is offered for the new one.
    editProjectInformation();
    // The new ladder has no file yet: its first Save asks for a name.
    m_plc.CurrentPlcFile.clear();
    // Cleared after the dialog, so the empty ladder counts as unchanged and replacing it asks
    // nothing.
    m_plc.LadderCells.setLadderModified(false);
}

// ---- Recent files --------------------------------------------------------------------------------

void PlcFileCommands::AddRecentPlcFile(const QString &fileName)
{
    PlcFormController::AddRecentPlcFile(m_regist, m_plc, fileName);
    UpdateRecentPlcMenu();
}

void PlcFileCommands::UpdateRecentPlcMenu()
{
    // Every slot is hidden and given its placeholder text first, so a slot whose file is no longer
    // shown keeps no old name.
    for (int i = 1; i <= kRecentPlcFileCount; ++i) {
        QAction *entry = action(QStringLiteral("HIS%1").arg(i));
        entry->setVisible(false);
        entry->setText(QStringLiteral("Reopen file %1").arg(i));
    }
    // For example, [A, B, A, C] becomes [A, B, empty, C]; slots 1, 2 and 4 are shown and slot 3
    // stays hidden.
    PlcFormController::RemoveDuplicateRecentPlcFiles(m_plc);
    for (int i = 1; i <= kRecentPlcFileCount; ++i) {
        const QString &file = m_plc.RecentPlcFiles[std::size_t(i - 1)];
        if (PlcFormController::ShowsRecentPlcFile(file))
            ShowRecentPlcFile(i, file);
    }
}

void PlcFileCommands::ShowRecentPlcFile(int index, const QString &fileName)
{
    QAction *entry = action(QStringLiteral("HIS%1").arg(index));
    if (!entry)
        return;
    // "&&" keeps an ampersand of a file name from becoming a mnemonic.
    QString caption = fileName;
    // For example, "R&D.Q740PLC" is shown through the text "R&&D.Q740PLC".
    entry->setText(caption.replace(QLatin1Char('&'), QLatin1String("&&")));
    entry->setVisible(true);
}
