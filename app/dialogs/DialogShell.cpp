/*
 * Builds the shared frame: an outer column holding a margin-less contents column over a button
 * row, and showEvent runs FormShow before the base class handles the event.
 */
#include "app/dialogs/DialogShell.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

DialogShell::DialogShell(const QString &objectName, const QString &caption, int minimumWidth, QWidget *parent)
    : q740::DeferredDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setMinimumWidth(minimumWidth);

    m_layout = new QVBoxLayout(this);
    m_contents = new QVBoxLayout;
    // Zero margins keep the contents aligned with the outer layout's margins instead of adding a
    // second inset.
    m_contents->setContentsMargins(0, 0, 0, 0);
    m_layout->addLayout(m_contents);
    m_buttons = new QHBoxLayout;
    // The leading stretch pushes every button added later to the right end of the row, in the
    // order added.
    m_buttons->addStretch();
    m_layout->addLayout(m_buttons);
}

QPushButton *DialogShell::newButton(const QString &text, const QString &objectName)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    m_buttons->addWidget(button);
    return button;
}

// Must follow addAnswerButtons: before it the three pointers are null.
void DialogShell::showAnswerButtons(bool viewOnly)
{
    m_answers.accept->setVisible(!viewOnly);
    m_answers.cancel->setVisible(!viewOnly);
    m_answers.close->setVisible(viewOnly);
}

void DialogShell::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        FormShow();
    // FormShow runs before QDialog::showEvent, so the controls already hold the controller's state
    // when the base class shows them.
    QDialog::showEvent(event);
}
