#include "support/LineClickSweep.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>

namespace q740::test {

namespace {

// Qt's own parts of a widget: a calendar's arrows and month menu, a tool bar's extension, a tab
// bar's scroll arrows, a line edit's clear button.
bool qtPart(const QObject &control)
{
    const QString name = control.objectName();
    if (name.startsWith(QLatin1String("qt_")) || name == QLatin1String("ScrollLeftButton")
        || name == QLatin1String("ScrollRightButton"))
        return true;
    for (const QObject *part = control.parent(); part; part = part->parent()) {
        if (part->inherits("QCalendarWidget"))
            return true;
    }
    return false;
}

} // namespace

ModalCloser::ModalCloser(QWidget *except) : m_except(except)
{
    qApp->installEventFilter(this);
}

ModalCloser::~ModalCloser()
{
    qApp->removeEventFilter(this);
}

bool ModalCloser::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !widget->isWindow() || widget == m_except)
        return false;
    auto *menu = qobject_cast<QMenu *>(widget);
    if (!menu && !widget->isModal())
        return false;
    m_closed << (widget->windowTitle().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                 : widget->windowTitle());
    // From its own event loop, once it runs.
    QTimer::singleShot(0, widget, [widget] {
        if (auto *dialog = qobject_cast<QDialog *>(widget))
            dialog->reject();
        else
            widget->close();
    });
    return false;
}

QString controlName(const QObject &control)
{
    if (!control.objectName().isEmpty())
        return control.objectName();
    if (const auto *button = qobject_cast<const QAbstractButton *>(&control))
        return button->text();
    if (const auto *action = qobject_cast<const QAction *>(&control))
        return action->text();
    return {};
}

bool pressControl(QWidget &window, const QString &name)
{
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (button->isEnabled() && controlName(*button) == name) {
            button->click();
            return true;
        }
    }
    for (QAction *action : window.findChildren<QAction *>()) {
        if (action->isEnabled() && controlName(*action) == name) {
            action->trigger();
            return true;
        }
    }
    return false;
}

QStringList pressEveryControl(QWidget &window, const QStringList &skip)
{
    QStringList pressed;
    // Looked up before the first press: a press may make or remove controls.
    QList<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
        buttons << button;
    QList<QPointer<QAction>> actions;
    for (QAction *action : window.findChildren<QAction *>())
        actions << action;
    for (const QPointer<QAbstractButton> &button : std::as_const(buttons)) {
        if (!button || !button->isEnabled() || qtPart(*button) || skip.contains(controlName(*button)))
            continue;
        pressed << controlName(*button);
        button->click();
    }
    for (const QPointer<QAction> &action : std::as_const(actions)) {
        if (!action || !action->isEnabled() || action->isSeparator() || qtPart(*action)
            || skip.contains(controlName(*action)))
            continue;
        pressed << controlName(*action);
        action->trigger();
    }
    return pressed;
}

} // namespace q740::test
