/*
 * Drives a quick setup wizard through fixed tables: one maps control names to parameter identities
 * and control kinds, and two map radio buttons to register values. Editors must be registered with
 * addEditor before FormShow. Set_Fields in load mode binds each registered editor to its row,
 * loads it and copies the active column into kScratchColumn. In store mode it checks and stores
 * the edits bound by the last load. TransferClick confirms, applies the choices from
 * setApplication, setRunStop and setReference, stores the editors, applies the choices again and
 * asks a closing question.
 */
#include "app/dialogs/QuickSetupController.h"

#include "model/VarDrivePredicates.h"
#include "model/VarDriveValues.h"
#include "platform/IPrompt.h"

namespace q740 {
namespace {

// All helpers work on the one shared parameter table.
PrmTable &params()
{
    return Tables().ParameterTable;
}

// The column of the current control mode; every load and store goes through it.
int activeColumn()
{
    return driveState().ControlModeColumn;
}

constexpr auto kEdit = WizardControlKind::EditBox;
constexpr auto kList = WizardControlKind::List;

// The row bound to Identity when it is a row of the control's kind; 0 otherwise. A table (a flash
// definition file) that binds an identity to a row of another kind leaves the control unbound
// rather than stopping the program over a layout it did not make.
int boundRow(TDependencyIndex Identity, WizardControlKind Kind)
{
    // An identity that is not bound to a parameter leaves the control unbound.
    if (!IsParameterDependency(Identity))
        return 0;
    const int row = BoundParameterRow(Identity);
    // A list control needs a list row and an edit box an editable row.
    const bool fits = Kind == kList ? IsListParameter(params(), row) : IsEditableParameter(params(), row);
    return fits ? row : 0;
}

template <size_t N>
void loadRadioLabels(TDependencyIndex Identity, const std::array<WizardRadio, N> &Radios,
                     std::array<QuickSetupController::RadioState, N> &States)
{
    // When the identity is unbound, the radios keep the captions and tags set by the constructor.
    const int row = boundRow(Identity, kList);
    if (row == 0)
        return;
    const DESC_REC &items = params().row(row)->ValueSTR;
    for (size_t i = 0; i < N; ++i) {
        // Items are looked up by register value, not by position, so REFERENCE06 finds value 6
        // wherever it stands. A missing value keeps the radio's default caption and tag.
        const int item = FindListItem(items, Currency::fromWhole(Radios[i].Value));
        if (item < 0 || size_t(item) >= items.STRARRAY.size())
            continue;
        States[i].Label = items.STRARRAY[size_t(item)];
        States[i].Tag = Radios[i].Value;
    }
}

} // namespace

const std::array<WizardControl, kWizardControlCount> &WizardControls()
{
    // The table is built once. Name is the key editors are registered under, and Set_Fields binds
    // the controls in this order.
    static const std::array<WizardControl, kWizardControlCount> controls{{
        {"A050", deiS1TerminalSelection, kList, 3},
        {"A051", deiS2TerminalSelection, kList, 3},
        {"A052", deiS3TerminalSelection, kList, 3},
        {"A053", deiS4TerminalSelection, kList, 3},
        {"A054", deiS5TerminalSelection, kList, 3},
        {"A055", deiS6TerminalSelection, kList, 3},
        {"A059", deiFrequencyCommand0, kEdit, 4},
        {"A061", deiFrequencyCommand1, kEdit, 4},
        {"A062", deiFrequencyCommand2, kEdit, 4},
        {"A063", deiFrequencyCommand3, kEdit, 4},
        {"A064", deiFrequencyCommand4, kEdit, 4},
        {"A065", deiFrequencyCommand5, kEdit, 4},
        {"A066", deiFrequencyCommand6, kEdit, 4},
        {"A067", deiFrequencyCommand7, kEdit, 4},
        {"A068", deiFrequencyCommand8, kEdit, 4},
        {"A069", deiFrequencyCommand9, kEdit, 4},
        {"A070", deiFrequencyCommand10, kEdit, 4},
        {"A071", deiFrequencyCommand11, kEdit, 4},
        {"A072", deiFrequencyCommand12, kEdit, 4},
        {"A073", deiFrequencyCommand13, kEdit, 4},
        {"A074", deiFrequencyCommand14, kEdit, 4},
        {"A075", deiFrequencyCommand15, kEdit, 4},
        {"A129", deiMaximumFrequency, kEdit, 0},
        {"A130", deiMaximumVoltage, kEdit, 0},
        {"A131", deiMiddleFrequency2, kEdit, 0},
        {"A132", deiMiddleVoltage2, kEdit, 0},
        {"A133", deiMiddleFrequency1, kEdit, 0},
        {"A134", deiMiddleVoltage1, kEdit, 0},
        {"A135", deiMinimumFrequency, kEdit, 0},
        {"A136", deiMinimumVoltage, kEdit, 0},
        {"A138", deiMotorRatedFrequency, kEdit, 0},
        {"A139", deiMotorBaseVoltage, kEdit, 0},
        {"B005", deiFrequencyUpperLimit, kEdit, 2},
        {"B006", deiFrequencyLowerLimit, kEdit, 2},
        {"B007", deiAccelerationTime1, kEdit, 2},
        {"B008", deiDecelerationTime1, kEdit, 2},
        {"B009", deiVfSelection, kList, 0},
    }};
    return controls;
}

const std::array<WizardRadio, kRunStopRadioCount> &RunStopRadios()
{
    // Value is the register value written to the run source when the radio is chosen.
    static const std::array<WizardRadio, kRunStopRadioCount> radios{{
        {"RUNSTOP00", "B000_Keyp", "Keypad Control", 0},
        {"RUNSTOP01", "B000_ExtrTermCtrl", "External Terminal Control", 1},
        {"RUNSTOP02", "B000_CommCtrl", "Communication Control", 2},
        {"RUNSTOP03", "B000_PLC", "PLC", 3},
        {"RUNSTOP04", "B000_RTC", "RTC", 4},
    }};
    return radios;
}

const std::array<WizardRadio, kReferenceRadioCount> &ReferenceRadios()
{
    // The values are 0 to 3, then 6 and 7, so an index differs from its tag: m_reference 4 writes
    // 6.
    static const std::array<WizardRadio, kReferenceRadioCount> radios{{
        {"REFERENCE00", "A00_05_Keyp", "Keypad", 0},
        {"REFERENCE01", "A00_05_ExtnAnalSgnlInpt", "External Analog Signal Input", 1},
        {"REFERENCE02", "A00_05_UpDown", "Terminal Up/Down", 2},
        {"REFERENCE03", "A00_05_485Comm", "RS-485 Communication", 3},
        {"REFERENCE06", "A00_06_RTC", "RTC", 6},
        {"REFERENCE07", "A00_07_AI2", "AI2", 7},
    }};
    return radios;
}

QuickSetupController::QuickSetupController(EditDialogHooks hooks, IPrompt &prompt)
    : m_hooks(std::move(hooks)), m_prompt(prompt)
{
    // Captions and register values are preset, so the radios work even when loadRadioLabels finds
    // no bound row.
    for (size_t i = 0; i < m_runStopStates.size(); ++i)
        m_runStopStates[i] = {QString::fromLatin1(RunStopRadios()[i].Caption), RunStopRadios()[i].Value};
    for (size_t i = 0; i < m_referenceStates.size(); ++i)
        m_referenceStates[i] = {QString::fromLatin1(ReferenceRadios()[i].Caption), ReferenceRadios()[i].Value};
}

void QuickSetupController::addEditor(const QString &Name, IWizardEditor *Editor)
{
    // A second editor under the same name replaces the first.
    m_editors[Name] = Editor;
}

IWizardEditor *QuickSetupController::editor(const char *Name) const
{
    const auto found = m_editors.find(QString::fromLatin1(Name));
    // An unregistered name gives nullptr, and every caller tests for it.
    return found == m_editors.end() ? nullptr : found->second;
}

IPrompt &QuickSetupController::prompt() const
{
    return m_prompt;
}

bool QuickSetupController::IsBound(const QString &Name) const
{
    // "Bound" refers to the last load of Set_Fields; m_edits is empty before the first.
    for (const WizardEdit &edit : m_edits)
        if (edit.Name == Name)
            return true;
    return false;
}

// ---- Window events ---------------------------------------------------------------------------------

void QuickSetupController::FormShow()
{
    // m_shown is created only on the first FormShow after a close, and FormClose resets it.
    if (!m_shown)
        m_shown.emplace(m_lineHolder);
    // Each showing starts on the first page.
    m_page = 0;
    // Before the main form is ready the editors are neither bound nor loaded.
    if (mainFormState().MainFormReady)
        Set_Fields(iemPrmToEdit);
}

void QuickSetupController::FormClose()
{
    m_shown.reset();
}

// ---- Binding and transfer ------------------------------------------------------------------------

void QuickSetupController::Set_Fields(TInitializeEditMode Mode)
{
    PrmTable &table = params();
    const int active = activeColumn();
    // Storing uses the bindings of the last load without binding again.
    if (Mode == iemEditToPrm) {
        for (const WizardEdit &edit : m_edits) {
            // A box still holding what was typed is put right first: a value is never stored as
            // typed, only limited to its range.
            if (edit.Kind == kEdit)
                edit.Editor->check(kScratchColumn);
            edit.Editor->store(active);
        }
        return;
    }

    // Cleared so that a new load does not bind a control twice.
    m_edits.clear();
    loadRadioLabels(deiRunSource, RunStopRadios(), m_runStopStates);
    loadRadioLabels(deiFrequencySource, ReferenceRadios(), m_referenceStates);
    // The two source rows start the scratch column at their active values.
    for (const TDependencyIndex identity : {deiFrequencySource, deiRunSource})
        if (IsParameterDependency(identity))
            CopyParameterValue(table, BoundParameterRow(identity), active, kScratchColumn, false);

    for (const WizardControl &control : WizardControls()) {
        IWizardEditor *target = editor(control.Name);
        const int row = boundRow(control.Identity, control.Kind);
        // Controls without an editor or a fitting row stay out of m_edits, so storing and
        // CheckRange pass them by.
        if (!target || row == 0)
            continue;
        const PRM_REC *record = table.row(row);
        // The label joins identifier and title with a blank, and the unit comes from the active
        // column.
        target->bind(row, record->PARAMETER_ID + QLatin1Char(' ') + record->Title,
                     GetParameterUnitText(table, row, active));
        m_edits.push_back({QString::fromLatin1(control.Name), row, control.Kind, target});
        target->load(active);
        CopyParameterValue(table, row, active, kScratchColumn, false);
    }
}

void QuickSetupController::SetWizardValue(TDependencyIndex Identity, int Value)
{
    if (!IsParameterDependency(Identity))
        return;
    PrmTable &table = params();
    const int row = BoundParameterRow(Identity);
    // The value is set in the scratch column and copied to the active one. Refresh_Prm marks the
    // row for refreshing.
    SetParameterValue(table, row, kScratchColumn, Currency::fromWhole(Value), true);
    CopyParameterValue(table, row, kScratchColumn, activeColumn(), true);
    table.row(row)->Refresh_Prm = true;
}

void QuickSetupController::ApplyWizardChoices()
{
    // The control mode is always set to 0 before the other choices.
    SetWizardValue(deiControlMode, 0);
    switch (m_application) {
    case WizardApplication::VariableTorque60Hz:
        SetWizardValue(deiVfSelection, kVf60HzVariableTorque);
        break;
    case WizardApplication::VariableTorque50Hz:
        SetWizardValue(deiVfSelection, kVf50HzVariableTorque);
        break;
    case WizardApplication::Custom:
        // The register value of the pattern selected, not its place in the list: a list with gaps
        // or with items left out in this control mode would give another pattern.
        if (const IWizardEditor *pattern = editor("B009"); pattern && IsBound(QStringLiteral("B009"))) {
            // A negative value means nothing is selected, and the V/f selection is left as it is.
            if (const int value = pattern->selectedItemValue(); value >= 0)
                SetWizardValue(deiVfSelection, value);
        }
        break;
    }
    // -1 means no radio was chosen, and that source is left as it is.
    if (m_runStop >= 0)
        SetWizardValue(deiRunSource, m_runStopStates.at(size_t(m_runStop)).Tag);
    if (m_reference >= 0)
        SetWizardValue(deiFrequencySource, m_referenceStates.at(size_t(m_reference)).Tag);
}

bool QuickSetupController::TransferClick()
{
    // With ConfirmProgramParameterChange on, any answer but Yes returns false before anything is
    // written.
    if (programOptions().ConfirmProgramParameterChange) {
        if (prompt().show(QString::fromLatin1(kConfirmTransferText), PromptIcon::Warning,
                          PromptButton::Yes | PromptButton::Cancel)
            != PromptButton::Yes)
            return false;
    }
    ApplyWizardChoices();
    Set_Fields(iemEditToPrm);
    // Once more, so that the application choice decides the V/f selection over the list of step 1.
    ApplyWizardChoices();

    // The result is the answer to the closing question, so No also gives false after the values
    // were stored.
    return prompt().show(QString::fromLatin1(kTransferredText), PromptIcon::Question,
                         PromptButton::Yes | PromptButton::No)
        == PromptButton::Yes;
}

// ---- Editing ---------------------------------------------------------------------------------------

void QuickSetupController::CheckRange(const QString &Name)
{
    // Only edit boxes are range-checked; a name with no binding does nothing.
    for (const WizardEdit &edit : m_edits)
        if (edit.Name == Name && edit.Kind == kEdit)
            edit.Editor->check(kScratchColumn);
}

bool QuickSetupController::KeyLockAccepts(QChar Key, const QString &Remaining)
{
    // Backspace, minus and digits always pass, minus more than once too. The locale separator
    // passes only if the kept text lacks it: with ",", "1,5" refuses another ",".
    if (Key == QChar(u'\b') || Key == QLatin1Char('-') || (Key >= QLatin1Char('0') && Key <= QLatin1Char('9')))
        return true;
    const QChar separator = LocaleDecimalSeparator();
    return Key == separator && !Remaining.contains(separator);
}

// Each character is tested against the text kept so far, and backspaces are dropped. Every dropped
// character left of the cursor moves it back by one: "1a2" with the cursor at 3 gives "12" and 2.
QString QuickSetupController::KeyLockFilter(const QString &Text, int *Cursor)
{
    QString kept;
    kept.reserve(Text.size());
    int cursor = Cursor ? *Cursor : 0;
    const int before = cursor;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar key = Text.at(i);
        if (key != QChar(u'\b') && KeyLockAccepts(key, kept))
            kept.append(key);
        else if (i < before)
            --cursor;
    }
    if (Cursor)
        *Cursor = cursor;
    return kept;
}

bool QuickSetupController::ListKeyAccepts(QChar Key)
{
    // A list accepts every key except backspace.
    return Key != QChar(u'\b');
}

void QuickSetupController::setApplication(WizardApplication Application)
{
    // Custom also selects the last item of the B009 list, if that editor is registered.
    m_application = Application;
    if (Application == WizardApplication::Custom)
        if (IWizardEditor *pattern = editor("B009"))
            pattern->selectLastItem();
}

void QuickSetupController::setRunStop(int Index)
{
    // An index out of range clears the choice to -1.
    m_runStop = Index >= 0 && Index < kRunStopRadioCount ? Index : -1;
}

void QuickSetupController::setReference(int Index)
{
    m_reference = Index >= 0 && Index < kReferenceRadioCount ? Index : -1;
}

// ---- Pages and buttons -----------------------------------------------------------------------------

void QuickSetupController::setPage(int Page)
{
    // Pages out of range are ignored and the current page stays.
    if (Page >= 0 && Page < kWizardPageCount)
        m_page = Page;
}

void QuickSetupController::HelpClick() const
{
    m_hooks.getHelp(QString::fromLatin1(kHelpTopic));
}

} // namespace q740
