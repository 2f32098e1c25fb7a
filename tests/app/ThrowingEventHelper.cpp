// A helper for the exception handler test: the program's application object with its handler
// and the program's recovery writer installed over the built-in tables, an event handler that
// throws, and a prompt that reports on standard output what it shows. It ends through the
// handler (exit code 3), or with 0 when the exception was not caught.

#include "app/ApplicationExceptionHandler.h"
#include "app/Q740Application.h"
#include "model/FileDrive.h"
#include "model/TableBuildSequence.h"
#include "model/VarDriveState.h"
#include "platform/IPrompt.h"

#include <QTimer>

#include <cstdio>
#include <stdexcept>

namespace {

class PrintingPrompt : public q740::IPrompt
{
public:
    q740::PromptButton askNow(const q740::PromptRequest &request) override
    {
        std::printf("box: %s\n", qPrintable(request.text));
        std::fflush(stdout);
        return q740::PromptButton::Ok;
    }
    QString openFileNameNow(const q740::FileDialogRequest &) override { return {}; }
    QString saveFileNameNow(const q740::FileDialogRequest &) override { return {}; }
};

class Thrower : public QObject
{
protected:
    void timerEvent(QTimerEvent *) override { throw std::runtime_error("boom"); }
};

} // namespace

int main(int argc, char *argv[])
{
    q740::Q740Application app(argc, argv);
    PrintingPrompt prompt;
    if (!InitializeTableBuilder(prompt))
        return 1;
    q740::ApplicationExceptionHandler handler(prompt);
    if (argc > 1)
        handler.setRecoveryFolder(QString::fromLocal8Bit(argv[1]));
    handler.setRecoveryWriter([](const QString &name) {
        const bool written = q740::WriteRecoveryBackup(name);
        std::printf("recovery: %s %s\n", written ? "written" : "failed", qPrintable(name));
        std::fflush(stdout);
        return written;
    });
    app.setExceptionHandler(&handler);

    Thrower thrower;
    thrower.startTimer(0);
    QTimer::singleShot(5000, &app, [] { std::printf("not caught\n"); });
    QTimer::singleShot(5000, &app, &QCoreApplication::quit);
    return app.exec();
}
