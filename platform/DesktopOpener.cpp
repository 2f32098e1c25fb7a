/*
 * Runs xdg-open on an address, or on a local path, and judges how it ended. A missing program, a
 * failed start or an error exit gives false, with the reason in why. An opener still running after
 * the bounded wait counts as success; it is left to delete itself when it finishes. The wait runs
 * through the caller's IWaiter, so the windows stay live.
 */
#include "platform/DesktopOpener.h"

#include "platform/IWaiter.h"

#include <QProcess>
#include <QStandardPaths>

namespace q740::DesktopOpener {

namespace {

void say(QString *why, const QString &text)
{
    if (why)
        *why = text;
}

} // namespace

bool open(IWaiter &waiter, const QUrl &url, QString *why)
{
    if (!url.isValid() || url.isEmpty()) {
        say(why, QStringLiteral("no address"));
        return false;
    }
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty()) {
        say(why, QStringLiteral("xdg-open was not found"));
        return false;
    }
    // A local document goes as its path, which every opener takes.
    const QString target = url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded);
    // Not parented and not deleted while running: destroying a running QProcess would end the
    // application it started.
    auto *process = new QProcess;
    process->setProgram(program);
    process->setArguments({target});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start();
    // This blocks for up to kAnswerWaitMs without the waiter; on failure nothing is running, so
    // the process is deleted at once.
    if (!process->waitForStarted(kAnswerWaitMs)) {
        say(why, QStringLiteral("xdg-open could not be started: ") + process->errorString());
        delete process;
        return false;
    }
    // The done check runs on every pass and sees the exit without blocking.
    waiter.wait(kAnswerWaitMs, nullptr, [process] {
        return process->state() == QProcess::NotRunning || process->waitForFinished(0);
    });
    if (process->state() != QProcess::NotRunning) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return true;
    }
    // A crash or any non-zero exit code means not opened. xdg-open's trimmed standard error is the
    // reason when it wrote any; otherwise its exit code is.
    const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    if (!opened) {
        const QString words = QString::fromLocal8Bit(process->readAllStandardError()).trimmed();
        say(why, words.isEmpty() ? QStringLiteral("xdg-open ended with status %1").arg(process->exitCode()) : words);
    }
    delete process;
    return opened;
}

} // namespace q740::DesktopOpener
