#include "support/StrayBoxGuard.h"

#include "platform/BoxTiming.h"

#include <QApplication>
#include <QEvent>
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
        // The step's own box (StepOwn) shows its window before its event loop runs: not a stray.
        if (auto *widget = qobject_cast<QWidget *>(watched);
            widget && widget->isWindow() && widget->isModal() && !boxtiming::takeOwnBoxWindow()) {
            ADD_FAILURE() << "a modal window shown inside a wait of a step on the line: "
                          << widget->metaObject()->className() << " \"" << widget->windowTitle().toStdString()
                          << "\"";
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace q740::test
