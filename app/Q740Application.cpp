/*
 * Catches exceptions thrown while an event is delivered and passes their message to the installed
 * handler, or aborts with the report text when none is installed.
 */
#include "app/Q740Application.h"

#include "app/ApplicationExceptionHandler.h"

#include <QDebug>

#include <exception>

namespace q740 {

Q740Application::Q740Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool Q740Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        reportException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        reportException(QStringLiteral("Unknown exception"));
    }
    // A delivery that threw counts as not handled.
    return false;
}

void Q740Application::reportException(const QString &message)
{
    const auto *app = qobject_cast<Q740Application *>(QCoreApplication::instance());
    if (ApplicationExceptionHandler *handler = app ? app->m_handler : nullptr) {
        handler->BDVEXEP(message);
        return;
    }
    // Without a handler the program ends here.
    qFatal("%s", qPrintable(ApplicationExceptionHandler::ReportText(message)));
}

} // namespace q740
