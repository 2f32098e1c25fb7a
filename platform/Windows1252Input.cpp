/*
 * Filters what the user types or pastes into a single-line or multi-line box down to the
 * characters Windows1252::canEncode accepts, plus the separators a multi-line document uses for
 * its breaks. Each filter object is a child of its box, so it goes when the box does. Refused
 * characters are removed after the edit has landed, with one beep per edit. m_fixing keeps the
 * handlers from acting on the changes they make themselves.
 */
#include "platform/Windows1252Input.h"

#include "platform/IPrompt.h"
#include "platform/Windows1252.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace q740 {

Windows1252Input::Windows1252Input(QLineEdit *edit, IPrompt &prompt) : QObject(edit), m_prompt(prompt), m_line(edit)
{
    // textEdited comes for typing and pasting only, not for text the program puts in.
    connect(edit, &QLineEdit::textEdited, this, &Windows1252Input::onLineEdited);
}

Windows1252Input::Windows1252Input(QPlainTextEdit *edit, IPrompt &prompt) : QObject(edit), m_prompt(prompt), m_memo(edit)
{
    connect(edit->document(), &QTextDocument::contentsChange, this, &Windows1252Input::onContentsChange);
}

bool Windows1252Input::isWindows1252(QChar c)
{
    // Line and paragraph separators of a multi-line box are written as CR LF.
    return Windows1252::canEncode(c) || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

QString Windows1252Input::filtered(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text) {
        if (isWindows1252(c))
            kept += c;
    }
    return kept;
}

void Windows1252Input::onLineEdited(const QString &text)
{
    if (m_fixing)
        return;
    const int cursor = m_line->cursorPosition();
    int droppedBeforeCursor = 0;
    // Counting refused characters left of the cursor keeps it after the same kept character. In
    // "aXbc" with X refused and the cursor at 3, it lands at 2, still after "b".
    for (int i = 0; i < cursor && i < text.size(); ++i) {
        if (!isWindows1252(text[i]))
            ++droppedBeforeCursor;
    }
    const QString kept = filtered(text);
    if (kept.size() == text.size())
        return;
    m_fixing = true;
    m_line->setText(kept);
    m_line->setCursorPosition(cursor - droppedBeforeCursor);
    m_fixing = false;
    m_prompt.beep();
}

void Windows1252Input::onContentsChange(int position, int removed, int added)
{
    // A pure removal adds nothing that needs checking.
    if (m_fixing || added <= 0)
        return;
    QTextDocument *document = m_memo->document();
    QList<int> refused;
    for (int i = position; i < position + added; ++i) {
        if (!isWindows1252(document->characterAt(i)))
            refused << i;
    }
    if (refused.isEmpty())
        return;
    m_fixing = true;
    QTextCursor cursor(document);
    // From the end, so the positions before each removal stay valid.
    for (auto it = refused.crbegin(); it != refused.crend(); ++it) {
        cursor.setPosition(*it);
        cursor.setPosition(*it + 1, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    m_fixing = false;
    // One beep per insertion, however many characters were removed.
    m_prompt.beep();
}

} // namespace q740
