#include "app/dialogs/TBackupView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TBackupView::TBackupView(int kind, QWidget *parent) : QDialog(parent), m_controller(kind)
{
    setObjectName(QStringLiteral("BackupView"));
    setWindowTitle(BackupQuestion::kCaption);

    setMinimumWidth(420);

    auto *layout = new QVBoxLayout(this);
    m_Label5 = new QLabel(BackupQuestion::kOtherQuestion, this);
    m_Label5->setObjectName(QStringLiteral("Label5"));
    m_Label5->setWordWrap(true);
    layout->addWidget(m_Label5);
    auto *explanation = new QLabel(BackupQuestion::kExplanation, this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *yes = new QPushButton(QStringLiteral("&Yes"), this);
    yes->setObjectName(QStringLiteral("CloseB"));
    auto *no = new QPushButton(QStringLiteral("&No"), this);
    no->setObjectName(QStringLiteral("ESCCANCEL"));
    for (QPushButton *button : {yes, no}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    connect(yes, &QPushButton::clicked, this, &TBackupView::OKBTNClick);
    connect(no, &QPushButton::clicked, this, &TBackupView::CANCELClick);
}

bool TBackupView::Ask(int kind, QWidget *parent)
{
    TBackupView view(kind, parent);
    view.ShowModal();
    return view.BackupWanted();
}

void TBackupView::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TBackupView::FormShow()
{
    m_Label5->setText(m_controller.show());
}

void TBackupView::OKBTNClick()
{
    m_controller.yes();
    accept();
}

void TBackupView::CANCELClick()
{
    m_controller.no();
    reject();
}
