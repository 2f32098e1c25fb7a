#include "app/dialogs/TConnectedWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TConnectedWindow::TConnectedWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ConnectedWindow"));
    setWindowTitle(ConnectionQuestion::kCaption);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    setMinimumWidth(420);

    auto *layout = new QVBoxLayout(this);
    m_Comment = new QLabel(this);
    m_Comment->setObjectName(QStringLiteral("Comment"));
    m_Comment->setWordWrap(true);
    layout->addWidget(m_Comment);
    // The second line and its "Note:" are kept but not shown.
    auto *note = new QLabel(QStringLiteral("Note:"), this);
    note->setVisible(false);
    m_Comment2 = new QLabel(this);
    m_Comment2->setObjectName(QStringLiteral("Comment2"));
    m_Comment2->setVisible(false);
    layout->addWidget(note);
    layout->addWidget(m_Comment2);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *yes = new QPushButton(QStringLiteral("&Yes"), this);
    yes->setObjectName(QStringLiteral("YesBtn"));
    yes->setToolTip(ConnectionQuestion::kYesHint);
    auto *no = new QPushButton(QStringLiteral("&No"), this);
    no->setObjectName(QStringLiteral("CancelBtn"));
    no->setToolTip(ConnectionQuestion::kNoHint);
    for (QPushButton *button : {yes, no}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    connect(yes, &QPushButton::clicked, this, &TConnectedWindow::YesBtnClick);
    connect(no, &QPushButton::clicked, this, &TConnectedWindow::CancelBtnClick);
}

void TConnectedWindow::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

int TConnectedWindow::Ask(const QString &comment, const QString &comment2)
{
    setQuestion(comment, comment2);
    ShowModal();
    return Answer();
}

void TConnectedWindow::FormShow()
{
    const TConnectionQuestionTexts texts = m_controller.show();
    m_Comment->setText(texts.Comment);
    m_Comment2->setText(texts.Comment2);
}

void TConnectedWindow::YesBtnClick()
{
    m_controller.yes();
    accept();
}

void TConnectedWindow::CancelBtnClick()
{
    m_controller.no();
    reject();
}
