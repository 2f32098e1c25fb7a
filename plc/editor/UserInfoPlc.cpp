/*
 * Builds the project information dialog and moves its three texts between the dialog and the PLC
 * state through PlcProjectInformation. A show the program asks for loads the stored values and
 * clears the cancel flag. Accept and Close store all three texts and accept. Cancel, Esc and the
 * close box go through reject and set the cancel flag, which Ask reads once exec returns.
 * limitInformation keeps the memo's length in check; it uses m_shownLength as the last kept length
 * and m_limiting to pass over the dialog's own changes.
 */
#include "plc/editor/UserInfoPlc.h"

#include "plc/ladder/PlcFile.h"
#include "plc/PlcProjectInformation.h"
#include "plc/ladder/VarPlc.h"
#include "platform/Windows1252Input.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

TUserInformation_PLC::TUserInformation_PLC(PlcState &state, q740::IPrompt &prompt, QWidget *parent)
    : QDialog(parent), m_state(state), m_prompt(prompt)
{
    setObjectName(QStringLiteral("UserInformation_PLC"));
    setWindowTitle(QStringLiteral("PLC Project Information"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    auto *names = new QGridLayout;
    m_projectName = new QLineEdit(this);
    m_projectName->setObjectName(QStringLiteral("ProjectName"));
    // The edit itself caps both names at kPlcNameLength; the memo has no such cap and is held back
    // by limitInformation instead.
    m_projectName->setMaxLength(kPlcNameLength);
    m_username = new QLineEdit(this);
    m_username->setObjectName(QStringLiteral("username"));
    m_username->setMaxLength(kPlcNameLength);
    names->addWidget(new QLabel(QStringLiteral("PLC Logic Project Name"), this), 0, 0);
    names->addWidget(m_projectName, 0, 1);
    names->addWidget(new QLabel(QStringLiteral("User Name"), this), 1, 0);
    names->addWidget(m_username, 1, 1);
    layout->addLayout(names);
    layout->addWidget(new QLabel(QStringLiteral("Information"), this));
    m_userBlock = new QPlainTextEdit(this);
    m_userBlock->setObjectName(QStringLiteral("USERBLOCK"));
    m_userBlock->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Wide enough for a line of 80 characters.
    m_userBlock->setMinimumSize(m_userBlock->fontMetrics().horizontalAdvance(QString(82, QLatin1Char('M'))) * 3 / 4,
                                260);
    // Every memo change comes through here, whether typed, pasted or set by the program;
    // m_limiting keeps the program's own changes from being cut.
    connect(m_userBlock, &QPlainTextEdit::textChanged, this, &TUserInformation_PLC::limitInformation);
    layout->addWidget(m_userBlock, 1);
    // PLC files are Windows-1252; a character outside it would not come back from the file.
    new q740::Windows1252Input(m_projectName, m_prompt);
    new q740::Windows1252Input(m_username, m_prompt);
    new q740::Windows1252Input(m_userBlock, m_prompt);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const auto button = [this, buttons](const char *caption, const char *name, const char *hint) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromLatin1(hint));
        // No button is auto-default, so Return pressed in a name box presses none of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    m_accept = button("&Accept", "F3OK", "Accept user information");
    m_cancel = button("&Cancel", "ESCCANCEL", "Discard changes");
    m_close = button("&Close", "CloseB", "Close user information screen");
    layout->addLayout(buttons);
    connect(m_accept, &QPushButton::clicked, this, &TUserInformation_PLC::OKBTNClick);
    connect(m_close, &QPushButton::clicked, this, &TUserInformation_PLC::OKBTNClick);
    connect(m_cancel, &QPushButton::clicked, this, &TUserInformation_PLC::CANCELClick);
}

bool TUserInformation_PLC::Ask()
{
    exec();
    // FormShow clears the flag and only reject sets it, so any other close of the dialog counts as
    // stored.
    return !m_state.PlcUserInfoCancelled;
}

bool TUserInformation_PLC::Ask(bool viewOnly)
{
    m_state.PlcUserInfoViewOnly = viewOnly;
    return Ask();
}

void TUserInformation_PLC::showEvent(QShowEvent *event)
{
    // Only a show the program asks for reloads the texts; a spontaneous show from the window
    // system leaves the user's edits in place.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TUserInformation_PLC::FormShow()
{
    m_state.PlcUserInfoCancelled = false;
    const PlcProjectInformationValues values = PlcProjectInformation::LoadPlcProjectInfo(m_state);
    // Lines loaded from a file are shown whole, even beyond what the user may type.
    m_limiting = true;
    m_userBlock->setPlainText(values.Information);
    // Takes the loaded length as the baseline, so a longer stored text may stay as it is.
    m_shownLength = int(m_userBlock->toPlainText().size());
    m_limiting = false;
    m_userBlock->moveCursor(QTextCursor::Start);
    m_projectName->setText(values.ProjectName);
    m_username->setText(values.UserName);
    const bool viewOnly = m_state.PlcUserInfoViewOnly;
    m_accept->setVisible(!viewOnly);
    m_cancel->setVisible(!viewOnly);
    m_close->setVisible(viewOnly);
    m_userBlock->setReadOnly(false);
    setWindowTitle(QStringLiteral("PLC Project Information"));
    m_projectName->setFocus();
}

void TUserInformation_PLC::OKBTNClick()
{
    PlcProjectInformationValues values;
    values.ProjectName = m_projectName->text();
    values.UserName = m_username->text();
    values.Information = m_userBlock->toPlainText();
    PlcProjectInformation::StorePlcProjectInfo(m_state, values);
    accept();
}

void TUserInformation_PLC::CANCELClick()
{
    reject();
}

// Esc and the close box answer as Cancel.
void TUserInformation_PLC::reject()
{
    // The flag is set before QDialog::reject ends exec, so Ask sees it.
    m_state.PlcUserInfoCancelled = true;
    QDialog::reject();
}

// The memo takes at most 1600 characters: what is typed or pasted beyond that is dropped (a text
// the program put in longer than that is kept, and only growing it is refused).
void TUserInformation_PLC::limitInformation()
{
    if (m_limiting)
        return;
    const int length = int(m_userBlock->toPlainText().size());
    // The limit is the larger of the last kept length and 1600. A memo loaded with 1700 characters
    // may stay at 1700 but not grow; one of 1200 may grow to 1600. Deleting from 1700 down to 1650
    // lowers the limit to 1650.
    const int allowed = std::max(m_shownLength, PlcProjectInformation::kMaxInformationLength);
    if (length > allowed) {
        m_limiting = true;
        // The characters just before the cursor are the ones that were typed or pasted.
        QTextCursor cursor = m_userBlock->textCursor();
        const int position = cursor.position();
        // With an allowed 1600, a length of 1605 and the cursor at 900 after a paste, characters
        // 895 to 900 are selected and removed; max with 0 keeps the start inside the text.
        cursor.setPosition(std::max(0, position - (length - allowed)));
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        m_userBlock->setTextCursor(cursor);
        m_limiting = false;
    }
    // Recorded after any cut, so the next change is measured against what the memo really holds.
    m_shownLength = int(m_userBlock->toPlainText().size());
}
