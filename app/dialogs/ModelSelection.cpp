#include "app/dialogs/ModelSelection.h"

#include "model/FlashFile.h"
#include "model/ModelEvents.h"
#include "model/TableBuildSequence.h"
#include "model/TableBuilder.h"
#include "platform/help/HelpTopics.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSelection, "q740.app.selection")

using q740::PromptButton;
using q740::PromptButtons;
using q740::PromptIcon;

const QString ModelSelection::kHelpTopic = QString::fromLatin1(q740::HelpTopics::kSelectingDeviceType);
const QString ModelSelection::kNoVersions = QStringLiteral("No Software Version Available!");
const QString ModelSelection::kNoModels = QStringLiteral("No Q740 Models Available!");
const QString ModelSelection::kNotConnectedQuestion =
    QStringLiteral("You are currently not connected to the Q740.\r\rWould you like to setup and establish "
                   "communication with the Q740?");
const QString ModelSelection::kSoftwareChangedQuestion =
    QStringLiteral("The Q740 software has been changed, the program will now setup the software to work with "
                   "the selected firmware.\r\rProceed?");
const QString ModelSelection::kModelChangedQuestion =
    QStringLiteral("The Q740 model has been changed, the program will now setup the software to work with the "
                   "selected model.\r\rProceed?");
const QString ModelSelection::kSetupChangedEvent = QStringLiteral("Q740 setup changed to: ");
const QString ModelSelection::kFlashFileFailed = QStringLiteral("NOT POSSIBLE TO ACTIVATE SELECTED FLASH FILE!");
const QString ModelSelection::kSaveBeforeRebuildQuestion =
    QStringLiteral("The current project has unsaved changes. Setting up the new selection sets every "
                   "parameter to its default value.\r\rSave the project first?");

// Counts a window that this one started (a question, the link settings, a scan with its results)
// for as long as it may be showing.
class ModelSelection::OwnWindowScope
{
public:
    explicit OwnWindowScope(ModelSelection &owner) : m_owner(owner) { ++m_owner.m_ownWindows; }
    ~OwnWindowScope() { --m_owner.m_ownWindows; }
    OwnWindowScope(const OwnWindowScope &) = delete;
    OwnWindowScope &operator=(const OwnWindowScope &) = delete;

private:
    ModelSelection &m_owner;
};

namespace {

const FLASH_REC *versionEntry(int item)
{
    const TableState &tables = Tables();
    if (item < 0 || item >= qMin(tables.FlashVersionCount, kMaxFlashVersions))
        return nullptr;
    return tables.FlashVersionTable[size_t(item)].get();
}

const INVERTER_REC *modelEntry(int item)
{
    const TableState &tables = Tables();
    if (item < 0 || item >= qMin(tables.DriveModelCount, kMaxDriveModels))
        return nullptr;
    return tables.DriveModelTable[size_t(item) + 1].get();
}

} // namespace

ModelSelection::ModelSelection(q740::DriveScan *scan, q740::IPrompt &prompt)
    : m_scan(scan), m_prompt(prompt),
      m_loadFlashFile([this](const QString &fileName) { return LoadFlashFile(fileName, Tables().ParameterTable, 1, this->prompt()); })
{
    if (m_scan)
        q740::followSelectionLists(*m_scan, *this, &m_scanFollower);
}

ModelSelection::~ModelSelection() = default;

q740::IPrompt &ModelSelection::prompt() const
{
    return m_prompt;
}

PromptButton ModelSelection::ask(const QString &text, PromptIcon icon, PromptButtons buttons, PromptButton defaultButton)
{
    const OwnWindowScope own(*this);
    return prompt().show(text, icon, buttons, {}, defaultButton);
}

void ModelSelection::changed()
{
    if (m_viewChanged)
        m_viewChanged();
}

bool ModelSelection::validModelItem(int item) const
{
    return item >= 0 && item < m_modelItems.size() && modelEntry(item);
}

bool ModelSelection::validVersionItem(int item) const
{
    return item >= 0 && item < m_versionItems.size() && versionEntry(item);
}

int ModelSelection::standardVersionItem()
{
    return driveState().StandardSoftwareVariant ? 1 : 0;
}

// ---- Creation ------------------------------------------------------------------------------------

bool ModelSelection::FormCreate()
{
    m_modelItems.clear();
    m_versionItems.clear();
    const TableState &tables = Tables();
    const QString missing = tables.FlashVersionCount <= 0 ? kNoVersions
        : tables.DriveModelCount <= 0                     ? kNoModels
                                                          : QString();
    if (!missing.isEmpty()) {
        ask(missing, PromptIcon::Warning, PromptButton::Ok, PromptButton::Ok);
        StateEvents().exitProgram(1);
        return false;
    }
    for (int item = 0; item < qMin(tables.FlashVersionCount, kMaxFlashVersions); ++item) {
        const FLASH_REC *version = versionEntry(item);
        m_versionItems << (version ? version->FlashStr : QString());
    }
    for (int item = 0; item < qMin(tables.DriveModelCount, kMaxDriveModels); ++item) {
        const INVERTER_REC *model = modelEntry(item);
        m_modelItems << (model ? model->InvStr : QString());
    }
    // Item 0 in both lists. The selection itself is left alone: the tables are built for it,
    // and showing the window moves the lists to it.
    m_view.ModelItem = 0;
    m_view.VersionItem = 0;
    changed();
    return true;
}

// ---- The window ------------------------------------------------------------------------------------

void ModelSelection::showDriveSelection()
{
    const DriveState &drive = driveState();
    if (validVersionItem(drive.SoftwareVersionIndex))
        m_view.VersionItem = drive.SoftwareVersionIndex;
    if (validModelItem(drive.DriveModelIndex))
        m_view.ModelItem = drive.DriveModelIndex;
}

void ModelSelection::recordPrevious()
{
    m_PreviousModelIndex = m_view.ModelItem;
    m_PreviousVersionIndex = m_view.VersionItem;
    // The active column is recorded too (it is not chosen here), so that a column other than 0
    // neither makes an unchanged Accept rebuild nor is switched by Cancel without a rebuild.
    m_PreviousControlMode = driveState().ControlModeColumn;
}

void ModelSelection::setAllEnabled(bool enabled)
{
    m_view.ModelEnabled = enabled;
    m_view.VersionEnabled = enabled && !programOptions().StandardSoftwareMode;
    m_view.AcceptEnabled = enabled;
    m_view.CancelEnabled = enabled;
    m_view.ScanEnabled = enabled;
    m_view.HelpEnabled = enabled;
}

void ModelSelection::FormShow()
{
    if (!m_shown)
        m_shown.emplace(m_lineHolder);
    m_SelectionCancelled = true;
    showCurrentSelection();
}

void ModelSelection::showCurrentSelection()
{
    showDriveSelection();
    recordPrevious();
    if (programOptions().StandardSoftwareMode && validVersionItem(standardVersionItem()))
        m_view.VersionItem = standardVersionItem();
    setAllEnabled(true);
    changed();
}

void ModelSelection::FormClose()
{
    m_shown.reset();
}

void ModelSelection::ChooseModel(int Item)
{
    if (validModelItem(Item))
        m_view.ModelItem = Item;
    changed();
}

void ModelSelection::ChooseVersion(int Item)
{
    if (validVersionItem(Item) && !programOptions().StandardSoftwareMode)
        m_view.VersionItem = Item;
    changed();
}

bool ModelSelection::driveOnline() const
{
    return m_scan && m_scan->link().DriveOnline;
}

void ModelSelection::SCANDRIVEClick()
{
    if (!driveOnline()) {
        if (ask(kNotConnectedQuestion, PromptIcon::Question, PromptButton::Yes | PromptButton::No, PromptButton::Yes)
            != PromptButton::Yes)
            return;
        if (m_linkSettings) {
            const OwnWindowScope own(*this);
            m_linkSettings();
        }
        // Still offline (the link window was cancelled, or the port would not open): a scan
        // could only fail.
        if (!driveOnline())
            return;
    }
    setAllEnabled(false);
    changed();
    scandriveprocedure(0);
    setAllEnabled(true);
    changed();
}

bool ModelSelection::CTRLOKClick()
{
    m_SelectionCancelled = false;
    const bool listsChanged = m_view.ModelItem != m_PreviousModelIndex || m_view.VersionItem != m_PreviousVersionIndex;
    if (listsChanged) {
        m_dialogHooks.logEvent(kSetupChangedEvent + m_modelItems.value(m_view.ModelItem)
                               + QStringLiteral(", Software: ") + m_versionItems.value(m_view.VersionItem));
        const QString &question =
            m_view.VersionItem != m_PreviousVersionIndex ? kSoftwareChangedQuestion : kModelChangedQuestion;
        // Nothing is applied until every question is answered; a refusal leaves the window open
        // with the lists as chosen, and the selection counts as cancelled should it close now.
        if (ask(question, PromptIcon::Warning, PromptButton::Yes | PromptButton::No, PromptButton::Yes)
                != PromptButton::Yes
            || !OfferProjectSave()) {
            m_SelectionCancelled = true;
            return false;
        }
    }
    if (apply() == Applied::Failed) {
        // The rebuild failed and was told; the previous selection stands and the lists show it.
        recordPrevious();
        m_SelectionCancelled = true;
        return false;
    }
    recordPrevious();
    return true;
}

bool ModelSelection::ScanAndAccept()
{
    // The lists may still show a selection that a file or a scan has replaced since the window
    // was last shown.
    showCurrentSelection();
    SCANDRIVEClick();
    return CTRLOKClick();
}

void ModelSelection::CANCELClick()
{
    m_SelectionCancelled = true;
    m_view.ModelItem = m_PreviousModelIndex;
    m_view.VersionItem = m_PreviousVersionIndex;
    DriveState &drive = driveState();
    drive.SoftwareVersionIndex = m_PreviousVersionIndex;
    drive.DriveModelIndex = m_PreviousModelIndex;
    drive.ControlModeColumn = m_PreviousControlMode;
    changed();
}

void ModelSelection::HELPClick()
{
    m_dialogHooks.getHelp(kHelpTopic);
}

// ---- Services ----------------------------------------------------------------------------------------

bool ModelSelection::scandriveprocedure(quint16 MODE)
{
    if (!m_scan) {
        qCWarning(lcSelection) << "drive scan asked for without a link";
        return false;
    }
    const OwnWindowScope own(*this);
    return m_scan->scandriveprocedure(MODE);
}

bool ModelSelection::RecordedSelectionDiffers() const
{
    const DriveState &drive = driveState();
    const int version = programOptions().StandardSoftwareMode ? standardVersionItem() : drive.SelectionVersionIndex;
    const INVERTER_REC *model = modelEntry(drive.SelectionModelIndex);
    return version != drive.SoftwareVersionIndex || drive.SelectionModelIndex != drive.DriveModelIndex
        || (model && !model->InvNum.IsSameModel(drive.DriveModelCode));
}

bool ModelSelection::Transfer_ScanData_to_Table()
{
    const DriveState &drive = driveState();
    const int version = programOptions().StandardSoftwareMode ? standardVersionItem() : drive.SelectionVersionIndex;
    if (!validModelItem(drive.SelectionModelIndex) || !validVersionItem(version)) {
        qCWarning(lcSelection) << "recorded selection not in the lists: model" << drive.SelectionModelIndex
                               << "version" << version;
        return false;
    }
    // A rebuild for another drive sets the new selection's defaults: unsaved edits are offered
    // for saving first, and Cancel keeps the selection and the values as they are.
    if (RecordedSelectionDiffers() && !OfferProjectSave())
        return false;
    m_view.ModelItem = drive.SelectionModelIndex;
    m_view.VersionItem = version;
    const bool applied = Update_Control_Table_and_Default_settings();
    recordPrevious();
    changed();
    return applied;
}

bool ModelSelection::OfferProjectSave()
{
    if (!projectState().ProjectModified)
        return true;
    switch (ask(kSaveBeforeRebuildQuestion, PromptIcon::Warning,
                PromptButton::Yes | PromptButton::No | PromptButton::Cancel, PromptButton::Yes)) {
    case PromptButton::Yes:
        if (!m_saveProject) {
            qCWarning(lcSelection) << "no project save is hooked in; the selection is not changed";
            return false;
        }
        {
            // The save may show its file dialog and its own failure message.
            const OwnWindowScope own(*this);
            return m_saveProject();
        }
    case PromptButton::No:
        return true;
    default:
        return false;
    }
}

bool ModelSelection::activateFlashFile(const QString &fileName)
{
    if (!m_loadFlashFile) {
        qCWarning(lcSelection) << "no flash file reader is hooked in for" << fileName;
        return false;
    }
    const OwnWindowScope own(*this); // the reader tells what is wrong with a file
    return m_loadFlashFile(fileName);
}

bool ModelSelection::Update_Control_Table_and_Default_settings()
{
    return apply() == Applied::AsChosen;
}

ModelSelection::Applied ModelSelection::apply()
{
    DriveState &drive = driveState();
    const FLASH_REC *version = versionEntry(m_view.VersionItem);
    const INVERTER_REC *model = modelEntry(m_view.ModelItem);
    if (!version || !model) {
        showDriveSelection();
        changed();
        return Applied::Failed;
    }
    // Compared with the selection the tables are built for, not with what the window last
    // showed: a file or a scan may have changed it since.
    const DriveState before = drive;
    const bool unchanged = drive.SoftwareVersionIndex == m_view.VersionItem && drive.DriveModelIndex == m_view.ModelItem
        && model->InvNum.IsSameModel(drive.DriveModelCode) && drive.ControlModeColumn == m_PreviousControlMode;
    drive.DriveModelIndex = m_view.ModelItem;
    drive.SoftwareVersionIndex = m_view.VersionItem;
    drive.SelectedFlashNo = quint16(version->FlashNum);
    if (unchanged)
        return Applied::AsChosen;

    drive.DriveModelCode = model->InvNum.Maximum;
    const bool wasModified = projectState().ProjectModified;
    projectState().ProjectModified = false;
    if (!BuildAllTables(1, prompt())) {
        // A failed build has put back the previous tables and said so; a refused one (a build
        // already running) changed nothing. Either way the tables are those of the selection
        // before, and their values may still be unsaved.
        drive = before;
        projectState().ProjectModified = projectState().ProjectModified || wasModified;
        showDriveSelection();
        changed();
        return Applied::Failed;
    }
    if (m_view.VersionItem <= int(Tables().LastFlashVersionIndex)
        || activateFlashFile(FlashFileName(drive.SelectedFlashNo)))
        return Applied::AsChosen;

    ask(kFlashFileFailed, PromptIcon::Warning, PromptButton::Ok, PromptButton::Ok);
    const FLASH_REC *fallback = versionEntry(kFallbackVersionItem);
    if (!fallback) {
        showDriveSelection();
        changed();
        return Applied::Failed;
    }
    m_view.VersionItem = kFallbackVersionItem;
    drive.SoftwareVersionIndex = kFallbackVersionItem;
    drive.SelectedFlashNo = quint16(fallback->FlashNum);
    projectState().ProjectModified = false;
    const bool built = BuildAllTables(1, prompt());
    showDriveSelection();
    changed();
    return built ? Applied::Fallback : Applied::Failed;
}

// ---- ISelectionLists ---------------------------------------------------------------------------------

void ModelSelection::SetScanButtonsEnabled(bool Enabled)
{
    m_view.AcceptEnabled = Enabled;
    m_view.CancelEnabled = Enabled;
    m_view.ScanEnabled = Enabled;
    changed();
}

void ModelSelection::SetVersionItem(int Index)
{
    // In standard-software mode the list stays on the standard entry of the chosen variant,
    // whatever version the drive reports.
    const int item = programOptions().StandardSoftwareMode ? standardVersionItem() : Index;
    if (validVersionItem(item))
        m_view.VersionItem = item;
    changed();
}

void ModelSelection::SetModelItem(int Index)
{
    if (validModelItem(Index))
        m_view.ModelItem = Index;
    changed();
}
