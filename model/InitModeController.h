#pragma once

// The logic of the "System Clear / Factory Reset" window without widgets: which initialisation
// codes are offered for the selected software version, the choice, and the confirmation of the
// chosen code's caption. The main window shows the window modally and, when InitializationCode()
// is not 0, writes that code to the drive's reset item.

#include <QString>

#include <array>

namespace q740 {

class IPrompt;

class InitModeController
{
public:
    static constexpr const char *kCaption = "System Clear / Factory Reset";
    static constexpr const char *kNote =
        "Note: All drive parameters will be set to factory default unless otherwise indicated in the manual.";
    static constexpr const char *kCancelCaption = "&Cancel";
    static constexpr const char *kCancelHint = "Cancel operation";
    static constexpr const char *kAcceptCaption = "&Accept";
    static constexpr const char *kAcceptHint = "Accept selection";
    static constexpr const char *kMotor60HzLabel = "60Hz Motor";
    static constexpr const char *kMotor50HzLabel = "50Hz Motor";
    static constexpr const char *kPlcLabel = "PLC";

    // Radio buttons S0 to S16; S0 ("No Reset") stands for no code, Sn for code n.
    static constexpr int kChoiceCount = 17;
    // Codes from this one on are offered only from software-version index kNewCodesVersionIndex.
    static constexpr int kFirstNewCode = 11;
    static constexpr int kNewCodesVersionIndex = 5;

    // The caption of radio button Sn (n 0 to 16); empty for any other n.
    static QString ChoiceCaption(int n);

    // prompt: where the confirmation goes.
    explicit InitModeController(IPrompt &prompt) : m_prompt(prompt) {}

    // Shown: the code becomes 0, S0 is selected, S11 to S16 are offered only for software-version
    // index 5 and above.
    void FormShow(int SoftwareVersionIndex);
    // The user picks radio button Sn; a button that is not offered changes nothing.
    void Select(int n);
    // "&Accept": for S1 to S16 asks the caption followed by "?" (Yes and No); Yes sets the code.
    // The window closes in every case.
    void AcceptClick();
    // "&Cancel": the window closes and the code stays 0.
    void CancelClick() {}
    // Closed: S0 is selected again.
    void FormClose() { m_selected = 0; }

    bool IsOffered(int n) const;
    int Selected() const { return m_selected; }
    // The confirmed code; 0 when none was confirmed.
    quint8 InitializationCode() const { return m_code; }

private:
    IPrompt &Prompt() const { return m_prompt; }

    IPrompt &m_prompt;
    int m_versionIndex = 0;
    int m_selected = 0;
    quint8 m_code = 0;
};

} // namespace q740
