/*
 * Keeps the Boolean program options and the number of nodes to scan in one settings section,
 * described by a fixed table that gives each option's name, control, caption, default, page and
 * the ProgramOptions field it feeds. loadOptions copies the stored values into programOptions().
 * show first writes back the standard-software mode if it changed, then reads every option for the
 * dialog. accept writes all options and the limited node count inside one Open/Close pair, reloads
 * the globals, logs the event and may offer the model selection. correctScanNodeText and
 * scanNodeKeys serve the nodes box.
 */
#include "app/dialogs/ProgramProperties.h"

#include "platform/IPrompt.h"
#include "platform/help/HelpTopics.h"

#include <algorithm>
#include <optional>

namespace {

using Page = ProgramPropertyPage;
using O = ProgramOptions;

// Trims blanks and parses in base 10. " 12 " gives 12. Empty text, "1.5", "abc" or a number out of
// int range gives nullopt.
std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

const std::array<ProgramPropertyOption, kProgramPropertyCount> &ProgramPropertyOptions()
{
    // This is a function-local static, built once on first use. Its 25 entries fill
    // kProgramPropertyCount. L6, L9 and L14 have no Member and are only kept in the settings.
    static const std::array<ProgramPropertyOption, kProgramPropertyCount> table = {{
        {"L1A", "L1", "Standard software", false, Page::Drive, &O::StandardSoftwareMode},
        {"L2", "L2", "Parameter change confirmation (Q740)", false, Page::ParameterEdit,
         &O::ConfirmDriveParameterChange},
        {"L3", "L3", "Automatically scan for Q740 type after going online", false, Page::Drive,
         &O::AutoScanAfterOnline},
        {"L4", "L4", "Show welcome screen at program startup", true, Page::Hidden, &O::WelcomeScreenAtStartup},
        {"L5", "L5", "Startup questions (e.g. Q740 connected, etc.)", false, Page::Hidden,
         &O::AskStartupQuestions},
        {"L6", "L6", "Open Visual setup screen first after startup", false, Page::Hidden, nullptr},
        {"L7", "L7", "Open parameter overview window after reading parameters from the Q740", true,
         Page::ParameterEdit, &O::OpenOverviewAfterRead},
        {"L8", "L8", "Open user information screen after a file has been loaded", true, Page::ParameterEdit,
         &O::OpenUserInfoAfterLoad},
        {"L9", "L9", "Transparent Software ++", false, Page::Hidden, nullptr},
        {"L12", "L12", "Show information dialog window after automatic Q740 scan", true, Page::ParameterEdit,
         &O::ShowScanResultDialog},
        {"L13", "L13", "Open parameter overview after a file has been loaded", true, Page::ParameterEdit,
         &O::OpenOverviewAfterLoad},
        {"L14", "L14", "Serial heartbeat", true, Page::Hidden, nullptr},
        {"L15", "L15", "Factory mode", false, Page::Hidden, &O::FactoryMode},
        {"L16", "L16", "RUN command confirmation", false, Page::KeypadControl, &O::ConfirmRunCommand},
        {"L17", "L17", "STOP command confirmation", false, Page::KeypadControl, &O::ConfirmStopCommand},
        {"L18", "L18", "RESET command confirmation", false, Page::KeypadControl, &O::ConfirmResetCommand},
        {"L19", "L19", "Reference change confirmation", false, Page::KeypadControl, &O::ConfirmReferenceChange},
        {"L20", "L20", "Parameter change confirmation (Program)", false, Page::ParameterEdit,
         &O::ConfirmProgramParameterChange},
        {"L21", "L21", "Show confirmation for closing the digital operator when serial control is active", true,
         Page::KeypadControl, &O::ConfirmKeypadClose},
        {"L22", "L22", "Ignore parameter communication errors", false, Page::ParameterEdit,
         &O::IgnoreParameterCommErrors},
        {"L23", "L23", "Direction (FWD/REV) command confirmation", false, Page::KeypadControl,
         &O::ConfirmDirectionCommand},
        {"L24", "L24", "220V/440V (50Hz Motor)", false, Page::Hidden, &O::Motor50HzDefaults},
        {"L26", "L26", "Program shows backup option after going online", true, Page::Hidden,
         &O::OfferBackupAfterOnline},
        {"L27", "L27", "Check parameter limits during read operation", false, Page::Drive, &O::CheckLimitsOnRead},
        {"L28", "L28", "Show warning when activating the Keypad", true, Page::KeypadControl, &O::ShowKeypadWarning},
    }};
    return table;
}

const ProgramPropertyOption *FindProgramPropertyOption(const QString &name)
{
    // The search is linear and returns the first name equal in any case, so "l1a" finds L1A. The
    // pointer refers into the static table and stays valid.
    for (const ProgramPropertyOption &option : ProgramPropertyOptions()) {
        if (name.compare(QLatin1String(option.Name), Qt::CaseInsensitive) == 0)
            return &option;
    }
    return nullptr;
}

const QString ProgramProperties::kSettingsPath = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\SETUP");
const QString ProgramProperties::kSection = QStringLiteral("PRG");
const QString ProgramProperties::kHelpTopic = QString::fromLatin1(q740::HelpTopics::kProgramSetup);
const QString ProgramProperties::kActivatedEvent = QStringLiteral("Program setup activated");
const QString ProgramProperties::kStandardSoftwareQuestion = QStringLiteral(
    "Standard software setup has been changed, to activate this function select Q740 model. Proceed?");

ProgramProperties::ProgramProperties(q740::ISettingsStore &store, q740::IPrompt &prompt)
    : m_REGIST(store), m_prompt(prompt)
{
    m_REGIST.setObjectName(QStringLiteral("REGIST"));
    m_REGIST.setPath(kSettingsPath);
}

q740::IPrompt &ProgramProperties::prompt() const
{
    return m_prompt;
}

int ProgramProperties::clampNodesToScan(int nodes)
{
    // Results lie between kNodesToScanMinimum and kNodesToScanMaximum: 0 gives 1, and anything
    // above the maximum gives the maximum.
    return std::clamp(nodes, kNodesToScanMinimum, kNodesToScanMaximum);
}

int ProgramProperties::readNodesToScan() const
{
    // ReadInteger receives the default 16 and both limits, for a missing or out-of-range stored
    // count.
    return m_REGIST.ReadInteger(kSection, QLatin1String(kMaxNodesToScanName), kNodesToScanDefault,
                                kNodesToScanMinimum, kNodesToScanMaximum);
}

void ProgramProperties::readOptionsIntoGlobals()
{
    ProgramOptions &options = programOptions();
    for (const ProgramPropertyOption &option : ProgramPropertyOptions()) {
        // Each option falls back to its own Default when its setting is missing.
        const bool value = m_REGIST.ReadBoolean(kSection, QLatin1String(option.Name), option.Default);
        if (option.Member)
            options.*option.Member = value;
        else if (qstrcmp(option.Name, "L6") == 0)
            m_OpenVisualSetupFirst = value;
    }
    options.MaxNodesToScan = readNodesToScan();
}

void ProgramProperties::loadOptions()
{
    readOptionsIntoGlobals();
}

ProgramPropertiesValues ProgramProperties::show()
{
    const QString standardSoftware = QStringLiteral("L1A");
    // L1A is brought into line with the in-memory mode before the values are read, so the dialog
    // shows the mode now in force. It is written only when it differs.
    const bool stored = m_REGIST.ReadBoolean(kSection, standardSoftware, false);
    if (stored != programOptions().StandardSoftwareMode)
        m_REGIST.WriteBoolean(kSection, standardSoftware, programOptions().StandardSoftwareMode);

    ProgramPropertiesValues values;
    // Every table entry goes into the map, read from the settings rather than from
    // programOptions(), so hidden options come back to accept unchanged.
    for (const ProgramPropertyOption &option : ProgramPropertyOptions())
        values.Options.insert(QLatin1String(option.Name),
                              m_REGIST.ReadBoolean(kSection, QLatin1String(option.Name), option.Default));
    // Remembered so that accept can tell whether the user toggled standard software.
    m_standardSoftwareAtShow = values.Options.value(standardSoftware);
    values.CheckForUpdates = m_dialogHooks.autoUpdateNotificationEnabled();

    const int nodes = readNodesToScan();
    // The global count is refreshed with the value the dialog shows.
    programOptions().MaxNodesToScan = nodes;
    values.ScanNodeText = QString::number(nodes);
    return values;
}

void ProgramProperties::accept(const ProgramPropertiesValues &values)
{
    m_REGIST.Open(); // the options are written to the settings file together, at Close
    for (const ProgramPropertyOption &option : ProgramPropertyOptions()) {
        const QString name = QLatin1String(option.Name);
        // A value the caller did not hand back keeps what is stored.
        const bool value = values.Options.value(name, m_REGIST.ReadBoolean(kSection, name, option.Default));
        m_REGIST.WriteBoolean(kSection, name, value);
    }
    m_dialogHooks.setCheckForUpdateFlag(values.CheckForUpdates);
    // Accept can be reached without leaving the nodes box (its shortcut), so the box's correction
    // may not have run: the stored count is limited here as well.
    if (const std::optional<int> nodes = wholeNumber(values.ScanNodeText))
        m_REGIST.WriteInteger(kSection, QLatin1String(kMaxNodesToScanName), clampNodesToScan(*nodes));
    m_REGIST.Close();

    // Reloading after Close makes programOptions() match exactly what was written.
    readOptionsIntoGlobals();
    m_dialogHooks.logEvent(kActivatedEvent);

    // A missing L1A counts as unchanged. The question comes after the store, so the new mode is
    // already in effect, and only Yes opens the model selection.
    const bool standardSoftware = values.Options.value(QStringLiteral("L1A"), m_standardSoftwareAtShow);
    if (standardSoftware != m_standardSoftwareAtShow) {
        if (prompt().show(kStandardSoftwareQuestion, q740::PromptIcon::Warning,
                          q740::PromptButton::Yes | q740::PromptButton::No, {}, q740::PromptButton::Yes)
            == q740::PromptButton::Yes)
            m_dialogHooks.selectModelAndVersion();
    }
}

bool ProgramProperties::showProxySettings()
{
    m_dialogHooks.showProxySettingDialog();
    // The flag is read after the proxy dialog closes, so the caller gets the setting as it stands
    // then.
    return m_dialogHooks.autoUpdateNotificationEnabled();
}

QString ProgramProperties::correctScanNodeText(const QString &text)
{
    // Empty text gives the minimum, and text that is not a whole number stays as typed. "0" gives
    // "1" and "500" gives the maximum. An in-range number is returned unchanged, blanks included.
    if (text.isEmpty())
        return QString::number(kNodesToScanMinimum);
    const std::optional<int> nodes = wholeNumber(text);
    if (!nodes)
        return text;
    if (*nodes < kNodesToScanMinimum)
        return QString::number(kNodesToScanMinimum);
    if (*nodes > kNodesToScanMaximum)
        return QString::number(kNodesToScanMaximum);
    return text;
}

KroCharSet ProgramProperties::scanNodeKeys()
{
    // Backspace, minus, the point and the digits. Text with a point fails wholeNumber, so accept
    // does not store it.
    return CharSetOf("\b-.0123456789");
}
