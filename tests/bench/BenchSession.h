#pragma once

// The start the benchmarks that read a drive through the program's session share: the drive
// simulator on Modbus TCP with one drive, and the session's link open to it; for the transfer
// benchmarks, the simulator on a paced RTU line and the link settings' way online to it; and the
// prompt that counts every question of a run.

#include "BenchLink.h"
#include "BenchSerialLine.h"
#include "BenchSim.h"

#include "platform/IPrompt.h"
#include "session/DriveSession.h"
#include "session/SerialSetupController.h"

#include <QString>
#include <QStringList>

#include <cstdio>

namespace q740::bench {

// The drive the monitoring benchmarks read: the motor running from the line.
inline const QStringList kRunningMotor = {QStringLiteral("set 1 0x0002 2"), QStringLiteral("set 1 0x0005 3"),
                                          QStringLiteral("set 1 0x2502 4500"), QStringLiteral("set 1 0x2501 1")};

// Starts sim on Modbus TCP with drive 1, running commands ("fault 1 21") at its start, and opens
// session's link to it. False, with a message naming program, when either fails.
inline bool openOnSimulator(BenchSimulator &sim, DriveSession &session, const QStringList &commands, const char *program)
{
    QStringList arguments = {QStringLiteral("--tcp"), QStringLiteral("--units"), QStringLiteral("1"),
                             QStringLiteral("--quiet")};
    for (const QString &line : commands)
        arguments << QStringLiteral("--cmd") << line;
    if (!sim.start(arguments)) {
        std::fprintf(stderr, "%s: the drive simulator did not start\n", program);
        return false;
    }
    if (!session.open(tcpLinkSettings(kmmModbusTcp, sim.tcpPort()))) {
        std::fprintf(stderr, "%s: cannot open the link: %s\n", program, qPrintable(session.Link().OpenErrorText()));
        return false;
    }
    return true;
}

// Any question during a run is a fault of the set-up: it is printed and counted, and answered with
// preferred when the question offers it, otherwise OK.
class CountingPrompt : public IPrompt
{
public:
    CountingPrompt(const char *program, PromptButton preferred) : m_program(program), m_preferred(preferred) {}

    PromptButton askNow(const PromptRequest &request) override
    {
        ++count;
        std::fprintf(stderr, "%s: prompt: %s\n", m_program, qPrintable(request.text));
        return request.buttons.testFlag(m_preferred) ? m_preferred : PromptButton::Ok;
    }
    QString openFileNameNow(const FileDialogRequest &) override { return {}; }
    QString saveFileNameNow(const FileDialogRequest &) override { return {}; }

    int count = 0;

private:
    const char *m_program;
    PromptButton m_preferred;
};

// The simulator's arguments for drive 1 on an RTU pseudo-terminal paced at the options' rate and
// character format, followed by more.
inline QStringList pacedRtuArguments(const LineArguments &options, const QStringList &more = {})
{
    return QStringList{QStringLiteral("--rtu"),   QStringLiteral("--units"), QStringLiteral("1"),
                       QStringLiteral("--quiet"), QStringLiteral("--pace"),  QStringLiteral("--baud"),
                       QString::number(options.baud), QStringLiteral("--format"), options.format}
        + more;
}

// Saves the line's link settings for the simulator's pseudo-terminal and goes online through
// controller as the program does without its window (no pauses between tries). False, with a
// message naming program, when the link does not open.
inline bool goOnlineToPacedSimulator(SerialSetupController &controller, ISettingsStore &store,
                                     const SerialLine &line, const BenchSimulator &sim, int delayUnits,
                                     const char *program)
{
    writeSerialSettings(store, line, sim.pty(), delayUnits);
    controller.setSleep([](int) {});
    if (controller.GoOnlineWithoutWindow())
        return true;
    std::fprintf(stderr, "%s: cannot open %s\n", program, qPrintable(sim.pty()));
    return false;
}

} // namespace q740::bench
