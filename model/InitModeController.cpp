/*
 * Holds the factory-reset choice logic. ChoiceCaption and IsOffered say what each radio button
 * shows and whether the selected software version offers it. Select keeps only offered picks, and
 * AcceptClick turns the selection into a code after a Yes.
 */
#include "model/InitModeController.h"

#include "platform/IPrompt.h"

namespace q740 {

namespace {

// Captions of S0 to S16. 11/13 and 12/14 read the same: the drive offers both codes under these
// names.
constexpr std::array<const char *, InitModeController::kChoiceCount> kCaptions = {
    "No Reset",
    "Reserved",
    "2-wire initialization (220/440V)",
    "3-wire initialization (220/440V)",
    "2-wire initialization (230/415V)",
    "3-wire initialization (230/415V)",
    "2-wire initialization (200/380V)",
    "3-wire initialization (200/380V)",
    "PLC initialization",
    "2-wire initialization (230/460V)",
    "3-wire initialization (230/460V)",
    "2-wire initialization (230/400V)",
    "3-wire initialization (230/400V)",
    "2-wire initialization (230/400V)",
    "3-wire initialization (230/400V)",
    "2-wire initialization (220/380V)",
    "3-wire initialization (220/380V)",
};

} // namespace

QString InitModeController::ChoiceCaption(int n)
{
    if (n < 0 || n >= kChoiceCount)
        return {};
    return QString::fromLatin1(kCaptions[size_t(n)]);
}

void InitModeController::FormShow(int SoftwareVersionIndex)
{
    m_versionIndex = SoftwareVersionIndex;
    m_code = 0;
    m_selected = 0;
}

bool InitModeController::IsOffered(int n) const
{
    if (n < 0 || n >= kChoiceCount)
        return false;
    // Codes below kFirstNewCode are offered for every version. For example, S12 is refused with
    // version index 4 and offered with index 5.
    return n < kFirstNewCode || m_versionIndex >= kNewCodesVersionIndex;
}

void InitModeController::Select(int n)
{
    if (IsOffered(n))
        m_selected = n;
}

void InitModeController::AcceptClick()
{
    // S0 stands for no reset, so it asks nothing and leaves the code 0. The IsOffered check keeps
    // a choice the version does not offer from ever becoming a code.
    if (m_selected < 1 || !IsOffered(m_selected))
        return;
    // No is the default button. On Yes the code is the button number itself, so S9 gives code 9.
    if (Prompt().show(ChoiceCaption(m_selected) + QLatin1Char('?'), PromptIcon::Question,
                      PromptButton::Yes | PromptButton::No, QString::fromLatin1(kCaption), PromptButton::No)
        == PromptButton::Yes)
        m_code = quint8(m_selected);
}

} // namespace q740
