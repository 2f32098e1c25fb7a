#pragma once

// What the picture-saving programs that poll the drive simulator share: the tables built, the
// program's services (settings in memory, printed messages, an event-loop waiter) and the
// monitoring units' state for their lifetime, the link settings pointed at the simulator's TCP port on 127.0.0.1, and going online.

#include "model/TableBuildSequence.h"
#include "monitor/units/MonitoringUnits.h"
#include "platform/IWaiter.h"
#include "platform/MemorySettingsStore.h"
#include "session/DriveSession.h"
#include "session/SerialSetupController.h"
#include "support/screenshot/PrintingPrompt.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QPixmap>

#include <cstdio>
#include <functional>

namespace q740::test {

// Runs the event loop for ms milliseconds, or until until() holds.
inline void runFor(int ms, const std::function<bool()> &until = {})
{
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired() && !(until && until()))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Saves picture and prints its path; false, with a message, when it cannot be written.
inline bool savePicture(const QPixmap &picture, const QString &path)
{
    if (!picture.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    std::fflush(stdout);
    return true;
}

// The command line of the programs that save a folder of pictures: --port and --out-dir.
struct SimulatorCommandLine
{
    explicit SimulatorCommandLine(const QCoreApplication &app)
    {
        QCommandLineParser parser;
        parser.addOption({QStringLiteral("port"), QStringLiteral("TCP port of the simulator"), QStringLiteral("port")});
        parser.addOption({QStringLiteral("out-dir"), QStringLiteral("folder of the pictures"), QStringLiteral("dir"),
                          QStringLiteral(".")});
        parser.process(app);
        port = parser.value(QStringLiteral("port"));
        outDir = QDir(parser.value(QStringLiteral("out-dir")));
    }

    QString port;
    QDir outDir;
};

// True when the tables are built; otherwise says why.
inline bool buildTables()
{
    PrintingPrompt prompt;
    if (InitializeTableBuilder(prompt))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(LastTableBuildError()));
    return false;
}

class SimulatorServices
{
public:
    // port: the simulator's TCP port on 127.0.0.1.
    explicit SimulatorServices(const QString &port) : m_port(port)
    {
        const QString key = QStringLiteral("SOFTWARE\\ZEMO\\Q740\\COM\\SETTINGS\\SETUP");
        store.writeText(key, QStringLiteral("MEDIUM"), QStringLiteral("1"));
        store.writeText(key, QStringLiteral("ModbusTcp_Host"), QStringLiteral("127.0.0.1"));
        store.writeText(key, QStringLiteral("ModbusTcp_Port"), port);
        store.writeText(key, QStringLiteral("ModbusTcp_RequestDelay"), QStringLiteral("0"));
        store.writeText(key, QStringLiteral("ModbusTcp_ResponseTimeout"), QStringLiteral("300"));
        InitializeMonitoringUnits(units);
    }

    // Opens the link of session with these settings; false, with a message, when the simulator
    // does not answer.
    bool goOnline(SerialSetupController &link) const
    {
        if (link.GoOnlineWithoutWindow())
            return true;
        std::fprintf(stderr, "the simulator did not answer on port %s\n", qPrintable(m_port));
        return false;
    }

    MemorySettingsStore store;
    PrintingPrompt prompt;
    EventLoopWaiter waiter;
    // The monitoring windows' unit states, at their start values.
    MonitoringUnitsState units;

private:
    QString m_port;
};

} // namespace q740::test
