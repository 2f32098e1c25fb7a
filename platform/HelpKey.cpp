/*
 * Binds F1, anywhere in the button's window, to a click on the given Help button, but only while
 * it is shown and enabled. The shortcut is a child of the button, so it goes with it.
 */
#include "platform/HelpKey.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>

namespace q740 {

void bindHelpKey(QAbstractButton *helpButton)
{
    if (!helpButton)
        return;
    auto *key = new QShortcut(QKeySequence(Qt::Key_F1), helpButton);
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, helpButton, [helpButton] {
        if (helpButton->isVisible() && helpButton->isEnabled())
            helpButton->click();
    });
}

} // namespace q740
