#include "app/dialogs/TUserInformation2.h"

#include "app/dialogs/TypedLengthLimit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

TUserInformation2::TUserInformation2(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("UserInformation2"));
    setWindowTitle(QStringLiteral("Report Info"));

    setMinimumWidth(480);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Information"), this));
    m_USERBLOCK = new QPlainTextEdit(this);
    m_USERBLOCK->setObjectName(QStringLiteral("USERBLOCK"));
    m_USERBLOCK->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_limit = new TypedLengthLimit(m_USERBLOCK, ReportInformation::kMaxInformationLength);
    layout->addWidget(m_USERBLOCK);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_F3OK = new QPushButton(QStringLiteral("&Accept"), this);
    m_F3OK->setObjectName(QStringLiteral("F3OK"));
    m_ESCCANCEL = new QPushButton(QStringLiteral("&Cancel"), this);
    m_ESCCANCEL->setObjectName(QStringLiteral("ESCCANCEL"));
    m_CloseB = new QPushButton(QStringLiteral("&Close"), this);
    m_CloseB->setObjectName(QStringLiteral("CloseB"));
    for (QPushButton *button : {m_F3OK, m_ESCCANCEL, m_CloseB}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    connect(m_F3OK, &QPushButton::clicked, this, &TUserInformation2::OKBTNClick);
    connect(m_CloseB, &QPushButton::clicked, this, &TUserInformation2::OKBTNClick);
    connect(m_ESCCANCEL, &QPushButton::clicked, this, &TUserInformation2::CANCELClick);
    connect(m_USERBLOCK, &QPlainTextEdit::textChanged, this,
            [this] { m_controller.textChanged(m_USERBLOCK->toPlainText()); });
}

void TUserInformation2::showEvent(QShowEvent *event)
{
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TUserInformation2::FormShow()
{
    // The text is normally the memo's own; it is put back only when someone else changed it.
    const QString text = m_controller.show();
    if (text != m_USERBLOCK->toPlainText())
        m_limit->setText(text);
    const bool viewOnly = m_controller.viewOnly();
    m_F3OK->setVisible(!viewOnly);
    m_ESCCANCEL->setVisible(!viewOnly);
    m_CloseB->setVisible(viewOnly);
    m_USERBLOCK->setReadOnly(viewOnly);
    setWindowTitle(ReportInformation::kCaption);
}

void TUserInformation2::OKBTNClick()
{
    accept();
}

void TUserInformation2::CANCELClick()
{
    reject();
}
