#include "app/dialogs/Windows1252Input.h"

#include "platform/IPrompt.h"
#include "platform/Services.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The characters of the code page's bytes 0x80 to 0x9F that have one (0x81, 0x8D, 0x8F, 0x90 and
// 0x9D have none).
constexpr char16_t kUpperControlRange[] = {
    0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x017D,
    0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x017E,
    0x0178,
};

} // namespace

Windows1252Input::Windows1252Input(QLineEdit *edit) : QObject(edit), m_line(edit)
{
    // textEdited comes for typing and pasting only, not for text the program puts in.
    connect(edit, &QLineEdit::textEdited, this, &Windows1252Input::onLineEdited);
}

Windows1252Input::Windows1252Input(QPlainTextEdit *edit) : QObject(edit), m_memo(edit)
{
    connect(edit->document(), &QTextDocument::contentsChange, this, &Windows1252Input::onContentsChange);
}

bool Windows1252Input::isWindows1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return true;
    for (char16_t allowed : kUpperControlRange) {
        if (u == allowed)
            return true;
    }
    // Line and paragraph separators of a multi-line box are written as CR LF.
    return u == QChar::ParagraphSeparator || u == QChar::LineSeparator;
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
    q740::Services::prompt().beep();
}

void Windows1252Input::onContentsChange(int position, int removed, int added)
{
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
    q740::Services::prompt().beep();
}
