#pragma once

// The "System Clear / Factory Reset" window: the initialisation codes offered for the selected
// software version as radio buttons S0 ("No Reset") to S16, "&Accept" and "&Cancel". Shown modally
// by the main window's factory-reset command, which then writes InitializationCode() to the drive
// when it is not 0. Its logic is InitModeController's. Seldom opened: its controls are built at
// its first showing (or ensureBuilt()).

#include "model/InitModeController.h"
#include "platform/DeferredDialog.h"

#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

class TInitMode : public q740::DeferredDialog
{
    Q_OBJECT

public:
    // prompt: where the confirmation goes.
    explicit TInitMode(q740::IPrompt &prompt, QWidget *parent = nullptr);

    // The code confirmed the last time the window was shown; 0 when none.
    quint8 InitializationCode() const { return m_controller.InitializationCode(); }
    q740::InitModeController &Controller() { return m_controller; }

    // The controls; null until built.
    QRadioButton *Choice(int n) const;
    QPushButton *AcceptButton() const { return m_accept; }
    QPushButton *CancelButton() const { return m_cancel; }

protected:
    void buildContents() override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void AcceptClick();

    q740::InitModeController m_controller;
    std::array<QRadioButton *, q740::InitModeController::kChoiceCount> m_choices{};
    QPushButton *m_accept = nullptr;
    QPushButton *m_cancel = nullptr;
};
