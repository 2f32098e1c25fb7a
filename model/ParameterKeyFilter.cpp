/*
 * Installs a key filter on one line edit. Character keys, Backspace and Enter go to
 * ParameterEditKeyPress, and the filter acts on the key that comes back. The filter is parented to
 * the edit box, so it lives and dies with it.
 */
#include "model/ParameterKeyFilter.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <utility>

ParameterKeyFilter::ParameterKeyFilter(PrmTable &Table, QLineEdit *Edit, SenderEvent OnEnter)
    : QObject(Edit), m_table(Table), m_onEnter(std::move(OnEnter))
{
    if (Edit)
        Edit->installEventFilter(this);
}

bool ParameterKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    // Key presses with Ctrl, Alt or Meta reach the box unfiltered.
    if (keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;

    // Only keys that type a character (and Backspace and Enter) go through the filter.
    QChar key;
    switch (keyEvent->key()) {
    case Qt::Key_Backspace:
        key = QChar(u'\b');
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = QChar(u'\r');
        break;
    default: {
        const QString text = keyEvent->text();
        // Text of more or fewer than one character, control characters and DEL pass through
        // unfiltered.
        if (text.size() != 1 || text[0].unicode() < 0x20 || text[0].unicode() == 0x7F)
            return false;
        key = text[0];
        break;
    }
    }

    const QChar typed = key;
    ParameterEditKeyPress(m_table, watched, key, m_onEnter);
    // ParameterEditKeyPress may clear the key, which swallows the press, or replace it. An
    // unchanged key is left for the box to type.
    if (key.isNull())
        return true;
    if (key == typed)
        return false;
    // The filter changed the character (upper case): type the new one instead.
    if (auto *edit = qobject_cast<QLineEdit *>(watched)) {
        edit->insert(QString(key));
        return true;
    }
    return false;
}

ParameterKeyFilter *InstallParameterKeyFilter(PrmTable &Table, QLineEdit *Edit, SenderEvent OnEnter)
{
    return Edit ? new ParameterKeyFilter(Table, Edit, std::move(OnEnter)) : nullptr;
}
