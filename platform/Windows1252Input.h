#pragma once

// Keeps characters that a file of the drive's users cannot hold out of a text box: those files are
// Windows-1252, so a character outside it would be written as "?" and read back as that. A typed or
// pasted character outside the code page is dropped with a beep, as other refused keys are; the
// rest of the insertion stays.

#include <QObject>
#include <QString>

class QLineEdit;
class QPlainTextEdit;

namespace q740 {

class IPrompt;

class Windows1252Input : public QObject
{
    Q_OBJECT

public:
    // Each belongs to its box; prompt gives the beep.
    Windows1252Input(QLineEdit *edit, IPrompt &prompt);
    Windows1252Input(QPlainTextEdit *edit, IPrompt &prompt);

    // True for a character Windows-1252 has a byte for.
    static bool isWindows1252(QChar c);
    // Text without the characters Windows-1252 has no byte for.
    static QString filtered(const QString &text);

private:
    void onLineEdited(const QString &text);
    void onContentsChange(int position, int removed, int added);

    IPrompt &m_prompt;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    bool m_fixing = false;
};

} // namespace q740
