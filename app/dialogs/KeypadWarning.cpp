/*
 * show() clears the acceptance and gives the box's starting state; accept() or cancel() copy the
 * box into ShowKeypadWarning in programOptions(); close() writes that option to the settings
 * through TReg.
 */
#include "app/dialogs/KeypadWarning.h"

#include "app/dialogs/ProgramProperties.h"
#include "model/VarDriveState.h"

const QString KeypadWarning::kCaption = QStringLiteral("Warning");
const QString KeypadWarning::kHeading = QStringLiteral("Warning");
const QStringList KeypadWarning::kTexts = {
    QStringLiteral("Make sure it is safe to control the connected drive(s) with this program. Click Accept to "
                   "continue or Cancel to go back to the previous window."),
    QStringLiteral("Make sure drive communication fault parameters are enabled (see drive manual)."),
    QStringLiteral("Make sure there is no motor/drive interference affecting communication."),
    QStringLiteral("Do not use this function for critical or emergency applications."),
};
const QString KeypadWarning::kHideCaption = QStringLiteral("Hide dialog");
const QString KeypadWarning::kHideHint = QStringLiteral("Check to hide dialog next time.");

KeypadWarning::KeypadWarning(q740::ISettingsStore &store) : m_REGIST(store)
{
    // The object name and path set here decide where the TReg writes, under
    // ProgramProperties::kSettingsPath.
    m_REGIST.setObjectName(QStringLiteral("REGIST"));
    m_REGIST.setPath(ProgramProperties::kSettingsPath);
}

bool KeypadWarning::show()
{
    m_accepted = false;
    // Example: ShowKeypadWarning true (warning shown) gives false, so the box starts unchecked.
    return !programOptions().ShowKeypadWarning;
}

void KeypadWarning::accept(bool hideDialog)
{
    // Example: hideDialog true stores false, so the warning is skipped next time.
    programOptions().ShowKeypadWarning = !hideDialog;
    m_accepted = true;
}

void KeypadWarning::cancel(bool hideDialog)
{
    // Cancel stores the box like Accept but leaves m_accepted false, as show() set it.
    programOptions().ShowKeypadWarning = !hideDialog;
}

void KeypadWarning::close()
{
    // Writes whatever accept() or cancel() left, or the unchanged option when neither ran before
    // the close.
    m_REGIST.WriteBoolean(ProgramProperties::kSection, QStringLiteral("L28"), programOptions().ShowKeypadWarning);
}
