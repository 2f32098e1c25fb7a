/*
 * Watches the edit's document and, when a change leaves the text longer than the limit, deletes
 * the tail of the inserted characters until the text fits again. setText sets m_loading around a
 * load by the program so the change signal that load raises is ignored.
 */
#include "app/dialogs/TypedLengthLimit.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

TypedLengthLimit::TypedLengthLimit(QPlainTextEdit *edit, int maxLength)
    : QObject(edit), m_edit(edit), m_maxLength(maxLength)
{
    connect(edit->document(), &QTextDocument::contentsChange, this, &TypedLengthLimit::onContentsChange);
}

void TypedLengthLimit::setText(const QString &text)
{
    m_loading = true;
    m_edit->setPlainText(text);
    m_loading = false;
}

void TypedLengthLimit::onContentsChange(int position, int removed, int added)
{
    // Only a change that adds more than it removes can push the text over the limit; deletions and
    // shrinking replacements pass untouched.
    if (m_loading || added <= removed)
        return;
    // characterCount counts the closing paragraph separator as well.
    const int length = m_edit->document()->characterCount() - 1;
    const int excess = length - m_maxLength;
    if (excess <= 0)
        return;
    const int end = position + added;
    // Only inserted characters are cut, never text that was already there: with a limit of 10 and
    // 5 characters pasted at position 3 into 7, length is 12, excess 2, end 8, start max(3, 6) =
    // 6, and characters 6 and 7 go.
    const int start = std::max(position, end - excess);
    QTextCursor cursor(m_edit->document());
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    // The removal raises contentsChange again, but with nothing added it returns at once.
    cursor.removeSelectedText();
}
