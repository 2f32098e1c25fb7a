/*
 * Handles an exception that reached the top of the program: BDVEXEP clears MainFormReady, logs the
 * report, saves the parameter set in memory at most once, shows the report through the prompt and
 * ends the process. The writer, terminator and folder are injected through setters. Without a
 * terminator the process flushes stdio and leaves with std::_Exit. m_reporting detects a second
 * call made while the prompt is open, which skips the box and ends at once.
 */
#include "app/ApplicationExceptionHandler.h"

#include "model/VarDriveState.h"
#include "platform/AppFolders.h"
#include "platform/IPrompt.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>

#include <cstdio>
#include <cstdlib>

namespace q740 {

ApplicationExceptionHandler::ApplicationExceptionHandler(IPrompt &prompt)
    : m_prompt(prompt)
{
}

QString ApplicationExceptionHandler::ReportText(const QString &message)
{
    return QStringLiteral("EXCEPTION ERROR : ") + message + QStringLiteral(" Program Aborted!");
}

void ApplicationExceptionHandler::BDVEXEP(const QString &message)
{
    mainFormState().MainFormReady = false;
    qCritical().noquote() << ReportText(message);
    if (m_reporting) {
        // The report's own message loop ran into another fault: no second box.
        writeRecoveryOnce();
        terminate();
        return;
    }
    m_reporting = true;
    writeRecoveryOnce();
    m_prompt.show(ReportText(message), PromptIcon::Error, PromptButton::Ok);
    terminate();
    // Reached only when an injected terminator returns; clearing the flag lets a later call show
    // its box again.
    m_reporting = false;
}

void ApplicationExceptionHandler::writeRecoveryOnce()
{
    if (m_recoveryAttempted)
        return;
    // Set before any check, so a skipped or failed write is never retried.
    m_recoveryAttempted = true;
    // Nothing to keep before the tables exist.
    if (!m_writer || Tables().ParameterCount <= 0)
        return;
    const QString folder = m_folder.isEmpty() ? AppFolders::userDataFolder() : m_folder;
    QDir().mkpath(folder);
    const QString name = QDir(folder).filePath(
        QStringLiteral("Q740RECOVERY_") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"))
        + QStringLiteral(".Q7B"));
    // The writer must not change ProjectFileName or ProjectModified: the project stays what it was.
    const QString projectFile = projectState().ProjectFileName;
    const bool modified = projectState().ProjectModified;
    if (m_writer(name)) {
        m_recoveryFile = name;
        qCritical().noquote() << "Parameter set saved to" << name;
    } else {
        qCritical().noquote() << "Could not save the parameter set to" << name;
    }
    // Restored after the writer, whatever it returned.
    projectState().ProjectFileName = projectFile;
    projectState().ProjectModified = modified;
}

void ApplicationExceptionHandler::terminate()
{
    if (m_terminator) {
        m_terminator(kExitCode);
        return;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    // _Exit runs no atexit handlers or static destructors, so buffered output is flushed by hand
    // first.
    std::_Exit(kExitCode);
}

} // namespace q740
