#pragma once

#include <QApplication>

namespace q740 {

class ApplicationExceptionHandler;

// The application object: every event the program handles passes through notify(), so an
// exception that escapes an event handler ends there, in the application-wide handler
// (the one main() hands to it), instead of tearing the program down unreported.
class Q740Application : public QApplication
{
    Q_OBJECT

public:
    Q740Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The handler for the whole program; null: none.
    void setExceptionHandler(ApplicationExceptionHandler *handler) { m_handler = handler; }

    // Runs the application's handler for an exception caught outside the event loop (the start-up).
    static void reportException(const QString &message);

private:
    ApplicationExceptionHandler *m_handler = nullptr;
};

} // namespace q740
