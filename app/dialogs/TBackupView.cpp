/*
 * Builds the backup question window over DialogShell and passes its Yes and No presses to
 * BackupQuestion, which holds the question text and the answer. FormShow puts the controller's
 * text into the question label, and each button records the answer before closing.
 */
#include "app/dialogs/TBackupView.h"

#include <QLabel>
#include <QVBoxLayout>

TBackupView::TBackupView(int kind, QWidget *parent)
    : DialogShell(QStringLiteral("BackupView"), BackupQuestion::kCaption, 420, parent)
    , m_controller(kind)
{
    QVBoxLayout *layout = contents();
    m_Label5 = new QLabel(BackupQuestion::kOtherQuestion, this);
    m_Label5->setObjectName(QStringLiteral("Label5"));
    m_Label5->setWordWrap(true);
    layout->addWidget(m_Label5);
    auto *explanation = new QLabel(BackupQuestion::kExplanation, this);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);

    addButton(QStringLiteral("&Yes"), QStringLiteral("CloseB"), &TBackupView::OKBTNClick);
    addButton(QStringLiteral("&No"), QStringLiteral("ESCCANCEL"), &TBackupView::CANCELClick);
}

bool TBackupView::Ask(int kind, QWidget *parent)
{
    // The view lives only for this call, so the answer is read from it before it is destroyed on
    // return.
    TBackupView view(kind, parent);
    view.ShowModal();
    return view.BackupWanted();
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
