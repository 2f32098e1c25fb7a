#include "support/StrayBoxGuard.h"

#include "platform/BoxTiming.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>

namespace q740::test {

StrayBoxGuard::StrayBoxGuard()
{
    boxtiming::setStrayHandler([](const QString &what) {
        ADD_FAILURE() << "a box asked for inside a wait of a step on the line: " << what.toStdString();
    });
    qApp->installEventFilter(this);
}

StrayBoxGuard::~StrayBoxGuard()
{
    qApp->removeEventFilter(this);
    boxtiming::setStrayHandler({});
}

bool StrayBoxGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && boxtiming::insideStepWait()) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (auto *menu = qobject_cast<QMenu *>(widget); menu && menu->isWindow()) {
            watchMenu(menu);
        } else if (widget && widget->isWindow() && widget->isModal() && !boxtiming::takeOwnBoxWindow()) {
            // The step's own box (StepOwn) shows its window before its event loop runs: not a stray.
            ADD_FAILURE() << "a modal window shown inside a wait of a step on the line: "
                          << widget->metaObject()->className() << " \"" << widget->windowTitle().toStdString()
                          << "\"";
        }
    }
    return QObject::eventFilter(watched, event);
}

void StrayBoxGuard::watchMenu(QMenu *menu)
{
    // A menu run by QMenu::exec (a tool button's, say) shows itself, then runs an event loop of its
    // own until it closes: the first events after its showing are handled there, one loop deeper
    // and still inside the step's wait. One shown by popup() returns at once and holds nothing:
    // those events come in the wait's own loop, or in a box's after the step.
    const int loops = QThread::currentThread()->loopLevel();
    const QString name = menu->objectName().isEmpty() ? menu->title() : menu->objectName();
    QMetaObject::invokeMethod(
        this,
        [loops, name] {
            if (QThread::currentThread()->loopLevel() > loops && boxtiming::insideStepWait())
                ADD_FAILURE() << "a menu run in an event loop of its own inside a wait of a step on the line: \""
                              << name.toStdString() << "\"";
        },
        Qt::QueuedConnection);
}

} // namespace q740::test
