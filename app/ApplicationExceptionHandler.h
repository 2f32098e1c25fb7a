#pragma once

#include <QString>

#include <functional>

namespace q740 {

class IPrompt;

// The last resort for programming errors: an exception that reached the event loop (or the
// start-up) leaves the program in a state nobody can vouch for, so the program reports it and
// ends. Before it ends it writes the parameter set in memory to a recovery backup in the user's
// data folder, without a question and without touching the project's file name, so the user's
// work survives; that happens once, even when the report itself fails again.
class ApplicationExceptionHandler
{
public:
    // Writes the current parameter set to the file; false when nothing could be written.
    using RecoveryWriter = std::function<bool(const QString &fileName)>;
    // Ends the process with the code; it does not return in the program.
    using Terminator = std::function<void(int exitCode)>;

    static constexpr int kExitCode = 3;

    // prompt: where the report is shown.
    explicit ApplicationExceptionHandler(IPrompt &prompt);

    void setRecoveryWriter(RecoveryWriter writer) { m_writer = std::move(writer); }
    void setTerminator(Terminator terminator) { m_terminator = std::move(terminator); }
    // Where the recovery backup goes (the user's data folder by default).
    void setRecoveryFolder(const QString &folder) { m_folder = folder; }

    // "EXCEPTION ERROR : " + message + " Program Aborted!"
    static QString ReportText(const QString &message);

    // Clears the ready flag, writes the recovery backup (once), shows the report and ends the
    // program. A second exception while this runs (the report's own event loop) ends the
    // program at once.
    void BDVEXEP(const QString &message);

    // The recovery backup written by the last report; empty when none was written.
    QString RecoveryFile() const { return m_recoveryFile; }
    bool RecoveryAttempted() const { return m_recoveryAttempted; }

private:
    void writeRecoveryOnce();
    void terminate();

    IPrompt &m_prompt;
    RecoveryWriter m_writer;
    Terminator m_terminator;
    QString m_folder;
    QString m_recoveryFile;
    bool m_recoveryAttempted = false;
    bool m_reporting = false;
};

} // namespace q740
