#pragma once

// The rules of the start-up wizard, without widgets. The wizard leads through the basic settings
// of a drive in six steps and transfers them into the active control-mode column of the program's
// parameters; it never talks to the drive. Its controls are bound to parameters by their
// dependency identity (never by register), and the values being edited live in the scratch
// column 9, which the parameter edit dialog uses too.
//
// The radio choices (application, run source, frequency source) belong to the wizard: they are
// kept from one opening to the next and written to their parameters only by a transfer. The edit
// boxes and lists are reloaded from the active column at every opening.
//
// The window registers its bound controls through IWizardEditor and runs its events through this
// class. GUI thread only.

#include "app/editdialog/EditDialogHooks.h"
#include "model/VarDrive.h"
#include "model/VarDriveState.h"
#include "platform/help/HelpTopics.h"

#include <QChar>
#include <QString>

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace q740 {

class IPrompt;

// One edit box or drop-down list of the wizard, as the controller sees it. The window implements
// it over the edit-control routines of the drive model.
class IWizardEditor
{
public:
    virtual ~IWizardEditor() = default;

    // Binds the control to Row: the control carries the row, its name label shows NameText and
    // its unit label UnitText.
    virtual void bind(int Row, const QString &NameText, const QString &UnitText) = 0;
    // Shows the parameter's value of Column (with its range hint); a parameter absent from the
    // version or mode shows "-" and is disabled.
    virtual void load(int Column) = 0;
    // Stores what the control shows into Column, marked as modified.
    virtual void store(int Column) = 0;
    // What leaving an edit box does: the text put in canonical form, limited to the range and
    // stored into Column. Nothing for a list.
    virtual void check(int Column) = 0;
    // Lists: selects the last item offered.
    virtual void selectLastItem() = 0;
    // Lists: the register value of the selected item; -1 for none (and for an edit box).
    virtual int selectedItemValue() const = 0;
};

enum class WizardControlKind { EditBox, List };

// A bound control of the wizard's layout: its name, the parameter it edits and its page (0-based).
struct WizardControl
{
    const char *Name;
    TDependencyIndex Identity;
    WizardControlKind Kind;
    int Page;
};

// A radio button standing for one value of a list parameter, with its clickable label.
struct WizardRadio
{
    const char *Name;
    const char *LabelName;
    const char *Caption; // shown while the tables give no list text for it
    int Value;
};

// The application choice of step 1.
enum class WizardApplication {
    VariableTorque60Hz, // APPSELECT2
    VariableTorque50Hz, // APPSELECT1
    Custom,             // APPSELECT3: the custom V/f pattern panel
};

inline constexpr int kWizardControlCount = 37;
inline constexpr int kWizardPageCount = 6;
inline constexpr int kRunStopRadioCount = 5;
inline constexpr int kReferenceRadioCount = 6;

// The bound controls in binding order.
const std::array<WizardControl, kWizardControlCount> &WizardControls();
// RUNSTOP00 to RUNSTOP04 (run source 0 to 4) and the six REFERENCE buttons (frequency source 0,
// 1, 2, 3, 6 and 7), in the order they are shown.
const std::array<WizardRadio, kRunStopRadioCount> &RunStopRadios();
const std::array<WizardRadio, kReferenceRadioCount> &ReferenceRadios();

class QuickSetupController
{
public:
    static constexpr const char *kCaption = "Start-up Wizard";
    static constexpr const char *kHelpTopic = HelpTopics::kQuickSetup;
    static constexpr const char *kConfirmTransferText = "Settings will now be transfered to program memory!, Continue?";
    static constexpr const char *kTransferredText =
        "Settings have been transfered to program memory!\r\rWould you like to exit the startup wizard?";
    // The V/f selections the two variable-torque applications stand for.
    static constexpr int kVf60HzVariableTorque = 6;
    static constexpr int kVf50HzVariableTorque = 4;

    // One control bound by the last loading, in binding order.
    struct WizardEdit
    {
        QString Name;
        int Row = 0;
        WizardControlKind Kind = WizardControlKind::EditBox;
        IWizardEditor *Editor = nullptr;
    };

    // A radio button's current label and tag.
    struct RadioState
    {
        QString Label;
        int Tag = 0;
    };

    // prompt: the wizard's messages and questions.
    QuickSetupController(EditDialogHooks hooks, IPrompt &prompt);
    QuickSetupController(const QuickSetupController &) = delete;
    QuickSetupController &operator=(const QuickSetupController &) = delete;

    // The window's control of that name (one of WizardControls(); not owned).
    void addEditor(const QString &Name, IWizardEditor *Editor);
    const EditDialogHooks &hooks() const { return m_hooks; }
    // The prompt service given.
    IPrompt &promptService() const { return m_prompt; }

    // ---- Window events ---------------------------------------------------------------------------
    // Shown: BusyCount raised until FormClose, step 1 in front, and once the main window is ready
    // every control bound and loaded.
    void FormShow();
    void FormClose();
    bool IsShown() const { return m_shown.has_value(); }
    // Holds the drive line while shown (BusyCount); null holds nothing.
    void setLineHolder(ILineHolder *holder) { m_lineHolder = holder; }

    // iemPrmToEdit binds and loads every control (the radio labels from the list texts, the active
    // values copied into column 9); iemEditToPrm stores every bound control into the active column.
    void Set_Fields(TInitializeEditMode Mode);
    // Writes the radio choices to their parameters (column 9 and the active column).
    void ApplyWizardChoices();

    // ---- Editing ---------------------------------------------------------------------------------
    // Leaving the edit box of that name.
    void CheckRange(const QString &Name);
    // Whether KeyLock lets Key into an edit box whose text, without the selected part that the
    // key replaces, is Remaining: Backspace, "-", the digits and one decimal separator.
    static bool KeyLockAccepts(QChar Key, const QString &Remaining);
    // Text as typing would have let it in (pasted or put in by the program): each character in
    // turn through KeyLockAccepts, with the kept ones as the remaining text. Cursor, when given,
    // moves back by the characters dropped before it.
    static QString KeyLockFilter(const QString &Text, int *Cursor = nullptr);
    // Whether a key reaches a list of step 4 (Backspace does not).
    static bool ListKeyAccepts(QChar Key);

    WizardApplication application() const { return m_application; }
    void setApplication(WizardApplication Application);
    bool VFPanelVisible() const { return m_application == WizardApplication::Custom; }
    // The checked button of each group: an index into RunStopRadios() / ReferenceRadios(), -1
    // for none.
    int runStop() const { return m_runStop; }
    int reference() const { return m_reference; }
    void setRunStop(int Index);
    void setReference(int Index);
    const RadioState &runStopRadio(int Index) const { return m_runStopStates.at(size_t(Index)); }
    const RadioState &referenceRadio(int Index) const { return m_referenceStates.at(size_t(Index)); }

    // ---- Pages and buttons -------------------------------------------------------------------------
    int page() const { return m_page; }
    void setPage(int Page);
    void NextPageClick() { setPage(m_page + 1); }
    void BackStepButtonClick() { setPage(m_page - 1); }
    bool NextEnabled() const { return m_page < kWizardPageCount - 1; }
    // True when the wizard closes.
    bool TransferClick();
    void HelpClick() const;

    // ---- State -------------------------------------------------------------------------------------
    const std::vector<WizardEdit> &WizardEdits() const { return m_edits; }
    int WizardEditCount() const { return int(m_edits.size()); }
    bool IsBound(const QString &Name) const;

private:
    IPrompt &prompt() const;
    IWizardEditor *editor(const char *Name) const;
    void SetWizardValue(TDependencyIndex Identity, int Value);

    EditDialogHooks m_hooks;
    IPrompt &m_prompt;
    std::map<QString, IWizardEditor *> m_editors;
    std::vector<WizardEdit> m_edits;
    WizardApplication m_application = WizardApplication::VariableTorque60Hz;
    int m_runStop = 0;
    int m_reference = 0;
    std::array<RadioState, kRunStopRadioCount> m_runStopStates;
    std::array<RadioState, kReferenceRadioCount> m_referenceStates;
    int m_page = 0;
    ILineHolder *m_lineHolder = nullptr;
    std::optional<LineHoldScope> m_shown;
};

} // namespace q740
