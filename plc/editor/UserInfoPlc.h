#pragma once

// "PLC Project Information": the PLC project's name, user name and up to 20 information lines,
// edited modally. Accept stores them into the PLC state; Cancel (or Esc, or the close box) stores
// nothing and sets PlcUserInfoCancelled. In the view-only variant Close stands in for both and
// stores like Accept. The boxes take only characters the PLC file (Windows-1252) can hold.
//
// A name or information line that reads as a section header of the PLC file once its blanks are
// trimmed ("[INFO]", "[RUNG START]", ...) is stored as typed, but a file written with it reads it
// back as that header: the file format has no way to quote such a line.

#include <QDialog>

class PlcState;
namespace q740 {
class IPrompt;
}
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TUserInformation_PLC : public QDialog
{
    Q_OBJECT

public:
    // prompt: the beep of a refused character.
    TUserInformation_PLC(PlcState &state, q740::IPrompt &prompt, QWidget *parent = nullptr);

    // Shows the dialog modally with the state's PlcUserInfoViewOnly; true when the texts were
    // stored (Accept or Close).
    bool Ask();
    // Shows it modally after setting PlcUserInfoViewOnly.
    bool Ask(bool viewOnly);

    void FormShow();
    void OKBTNClick();
    void CANCELClick();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void limitInformation();

    PlcState &m_state;
    q740::IPrompt &m_prompt;
    QLineEdit *m_projectName = nullptr;
    QLineEdit *m_username = nullptr;
    QPlainTextEdit *m_userBlock = nullptr;
    QPushButton *m_accept = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_close = nullptr;
    int m_shownLength = 0; // the memo's length after the last change it kept
    bool m_limiting = false;
};
