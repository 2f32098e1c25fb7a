/*
 * Builds a small stay-on-top message window: a word-wrapped label named Action above a
 * right-aligned Close button that only rejects the dialog. Callers reach the label through
 * Action() to set its text before showing the window.
 */
#include "app/dialogs/TShowMessageBb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TShowMessageBb::TShowMessageBb(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ShowMessageBb"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_action = new QLabel(QStringLiteral("Action"), this);
    m_action->setObjectName(QStringLiteral("Action"));
    m_action->setWordWrap(true);
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("CloseB"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_action);
    layout->addLayout(buttons);
}
