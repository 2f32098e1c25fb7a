#pragma once

// The rules of the parameter edit dialog, without widgets. The dialog edits one parameter of
// ParameterTable in the active control-mode column: the value being edited, and the values of the
// parameters it depends on, live in the scratch column 9 while the dialog is open; Save stores the
// editor's value in the active column, Write also sends it to the drive after the parameters its
// value depends on (motor FLA: CT value, frame rating, turns through the CT and service factor
// first; a temperature: the temperature unit first). Cancel and the close box store nothing.
//
// The window builds the page the controller plans, hands it the one editor through
// IParameterEditor and runs its buttons through it. GUI thread only.

#include "app/editdialog/EditDialogHooks.h"
#include "app/editdialog/IParameterWriteServices.h"
#include "model/VarDrive.h"
#include "model/VarDriveState.h"
#include "platform/help/HelpTopics.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace q740 {

class IPrompt;

// The page's one editor (an edit box or a drop-down list bound to its row), as the controller
// sees it. The window implements it with the edit-control routines of the drive model.
class IParameterEditor
{
public:
    virtual ~IParameterEditor() = default;

    virtual int row() const = 0;
    virtual bool isList() const = 0;
    // Shows the parameter's value of Column, with its range hint.
    virtual void load(int Column) = 0;
    // Stores what the editor shows into Column, as shown.
    virtual void store(int Column) = 0;
    // What leaving the editor does: a typed text is put in its canonical form (read as the
    // parameter's value, rounded to its step, limited to its range) and stored into Column.
    virtual void check(int Column) = 0;
    // The register value of the selected list item; -1 for none (and for an edit box).
    virtual int selectedItemValue() const = 0;
};

class ParameterEditController
{
public:
    static constexpr const char *kHelpTopic = q740::HelpTopics::kEditParameters;
    static constexpr const char *kFillCaption = "Parameter Overview";
    static constexpr const char *kShownCaption = "Q740 Parameters";
    static constexpr const char *kConfirmChangeText = "Setting will now be changed, continue?";
    static constexpr const char *kMonitorOnlyText = "This parameter cannot be changed through this program.";
    static constexpr const char *kAdvancedText =
        "You currently do not have permission to edit/transmit parameter in the advanced parameter group.\r"
        "Check the \"Edit/View advanced parameters\" checkbox to enable this feature.";
    static constexpr const char *kNotWrittenText =
        "The working value has been saved, but it was not written to the Q740: the Q740 is OFFLINE.";

    enum class EditorKind { None, EditBox, List };

    // The page FillControls builds for a parameter.
    struct PagePlan
    {
        int Row = 0; // the row shown; 0: no visible row, the page control stays empty
        QString TabName;       // "GROUP_" + Menu + Menu_Sub
        QString TabCaption;    // " " + group caption + " "
        QString ScrollBoxName; // "SCROLLBOX_" + Menu + Menu_Sub
        QString LabelText;     // PARAMETER_ID + " " + Title
        bool Highlight = false; // the label is drawn in red
        EditorKind Editor = EditorKind::None;
        QString EditorName;    // "Edt_<row>" or "Cmb_<row>"
        int EditorWidth = 0;   // 100 (text parameters 150) for an edit box, 400 for a list
        int MaxLength = 0;     // characters an edit box takes: 6 (text parameters 15), more for longer values
        QString UnitName;      // "Ext_<row>", edit boxes only
        QString UnitText;
    };

    // prompt: the dialog's messages and questions.
    explicit ParameterEditController(IPrompt &prompt, IParameterWriteServices *drive = nullptr);
    ~ParameterEditController();
    ParameterEditController(const ParameterEditController &) = delete;
    ParameterEditController &operator=(const ParameterEditController &) = delete;

    // The write services (not owned); null: a write finds the drive unreachable.
    void setWriteServices(IParameterWriteServices *drive) { m_drive = drive; }
    IParameterWriteServices *writeServices() const { return m_drive; }
    // The main window's help and print services.
    void setHooks(EditDialogHooks hooks) { m_hooks = std::move(hooks); }
    const EditDialogHooks &hooks() const { return m_hooks; }
    // Called when the buttons' state changes (a write starts or ends).
    void setButtonsChanged(std::function<void()> changed) { m_buttonsChanged = std::move(changed); }

    // ---- Building the page ---------------------------------------------------------------------
    // First half of FillControls: forgets the editor and plans the page of the parameter at
    // prm_index (the first row of its group and number visible in the active control mode).
    PagePlan PlanPage(int prm_index, bool highlight);
    // Second half: the window built the page with Editor (null when the plan has none, or the
    // page is empty). The editor shows the active value with its range hint, and column 9 takes
    // the active values of the parameter and of the parameters it depends on.
    void PageBuilt(IParameterEditor *Editor);

    // ---- Editing ---------------------------------------------------------------------------------
    // Leaving the edit box, or Enter in it.
    void CheckRange();
    // Leaving the list.
    void CheckRange_ComboBox();
    void UpdateDependencies();
    void ApplyTemperatureUnitChange();
    void SaveControls();
    // Mode 1 runs SaveControls; any other mode does nothing.
    void set_fields(int mode);

    // ---- Buttons ---------------------------------------------------------------------------------
    // True when the dialog closes.
    bool SavePrmButtonClick();
    void btnDefaultClick();
    void ESCCANCELClick();
    void Help_ButtonClick();
    // True when the dialog closes.
    bool WriteToDriveClick();

    // ---- Window events ---------------------------------------------------------------------------
    // Shown: BusyCount raised until FormClose; which of Save and Write is offered is fixed here.
    void FormShow();
    void FormClose();
    bool IsShown() const { return m_shown.has_value(); }
    // Holds the drive line while shown (BusyCount); null holds nothing.
    void setLineHolder(ILineHolder *holder) { m_lineHolder = holder; }

    // ---- State -----------------------------------------------------------------------------------
    int EditedRow() const { return m_editedRow; }
    // The row the write sends (the Tag of the Write button).
    int WriteRow() const { return m_writeRow; }
    int PrmEditCount() const { return m_editor ? 1 : 0; }
    QString Menu() const { return m_menu; }
    QString MenuSub() const { return m_menuSub; }
    bool HasEditor() const { return m_editor != nullptr; }
    bool SaveOffered() const { return m_editor && !m_showOnline; }
    bool WriteOffered() const { return m_editor && m_showOnline; }
    bool DefaultOffered() const { return m_editor != nullptr; }
    // False while a write runs.
    bool ButtonsEnabled() const { return !m_writing; }

private:
    IPrompt &prompt() const { return m_prompt; }

    IPrompt &m_prompt;
    // The write (the Write button's own part): true when it got as far as the drive checks.
    void TRClick();
    bool BeginDriveWrite();
    void EndDriveWrite();
    // Sends Row from column 9 (the dependency rows and the edited row alike).
    bool transmit(int Row);
    // The leave handler of the editor's kind.
    void commitEditor();
    bool confirmChange() const;
    void setWriting(bool writing);

    IParameterWriteServices *m_drive;
    EditDialogHooks m_hooks;
    IParameterEditor *m_editor = nullptr;
    std::function<void()> m_buttonsChanged;
    int m_editedRow = 0;
    int m_writeRow = 0;
    QString m_menu;
    QString m_menuSub;
    bool m_showOnline = false;
    bool m_writing = false;
    ILineHolder *m_lineHolder = nullptr;
    std::optional<LineHoldScope> m_shown;
};

// Characters an edit box of the parameter takes: 6 (a text parameter 15), or more where the
// parameter's own texts in Column are longer, so that every value it can hold is shown and typed
// whole.
int ParameterEditLength(const PrmTable &Table, int Row, int Column);

// The note under a box whose value was put back within its range when the box was left:
// "<typed> is outside <range>: put back to <shown>."
QString RangeClampNote(const QString &Typed, const QString &Range, const QString &Shown);

// Column 9 (or any column) of a parameter with all its rows: continuation rows of a 32-bit value
// and the further rows of a text are copied with it.
void CopyParameterRows(PrmTable &Table, int Row, int FromColumn, int ToColumn);

} // namespace q740
