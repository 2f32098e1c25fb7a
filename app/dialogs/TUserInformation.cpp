/*
 * Builds and runs the project information window. The constructor only names the window;
 * buildContents makes the project name, user name and information fields when the window is first
 * needed. Each FormShow fills them from the ProjectInformation controller and picks the answer
 * buttons by its view-only flag. Accept hands the three texts to the controller as
 * ProjectInformationValues, Cancel tells the controller nothing was stored, and each then closes
 * the dialog.
 */
#include "app/dialogs/TUserInformation.h"

#include "app/dialogs/TypedLengthLimit.h"
#include "platform/Windows1252Input.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TUserInformation::TUserInformation(q740::IPrompt &prompt, QWidget *parent)
    : DialogShell(QStringLiteral("UserInformation"), ProjectInformation::kCaption, 480, parent), m_prompt(prompt)
{
}

// Everything shown comes from the controller at each showing, so the controls wait for the first.
void TUserInformation::buildContents()
{
    QVBoxLayout *layout = contents();
    auto *form = new QFormLayout;
    m_ProjectName = new QLineEdit(this);
    m_ProjectName->setObjectName(QStringLiteral("ProjectName"));
    m_username = new QLineEdit(this);
    m_username->setObjectName(QStringLiteral("username"));
    form->addRow(QStringLiteral("Project Name"), m_ProjectName);
    form->addRow(QStringLiteral("User Name"), m_username);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Information"), this));
    m_USERBLOCK = new QPlainTextEdit(this);
    m_USERBLOCK->setObjectName(QStringLiteral("USERBLOCK"));
    m_USERBLOCK->setLineWrapMode(QPlainTextEdit::NoWrap);
    // FormShow puts the information text in through this limit object rather than straight into
    // the memo, so text from the controller passes the same length check as typed text.
    m_limit = new TypedLengthLimit(m_USERBLOCK, ProjectInformation::kMaxInformationLength);
    // Project files are Windows-1252; a character outside it would not come back from the file.
    new q740::Windows1252Input(m_ProjectName, m_prompt);
    new q740::Windows1252Input(m_username, m_prompt);
    new q740::Windows1252Input(m_USERBLOCK, m_prompt);
    layout->addWidget(m_USERBLOCK);

    // The handlers are bound to Accept and Cancel here; which of the buttons are visible is
    // decided at each showing by showAnswerButtons.
    const AnswerButtons buttons = addAnswerButtons(&TUserInformation::OKBTNClick, &TUserInformation::CANCELClick);
    buttons.accept->setToolTip(QStringLiteral("Accept user information"));
    buttons.cancel->setToolTip(QStringLiteral("Discard changes"));
    buttons.close->setToolTip(QStringLiteral("Close user information screen"));
}

void TUserInformation::FormShow()
{
    const ProjectInformationValues values = m_controller.show();
    m_limit->setText(values.Information);
    // Starts the memo at its first line, so a long text opens at its top.
    m_USERBLOCK->moveCursor(QTextCursor::Start);
    m_ProjectName->setText(values.ProjectName);
    m_username->setText(values.UserName);
    showAnswerButtons(values.ViewOnly);
    setWindowTitle(ProjectInformation::kCaption);
}

void TUserInformation::OKBTNClick()
{
    ProjectInformationValues values;
    values.ProjectName = m_ProjectName->text();
    values.UserName = m_username->text();
    values.Information = m_USERBLOCK->toPlainText();
    // The controller gets the values before accept() ends the modal run, so Ask can already read
    // the result through Cancelled when ShowModal returns.
    m_controller.accept(values);
    accept();
}

void TUserInformation::CANCELClick()
{
    // Recorded before reject(), for the same reason as in OKBTNClick.
    m_controller.cancel();
    reject();
}
