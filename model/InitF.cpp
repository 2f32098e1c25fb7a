/*
 * Builds the modal factory-reset window around an InitModeController. The controls are made once
 * by buildContents. Each showing resets the controller for the selected software version and hides
 * the codes it does not offer. A click on a radio button passes the button's id to Select, and
 * Accept and Cancel tell the controller before the window closes. Every close goes through done,
 * which returns the selection to S0.
 */
#include "model/InitF.h"

#include "model/VarDriveState.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

using q740::InitModeController;

namespace {

// The choices under each heading of the window.
constexpr int kGeneral[] = {0, 1};
// Together the four lists name each of S0 to S16 exactly once, so every radio button is placed in
// exactly one group box.
constexpr int k60Hz[] = {2, 3, 9, 10};
constexpr int k50Hz[] = {4, 5, 6, 7, 11, 12, 13, 14, 15, 16};
constexpr int kPlc[] = {8};

} // namespace

TInitMode::TInitMode(q740::IPrompt &prompt, QWidget *parent) : q740::DeferredDialog(parent), m_controller(prompt)
{
    setObjectName(QStringLiteral("InitMode"));
    setWindowTitle(QString::fromLatin1(InitModeController::kCaption));
    setModal(true);
}

// The choices offered and the one checked are set at each showing, so nothing is lost by building
// the controls at the first.
void TInitMode::buildContents()
{
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    // The button id is the choice number n, and idClicked hands it straight to Select, so the
    // buttons and the controller count the choices alike.
    for (int n = 0; n < InitModeController::kChoiceCount; ++n) {
        auto *radio = new QRadioButton(InitModeController::ChoiceCaption(n), this);
        radio->setObjectName(QStringLiteral("S%1").arg(n));
        group->addButton(radio, n);
        m_choices[size_t(n)] = radio;
    }
    connect(group, &QButtonGroup::idClicked, this, [this](int n) { m_controller.Select(n); });

    // A null title gives the untitled top box that holds S0 and S1; the buttons go into the box in
    // the order their list gives.
    const auto section = [this](const char *title, const auto &choices) {
        auto *box = new QGroupBox(title ? QString::fromLatin1(title) : QString(), this);
        auto *boxLayout = new QVBoxLayout(box);
        for (int n : choices)
            boxLayout->addWidget(m_choices[size_t(n)]);
        return box;
    };

    auto *note = new QLabel(QString::fromLatin1(InitModeController::kNote), this);
    note->setObjectName(QStringLiteral("NoteLabel"));
    note->setWordWrap(true);

    m_cancel = new QPushButton(QString::fromLatin1(InitModeController::kCancelCaption), this);
    m_cancel->setObjectName(QStringLiteral("ESCCANCEL"));
    m_cancel->setToolTip(QString::fromLatin1(InitModeController::kCancelHint));
    m_cancel->setAutoDefault(false);
    m_accept = new QPushButton(QString::fromLatin1(InitModeController::kAcceptCaption), this);
    m_accept->setObjectName(QStringLiteral("Accept"));
    m_accept->setToolTip(QString::fromLatin1(InitModeController::kAcceptHint));
    m_accept->setAutoDefault(false);
    connect(m_accept, &QPushButton::clicked, this, &TInitMode::AcceptClick);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_controller.CancelClick();
        reject();
    });

    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(section(nullptr, kGeneral));
    left->addWidget(section(InitModeController::kMotor60HzLabel, k60Hz));
    left->addWidget(section(InitModeController::kPlcLabel, kPlc));
    left->addStretch();
    columns->addLayout(left);
    columns->addWidget(section(InitModeController::kMotor50HzLabel, k50Hz));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_accept);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(columns);
    layout->addLayout(buttons);
}

QRadioButton *TInitMode::Choice(int n) const
{
    // An n outside 0 to 16 gives null, and so does any n before buildContents has filled the
    // array.
    return n >= 0 && n < InitModeController::kChoiceCount ? m_choices[size_t(n)] : nullptr;
}

void TInitMode::showEvent(QShowEvent *event)
{
    // FormShow sets the code and the selection to 0. Checking S0 from code does not emit
    // idClicked, so the controller's selection stays 0 and matches the checked button.
    m_controller.FormShow(driveState().SoftwareVersionIndex);
    for (int n = 0; n < InitModeController::kChoiceCount; ++n)
        m_choices[size_t(n)]->setVisible(m_controller.IsOffered(n));
    m_choices[0]->setChecked(true);
    QDialog::showEvent(event);
}

void TInitMode::AcceptClick()
{
    m_controller.AcceptClick();
    // By now the controller has asked and set the code, or not, so the window closes whether the
    // answer was Yes or No.
    accept();
}

void TInitMode::done(int result)
{
    m_controller.FormClose();
    // m_choices holds only nulls until buildContents has run, so S0 can be checked only once the
    // controls exist.
    if (isBuilt())
        m_choices[0]->setChecked(true);
    QDialog::done(result);
}
