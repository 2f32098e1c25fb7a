#include "app/dialogs/TUserInformation2.h"

#include "app/dialogs/TypedLengthLimit.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TUserInformation2::TUserInformation2(QWidget *parent)
    : DialogShell(QStringLiteral("UserInformation2"), QStringLiteral("Report Info"), 480, parent)
{
}

// The text lives in the controller until the memo exists; the memo takes it at its first showing.
void TUserInformation2::buildContents()
{
    QVBoxLayout *layout = contents();
    layout->addWidget(new QLabel(QStringLiteral("Information"), this));
    m_USERBLOCK = new QPlainTextEdit(this);
    m_USERBLOCK->setObjectName(QStringLiteral("USERBLOCK"));
    m_USERBLOCK->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_limit = new TypedLengthLimit(m_USERBLOCK, ReportInformation::kMaxInformationLength);
    layout->addWidget(m_USERBLOCK);

    addAnswerButtons(&TUserInformation2::OKBTNClick, &TUserInformation2::CANCELClick);
    connect(m_USERBLOCK, &QPlainTextEdit::textChanged, this,
            [this] { m_controller.textChanged(m_USERBLOCK->toPlainText()); });
}

void TUserInformation2::FormShow()
{
    // The text is normally the memo's own; it is put back only when someone else changed it.
    const QString text = m_controller.show();
    if (text != m_USERBLOCK->toPlainText())
        m_limit->setText(text);
    const bool viewOnly = m_controller.viewOnly();
    showAnswerButtons(viewOnly);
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
