#pragma once

// The window of a message with a list of lines (warnings gathered over a transfer or a file load,
// values to decide on): the text, the lines in a read-only box the user can select and copy, a
// Copy button for all of them, and the request's buttons with their captions.

#include "platform/IPrompt.h"

#include <QDialog>

class QPlainTextEdit;

namespace q740 {

class PromptListDialog : public QDialog
{
    Q_OBJECT

public:
    PromptListDialog(const PromptListRequest &request, const QString &caption, QWidget *parent = nullptr);

    // The button pressed; closing the window counts as Cancel (or No, or the only button).
    PromptButton answer() const { return m_answer; }
    // Shows the window modally and returns the button pressed.
    PromptButton run();

    QPlainTextEdit *lines() const { return m_lines; }

private:
    PromptButton m_answer;
    QPlainTextEdit *m_lines = nullptr;
};

} // namespace q740
