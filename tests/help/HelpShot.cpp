// Shows the help window on one topic and saves a picture of it, to look at the pages as the
// program shows them: q740-help-shot PROGRAM_FOLDER TOPIC OUT.png
#include "platform/AppFolders.h"
#include "platform/help/HelpViewerHost.h"
#include "platform/help/THelp.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: q740-help-shot PROGRAM_FOLDER TOPIC OUT.png\n");
        return 2;
    }
    q740::AppFolders::setProgramFolder(QString::fromLocal8Bit(argv[1]));
    q740::HelpViewerHost host;
    q740::THelp help(&host);
    help.setChmFile(QStringLiteral("Q740LINKP.hlp"));
    if (help.HelpTopic(QString::fromLocal8Bit(argv[2])) != 1) {
        std::fprintf(stderr, "no page for topic %s\n", argv[2]);
        return 1;
    }
    const QString out = QString::fromLocal8Bit(argv[3]);
    int result = 1;
    QTimer::singleShot(300, [&] {
        result = host.viewer()->grab().save(out) ? 0 : 1;
        app.quit();
    });
    app.exec();
    return result;
}
