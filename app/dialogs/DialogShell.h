#pragma once

// The frame the program's small question and information windows share: a column of contents with
// a row of buttons under it (Enter presses none of them), a fixed name, caption and least width,
// and FormShow() run before each showing the program asks for (not when the desktop re-shows it).
// A window may put its contents and buttons in buildContents() instead of its constructor: they are
// then built at its first showing (or ensureBuilt()), and FormShow() finds them there.

#include "platform/DeferredDialog.h"

#include <QPushButton>

class QHBoxLayout;
class QVBoxLayout;

class DialogShell : public q740::DeferredDialog
{
    Q_OBJECT

public:
    int ShowModal() { return exec(); }
    // Fills the window from its controller before it is shown.
    virtual void FormShow() = 0;

protected:
    DialogShell(const QString &objectName, const QString &caption, int minimumWidth, QWidget *parent);

    // The column the window's contents go in, above the buttons.
    QVBoxLayout *contents() const { return m_contents; }
    // A button at the end of the row, pressing it calls click on the window.
    template<class Window>
    QPushButton *addButton(const QString &text, const QString &objectName, void (Window::*click)())
    {
        QPushButton *button = newButton(text, objectName);
        connect(button, &QPushButton::clicked, static_cast<Window *>(this), click);
        return button;
    }

    // Accept and Cancel, and Close that stands in for both in view-only mode and answers like Accept.
    struct AnswerButtons
    {
        QPushButton *accept = nullptr;
        QPushButton *cancel = nullptr;
        QPushButton *close = nullptr;
    };
    template<class Window>
    AnswerButtons addAnswerButtons(void (Window::*accept)(), void (Window::*cancel)())
    {
        m_answers.accept = addButton(QStringLiteral("&Accept"), QStringLiteral("F3OK"), accept);
        m_answers.cancel = addButton(QStringLiteral("&Cancel"), QStringLiteral("ESCCANCEL"), cancel);
        m_answers.close = addButton(QStringLiteral("&Close"), QStringLiteral("CloseB"), accept);
        return m_answers;
    }
    // Accept and Cancel, or Close alone in view-only mode.
    void showAnswerButtons(bool viewOnly);

    // Windows that build everything in their constructor have nothing left to build.
    void buildContents() override {}
    void showEvent(QShowEvent *event) override;

private:
    QPushButton *newButton(const QString &text, const QString &objectName);

    QVBoxLayout *m_layout = nullptr;
    QVBoxLayout *m_contents = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    AnswerButtons m_answers;
};
