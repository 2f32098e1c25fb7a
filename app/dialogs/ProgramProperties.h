#pragma once

// The program options: Boolean values and the number of nodes to scan, kept in the settings under
// SOFTWARE\ZEMO\Q740\SETUP, section PRG, and mirrored in programOptions() where the rest of the
// program tests them. This class loads them at start-up, fills the properties dialog's controls
// from the settings at every showing and stores them back on Accept, hidden ones included, so a
// value set elsewhere (factory mode, the 50 Hz defaults, the keypad warning) survives.

#include "app/dialogs/DialogHooks.h"
#include "foundation/KroShared.h"
#include "foundation/uReg.h"
#include "model/VarDriveState.h"

#include <QMap>
#include <QString>

#include <array>

namespace q740 {
class ISettingsStore;
class IPrompt;
}

// Pages of the properties dialog that show options.
enum class ProgramPropertyPage { Drive, ParameterEdit, KeypadControl, Hidden };

// One Boolean option of section PRG.
struct ProgramPropertyOption
{
    const char *Name;         // settings value name
    const char *Control;      // its check box (for L24 the radio button of the 50 Hz choice)
    const char *Caption;
    bool Default;             // value of a missing or unreadable setting
    ProgramPropertyPage Page;
    bool ProgramOptions::*Member; // the mirrored option; null for values that are only kept
};

inline constexpr int kProgramPropertyCount = 25;
// Every Boolean option, L1A to L28, in settings order.
const std::array<ProgramPropertyOption, kProgramPropertyCount> &ProgramPropertyOptions();
// The option of a settings value name (any case); null for other names.
const ProgramPropertyOption *FindProgramPropertyOption(const QString &name);

inline constexpr int kNodesToScanDefault = 16;
inline constexpr int kNodesToScanMinimum = 1;
inline constexpr int kNodesToScanMaximum = kMaxNodes; // the size of the node table

// What the dialog shows and hands back.
struct ProgramPropertiesValues
{
    QMap<QString, bool> Options; // by settings value name, every entry of ProgramPropertyOptions()
    QString ScanNodeText;        // the nodes box; stored only when it holds a whole number
    bool CheckForUpdates = false;
};

class ProgramProperties
{
public:
    static const QString kSettingsPath;   // "SOFTWARE\ZEMO\Q740\SETUP"
    static const QString kSection;        // "PRG"
    static const QString kHelpTopic;      // "Program_Setup"
    static const QString kActivatedEvent; // "Program setup activated"
    static const QString kStandardSoftwareQuestion;

    // store, prompt: where the options are kept and the questions asked.
    ProgramProperties(q740::ISettingsStore &store, q740::IPrompt &prompt);

    // Start-up: every option from the settings into programOptions() (the node count within 1..254).
    void loadOptions();
    // The controls' values from the settings. A StandardSoftwareMode that differs from the stored
    // value (the main window may have changed it) is stored first.
    ProgramPropertiesValues show();
    // Stores every option and the node count (limited to 1..254), hands the update check setting to
    // the update dialog, loads the options again and reports the change. When the standard-software
    // option differs from its state at show, asks whether to open the model selection.
    void accept(const ProgramPropertiesValues &values);
    // The proxy settings of the update dialog; returns the start-up check setting afterwards.
    bool showProxySettings();

    // The nodes box when it is left: empty or a whole number below 1 gives "1", above 254 "254";
    // other text stays as it is (and is not stored).
    static QString correctScanNodeText(const QString &text);
    // Keys the nodes box lets through besides control keys: digits, "-" and ".".
    static KroCharSet scanNodeKeys();
    static int clampNodesToScan(int nodes);

    // The calls into the main window and the update dialog (empty: none).
    void setDialogHooks(DialogHooks hooks) { m_dialogHooks = std::move(hooks); }
    const DialogHooks &dialogHooks() const { return m_dialogHooks; }

    // The settings component, also used by the factory-reset dialog for L24.
    TReg &REGIST() { return m_REGIST; }
    // The option L6 ("open the visual setup screen first"); nothing acts on it.
    bool OpenVisualSetupFirst() const { return m_OpenVisualSetupFirst; }

private:
    q740::IPrompt &prompt() const;
    void readOptionsIntoGlobals();
    int readNodesToScan() const;

    TReg m_REGIST;
    q740::IPrompt &m_prompt;
    DialogHooks m_dialogHooks;
    bool m_OpenVisualSetupFirst = false;
    bool m_standardSoftwareAtShow = false;
};
