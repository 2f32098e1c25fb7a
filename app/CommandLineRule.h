#pragma once

#include <QString>
#include <QStringList>

namespace q740 {

// The file a user hands the program when starting it (a project or PLC project opened from a
// file manager, or typed after the program name). The system hands the program its arguments
// already split, without quotes, so the file is the arguments joined with single blanks: a name
// with blanks arrives whole when it was quoted and is put back together when it was not.
struct CommandLineFile
{
    QString file;          // the joined arguments; an existing file as its absolute path
    bool pending = false;  // it names an existing file (not a folder)
};

// arguments: the program's arguments after its own name, with the program's hidden options
// already taken out.
CommandLineFile ResolveCommandLineFile(const QStringList &arguments);

// Sets CommandLineFile and CommandLineFilePending from the arguments. Without arguments both
// stay as they are (empty and false after the start values).
void ApplyCommandLineRule(const QStringList &arguments);

} // namespace q740
