#pragma once

// The safety warning shown before the keypad takes control of a drive, with "Hide dialog" to skip
// it next time. It stays on top of the other windows; every close stores the keypad warning
// option.

#include "app/dialogs/KeypadWarning.h"
#include "app/dialogs/DialogShell.h"


class QCheckBox;

class TWarning : public DialogShell
{
    Q_OBJECT

public:
    TWarning(QWidget *parent, q740::ISettingsStore &store);

    // Shows the warning modally; true when Accept was pressed.
    bool Ask()
    {
        ShowModal();
        return Accepted();
    }
    bool Accepted() const { return m_controller.accepted(); }

    void FormShow() override;
    void YesBtnClick();
    void CancelBtnClick();
    void FormClose();

    void done(int result) override;

private:
    KeypadWarning m_controller;
    QCheckBox *m_ShowDialog = nullptr;
};
