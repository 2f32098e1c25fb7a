// The program starts reading its table files on a worker thread before it makes its application
// object. Qt counts the first thread that uses it as the main thread, and the read makes objects
// of its own. Here the read makes its first object before main() has used Qt at all and is still
// running while the application object is made, the worst order. Qt must still count the thread of
// main() as the main one; it warns when it does not, and the program's window then never paints.

#include "model/TableDefinitionData.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <future>

namespace {

std::atomic<bool> notMainThread{false};

void noteWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (message.contains(QLatin1String("main() thread")) || message.contains(QLatin1String("main thread")))
        notMainThread = true;
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(noteWarnings);
    std::promise<void> touched;
    std::promise<void> made;
    std::shared_future<void> appMade = made.get_future().share();
    q740::PreloadTableDefinitionData([&touched, appMade] {
        { QFile first(QStringLiteral("unused")); } // the read's first object
        touched.set_value();
        appMade.wait();
        return q740::TableLoadResult{};
    });
    touched.get_future().wait();
    int result = 0;
    {
        QCoreApplication app(argc, argv);
        if (notMainThread || app.thread() != QThread::currentThread()) {
            std::fprintf(stderr, "Qt does not count the thread of main() as the main thread\n");
            result = 1;
        }
        made.set_value();
        (void)q740::TableDefinitionData(); // takes the read (an empty one: the error is not the point)
    }
    if (result == 0)
        std::printf("the thread of main() is the main thread\n");
    return result;
}
