#pragma once

// The "Connected?" window: the caller's question with Yes and No (answers 2 and 1); the close box
// leaves the answer 0. It stays on top of the other windows.

#include "app/dialogs/ConnectionQuestion.h"
#include "app/dialogs/DialogShell.h"


class QLabel;

class TConnectedWindow : public DialogShell
{
    Q_OBJECT

public:
    explicit TConnectedWindow(QWidget *parent = nullptr);

    // Asks the question modally and returns the answer (kConnectedYes, kConnectedNo or
    // kConnectedNoAnswer).
    int Ask(const QString &comment, const QString &comment2);
    // For a showing of the caller's own: the question before, the answer afterwards.
    void setQuestion(const QString &comment, const QString &comment2) { m_controller.setTexts({comment, comment2}); }
    int Answer() const { return m_controller.answer(); }

    void FormShow() override;
    void YesBtnClick();
    void CancelBtnClick();

private:
    ConnectionQuestion m_controller;
    QLabel *m_Comment = nullptr;
    QLabel *m_Comment2 = nullptr;
};
