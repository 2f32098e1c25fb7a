#include "app/editdialog/ParameterEditController.h"

#include "app/editdialog/EditDialogHooks.h"
#include "app/editdialog/TemperatureUnits.h"
#include "model/TransferState.h"
#include "model/VarDrivePredicates.h"
#include "model/VarDriveValues.h"
#include "platform/IPrompt.h"

#include <algorithm>
#include <array>

namespace q740 {
namespace {

PrmTable &params()
{
    return Tables().ParameterTable;
}

int activeColumn()
{
    return driveState().ControlModeColumn;
}

// The parameters that column 9 carries beside the edited one, in the order they are refreshed.
constexpr std::array<TDependencyIndex, 5> kScratchDependencies = {
    deiCtValue, deiFrameRating, deiNumberOfTurnsThroughCt, deiServiceFactor, deiTemperatureUnits};
// The parameters UpdateDependencies brings into column 9, in this order.
constexpr std::array<TDependencyIndex, 6> kUpdatedDependencies = {
    deiCtValue, deiFrameRating, deiMotorFla, deiMotorFla2, deiNumberOfTurnsThroughCt, deiServiceFactor};
// Written before the motor FLA, in this order.
constexpr std::array<TDependencyIndex, 4> kFlaDependencies = {
    deiCtValue, deiFrameRating, deiNumberOfTurnsThroughCt, deiServiceFactor};

int boundRow(TDependencyIndex index)
{
    const int row = BoundParameterRow(index);
    return IsValidParameterRow(params(), row) ? row : 0;
}

// The active column of every row, and whether the project was modified, so that a save the drive
// refused can be taken back whole (the value and whatever the save converted along with it).
struct ActiveColumnSnapshot
{
    std::vector<Currency> values; // [row - 1]
    bool projectModified = false;

    static ActiveColumnSnapshot take()
    {
        ActiveColumnSnapshot snapshot;
        const PrmTable &table = params();
        snapshot.values.reserve(size_t(table.count()));
        for (int row = 1; row <= table.count(); ++row)
            snapshot.values.push_back(GetRowValue(table, row, activeColumn()));
        snapshot.projectModified = projectState().ProjectModified;
        return snapshot;
    }

    void restore() const
    {
        PrmTable &table = params();
        const int count = std::min(table.count(), int(values.size()));
        for (int row = 1; row <= count; ++row) {
            const Currency value = values[size_t(row - 1)];
            if (GetRowValue(table, row, activeColumn()) != value)
                SetRowValue(table, row, activeColumn(), value, true);
        }
        projectState().ProjectModified = projectModified;
        // Ranges and units follow the unit parameters as they are again; values keep what they say.
        RecalcUnitDependencies();
    }
};

} // namespace

// A date "yy.mm.dd" or a maximum with thousands separators ("6,000.0") is longer than 6 characters.
int ParameterEditLength(const PrmTable &Table, int Row, int Column)
{
    if (IsTextParameter(Table, Row))
        return 15;
    qsizetype length = 6;
    for (const Currency limit : {GetParameterMinimum(Table, Row, Column), GetParameterMaximum(Table, Row, Column)})
        length = std::max(length, ParameterValueText(Table, Row, limit, Column).size());
    if (HasDisabledValue(Table, Row))
        length = std::max(length, GetDisabledText(Table, Row).size());
    return int(length);
}

QString RangeClampNote(const QString &Typed, const QString &Range, const QString &Shown)
{
    return QStringLiteral("%1 is outside %2: put back to %3.").arg(Typed, Range, Shown);
}

void CopyParameterRows(PrmTable &Table, int Row, int FromColumn, int ToColumn)
{
    if (!IsValidParameterRow(Table, Row))
        return;
    int row = Row;
    do {
        CopyRowValue(Table, row, FromColumn, ToColumn, false);
    } while (!NextParameterRow(Table, row, true));
}

ParameterEditController::ParameterEditController(IPrompt &prompt, IParameterWriteServices *drive)
    : m_prompt(prompt), m_drive(drive)
{
}

ParameterEditController::~ParameterEditController() = default;

// ---- Building the page ---------------------------------------------------------------------------

ParameterEditController::PagePlan ParameterEditController::PlanPage(int prm_index, bool highlight)
{
    m_editor = nullptr;
    m_editedRow = 0;
    m_writeRow = 0;
    m_menu.clear();
    m_menuSub.clear();

    PagePlan plan;
    plan.Highlight = highlight;
    PrmTable &table = params();
    if (!IsValidParameterRow(table, prm_index))
        return plan;
    const PRM_REC *wanted = table.row(prm_index);
    m_menu = QString(wanted->Menu);
    m_menuSub = QString(wanted->Menu_Sub);
    m_editedRow = prm_index;
    const QChar menu = wanted->Menu;
    const QChar menuSub = wanted->Menu_Sub;
    const quint16 number = wanted->PRMNUM;

    // A parameter may have one row per software version: the one visible now is edited.
    const auto shown = [&](int row, bool continuationToo) {
        const PRM_REC *record = table.row(row);
        return record && record->Menu == menu && record->Menu_Sub == menuSub && record->PRMNUM == number
            && (continuationToo || !record->IsContinuation) && IsParameterVisible(table, row, activeColumn(), 2);
    };
    int first = 0;
    for (int row = 1; row <= table.count() && first == 0; ++row)
        if (shown(row, true))
            first = row;
    if (first == 0)
        return plan;

    const QString key = m_menu + m_menuSub;
    plan.TabName = QStringLiteral("GROUP_") + key;
    plan.TabCaption = QLatin1Char(' ') + GroupName(key) + QLatin1Char(' ');
    plan.ScrollBoxName = QStringLiteral("SCROLLBOX_") + key;

    int row = 0;
    for (int r = 1; r <= table.count() && row == 0; ++r)
        if (shown(r, false))
            row = r;
    if (row == 0)
        return plan;

    const PRM_REC *record = table.row(row);
    plan.Row = row;
    m_editedRow = row;
    m_writeRow = row;
    plan.LabelText = record->PARAMETER_ID + QLatin1Char(' ') + record->Title;
    if (IsEditableParameter(table, row)) {
        const bool text = IsTextParameter(table, row);
        plan.Editor = EditorKind::EditBox;
        plan.EditorName = QStringLiteral("Edt_") + QString::number(row);
        plan.EditorWidth = text ? 150 : 100;
        plan.MaxLength = ParameterEditLength(table, row, activeColumn());
        plan.UnitName = QStringLiteral("Ext_") + QString::number(row);
        plan.UnitText = GetParameterUnitText(table, row, activeColumn());
    } else if (IsListParameter(table, row)) {
        plan.Editor = EditorKind::List;
        plan.EditorName = QStringLiteral("Cmb_") + QString::number(row);
        plan.EditorWidth = 400;
    }
    return plan;
}

void ParameterEditController::PageBuilt(IParameterEditor *Editor)
{
    PrmTable &table = params();
    m_editor = Editor && Editor->row() == m_writeRow && m_writeRow > 0 ? Editor : nullptr;
    if (m_editor)
        m_editor->load(activeColumn());
    // Column 9 always starts from the active value, also for a parameter without an editor, so
    // nothing left there by an earlier opening or the start-up wizard is ever sent.
    if (m_editedRow > 0)
        CopyParameterRows(table, m_editedRow, activeColumn(), kScratchColumn);
    for (const TDependencyIndex index : kScratchDependencies)
        if (const int row = boundRow(index))
            CopyParameterRows(table, row, activeColumn(), kScratchColumn);
    if (m_buttonsChanged)
        m_buttonsChanged();
}

// ---- Editing -------------------------------------------------------------------------------------

void ParameterEditController::CheckRange()
{
    if (m_editor && !m_editor->isList())
        m_editor->check(kScratchColumn);
    UpdateDependencies();
}

void ParameterEditController::CheckRange_ComboBox()
{
    if (m_editor && m_editor->isList())
        m_editor->check(kScratchColumn);
    UpdateDependencies();
}

void ParameterEditController::commitEditor()
{
    if (!m_editor)
        return;
    if (m_editor->isList())
        CheckRange_ComboBox();
    else
        CheckRange();
}

void ParameterEditController::UpdateDependencies()
{
    PrmTable &table = params();
    const int editorRow = m_editor ? m_editor->row() : 0;
    for (const TDependencyIndex index : kUpdatedDependencies) {
        const int row = boundRow(index);
        if (row == 0)
            continue;
        if (row == editorRow)
            m_editor->store(kScratchColumn);
        else
            CopyParameterRows(table, row, activeColumn(), kScratchColumn);
    }
    ApplyUnitDependencies(kScratchColumn);
    for (const TDependencyIndex index : {deiMotorFla, deiMotorFla2}) {
        const int row = boundRow(index);
        if (row != 0 && row == editorRow)
            m_editor->load(kScratchColumn);
    }
}

void ParameterEditController::ApplyTemperatureUnitChange()
{
    PrmTable &table = params();
    const int unitRow = boundRow(deiTemperatureUnits);
    if (unitRow == 0 || !m_editor || !m_editor->isList() || m_editor->row() != unitRow || !IsListParameter(table, unitRow))
        return;
    const int selected = m_editor->selectedItemValue();
    if (selected < 0)
        return;
    const Currency newValue = Currency::fromWhole(selected);
    const int oldItem = ListIndexInColumn(table, unitRow, activeColumn());
    const int newItem = ListIndexOfValue(table, unitRow, newValue);
    const std::vector<quintptr> &units = table.row(unitRow)->ValueSTR.Units;
    if (oldItem < 0 || newItem < 0 || oldItem == newItem || size_t(oldItem) >= units.size()
        || size_t(newItem) >= units.size())
        return;
    const quintptr oldUnit = units[size_t(oldItem)];
    const quintptr newUnit = units[size_t(newItem)];
    if (oldUnit == ttuNone || newUnit == ttuNone)
        return;

    // The unit first: the temperatures are then limited to the range of the new unit.
    SetRowValue(table, unitRow, activeColumn(), newValue, true);
    for (int row = 1; row <= table.count(); ++row) {
        if (!IsTemperatureUnitParameter(table, row) || IsDisabledValue(table, row, activeColumn()))
            continue;
        const std::optional<Currency> converted =
            ConvertTemperature(GetParameterValue(table, row, activeColumn()), oldUnit, newUnit);
        if (converted)
            SetParameterValue(table, row, activeColumn(), ClampParameterValue(table, row, activeColumn(), *converted),
                              true);
    }
}

void ParameterEditController::SaveControls()
{
    ApplyTemperatureUnitChange();
    if (m_editor)
        m_editor->store(activeColumn());
    // The user changed the value here: a pressure whose unit changed with it takes the new default.
    RecalcUnitDependencies(UnitChange::UserEdit);
}

void ParameterEditController::set_fields(int mode)
{
    if (mode == 1)
        SaveControls();
}

// ---- Buttons -------------------------------------------------------------------------------------

bool ParameterEditController::confirmChange() const
{
    if (!programOptions().ConfirmProgramParameterChange)
        return true;
    return prompt().show(QString::fromLatin1(kConfirmChangeText), PromptIcon::Warning,
                         PromptButton::Yes | PromptButton::Cancel)
        == PromptButton::Yes;
}

bool ParameterEditController::SavePrmButtonClick()
{
    if (!m_editor || m_writing)
        return false;
    // What the editor shows is what is saved, also when the button was pressed without leaving it.
    commitEditor();
    if (!confirmChange())
        return false;
    SaveControls();
    RefreshUnitDependencies();
    return true;
}

void ParameterEditController::btnDefaultClick()
{
    if (!m_editor || m_writing)
        return;
    // The default goes to column 9 only: the active column (a pending temperature unit change
    // included) changes when the user saves or writes, so Default followed by Cancel keeps it.
    m_editor->load(kDefaultColumn);
    m_editor->check(kScratchColumn);
    UpdateDependencies();
    RecalcUnitDependencies();
}

void ParameterEditController::ESCCANCELClick()
{
    RefreshUnitDependencies();
}

void ParameterEditController::Help_ButtonClick()
{
    m_hooks.getHelp(QString::fromLatin1(kHelpTopic));
}

bool ParameterEditController::WriteToDriveClick()
{
    if (!m_editor || m_writing)
        return false;
    transferState().SingleTransmitRefused = false;
    commitEditor();
    if (!confirmChange())
        return false;
    const ActiveColumnSnapshot before = ActiveColumnSnapshot::take();
    SaveControls();
    RefreshUnitDependencies();
    if (m_drive && m_drive->DriveOnline()) {
        TRClick();
        // The drive did not take the parameter: the save is taken back with it.
        if (transferState().SingleTransmitRefused)
            before.restore();
    } else {
        // The link went away after the dialog offered the write.
        prompt().inform(QString::fromLatin1(kNotWrittenText));
    }
    if (PRM_REC *record = params().row(m_editedRow))
        record->Refresh_Prm = true;
    return true;
}

void ParameterEditController::TRClick()
{
    PrmTable &table = params();
    const int row = m_writeRow;
    if (!IsValidParameterRow(table, row) || !m_drive)
        return;
    if (table.row(row)->MONITOR_ONLY) {
        prompt().inform(QString::fromLatin1(kMonitorOnlyText));
        return;
    }
    if (!IsParameterAccessible(table, row)) {
        prompt().inform(QString::fromLatin1(kAdvancedText));
        return;
    }
    if (!BeginDriveWrite())
        return;
    if (m_drive->CheckBeforeTransmit(1)) {
        bool succeeded = true;
        // A dependency the drive cannot take now is passed over in silence; the edited row is not.
        m_drive->SetShowTransferMessages(false);
        if (row == boundRow(deiMotorFla)) {
            for (const TDependencyIndex index : kFlaDependencies)
                if (const int dependency = boundRow(index); succeeded && dependency != 0)
                    succeeded = transmit(dependency);
        } else if (IsTemperatureUnitParameter(table, row)) {
            if (const int dependency = boundRow(deiTemperatureUnits))
                succeeded = transmit(dependency);
        }
        m_drive->SetShowTransferMessages(true);
        if (succeeded) {
            // The value just saved is the value sent.
            CopyParameterRows(table, row, activeColumn(), kScratchColumn);
            transmit(row);
        }
    }
    EndDriveWrite();
}

bool ParameterEditController::transmit(int Row)
{
    return m_drive->TransmitSingleParameter(params(), Row, kScratchColumn);
}

bool ParameterEditController::BeginDriveWrite()
{
    // The drive-value column is left alone: the write puts into it only what it sent.
    set_fields(1);
    m_drive->ClearTransferCancelled();
    setWriting(true);
    return true;
}

void ParameterEditController::EndDriveWrite()
{
    m_drive->HideTransferWindow();
    setWriting(false);
}

void ParameterEditController::setWriting(bool writing)
{
    m_writing = writing;
    if (m_buttonsChanged)
        m_buttonsChanged();
}

// ---- Window events -------------------------------------------------------------------------------

void ParameterEditController::FormShow()
{
    if (!m_shown)
        m_shown.emplace(m_lineHolder);
    m_showOnline = m_drive && m_drive->DriveOnline();
    if (m_buttonsChanged)
        m_buttonsChanged();
}

void ParameterEditController::FormClose()
{
    m_shown.reset();
}

} // namespace q740
