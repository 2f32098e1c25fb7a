#pragma once

// The project information window: project name, user name and the information lines of the
// project. In view-only mode it offers Close (which stores like Accept) instead of Accept and
// Cancel; the texts stay editable in both modes.

#include "app/dialogs/ProjectInformation.h"
#include "app/dialogs/DialogShell.h"


namespace q740 {
class IPrompt;
}
class QLineEdit;
class QPlainTextEdit;
class TypedLengthLimit;

class TUserInformation : public DialogShell
{
    Q_OBJECT

public:
    // prompt: the beep of a refused character.
    explicit TUserInformation(q740::IPrompt &prompt, QWidget *parent = nullptr);

    // Shows the window modally (viewOnly: Close in place of Accept and Cancel); true when the
    // texts were stored (Accept or Close).
    bool Ask(bool viewOnly)
    {
        m_controller.setViewOnly(viewOnly);
        ShowModal();
        return !Cancelled();
    }
    void setViewOnly(bool viewOnly) { m_controller.setViewOnly(viewOnly); }
    // The last showing stored nothing.
    bool Cancelled() const { return m_controller.cancelled(); }

    void FormShow() override;
    void OKBTNClick();
    void CANCELClick();

protected:
    void buildContents() override;

private:
    q740::IPrompt &m_prompt;
    ProjectInformation m_controller;
    QLineEdit *m_ProjectName = nullptr;
    QLineEdit *m_username = nullptr;
    QPlainTextEdit *m_USERBLOCK = nullptr;
    TypedLengthLimit *m_limit = nullptr;
};
