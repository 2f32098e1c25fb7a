/*
 * Builds the keypad warning window in the constructor and links its "Hide dialog" box to the
 * KeypadWarning controller. FormShow sets the box from the controller, Accept and Cancel pass the
 * box's state to the controller, and done calls FormClose on every way of closing while the window
 * is visible.
 */
#include "app/dialogs/TWarning.h"

#include "foundation/KroUiHelper.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

TWarning::TWarning(QWidget *parent, q740::ISettingsStore &store)
    : DialogShell(QStringLiteral("Warning"), KeypadWarning::kCaption, 440, parent)
    , m_controller(store)
{
    // Keeps the warning above the other windows of the desktop.
    setWindowFlag(Qt::WindowStaysOnTopHint);

    QVBoxLayout *layout = contents();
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

    addButton(QStringLiteral("&Accept"), QStringLiteral("YesBtn"), &TWarning::YesBtnClick);
    addButton(QStringLiteral("&Cancel"), QStringLiteral("CancelBtn"), &TWarning::CancelBtnClick);
}

void TWarning::FormShow()
{
    m_ShowDialog->setChecked(m_controller.show());
}

void TWarning::YesBtnClick()
{
    // This runs before accept(), so the controller has the answer before done reaches FormClose.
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
    // Only a visible window reports its close, so calling done on a hidden dialog does not reach
    // the controller.
    if (isVisible())
        FormClose();
    QDialog::done(result);
}
