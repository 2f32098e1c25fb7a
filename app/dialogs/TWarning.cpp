#include "app/dialogs/TWarning.h"

#include "foundation/KroUiHelper.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TWarning::TWarning(QWidget *parent, q740::ISettingsStore *store) : QDialog(parent), m_controller(store)
{
    setObjectName(QStringLiteral("Warning"));
    setWindowTitle(KeypadWarning::kCaption);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    setMinimumWidth(440);

    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(KeypadWarning::kHeading, this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(ScaledFont(bold, 1.5));
    layout->addWidget(heading);
    for (const QString &text : KeypadWarning::kTexts) {
        auto *label = new QLabel(text, this);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    m_ShowDialog = new QCheckBox(KeypadWarning::kHideCaption, this);
    m_ShowDialog->setObjectName(QStringLiteral("ShowDialog"));
    m_ShowDialog->setToolTip(KeypadWarning::kHideHint);
    layout->addWidget(m_ShowDialog);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *accept = new QPushButton(QStringLiteral("&Accept"), this);
    accept->setObjectName(QStringLiteral("YesBtn"));
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    for (QPushButton *button : {accept, cancel}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    connect(accept, &QPushButton::clicked, this, &TWarning::YesBtnClick);
    connect(cancel, &QPushButton::clicked, this, &TWarning::CancelBtnClick);
}

void TWarning::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TWarning::FormShow()
{
    m_ShowDialog->setChecked(m_controller.show());
}

void TWarning::YesBtnClick()
{
    m_controller.accept(m_ShowDialog->isChecked());
    accept();
}

void TWarning::CancelBtnClick()
{
    m_controller.cancel(m_ShowDialog->isChecked());
    reject();
}

void TWarning::FormClose()
{
    m_controller.close();
}

// Accept, Cancel, Esc and the close box all end here.
void TWarning::done(int result)
{
    if (isVisible())
        FormClose();
    QDialog::done(result);
}
