/*
 * Turns the program's arguments into a file to open at start: the arguments are joined with
 * blanks, and an existing file gets its absolute path and is marked pending in the project state.
 */
#include "app/CommandLineRule.h"

#include "model/VarDriveState.h"

#include <QFileInfo>

namespace q740 {

CommandLineFile ResolveCommandLineFile(const QStringList &arguments)
{
    CommandLineFile result;
    if (arguments.isEmpty())
        return result;
    result.file = arguments.join(QLatin1Char(' '));
    const QFileInfo info(result.file);
    if (!result.file.isEmpty() && info.isFile()) {
        result.file = info.absoluteFilePath();
        result.pending = true;
    }
    return result;
}

void ApplyCommandLineRule(const QStringList &arguments)
{
    ProjectState &project = projectState();
    // Cleared first, so a run without arguments leaves nothing pending but keeps the earlier name.
    project.CommandLineFilePending = false;
    if (arguments.isEmpty())
        return;
    const CommandLineFile resolved = ResolveCommandLineFile(arguments);
    project.CommandLineFile = resolved.file;
    project.CommandLineFilePending = resolved.pending;
}

} // namespace q740
