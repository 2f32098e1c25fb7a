#pragma once

#include <QApplication>

namespace q740 {

// The application object: every event the program handles passes through notify(), so an
// exception that escapes an event handler ends there, in the application-wide handler
// (ApplicationExceptionHandler::installed()), instead of tearing the program down unreported.
class Q740Application : public QApplication
{
    Q_OBJECT

public:
    Q740Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Runs the installed handler for an exception caught outside the event loop (the start-up).
    static void reportException(const QString &message);
};

} // namespace q740
